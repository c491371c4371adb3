#pragma once

#include "ChartAnalysis.h"

#include <QString>

namespace zenta {

// Names of the analysis' kinds: the lower-case identifiers of the JSON
// output, which never change with the language, and the translated names the
// windows, the printout and velmora-cli's text show.
namespace AnalysisNames {

QString patternId(PatternType type);
QString patternName(PatternType type);
QString parallelId(ParallelKind kind);
QString parallelName(ParallelKind kind);
QString dignityId(Dignity dignity);
QString dignityName(Dignity dignity);
QString sectId(bool day);
QString sectName(bool day);
QString fortuneName();
QString spiritName();
QString outOfBoundsName();

} // namespace AnalysisNames

} // namespace zenta
