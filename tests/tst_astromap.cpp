// The astro-cartography lines against the Swiss Ephemeris called directly:
// the MC and IC meridians from the library's right ascension and sidereal
// time, every point of the ASC and DSC curves against the rising condition
// (altitude 0 from swe_azalt, with the body east or west), the circumpolar
// limit, and the distance of a place to a line against a dense sampling of
// the horizon circle built here from vectors.

#include "AstroMap.h"
#include "SwissEph.h"

#include <QtTest>
#include <cmath>
#include <swephexp.h>

using namespace zenta;

namespace {

constexpr double RAD = M_PI / 180.0;
constexpr double ALTITUDE_TOLERANCE = 1e-7; // degrees

double angleDiff(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

int sweBody(int index)
{
    static const int bodies[] = {SE_SUN,    SE_MOON,    SE_MERCURY, SE_VENUS,     SE_MARS,      SE_JUPITER, SE_SATURN,
                                 SE_URANUS, SE_NEPTUNE, SE_PLUTO,   SE_TRUE_NODE, SE_MEAN_APOG, SE_CHIRON};
    return bodies[index];
}

// Altitude and azimuth (Swiss Ephemeris: from the south, through the west)
// of the body's line point at a place: its equatorial position in mundo,
// its ecliptic longitude with latitude 0 for the zodiacal lines.
void sweAltAz(double jd, int body, bool mundo, double lon, double lat, double &alt, double &az)
{
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    double geopos[3] = {lon, lat, 0.0};
    double xaz[3] = {};
    if (mundo) {
        swe_calc_ut(jd, sweBody(body), SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, serr);
        double xin[3] = {xx[0], xx[1], 1.0};
        swe_azalt(jd, SE_EQU2HOR, geopos, 0.0, 0.0, xin, xaz);
    } else {
        swe_calc_ut(jd, sweBody(body), SEFLG_SWIEPH, xx, serr);
        double xin[3] = {xx[0], 0.0, 1.0};
        swe_azalt(jd, SE_ECL2HOR, geopos, 0.0, 0.0, xin, xaz);
    }
    az = xaz[0];
    alt = xaz[1];
}

double sweDeclination(double jd, int body, bool mundo)
{
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    if (mundo) {
        swe_calc_ut(jd, sweBody(body), SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, serr);
        return xx[1];
    }
    swe_calc_ut(jd, sweBody(body), SEFLG_SWIEPH, xx, serr);
    double eps[6] = {};
    swe_calc_ut(jd, SE_ECL_NUT, 0, eps, serr);
    double ecl[3] = {xx[0], 0.0, 1.0}, equ[3] = {};
    swe_cotrans(ecl, equ, -eps[0]);
    return equ[1];
}

MapLine lineOf(const QList<MapLine> &lines, MapAngle angle)
{
    for (const MapLine &line : lines) {
        if (line.angle == angle)
            return line;
    }
    return {};
}

// A unit vector of a geographic position.
struct Vec
{
    double x, y, z;
};
Vec toVec(double lon, double lat)
{
    return {std::cos(lat * RAD) * std::cos(lon * RAD), std::cos(lat * RAD) * std::sin(lon * RAD), std::sin(lat * RAD)};
}
double angleBetween(const Vec &a, const Vec &b)
{
    const double c = a.x * b.x + a.y * b.y + a.z * b.z;
    return std::acos(std::clamp(c, -1.0, 1.0)) / RAD;
}

} // namespace

class TestAstroMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void meridians_data();
    void meridians();
    void horizonCurves_data();
    void horizonCurves();
    void circumpolarLimit_data();
    void circumpolarLimit();
    void distanceToLine_data();
    void distanceToLine();
    void placesNearLines();
    void angleIds();
};

void TestAstroMap::initTestCase()
{
    if (!QFileInfo::exists(QStringLiteral(VELMORA_EPHE_DIR "/sepl_18.se1")))
        QSKIP("The Swiss Ephemeris files are missing; nothing to compare against");
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
}

namespace {
void addMoments()
{
    QTest::addColumn<double>("jd");
    QTest::addColumn<int>("body");
    QTest::addColumn<bool>("mundo");
    const double einstein = swe_julday(1879, 3, 14, 10.5, SE_GREG_CAL);
    // The Moon near its major standstill: declination near 28.5 degrees.
    const double standstill = swe_julday(2006, 9, 16, 0.0, SE_GREG_CAL);
    const double solstice = swe_julday(2000, 6, 21, 1.8, SE_GREG_CAL);
    QTest::newRow("Sun zodiacal, 1879") << einstein << 0 << false;
    QTest::newRow("Moon zodiacal, 1879") << einstein << 1 << false;
    QTest::newRow("Moon in mundo, 1879") << einstein << 1 << true;
    QTest::newRow("Pluto in mundo (latitude 17 degrees), 1930")
        << swe_julday(1930, 2, 18, 12.0, SE_GREG_CAL) << 9 << true;
    QTest::newRow("Moon in mundo at the major standstill") << standstill << 1 << true;
    QTest::newRow("Sun zodiacal at the June solstice") << solstice << 0 << false;
    QTest::newRow("Chiron in mundo, 2020") << swe_julday(2020, 1, 1, 0.0, SE_GREG_CAL) << 12 << true;
}
} // namespace

