#include "AspectRules.h"
#include "AuInit.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "Orben.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TransitCalc.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>
#include <tuple>

using namespace zenta;

namespace {

const QDate START(2024, 3, 1);
const QTime NOON(12, 0);
constexpr int STEPS = 10;

// A birth chart whose positions the test places itself; every orb is 0 unless
// a test opens one, so only the pairs under test can form aspects.
struct Fixture
{
    Radix radix;
    QList<float> planetOrbs = QList<float>(PLANET_ORB_COUNT, 0.0f);
    QList<float> houseOrbs = QList<float>(HOUSE_ORB_COUNT, 0.0f);
    AspectRules::MinorOrbs minor; // every minor kind off
    QList<double> sun;            // transit Sun longitude at each step

    Fixture()
    {
        radix.fix.laenge = 0.0;
        radix.fix.breite = 51.5;
        radix.fix.zeitzone = 0.0f;
        for (int i = 0; i < BODY_COUNT; ++i)
            radix.planetPos[i] = 0.123 + i * 1.731;
        for (int h = 0; h < HOUSE_COUNT; ++h)
            radix.hausPos[h] = 3.321 + h * 1.917;
        QDate d = START;
        QTime t = NOON;
        for (int k = 0; k < STEPS; ++k) {
            Radix chart;
            TransitCalc::calcTransit(radix, chart, d, t);
            sun.append(chart.planetPos[0]);
            TransitCalc::incDate(d, t, TransitCalc::Days, 1);
        }
    }

    void openPlanet(int aspectIndex, int transitBody, int birthBody, float orb)
    {
        planetOrbs[aspectIndex * BODY_COUNT * BODY_COUNT + transitBody * BODY_COUNT + birthBody] = orb;
    }
    void openHouse(int aspectIndex, int transitBody, int house, float orb)
    {
        houseOrbs[aspectIndex * BODY_COUNT * HOUSE_COUNT + transitBody * HOUSE_COUNT + house] = orb;
    }
    int run(QList<TransitAspekt> *hits, QList<Radix> *charts = nullptr, bool *abort = nullptr,
            const TransitCalc::Progress &progress = {}, const QDate &end = START.addDays(STEPS - 1))
    {
        return TransitCalc::calcMultiTransit(radix, START, NOON, end, NOON, TransitCalc::Days, charts, hits, planetOrbs,
                                             houseOrbs, abort, progress, minor);
    }
};

const TransitAspekt *findHit(const QList<TransitAspekt> &hits, int transit, int object, bool isHouse)
{
    for (const TransitAspekt &h : hits)
        if (h.transitPlanet == transit && h.radixObject == object && h.isHouse == isHouse)
            return &h;
    return nullptr;
}

} // namespace

class TestTransitCalc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void incDate_data();
    void incDate();
    void transitChartForOneMoment();
    void startAfterEndComputesNothing();
    void startEqualToEndComputesOneStep();
    void periodsAndOrder();
    void hitMomentsWithAndWithoutCharts();
    void sinkWithoutHitMoments();
    void changeOfAspectSplitsPeriods();
    void missingOrbEntryUsesEightDegrees();
    void hitsFollowTheSharedAspectRule_data();
    void hitsFollowTheSharedAspectRule();
    void minorAspectSearchedWhenSwitchedOn_data();
    void minorAspectSearchedWhenSwitchedOn();
    void abortAfterStepK_data();
    void abortAfterStepK();
    void unknownUnitStopsAfterFirstStep();
    void failingChartEndsSearch();
    void fallbackOfAWorkerIsReported_data();
    void fallbackOfAWorkerIsReported();
    void chartsKeptPerStep();

private:
    Fixture *f = nullptr;
};

void TestTransitCalc::initTestCase()
{
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
    static Fixture fixture;
    f = &fixture;
}

