// The one helper that starts computing threads: items handed on in order
// whatever the number of threads, every worker computing with the
// configuration it was given, and no worker left running when a run ends early.

#include "ComputeThread.h"
#include "SwissEph.h"

#include <QtTest>
#include <swephexp.h>
#include <thread>

using namespace zenta;

namespace {

// Counts the worker threads alive: a thread-local object is destroyed when its
// thread ends, before a join of that thread returns.
std::atomic<int> liveWorkers{0};
std::atomic<int> startedWorkers{0};

struct AliveWhileThreadRuns
{
    AliveWhileThreadRuns()
    {
        ++liveWorkers;
        ++startedWorkers;
    }
    ~AliveWhileThreadRuns() { --liveWorkers; }
};

void markThreadAlive()
{
    thread_local AliveWhileThreadRuns alive;
    Q_UNUSED(alive)
}

struct Item
{
    int index = -1;
    double longitude = 0.0;
    QString path;
};

constexpr double FIRST_JD = 2451545.0;
constexpr double STEP_DAYS = 1.3;

} // namespace

class TestComputeThread : public QObject
{
    Q_OBJECT

private slots:
    void itemsInOrderOnEveryThreadCount_data();
    void itemsInOrderOnEveryThreadCount();
    void earlyStopJoinsEveryWorker_data();
    void earlyStopJoinsEveryWorker();
    void siderealReachesEveryWorker_data();
    void siderealReachesEveryWorker();
};

void TestComputeThread::itemsInOrderOnEveryThreadCount_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("ahead");
    QTest::newRow("1 thread") << 1 << 1;
    QTest::newRow("2 threads") << 2 << 8;
    QTest::newRow("8 threads") << 8 << 32;
    QTest::newRow("8 threads, one item ahead") << 8 << 1;
}

void TestComputeThread::itemsInOrderOnEveryThreadCount()
{
    QFETCH(int, threads);
    QFETCH(int, ahead);
    constexpr int COUNT = 300;
    const EphemerisConfig config{QStringLiteral(VELMORA_EPHE_DIR)};

    int next = 0;
    QList<Item> consumed;
    const bool finished =
        OrderedParallel<Item>(config, threads, ahead)
            .run(
                [&next](Item &item) {
                    if (next >= COUNT)
                        return false;
                    item.index = next++;
                    return true;
                },
                [](Item &item, int, const std::atomic<bool> &) {
                    double lat = 0, dist = 0, speed = 0;
                    swissEph()->calcPlanet(0, FIRST_JD + item.index * STEP_DAYS, item.longitude, lat, dist, speed);
                    item.path = swissEph()->getEphePath();
                },
                [&consumed](Item &item) {
                    consumed.append(item);
                    return true;
                });
    QVERIFY(finished);
    QCOMPARE(consumed.size(), COUNT);

    // The library called directly in this thread is the independent side.
    swe_set_ephe_path(QByteArray(VELMORA_EPHE_DIR).data());
    for (int k = 0; k < COUNT; ++k) {
        QCOMPARE(consumed.at(k).index, k);
        QCOMPARE(consumed.at(k).path, config.path);
        double xx[6] = {};
        char serr[AS_MAXCH];
        QVERIFY(swe_calc_ut(FIRST_JD + k * STEP_DAYS, SE_SUN, SEFLG_SWIEPH | SEFLG_SPEED, xx, serr) >= 0);
        QCOMPARE(consumed.at(k).longitude, xx[0]);
    }
}

void TestComputeThread::earlyStopJoinsEveryWorker_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("2 threads") << 2;
    QTest::newRow("8 threads") << 8;
}

// The consumer stops at the first item while the workers are still busy with
// later ones (they run until they see the stop): run() returns only after
// every one of them has ended.
void TestComputeThread::earlyStopJoinsEveryWorker()
{
    QFETCH(int, threads);
    startedWorkers = 0;
    int next = 0;
    QList<int> consumed;
    const bool finished = OrderedParallel<int>(EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)}, threads, threads * 4)
                              .run(
                                  [&next](int &item) {
                                      item = next++;
                                      return true; // endless: only the stop ends it
                                  },
                                  [](int &item, int, const std::atomic<bool> &stop) {
                                      markThreadAlive();
                                      while (item > 0 && !stop.load())
                                          std::this_thread::yield();
                                  },
                                  [&consumed](int &item) {
                                      consumed.append(item);
                                      return false;
                                  });
    QVERIFY(!finished);
    QCOMPARE(consumed, QList<int>{0});
    QVERIFY(startedWorkers.load() >= 1);
    QCOMPARE(liveWorkers.load(), 0);
}

void TestComputeThread::siderealReachesEveryWorker_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("in the calling thread") << 1;
    QTest::newRow("4 worker threads") << 4;
}

void TestComputeThread::siderealReachesEveryWorker()
{
    // The ayanamsa is the library's per-thread state: a worker that were not
    // handed it would compute tropical longitudes, about 24 degrees off.
    QFETCH(int, threads);
    constexpr int COUNT = 60;
    const EphemerisConfig config{QStringLiteral(VELMORA_EPHE_DIR), Zodiac::Sidereal, SE_SIDM_LAHIRI};
    int next = 0;
    QList<Item> consumed;
    const bool finished =
        OrderedParallel<Item>(config, threads, threads * 2)
            .run(
                [&next](Item &item) {
                    if (next >= COUNT)
                        return false;
                    item.index = next++;
                    return true;
                },
                [](Item &item, int, const std::atomic<bool> &) {
                    double lat = 0, dist = 0, speed = 0;
                    swissEph()->calcPlanet(1, FIRST_JD + item.index * STEP_DAYS, item.longitude, lat, dist, speed);
                },
                [&consumed](Item &item) {
                    consumed.append(item);
                    return true;
                });
    QVERIFY(finished);
    QCOMPARE(consumed.size(), COUNT);
    swissEph()->setZodiac(Zodiac::Tropical, 0);

    swe_set_ephe_path(QByteArray(VELMORA_EPHE_DIR).data());
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    for (int k = 0; k < COUNT; ++k) {
        double xx[6] = {};
        char serr[AS_MAXCH];
        QVERIFY(swe_calc_ut(FIRST_JD + k * STEP_DAYS, SE_MOON, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_SIDEREAL, xx, serr) >=
                0);
        QCOMPARE(consumed.at(k).longitude, xx[0]);
    }
    swe_set_sid_mode(SE_SIDM_FAGAN_BRADLEY, 0, 0);
}

QTEST_GUILESS_MAIN(TestComputeThread)
#include "tst_computethread.moc"
