#include "MapPicture.h"

#include "MapLogging.h"
#include "SafeFile.h"
#include "WorldMap.h"
#include "ZentaFontProvider.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(MapPicture)
};

constexpr int EXPORT_DPI = 150;
const QColor SEA(0xf3, 0xf7, 0xfb);
const QColor COAST(0x4a, 0x5a, 0x6a);
const QColor BORDER(0xa8, 0xb2, 0xbd);
const QColor GRID(0xdc, 0xe4, 0xec);

// Draws a polyline of geographic points, broken where it crosses the date
// line instead of running back across the whole map.
void drawGeoPolyline(QPainter &painter, const QRectF &target, const QRectF &area, const QList<QPointF> &points)
{
    QPolygonF part;
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (i > 0 && std::fabs(points.at(i).x() - points.at(i - 1).x()) > 180.0) {
            painter.drawPolyline(part);
            part.clear();
        }
        part.append(MapPicture::toScreen(target, area, points.at(i).x(), points.at(i).y()));
    }
    if (part.size() > 1)
        painter.drawPolyline(part);
}

bool fail(QString *error, const QString &text)
{
    qCWarning(lcMap).noquote() << "exportMap -" << text;
    if (error)
        *error = text;
    return false;
}

} // namespace

void MapPicture::setBirthplace(double longitude, double latitude, const QString &name)
{
    m_hasBirthplace = true;
    m_birthLon = longitude;
    m_birthLat = latitude;
    m_birthName = name;
}

void MapPicture::setBodies(const QList<MapBody> &bodies, double greenwichSidereal)
{
    m_bodies = bodies;
    m_gst = greenwichSidereal;
    m_lines.clear();
    for (const MapBody &body : bodies)
        m_lines += AstroMap::bodyLines(body, greenwichSidereal);
}

QColor MapPicture::bodyColor(int body) const
{
    return WheelPalette::readableOnWhite(m_palette.body(body));
}

QPointF MapPicture::toScreen(const QRectF &target, const QRectF &area, double longitude, double latitude)
{
    const double x = target.left() + (longitude - area.left()) / area.width() * target.width();
    const double y = target.top() + (area.bottom() - latitude) / area.height() * target.height();
    return {x, y};
}

QPointF MapPicture::toGeo(const QRectF &target, const QRectF &area, const QPointF &screen)
{
    const double lon = area.left() + (screen.x() - target.left()) / target.width() * area.width();
    const double lat = area.bottom() - (screen.y() - target.top()) / target.height() * area.height();
    return {lon, lat};
}

QList<MapPicture::NearLine> MapPicture::linesNear(double longitude, double latitude, double km) const
{
    QList<NearLine> near;
    for (const MapBody &body : m_bodies) {
        for (int a = 0; a < 4; ++a) {
            const double d = AstroMap::distanceToLineKm(body, MapAngle(a), m_gst, longitude, latitude);
            if (d <= km)
                near.append({body.body, MapAngle(a), d});
        }
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const NearLine &x, const NearLine &y) { return x.distanceKm < y.distanceKm; });
    return near;
}

void MapPicture::paint(QPainter &painter, const QRectF &target, const QRectF &area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(target);
    painter.fillRect(target, SEA);
    paintWorld(painter, target, area);
    paintLines(painter, target, area);
    if (m_hasBirthplace) {
        const QPointF at = toScreen(target, area, m_birthLon, m_birthLat);
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(Qt::white);
        painter.drawEllipse(at, 5.0, 5.0);
        painter.setBrush(Qt::black);
        painter.drawEllipse(at, 1.8, 1.8);
        if (!m_birthName.isEmpty()) {
            QFont font = painter.font();
            font.setPointSizeF(8.0);
            font.setBold(true);
            painter.setFont(font);
            painter.drawText(at + QPointF(8.0, -6.0), m_birthName);
        }
    }
    if (!m_title.isEmpty()) {
        QFont font = painter.font();
        font.setPointSizeF(9.0);
        font.setBold(true);
        painter.setFont(font);
        const QRectF box = painter.fontMetrics().boundingRect(m_title).adjusted(-6, -3, 6, 3);
        const QRectF placed(target.left() + 6.0, target.bottom() - box.height() - 6.0, box.width(), box.height());
        painter.fillRect(placed, QColor(255, 255, 255, 220));
        painter.setPen(Qt::black);
        painter.drawText(placed, Qt::AlignCenter, m_title);
    }
    painter.restore();
}

