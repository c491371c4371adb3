#include "AuInit.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "Names.h"
#include "Radix.h"
#include "SwissEph.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>
#include <swephexp.h>

using namespace zenta;

namespace {

Radix birthChart(int day, int month, int year, double time, double zone, double lon, double lat, int house = 1)
{
    Radix r;
    r.fix.tag = qint16(day);
    r.fix.monat = qint16(month);
    r.fix.jahr = qint16(year);
    r.fix.zeit = time;
    r.fix.zeitzone = float(zone);
    r.fix.laenge = lon;
    r.fix.breite = lat;
    r.hausSystem = quint8(house);
    return r;
}

// Munich, 1 June 1990, 14:30 CEST
Radix munich(int house = 1)
{
    Radix r = birthChart(1, 6, 1990, 14.5, 1.0, 11.5755, 48.1374, house);
    r.fix.sommerzeit = 1.0;
    return r;
}

// The same day at 07:30 CEST, with the ascendant far from MC + 90 degrees.
Radix munichMorning(int house)
{
    Radix r = munich(house);
    r.fix.zeit = 7.5;
    return r;
}

} // namespace

class TestChartCalc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void computesWholeChart();
    void universalTimeFromClock();
    void noHousesEqualsEqualHouses();
    void equalHousesFromMc_data();
    void equalHousesFromMc();
    void neoPorphyryKeepsAnglesButNotTrisection();
    void chartTypeBits_data();
    void chartTypeBits();
    void retrogradeMatchesSeparateCall();
    void cachedEphemerisOrderGivesSameChart();
    void qualitiesCountEveryBody();
    void aspectsFirstFittingKind_data();
    void aspectsFirstFittingKind();
    void aspectsUseLowerBodyFirst();
    void minorAspects_data();
    void minorAspects();
    void shortOrbTableFallsBackToEight();
    void houseOfLongitude_data();
    void houseOfLongitude();
    void houseAspectsOffByDefault();
    void houseAspectsHonourSwitches_data();
    void houseAspectsHonourSwitches();
    void anglesAgainstTransitPartner();
    void polarHousesFallBackToPorphyry_data();
    void polarHousesFallBackToPorphyry();
    void missingEphemerisFileIsAnError();
    void hostileBirthData_data();
    void hostileBirthData();
    void outsideEphemerisRange_data();
    void outsideEphemerisRange();
    void adapterErrors();
    void adapterMappings_data();
    void adapterMappings();
    void siderealTimeWraps();

private:
    void setDefaultEphemeris() { swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR)); }
};

void TestChartCalc::initTestCase()
{
    setDefaultEphemeris();
}

void TestChartCalc::computesWholeChart()
{
    Radix r = munich();
    QCOMPARE(ChartCalc::calculate(r, nullptr, 0), 1);
    QCOMPARE(r.jd, 2448043.5 + 12.5 / 24.0); // 12:30 UT
    QVERIFY(r.ekliptik > 23.4 && r.ekliptik < 23.5);
    QVERIFY(r.deltaT > 0.0006 && r.deltaT < 0.0007); // about 57 s in days
    QCOMPARE(r.sternzeit, r.ramc);
    QCOMPARE(r.geoBreite, r.fix.breite);
    QCOMPARE(r.asc, r.hausPos[0]);
    QCOMPARE(r.mc, r.hausPos[9]); // Placidus: cusp 10 is the MC
    QCOMPARE(r.hausPos[12], 0.0);
    // The Sun on 1 June stands in Gemini.
    QCOMPARE(int(r.planetZeichen[0]), 2);
    for (int i = 0; i < BODY_COUNT; ++i) {
        QVERIFY(r.planetPos[i] >= 0.0 && r.planetPos[i] < 360.0);
        QCOMPARE(r.planetPosRad[i], r.planetPos[i] * M_PI / 180.0);
        QCOMPARE(int(r.planetHaus[i]), ChartCalc::houseOf(r, r.planetPos[i]));
    }
}

void TestChartCalc::universalTimeFromClock()
{
    // 01:30 local at zone +3.5 with 1 h summer time is 21:00 UT of the previous day.
    Radix a = birthChart(2, 1, 2000, 1.5, 3.5, 51.4, 35.7);
    a.fix.sommerzeit = 1.0;
    Radix b = birthChart(1, 1, 2000, 21.0, 0.0, 51.4, 35.7);
    QCOMPARE(ChartCalc::calculate(a, nullptr, 0), 1);
    QCOMPARE(ChartCalc::calculate(b, nullptr, 0), 1);
    QCOMPARE(a.jd, b.jd);
    QCOMPARE(a.jd, 2451545.375);
    QCOMPARE(a.planetPos, b.planetPos);
}

