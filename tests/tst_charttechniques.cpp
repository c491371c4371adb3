// The chart techniques (progression, solar arc, returns, composite, Davison)
// against an independent computation: the Swiss Ephemeris called directly in
// the test (swe_julday, swe_calc_ut, swe_houses_ex, swe_solcross_ut,
// swe_mooncross_ut), with the universal times of the birth written into each
// row by hand, and the angles from ARMC by the textbook formulas.

#include "AspectRules.h"
#include "AuInit.h"
#include "BirthData.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "ChartTechniques.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TimeScale.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>
#include <swephexp.h>

using namespace zenta;

namespace {

constexpr double DEGREE_TOLERANCE = 1e-6;
constexpr double ONE_SECOND = 1.0 / 86400.0; // days
constexpr double TROPICAL_YEAR = 365.242199;
constexpr double RAD = M_PI / 180.0;

double angleDiff(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

double norm360(double x)
{
    x = std::fmod(x, 360.0);
    return x < 0 ? x + 360.0 : x;
}

// Birth data of the fixtures, with the universal time of each birth as an
// independent Julian day.
struct Birth
{
    RadixFix fix;
    double jdUt;
};

// Munich, 1 June 1990, 14:30 CEST = 12:30 UT.
Birth munich()
{
    return {birthData(1, 6, 1990, 14.5, 1, 1, 11.5755, 48.1374, "Anna"), swe_julday(1990, 6, 1, 12.5, SE_GREG_CAL)};
}

// London, 31 December 2000, 23:00 GMT: the Sun's return of 2001 comes on
// 1 January 2002.
Birth london()
{
    return {birthData(31, 12, 2000, 23.0, 0, 0, -0.1276, 51.5072, "Bernd"),
            swe_julday(2000, 12, 31, 23.0, SE_GREG_CAL)};
}

// Vienna, 11 March 1985, 08:00 CET = 07:00 UT (Sun near 350°).
Birth vienna()
{
    return {birthData(11, 3, 1985, 8.0, 1, 0, 16.3738, 48.2082, "Clara"), swe_julday(1985, 3, 11, 7.0, SE_GREG_CAL)};
}

// Athens, 10 April 1988, 20:15 EEST = 17:15 UT (Sun near 21°).
Birth athens()
{
    return {birthData(10, 4, 1988, 20.25, 2, 1, 23.7275, 37.9838, "Dimitri"),
            swe_julday(1988, 4, 10, 17.25, SE_GREG_CAL)};
}

// Suva (Fiji), 5 July 1995, 09:00 at UTC+12 = 4 July 21:00 UT.
Birth suva()
{
    return {birthData(5, 7, 1995, 9.0, 12, 0, 178.4419, -18.1416, "Eli"), swe_julday(1995, 7, 4, 21.0, SE_GREG_CAL)};
}

// Apia (Samoa), 3 July 1995, 18:00 at UTC-11 = 4 July 05:00 UT.
Birth apia()
{
    return {birthData(3, 7, 1995, 18.0, -11, 0, -171.7514, -13.8333, "Fetu"), swe_julday(1995, 7, 4, 5.0, SE_GREG_CAL)};
}

double sweLongitude(int body, double jd, double *speed = nullptr)
{
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SPEED, xx, serr);
    if (speed)
        *speed = xx[3];
    return xx[0];
}

double sweRightAscension(double jd)
{
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, serr);
    return xx[0];
}

double sweTrueObliquity(double jd)
{
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    swe_calc_ut(jd, SE_ECL_NUT, 0, xx, serr);
    return xx[0];
}

// ARMC of a moment and place as swe_houses_ex reports it (ascmc[2]).
double sweArmc(double jd, double lat, double lon)
{
    double cusps[13] = {}, ascmc[10] = {};
    swe_houses_ex(jd, SEFLG_SWIEPH, lat, lon, 'P', cusps, ascmc);
    return ascmc[2];
}

// MC and ascendant from ARMC, obliquity and latitude by the spherical formulas.
double mcFromArmc(double armc, double eps)
{
    return norm360(std::atan2(std::sin(armc * RAD), std::cos(armc * RAD) * std::cos(eps * RAD)) / RAD);
}

double ascFromArmc(double armc, double eps, double lat)
{
    const double y = std::cos(armc * RAD);
    const double x = -(std::sin(armc * RAD) * std::cos(eps * RAD) + std::tan(lat * RAD) * std::sin(eps * RAD));
    return norm360(std::atan2(y, x) / RAD);
}

const int SWE_BODIES[BODY_COUNT] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,      SE_JUPITER,
                                    SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_TRUE_NODE, SE_MEAN_APOG,
                                    SE_CHIRON, SE_CERES,  SE_PALLAS,  SE_JUNO,  SE_VESTA};

} // namespace