void TestTransitCalc::incDate_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("count");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<int>("result");

    const QDateTime lateEvening(QDate(2024, 12, 31), QTime(23, 50));
    QTest::newRow("minutes cross midnight into the next year")
        << lateEvening << 1 << 15 << QDateTime(QDate(2025, 1, 1), QTime(0, 5)) << 1;
    QTest::newRow("hours cross midnight") << lateEvening << 2 << 3 << QDateTime(QDate(2025, 1, 1), QTime(2, 50)) << 1;
    QTest::newRow("hours backwards") << QDateTime(QDate(2024, 3, 1), QTime(1, 0)) << 2 << -2
                                     << QDateTime(QDate(2024, 2, 29), QTime(23, 0)) << 1;
    QTest::newRow("minutes over a summer-time change")
        << QDateTime(QDate(2024, 3, 31), QTime(1, 30)) << 1 << 60 << QDateTime(QDate(2024, 3, 31), QTime(2, 30)) << 1;
    QTest::newRow("days") << lateEvening << 3 << 1 << QDateTime(QDate(2025, 1, 1), QTime(23, 50)) << 1;
    QTest::newRow("weeks") << lateEvening << 5 << 2 << QDateTime(QDate(2025, 1, 14), QTime(23, 50)) << 1;
    QTest::newRow("months clamp to month end")
        << QDateTime(QDate(2024, 1, 31), NOON) << 6 << 1 << QDateTime(QDate(2024, 2, 29), NOON) << 1;
    QTest::newRow("years from a leap day")
        << QDateTime(QDate(2024, 2, 29), NOON) << 7 << 1 << QDateTime(QDate(2025, 2, 28), NOON) << 1;
    QTest::newRow("unit 0") << lateEvening << 0 << 1 << lateEvening << -21;
    QTest::newRow("unit 4") << lateEvening << 4 << 1 << lateEvening << -21;
    QTest::newRow("unit 8") << lateEvening << 8 << 1 << lateEvening << -21;
}

void TestTransitCalc::incDate()
{
    QFETCH(QDateTime, from);
    QFETCH(int, unit);
    QFETCH(int, count);
    QFETCH(QDateTime, to);
    QFETCH(int, result);
    QDate d = from.date();
    QTime t = from.time();
    QCOMPARE(TransitCalc::incDate(d, t, unit, count), result);
    QCOMPARE(d, to.date());
    QCOMPARE(t, to.time());
}

void TestTransitCalc::transitChartForOneMoment()
{
    Radix radix;
    radix.fix.laenge = 13.4;
    radix.fix.breite = 52.5;
    radix.fix.zeitzone = 1.0f;
    radix.fix.sommerzeit = 1.0;
    radix.fix.name = QStringLiteral("Muster");
    radix.hausSystem = 8;
    Radix out;
    out.fix.vorname = QStringLiteral("alt");
    QCOMPARE(TransitCalc::calcTransit(radix, out, QDate(2024, 6, 15), QTime(18, 45, 59)), 1);
    QCOMPARE(out.fix.laenge, 13.4);
    QCOMPARE(out.fix.breite, 52.5);
    QCOMPARE(out.fix.zeitzone, 1.0f);
    QCOMPARE(out.fix.sommerzeit, 0.0); // standard time of the birth place
    // Seconds count: a moment taken from another zone falls on seconds of a local mean time.
    QCOMPARE(out.fix.zeit, 18.0 + 45.0 / 60.0 + 59.0 / 3600.0);
    QCOMPARE(out.fix.tag, qint16(15));
    QVERIFY(out.fix.name.isEmpty());
    QVERIFY(out.fix.vorname.isEmpty());
    QCOMPARE(out.hausSystem, quint8(8));
    QCOMPARE(out.horoTyp, quint8(2));
    QCOMPARE(out.jd, 2460476.5 + (17.75 + 59.0 / 3600.0) / 24.0); // 17:45:59 UT
    for (int i = 0; i < BODY_COUNT; ++i)
        QCOMPARE(out.planetTyp[i] & 0x000C, 0x0004);
}

void TestTransitCalc::startAfterEndComputesNothing()
{
    QList<TransitAspekt> hits;
    QList<Radix> charts;
    int calls = 0;
    const int steps = f->run(
        &hits, &charts, nullptr, [&](int, const QDate &, const QTime &) { ++calls; }, START.addDays(-1));
    QCOMPARE(steps, 0);
    QVERIFY(hits.isEmpty());
    QVERIFY(charts.isEmpty());
    QCOMPARE(calls, 0);
}