void TestChartCalc::noHousesEqualsEqualHouses()
{
    Radix none = munich(13);
    Radix equal = munich(2);
    QCOMPARE(ChartCalc::calculate(none, nullptr, 0), 1);
    QCOMPARE(ChartCalc::calculate(equal, nullptr, 0), 1);
    QCOMPARE(none.hausPos, equal.hausPos);
    QCOMPARE(none.hausPos[1], std::fmod(none.asc + 30.0, 360.0));
}

void TestChartCalc::equalHousesFromMc_data()
{
    QTest::addColumn<double>("latitude");
    QTest::newRow("Munich") << 48.1374;
    QTest::newRow("equator") << 0.0;
    QTest::newRow("Tromsø") << 69.6492;
    QTest::newRow("Punta Arenas") << -53.1638;
}

void TestChartCalc::equalHousesFromMc()
{
    QFETCH(double, latitude);
    Radix chart = munichMorning(3);
    chart.fix.breite = latitude;
    QCOMPARE(ChartCalc::calculate(chart, nullptr, 0), 1);
    QVERIFY(qAbs(Calculations::minDist(chart.hausPos.at(9), chart.mc)) < 1e-9);
    for (int h = 0; h < 12; ++h) {
        const double step = Calculations::mod360(chart.hausPos.at((h + 1) % 12) - chart.hausPos.at(h));
        QVERIFY2(qAbs(step - 30.0) < 1e-9, qPrintable(QStringLiteral("cusp %1: %2").arg(h + 1).arg(step)));
    }
    // Away from the equator the ascendant is not 90 degrees after the MC, so
    // the first cusp is not the ascendant (as it is in the ASC system).
    if (qAbs(latitude) > 10.0)
        QVERIFY(qAbs(Calculations::minDist(chart.hausPos.at(0), chart.asc)) > 1.0);
}

void TestChartCalc::neoPorphyryKeepsAnglesButNotTrisection()
{
    // Munich's quadrants are unequal that morning (61 and 119 degrees);
    // Porphyry trisects them, the sinusoidal delta does not, while both keep
    // the angles on cusps 1, 4, 7 and 10.
    Radix neo = munichMorning(10);
    Radix porphyry = munichMorning(9);
    QCOMPARE(ChartCalc::calculate(neo, nullptr, 0), 1);
    QCOMPARE(ChartCalc::calculate(porphyry, nullptr, 0), 1);
    for (int h : {0, 3, 6, 9})
        QVERIFY(qAbs(Calculations::minDist(neo.hausPos.at(h), porphyry.hausPos.at(h))) < 1e-9);
    QVERIFY(qAbs(Calculations::minDist(neo.hausPos.at(0), neo.asc)) < 1e-9);
    QVERIFY(qAbs(Calculations::minDist(neo.hausPos.at(9), neo.mc)) < 1e-9);
    double largestShift = 0.0;
    for (int h : {1, 2, 4, 5, 7, 8, 10, 11})
        largestShift = qMax(largestShift, qAbs(Calculations::minDist(neo.hausPos.at(h), porphyry.hausPos.at(h))));
    QVERIFY2(largestShift > 0.5, qPrintable(QString::number(largestShift)));
}

void TestChartCalc::chartTypeBits_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bits");
    QTest::newRow("radix") << 0 << 0;
    QTest::newRow("synastry") << 1 << 0x0008;
    QTest::newRow("transit") << 2 << 0x0004;
}

void TestChartCalc::chartTypeBits()
{
    QFETCH(int, type);
    QFETCH(int, bits);
    Radix r = munich();
    QCOMPARE(ChartCalc::calculate(r, nullptr, type), 1);
    for (int i = 0; i < BODY_COUNT; ++i) {
        QVERIFY(r.planetTyp[i] & PLANET_COMPUTED);
        QCOMPARE(r.planetTyp[i] & 0x000C, bits);
    }
}

void TestChartCalc::retrogradeMatchesSeparateCall()
{
    // calculate() reuses the speed of the position call for the retrograde bit;
    // it must agree with the separate ephemeris test body by body.
    // Mercury was retrograde from 21 April to 15 May 2023.
    Radix r = birthChart(1, 5, 2023, 12.0, 0.0, 0.0, 51.5);
    QCOMPARE(ChartCalc::calculate(r, nullptr, 0), 1);
    QVERIFY(r.planetTyp[2] & PLANET_RETROGRADE);
    QVERIFY(!(r.planetTyp[0] & PLANET_RETROGRADE)); // the Sun never is

    for (int day = 0; day < 400; day += 7) {
        const QDate date = QDate(2020, 1, 1).addDays(day);
        Radix fast = birthChart(date.day(), date.month(), date.year(), 0.0, 0.0, 0.0, 51.5);
        QCOMPARE(ChartCalc::calculate(fast, nullptr, 2), 1);
        Radix separate = fast;
        ChartCalc::setPlanetType(separate, 2);
        QCOMPARE(fast.planetTyp, separate.planetTyp);
    }
}