void TestAstroMap::meridians_data()
{
    addMoments();
}

void TestAstroMap::meridians()
{
    QFETCH(double, jd);
    QFETCH(int, body);
    QFETCH(bool, mundo);
    MapBody position;
    QVERIFY(AstroMap::bodyPosition(body, jd, mundo, position));
    const double gst = AstroMap::greenwichSiderealTime(jd);
    QVERIFY(angleDiff(gst, swe_sidtime(jd) * 15.0) < 1e-9);
    const QList<MapLine> lines = AstroMap::bodyLines(position, gst);
    QCOMPARE(lines.size(), 4);
    const MapLine mc = lineOf(lines, MapAngle::MC);
    const MapLine ic = lineOf(lines, MapAngle::IC);
    QCOMPARE(mc.points.size(), 2);
    QCOMPARE(ic.points.size(), 2);
    QCOMPARE(mc.points.first().x(), mc.points.last().x());
    QVERIFY(mc.points.first().x() > -180.0 && mc.points.first().x() <= 180.0);
    // The library's right ascension minus its sidereal time.
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    double ra = 0.0;
    if (mundo) {
        swe_calc_ut(jd, sweBody(body), SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, serr);
        ra = xx[0];
    } else {
        swe_calc_ut(jd, sweBody(body), SEFLG_SWIEPH, xx, serr);
        double eps[6] = {};
        swe_calc_ut(jd, SE_ECL_NUT, 0, eps, serr);
        double ecl[3] = {xx[0], 0.0, 1.0}, equ[3] = {};
        swe_cotrans(ecl, equ, -eps[0]);
        ra = equ[0];
    }
    const double expected = ra - swe_sidtime(jd) * 15.0;
    QVERIFY2(angleDiff(mc.points.first().x(), expected) < 1e-7,
             qPrintable(QStringLiteral("%1 vs %2").arg(mc.points.first().x()).arg(expected)));
    QVERIFY(angleDiff(ic.points.first().x(), expected + 180.0) < 1e-7);
    // On the MC meridian the body stands due south or north (azimuth 0 or
    // 180) above the horizon's meridian; on the IC below.
    for (double lat : {-60.0, -10.0, 5.0, 45.0}) {
        double alt = 0, az = 0;
        sweAltAz(jd, body, mundo, mc.points.first().x(), lat, alt, az);
        QVERIFY2(std::min(angleDiff(az, 0.0), angleDiff(az, 180.0)) < 1e-6, qPrintable(QString::number(az)));
        double altIc = 0, azIc = 0;
        sweAltAz(jd, body, mundo, ic.points.first().x(), lat, altIc, azIc);
        QVERIFY(std::min(angleDiff(azIc, 0.0), angleDiff(azIc, 180.0)) < 1e-6);
        QVERIFY(alt > altIc);
    }
}

void TestAstroMap::horizonCurves_data()
{
    addMoments();
}

void TestAstroMap::horizonCurves()
{
    QFETCH(double, jd);
    QFETCH(int, body);
    QFETCH(bool, mundo);
    MapBody position;
    QVERIFY(AstroMap::bodyPosition(body, jd, mundo, position));
    const QList<MapLine> lines = AstroMap::bodyLines(position, AstroMap::greenwichSiderealTime(jd));
    for (MapAngle angle : {MapAngle::ASC, MapAngle::DSC}) {
        const MapLine line = lineOf(lines, angle);
        QVERIFY(line.points.size() > 100);
        double previous = -91.0;
        for (const QPointF &p : line.points) {
            QVERIFY(p.y() > previous); // south to north
            previous = p.y();
            double alt = 0, az = 0;
            sweAltAz(jd, body, mundo, p.x(), p.y(), alt, az);
            QVERIFY2(std::fabs(alt) < ALTITUDE_TOLERANCE,
                     qPrintable(QStringLiteral("altitude %1 at %2, %3").arg(alt).arg(p.x()).arg(p.y())));
            // Rising in the east (azimuth from the south through the west:
            // 180..360), setting in the west; the ends lie on the meridian.
            const bool end = p == line.points.first() || p == line.points.last();
            if (!end) {
                if (angle == MapAngle::ASC)
                    QVERIFY2(az > 180.0 && az < 360.0, qPrintable(QString::number(az)));
                else
                    QVERIFY2(az > 0.0 && az < 180.0, qPrintable(QString::number(az)));
            }
        }
        // Every whole degree of latitude where the body crosses the horizon.
        const double limit = 90.0 - std::fabs(sweDeclination(jd, body, mundo));
        int whole = 0;
        for (int lat = -89; lat <= 89; ++lat)
            whole += std::fabs(double(lat)) < limit ? 1 : 0;
        QCOMPARE(int(line.points.size()), whole + 2);
    }
}

