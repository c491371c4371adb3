// Chart analysis benchmark.
//
//   bench_analysis [rounds]
//
// The analysis of a computed chart (patterns, declinations and parallels,
// dignities and dispositors, lots) without the fixed stars, and the fixed
// stars alone (one library position per catalogue star), each as the median
// of rounds of thread CPU time over 1000 (resp. 20) analyses.
//
// Figures only; nothing here fails a build.

#include "AspectRules.h"
#include "AuInit.h"
#include "ChartAnalysis.h"
#include "ChartService.h"
#include "FixedStars.h"
#include "Radix.h"
#include "SwissEph.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace zenta;

namespace {

double threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));

    AuInit settings;
    settings.aspektFlags = 0x107F; // every kind, planets
    ChartRequest request;
    request.person.tag = 1;
    request.person.monat = 6;
    request.person.jahr = 1990;
    request.person.zeit = 14.5;
    request.person.zeitzone = 1.0f;
    request.person.sommerzeit = 1.0f;
    request.person.laenge = 11.5755;
    request.person.breite = 48.1374;
    Radix chart;
    ChartService service;
    if (service.computeChart(request, settings, chart).code != 1) {
        std::fprintf(stderr, "chart failed\n");
        return 1;
    }
    AspectRules::keepShown(chart, settings);
    std::printf("catalogue: %d stars\n", int(FixedStars::catalogue().size()));

    std::vector<double> without, stars;
    int sink = 0;
    for (int r = 0; r < rounds; ++r) {
        double t0 = threadCpuNs();
        for (int i = 0; i < 1000; ++i)
            sink += int(analyse(chart, settings.options, AnalysisScope::WithoutFixedStars).patterns.size());
        without.push_back((threadCpuNs() - t0) / 1000.0);
        t0 = threadCpuNs();
        for (int i = 0; i < 20; ++i)
            sink += int(analyse(chart, settings.options).fixedStars.size());
        stars.push_back((threadCpuNs() - t0) / 20.0);
    }
    std::printf("analysis without fixed stars: median %.1f us per chart\n", median(without) / 1000.0);
    std::printf("analysis with fixed stars:    median %.1f us per chart\n", median(stars) / 1000.0);
    return sink < 0 ? 1 : 0;
}