Q_DECLARE_METATYPE(zenta::RadixFix)

class TestChartTechniques : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void midpoints_data();
    void midpoints();
    void progression_data();
    void progression();
    void solarArc_data();
    void solarArc();
    void solarReturn_data();
    void solarReturn();
    void relocation_data();
    void relocation();
    void lunarReturn_data();
    void lunarReturn();
    void composite();
    void davison();
    void ringAspectsAtOrbLimit_data();
    void ringAspectsAtOrbLimit();
    void badRequests_data();
    void badRequests();
    void failuresNameTheirCause_data();
    void failuresNameTheirCause();
    void utcText_data();
    void utcText();

private:
    AuInit m_settings;
};

void TestChartTechniques::initTestCase()
{
    if (!QFileInfo::exists(QStringLiteral(VELMORA_EPHE_DIR "/sepl_18.se1")))
        QSKIP("The Swiss Ephemeris files are missing; nothing to compare against");
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
}

void TestChartTechniques::midpoints_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("across 0° Aries") << 350.0 << 20.0 << 5.0;
    QTest::newRow("across 0° Aries, swapped") << 20.0 << 350.0 << 5.0;
    QTest::newRow("plain") << 100.0 << 140.0 << 120.0;
    QTest::newRow("the same point") << 0.0 << 0.0 << 0.0;
    QTest::newRow("around 0° exactly") << 359.5 << 0.5 << 0.0;
    QTest::newRow("opposite: ahead of the first") << 10.0 << 190.0 << 100.0;
    QTest::newRow("opposite, swapped: ahead of the first") << 190.0 << 10.0 << 280.0;
    QTest::newRow("opposite across 0°") << 300.0 << 120.0 << 30.0;
}

void TestChartTechniques::midpoints()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, expected);
    QVERIFY2(angleDiff(ChartTechniques::midpoint(a, b), expected) < 1e-12,
             qPrintable(QString::number(ChartTechniques::midpoint(a, b), 'f', 9)));
}

void TestChartTechniques::progression_data()
{
    QTest::addColumn<int>("angles");
    QTest::addColumn<double>("targetJd");
    QTest::newRow("30 years on, solar arc in RA")
        << int(ProgressedAngles::SolarArcInRa) << swe_julday(2020, 6, 1, 10.0, SE_GREG_CAL);
    QTest::newRow("30 years on, true progressed")
        << int(ProgressedAngles::TrueProgressed) << swe_julday(2020, 6, 1, 10.0, SE_GREG_CAL);
    QTest::newRow("30 years on, Naibod") << int(ProgressedAngles::Naibod) << swe_julday(2020, 6, 1, 10.0, SE_GREG_CAL);
    QTest::newRow("target before birth") << int(ProgressedAngles::SolarArcInRa)
                                         << swe_julday(1975, 2, 10, 0.0, SE_GREG_CAL);
}

void TestChartTechniques::progression()
{
    QFETCH(int, angles);
    QFETCH(double, targetJd);
    const Birth birth = munich();
    ChartRequest request;
    request.technique = Technique::Progression;
    request.person = birth.fix;
    request.targetJd = targetJd;
    request.angles = ProgressedAngles(angles);
    ChartResult result;
    ChartTechniques techniques;
    QCOMPARE(techniques.compute(request, m_settings, result).code, int(ChartTechniques::Ok));

    const double progJd = birth.jdUt + (targetJd - birth.jdUt) / TROPICAL_YEAR;
    QVERIFY(std::fabs(result.jd - progJd) < 1e-9);
    QVERIFY(result.twoRing);
    for (int i = 0; i < BODY_COUNT; ++i)
        QVERIFY2(angleDiff(result.chart.planetPos.at(i), sweLongitude(SWE_BODIES[i], progJd)) < DEGREE_TOLERANCE,
                 qPrintable(QStringLiteral("body %1").arg(i)));
    const double arc = sweLongitude(SE_SUN, progJd) - sweLongitude(SE_SUN, birth.jdUt);
    QVERIFY(std::fabs(result.arc - arc) < DEGREE_TOLERANCE);
    QCOMPARE(result.arc < 0, targetJd < birth.jdUt);

    const double years = (targetJd - birth.jdUt) / TROPICAL_YEAR;
    const double natalArmc = sweArmc(birth.jdUt, birth.fix.breite, birth.fix.laenge);
    double armc = 0.0;
    switch (ProgressedAngles(angles)) {
    case ProgressedAngles::SolarArcInRa:
        armc = norm360(natalArmc + sweRightAscension(progJd) - sweRightAscension(birth.jdUt));
        break;
    case ProgressedAngles::Naibod: armc = norm360(natalArmc + years * (59.0 + 8.33 / 60.0) / 60.0); break;
    case ProgressedAngles::TrueProgressed: armc = sweArmc(progJd, birth.fix.breite, birth.fix.laenge); break;
    }
    const double eps = sweTrueObliquity(progJd);
    // The Naibod rate is given to a hundredth of an arc second a year.
    const double tolerance = ProgressedAngles(angles) == ProgressedAngles::Naibod ? 1e-4 : DEGREE_TOLERANCE;
    QVERIFY2(angleDiff(result.chart.ramc, armc) < tolerance, qPrintable(QString::number(result.chart.ramc - armc)));
    QVERIFY(angleDiff(result.chart.mc, mcFromArmc(armc, eps)) < tolerance);
    QVERIFY(angleDiff(result.chart.asc, ascFromArmc(armc, eps, birth.fix.breite)) < tolerance);
    QVERIFY(angleDiff(result.chart.hausPos.at(0), result.chart.asc) < 1e-9);
    QVERIFY(angleDiff(result.chart.hausPos.at(9), result.chart.mc) < 1e-9);

    // The inner ring is the birth chart itself.
    for (int i = 0; i < BODY_COUNT; ++i)
        QVERIFY(angleDiff(result.natal.planetPos.at(i), sweLongitude(SWE_BODIES[i], birth.jdUt)) < DEGREE_TOLERANCE);
    // The display chart carries the progressed chart as its partner, as a transit tab does.
    const Radix shown = result.displayChart();
    QCOMPARE(int(shown.horoTyp), int(HoroTransit));
    QVERIFY(shown.partner);
    QCOMPARE(shown.partner->planetPos, result.chart.planetPos);
    QCOMPARE(shown.planetPos, result.natal.planetPos);
}

