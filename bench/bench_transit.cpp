// Transit search benchmark.
//
//   bench_transit [steps]      cost per step of the search against the bare
//                              ephemeris work (17 bodies + 1 house call per step)
//   bench_transit --memory N   peak RSS growth of an N-step search that keeps
//                              every transit chart and hit
//   bench_transit --parallel [steps] [threads]
//                              the search on several threads (default: a
//                              century day by day, all cores) against the
//                              single-threaded bare ephemeris cost
//   bench_transit --bare [steps]
//                              one pass of the bare ephemeris work, for
//                              instruction counts under callgrind
//   bench_transit --cli [steps]
//                              velmora-cli transits as a whole process (output
//                              to a file) against the bare ephemeris cost, and
//                              its peak memory
//
// Figures only; nothing here fails a build.

#include "AuInit.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TimeScale.h"
#include "TransitCalc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <ctime>
#include <swephexp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace zenta;

namespace {

Radix birthChart()
{
    Radix r;
    r.fix.tag = 14;
    r.fix.monat = 3;
    r.fix.jahr = 1879;
    r.fix.zeit = 11.5;
    r.fix.zeitzone = 1.0f;
    r.fix.laenge = 9.99;
    r.fix.breite = 48.4;
    ChartCalc::calculate(r, nullptr, 0);
    return r;
}

// CPU time of this thread: time the machine gave to other processes (two
// cores shared with builds, a virtual machine's stolen time) does not count.
class CpuTimer
{
public:
    void start() { m_start = now(); }
    qint64 nsecsElapsed() const { return now() - m_start; }

private:
    static qint64 now()
    {
        timespec ts;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    qint64 m_start = 0;
};

qint64 peakRssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The work no search can avoid: for every step's moment, 17 body positions
// and one house computation, called directly on the library.
double bareEphemeris(const Radix &radix, const QDate &start, int steps, double *checksum)
{
    CpuTimer t;
    t.start();
    QDate date = start;
    double sum = 0;
    for (int k = 0; k < steps; ++k) {
        const double jd = TimeScale::standardJulianDay(date, QTime(12, 0), radix.fix);
        double xx[6];
        char serr[AS_MAXCH];
        for (int i = 0; i < BODY_COUNT; ++i) {
            swe_calc_ut(jd, SwissEph::toSwissEphPlanet(i), SEFLG_SWIEPH | SEFLG_SPEED, xx, serr);
            sum += xx[0];
        }
        double cusps[13];
        double ascmc[10];
        swe_houses_ex(jd, SEFLG_SWIEPH, radix.fix.breite, radix.fix.laenge, 'P', cusps, ascmc);
        sum += cusps[1];
        date = date.addDays(1);
    }
    *checksum = sum;
    return double(t.nsecsElapsed());
}

double search(const Radix &radix, const AuInit &ini, const QDate &start, int steps, int *hitCount, bool keepCharts)
{
    QList<Radix> charts;
    QList<TransitAspekt> hits;
    CpuTimer t;
    t.start();
    const int done = TransitCalc::calcMultiTransit(radix, start, QTime(12, 0), start.addDays(steps - 1), QTime(12, 0),
                                                   TransitCalc::Days, keepCharts ? &charts : nullptr, &hits,
                                                   ini.orbenTransit, ini.orbenTransitHaus, nullptr, {});
    const double ns = double(t.nsecsElapsed());
    if (done != steps)
        std::fprintf(stderr, "search computed %d of %d steps\n", done, steps);
    *hitCount = int(hits.size());
    return ns;
}

int speed(int steps)
{
    const Radix radix = birthChart();
    const AuInit ini;
    const QDate start(1950, 1, 1);
    double bestBare = 1e300;
    double bestSearch = 1e300;
    double bestHitsOnly = 1e300;
    double checksum = 0;
    int hits = 0;
    // Warm the ephemeris file cache, then alternate so that both see the same machine state.
    bareEphemeris(radix, start, steps, &checksum);
    for (int round = 0; round < 9; ++round) {
        bestBare = qMin(bestBare, bareEphemeris(radix, start, steps, &checksum));
        bestSearch = qMin(bestSearch, search(radix, ini, start, steps, &hits, true));
        bestHitsOnly = qMin(bestHitsOnly, search(radix, ini, start, steps, &hits, false));
    }
    std::printf("transit search, %d daily steps from 1950-01-01, best of 9 rounds, thread CPU time\n", steps);
    std::printf("  bare ephemeris (%d bodies + houses): %8.2f us/step\n", BODY_COUNT, bestBare / steps / 1000.0);
    std::printf("  transit search (charts + hits kept): %8.2f us/step  (%d hits)\n", bestSearch / steps / 1000.0, hits);
    std::printf("  ratio search / bare:                 %8.3f  (target <= 1.15)\n", bestSearch / bestBare);
    std::printf("  search keeping no charts:            %8.2f us/step, ratio %.3f\n", bestHitsOnly / steps / 1000.0,
                bestHitsOnly / bestBare);
    std::printf("  (checksum %.3f)\n", checksum);
    return 0;
}

int memory(int steps)
{
    const Radix radix = birthChart();
    const AuInit ini;
    const QDate start(1900, 1, 1);
    const QDate end = start.addDays(steps - 1);
    // Touch both ends of the range so that the ephemeris files are open before the baseline.
    for (const QDate &d : {start, end}) {
        Radix warm;
        TransitCalc::calcTransit(radix, warm, d, QTime(12, 0));
    }
    const qint64 before = peakRssKb();
    QList<Radix> charts;
    QList<TransitAspekt> hits;
    const int done = TransitCalc::calcMultiTransit(radix, start, QTime(12, 0), end, QTime(12, 0), TransitCalc::Days,
                                                   &charts, &hits, ini.orbenTransit, ini.orbenTransitHaus, nullptr, {});
    const qint64 after = peakRssKb();
    const double perChart = double(after - before) * 1024.0 / done;
    std::printf("transit search memory, %d daily steps from 1900-01-01 (%d charts, %lld hits kept)\n", done,
                int(charts.size()), qlonglong(hits.size()));
    std::printf("  peak RSS before: %lld KB, after: %lld KB\n", before, after);
    std::printf("  growth: %.1f MB, %.0f bytes per kept chart (target <= 1536, hits included)\n",
                double(after - before) / 1024.0, perChart);
    return 0;
}

// Thread CPU time of the caller, nanoseconds.
qint64 threadCpuNs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

class CountingSink : public TransitCalc::Sink
{
public:
    qint64 hits = 0;
    void hit(const TransitAspekt &) override { ++hits; }
};

int parallel(int steps, int threads)
{
    const Radix radix = birthChart();
    const AuInit ini;
    const QDate start(1950, 1, 1);
    double checksum = 0;
    bareEphemeris(radix, start, steps, &checksum); // warm the file cache
    // One run, alternating: the bare cost, the search on one thread, the
    // search on all threads; best of five rounds of each.
    double bare = 1e300, single = 1e300, wall = 1e300, estimate = 1e300, total = 1e300;
    qint64 hitsSingle = 0, hitsParallel = 0;
    std::vector<qint64> workers;
    for (int round = 0; round < 5; ++round) {
        bare = qMin(bare, bareEphemeris(radix, start, steps, &checksum));

        CountingSink one;
        qint64 t0 = threadCpuNs();
        TransitCalc::search(radix, start, QTime(12, 0), start.addDays(steps - 1), QTime(12, 0), TransitCalc::Days,
                            ini.orbenTransit, ini.orbenTransitHaus, 1, swissEph()->config(), one);
        single = qMin(single, double(threadCpuNs() - t0));
        hitsSingle = one.hits;

        CountingSink many;
        QElapsedTimer clock;
        clock.start();
        t0 = threadCpuNs();
        TransitCalc::search(radix, start, QTime(12, 0), start.addDays(steps - 1), QTime(12, 0), TransitCalc::Days,
                            ini.orbenTransit, ini.orbenTransitHaus, threads, swissEph()->config(), many, &workers);
        const double caller = double(threadCpuNs() - t0);
        wall = qMin(wall, double(clock.nsecsElapsed()));
        hitsParallel = many.hits;
        double sum = caller, longest = caller;
        for (qint64 w : workers) {
            sum += double(w);
            longest = qMax(longest, double(w));
        }
        // On `threads` cores of its own the search takes at least as long as
        // its busiest thread and as its total work spread evenly.
        estimate = qMin(estimate, qMax(longest, sum / threads));
        total = qMin(total, sum);
    }
    std::printf("transit search on %d threads, %d daily steps from 1950-01-01 (default orbs, all pairs)\n", threads,
                steps);
    std::printf("  bare ephemeris, one thread:        %8.1f ms (thread CPU)\n", bare / 1e6);
    std::printf("  search, one thread:                %8.1f ms, ratio %.3f  (%lld hits)\n", single / 1e6, single / bare,
                qlonglong(hitsSingle));
    std::printf("  search, %d threads, CPU of all:     %8.1f ms, ratio %.3f\n", threads, total / 1e6, total / bare);
    std::printf("  search, %d threads, critical path:  %8.1f ms, ratio %.3f  (target <= 0.65; %lld hits)\n", threads,
                estimate / 1e6, estimate / bare, qlonglong(hitsParallel));
    std::printf("  (wall clock on this shared machine: %.1f ms, ratio %.3f; checksum %.3f)\n", wall / 1e6, wall / bare,
                checksum);
    return hitsSingle == hitsParallel ? 0 : 1;
}

// CPU time and peak memory of one velmora-cli run, output to a file.
bool runCli(const QStringList &args, double *cpuNs, qint64 *maxRssKb)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.json"));
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen(QFile::encodeName(out).constData(), "w", stdout);
        QList<QByteArray> bytes;
        for (const QString &a : args)
            bytes.append(a.toLocal8Bit());
        std::vector<char *> argv;
        QByteArray program = QByteArrayLiteral(VELMORA_CLI);
        argv.push_back(program.data());
        for (QByteArray &b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        execv(program.constData(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage = {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    *cpuNs = (double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)) * 1e9 +
             (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) * 1e3;
    *maxRssKb = usage.ru_maxrss;
    return true;
}

int cli(int steps)
{
    const Radix radix = birthChart();
    const QDate start(1950, 1, 1);
    const QString ephe = swissEph()->getEphePath();
    const auto args = [&](int n, bool periods) {
        QStringList a{QStringLiteral("transits"),  QStringLiteral("--json"),
                      QStringLiteral("--threads"), QStringLiteral("1"),
                      QStringLiteral("--date"),    QStringLiteral("1879-03-14"),
                      QStringLiteral("--time"),    QStringLiteral("11:30"),
                      QStringLiteral("--zone"),    QStringLiteral("1"),
                      QStringLiteral("--lon"),     QStringLiteral("9.99"),
                      QStringLiteral("--lat"),     QStringLiteral("48.4"),
                      QStringLiteral("--from"),    start.toString(Qt::ISODate),
                      QStringLiteral("--to"),      start.addDays(n - 1).toString(Qt::ISODate),
                      QStringLiteral("--ephe"),    ephe};
        if (periods)
            a.append(QStringLiteral("--periods"));
        return a;
    };
    double checksum = 0;
    bareEphemeris(radix, start, steps, &checksum);
    double bare = 1e300, whole = 1e300, empty = 1e300;
    qint64 rss = 0, rssEmpty = 0;
    for (int round = 0; round < 3; ++round) {
        bare = qMin(bare, bareEphemeris(radix, start, steps, &checksum));
        double ns = 0;
        qint64 kb = 0;
        if (!runCli(args(steps, false), &ns, &kb))
            return 1;
        whole = qMin(whole, ns);
        rss = kb;
        if (!runCli(args(1, false), &ns, &kb))
            return 1;
        empty = qMin(empty, ns);
        rssEmpty = kb;
    }
    // The periods cost root finding on the ephemeris for every hit: measured
    // once, over ten years.
    const int periodSteps = qMin(steps, 3653);
    const double barePeriods = bareEphemeris(radix, start, periodSteps, &checksum);
    double periods = 0;
    qint64 rssPeriods = 0;
    if (!runCli(args(periodSteps, true), &periods, &rssPeriods))
        return 1;
    std::printf("velmora-cli transits --json --threads 1, %d daily steps from 1950-01-01, output to a file\n", steps);
    std::printf("  bare ephemeris (this process, thread CPU): %8.1f ms\n", bare / 1e6);
    std::printf("  whole process, step hits:                  %8.1f ms, ratio %.3f  (target <= 1.15)\n", whole / 1e6,
                whole / bare);
    std::printf("  whole process, one step (start-up):        %8.1f ms\n", empty / 1e6);
    std::printf("  peak RSS: one step %lld KB, %d steps %lld KB, growth %.1f MB  (target <= 150 MB per 100,000)\n",
                rssEmpty, steps, rss, double(rss - rssEmpty) / 1024.0);
    std::printf("  --periods over %d steps: %.1f ms, ratio %.2f to their bare ephemeris cost, peak RSS %lld KB\n",
                periodSteps, periods / 1e6, periods / barePeriods, rssPeriods);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray env = qgetenv("SE_EPHE_PATH");
    swissEph()->setEphePath(env.isEmpty() ? QStringLiteral(VELMORA_EPHE_DIR) : QString::fromLocal8Bit(env));
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--bare")) {
        // One pass of the bare ephemeris work, for an instruction count:
        // valgrind --tool=callgrind --toggle-collect='*bareEphemeris*' bench_transit --bare N
        double checksum = 0;
        bareEphemeris(birthChart(), QDate(1950, 1, 1), args.value(2, QStringLiteral("3653")).toInt(), &checksum);
        std::printf("checksum %.3f\n", checksum);
        return 0;
    }
    if (args.value(1) == QLatin1String("--parallel"))
        return parallel(args.value(2, QStringLiteral("36525")).toInt(),
                        args.value(3, QString::number(qMax(1, QThread::idealThreadCount()))).toInt());
    if (args.value(1) == QLatin1String("--cli"))
        return cli(args.value(2, QStringLiteral("36525")).toInt());
    if (args.value(1) == QLatin1String("--memory"))
        return memory(args.value(2, QStringLiteral("100000")).toInt());
    return speed(args.value(1, QStringLiteral("20000")).toInt());
}
