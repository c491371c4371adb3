// Every transit period of a range, against a brute-force scan: the library
// called directly at a fine step for every body and natal point, each orb
// boundary and exact moment bisected on its sign, without speeds,
// interpolation or stations.

#include "AuInit.h"
#include "CompletePeriods.h"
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
    swe_calc_ut(jd, SwissEph::toSwissEphPlanet(body), SEFLG_SWIEPH, xx, serr);
    return xx[0];
}

struct Fixture
{
    Radix radix;
    QList<float> planetOrbs = QList<float>(PLANET_ORB_COUNT, 0.0f);
    QList<float> houseOrbs = QList<float>(HOUSE_ORB_COUNT, 0.0f);

    Fixture()
    {
        for (int i = 0; i < BODY_COUNT; ++i)
            radix.planetPos[i] = std::fmod(7.77 + i * 21.3, 360.0);
        for (int h = 0; h < HOUSE_COUNT; ++h)
            radix.hausPos[h] = std::fmod(101.5 + h * 31.0, 360.0);
        // Wide orbs for the major aspects, narrow ones for the others, and a
        // few pairs left closed.
        const float planetOrb[ASPECT_KINDS] = {8.0f, 1.5f, 4.0f, 6.0f, 6.0f, 1.5f, 8.0f};
        const float houseOrb[ASPECT_KINDS] = {3.0f, 0.0f, 1.0f, 2.0f, 2.0f, 0.0f, 3.0f};
        for (int m = 0; m < ASPECT_KINDS; ++m) {
            for (int i = 0; i < BODY_COUNT; ++i) {
                for (int j = 0; j < BODY_COUNT; ++j)
                    planetOrbs[(m * BODY_COUNT + i) * BODY_COUNT + j] = (i + j) % 5 == 4 ? 0.0f : planetOrb[m];
                for (int h = 0; h < HOUSE_COUNT; ++h)
                    houseOrbs[(m * BODY_COUNT + i) * HOUSE_COUNT + h] = houseOrb[m];
            }
        }
    }
};

// The periods of one body and one natal point through one aspect on one side,
// sampled every `step` days and bisected to a hundredth of a second.
void bruteForce(int body, const QList<double> &sampled, double target, double orb, int natal, bool isHouse, int aspect,
                double begin, double end, double step, QList<TransitPeriod> &out)
{
    const auto dev = [&](double t) { return norm180(libraryLongitude(body, t) - target); };
    const auto bisect = [&](double a, double b, double level) {
        const bool aBelow = dev(a) - level < 0.0;
        while (b - a > 1e-7) {
            const double mid = 0.5 * (a + b);
            ((dev(mid) - level < 0.0) == aBelow ? a : b) = mid;
        }
        return 0.5 * (a + b);
    };
    TransitPeriod period;
    period.transitPlanet = body;
    period.radixObject = natal;
    period.isHouse = isHouse;
    period.aspect = aspect;
    double d0 = norm180(sampled.at(0) - target);
    bool inside = std::fabs(d0) <= orb;
    period.openBegin = inside;
    period.begin = begin;
    const int steps = int(std::ceil((end - begin) / step));
    double t0 = begin;
    for (int k = 1; k <= steps; ++k) {
        const double t1 = k == steps ? end : begin + k * step;
        const double d1 = norm180(sampled.at(k) - target);
        if (std::fabs(d1 - d0) < 180.0) {
            struct Hit
            {
                double t;
                int level;
            };
            QList<Hit> hits;
            for (int level : {-1, 0, 1}) {
                const double value = level * orb;
                if ((d0 - value < 0.0) != (d1 - value < 0.0))
                    hits.append({bisect(t0, t1, value), level});
            }
            std::sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) { return a.t < b.t; });
            for (const Hit &hit : std::as_const(hits)) {
                if (hit.level == 0) {
                    if (inside)
                        period.exact.append(hit.t);
                } else if (!inside) {
                    period.begin = hit.t;
                    period.openBegin = false;
                    period.exact.clear();
                    inside = true;
                } else {
                    period.end = hit.t;
                    period.openEnd = false;
                    out.append(period);
                    period.exact.clear();
                    inside = false;
                }
            }
        }
        t0 = t1;
        d0 = d1;
    }
    if (inside) {
        period.end = end;
        period.openEnd = true;
        out.append(period);
    }
}