void TestChartTechniques::solarArc_data()
{
    QTest::addColumn<double>("targetJd");
    QTest::newRow("Munich, 2015") << swe_julday(2015, 3, 1, 11.0, SE_GREG_CAL);
    QTest::newRow("Munich, age 70") << swe_julday(2060, 6, 1, 10.5, SE_GREG_CAL);
}

void TestChartTechniques::solarArc()
{
    QFETCH(double, targetJd);
    const Birth birth = munich();
    ChartRequest request;
    request.technique = Technique::SolarArc;
    request.person = birth.fix;
    request.targetJd = targetJd;
    ChartResult result;
    ChartTechniques techniques;
    QCOMPARE(techniques.compute(request, m_settings, result).code, int(ChartTechniques::Ok));

    const double progJd = birth.jdUt + (targetJd - birth.jdUt) / TROPICAL_YEAR;
    const double arc = sweLongitude(SE_SUN, progJd) - sweLongitude(SE_SUN, birth.jdUt);
    QVERIFY(std::fabs(result.arc - arc) < DEGREE_TOLERANCE);
    for (int i = 0; i < BODY_COUNT; ++i) {
        const double expected = norm360(sweLongitude(SWE_BODIES[i], birth.jdUt) + arc);
        QVERIFY2(angleDiff(result.chart.planetPos.at(i), expected) < DEGREE_TOLERANCE,
                 qPrintable(QStringLiteral("body %1").arg(i)));
        QCOMPARE(int(result.chart.planetZeichen.at(i)), int(std::floor(expected / 30.0)) % 12);
    }
    double cusps[13] = {}, ascmc[10] = {};
    swe_houses_ex(birth.jdUt, SEFLG_SWIEPH, birth.fix.breite, birth.fix.laenge, 'P', cusps, ascmc);
    for (int h = 0; h < HOUSE_COUNT; ++h)
        QVERIFY(angleDiff(result.chart.hausPos.at(h), norm360(cusps[h + 1] + arc)) < DEGREE_TOLERANCE);
    QVERIFY(angleDiff(result.chart.mc, norm360(ascmc[1] + arc)) < DEGREE_TOLERANCE);
    // Directed points keep their natal houses: bodies and cusps move together.
    QCOMPARE(result.chart.planetHaus, result.natal.planetHaus);
}

void TestChartTechniques::solarReturn_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("otherPlace");
    QTest::addColumn<QString>("utcDate");
    // 2001 has no 29 February: the Sun reaches its place of 31 December 2000,
    // 23:00, a quarter day later, past midnight.
    QTest::newRow("late-December birth, return after New Year") << 1 << 2001 << false << QStringLiteral("2002-01-01");
    QTest::newRow("late-December birth, leap year") << 1 << 2024 << false << QStringLiteral("2024-12-31");
    // Nine leap days against 35 quarter days since 1990: the day before the birthday.
    QTest::newRow("Munich 2025") << 0 << 2025 << false << QStringLiteral("2025-05-31");
    QTest::newRow("Munich 2025 in New York") << 0 << 2025 << true << QStringLiteral("2025-05-31");
}

