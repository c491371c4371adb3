#include "DialPage.h"

#include "AuInit.h"
#include "DialExport.h"
#include "Midpoints.h"
#include "Radix.h"
#include "WheelHeader.h"
#include "WheelPalette.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(DialPage)
};

constexpr int COLUMNS = 3;

QString arc(double degrees)
{
    const int minutes = int(std::lround(std::fabs(degrees) * 60.0));
    return QStringLiteral("%1°%2'").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The Uranian points of the chart's moment when they are switched on; a
// chart without a moment (a composite) has none.
QList<double> uranianOf(const Radix &chart, const AuInit &settings)
{
    QList<double> longitudes;
    if (settings.options.uranian && chart.jd != 0.0 && !UranianPoints::compute(chart.jd, longitudes))
        longitudes.clear();
    return longitudes;
}

} // namespace

QList<DialPage::Line> DialPage::treeLines(const Radix &chart, const AuInit &settings)
{
    const QList<MidpointPoint> points = Midpoints::points(chart, uranianOf(chart, settings));
    const double dial = settings.options.dialSize;
    QList<Line> lines;
    for (const MidpointTree &tree : Midpoints::trees(points, dial, settings.options.midpointOrb)) {
        const MidpointPoint &point = points.at(tree.point);
        lines.append(
            {Text::tr("%1 (%2)").arg(DialPicture::name(point), arc(Midpoints::onDial(point.longitude, dial))), true});
        for (const TreeHit &hit : tree.hits)
            lines.append(
                {QStringLiteral("  %1/%2  %3")
                     .arg(DialPicture::name(points.at(hit.a)), DialPicture::name(points.at(hit.b)), arc(hit.orb)),
                 false});
        if (tree.hits.isEmpty())
            lines.append({QStringLiteral("  —"), false});
    }
    return lines;
}

void DialPage::paint(QPainter &painter, const QRect &page, const Radix &chart, const AuInit &settings,
                     const QString &title, double pointer, double scale)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const int margin = int(40 * scale);
    const QRect inner = page.adjusted(margin, margin, -margin, -margin);

    // Header and dial: the one drawing of the exported dial, in the print
    // colours the printed wheel has.
    DialPicture dial = dialFor(chart, settings.options, WheelPalette::print(settings), uranianOf(chart, settings),
                               chart.horoTyp != HoroTransit);
    dial.setPointer(pointer);
    const double dialHeight = std::min(double(inner.width()) * 0.8, inner.height() * 0.58);
    WheelExportOptions options;
    options.title = title;
    paintDialWithHeader(painter, dial, chart, QRectF(inner.left(), inner.top(), inner.width(), dialHeight), options);

    // The trees below it.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, int(8 * scale)));
    QFont bold = font;
    bold.setBold(true);
    const int lh = int(QFontMetrics(font, painter.device()).height() * 1.2);
    const int gap = int(16 * scale);
    const int columnWidth = (inner.width() - (COLUMNS - 1) * gap) / COLUMNS;
    const int top = inner.top() + int(dialHeight) + int(12 * scale);
    painter.setPen(Qt::black);
    painter.setFont(bold);
    painter.drawText(inner.left(), top, Text::tr("Halbsummenbäume"));
    const QList<Line> lines = treeLines(chart, settings);
    const int start = top + 2 * lh;
    int column = 0;
    int y = start;
    for (const Line &line : lines) {
        if (y + lh > inner.bottom()) {
            ++column;
            y = start;
        }
        if (column >= COLUMNS) {
            painter.setFont(font);
            painter.drawText(inner.left() + (COLUMNS - 1) * (columnWidth + gap), inner.bottom() + lh,
                             QStringLiteral("…"));
            break;
        }
        painter.setFont(line.heading ? bold : font);
        const QString shown =
            QFontMetrics(painter.font(), painter.device()).elidedText(line.text, Qt::ElideRight, columnWidth);
        painter.drawText(inner.left() + column * (columnWidth + gap), y, shown);
        y += lh;
    }
    painter.restore();
}

} // namespace zenta
