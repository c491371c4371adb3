#pragma once

#include "DialPicture.h"
#include "WheelExport.h"

#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace zenta {

class Radix;
struct ChartOptions;

// The points of a chart's second ring on the dial: the partner's bodies and
// node, with withAngles its ASC and MC too (a synastry partner's, a moved
// chart's); a transit's angles belong to no one's houses and stay out.
QList<MidpointPoint> dialOuterPoints(const Radix &chart, bool withAngles);

// A dial set up for a chart as a chart tab shows it: its size and orb from
// the options, the chart's points (with the Uranian longitudes given, those
// and the Aries point), a partner's on the outer ring, the pointer at 0°.
DialPicture dialFor(const Radix &chart, const ChartOptions &options, const WheelPalette &palette,
                    const QList<double> &uranian, bool partnerAngles);

// What the dial shows, for the line under the header: "Scheibe 90°, Orbis
// 1°30', Zeiger 12°34'".
QString dialCaption(const DialPicture &dial);

// The header block (as the exported wheel has it) with the caption, then the
// dial in the square that is left of area, centred across it.
void paintDialWithHeader(QPainter &painter, const DialPicture &dial, const Radix &chart, const QRectF &area,
                         const WheelExportOptions &options);

// The dial into a PNG, SVG or PDF file, as exportWheel writes a wheel, in the
// dial's palette (a file is a document: the caller hands the light variant);
// SVG texts and glyphs as outlines. The previous file survives a failure.
bool exportDial(const DialPicture &dial, const Radix &chart, const QString &path, int sizePx,
                const WheelExportOptions &options, QString *error);

} // namespace zenta