void TestChartTechniques::solarReturn()
{
    QFETCH(int, which);
    QFETCH(int, year);
    QFETCH(bool, otherPlace);
    QFETCH(QString, utcDate);
    const Birth birth = which == 0 ? munich() : london();
    ChartRequest request;
    request.technique = Technique::SolarReturn;
    request.person = birth.fix;
    request.year = year;
    if (otherPlace) {
        request.returnAtOtherPlace = true;
        request.returnLon = -74.006;
        request.returnLat = 40.7128;
        request.returnZone = -5;
        request.returnPlace = QStringLiteral("New York");
    }
    ChartResult result;
    ChartTechniques techniques;
    QCOMPARE(techniques.compute(request, m_settings, result).code, int(ChartTechniques::Ok));

    const double natalSun = sweLongitude(SE_SUN, birth.jdUt);
    char serr[AS_MAXCH] = {};
    const double expected = swe_solcross_ut(
        natalSun, swe_julday(year, birth.fix.monat, birth.fix.tag, 0, SE_GREG_CAL) - 5.0, SEFLG_SWIEPH, serr);
    QVERIFY2(std::fabs(result.jd - expected) < ONE_SECOND,
             qPrintable(QStringLiteral("%1 s off").arg((result.jd - expected) * 86400.0)));
    QCOMPARE(TimeScale::isoText(result.jd).left(10), utcDate);
    QVERIFY(angleDiff(result.chart.planetPos.at(0), natalSun) < 1e-5);
    QVERIFY(!result.twoRing);

    const double lon = otherPlace ? request.returnLon : birth.fix.laenge;
    const double lat = otherPlace ? request.returnLat : birth.fix.breite;
    double cusps[13] = {}, ascmc[10] = {};
    swe_houses_ex(result.jd, SEFLG_SWIEPH, lat, lon, 'P', cusps, ascmc);
    for (int h = 0; h < HOUSE_COUNT; ++h)
        QVERIFY(angleDiff(result.chart.hausPos.at(h), cusps[h + 1]) < DEGREE_TOLERANCE);
    QCOMPARE(result.chart.fix.laenge, lon);
    // The chart's clock fields show the moment in the standard time of its place.
    const double zone = otherPlace ? request.returnZone : birth.fix.zeitzone;
    const double clockJd = swe_julday(result.chart.fix.jahr, result.chart.fix.monat, result.chart.fix.tag,
                                      result.chart.fix.zeit - zone, SE_GREG_CAL);
    QVERIFY(std::fabs(clockJd - result.jd) < ONE_SECOND);
}

void TestChartTechniques::relocation_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("zone");
    QTest::addColumn<QString>("clockDate");
    // Munich 12:30 UT is 08:30 in New York's standard time, the same day.
    QTest::newRow("Munich to New York") << 0 << -74.006 << 40.7128 << -5.0 << QStringLiteral("1990-06-01");
    // Suva 21:00 UT on 4 July is 5 July 07:00 in Auckland's standard time:
    // the clock date moves with the zone, the moment does not.
    QTest::newRow("Suva to Auckland, across midnight")
        << 1 << 174.7633 << -36.8485 << 12.0 << QStringLiteral("1995-07-05");
    QTest::newRow("Vienna to Tromsø, north of the polar circle")
        << 2 << 18.9553 << 69.6492 << 1.0 << QStringLiteral("1985-03-11");
}

void TestChartTechniques::relocation()
{
    QFETCH(int, which);
    QFETCH(double, lon);
    QFETCH(double, lat);
    QFETCH(double, zone);
    QFETCH(QString, clockDate);
    const Birth birth = which == 0 ? munich() : which == 1 ? suva() : vienna();
    ChartRequest request;
    request.technique = Technique::Relocation;
    request.person = birth.fix;
    request.returnAtOtherPlace = true;
    request.returnLon = lon;
    request.returnLat = lat;
    request.returnZone = zone;
    request.returnPlace = QStringLiteral("Zielort");
    ChartResult result;
    ChartTechniques techniques;
    QCOMPARE(techniques.compute(request, m_settings, result).code, int(ChartTechniques::Ok));
    QVERIFY(std::fabs(result.jd - birth.jdUt) < ONE_SECOND);
    QVERIFY(!result.twoRing);
    // The bodies are the birth moment's, wherever the chart is set.
    for (int i = 0; i < BODY_COUNT; ++i)
        QVERIFY2(angleDiff(result.chart.planetPos.at(i), sweLongitude(SWE_BODIES[i], birth.jdUt)) < 1e-5,
                 qPrintable(QString::number(i)));
    // The houses and angles are the other place's.
    double cusps[13] = {}, ascmc[10] = {};
    swe_houses_ex(birth.jdUt, SEFLG_SWIEPH, lat, lon, 'P', cusps, ascmc);
    if (std::fabs(lat) < 66.0) {
        for (int h = 0; h < HOUSE_COUNT; ++h)
            QVERIFY(angleDiff(result.chart.hausPos.at(h), cusps[h + 1]) < DEGREE_TOLERANCE);
    }
    QVERIFY(angleDiff(result.chart.asc, ascmc[0]) < DEGREE_TOLERANCE);
    QVERIFY(angleDiff(result.chart.mc, ascmc[1]) < DEGREE_TOLERANCE);
    QCOMPARE(result.chart.fix.laenge, lon);
    QCOMPARE(result.chart.fix.breite, lat);
    QCOMPARE(result.chart.fix.ort, QStringLiteral("Zielort"));
    const double clockJd = swe_julday(result.chart.fix.jahr, result.chart.fix.monat, result.chart.fix.tag,
                                      result.chart.fix.zeit - zone, SE_GREG_CAL);
    QVERIFY(std::fabs(clockJd - birth.jdUt) < ONE_SECOND);
    QCOMPARE(QDate(result.chart.fix.jahr, result.chart.fix.monat, result.chart.fix.tag).toString(Qt::ISODate),
             clockDate);
}

