// Reads the dashed radial lines back out of an exported SVG wheel: the outer
// ring's own cusps (directed or progressed) are drawn dashed from the sign
// ring outwards, the birth chart's cusps solid. Shared by the tests that
// export a two-ring chart from the window and from velmora-cli.
#pragma once

#include <QByteArray>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <cmath>

namespace WheelSvg {

// The points of every <polyline> drawn with a dashed pen (its group carries a
// stroke-dasharray), each as the line from its first to its last point.
inline QList<QLineF> dashedLines(const QByteArray &svg)
{
    QList<QLineF> lines;
    QList<bool> dashed; // per open <g>
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("g")) {
            dashed.append(xml.attributes().hasAttribute(QStringLiteral("stroke-dasharray")));
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            if (!dashed.isEmpty())
                dashed.removeLast();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("polyline") && !dashed.isEmpty() &&
                   dashed.constLast()) {
            const QStringList points =
                xml.attributes().value(QStringLiteral("points")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (points.size() < 2)
                continue;
            const auto point = [](const QString &text) {
                const QStringList xy = text.split(QLatin1Char(','));
                return xy.size() == 2 ? QPointF(xy.at(0).toDouble(), xy.at(1).toDouble()) : QPointF();
            };
            lines.append(QLineF(point(points.constFirst()), point(points.constLast())));
        }
    }
    return lines;
}

// The ecliptic longitudes of the dashed lines that run straight out from the
// wheel's centre (the middle of a square picture of edge size). Every chart
// wheel puts the birth ascendant on the left and counts the zodiac
// counter-clockwise, so a line at screen angle a (counter-clockwise from the
// right) stands at longitude a - 180° + ascendant.
inline QList<double> dashedRadialLongitudes(const QByteArray &svg, double size, double birthAscendant)
{
    const QPointF centre(size / 2.0, size / 2.0);
    QList<double> longitudes;
    for (const QLineF &line : dashedLines(svg)) {
        const QPointF a = line.p1() - centre;
        const QPointF b = line.p2() - centre;
        const double angleA = std::atan2(-a.y(), a.x()) * 180.0 / M_PI;
        const double angleB = std::atan2(-b.y(), b.x()) * 180.0 / M_PI;
        const double apart = std::fabs(std::remainder(angleA - angleB, 360.0));
        if (apart > 0.2 || std::fabs(std::hypot(a.x(), a.y()) - std::hypot(b.x(), b.y())) < 1.0)
            continue; // not radial: an aspect line or a dash of a circle
        double longitude = std::fmod(angleA - 180.0 + birthAscendant, 360.0);
        if (longitude < 0.0)
            longitude += 360.0;
        longitudes.append(longitude);
    }
    return longitudes;
}

// Whether some longitude of the list lies within tolerance of want (degrees, across 0°).
inline bool hasLongitude(const QList<double> &longitudes, double want, double tolerance)
{
    for (double l : longitudes) {
        if (std::fabs(std::remainder(l - want, 360.0)) <= tolerance)
            return true;
    }
    return false;
}

} // namespace WheelSvg
