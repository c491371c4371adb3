#pragma once

#include "ChartAnalysis.h"
#include "CliContext.h"

#include <QJsonObject>
#include <QString>

namespace zenta {

class Radix;
struct AuInit;
struct BirthOrigin;

// The chart steps and chart output of velmora-cli, shared with the other
// commands that compute a chart.
class ChartCommand
{
public:
    // A chart of the given chart type for the person alone, through the chart
    // service. Returns false after recording the failure in the context.
    // part: what a failure names (the transit search's birth chart is its
    // "Basis-Radix").
    static bool compute(CliContext &ctx, Radix &chart, const AuInit &ini, int type,
                        CliContext::FailedPart part = CliContext::Chart);

    // With origin, the JSON gains "tz", "offsetSource", "zone" and "dst"
    // (addOrigin), and the text says where zone and summer time came from and
    // gives the date in both calendars where the Julian one matters.
    static QJsonObject toJson(const Radix &chart, const BirthOrigin *origin = nullptr);
    static void addOrigin(QJsonObject &root, const Radix &chart, const BirthOrigin &origin);
    // With a title (a technique chart) the title replaces the chart type line
    // and the moment is not called the birth.
    static QString toText(const Radix &chart, const QString &title = QString(), const BirthOrigin *origin = nullptr);

    // The analysis of a chart call: everything, or without the fixed stars
    // (the costliest part by far) under --no-fixed-stars. Read the scope once
    // on the calling thread; analysis() and addAnalysisJson() may run on any.
    static AnalysisScope analysisScope(CliContext &ctx);
    static ChartAnalysis analysis(const Radix &chart, const ChartOptions &options, AnalysisScope scope);
    // The analysis keys; without the fixed stars "fixedStars" is left out,
    // so that an empty list always means no star on a point.
    static void addAnalysisJson(QJsonObject &root, const ChartAnalysis &analysis, AnalysisScope scope);

    // Readable name of the person, or "(ohne Namen)".
    static QString personName(const Radix &chart);
    static QString chartTypeName(int type);
};

} // namespace zenta