void TestChartTechniques::lunarReturn_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("justAfterReturn");
    QTest::newRow("Munich after 1 March 2024") << 0 << swe_julday(2024, 3, 1, 12.0, SE_GREG_CAL) << false;
    QTest::newRow("London after 20 July 2030") << 1 << swe_julday(2030, 7, 20, 0.0, SE_GREG_CAL) << false;
    QTest::newRow("Vienna after 1 January 1990") << 2 << swe_julday(1990, 1, 1, 0.0, SE_GREG_CAL) << false;
    // Starting a minute after a return must find the next one, a month later.
    QTest::newRow("a minute after a return") << 0 << swe_julday(2024, 3, 1, 12.0, SE_GREG_CAL) << true;
}

void TestChartTechniques::lunarReturn()
{
    QFETCH(int, which);
    QFETCH(double, start);
    QFETCH(bool, justAfterReturn);
    const Birth birth = which == 0 ? munich() : which == 1 ? london() : vienna();
    const double natalMoon = sweLongitude(SE_MOON, birth.jdUt);
    char serr[AS_MAXCH] = {};
    if (justAfterReturn)
        start = swe_mooncross_ut(natalMoon, start, SEFLG_SWIEPH, serr) + 60.0 * ONE_SECOND;
    ChartRequest request;
    request.technique = Technique::LunarReturn;
    request.person = birth.fix;
    request.targetJd = start;
    ChartResult result;
    ChartTechniques techniques;
    QCOMPARE(techniques.compute(request, m_settings, result).code, int(ChartTechniques::Ok));
    const double expected = swe_mooncross_ut(natalMoon, start, SEFLG_SWIEPH, serr);
    QVERIFY2(std::fabs(result.jd - expected) < ONE_SECOND,
             qPrintable(QStringLiteral("%1 s off").arg((result.jd - expected) * 86400.0)));
    QVERIFY(result.jd > start && result.jd < start + 28.0);
    if (justAfterReturn)
        QVERIFY(result.jd > start + 26.0);
    QVERIFY(angleDiff(result.chart.planetPos.at(1), natalMoon) < 1e-5);
}

void TestChartTechniques::composite()
{
    const Birth first = vienna();
    const Birth second = athens();
    ChartRequest request;
    request.technique = Technique::Composite;
    request.person = first.fix;
    request.partner = second.fix;
    request.hasPartner = true;
    ChartResult result;
    ChartTechniques techniques;
    QCOMPARE(techniques.compute(request, m_settings, result).code, int(ChartTechniques::Ok));
    QVERIFY(!result.hasMoment);

    for (int i = 0; i < BODY_COUNT; ++i) {
        const double a = sweLongitude(SWE_BODIES[i], first.jdUt);
        const double b = sweLongitude(SWE_BODIES[i], second.jdUt);
        double d = std::fmod(b - a + 540.0, 360.0) - 180.0;
        QVERIFY(std::fabs(std::fabs(d) - 180.0) > 1e-6); // no exactly opposite pair in this fixture
        QVERIFY2(angleDiff(result.chart.planetPos.at(i), norm360(a + d / 2.0)) < DEGREE_TOLERANCE,
                 qPrintable(QStringLiteral("body %1").arg(i)));
    }
    // The Suns stand at about 350° and 21°: their midpoint lies just past 0° Aries.
    QVERIFY(sweLongitude(SE_SUN, first.jdUt) > 340.0 && sweLongitude(SE_SUN, second.jdUt) < 30.0);
    QVERIFY(result.chart.planetPos.at(0) < 10.0);
    QCOMPARE(int(result.chart.planetZeichen.at(0)), 0);

    const double armcA = sweArmc(first.jdUt, first.fix.breite, first.fix.laenge);
    const double armcB = sweArmc(second.jdUt, second.fix.breite, second.fix.laenge);
    const double armc = norm360(armcA + (std::fmod(armcB - armcA + 540.0, 360.0) - 180.0) / 2.0);
    const double eps = (sweTrueObliquity(first.jdUt) + sweTrueObliquity(second.jdUt)) / 2.0;
    const double lat = (first.fix.breite + second.fix.breite) / 2.0;
    QVERIFY(angleDiff(result.chart.ramc, armc) < DEGREE_TOLERANCE);
    QVERIFY(angleDiff(result.chart.mc, mcFromArmc(armc, eps)) < DEGREE_TOLERANCE);
    QVERIFY(angleDiff(result.chart.asc, ascFromArmc(armc, eps, lat)) < DEGREE_TOLERANCE);
}