QList<TransitPeriod> reference(const Fixture &f, double begin, double end, double step,
                               const AspectRules::MinorOrbs &minor)
{
    QList<TransitPeriod> out;
    const int steps = int(std::ceil((end - begin) / step));
    for (int body = 0; body < BODY_COUNT; ++body) {
        QList<double> sampled;
        for (int k = 0; k <= steps; ++k)
            sampled.append(libraryLongitude(body, k == steps ? end : begin + k * step));
        for (int m = 0; m < ASPECT_KINDS; ++m) {
            const int angle = ASPECT_ANGLES[m];
            for (int object = 0; object < BODY_COUNT + HOUSE_COUNT; ++object) {
                const bool isHouse = object >= BODY_COUNT;
                const int natal = isHouse ? object - BODY_COUNT : object;
                const double orb = isHouse ? f.houseOrbs.at((m * BODY_COUNT + body) * HOUSE_COUNT + natal)
                                           : f.planetOrbs.at((m * BODY_COUNT + body) * BODY_COUNT + natal);
                if (orb <= 0.0)
                    continue;
                const double lon = isHouse ? f.radix.hausPos.at(natal) : f.radix.planetPos.at(natal);
                bruteForce(body, sampled, lon + angle, orb, natal, isHouse, angle, begin, end, step, out);
                if (angle != 0 && angle != 180)
                    bruteForce(body, sampled, lon - angle, orb, natal, isHouse, angle, begin, end, step, out);
            }
        }
        // The minor kinds: one orb for every pair and cusp.
        for (int k = 0; k < MINOR_ASPECT_KINDS; ++k) {
            const double orb = double(minor.orb[size_t(k)]);
            if (orb <= 0.0)
                continue;
            const int angle = MINOR_ASPECT_ANGLES[k];
            for (int object = 0; object < BODY_COUNT + HOUSE_COUNT; ++object) {
                const bool isHouse = object >= BODY_COUNT;
                const int natal = isHouse ? object - BODY_COUNT : object;
                const double lon = isHouse ? f.radix.hausPos.at(natal) : f.radix.planetPos.at(natal);
                bruteForce(body, sampled, lon + angle, orb, natal, isHouse, angle, begin, end, step, out);
                bruteForce(body, sampled, lon - angle, orb, natal, isHouse, angle, begin, end, step, out);
            }
        }
    }
    return out;
}

bool pairBefore(const TransitPeriod &a, const TransitPeriod &b)
{
    return std::make_tuple(a.transitPlanet, a.isHouse, a.radixObject, a.aspect, a.begin) <
           std::make_tuple(b.transitPlanet, b.isHouse, b.radixObject, b.aspect, b.begin);
}

QString describe(const TransitPeriod &p)
{
    return QStringLiteral("body %1 %2 %3 angle %4 from %5 to %6 (%7 exact)")
        .arg(p.transitPlanet)
        .arg(p.isHouse ? QStringLiteral("house") : QStringLiteral("natal"))
        .arg(p.radixObject)
        .arg(p.aspect)
        .arg(TimeScale::isoText(p.begin), TimeScale::isoText(p.end))
        .arg(p.exact.size());
}

double seconds(double days)
{
    return std::fabs(days) * 86400.0;
}

} // namespace

class TestCompletePeriods : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPeriodOfAMonth_data();
    void everyPeriodOfAMonth();
    void aStepSearchMissesWhatTheCompleteListHolds();
    void threadsGiveTheSameList();
    void aPassAcrossAWindowBorderIsOnePeriod();
    void cancelGivesNothing();
};

void TestCompletePeriods::initTestCase()
{
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
}

void TestCompletePeriods::everyPeriodOfAMonth_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("withMinor");
    // Mercury turning retrograde (1 April 2024) and the Moon's node turning.
    QTest::newRow("spring 2024") << QDateTime(QDate(2024, 3, 20), QTime(7, 13), Qt::UTC) << 31 << false;
    // Mercury, Saturn and Neptune turning retrograde in July 2025.
    QTest::newRow("summer 2025") << QDateTime(QDate(2025, 6, 30), QTime(23, 0), Qt::UTC) << 32 << false;
    // The four minor kinds switched on, each with its own orb.
    QTest::newRow("spring 2024, minor kinds") << QDateTime(QDate(2024, 3, 20), QTime(7, 13), Qt::UTC) << 31 << true;
}