void TestTransitCalc::startEqualToEndComputesOneStep()
{
    QList<Radix> charts;
    QCOMPARE(f->run(nullptr, &charts, nullptr, {}, START), 1);
    QCOMPARE(charts.size(), 1);
}

void TestTransitCalc::periodsAndOrder()
{
    Fixture fx = *f;
    // Opposition to birth Moon, within orb at every step: open at the end.
    fx.radix.planetPos[1] = std::fmod(fx.sun[0] + 180.0 + 4.5, 360.0);
    fx.openPlanet(6, 0, 1, 20.0f);
    // Quincunx to birth Venus at step 4 only.
    fx.radix.planetPos[3] = std::fmod(fx.sun[4] + 150.0, 360.0);
    fx.openPlanet(5, 0, 3, 0.3f);
    // Square to the cusp of house 4 at step 6 only.
    fx.radix.hausPos[3] = std::fmod(fx.sun[6] + 90.0, 360.0);
    fx.openHouse(3, 0, 3, 0.3f);
    // Trine to birth Mars at step 6 only: planets come before houses in a step.
    fx.radix.planetPos[4] = std::fmod(fx.sun[6] + 240.0, 360.0);
    fx.openPlanet(4, 0, 4, 0.3f);

    QList<TransitAspekt> hits;
    QCOMPARE(fx.run(&hits), STEPS);
    QCOMPARE(hits.size(), 4);

    QCOMPARE(hits[0].radixObject, 3);
    QCOMPARE(hits[0].aspect, 150);
    QCOMPARE(hits[0].startIndex, 4);
    QCOMPARE(hits[0].endIndex, 4);

    QCOMPARE(hits[1].radixObject, 4);
    QVERIFY(!hits[1].isHouse);
    QCOMPARE(hits[1].aspect, 120);
    QCOMPARE(hits[2].radixObject, 3);
    QVERIFY(hits[2].isHouse);
    QCOMPARE(hits[2].aspect, 90);
    QCOMPARE(hits[2].startIndex, 6);
    QCOMPARE(hits[2].endIndex, 6);

    QCOMPARE(hits[3].transitPlanet, 0);
    QCOMPARE(hits[3].radixObject, 1);
    QCOMPARE(hits[3].aspect, 180);
    QCOMPARE(hits[3].startIndex, 0);
    QCOMPARE(hits[3].endIndex, STEPS - 1);
}

void TestTransitCalc::hitMomentsWithAndWithoutCharts()
{
    Fixture fx = *f;
    fx.radix.planetPos[3] = std::fmod(fx.sun[4] + 150.0, 360.0);
    fx.openPlanet(5, 0, 3, 0.3f);
    fx.radix.planetPos[1] = std::fmod(fx.sun[7] + 180.0, 360.0);
    fx.openPlanet(6, 0, 1, 2.5f); // from step 5 to the end

    const QDateTime step4(START.addDays(4), NOON);
    const QDateTime step5(START.addDays(5), NOON);
    for (bool keepCharts : {true, false}) {
        QList<TransitAspekt> hits;
        QList<Radix> charts;
        fx.run(&hits, keepCharts ? &charts : nullptr);
        const TransitAspekt *quincunx = findHit(hits, 0, 3, false);
        const TransitAspekt *opposition = findHit(hits, 0, 1, false);
        QVERIFY(quincunx && opposition);
        // The moment the period began, also when the charts are not kept.
        QCOMPARE(quincunx->dateTime, step4);
        QCOMPARE(opposition->startIndex, 5);
        QCOMPARE(opposition->dateTime, step5);
    }
}

