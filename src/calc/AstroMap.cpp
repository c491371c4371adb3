#include "AstroMap.h"

#include "Calculations.h"
#include "SwissEph.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace zenta {

namespace {

constexpr double RAD = M_PI / 180.0;

const char *const ANGLE_IDS[] = {"MC", "IC", "ASC", "DSC"};

double wrapLongitude(double longitude)
{
    return Calculations::signedAngle(longitude);
}

} // namespace

QString AstroMap::angleId(MapAngle angle)
{
    return QLatin1String(ANGLE_IDS[int(angle)]);
}

bool AstroMap::angleFromId(const QString &id, MapAngle &angle)
{
    for (int i = 0; i < 4; ++i) {
        if (id.compare(QLatin1String(ANGLE_IDS[i]), Qt::CaseInsensitive) == 0) {
            angle = MapAngle(i);
            return true;
        }
    }
    return false;
}

void AstroMap::eclipticToEquatorial(double longitude, double obliquity, double &rightAscension, double &declination)
{
    const double l = longitude * RAD;
    const double e = obliquity * RAD;
    rightAscension = Calculations::mod360(std::atan2(std::sin(l) * std::cos(e), std::cos(l)) / RAD);
    declination = std::asin(std::sin(e) * std::sin(l)) / RAD;
}

bool AstroMap::bodyPosition(int body, double jdUt, bool mundo, MapBody &position, QString *error)
{
    position = MapBody();
    position.body = body;
    SwissEph *eph = swissEph();
    if (mundo)
        return eph->calcEquatorial(body, jdUt, position.rightAscension, position.declination, error);
    double lon = 0, lat = 0, dist = 0, speed = 0;
    if (!eph->calcPlanet(body, jdUt, lon, lat, dist, speed, error))
        return false;
    eclipticToEquatorial(lon, eph->calcObliquity(jdUt), position.rightAscension, position.declination);
    return true;
}

double AstroMap::greenwichSiderealTime(double jdUt)
{
    return swissEph()->calcSiderealTime(jdUt, 0.0);
}

double AstroMap::meridianLongitude(double rightAscension, double greenwichSidereal)
{
    return wrapLongitude(rightAscension - greenwichSidereal);
}

double AstroMap::circumpolarLatitude(double declination)
{
    return 90.0 - std::fabs(declination);
}

bool AstroMap::horizonHourAngle(double latitude, double declination, double &hourAngle)
{
    const double c = -std::tan(latitude * RAD) * std::tan(declination * RAD);
    if (!std::isfinite(c) || c < -1.0 || c > 1.0)
        return false;
    hourAngle = std::acos(c) / RAD;
    return true;
}

double AstroMap::altitude(const MapBody &body, double greenwichSidereal, double longitude, double latitude)
{
    const double h = (greenwichSidereal + longitude - body.rightAscension) * RAD;
    const double d = body.declination * RAD;
    const double p = latitude * RAD;
    const double s = std::sin(p) * std::sin(d) + std::cos(p) * std::cos(d) * std::cos(h);
    return std::asin(std::clamp(s, -1.0, 1.0)) / RAD;
}

QList<MapLine> AstroMap::bodyLines(const MapBody &body, double greenwichSidereal)
{
    const double mc = meridianLongitude(body.rightAscension, greenwichSidereal);
    const double ic = wrapLongitude(mc + 180.0);
    QList<MapLine> lines;
    lines.append({body.body, MapAngle::MC, {QPointF(mc, -90.0), QPointF(mc, 90.0)}});
    lines.append({body.body, MapAngle::IC, {QPointF(ic, -90.0), QPointF(ic, 90.0)}});
    MapLine asc{body.body, MapAngle::ASC, {}};
    MapLine dsc{body.body, MapAngle::DSC, {}};
    const double limit = circumpolarLatitude(body.declination);
    auto addAt = [&](double latitude, double h0) {
        // Rising: the body stands h0 east of the meridian, so the place's
        // sidereal time is its right ascension minus h0.
        asc.points.append(QPointF(wrapLongitude(mc - h0), latitude));
        dsc.points.append(QPointF(wrapLongitude(mc + h0), latitude));
    };
    // At the limits the curves meet on the meridian: on the IC side at the
    // limit of the body's own hemisphere, on the MC side at the other. The
    // hour angle is taken exactly, as rounding may put the formula's cosine
    // a hair beyond 1 there.
    const double north = body.declination >= 0.0 ? limit : -limit;
    // A body on the equator rises and sets everywhere but at the poles,
    // where the horizon has no east or west.
    const bool hasLimit = limit < 90.0;
    if (hasLimit)
        addAt(-limit, -limit == north ? 180.0 : 0.0);
    for (int latitude = -89; latitude <= 89; ++latitude) {
        double h0 = 0.0;
        if (std::fabs(double(latitude)) < limit && horizonHourAngle(double(latitude), body.declination, h0))
            addAt(double(latitude), h0);
    }
    if (hasLimit)
        addAt(limit, limit == north ? 180.0 : 0.0);
    lines.append(asc);
    lines.append(dsc);
    return lines;
}