void MapPicture::paintWorld(QPainter &painter, const QRectF &target, const QRectF &area) const
{
    // A graticule every 30 degrees, the equator stronger.
    for (int lon = -180; lon <= 180; lon += 30) {
        painter.setPen(QPen(GRID, 1.0));
        painter.drawLine(toScreen(target, area, lon, -90.0), toScreen(target, area, lon, 90.0));
    }
    for (int lat = -60; lat <= 60; lat += 30) {
        painter.setPen(QPen(lat == 0 ? BORDER : GRID, 1.0));
        painter.drawLine(toScreen(target, area, -180.0, lat), toScreen(target, area, 180.0, lat));
    }
    const QTransform toTarget = QTransform::fromTranslate(target.left(), target.top())
                                    .scale(target.width() / area.width(), -target.height() / area.height())
                                    .translate(-area.left(), -area.bottom());
    QPainterPath coast, borders;
    for (const WorldLine &line : WorldMap::bundled()) {
        QPainterPath &path = line.border ? borders : coast;
        path.moveTo(line.points.first());
        for (qsizetype i = 1; i < line.points.size(); ++i) {
            // Land across the date line (Chukotka, Fiji) continues on the
            // other edge of the map.
            if (std::fabs(line.points.at(i).x() - line.points.at(i - 1).x()) > 180.0)
                path.moveTo(line.points.at(i));
            else
                path.lineTo(line.points.at(i));
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(BORDER, 0.7));
    painter.drawPath(toTarget.map(borders));
    painter.setPen(QPen(COAST, 0.9));
    painter.drawPath(toTarget.map(coast));
}

void MapPicture::paintLines(QPainter &painter, const QRectF &target, const QRectF &area) const
{
    const ZentaFontProvider &symbols = ZentaFontProvider::instance();
    const QFont glyphFont = symbols.getSymbolFont(12);
    QFont labelFont = painter.font();
    labelFont.setPointSizeF(7.5);
    labelFont.setBold(true);
    for (const MapLine &line : m_lines) {
        const QColor color = bodyColor(line.body);
        // Rising and culminating solid, setting and anti-culminating dashed:
        // the two lines of a pair stay apart where they run close.
        QPen pen(color, 1.6);
        if (line.angle == MapAngle::IC || line.angle == MapAngle::DSC)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        drawGeoPolyline(painter, target, area, line.points);

        // The label: on a meridian near the top of the view, on a curve
        // where it crosses the equator (or its middle point).
        QPointF anchor;
        if (line.angle == MapAngle::MC || line.angle == MapAngle::IC) {
            const double lat = area.bottom() - area.height() * (line.angle == MapAngle::MC ? 0.06 : 0.12);
            anchor = toScreen(target, area, line.points.first().x(), lat);
        } else if (!line.points.isEmpty()) {
            const auto middle =
                std::min_element(line.points.cbegin(), line.points.cend(), [](const QPointF &a, const QPointF &b) {
                    return std::fabs(a.y()) < std::fabs(b.y());
                });
            anchor = toScreen(target, area, middle->x(), middle->y());
        }
        if (!target.contains(anchor))
            continue;
        const QString glyph = symbols.planetSymbol(line.body);
        const QString angle = AstroMap::angleId(line.angle);
        painter.setFont(glyphFont);
        const QFontMetricsF glyphMetrics(glyphFont);
        const QFontMetricsF labelMetrics(labelFont);
        const double width = glyphMetrics.horizontalAdvance(glyph) + labelMetrics.horizontalAdvance(angle) + 6.0;
        const double height = std::max(glyphMetrics.height(), labelMetrics.height());
        const QRectF box(anchor.x() + 3.0, anchor.y() - height / 2.0, width, height);
        painter.fillRect(box, QColor(255, 255, 255, 210));
        painter.setPen(color);
        painter.drawText(box.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, glyph);
        painter.setFont(labelFont);
        painter.drawText(box.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, angle);
    }
}

bool exportMap(const MapPicture &picture, const QString &path, int widthPx, QString *error)
{
    if (widthPx < MAP_EXPORT_MIN_WIDTH || widthPx > MAP_EXPORT_MAX_WIDTH)
        return fail(error, Text::tr("Ungültige Bildbreite: %1 (erlaubt: %2 bis %3 Pixel)")
                               .arg(widthPx)
                               .arg(MAP_EXPORT_MIN_WIDTH)
                               .arg(MAP_EXPORT_MAX_WIDTH));
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") && suffix != QLatin1String("pdf"))
        return fail(error, Text::tr("Unbekanntes Bildformat: %1 (erlaubt: .png, .svg, .pdf)").arg(path));
    QString targetError;
    if (!SafeFile::checkExportTarget(path, &targetError))
        return fail(error, targetError);
    const int heightPx = widthPx / 2;
    const QRectF target(0, 0, widthPx, heightPx);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (suffix == QLatin1String("png")) {
        QImage image(widthPx, heightPx, QImage::Format_ARGB32_Premultiplied);
        const int dpm = qRound(EXPORT_DPI / 0.0254);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            picture.paint(painter, target);
        }
        image.setText(QStringLiteral("Title"), picture.title());
        image.setText(QStringLiteral("Software"), QStringLiteral("Velmora"));
        if (!image.save(&buffer, "PNG"))
            return fail(error, Text::tr("PNG-Datei kann nicht geschrieben werden: %1").arg(path));
    } else if (suffix == QLatin1String("svg")) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(EXPORT_DPI);
        generator.setSize(QSize(widthPx, heightPx));
        generator.setViewBox(QRect(0, 0, widthPx, heightPx));
        generator.setTitle(picture.title());
        QPainter painter;
        if (!painter.begin(&generator))
            return fail(error, Text::tr("SVG-Datei kann nicht geschrieben werden: %1").arg(path));
        picture.paint(painter, target);
        painter.end();
    } else {
        QPdfWriter writer(&buffer);
        writer.setResolution(EXPORT_DPI);
        writer.setPageSize(QPageSize(QSizeF(double(widthPx) / EXPORT_DPI, double(heightPx) / EXPORT_DPI),
                                     QPageSize::Inch, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(picture.title());
        writer.setCreator(QStringLiteral("Velmora"));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(error, Text::tr("PDF-Datei kann nicht geschrieben werden: %1").arg(path));
        picture.paint(painter, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())));
        painter.end();
    }
    buffer.close();
    if (!SafeFile::writeExport(path, buffer.data(), &targetError))
        return fail(error, targetError);
    if (error)
        error->clear();
    return true;
}

} // namespace zenta
