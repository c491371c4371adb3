#include "RetrogradePeriods.h"

#include "Radix.h"

namespace zenta {

namespace {

bool isRetrograde(const Radix &chart, int body)
{
    return body >= 0 && body < chart.planetTyp.size() && (chart.planetTyp.at(body) & PLANET_RETROGRADE);
}

} // namespace

QList<RetrogradePeriod> retrogradePeriods(const QList<Radix> &charts, int body)
{
    QList<RetrogradePeriod> periods;
    bool inside = false;
    for (int step = 0; step < charts.size(); ++step) {
        const bool retro = isRetrograde(charts.at(step), body);
        if (retro && !inside) {
            periods.append({step, -1});
            inside = true;
        } else if (!retro && inside) {
            // The period ends at the first step at which the body is direct again.
            periods.last().endStep = step;
            inside = false;
        }
    }
    return periods;
}

QList<QList<RetrogradePeriod>> retrogradePeriodsPerBody(const QList<Radix> &charts)
{
    int bodies = 0;
    for (const Radix &chart : charts)
        bodies = qMax(bodies, int(chart.planetTyp.size()));
    QList<QList<RetrogradePeriod>> periods;
    periods.reserve(bodies);
    for (int body = 0; body < bodies; ++body)
        periods.append(retrogradePeriods(charts, body));
    return periods;
}

} // namespace zenta