void TestChartTechniques::davison()
{
    const Birth first = suva();
    const Birth second = apia();
    ChartRequest request;
    request.technique = Technique::Davison;
    request.person = first.fix;
    request.partner = second.fix;
    request.hasPartner = true;
    ChartResult result;
    ChartTechniques techniques;
    QCOMPARE(techniques.compute(request, m_settings, result).code, int(ChartTechniques::Ok));

    const double jd = (first.jdUt + second.jdUt) / 2.0; // 4 July 1995, 13:00 UT
    QVERIFY(std::fabs(result.jd - jd) < 1e-9);
    QCOMPARE(TimeScale::isoText(result.jd), QStringLiteral("1995-07-04T13:00:00Z"));
    // Across the date line: 178.4419° E and 171.7514° W meet at 176.6548° W, not near Greenwich.
    const double lon = -176.65475;
    const double lat = (first.fix.breite + second.fix.breite) / 2.0;
    QVERIFY(std::fabs(result.chart.fix.laenge - lon) < 1e-9);
    for (int i = 0; i < BODY_COUNT; ++i)
        QVERIFY(angleDiff(result.chart.planetPos.at(i), sweLongitude(SWE_BODIES[i], jd)) < DEGREE_TOLERANCE);
    double cusps[13] = {}, ascmc[10] = {};
    swe_houses_ex(jd, SEFLG_SWIEPH, lat, lon, 'P', cusps, ascmc);
    for (int h = 0; h < HOUSE_COUNT; ++h)
        QVERIFY(angleDiff(result.chart.hausPos.at(h), cusps[h + 1]) < DEGREE_TOLERANCE);
}

void TestChartTechniques::ringAspectsAtOrbLimit_data()
{
    QTest::addColumn<double>("outer");
    QTest::addColumn<double>("natal");
    QTest::addColumn<int>("expected");
    // Default transit orb 0.8° for every pair.
    QTest::newRow("square inside the orb") << 10.0 << 100.5 << 90;
    QTest::newRow("square at the orb limit") << 10.0 << 100.8 << 90;
    QTest::newRow("square just outside") << 10.0 << 100.85 << int(NO_ASPECT);
    QTest::newRow("conjunction across 0°") << 359.6 << 0.2 << 0;
    QTest::newRow("opposition") << 5.0 << 184.5 << 180;
}

void TestChartTechniques::ringAspectsAtOrbLimit()
{
    QFETCH(double, outer);
    QFETCH(double, natal);
    QFETCH(int, expected);
    Radix outerChart, natalChart;
    outerChart.planetPos[4] = outer;
    natalChart.planetPos[2] = natal;
    for (int i = 0; i < BODY_COUNT; ++i) {
        if (i != 4)
            outerChart.planetPos[i] = 200.0 + 0.01 * i; // all together, far from the natal body
        if (i != 2)
            natalChart.planetPos[i] = 45.0 + 0.01 * i; // no aspect to anything above
    }
    const QList<RingAspect> aspects = AspectRules::ringAspects(outerChart, natalChart, m_settings.orbenTransit);
    int found = NO_ASPECT;
    for (const RingAspect &a : aspects) {
        if (a.outerBody == 4 && a.natalBody == 2)
            found = a.angle;
    }
    QCOMPARE(found, expected);
}

void TestChartTechniques::badRequests_data()
{
    QTest::addColumn<int>("technique");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("composite without partner")
        << int(Technique::Composite) << 2000 << int(ChartTechniques::MissingPartner)
        << QStringLiteral("Composit braucht eine zweite Person");
    QTest::newRow("Davison without partner") << int(Technique::Davison) << 2000 << int(ChartTechniques::MissingPartner)
                                             << QStringLiteral("Davison braucht eine zweite Person");
    QTest::newRow("solar return beyond the files")
        << int(Technique::SolarReturn) << 6000 << int(ChartTechniques::OutsideEphemeris)
        << QStringLiteral("Das Jahr 6000 liegt außerhalb der Ephemeriden-Dateien");
    QTest::newRow("solar return before the files")
        << int(Technique::SolarReturn) << -6000 << int(ChartTechniques::OutsideEphemeris)
        << QStringLiteral("Das Jahr -6000 liegt außerhalb der Ephemeriden-Dateien");
    QTest::newRow("relocation without a place")
        << int(Technique::Relocation) << 2000 << int(ChartTechniques::MissingPlace)
        << QStringLiteral("Für das Relocation-Horoskop fehlt der Ort");
}