void TestTransitCalc::sinkWithoutHitMoments()
{
    // A sink that formats the steps' moments itself is spared the hits'
    // date-times; the hits are otherwise the same, in the same order,
    // including the periods still open at the last step.
    Fixture fx = *f;
    fx.radix.planetPos[3] = std::fmod(fx.sun[4] + 150.0, 360.0);
    fx.openPlanet(5, 0, 3, 0.3f);
    fx.radix.planetPos[1] = std::fmod(fx.sun[7] + 180.0, 360.0);
    fx.openPlanet(6, 0, 1, 2.5f);
    fx.radix.hausPos[2] = std::fmod(fx.sun[2] + 90.0, 360.0);
    fx.openHouse(3, 0, 2, 8.0f); // open at both ends
    QList<TransitAspekt> expected;
    QCOMPARE(fx.run(&expected), STEPS);
    QVERIFY(expected.size() >= 3);

    struct NoMoments : TransitCalc::Sink
    {
        QList<TransitAspekt> hits;
        bool wantsHitMoments() const override { return false; }
        void hit(const TransitAspekt &hit) override { hits.append(hit); }
    } sink;
    QCOMPARE(TransitCalc::search(fx.radix, START, NOON, START.addDays(STEPS - 1), NOON, TransitCalc::Days,
                                 fx.planetOrbs, fx.houseOrbs, 1, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)},
                                 sink)
                 .code,
             STEPS);
    QCOMPARE(sink.hits.size(), expected.size());
    for (int k = 0; k < expected.size(); ++k) {
        const TransitAspekt &a = sink.hits.at(k);
        const TransitAspekt &b = expected.at(k);
        QVERIFY(!a.dateTime.isValid());
        QVERIFY(b.dateTime.isValid());
        QVERIFY(a.transitPlanet == b.transitPlanet && a.radixObject == b.radixObject && a.isHouse == b.isHouse &&
                a.aspect == b.aspect && a.startIndex == b.startIndex && a.endIndex == b.endIndex);
    }
    const TransitAspekt *house = findHit(sink.hits, 0, 2, true);
    QVERIFY(house);
    QCOMPARE(house->startIndex, 0);
    QCOMPARE(house->endIndex, STEPS - 1);
}

void TestTransitCalc::changeOfAspectSplitsPeriods()
{
    // Birth Jupiter 31 degrees behind the Sun at step 0; the distance grows by
    // about one degree a step.
    Fixture fx = *f;
    fx.radix.planetPos[5] = std::fmod(fx.sun[0] + 360.0 - 31.0, 360.0);
    fx.openPlanet(1, 0, 5, 2.5f);  // half-sextile: distance 27.5..32.5
    fx.openPlanet(2, 0, 5, 27.5f); // sextile: distance 32.5..87.5
    QList<TransitAspekt> hits;
    fx.run(&hits);
    QCOMPARE(hits.size(), 2);
    QCOMPARE(hits[0].aspect, 30);
    QCOMPARE(hits[0].startIndex, 0);
    QCOMPARE(hits[0].endIndex, 1);
    // The new angle's period begins at the very step the old one ended after.
    QCOMPARE(hits[1].aspect, 60);
    QCOMPARE(hits[1].startIndex, 2);
    QCOMPARE(hits[1].endIndex, STEPS - 1);

    // The first fitting angle in table order wins: a wide conjunction orb
    // hides the half-sextile completely.
    fx.openPlanet(0, 0, 5, 45.0f);
    hits.clear();
    fx.run(&hits);
    QCOMPARE(hits.size(), 1);
    QCOMPARE(hits[0].aspect, 0);
    QCOMPARE(hits[0].startIndex, 0);
    QCOMPARE(hits[0].endIndex, STEPS - 1);
}

void TestTransitCalc::missingOrbEntryUsesEightDegrees()
{
    // A table of ten entries: (Sun, Mercury) has its entry (orb 0), (Sun, Chiron)
    // lies beyond the end and gets 8 degrees.
    Fixture fx = *f;
    const QList<float> shortTable(10, 0.0f);
    auto conjunctions = [&](double offset) {
        fx.radix.planetPos[2] = std::fmod(fx.sun[0] + offset, 360.0);
        fx.radix.planetPos[12] = std::fmod(fx.sun[0] + offset, 360.0);
        QList<TransitAspekt> hits;
        TransitCalc::calcMultiTransit(fx.radix, START, NOON, START, NOON, TransitCalc::Days, nullptr, &hits, shortTable,
                                      fx.houseOrbs, nullptr, {});
        const TransitAspekt *mercury = findHit(hits, 0, 2, false);
        const TransitAspekt *chiron = findHit(hits, 0, 12, false);
        return std::make_pair(mercury ? mercury->aspect : -1, chiron ? chiron->aspect : -1);
    };
    QCOMPARE(conjunctions(7.99), std::make_pair(-1, 0));
    QCOMPARE(conjunctions(8.1), std::make_pair(-1, -1));
}

