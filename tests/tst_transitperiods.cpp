// Transit periods with exact moments, and the search on several threads.
//
// The moments are checked against a reference computed here with the library
// called directly: the separation sampled finely and bisected on its sign,
// without the speeds and the station handling the program uses.

#include "AuInit.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TimeScale.h"
#include "TransitCalc.h"
#include "TransitPeriods.h"

#include <QtTest>
#include <cmath>
#include <swephexp.h>

using namespace zenta;

namespace {

const QTime NOON(12, 0);

double norm180(double x)
{
    x = std::fmod(x, 360.0);
    if (x > 180.0)
        x -= 360.0;
    else if (x <= -180.0)
        x += 360.0;
    return x;
}

double libraryLongitude(int body, double jd)
{
    double xx[6] = {};
    char serr[AS_MAXCH];
    swe_calc_ut(jd, SwissEph::toSwissEphPlanet(body), SEFLG_SWIEPH | SEFLG_SPEED, xx, serr);
    return xx[0];
}

// The period of a pair around one moment within orb, by plain sampling and
// bisection.
struct Reference
{
    bool openBegin = false;
    bool openEnd = false;
    double begin = 0.0;
    double end = 0.0;
    QList<double> exact;
};

Reference referencePeriod(int body, double natal, int aspect, double orb, double t0, double rangeBegin, double rangeEnd,
                          double sampleDays)
{
    const double lon0 = libraryLongitude(body, t0);
    const double target = std::fabs(norm180(lon0 - natal - aspect)) <= std::fabs(norm180(lon0 - natal + aspect))
                              ? natal + aspect
                              : natal - aspect;
    const auto dev = [&](double t) { return norm180(libraryLongitude(body, t) - target); };
    const auto bisect = [&](double inside, double outside, const std::function<bool(double)> &isInside) {
        while (std::fabs(outside - inside) > 1e-7) {
            const double mid = 0.5 * (inside + outside);
            (isInside(mid) ? inside : outside) = mid;
        }
        return 0.5 * (inside + outside);
    };
    const auto withinOrb = [&](double t) { return std::fabs(dev(t)) <= orb; };

    Reference ref;
    double t = t0;
    for (;;) {
        if (t <= rangeBegin) {
            ref.openBegin = true;
            ref.begin = rangeBegin;
            break;
        }
        const double prev = qMax(rangeBegin, t - sampleDays);
        if (!withinOrb(prev)) {
            ref.begin = bisect(t, prev, withinOrb);
            break;
        }
        t = prev;
    }
    t = t0;
    for (;;) {
        if (t >= rangeEnd) {
            ref.openEnd = true;
            ref.end = rangeEnd;
            break;
        }
        const double next = qMin(rangeEnd, t + sampleDays);
        if (!withinOrb(next)) {
            ref.end = bisect(t, next, withinOrb);
            break;
        }
        t = next;
    }
    for (double a = ref.begin; a < ref.end; a += sampleDays) {
        const double b = qMin(ref.end, a + sampleDays);
        const bool negative = dev(a) < 0.0;
        if (negative != (dev(b) < 0.0))
            ref.exact.append(bisect(a, b, [&](double x) { return (dev(x) < 0.0) == negative; }));
    }
    return ref;
}

// Collects what a search hands over.
class Collector : public TransitCalc::Sink
{
public:
    int cancelAfter = -1; // cancel once this step was handed over
    QList<TransitAspekt> hits;
    QList<double> jd;
    QList<QDate> dates;
    bool cancelled() override { return cancelAfter >= 0 && jd.size() > cancelAfter; }
    void hit(const TransitAspekt &hit) override { hits.append(hit); }
    void step(int index, const QDate &date, const QTime &, Radix &chart) override
    {
        QCOMPARE(index, int(jd.size()));
        jd.append(chart.jd);
        dates.append(date);
    }
};

struct Search
{
    Radix radix;
    QList<float> planetOrbs = QList<float>(PLANET_ORB_COUNT, 0.0f);
    QList<float> houseOrbs = QList<float>(HOUSE_ORB_COUNT, 0.0f);

    Search()
    {
        radix.fix.laenge = 13.4;
        radix.fix.breite = 52.5;
        radix.fix.zeitzone = 1.0f;
        for (int i = 0; i < BODY_COUNT; ++i)
            radix.planetPos[i] = std::fmod(7.77 + i * 21.3, 360.0);
        for (int h = 0; h < HOUSE_COUNT; ++h)
            radix.hausPos[h] = std::fmod(101.5 + h * 30.0, 360.0);
    }
    void openPlanet(int aspectIndex, int body, int natal, float orb)
    {
        planetOrbs[aspectIndex * BODY_COUNT * BODY_COUNT + body * BODY_COUNT + natal] = orb;
    }
    void openHouse(int aspectIndex, int body, int house, float orb)
    {
        houseOrbs[aspectIndex * BODY_COUNT * HOUSE_COUNT + body * HOUSE_COUNT + house] = orb;
    }