void TestCompletePeriods::everyPeriodOfAMonth()
{
    QFETCH(QDateTime, from);
    QFETCH(int, days);
    QFETCH(bool, withMinor);
    const Fixture f;
    const double begin = TimeScale::julianDay(from);
    const double end = begin + days;
    AspectRules::MinorOrbs minor;
    if (withMinor)
        minor.orb = {{1.5f, 1.25f, 1.0f, 0.75f}};

    QList<TransitPeriod> found;
    bool complete = false;
    const CalcStatus status = CompletePeriodFinder::find(f.radix, f.planetOrbs, f.houseOrbs, begin, end, 1,
                                                         EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)}, nullptr,
                                                         &found, &complete, nullptr, minor);
    QVERIFY2(!status.failed(), qPrintable(status.reason));
    QVERIFY(complete);
    // In time order as handed over.
    for (qsizetype k = 1; k < found.size(); ++k)
        QVERIFY(found.at(k - 1).begin <= found.at(k).begin);

    // A quarter of an hour is far below the shortest period of these orbs.
    QList<TransitPeriod> expected = reference(f, begin, end, 0.25 / 24.0, minor);
    if (withMinor) {
        // Each minor kind holds periods of its own.
        for (int k = 0; k < MINOR_ASPECT_KINDS; ++k)
            QVERIFY(std::count_if(found.cbegin(), found.cend(),
                                  [k](const TransitPeriod &p) { return p.aspect == MINOR_ASPECT_ANGLES[k]; }) > 10);
    }
    std::sort(found.begin(), found.end(), pairBefore);
    std::sort(expected.begin(), expected.end(), pairBefore);
    // Every body and the Moon's short passes are among them.
    QVERIFY(expected.size() > 300);
    int moonPeriods = 0;
    for (const TransitPeriod &p : std::as_const(expected))
        moonPeriods += p.transitPlanet == 1 && !p.openBegin && !p.openEnd && p.end - p.begin < 0.5 ? 1 : 0;
    QVERIFY(moonPeriods > 100);

    for (qsizetype k = 0; k < qMin(found.size(), expected.size()); ++k) {
        const TransitPeriod &p = found.at(k);
        const TransitPeriod &r = expected.at(k);
        const QByteArray what = (describe(p) + QStringLiteral(" / expected ") + describe(r)).toUtf8();
        QVERIFY2(p.transitPlanet == r.transitPlanet && p.isHouse == r.isHouse && p.radixObject == r.radixObject &&
                     p.aspect == r.aspect,
                 what.constData());
        QVERIFY2(p.openBegin == r.openBegin && p.openEnd == r.openEnd, what.constData());
        QVERIFY2(seconds(p.begin - r.begin) < 1.0, what.constData());
        QVERIFY2(seconds(p.end - r.end) < 1.0, what.constData());
        QVERIFY2(p.exact.size() == r.exact.size(), what.constData());
        for (qsizetype e = 0; e < p.exact.size(); ++e)
            QVERIFY2(seconds(p.exact.at(e) - r.exact.at(e)) < 1.0,
                     qPrintable(QString::fromUtf8(what) +
                                QStringLiteral(" exact off by %1 s").arg(seconds(p.exact.at(e) - r.exact.at(e)))));
    }
    QCOMPARE(found.size(), expected.size());
}

void TestCompletePeriods::aStepSearchMissesWhatTheCompleteListHolds()
{
    // Daily steps at noon: the Moon's short passes between two noons are not
    // seen by the step search, and its periods are fewer than the complete list.
    const Fixture f;
    struct Hits : TransitCalc::Sink
    {
        QList<TransitAspekt> hits;
        QList<double> jd;
        void hit(const TransitAspekt &hit) override { hits.append(hit); }
        void step(int, const QDate &, const QTime &, Radix &chart) override { jd.append(chart.jd); }
    } sink;
    const EphemerisConfig ephemeris{QStringLiteral(VELMORA_EPHE_DIR)};
    TransitCalc::search(f.radix, QDate(2024, 3, 1), QTime(12, 0), QDate(2024, 3, 31), QTime(12, 0), TransitCalc::Days,
                        f.planetOrbs, f.houseOrbs, 1, ephemeris, sink);
    QList<TransitPeriod> stepped;
    bool complete = false;
    QVERIFY(!TransitPeriodFinder::findAll(f.radix, f.planetOrbs, f.houseOrbs, sink.hits, sink.jd, 1, ephemeris, nullptr,
                                          &stepped, &complete)
                 .failed());
    QList<TransitPeriod> all;
    QVERIFY(!CompletePeriodFinder::find(f.radix, f.planetOrbs, f.houseOrbs, sink.jd.constFirst(), sink.jd.constLast(),
                                        1, ephemeris, nullptr, &all)
                 .failed());
    const auto moon = [](const QList<TransitPeriod> &list) {
        return std::count_if(list.cbegin(), list.cend(), [](const TransitPeriod &p) { return p.transitPlanet == 1; });
    };
    QVERIFY2(moon(all) > moon(stepped) + 50, qPrintable(QStringLiteral("%1 / %2").arg(moon(all)).arg(moon(stepped))));
    // Every period the steps found is in the complete list, to the second.
    for (const TransitPeriod &p : std::as_const(stepped)) {
        const bool listed = std::any_of(all.cbegin(), all.cend(), [&p](const TransitPeriod &q) {
            return q.transitPlanet == p.transitPlanet && q.isHouse == p.isHouse && q.radixObject == p.radixObject &&
                   q.aspect == p.aspect && seconds(q.begin - p.begin) < 1.0 && seconds(q.end - p.end) < 1.0 &&
                   q.exact.size() == p.exact.size();
        });
        QVERIFY2(listed, qPrintable(describe(p)));
    }
}