void TestChartTechniques::badRequests()
{
    QFETCH(int, technique);
    QFETCH(int, year);
    QFETCH(int, code);
    QFETCH(QString, message);
    ChartRequest request;
    request.technique = Technique(technique);
    request.person = munich().fix;
    request.year = year;
    ChartResult result;
    ChartTechniques techniques;
    const CalcStatus status = techniques.compute(request, m_settings, result);
    QCOMPARE(status.code, code);
    QCOMPARE(status.reason, message);
}

namespace {

// An ephemeris directory holding the planet and Moon files and, of the
// asteroid files, only those named: Chiron is computable in their centuries
// alone. Links into the test ephemeris, so nothing is copied.
bool makeEphemeris(const QTemporaryDir &dir, const QStringList &asteroidFiles)
{
    const QDir source(QStringLiteral(VELMORA_EPHE_DIR));
    const QStringList files =
        source.entryList({QStringLiteral("sepl*.se1"), QStringLiteral("semo*.se1")}, QDir::Files) + asteroidFiles;
    for (const QString &name : files) {
        if (!QFile::link(source.absoluteFilePath(name), dir.filePath(name)))
            return false;
    }
    return true;
}

} // namespace

// A technique whose chart fails says why, as a birth chart does: the body
// and the span of the installed files, or what is wrong with the birth data;
// never the house text for a failure that is no house failure.
void TestChartTechniques::failuresNameTheirCause_data()
{
    QTest::addColumn<QStringList>("asteroidFiles");
    QTest::addColumn<int>("technique");
    QTest::addColumn<RadixFix>("person");
    QTest::addColumn<RadixFix>("partner");
    QTest::addColumn<double>("target"); // progression, lunar return: the moment; solar return: the year
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("contains");

    const QStringList only18 = {QStringLiteral("seas_18.se1")};
    const QStringList gap = {QStringLiteral("seas_12.se1"), QStringLiteral("seas_30.se1")};
    const RadixFix late = birthData(25, 12, 2399, 12.0, 0, 0, 11.5755, 48.1374, "Spät");
    const RadixFix born2000 = birthData(1, 6, 2000, 12.0, 0, 0, 11.5755, 48.1374, "Jahr2000");
    const RadixFix born1500 = birthData(1, 6, 1500, 12.0, 0, 0, 11.5755, 48.1374, "Alt");
    const RadixFix born3100 = birthData(1, 6, 3100, 12.0, 0, 0, 11.5755, 48.1374, "Neu");
    RadixFix badLongitude = born2000;
    badLongitude.laenge = 500.0;
    RadixFix badTime = born2000;
    badTime.zeit = std::numeric_limits<double>::quiet_NaN();
    const QString range = QStringLiteral("die installierten Ephemeriden reichen für Chiron vom ");

    // Born a week before the asteroid file ends; four hundred years later the
    // progressed moment lies four hundred days after the birth.
    QTest::newRow("progression past Chiron's file")
        << only18 << int(Technique::Progression) << late << RadixFix() << swe_julday(2799, 6, 1, 0.0, SE_GREG_CAL)
        << int(ChartCalc::BodyFailed) << QStringLiteral("Chiron lässt sich für den ") << range;
    QTest::newRow("solar return past Chiron's file")
        << only18 << int(Technique::SolarReturn) << born2000 << RadixFix() << 2450.0 << int(ChartCalc::BodyFailed)
        << QStringLiteral("Chiron lässt sich für den ") << range;
    QTest::newRow("lunar return past Chiron's file")
        << only18 << int(Technique::LunarReturn) << born2000 << RadixFix() << swe_julday(2450, 3, 1, 0.0, SE_GREG_CAL)
        << int(ChartCalc::BodyFailed) << QStringLiteral("Chiron lässt sich für den ") << range;
    // Both births lie inside an asteroid file, their middle in the gap.
    QTest::newRow("Davison in a gap of the files")
        << gap << int(Technique::Davison) << born1500 << born3100 << 0.0 << int(ChartCalc::BodyFailed)
        << QStringLiteral("Chiron lässt sich mit den installierten Ephemeriden nicht berechnen")
        << QStringLiteral("2300");
    QTest::newRow("birth beyond Chiron's file")
        << only18 << int(Technique::Progression) << birthData(1, 6, 2450, 12.0, 0, 0, 11.5755, 48.1374) << RadixFix()
        << swe_julday(2460, 1, 1, 0.0, SE_GREG_CAL) << int(ChartCalc::BodyFailed)
        << QStringLiteral("Chiron lässt sich für den 01.06.2450 nicht berechnen") << range;
    QTest::newRow("progression of a damaged longitude")
        << only18 << int(Technique::Progression) << badLongitude << RadixFix()
        << swe_julday(2030, 1, 1, 0.0, SE_GREG_CAL) << int(ChartCalc::InvalidBirthData)
        << QStringLiteral("Ungültige Geburtsdaten") << QStringLiteral("Länge");
    QTest::newRow("solar return of a damaged clock time")
        << only18 << int(Technique::SolarReturn) << badTime << RadixFix() << 2030.0 << int(ChartCalc::InvalidBirthData)
        << QStringLiteral("Ungültige Geburtsdaten") << QStringLiteral("Uhrzeit");
    QTest::newRow("Davison with a damaged partner")
        << only18 << int(Technique::Davison) << born2000 << badLongitude << 0.0 << int(ChartCalc::InvalidBirthData)
        << QStringLiteral("Zweite Person: Ungültige Geburtsdaten") << QStringLiteral("Länge");
    QTest::newRow("composite with a partner beyond Chiron's file")
        << only18 << int(Technique::Composite) << born2000 << birthData(1, 6, 2450, 12.0, 0, 0, 11.5755, 48.1374) << 0.0
        << int(ChartCalc::BodyFailed) << QStringLiteral("Zweite Person: Chiron lässt sich für den 01.06.2450") << range;
}