void TestChartCalc::cachedEphemerisOrderGivesSameChart()
{
    // calculate() orders its ephemeris calls for the library's caches and takes
    // the sidereal time from the obliquity call; the chart must be bit for bit
    // the one the plain sequence of steps gives, across the supported range.
    for (int year = 1200; year <= 2400; year += 37) {
        Radix fast = birthChart(17, 1 + year % 12, year, 5.75 + (year % 7), 1.0, -73.9 + year % 90, 40.7, year % 14);
        Radix plain = fast;
        QCOMPARE(ChartCalc::calculate(fast, nullptr, 1), 1);

        plain.jd = fast.jd;
        ChartCalc::calcVariables(plain);
        plain.ekliptik = swissEph()->calcObliquity(plain.jd);
        plain.sternzeit = plain.ramc = swissEph()->calcSiderealTime(plain.jd, plain.fix.laenge);
        QCOMPARE(ChartCalc::calcHouses(plain), 1);
        ChartCalc::calcPlanets(plain);
        ChartCalc::setPlanetType(plain, 1);
        ChartCalc::calcQualities(plain);

        QVERIFY2(fast.sternzeit == plain.sternzeit, qPrintable(QString::number(year)));
        QVERIFY(fast.ramc == plain.ramc);
        QVERIFY(fast.ekliptik == plain.ekliptik);
        QVERIFY(fast.deltaT == plain.deltaT);
        QVERIFY(fast.asc == plain.asc && fast.mc == plain.mc);
        QVERIFY(fast.hausPos == plain.hausPos);
        QVERIFY(fast.planetPos == plain.planetPos);
        QCOMPARE(fast.planetTyp, plain.planetTyp);
        QCOMPARE(fast.planetHaus, plain.planetHaus);
        QCOMPARE(fast.anzFeuer, plain.anzFeuer);
    }
}

void TestChartCalc::qualitiesCountEveryBody()
{
    Radix r;
    // signs 0..11 once each, then Aries (0) five times
    for (int i = 0; i < BODY_COUNT; ++i)
        r.planetZeichen[i] = qint8(i < 12 ? i : 0);
    ChartCalc::calcQualities(r);
    QCOMPARE(r.anzFeuer, qint16(3 + 5));
    QCOMPARE(r.anzErde, qint16(3));
    QCOMPARE(r.anzLuft, qint16(3));
    QCOMPARE(r.anzWasser, qint16(3));
    QCOMPARE(r.anzKardinal, qint16(4 + 5));
    QCOMPARE(r.anzFix, qint16(4));
    QCOMPARE(r.anzBeweglich, qint16(4));
    QCOMPARE(r.anzMaennlich, qint16(6 + 5));
    QCOMPARE(r.anzWeiblich, qint16(6));
}

void TestChartCalc::aspectsFirstFittingKind_data()
{
    QTest::addColumn<double>("separation");
    QTest::addColumn<float>("orb");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("winkel");

    QTest::newRow("0.5 apart, default orbs") << 0.5 << 2.5f << 0 << 0.5;
    QTest::newRow("32 apart: half-sextile although switched off") << 32.0 << 2.5f << 30 << 32.0;
    QTest::newRow("25 apart, orb 20: half-sextile wins over conjunction") << 25.0 << 20.0f << 30 << 25.0;
    QTest::newRow("14 apart, orb 20: conjunction") << 14.0 << 20.0f << 0 << 14.0;
    QTest::newRow("quincunx") << 151.0 << 2.5f << 150 << 151.0;
    QTest::newRow("opposition") << 178.0 << 2.5f << 180 << 178.0;
    QTest::newRow("none") << 45.0 << 2.5f << 255 << 0.0;
}

void TestChartCalc::aspectsFirstFittingKind()
{
    QFETCH(double, separation);
    QFETCH(float, orb);
    QFETCH(int, code);
    QFETCH(double, winkel);

    Radix r;
    r.planetPos.fill(0.0);
    // Spread the other bodies so they form no aspect with bodies 3 and 5.
    for (int i = 0; i < BODY_COUNT; ++i)
        r.planetPos[i] = 200.0 + i * 0.01;
    r.planetPos[3] = 350.0;
    r.planetPos[5] = std::fmod(350.0 + separation, 360.0);
    ChartCalc::calcAspects(r, QList<float>(PLANET_ORB_COUNT, orb));
    QCOMPARE(r.planetAspekt(3, 5), code);
    QCOMPARE(r.planetAspekt(5, 3), code);
    QCOMPARE(r.planetWinkel[3 * BODY_COUNT + 5], r.planetWinkel[5 * BODY_COUNT + 3]);
    QVERIFY(qAbs(r.planetWinkel[3 * BODY_COUNT + 5] - winkel) < 1e-9);
    // The diagonal is never written.
    QCOMPARE(r.planetAspekt(3, 3), 0);
}

