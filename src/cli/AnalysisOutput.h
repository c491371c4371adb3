#pragma once

#include "ChartAnalysis.h"

#include <QJsonObject>
#include <QString>

namespace zenta {

// The chart analysis in velmora-cli's chart output: the JSON keys beside the
// chart's own and the text sections under their German headings.
namespace AnalysisOutput {

// Adds "patterns", "parallels", "dignities", "finalDispositor",
// "mutualReceptions", "lots" and "fixedStars" to root, and "latitude",
// "speed", "declination" and "outOfBounds" to each entry of its "bodies".
void addJson(QJsonObject &root, const ChartAnalysis &analysis);
QString toText(const ChartAnalysis &analysis, const Radix &chart);

} // namespace AnalysisOutput

} // namespace zenta