void TestChartTechniques::failuresNameTheirCause()
{
    QFETCH(QStringList, asteroidFiles);
    QFETCH(int, technique);
    QFETCH(RadixFix, person);
    QFETCH(RadixFix, partner);
    QFETCH(double, target);
    QFETCH(int, code);
    QFETCH(QString, start);
    QFETCH(QString, contains);

    QTemporaryDir ephe;
    QVERIFY(ephe.isValid());
    QVERIFY(makeEphemeris(ephe, asteroidFiles));
    ChartRequest request;
    request.technique = Technique(technique);
    request.person = person;
    request.partner = partner;
    request.hasPartner = technique == int(Technique::Davison) || technique == int(Technique::Composite);
    request.targetJd = target;
    request.year = int(target);
    ChartResult result;
    ChartTechniques techniques;
    swissEph()->setEphePath(ephe.path());
    const CalcStatus status = techniques.compute(request, m_settings, result);
    const int rc = status.code;
    // The library itself, in the same directory: Chiron is lost in 2450, and
    // in 2000 and 2300 too where the files leave a gap.
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    const bool chiron2000 =
        swe_calc_ut(swe_julday(2000, 1, 1, 0.0, SE_GREG_CAL), SE_CHIRON, SEFLG_SWIEPH, xx, serr) >= 0;
    const bool chiron2300 =
        swe_calc_ut(swe_julday(2300, 1, 1, 0.0, SE_GREG_CAL), SE_CHIRON, SEFLG_SWIEPH, xx, serr) >= 0;
    const bool chiron2450 =
        swe_calc_ut(swe_julday(2450, 1, 1, 0.0, SE_GREG_CAL), SE_CHIRON, SEFLG_SWIEPH, xx, serr) >= 0;
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
    const bool noGap = asteroidFiles == QStringList{QStringLiteral("seas_18.se1")};
    QCOMPARE(chiron2000, noGap);
    QCOMPARE(chiron2300, noGap);
    QVERIFY(!chiron2450);

    const QString message = status.reason;
    QVERIFY2(rc == code, qPrintable(QStringLiteral("%1 at %2, natal %3")
                                        .arg(rc)
                                        .arg(TimeScale::isoText(result.jd), TimeScale::isoText(result.natal.jd))));
    QVERIFY2(message.startsWith(start), qPrintable(message));
    QVERIFY2(message.contains(contains), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("Häuserspitzen")), qPrintable(message));
}

void TestChartTechniques::utcText_data()
{
    QTest::addColumn<double>("jd");
    QTest::addColumn<QString>("text");
    QTest::newRow("J2000") << 2451545.0 << QStringLiteral("2000-01-01T12:00:00Z");
    QTest::newRow("rounds up into the next day") << 2451545.4999999 << QStringLiteral("2000-01-02T00:00:00Z");
    QTest::newRow("half a second rounds up") << 2451545.0 + 30.5 / 86400.0 << QStringLiteral("2000-01-01T12:00:31Z");
}

void TestChartTechniques::utcText()
{
    QFETCH(double, jd);
    QFETCH(QString, text);
    QCOMPARE(TimeScale::isoText(jd), text);
}

QTEST_GUILESS_MAIN(TestChartTechniques)
#include "tst_charttechniques.moc"