void TestChartCalc::minorAspects_data()
{
    QTest::addColumn<double>("separation");
    QTest::addColumn<int>("switchedOn"); // MinorAspect index switched on, -1 for none
    QTest::addColumn<double>("minorOrb");
    QTest::addColumn<float>("storedOrb"); // orb of every stored kind
    QTest::addColumn<int>("code");

    QTest::newRow("semi-square on") << 45.5 << 0 << 1.5 << 1.0f << 45;
    QTest::newRow("semi-square off") << 45.5 << -1 << 1.5 << 1.0f << 255;
    QTest::newRow("semi-square at the inclusive orb limit") << 46.5 << 0 << 1.5 << 1.0f << 45;
    QTest::newRow("semi-square just beyond its orb") << 46.51 << 0 << 1.5 << 1.0f << 255;
    QTest::newRow("semi-square below the angle") << 43.75 << 0 << 1.5 << 1.0f << 45;
    QTest::newRow("sesquiquadrate on") << 133.6 << 1 << 1.5 << 1.0f << 135;
    QTest::newRow("sesquiquadrate, the semi-square on instead") << 135.0 << 0 << 1.5 << 1.0f << 255;
    QTest::newRow("quintile on") << 72.75 << 2 << 1.0 << 1.0f << 72;
    QTest::newRow("quintile beyond its own orb") << 73.25 << 2 << 1.0 << 1.0f << 255;
    QTest::newRow("biquintile on") << 143.0 << 3 << 1.0 << 1.0f << 144;
    QTest::newRow("biquintile off") << 143.0 << -1 << 1.0 << 1.0f << 255;
    QTest::newRow("a wide semi-sextile keeps the pair") << 40.0 << 0 << 6.0 << 10.0f << 30;
    QTest::newRow("a wide square keeps the pair") << 130.0 << 1 << 6.0 << 40.0f << 90;
}

void TestChartCalc::minorAspects()
{
    QFETCH(double, separation);
    QFETCH(int, switchedOn);
    QFETCH(double, minorOrb);
    QFETCH(float, storedOrb);
    QFETCH(int, code);

    ChartOptions options;
    for (MinorAspectSetting &setting : options.minorAspects)
        setting.orb = minorOrb;
    if (switchedOn >= 0)
        options.minorAspects[size_t(switchedOn)].enabled = true;
    Radix r;
    // The other bodies in a cluster of their own, far from bodies 3 and 5.
    for (int i = 0; i < BODY_COUNT; ++i)
        r.planetPos[i] = 250.0 + i * 0.01;
    r.planetPos[3] = 350.0;
    r.planetPos[5] = std::fmod(350.0 + separation, 360.0);
    QList<float> orbs(PLANET_ORB_COUNT, storedOrb);
    ChartCalc::calcAspects(r, orbs, AspectRules::minorOrbs(options));
    QCOMPARE(r.planetAspekt(3, 5), code);
    QCOMPARE(r.planetAspekt(5, 3), code);

    // The cusps take the same minor orbs.
    for (int h = 0; h < HOUSE_COUNT; ++h)
        r.hausPos[h] = 160.0 + h * 0.5;
    r.hausPos[0] = r.planetPos[5];
    r.planetPos[5] = 350.0;
    r.planetPos[3] = 250.0;
    ChartCalc::calcHouseAspects(r, QList<float>(HOUSE_ORB_COUNT, storedOrb), short(0x7FFF),
                                AspectRules::minorOrbs(options));
    QCOMPARE(r.hausAspekt(5, 0), code);

    // A minor kind is shown exactly while its switch is on.
    AuInit settings;
    settings.options = options;
    for (int m = 0; m < MINOR_ASPECT_KINDS; ++m)
        QCOMPARE(AspectRules::shows(settings, MINOR_ASPECT_ANGLES[m], 3, 5), m == switchedOn);
}

void TestChartCalc::aspectsUseLowerBodyFirst()
{
    Radix r;
    for (int i = 0; i < BODY_COUNT; ++i)
        r.planetPos[i] = 100.0 + i * 0.001;
    r.planetPos[1] = 10.0;
    r.planetPos[4] = 15.0;
    QList<float> orbs(PLANET_ORB_COUNT, 0.0f);
    orbs[0 * BODY_COUNT * BODY_COUNT + 1 * BODY_COUNT + 4] = 6.0f; // Moon (row) to Mars (column)
    ChartCalc::calcAspects(r, orbs);
    QCOMPARE(r.planetAspekt(1, 4), 0);

    orbs[0 * BODY_COUNT * BODY_COUNT + 1 * BODY_COUNT + 4] = 0.0f;
    orbs[0 * BODY_COUNT * BODY_COUNT + 4 * BODY_COUNT + 1] = 6.0f; // the mirrored cell is not the one read
    ChartCalc::calcAspects(r, orbs);
    QCOMPARE(r.planetAspekt(1, 4), 255);
}

