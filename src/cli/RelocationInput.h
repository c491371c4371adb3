#pragma once

#include "CliArgs.h"

#include <QList>
#include <QString>

namespace zenta {

class CliContext;
struct ChartRequest;

// The place of a relocated chart on the command line: --relocate-at PLACE
// (looked up as --at is) or --relocate-lon/--relocate-lat with an optional
// --relocate-zone.
namespace RelocationInput {

QList<CliOption> options();
QString help();
// True when any --relocate-... option was given.
bool given(const CliContext &ctx);
// Reads the place into the request's other place; for another technique any
// --relocate-... option is a usage error. Returns false once an error was
// recorded in the context.
bool read(CliContext &ctx, ChartRequest &request);

} // namespace RelocationInput
} // namespace zenta