void TestTransitCalc::hitsFollowTheSharedAspectRule_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<double>("widest");
    QTest::newRow("narrow orbs") << 1 << 3.0;
    QTest::newRow("wide orbs, neighbouring kinds overlap") << 2 << 20.0;
    QTest::newRow("orbs up to 100 degrees") << 3 << 100.0;
    QTest::newRow("minor kinds beside narrow orbs") << 4 << 3.0;
    QTest::newRow("minor kinds beside wide orbs") << 5 << 20.0;
}

void TestTransitCalc::hitsFollowTheSharedAspectRule()
{
    // The search's unrolled aspect test against the rule every other part
    // uses: at each step, each pair lies in a hit of exactly the aspect the
    // shared rule finds for its separation (none where it finds none).
    QFETCH(int, seed);
    QFETCH(double, widest);
    Fixture fx = *f;
    QRandomGenerator rng{quint32(seed)};
    for (float &orb : fx.planetOrbs)
        orb = rng.bounded(4) == 0 ? -1.0f : float(rng.bounded(widest));
    for (float &orb : fx.houseOrbs)
        orb = rng.bounded(4) == 0 ? -1.0f : float(rng.bounded(widest));
    fx.planetOrbs[5] = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < BODY_COUNT; ++i)
        fx.radix.planetPos[i] = rng.bounded(360.0);
    if (seed >= 4) {
        // The minor kinds: one orb per kind, one of them off.
        for (float &orb : fx.minor.orb)
            orb = float(rng.bounded(widest));
        fx.minor.orb[size_t(rng.bounded(MINOR_ASPECT_KINDS))] = -1.0f;
    }

    QList<TransitAspekt> hits;
    QList<Radix> charts;
    QCOMPARE(fx.run(&hits, &charts), STEPS);
    QCOMPARE(charts.size(), STEPS);
    // (step, transit body, object, house?) -> aspect of the hit covering it
    QMap<std::tuple<int, int, int, bool>, int> found;
    for (const TransitAspekt &h : std::as_const(hits)) {
        for (int k = h.startIndex; k <= h.endIndex; ++k) {
            const auto key = std::make_tuple(k, h.transitPlanet, h.radixObject, h.isHouse);
            QVERIFY2(!found.contains(key), "two hits cover one pair at one step");
            found.insert(key, h.aspect);
        }
    }
    int aspects = 0;
    for (int k = 0; k < STEPS; ++k) {
        const Radix &chart = charts.at(k);
        for (int i = 0; i < BODY_COUNT; ++i) {
            for (int j = 0; j < BODY_COUNT + HOUSE_COUNT; ++j) {
                const bool isHouse = j >= BODY_COUNT;
                const int object = isHouse ? j - BODY_COUNT : j;
                const double other = isHouse ? fx.radix.hausPos.at(object) : fx.radix.planetPos.at(object);
                const double separation = std::fabs(Calculations::minDist(chart.planetPos.at(i), other));
                const int expected = AspectRules::firstWithinOrb(
                    separation,
                    [&](int m) {
                        return isHouse ? Orben::houseOrb(fx.houseOrbs, m, i, object)
                                       : Orben::partnerOrb(fx.planetOrbs, m, i, object);
                    },
                    fx.minor);
                const int got = found.value(std::make_tuple(k, i, object, isHouse), int(NO_ASPECT));
                QVERIFY2(got == expected, qPrintable(QStringLiteral("step %1, body %2, %3 %4: %5 instead of %6")
                                                         .arg(k)
                                                         .arg(i)
                                                         .arg(isHouse ? "house" : "body")
                                                         .arg(object)
                                                         .arg(got)
                                                         .arg(expected)));
                aspects += expected != NO_ASPECT;
            }
        }
    }
    QVERIFY(aspects > 100);
}