void TestChartCalc::shortOrbTableFallsBackToEight()
{
    Radix r;
    for (int i = 0; i < BODY_COUNT; ++i)
        r.planetPos[i] = i * 20.5;
    r.planetPos[0] = 0.0;
    r.planetPos[16] = 7.5;
    ChartCalc::calcAspects(r, QList<float>());
    QCOMPARE(r.planetAspekt(0, 16), 0);
    QCOMPARE(r.planetWinkel[16], 7.5);

    for (int i = 0; i < BODY_COUNT; ++i)
        r.hausPos[i % 12] = 100.0;
    r.hausPos[0] = 8.0;
    ChartCalc::calcHouseAspects(r, QList<float>(), ASPEKT_HAEUSER | ASPEKT_KONJUNKTION);
    QCOMPARE(r.hausAspekt(0, 0), 0);
    QCOMPARE(r.hausWinkel[0], 8.0);
}

void TestChartCalc::houseOfLongitude_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("house");
    QTest::newRow("359.5 between cusp 12 at 330 and cusp 1 at 5") << 359.5 << 11;
    QTest::newRow("exactly on cusp 1") << 5.0 << 0;
    QTest::newRow("exactly on cusp 12") << 330.0 << 11;
    QTest::newRow("just before cusp 2") << 34.999 << 0;
    QTest::newRow("0 degrees inside house 12") << 0.0 << 11;
    QTest::newRow("longitude above 360 reduced") << 365.0 << 0;
}

void TestChartCalc::houseOfLongitude()
{
    QFETCH(double, longitude);
    QFETCH(int, house);
    Radix r;
    for (int h = 0; h < 12; ++h)
        r.hausPos[h] = std::fmod(5.0 + h * 30.0, 360.0);
    r.hausPos[11] = 330.0;
    QCOMPARE(ChartCalc::houseOf(r, longitude), house);
}

void TestChartCalc::houseAspectsOffByDefault()
{
    Radix r = munich();
    QCOMPARE(ChartCalc::calculate(r, nullptr, 0), 1);
    const AuInit ini;
    ChartCalc::calcAngles(r, nullptr, 0);
    const QList<double> winkel = r.hausWinkel;
    ChartCalc::calcHouseAspects(r, ini.orbenRadixHaus, ini.aspektFlags);
    QCOMPARE(r.hausAspekte, QList<qint8>(BODY_COUNT * HOUSE_COUNT, qint8(NO_ASPECT)));
    QCOMPARE(r.hausWinkel, winkel);
}

void TestChartCalc::houseAspectsHonourSwitches_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("code");
    QTest::newRow("square switched on") << int(ASPEKT_HAEUSER | ASPEKT_QUADRAT) << 90;
    QTest::newRow("square switched off") << int(ASPEKT_HAEUSER | ASPEKT_TRIGON) << 255;
    QTest::newRow("houses switch off") << int(ASPEKT_QUADRAT) << 255;
}

void TestChartCalc::houseAspectsHonourSwitches()
{
    QFETCH(int, flags);
    QFETCH(int, code);
    Radix r;
    for (int i = 0; i < BODY_COUNT; ++i)
        r.planetPos[i] = 47.0;
    for (int h = 0; h < 12; ++h)
        r.hausPos[h] = 137.5; // 90.5 from every body
    ChartCalc::calcHouseAspects(r, QList<float>(HOUSE_ORB_COUNT, 1.0f), short(flags));
    QCOMPARE(r.hausAspekt(4, 7), code);
    if (code != 255)
        QCOMPARE(r.hausWinkel[4 * 12 + 7], 90.5);
}

void TestChartCalc::anglesAgainstTransitPartner()
{
    Radix chart;
    Radix second;
    for (int i = 0; i < BODY_COUNT; ++i) {
        chart.planetPos[i] = 10.0 * i;
        second.planetPos[i] = 350.0;
    }
    ChartCalc::calcAngles(chart, &second, 2);
    QCOMPARE(chart.planetWinkel[0 * BODY_COUNT + 3], 10.0); // 0 to 350
    QCOMPARE(chart.planetWinkel[5 * BODY_COUNT + 3], 60.0); // 50 to 350
    ChartCalc::calcAngles(chart, &second, 1);               // synastry: the chart's own pairs
    QCOMPARE(chart.planetWinkel[0 * BODY_COUNT + 3], 30.0);
    QCOMPARE(chart.planetWinkel[3 * BODY_COUNT + 3], 0.0);
    chart.hausPos[2] = 355.0;
    ChartCalc::calcAngles(chart, nullptr, 0);
    QCOMPARE(chart.hausWinkel[1 * 12 + 2], 15.0);
}

