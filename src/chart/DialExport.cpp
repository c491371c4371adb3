#include "DialExport.h"

#include "ChartOptions.h"
#include "Radix.h"
#include "WheelHeader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(DialExport)
};

QString arc(double degrees)
{
    const int minutes = int(std::lround(std::fabs(degrees) * 60.0));
    return QStringLiteral("%1°%2'").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QList<MidpointPoint> dialOuterPoints(const Radix &chart, bool withAngles)
{
    if (!chart.partner)
        return {};
    QList<MidpointPoint> points = Midpoints::points(*chart.partner);
    if (!withAngles)
        points.erase(std::remove_if(points.begin(), points.end(), [](const MidpointPoint &p) { return p.body < 0; }),
                     points.end());
    return points;
}

DialPicture dialFor(const Radix &chart, const ChartOptions &options, const WheelPalette &palette,
                    const QList<double> &uranian, bool partnerAngles)
{
    DialPicture dial;
    dial.setPalette(palette);
    dial.setDialSize(options.dialSize);
    dial.setOrb(options.midpointOrb);
    dial.setPoints(Midpoints::points(chart, uranian), dialOuterPoints(chart, partnerAngles));
    return dial;
}

QString dialCaption(const DialPicture &dial)
{
    return Text::tr("Scheibe %1°, Orbis %2, Zeiger %3")
        .arg(QLocale().toString(dial.dialSize()), arc(dial.orb()), arc(dial.pointer()));
}

void paintDialWithHeader(QPainter &painter, const DialPicture &dial, const Radix &chart, const QRectF &area,
                         const WheelExportOptions &options)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    DialPicture shown = dial;
    const double size = std::min(area.width(), area.height());
    double top = area.top();
    if (options.header) {
        QStringList lines = WheelHeader::lines(chart, options.title);
        lines.append(dialCaption(dial));
        QFont font(QGuiApplication::font().family());
        font.setPixelSize(std::max(9, int(std::lround(size * 0.02))));
        const double pad = std::max(4.0, size * 0.015);
        top += pad + WheelHeader::draw(
                         painter, QRectF(area.left() + pad, area.top() + pad, area.width() - 2.0 * pad, area.height()),
                         lines, font, dial.palette().slot(SlotText));
    }
    const double side = std::max(1.0, std::min(area.width(), area.bottom() - top));
    shown.setRect(QRectF(area.left() + (area.width() - side) / 2.0, top, side, side));
    shown.paint(painter);
    painter.restore();
}

bool exportDial(const DialPicture &dial, const Radix &chart, const QString &path, int sizePx,
                const WheelExportOptions &options, QString *error)
{
    DialPicture shown = dial;
    shown.setTextAsPaths(QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0);
    const QString title = wheelExportTitle(chart) + QStringLiteral(" – ") + dialCaption(dial);
    return exportPicture(
        path, sizePx, title, options.transparent,
        [&](QPainter &painter) { paintDialWithHeader(painter, shown, chart, QRectF(0, 0, sizePx, sizePx), options); },
        error);
}

} // namespace zenta