void TestTransitCalc::minorAspectSearchedWhenSwitchedOn_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("switchedOn"); // minor kind index with an orb, -1 for none
    QTest::addColumn<int>("expected");   // aspect of the hit, NO_ASPECT for no hit
    QTest::newRow("semi-square on") << 45 << 0 << 45;
    QTest::newRow("semi-square off") << 45 << -1 << int(NO_ASPECT);
    QTest::newRow("semi-square, only the quintile on") << 45 << 2 << int(NO_ASPECT);
    QTest::newRow("sesquiquadrate on") << 135 << 1 << 135;
    QTest::newRow("quintile on") << 72 << 2 << 72;
    QTest::newRow("biquintile on") << 144 << 3 << 144;
    QTest::newRow("biquintile off") << 144 << -1 << int(NO_ASPECT);
}

void TestTransitCalc::minorAspectSearchedWhenSwitchedOn()
{
    // Natal Mars stands the angle ahead of the transit Sun of the middle
    // step; every stored orb is closed, so only a minor kind can be found.
    QFETCH(int, angle);
    QFETCH(int, switchedOn);
    QFETCH(int, expected);
    Fixture fx = *f;
    fx.radix.planetPos[4] = std::fmod(fx.sun.at(4) + angle, 360.0);
    if (switchedOn >= 0)
        fx.minor.orb[size_t(switchedOn)] = 1.5f;
    QList<TransitAspekt> hits;
    QCOMPARE(fx.run(&hits), STEPS);
    const TransitAspekt *hit = findHit(hits, 0, 4, false);
    if (expected == NO_ASPECT) {
        QVERIFY(!hit);
        return;
    }
    QVERIFY(hit);
    QCOMPARE(hit->aspect, expected);
    // The Sun moves about a degree a day: within 1.5 degrees for the middle
    // step and at least its neighbours, never for all ten.
    QVERIFY(hit->startIndex <= 3 && hit->startIndex >= 2);
    QVERIFY(hit->endIndex >= 5 && hit->endIndex <= 6);
}

void TestTransitCalc::abortAfterStepK_data()
{
    QTest::addColumn<int>("k");
    QTest::newRow("first step") << 0;
    QTest::newRow("step 3") << 3;
    QTest::newRow("last step") << STEPS - 1;
}

void TestTransitCalc::abortAfterStepK()
{
    QFETCH(int, k);
    Fixture fx = *f;
    fx.radix.planetPos[1] = std::fmod(fx.sun[0] + 180.0, 360.0);
    fx.openPlanet(6, 0, 1, 20.0f);
    bool abort = false;
    QList<int> seen;
    QList<TransitAspekt> hits;
    QList<Radix> charts;
    const int steps = fx.run(&hits, &charts, &abort, [&](int step, const QDate &date, const QTime &time) {
        seen.append(step);
        QCOMPARE(date, START.addDays(step));
        QCOMPARE(time, NOON);
        if (step == k)
            abort = true;
    });
    QCOMPARE(steps, k + 1);
    QCOMPARE(charts.size(), k + 1);
    QCOMPARE(seen.size(), k + 1);
    QCOMPARE(hits.size(), 1);
    QCOMPARE(hits[0].endIndex, k);
}

void TestTransitCalc::unknownUnitStopsAfterFirstStep()
{
    Fixture fx = *f;
    fx.radix.planetPos[1] = std::fmod(fx.sun[0] + 180.0, 360.0);
    fx.openPlanet(6, 0, 1, 20.0f);
    QList<TransitAspekt> hits;
    const int steps = TransitCalc::calcMultiTransit(fx.radix, START, NOON, START.addDays(30), NOON, 4, nullptr, &hits,
                                                    fx.planetOrbs, fx.houseOrbs, nullptr, {});
    QCOMPARE(steps, 1);
    QCOMPARE(hits.size(), 1);
    QCOMPARE(hits[0].startIndex, 0);
    QCOMPARE(hits[0].endIndex, 0);
}

void TestTransitCalc::fallbackOfAWorkerIsReported_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("the calling thread") << 1;
    QTest::newRow("three workers") << 3;
}