QList<int> AstroMap::defaultBodies()
{
    return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
}

bool AstroMap::computeBodies(double jdUt, const QList<int> &bodies, bool mundo, QList<MapBody> &positions,
                             double &greenwichSidereal, QString *error)
{
    positions.clear();
    greenwichSidereal = greenwichSiderealTime(jdUt);
    for (int body : bodies) {
        MapBody position;
        if (!bodyPosition(body, jdUt, mundo, position, error))
            return false;
        positions.append(position);
    }
    return true;
}

double AstroMap::nauticalZone(double longitude)
{
    return std::round(longitude / 15.0);
}

double AstroMap::distanceKm(double lon1, double lat1, double lon2, double lat2)
{
    const double p1 = lat1 * RAD, p2 = lat2 * RAD;
    const double dp = p2 - p1, dl = (lon2 - lon1) * RAD;
    const double a =
        std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2.0 * EARTH_RADIUS_KM * std::asin(std::sqrt(std::clamp(a, 0.0, 1.0)));
}

double AstroMap::distanceToLineKm(const MapBody &body, MapAngle angle, double greenwichSidereal, double longitude,
                                  double latitude)
{
    const double mc = meridianLongitude(body.rightAscension, greenwichSidereal);
    if (angle == MapAngle::MC || angle == MapAngle::IC) {
        const double meridian = angle == MapAngle::MC ? mc : mc + 180.0;
        const double dl = (longitude - meridian) * RAD;
        // Within 90 degrees of the half meridian the nearest point lies on it;
        // beyond, it is the pole of the place's hemisphere.
        if (std::cos(dl) >= 0.0)
            return EARTH_RADIUS_KM * std::asin(std::cos(latitude * RAD) * std::fabs(std::sin(dl)));
        return EARTH_RADIUS_KM * (90.0 - std::fabs(latitude)) * RAD;
    }
    // The nearest point of the whole horizon circle lies on the great circle
    // from the body's zenith point through the place, on the same side of
    // the body's meridian as the place: its distance is the altitude. A place
    // on the other side is nearest to an end of the half circle.
    const double hourAngle = Calculations::signedAngle(longitude - mc);
    const bool east = hourAngle < 0.0;
    if (east == (angle == MapAngle::ASC) && hourAngle != 0.0)
        return EARTH_RADIUS_KM * std::fabs(altitude(body, greenwichSidereal, longitude, latitude)) * RAD;
    // The ends: where the circle crosses the body's meridian, at the
    // circumpolar limits on the MC and IC sides.
    const double limit = circumpolarLatitude(body.declination);
    const double north = body.declination >= 0.0 ? limit : -limit;
    const double endA = distanceKm(longitude, latitude, mc + 180.0, north);
    const double endB = distanceKm(longitude, latitude, mc, -north);
    return std::min(endA, endB);
}

QList<PlaceNearLine> AstroMap::placesNearLines(const QList<MapBody> &bodies, double greenwichSidereal,
                                               const QList<Orte> &places, double maxKm, qint64 minPopulation)
{
    // The same place may stand in more than one place file: it is listed once.
    QList<Orte> large;
    QSet<QString> seen;
    for (const Orte &place : places) {
        if (!place.aktiv || place.einwohner < minPopulation)
            continue;
        const QString key = QStringLiteral("%1|%2|%3|%4")
                                .arg(place.name, place.land)
                                .arg(std::lround(place.breite * 100.0))
                                .arg(std::lround(place.laenge * 100.0));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        large.append(place);
    }
    QList<PlaceNearLine> found;
    for (const MapBody &body : bodies) {
        for (int a = 0; a < 4; ++a) {
            const MapAngle angle = MapAngle(a);
            const qsizetype first = found.size();
            for (const Orte &place : large) {
                const double d = distanceToLineKm(body, angle, greenwichSidereal, place.laenge, place.breite);
                if (d <= maxKm)
                    found.append({place, body.body, angle, d});
            }
            std::stable_sort(found.begin() + first, found.end(), [](const PlaceNearLine &x, const PlaceNearLine &y) {
                return x.distanceKm < y.distanceKm;
            });
        }
    }
    return found;
}

} // namespace zenta
