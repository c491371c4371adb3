// The calendar tab's month benchmark.
//
//   bench_calendarmonth [rounds]
//
// One month of the window's calendar as the tab computes it on its thread:
// every transit period of the 17 transiting bodies to the natal bodies and
// cusps with the default transit orbs, all events, and the entries per day
// (texts and glyphs), as the median of rounds of thread CPU time over the
// twelve months of 2025 (the month runs on one thread; CPU time does not
// count the time other programs take the cores). The window's target is a
// month in under 100 ms.
//
// Figures only; nothing here fails a build.

#include "AuInit.h"
#include "CalendarMonth.h"
#include "ChartService.h"
#include "DisplayZone.h"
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const EphemerisConfig ephemeris{QStringLiteral(VELMORA_EPHE_DIR)};
    swissEph()->apply(ephemeris);

    AuInit settings;
    ChartRequest request;
    request.person.tag = 14;
    request.person.monat = 3;
    request.person.jahr = 1879;
    request.person.zeit = 11.5;
    request.person.zeitzone = 0.6667f;
    request.person.laenge = 10.0;
    request.person.breite = 48.4;
    Radix birth;
    ChartService service;
    if (service.computeChart(request, settings, birth).failed()) {
        std::fprintf(stderr, "chart failed\n");
        return 1;
    }
    const ChartService::TransitSearchOrbs orbs = ChartService::transitSearchOrbs(settings);
    const DisplayZone zone = DisplayZone::iana(QStringLiteral("Europe/Berlin"));

    std::vector<double> perMonth;
    qsizetype entries = 0;
    for (int r = 0; r < rounds; ++r) {
        const double start = threadCpuNs();
        for (int month = 1; month <= 12; ++month) {
            double begin = 0.0, end = 0.0;
            CalendarMonth::range(QDate(2025, month, 1), zone, begin, end);
            QList<CalendarEvent> events;
            QList<TransitPeriod> periods;
            if (CalendarMonth::compute(birth, orbs.planets, orbs.houses, begin, end, ephemeris, CalendarEventOptions(),
                                       nullptr, &events, &periods)
                    .failed()) {
                std::fprintf(stderr, "month failed\n");
                return 1;
            }
            entries += CalendarMonth::entries(events, periods, begin, end, zone).size();
        }
        perMonth.push_back((threadCpuNs() - start) / 12.0 / 1e6);
    }
    std::sort(perMonth.begin(), perMonth.end());
    std::printf("calendar month (2025, median of %d rounds): %.1f ms thread CPU per month, %.0f entries per month\n",
                rounds, perMonth[perMonth.size() / 2], double(entries) / rounds / 12.0);
    return 0;
}
