#pragma once

#include "ChartTechniques.h"

#include <QString>

namespace zenta {

// How the techniques are named: the identifiers of the command line and the
// JSON output ("solar-return"), the names shown in the window ("Solar", from
// the name table), and the titles and place lines of a computed chart.
namespace TechniqueNames {

QString id(Technique technique);
bool fromId(const QString &id, Technique &technique);
QString name(Technique technique);
// Title of a computed chart: the technique, the person(s) and the date,
// "Sekundärprogression: Anna Muster (01.06.2020)", "Composit: Anna / Bernd".
QString chartTitle(const ChartRequest &request, const ChartResult &result);
// Where a chart was computed: "Hamburg (DE), 10,0000° O, 53,5500° N",
// numbers in the UI language's form.
QString placeText(const RadixFix &fix);
// "Ort der Wiederkehr: <place>" for a solar or lunar return, "Horoskop
// versetzt nach: <place>" for a relocated chart, empty for the other
// techniques: the window's list and every printout say it.
QString returnPlaceNote(const ChartRequest &request, const ChartResult &result);

} // namespace TechniqueNames
} // namespace zenta
