#pragma once

#include "CliArgs.h"

#include <QJsonObject>
#include <QList>

namespace zenta {

class CliContext;
class Radix;
struct ChartOptions;
struct ChartResult;

// The options of the chart methods beyond the legacy settings, for one call:
// --zodiac, --ayanamsa, --uranian, --midpoints, --dial, --midpoint-orb. They
// change the settings record of the run, never the settings file.
namespace MethodInput {

QList<CliOption> options();
QString help();

// Reads the options over options (the run's settings record, loaded
// already). Returns false once a usage error was recorded in the context.
bool read(CliContext &ctx, ChartOptions &options);

// The JSON "zodiac" object of a computed chart: type, ayanamsa (its
// identifier or null), value (degrees at the chart's moment or null).
QJsonObject zodiacJson(const Radix &chart);

// The Uranian points of a technique's chart (at its moment, multiplied for a
// harmonic chart; none for a chart without a moment). Returns false once a
// failure was recorded in the context.
bool uranianLongitudes(CliContext &ctx, const ChartResult &result, QList<double> &longitudes);

// Adds "uranian" (with the Uranian points switched on) and, when --midpoints
// was given, "midpoints", "dial" and "trees" for the technique's chart.
// Returns false once a failure was recorded in the context.
bool addJson(CliContext &ctx, const ChartResult &result, const ChartOptions &options, QJsonObject &root);

} // namespace MethodInput
} // namespace zenta