    Collector run(const QDate &from, const QDate &to, int unit = TransitCalc::Days, int threads = 1)
    {
        Collector c;
        const int steps = TransitCalc::search(radix, from, NOON, to, NOON, unit, planetOrbs, houseOrbs, threads,
                                              EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)}, c)
                              .code;
        if (steps != c.jd.size())
            qWarning() << "steps" << steps << "handed over" << c.jd.size();
        return c;
    }

    QList<TransitPeriod> periods(const Collector &c, int body)
    {
        TransitPeriodFinder finder(radix, planetOrbs, houseOrbs, c.jd.constFirst(), c.jd.constLast());
        QList<TransitPeriod> out;
        for (const TransitAspekt &hit : c.hits) {
            if (hit.transitPlanet == body && !finder.periodsOf(
                                                 hit, [&](int k) { return c.jd.at(k); }, &out))
                qWarning() << "ephemeris failed";
        }
        return out;
    }
};

double seconds(double days)
{
    return std::fabs(days) * 86400.0;
}

// Compares a period with the reference computed around its step.
void checkAgainstReference(const Search &s, const Collector &c, const TransitPeriod &p, double sampleDays)
{
    const double natal = p.isHouse ? s.radix.hausPos.at(p.radixObject) : s.radix.planetPos.at(p.radixObject);
    TransitPeriodFinder finder(s.radix, s.planetOrbs, s.houseOrbs, c.jd.constFirst(), c.jd.constLast());
    const double orb = finder.orbOf(p.transitPlanet, p.radixObject, p.isHouse, p.aspect);
    const Reference ref = referencePeriod(p.transitPlanet, natal, p.aspect, orb, c.jd.at(p.stepIndex),
                                          c.jd.constFirst(), c.jd.constLast(), sampleDays);
    QCOMPARE(p.openBegin, ref.openBegin);
    QCOMPARE(p.openEnd, ref.openEnd);
    QVERIFY2(seconds(p.begin - ref.begin) < 1.0, qPrintable(QString::number(seconds(p.begin - ref.begin))));
    QVERIFY2(seconds(p.end - ref.end) < 1.0, qPrintable(QString::number(seconds(p.end - ref.end))));
    QCOMPARE(p.exact.size(), ref.exact.size());
    for (int k = 0; k < p.exact.size(); ++k)
        QVERIFY2(seconds(p.exact.at(k) - ref.exact.at(k)) < 1.0,
                 qPrintable(QString::number(seconds(p.exact.at(k) - ref.exact.at(k)))));
    QVERIFY(std::is_sorted(p.exact.cbegin(), p.exact.cend()));
    for (double t : p.exact)
        QVERIFY(t >= p.begin && t <= p.end);
}

bool sameHit(const TransitAspekt &a, const TransitAspekt &b)
{
    return a.dateTime == b.dateTime && a.transitPlanet == b.transitPlanet && a.radixObject == b.radixObject &&
           a.aspect == b.aspect && a.isHouse == b.isHouse && a.startIndex == b.startIndex && a.endIndex == b.endIndex;
}

void compareHits(const QList<TransitAspekt> &a, const QList<TransitAspekt> &b)
{
    QCOMPARE(a.size(), b.size());
    for (int k = 0; k < a.size(); ++k)
        QVERIFY2(sameHit(a.at(k), b.at(k)), qPrintable(QStringLiteral("hit %1 differs").arg(k)));
}

// Saturn's two stations of 2023: the longitudes it turns at.
void saturnLoop(double &low, double &high)
{
    low = 360.0;
    high = 0.0;
    const double from = TimeScale::julianDay(QDateTime(QDate(2023, 5, 1), QTime(0, 0), Qt::UTC));
    for (double t = from; t < from + 240.0; t += 0.25) {
        const double lon = libraryLongitude(6, t);
        low = qMin(low, lon);
        high = qMax(high, lon);
    }
}

} // namespace

class TestTransitPeriods : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void moonPeriods();
    void saturnRetrogradeLoop_data();
    void saturnRetrogradeLoop();
    void aspectToHouseCusp();
    void coarseStepsFindEveryPeriod();
    void julianDayRoundTrip();
    void parallelEqualsSingleThreaded_data();
    void parallelEqualsSingleThreaded();
    void cancelKeepsWhatWasFound_data();
    void cancelKeepsWhatWasFound();
    void truncatedHitsEqualAShorterSearch();
    void periodFailureCarriesItsReason_data();
    void periodFailureCarriesItsReason();
};