void TestCompletePeriods::threadsGiveTheSameList()
{
    const Fixture f;
    const EphemerisConfig ephemeris{QStringLiteral(VELMORA_EPHE_DIR)};
    const double begin = TimeScale::julianDay(QDateTime(QDate(2023, 11, 5), QTime(0, 0), Qt::UTC));
    QList<TransitPeriod> one;
    QList<TransitPeriod> three;
    QVERIFY(!CompletePeriodFinder::find(f.radix, f.planetOrbs, f.houseOrbs, begin, begin + 2000, 1, ephemeris, nullptr,
                                        &one)
                 .failed());
    QVERIFY(!CompletePeriodFinder::find(f.radix, f.planetOrbs, f.houseOrbs, begin, begin + 2000, 3, ephemeris, nullptr,
                                        &three)
                 .failed());
    QVERIFY(one.size() > 1000);
    QCOMPARE(three, one);
}

void TestCompletePeriods::aPassAcrossAWindowBorderIsOnePeriod()
{
    // A long range is scanned window by window; the same passes, to the same
    // moments, come from a range that holds the border inside one window.
    const Fixture f;
    const EphemerisConfig ephemeris{QStringLiteral(VELMORA_EPHE_DIR)};
    const double begin = TimeScale::julianDay(QDateTime(QDate(2021, 2, 3), QTime(4, 5), Qt::UTC));
    const double later = begin + 1300;
    const double end = begin + 1700;
    QList<TransitPeriod> whole;
    QList<TransitPeriod> tail;
    QVERIFY(!CompletePeriodFinder::find(f.radix, f.planetOrbs, f.houseOrbs, begin, end, 2, ephemeris, nullptr, &whole)
                 .failed());
    QVERIFY(!CompletePeriodFinder::find(f.radix, f.planetOrbs, f.houseOrbs, later, end, 1, ephemeris, nullptr, &tail)
                 .failed());
    const auto same = [](const TransitPeriod &a, const TransitPeriod &b) {
        if (!(a.transitPlanet == b.transitPlanet && a.isHouse == b.isHouse && a.radixObject == b.radixObject &&
              a.aspect == b.aspect && a.openEnd == b.openEnd && seconds(a.begin - b.begin) < 0.01 &&
              seconds(a.end - b.end) < 0.01 && a.exact.size() == b.exact.size()))
            return false;
        for (qsizetype k = 0; k < a.exact.size(); ++k)
            if (seconds(a.exact.at(k) - b.exact.at(k)) >= 0.01)
                return false;
        return true;
    };
    int checked = 0;
    int acrossBorder = 0;
    for (const TransitPeriod &p : std::as_const(tail)) {
        if (p.openBegin)
            continue;
        ++checked;
        acrossBorder += p.begin < begin + 4 * 366.0 && p.end > begin + 4 * 366.0 ? 1 : 0;
        QVERIFY2(std::any_of(whole.cbegin(), whole.cend(), [&](const TransitPeriod &q) { return same(p, q); }),
                 qPrintable(describe(p)));
    }
    QVERIFY(checked > 1000);
    QVERIFY(acrossBorder > 3);
    // And no pass is cut in two at the border.
    for (const TransitPeriod &p : std::as_const(whole)) {
        if (p.begin >= later && !p.openEnd)
            QVERIFY2(std::any_of(tail.cbegin(), tail.cend(), [&](const TransitPeriod &q) { return same(p, q); }),
                     qPrintable(describe(p)));
    }
}

void TestCompletePeriods::cancelGivesNothing()
{
    const Fixture f;
    const std::atomic<bool> cancel{true};
    QList<TransitPeriod> out;
    bool complete = true;
    const double begin = TimeScale::julianDay(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    QVERIFY(!CompletePeriodFinder::find(f.radix, f.planetOrbs, f.houseOrbs, begin, begin + 100, 2,
                                        EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)}, &cancel, &out, &complete)
                 .failed());
    QVERIFY(!complete);
    QVERIFY(out.isEmpty());
}

QTEST_GUILESS_MAIN(TestCompletePeriods)
#include "tst_completeperiods.moc"