// Without the planet files the library computes the planets with its
// built-in theory and still succeeds; whichever thread computed them, the run
// has the warning afterwards (body, date and the missing file). With the
// files it has none.
void TestTransitCalc::fallbackOfAWorkerIsReported()
{
    QFETCH(int, threads);
    QTemporaryDir asteroidsOnly;
    QVERIFY(asteroidsOnly.isValid());
    QVERIFY(QFile::link(QStringLiteral(VELMORA_EPHE_DIR "/seas_18.se1"), asteroidsOnly.filePath("seas_18.se1")));
    Fixture fx;
    TransitCalc::Sink sink;

    SwissEph::resetFallbackWarning();
    QCOMPARE(TransitCalc::search(fx.radix, START, NOON, START.addDays(9), NOON, TransitCalc::Days, fx.planetOrbs,
                                 fx.houseOrbs, threads, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)}, sink)
                 .code,
             10);
    QVERIFY2(SwissEph::fallbackWarning().isEmpty(), qPrintable(SwissEph::fallbackWarning()));

    QCOMPARE(TransitCalc::search(fx.radix, START, NOON, START.addDays(9), NOON, TransitCalc::Days, fx.planetOrbs,
                                 fx.houseOrbs, threads, EphemerisConfig{asteroidsOnly.path()}, sink)
                 .code,
             10);
    const QString warning = SwissEph::fallbackWarning();
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
    SwissEph::resetFallbackWarning();
    QVERIFY2(warning.startsWith(QStringLiteral("Ephemeriden-Datei fehlt: ")), qPrintable(warning));
    QVERIFY2(warning.contains(QStringLiteral("Moshier")) && warning.contains(QStringLiteral("sepl_18.se1")),
             qPrintable(warning));
}

void TestTransitCalc::failingChartEndsSearch()
{
    Fixture fx = *f;
    fx.radix.fix.breite = 95.0; // a damaged stored latitude: no step can be computed
    fx.radix.hausSystem = 1;
    QList<TransitAspekt> hits;
    QList<Radix> charts;
    QCOMPARE(fx.run(&hits, &charts), int(ChartCalc::InvalidBirthData));
    QVERIFY(hits.isEmpty());
    QVERIFY(charts.isEmpty());
}

void TestTransitCalc::chartsKeptPerStep()
{
    QList<Radix> charts;
    charts.append(Radix()); // appended to, never cleared
    QCOMPARE(TransitCalc::calcMultiTransit(f->radix, QDate(2024, 1, 31), NOON, QDate(2024, 5, 1), NOON,
                                           TransitCalc::Months, &charts, nullptr, f->planetOrbs, f->houseOrbs, nullptr,
                                           {}),
             4);
    QCOMPARE(charts.size(), 5);
    const QList<int> days = {31, 29, 29, 29};
    for (int k = 0; k < 4; ++k) {
        const Radix &c = charts.at(k + 1);
        QCOMPARE(int(c.fix.monat), k + 1);
        QCOMPARE(int(c.fix.tag), days.at(k));
        QCOMPARE(c.horoTyp, quint8(2));
        QVERIFY(c.planetPos.at(0) > 0.0);
    }
    // Kept charts are independent values, also where consecutive charts share
    // equal lists to save memory.
    QVERIFY(charts.at(1).planetPos.constData() != charts.at(2).planetPos.constData());
    QList<Radix> daily;
    QCOMPARE(f->run(nullptr, &daily, nullptr, {}, START.addDays(1)), 2);
    QCOMPARE(daily.at(0).planetTyp, daily.at(1).planetTyp);
    const QList<qint16> before = daily.at(1).planetTyp;
    const QList<qint8> signs = daily.at(1).planetZeichen;
    daily[0].planetTyp[0] = 0x0007;
    daily[0].planetZeichen[0] = qint8((signs[0] + 1) % 12);
    QCOMPARE(daily.at(1).planetTyp, before);
    QCOMPARE(daily.at(1).planetZeichen, signs);
    QCOMPARE(daily.at(0).planetTyp[0], qint16(0x0007));
}

QTEST_GUILESS_MAIN(TestTransitCalc)
#include "tst_transitcalc.moc"