void TestChartCalc::polarHousesFallBackToPorphyry_data()
{
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");
    QTest::addColumn<int>("house");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<char>("letter"); // the library's letter for the cusps expected
    // Tromsø, 69°39' N: inside the polar circle Placidus and Koch have no cusps.
    QTest::newRow("Tromsø Placidus") << 18.9553 << 69.6492 << 1 << true << 'O';
    QTest::newRow("Tromsø Koch") << 18.9553 << 69.6492 << 0 << true << 'O';
    QTest::newRow("Tromsø Regiomontanus has cusps of its own") << 18.9553 << 69.6492 << 8 << false << 'R';
    QTest::newRow("Tromsø Porphyry asked for") << 18.9553 << 69.6492 << 9 << false << 'O';
    QTest::newRow("McMurdo Placidus, south") << 166.6667 << -77.85 << 1 << true << 'O';
    QTest::newRow("Oslo Placidus, south of the circle") << 10.75 << 59.91 << 1 << false << 'P';
}

void TestChartCalc::polarHousesFallBackToPorphyry()
{
    QFETCH(double, lon);
    QFETCH(double, lat);
    QFETCH(int, house);
    QFETCH(bool, fallback);
    QFETCH(char, letter);
    Radix r = birthChart(21, 12, 1990, 12.0, 1.0, lon, lat, house);
    QCOMPARE(ChartCalc::calculate(r, nullptr, 0), int(ChartCalc::Ok));
    QCOMPARE(r.hausFallback, fallback);
    QCOMPARE(int(r.hausSystem), house); // the choice stays, the fallback is marked
    QCOMPARE(r.hausSystemUsed(), fallback ? int(HOUSE_SYSTEM_PORPHYRY) : house);

    // The library called directly with the system's letter.
    double cusps[13] = {};
    double ascmc[10] = {};
    QVERIFY(swe_houses_ex(r.jd, SEFLG_SWIEPH, lat, lon, letter, cusps, ascmc) >= 0);
    for (int h = 0; h < HOUSE_COUNT; ++h)
        QVERIFY2(std::fabs(r.hausPos.at(h) - cusps[h + 1]) < 1e-9, qPrintable(QString::number(h + 1)));
    QVERIFY(std::fabs(r.asc - ascmc[0]) < 1e-9);
    QVERIFY(std::fabs(r.mc - ascmc[1]) < 1e-9);
    // Bodies stand in the fallback's houses.
    for (int i = 0; i < BODY_COUNT; ++i)
        QCOMPARE(int(r.planetHaus.at(i)), ChartCalc::houseOf(r, r.planetPos.at(i)));

    // The name says which system the cusps are in and which was asked for.
    const QString text = ChartCalc::houseSystemText(r);
    if (fallback)
        QCOMPARE(text, QStringLiteral("Porphyry (%1: keine Häuser für diese Breite)").arg(Names::houseSystem(house)));
    else
        QCOMPARE(text, Names::houseSystem(house));
}

void TestChartCalc::missingEphemerisFileIsAnError()
{
    // Without files the library computes planets with its analytic theory,
    // but Chiron and the asteroids need their files: a chart without them is
    // a failure that names the first missing body, not bodies at 0 degrees.
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    swissEph()->setEphePath(empty.path());
    Radix r = munich();
    QString error;
    const int rc = ChartCalc::calculate(r, nullptr, 0, &error);
    setDefaultEphemeris();
    QCOMPARE(rc, int(ChartCalc::BodyFailed));
    QVERIFY2(error.startsWith(QStringLiteral("Chiron lässt sich mit den installierten Ephemeriden nicht berechnen")),
             qPrintable(error));
    QCOMPARE(ChartCalc::failureMessage(error), QStringLiteral("Fehler bei der Berechnung: ") + error);

    // The same chart with the files is computed and leaves the reason alone.
    Radix again = munich();
    QString unused = QStringLiteral("untouched");
    QCOMPARE(ChartCalc::calculate(again, nullptr, 0, &unused), 1);
    QCOMPARE(unused, QStringLiteral("untouched"));
}

