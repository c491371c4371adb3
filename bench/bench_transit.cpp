// Transit search benchmark.
//
//   bench_transit [steps]      cost per step of the search against the bare
//                              ephemeris work (17 bodies + 1 house call per step)
//   bench_transit --memory N   peak RSS growth of an N-step search that keeps
//                              every transit chart and hit
//
// Figures only; nothing here fails a build.

#include "AuInit.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TransitCalc.h"

#include <QCoreApplication>
#include <ctime>
#include <QFile>
#include <cstdio>
#include <swephexp.h>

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
        const double jd = Calculations::julianDay(short(date.day()), short(date.month()), short(date.year()),
                                                  12.0 - radix.fix.zeitzone, true);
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
    std::printf("  bare ephemeris (17 bodies + houses): %8.2f us/step\n", bestBare / steps / 1000.0);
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray env = qgetenv("SE_EPHE_PATH");
    swissEph()->setEphePath(env.isEmpty() ? QStringLiteral(VELMORA_EPHE_DIR) : QString::fromLocal8Bit(env));
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--memory"))
        return memory(args.value(2, QStringLiteral("100000")).toInt());
    return speed(args.value(1, QStringLiteral("20000")).toInt());
}