void TestTransitPeriods::initTestCase()
{
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
}

void TestTransitPeriods::moonPeriods()
{
    Search s;
    const AuInit defaults;
    s.planetOrbs = defaults.orbenTransit;
    const Collector c = s.run(QDate(2024, 3, 1), QDate(2024, 5, 31));
    const QList<TransitPeriod> periods = s.periods(c, 1);
    QVERIFY(periods.size() >= 20);
    for (const TransitPeriod &p : periods) {
        checkAgainstReference(s, c, p, 0.01);
        // The Moon passes in a few hours: one exact moment per closed period.
        if (!p.openBegin && !p.openEnd)
            QCOMPARE(p.exact.size(), 1);
        QVERIFY(p.end - p.begin < 0.5);
    }
}

void TestTransitPeriods::saturnRetrogradeLoop_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("openBegin");
    QTest::addColumn<bool>("openEnd");
    QTest::addColumn<int>("exactCount");
    QTest::newRow("whole loop") << QDate(2022, 10, 1) << QDate(2024, 10, 1) << false << false << 3;
    QTest::newRow("open at the end") << QDate(2022, 10, 1) << QDate(2023, 9, 30) << false << true << 2;
    QTest::newRow("open at the start") << QDate(2023, 7, 1) << QDate(2024, 10, 1) << true << false << 2;
    QTest::newRow("open at both ends") << QDate(2023, 7, 1) << QDate(2023, 12, 31) << true << true << 1;
}

void TestTransitPeriods::saturnRetrogradeLoop()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, openBegin);
    QFETCH(bool, openEnd);
    QFETCH(int, exactCount);

    // A natal Sun in the middle of Saturn's loop, with an orb that holds the
    // whole loop: one period, three passes.
    double low = 0, high = 0;
    saturnLoop(low, high);
    QVERIFY(high - low > 5.0);
    Search s;
    s.radix.planetPos[0] = 0.5 * (low + high);
    s.openPlanet(0, 6, 0, float(0.5 * (high - low) + 1.0));
    const Collector c = s.run(from, to);
    const QList<TransitPeriod> periods = s.periods(c, 6);
    QCOMPARE(periods.size(), 1);
    const TransitPeriod &p = periods.constFirst();
    QCOMPARE(p.openBegin, openBegin);
    QCOMPARE(p.openEnd, openEnd);
    QCOMPARE(p.exact.size(), exactCount);
    if (openBegin)
        QCOMPARE(p.begin, c.jd.constFirst());
    if (openEnd)
        QCOMPARE(p.end, c.jd.constLast());
    checkAgainstReference(s, c, p, 0.25);
}

void TestTransitPeriods::aspectToHouseCusp()
{
    // The cusp of house 5 a square behind the Sun of mid-March 2024.
    Search s;
    const double sunLon =
        libraryLongitude(0, TimeScale::julianDay(QDateTime(QDate(2024, 3, 15), QTime(7, 0), Qt::UTC)));
    s.radix.hausPos[4] = std::fmod(sunLon - 90.0 + 360.0, 360.0);
    s.openHouse(3, 0, 4, 1.5f);
    const Collector c = s.run(QDate(2024, 3, 1), QDate(2024, 3, 31));
    QList<TransitPeriod> periods;
    TransitPeriodFinder finder(s.radix, s.planetOrbs, s.houseOrbs, c.jd.constFirst(), c.jd.constLast());
    for (const TransitAspekt &hit : c.hits)
        QVERIFY(finder.periodsOf(
            hit, [&](int k) { return c.jd.at(k); }, &periods));
    QCOMPARE(periods.size(), 1);
    const TransitPeriod &p = periods.constFirst();
    QVERIFY(p.isHouse);
    QCOMPARE(p.radixObject, 4);
    QCOMPARE(p.aspect, 90);
    QCOMPARE(p.exact.size(), 1);
    // The Sun moves about a degree a day: 3 days for an orb of 1.5 on each side.
    QVERIFY(p.end - p.begin > 2.5 && p.end - p.begin < 3.5);
    checkAgainstReference(s, c, p, 0.05);

    // Applying before the exact moment, separating after it.
    QVERIFY(finder.isApplying(p, p.exact.constFirst() - 0.5));
    QVERIFY(!finder.isApplying(p, p.exact.constFirst() + 0.5));
    QVERIFY(!finder.isApplying(p, p.end + 1.0));
}