void TestAstroMap::circumpolarLimit_data()
{
    addMoments();
}

void TestAstroMap::circumpolarLimit()
{
    QFETCH(double, jd);
    QFETCH(int, body);
    QFETCH(bool, mundo);
    MapBody position;
    QVERIFY(AstroMap::bodyPosition(body, jd, mundo, position));
    const double dec = sweDeclination(jd, body, mundo);
    QVERIFY(std::fabs(position.declination - dec) < 1e-9);
    const double limit = 90.0 - std::fabs(dec);
    QVERIFY(std::fabs(AstroMap::circumpolarLatitude(position.declination) - limit) < 1e-9);
    const QList<MapLine> lines = AstroMap::bodyLines(position, AstroMap::greenwichSiderealTime(jd));
    const MapLine asc = lineOf(lines, MapAngle::ASC);
    const MapLine dsc = lineOf(lines, MapAngle::DSC);
    // Both curves end exactly at the limit, and there they meet.
    QVERIFY(std::fabs(asc.points.last().y() - limit) < 1e-9);
    QVERIFY(std::fabs(asc.points.first().y() + limit) < 1e-9);
    QVERIFY(angleDiff(asc.points.last().x(), dsc.points.last().x()) < 1e-4);
    QVERIFY(angleDiff(asc.points.first().x(), dsc.points.first().x()) < 1e-4);
    // Half a degree beyond the limit the body stays on one side of the
    // horizon all day (swe_azalt around the clock); half a degree inside it
    // crosses.
    auto crosses = [&](double lat) {
        bool above = false, below = false;
        for (int step = 0; step < 144; ++step) {
            double alt = 0, az = 0;
            sweAltAz(jd, body, mundo, step * 2.5 - 180.0, lat, alt, az);
            (alt > 0 ? above : below) = true;
        }
        return above && below;
    };
    for (double sign : {-1.0, 1.0}) {
        QVERIFY(!crosses(sign * (limit + 0.5)));
        QVERIFY(crosses(sign * (limit - 0.5)));
        double h0 = 0.0;
        QVERIFY(!AstroMap::horizonHourAngle(sign * (limit + 0.5), position.declination, h0));
        QVERIFY(AstroMap::horizonHourAngle(sign * (limit - 0.5), position.declination, h0));
    }
}

void TestAstroMap::distanceToLine_data()
{
    QTest::addColumn<double>("ra");
    QTest::addColumn<double>("dec");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");
    QTest::newRow("near the ASC, middle latitudes") << 40.0 << 20.0 << -50.0 << 30.0;
    QTest::newRow("near the DSC, southern hemisphere") << 200.0 << -15.0 << 120.0 << -35.0;
    QTest::newRow("beyond the circumpolar limit") << 100.0 << 25.0 << 10.0 << 80.0;
    QTest::newRow("body on the equator, place near a pole") << 300.0 << 0.0 << 170.0 << -85.0;
    QTest::newRow("on the wrong side of the meridian") << 10.0 << 10.0 << 40.0 << 0.0;
    QTest::newRow("near the date line") << 170.0 << -5.0 << 179.5 << 12.0;
}

