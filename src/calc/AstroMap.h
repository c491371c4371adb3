#pragma once

#include "Orte.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace zenta {

// The four angles a body's map lines stand for.
enum class MapAngle { MC, IC, ASC, DSC };

// Where a body stands on the celestial sphere for its map lines: right
// ascension and declination of date, degrees.
struct MapBody
{
    int body = 0; // index scheme of Radix.h
    double rightAscension = 0.0;
    double declination = 0.0;
};

// One line of the map: the places where body stands on angle at the moment.
// Points are (geographic longitude -180..180, latitude) in degrees, east and
// north positive; the MC and IC meridians have two points (south and north
// end), the ASC and DSC curves one for each whole degree of latitude where the
// body rises or sets, from south to north, ending exactly at the circumpolar
// limit. A curve may cross the date line: neighbouring points then lie almost
// 360 degrees apart in longitude.
struct MapLine
{
    int body = 0;
    MapAngle angle = MapAngle::MC;
    QList<QPointF> points;
};

// A place within the chosen distance of a line.
struct PlaceNearLine
{
    Orte place;
    int body = 0;
    MapAngle angle = MapAngle::MC;
    double distanceKm = 0.0;
};

// The astro-cartography lines of a moment: where on Earth each body
// culminates (MC), anti-culminates (IC), rises (ASC) and sets (DSC). A body's
// horizon at a moment is a great circle on the Earth, 90 degrees from the
// point the body stands straight above; its eastern half (the body in the
// east) is the ASC line, its western half the DSC line, and they meet where
// the circle touches the circumpolar limit, latitude +-(90 - |declination|).
namespace AstroMap {

constexpr double EARTH_RADIUS_KM = 6371.0;

// "MC", "IC", "ASC", "DSC": the same in every language and in JSON.
QString angleId(MapAngle angle);
bool angleFromId(const QString &id, MapAngle &angle);

// The point of the ecliptic at longitude (latitude 0) in right ascension and
// declination, for the obliquity of date (degrees).
void eclipticToEquatorial(double longitude, double obliquity, double &rightAscension, double &declination);

// The body's position for the lines at jdUt: zodiacal (its ecliptic longitude
// on the ecliptic, latitude 0), or in mundo (its own right ascension and
// declination). False with the library's reason when it cannot be computed.
bool bodyPosition(int body, double jdUt, bool mundo, MapBody &position, QString *error = nullptr);
// Greenwich apparent sidereal time of jdUt in degrees.
double greenwichSiderealTime(double jdUt);

// Geographic longitude (-180..180] of the MC line: where the local sidereal
// time equals the right ascension.
double meridianLongitude(double rightAscension, double greenwichSidereal);
// The latitude beyond which a body of this declination never rises or sets
// (90 - |declination|, degrees).
double circumpolarLatitude(double declination);
// Hour angle (degrees, 0..180) of rising and setting at latitude for the
// declination; false when the body does not cross the horizon there.
bool horizonHourAngle(double latitude, double declination, double &hourAngle);
// Geometric altitude of the body (degrees) at a place and sidereal time.
double altitude(const MapBody &body, double greenwichSidereal, double longitude, double latitude);

// The four lines of a body.
QList<MapLine> bodyLines(const MapBody &body, double greenwichSidereal);

// The bodies a map shows unless told otherwise: Sun to Pluto, the true node
// and Chiron.
QList<int> defaultBodies();
// The positions of the bodies at jdUt and the sidereal time; false with the
// library's reason when a body cannot be computed.
bool computeBodies(double jdUt, const QList<int> &bodies, bool mundo, QList<MapBody> &positions,
                   double &greenwichSidereal, QString *error = nullptr);
// The standard zone of a point without a place: its longitude's nautical
// zone, whole hours east of Greenwich.
double nauticalZone(double longitude);

// Great-circle distance in kilometres.
double distanceKm(double lon1, double lat1, double lon2, double lat2);
// Shortest distance (kilometres) from a place to the line of body and angle,
// exact: a half meridian for MC and IC, a half great circle for ASC and DSC.
double distanceToLineKm(const MapBody &body, MapAngle angle, double greenwichSidereal, double longitude,
                        double latitude);

// The places of at least minPopulation inhabitants within maxKm of any line
// of the bodies, one entry per place and line, nearest first within each
// line; lines in the order of bodies and MC, IC, ASC, DSC.
QList<PlaceNearLine> placesNearLines(const QList<MapBody> &bodies, double greenwichSidereal, const QList<Orte> &places,
                                     double maxKm, qint64 minPopulation);

} // namespace AstroMap
} // namespace zenta