void TestTransitPeriods::coarseStepsFindEveryPeriod()
{
    // With a month step the Moon is within a wide orb at several steps in a
    // row; each of them lies in a period of its own.
    Search s;
    s.openPlanet(0, 1, 0, 60.0f);
    const Collector c = s.run(QDate(2024, 1, 1), QDate(2027, 1, 1), TransitCalc::Months);
    const QList<TransitPeriod> periods = s.periods(c, 1);
    int stepsInOrb = 0;
    for (const TransitAspekt &hit : c.hits)
        stepsInOrb += hit.transitPlanet == 1 ? hit.endIndex - hit.startIndex + 1 : 0;
    QVERIFY(stepsInOrb >= 3);
    QCOMPARE(periods.size(), stepsInOrb);
    for (const TransitPeriod &p : periods) {
        checkAgainstReference(s, c, p, 0.05);
        QVERIFY(p.end - p.begin < 11.0);
    }
}

void TestTransitPeriods::julianDayRoundTrip()
{
    const QDateTime moment(QDate(2024, 2, 29), QTime(23, 59, 59), Qt::UTC);
    const double jd = TimeScale::julianDay(moment);
    QCOMPARE(jd, 2460370.5 - 1.0 / 86400.0); // 2024-03-01T00:00Z is JD 2460370.5
    QCOMPARE(TimeScale::toDateTime(jd), moment);
    QCOMPARE(TimeScale::isoText(jd), QStringLiteral("2024-02-29T23:59:59Z"));
    QCOMPARE(TimeScale::isoText(jd + 0.4 / 86400.0), QStringLiteral("2024-02-29T23:59:59Z"));
}

void TestTransitPeriods::parallelEqualsSingleThreaded_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("threads");
    QTest::newRow("days, 2 threads") << int(TransitCalc::Days) << QDate(2025, 12, 31) << 2;
    QTest::newRow("days, 3 threads") << int(TransitCalc::Days) << QDate(2025, 12, 31) << 3;
    QTest::newRow("days, 8 threads") << int(TransitCalc::Days) << QDate(2025, 12, 31) << 8;
    QTest::newRow("months, 2 threads") << int(TransitCalc::Months) << QDate(2060, 1, 31) << 2;
    QTest::newRow("fewer steps than a block") << int(TransitCalc::Days) << QDate(2024, 1, 5) << 4;
}

void TestTransitPeriods::parallelEqualsSingleThreaded()
{
    QFETCH(int, unit);
    QFETCH(QDate, to);
    QFETCH(int, threads);
    Search s;
    const AuInit defaults;
    s.planetOrbs = defaults.orbenTransit;
    s.houseOrbs = defaults.orbenTransitHaus;
    const QDate from(2024, 1, 1);
    const Collector single = s.run(from, to, unit, 1);
    const Collector parallel = s.run(from, to, unit, threads);
    QVERIFY(single.hits.size() > 10);
    QCOMPARE(parallel.jd, single.jd);
    QCOMPARE(parallel.dates, single.dates);
    compareHits(parallel.hits, single.hits);

    // The periods of those hits, bit for bit the same on any number of threads.
    const EphemerisConfig ephemeris{QStringLiteral(VELMORA_EPHE_DIR)};
    QList<TransitPeriod> singlePeriods, parallelPeriods;
    bool singleComplete = false, parallelComplete = false;
    QVERIFY(!TransitPeriodFinder::findAll(s.radix, s.planetOrbs, s.houseOrbs, single.hits, single.jd, 1, ephemeris,
                                          nullptr, &singlePeriods, &singleComplete)
                 .failed());
    QVERIFY(!TransitPeriodFinder::findAll(s.radix, s.planetOrbs, s.houseOrbs, single.hits, single.jd, threads,
                                          ephemeris, nullptr, &parallelPeriods, &parallelComplete)
                 .failed());
    QVERIFY(singleComplete && parallelComplete);
    QVERIFY(singlePeriods.size() >= single.hits.size());
    QVERIFY(parallelPeriods == singlePeriods);

    // The list interface gives the same as well.
    QList<TransitAspekt> listed;
    QList<Radix> charts;
    const int steps = TransitCalc::calcMultiTransit(s.radix, from, NOON, to, NOON, unit, &charts, &listed, s.planetOrbs,
                                                    s.houseOrbs, nullptr, {});
    QCOMPARE(steps, single.jd.size());
    QCOMPARE(charts.size(), single.jd.size());
    compareHits(listed, single.hits);
}