void TestAstroMap::distanceToLine()
{
    QFETCH(double, ra);
    QFETCH(double, dec);
    QFETCH(double, lon);
    QFETCH(double, lat);
    const double gst = 0.0;
    const MapBody body{0, ra, dec};
    // The horizon circle 90 degrees from the point below the body, sampled
    // every 0.01 degrees and split by the side of the body's meridian; the
    // meridians sampled along latitude.
    const Vec zenith = toVec(ra - gst, dec);
    const Vec place = toVec(lon, lat);
    // Two unit vectors perpendicular to the zenith span the circle.
    Vec u = std::fabs(zenith.z) < 0.9 ? Vec{-zenith.y, zenith.x, 0.0} : Vec{1.0, 0.0, 0.0};
    const double dot = u.x * zenith.x + u.y * zenith.y + u.z * zenith.z;
    u = {u.x - dot * zenith.x, u.y - dot * zenith.y, u.z - dot * zenith.z};
    const double n = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    u = {u.x / n, u.y / n, u.z / n};
    const Vec v{zenith.y * u.z - zenith.z * u.y, zenith.z * u.x - zenith.x * u.z, zenith.x * u.y - zenith.y * u.x};
    double best[4] = {1e9, 1e9, 1e9, 1e9};
    for (int i = 0; i < 36000; ++i) {
        const double t = i * 0.01 * RAD;
        const Vec p{u.x * std::cos(t) + v.x * std::sin(t), u.y * std::cos(t) + v.y * std::sin(t),
                    u.z * std::cos(t) + v.z * std::sin(t)};
        const double plon = std::atan2(p.y, p.x) / RAD;
        const double hourAngle = std::remainder(plon - (ra - gst), 360.0);
        const int which = hourAngle < 0 ? int(MapAngle::ASC) : int(MapAngle::DSC);
        best[which] = std::min(best[which], angleBetween(p, place));
    }
    for (int i = 0; i <= 18000; ++i) {
        const double plat = -90.0 + i * 0.01;
        best[int(MapAngle::MC)] = std::min(best[int(MapAngle::MC)], angleBetween(toVec(ra - gst, plat), place));
        best[int(MapAngle::IC)] = std::min(best[int(MapAngle::IC)], angleBetween(toVec(ra - gst + 180.0, plat), place));
    }
    for (int a = 0; a < 4; ++a) {
        const double ours = AstroMap::distanceToLineKm(body, MapAngle(a), gst, lon, lat);
        const double sampled = best[a] * RAD * AstroMap::EARTH_RADIUS_KM;
        // The sampling step, 0.01 degrees, is a little over a kilometre.
        QVERIFY2(
            std::fabs(ours - sampled) < 1.2,
            qPrintable(
                QStringLiteral("%1: %2 km, sampled %3 km").arg(AstroMap::angleId(MapAngle(a))).arg(ours).arg(sampled)));
    }
}

void TestAstroMap::placesNearLines()
{
    // A body on the equator at right ascension 0 with sidereal time 0: the
    // MC is the Greenwich meridian, the ASC the meridian 90 degrees west.
    const MapBody body{3, 0.0, 0.0};
    auto place = [](const char *name, double lon, double lat, qint64 inhabitants) {
        Orte o;
        o.aktiv = true;
        o.name = QString::fromUtf8(name);
        o.land = QStringLiteral("XX");
        o.laenge = lon;
        o.breite = lat;
        o.einwohner = inhabitants;
        return o;
    };
    const QList<Orte> places{
        place("Auf dem MC", 0.0, 10.0, 500000),     place("Nahe MC", 1.0, 0.0, 200000), // 111 km east on the equator
        place("Zu klein", 0.1, 20.0, 99999),        // on the line, too few inhabitants
        place("Zu weit", 5.0, 0.0, 300000),         // 556 km
        place("Auf dem ASC", -90.0, -30.0, 150000), // on the ASC meridian
        place("Auf dem MC", 0.0, 10.0, 500000),     // the same place from a second place file
    };
    const QList<PlaceNearLine> found = AstroMap::placesNearLines({body}, 0.0, places, 300.0, 100000);
    QCOMPARE(found.size(), 3);
    QCOMPARE(found.at(0).place.name, QStringLiteral("Auf dem MC"));
    QCOMPARE(found.at(0).angle, MapAngle::MC);
    QVERIFY(found.at(0).distanceKm < 1e-6);
    QCOMPARE(found.at(1).place.name, QStringLiteral("Nahe MC"));
    QVERIFY(std::fabs(found.at(1).distanceKm - AstroMap::EARTH_RADIUS_KM * RAD) < 1e-6);
    QCOMPARE(found.at(2).place.name, QStringLiteral("Auf dem ASC"));
    QCOMPARE(found.at(2).angle, MapAngle::ASC);
    QCOMPARE(found.at(2).body, 3);
}

void TestAstroMap::angleIds()
{
    for (int a = 0; a < 4; ++a) {
        MapAngle back = MapAngle::MC;
        QVERIFY(AstroMap::angleFromId(AstroMap::angleId(MapAngle(a)), back));
        QCOMPARE(int(back), a);
    }
    MapAngle unused = MapAngle::MC;
    QVERIFY(!AstroMap::angleFromId(QStringLiteral("XYZ"), unused));
}

QTEST_GUILESS_MAIN(TestAstroMap)
#include "tst_astromap.moc"
