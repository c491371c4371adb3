#pragma once

#include "AstroMap.h"
#include "WheelPalette.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace zenta {

// An astro-cartography map as it is drawn: the world, the lines of the chosen
// bodies in their colours with glyph and angle, and the birthplace. The same
// drawing serves the window, the exported files and the printout.
//
// The projection is equirectangular: longitude and latitude map linearly to x
// and y. The part of the world shown is a rectangle in degrees (x west to
// east, y south to north) inside -180..180 and -90..90.
class MapPicture
{
public:
    static QRectF wholeWorld() { return QRectF(-180.0, -90.0, 360.0, 180.0); }

    void setTitle(const QString &title) { m_title = title; }
    QString title() const { return m_title; }
    void setBirthplace(double longitude, double latitude, const QString &name);
    // The bodies' positions and the sidereal time of the moment; the lines
    // follow from them.
    void setBodies(const QList<MapBody> &bodies, double greenwichSidereal);
    void setPalette(const WheelPalette &palette) { m_palette = palette; }

    const QList<MapBody> &bodies() const { return m_bodies; }
    const QList<MapLine> &lines() const { return m_lines; }
    double greenwichSidereal() const { return m_gst; }
    // The colour a body's lines are drawn in: its glyph colour, darkened
    // until it reads on the light map.
    QColor bodyColor(int body) const;

    // Draws the area of the world into target.
    void paint(QPainter &painter, const QRectF &target, const QRectF &area = wholeWorld()) const;

    static QPointF toScreen(const QRectF &target, const QRectF &area, double longitude, double latitude);
    static QPointF toGeo(const QRectF &target, const QRectF &area, const QPointF &screen);

    // The lines within km of a point, nearest first.
    struct NearLine
    {
        int body = 0;
        MapAngle angle = MapAngle::MC;
        double distanceKm = 0.0;
    };
    QList<NearLine> linesNear(double longitude, double latitude, double km) const;

private:
    void paintWorld(QPainter &painter, const QRectF &target, const QRectF &area) const;
    void paintLines(QPainter &painter, const QRectF &target, const QRectF &area) const;

    QString m_title;
    bool m_hasBirthplace = false;
    double m_birthLon = 0.0;
    double m_birthLat = 0.0;
    QString m_birthName;
    QList<MapBody> m_bodies;
    QList<MapLine> m_lines;
    double m_gst = 0.0;
    WheelPalette m_palette;
};

// Smallest and largest width of an exported map, in pixels; the height is
// half the width.
constexpr int MAP_EXPORT_MIN_WIDTH = 200;
constexpr int MAP_EXPORT_MAX_WIDTH = 10000;

// Writes the whole map into a file whose extension decides the format: ".png",
// ".svg" or ".pdf". Needs a QGuiApplication. The previous file survives a
// failure.
bool exportMap(const MapPicture &picture, const QString &path, int widthPx, QString *error);

} // namespace zenta