void TestTransitPeriods::cancelKeepsWhatWasFound_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("cancelAfter");
    QTest::newRow("1 thread") << 1 << 200;
    QTest::newRow("2 threads") << 2 << 200;
    QTest::newRow("2 threads, first step") << 2 << 0;
}

void TestTransitPeriods::cancelKeepsWhatWasFound()
{
    QFETCH(int, threads);
    QFETCH(int, cancelAfter);
    Search s;
    const AuInit defaults;
    s.planetOrbs = defaults.orbenTransit;
    s.houseOrbs = defaults.orbenTransitHaus;
    const QDate from(2024, 1, 1);

    Collector cancelled;
    cancelled.cancelAfter = cancelAfter;
    const int steps =
        TransitCalc::search(s.radix, from, NOON, QDate(2030, 1, 1), NOON, TransitCalc::Days, s.planetOrbs, s.houseOrbs,
                            threads, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)}, cancelled)
            .code;
    QCOMPARE(steps, cancelAfter + 1);
    // The same as a search that ended at the last step computed.
    const Collector shorter = s.run(from, from.addDays(cancelAfter));
    QCOMPARE(cancelled.jd, shorter.jd);
    compareHits(cancelled.hits, shorter.hits);
}

void TestTransitPeriods::truncatedHitsEqualAShorterSearch()
{
    Search s;
    const AuInit defaults;
    s.planetOrbs = defaults.orbenTransit;
    s.houseOrbs = defaults.orbenTransitHaus;
    const QDate from(2024, 1, 1);
    const Collector full = s.run(from, from.addDays(399));
    for (int steps : {1, 2, 57, 200, 399, 400}) {
        const Collector shorter = s.run(from, from.addDays(steps - 1));
        compareHits(TransitCalc::truncateHits(full.hits, steps), shorter.hits);
    }
    QVERIFY(TransitCalc::truncateHits(full.hits, 0).isEmpty());
}

void TestTransitPeriods::periodFailureCarriesItsReason_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("1 thread") << 1;
    QTest::newRow("2 threads") << 2;
    QTest::newRow("8 threads") << 8;
}

// The library computes Chiron only until the end of 4649 (universal time). A
// Chiron period still within orb there cannot be followed further: the
// period search fails with that reason, keeps the periods of the hits before
// and drops those after, whichever thread took which hit.
void TestTransitPeriods::periodFailureCarriesItsReason()
{
    QFETCH(int, threads);
    constexpr int SUN = 0;
    constexpr int CHIRON = 12;
    const double first = swe_julday(4649, 7, 1, 12.0, SE_GREG_CAL);
    const QList<double> stepJd{first, swe_julday(4650, 7, 1, 12.0, SE_GREG_CAL)};
    Search s;
    s.radix.planetPos[SUN] = libraryLongitude(SUN, first);
    s.radix.planetPos[CHIRON] = libraryLongitude(CHIRON, first);
    s.openPlanet(0, SUN, SUN, 1.0f);
    s.openPlanet(0, CHIRON, CHIRON, 30.0f); // Chiron moves far less in a year
    TransitAspekt sun;
    sun.transitPlanet = SUN;
    sun.radixObject = SUN;
    TransitAspekt chiron = sun;
    chiron.transitPlanet = chiron.radixObject = CHIRON;
    chiron.endIndex = 1;
    const QList<TransitAspekt> hits{sun, chiron, sun};

    QList<TransitPeriod> periods;
    bool complete = true;
    const CalcStatus status =
        TransitPeriodFinder::findAll(s.radix, s.planetOrbs, s.houseOrbs, hits, stepJd, threads,
                                     EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)}, nullptr, &periods, &complete);
    QVERIFY(status.failed());
    QVERIFY2(status.reason.startsWith(QStringLiteral("Chiron lässt sich für den ")), qPrintable(status.reason));
    QVERIFY2(status.reason.endsWith(QStringLiteral("reichen für Chiron vom 03.01.0675 bis 31.12.4649")),
             qPrintable(status.reason));
    QVERIFY(!complete);

    // The first hit's periods, as one finder gives them; nothing of the later hits.
    TransitPeriodFinder finder(s.radix, s.planetOrbs, s.houseOrbs, stepJd.constFirst(), stepJd.constLast());
    QList<TransitPeriod> expected;
    QVERIFY(finder.periodsOf(
        sun, [&stepJd](int k) { return stepJd.value(k); }, &expected));
    QVERIFY(!expected.isEmpty());
    for (TransitPeriod &p : expected)
        p.hitIndex = 0;
    QVERIFY(periods == expected);
}

QTEST_GUILESS_MAIN(TestTransitPeriods)
#include "tst_transitperiods.moc"