void TestChartCalc::hostileBirthData_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("named");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const int invalid = ChartCalc::InvalidBirthData;
    // Before the check, 1e308 kept the sidereal-time reduction busy for ever
    // and 31 February was computed as 3 March.
    QTest::newRow("longitude 1e308") << "laenge" << 1e308 << invalid << "Länge";
    QTest::newRow("longitude NaN") << "laenge" << nan << invalid << "Länge";
    QTest::newRow("longitude -inf") << "laenge" << -inf << invalid << "Länge";
    QTest::newRow("longitude 180.5") << "laenge" << 180.5 << invalid << "Länge";
    QTest::newRow("longitude -180 is valid") << "laenge" << -180.0 << 1 << "";
    QTest::newRow("latitude 91") << "breite" << 91.0 << invalid << "Breite";
    QTest::newRow("latitude NaN") << "breite" << nan << invalid << "Breite";
    QTest::newRow("zone 1e30") << "zeitzone" << 1e30 << invalid << "Zeitzone";
    QTest::newRow("zone NaN") << "zeitzone" << nan << invalid << "Zeitzone";
    QTest::newRow("zone 14 is valid") << "zeitzone" << 14.0 << 1 << "";
    QTest::newRow("summer time 5") << "sommerzeit" << 5.0 << invalid << "Sommerzeit";
    QTest::newRow("summer time inf") << "sommerzeit" << inf << invalid << "Sommerzeit";
    QTest::newRow("time -1") << "zeit" << -1.0 << invalid << "Uhrzeit";
    QTest::newRow("time 24") << "zeit" << 24.0 << invalid << "Uhrzeit";
    QTest::newRow("time NaN") << "zeit" << nan << invalid << "Uhrzeit";
    QTest::newRow("time 23.99 is valid") << "zeit" << 23.99 << 1 << "";
    QTest::newRow("day 0") << "tag" << 0.0 << invalid << "Datum";
    QTest::newRow("day 32") << "tag" << 32.0 << invalid << "Datum";
    QTest::newRow("31 June") << "tag" << 31.0 << invalid << "Datum 31.06.1990";
    QTest::newRow("month 0") << "monat" << 0.0 << invalid << "Datum";
    QTest::newRow("month 13") << "monat" << 13.0 << invalid << "Datum";
    QTest::newRow("month -1") << "monat" << -1.0 << invalid << "Datum";
    QTest::newRow("30 June is valid") << "tag" << 30.0 << 1 << "";
}

void TestChartCalc::hostileBirthData()
{
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(int, code);
    QFETCH(QString, named);
    Radix r = munich(2);
    if (field == QLatin1String("laenge"))
        r.fix.laenge = value;
    else if (field == QLatin1String("breite"))
        r.fix.breite = value;
    else if (field == QLatin1String("zeitzone"))
        r.fix.zeitzone = float(value);
    else if (field == QLatin1String("sommerzeit"))
        r.fix.sommerzeit = value;
    else if (field == QLatin1String("zeit"))
        r.fix.zeit = value;
    else if (field == QLatin1String("tag"))
        r.fix.tag = qint16(value);
    else if (field == QLatin1String("monat"))
        r.fix.monat = qint16(value);
    r.planetPos[0] = 123.0;
    QString error;
    QCOMPARE(ChartCalc::calculate(r, nullptr, 0, &error), code);
    QCOMPARE(r.fix.isDamaged(), code != 1);
    if (code == 1) {
        QVERIFY(error.isEmpty());
        return;
    }
    QVERIFY2(error.contains(named), qPrintable(error));
    QVERIFY(error.startsWith(QStringLiteral("Ungültige Geburtsdaten: ")));
    QCOMPARE(r.planetPos[0], 123.0); // nothing was computed
}

void TestChartCalc::outsideEphemerisRange_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("range");
    // Chiron's theory covers JD 1967601.5 to 3419437.5 in terrestrial time
    // (the library's own limits: 4 January 675 to the start of 1 January
    // 4650); in universal time, ΔT earlier, that is from late on 3 January 675
    // to the end of 31 December 4649. The planets end where the installed
    // files end.
    QTest::newRow("Chiron in 600") << 1 << 1 << 600 << "Chiron"
                                   << "vom 03.01.0675 bis 31.12.4649";
    QTest::newRow("Chiron in 4700") << 1 << 1 << 4700 << "Chiron"
                                    << "vom 03.01.0675 bis 31.12.4649";
    QTest::newRow("31.12.9999") << 31 << 12 << 9999 << "Sonne"
                                << "";
}

void TestChartCalc::outsideEphemerisRange()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QString, body);
    QFETCH(QString, range);
    Radix r = birthChart(day, month, year, 12.0, 0.0, 10.0, 50.0, 2);
    QString error;
    QCOMPARE(ChartCalc::calculate(r, nullptr, 0, &error), int(ChartCalc::BodyFailed));
    QVERIFY2(error.startsWith(body + QStringLiteral(" lässt sich für den %1.%2.%3 nicht berechnen; die installierten "
                                                    "Ephemeriden reichen für %4 vom ")
                                         .arg(day, 2, 10, QLatin1Char('0'))
                                         .arg(month, 2, 10, QLatin1Char('0'))
                                         .arg(year, 4, 10, QLatin1Char('0'))
                                         .arg(body)),
             qPrintable(error));
    if (!range.isEmpty())
        QVERIFY2(error.endsWith(range), qPrintable(error));
    // The date asked for lies outside the range named.
    SwissEph::CalendarDay first, last;
    QVERIFY(swissEph()->supportedRange(body == QLatin1String("Sonne") ? 0 : 12, first, last));
    QVERIFY(year < first.year || year > last.year);
}

void TestChartCalc::adapterErrors()
{
    SwissEph *eph = swissEph();
    double lon = 1.0, lat = 2.0, dist = 3.0, speed = 4.0;
    QString error;
    QVERIFY(!eph->calcPlanet(BODY_COUNT, 2451545.0, lon, lat, dist, speed, &error));
    QCOMPARE(error, QStringLiteral("Unbekannter Planet: %1").arg(BODY_COUNT));
    QVERIFY(!eph->calcPlanet(-1, 2451545.0, lon, lat, dist, speed, &error));
    QCOMPARE(error, QStringLiteral("Unbekannter Planet: -1"));
    QCOMPARE(lon, 1.0);
    QCOMPARE(speed, 4.0);
    QCOMPARE(eph->calcPlanetLongitude(BODY_COUNT, 2451545.0), -1.0);
    QVERIFY(!eph->isRetrograde(BODY_COUNT, 2451545.0));
    error.clear();
    QVERIFY(eph->calcPlanet(0, 2451545.0, lon, lat, dist, speed, &error));
    QVERIFY(error.isEmpty());
    QVERIFY(qAbs(lon - 280.37) < 0.01);
}

void TestChartCalc::adapterMappings_data()
{
    // The library's own name of the system each stored code is sent as.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("libraryName");
    QTest::newRow("0 Koch") << 0 << "Koch";
    QTest::newRow("1 Placidus") << 1 << "Placidus";
    QTest::newRow("2 equal from ASC") << 2 << "equal";
    QTest::newRow("3 equal from MC") << 3 << "equal (MC)";
    QTest::newRow("4 whole signs") << 4 << "equal/ whole sign";
    QTest::newRow("5 topocentric") << 5 << "Polich/Page";
    QTest::newRow("6 Campanus") << 6 << "Campanus";
    QTest::newRow("7 meridian") << 7 << "axial rotation system/Meridian houses";
    QTest::newRow("8 Regiomontanus") << 8 << "Regiomontanus";
    QTest::newRow("9 Porphyry") << 9 << "Porphyry";
    QTest::newRow("10 Neo-Porphyry") << 10 << "Pullen SD";
    QTest::newRow("11 Morinus") << 11 << "Morinus";
    QTest::newRow("12 Alcabitius") << 12 << "Alcabitius";
    QTest::newRow("13 no houses") << 13 << "equal";
    QTest::newRow("code 14 is Placidus") << 14 << "Placidus";
    QTest::newRow("code -1 is Placidus") << -1 << "Placidus";
}

void TestChartCalc::adapterMappings()
{
    QFETCH(int, code);
    QFETCH(QString, libraryName);
    QCOMPARE(QString::fromLatin1(swe_house_name(SwissEph::houseSysToChar(code))), libraryName);
    QCOMPARE(SwissEph::toSwissEphPlanet(10), 11);
    QCOMPARE(SwissEph::toSwissEphPlanet(12), 15);
    QCOMPARE(SwissEph::toSwissEphPlanet(16), 20);
    QCOMPARE(SwissEph::toSwissEphPlanet(BODY_COUNT), -1);
}

void TestChartCalc::siderealTimeWraps()
{
    // Greenwich sidereal time at J2000 noon is about 18.7 h; 90 degrees east adds 6 h.
    const double t = swissEph()->calcSiderealTime(2451545.0, 90.0);
    QVERIFY(t >= 0.0 && t < 360.0);
    QVERIFY(qAbs(t - (18.697374558 + 6.0 - 24.0) * 15.0) < 0.01);
    const double west = swissEph()->calcSiderealTime(2451545.0, -300.0);
    QVERIFY(west >= 0.0 && west < 360.0);
    // A longitude of 1e308 is reduced at once, not one day at a time.
    for (double lon : {1e308, -1e308, 1e30}) {
        const double far = swissEph()->calcSiderealTime(2451545.0, lon);
        QVERIFY2(far >= 0.0 && far < 360.0, qPrintable(QString::number(far)));
    }
}

QTEST_GUILESS_MAIN(TestChartCalc)
#include "tst_chartcalc.moc"
