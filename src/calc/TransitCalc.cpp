#include "TransitCalc.h"

#include "Calculations.h"
#include "ChartCalc.h"
#include "Orben.h"
#include "Radix.h"

#include <vector>

namespace zenta {

namespace {

constexpr int NONE = -1;

struct PairState
{
    int aspect = NONE; // active aspect angle
    int start = NONE;  // step at which it began
};

bool isAfter(const QDate &date, const QTime &time, const QDate &endDate, const QTime &endTime)
{
    if (date != endDate)
        return date > endDate;
    return time > endTime;
}

// The step moment as the kept chart carries it: seconds are dropped when the
// chart's decimal clock time is formed.
QDateTime stepMoment(const QDate &date, const QTime &time)
{
    return QDateTime(date, QTime(time.hour(), time.minute()));
}

} // namespace

int TransitCalc::calcTransit(const Radix &radix, Radix &out, const QDate &date, const QTime &time)
{
    // allocate() clears the chart as well.
    out.allocate(radix.anzahl);
    out.fix.laenge = radix.fix.laenge;
    out.fix.breite = radix.fix.breite;
    out.fix.zeitzone = radix.fix.zeitzone;
    out.fix.sommerzeit = 0.0;
    out.fix.tag = qint16(date.day());
    out.fix.monat = qint16(date.month());
    out.fix.jahr = qint16(date.year());
    out.fix.zeit = Calculations::timeToDecimal(short(time.hour()), short(time.minute()));
    out.hausSystem = radix.hausSystem;
    out.horoTyp = HoroTransit;
    return ChartCalc::calculate(out, nullptr, HoroTransit);
}

int TransitCalc::incDate(QDate &date, QTime &time, int unit, int count)
{
    switch (unit) {
    case Minutes:
    case Hours: {
        // A step of minutes or hours is a span of time: crossing midnight moves
        // the date on as well, so a search in small steps always reaches its end.
        // UTC keeps the arithmetic free of summer-time gaps.
        const qint64 secs = qint64(count) * (unit == Minutes ? 60 : 3600);
        const QDateTime next = QDateTime(date, time, Qt::UTC).addSecs(secs);
        date = next.date();
        time = next.time();
        return Ok;
    }
    case Days:
        date = date.addDays(count);
        return Ok;
    case Weeks:
        date = date.addDays(qint64(7) * count);
        return Ok;
    case Months:
        date = date.addMonths(count);
        return Ok;
    case Years:
        date = date.addYears(count);
        return Ok;
    default:
        return BadUnit;
    }
}

qint64 TransitCalc::countSteps(const QDate &startDate, const QTime &startTime, const QDate &endDate,
                               const QTime &endTime, int unit, qint64 limit)
{
    QDate date = startDate;
    QTime time = startTime;
    qint64 steps = 0;
    while (!isAfter(date, time, endDate, endTime) && steps < limit) {
        ++steps;
        if (incDate(date, time, unit, 1) != Ok)
            return steps == 1 ? 1 : -1;
    }
    return steps;
}

int TransitCalc::calcMultiTransit(const Radix &radix, const QDate &startDate, const QTime &startTime,
                                  const QDate &endDate, const QTime &endTime, int unit, QList<Radix> *charts,
                                  QList<TransitAspekt> *hits, const QList<float> &planetOrbs,
                                  const QList<float> &houseOrbs, bool *abort, const Progress &progress)
{
    const int n = qMax(0, qMin<int>(radix.anzahl, radix.planetPos.size()));
    std::vector<PairState> planetState(size_t(n) * size_t(n));
    std::vector<PairState> houseState(size_t(n) * HOUSE_COUNT);

    // The orbs do not change during a search: look each one up once.
    std::vector<double> planetOrb(planetState.size() * ASPECT_KINDS);
    std::vector<double> houseOrb(houseState.size() * ASPECT_KINDS);
    for (int i = 0; i < n; ++i) {
        for (int m = 0; m < ASPECT_KINDS; ++m) {
            for (int j = 0; j < n; ++j)
                planetOrb[(size_t(i) * n + j) * ASPECT_KINDS + m] = Orben::partnerOrb(planetOrbs, m, i, j);
            for (int h = 0; h < HOUSE_COUNT; ++h)
                houseOrb[(size_t(i) * HOUSE_COUNT + h) * ASPECT_KINDS + m] = Orben::houseOrb(houseOrbs, m, i, h);
        }
    }

    // Moments of the steps, so that every hit carries the moment its period
    // began, whether or not the caller keeps the charts.
    QList<QDateTime> moments;

    const qsizetype firstChart = charts ? charts->size() : 0;
    if (charts) {
        // Growing a list of charts step by step would copy it again and again;
        // reserve the known number of steps (bounded, for absurd ranges).
        const qint64 expected = countSteps(startDate, startTime, endDate, endTime, unit, 1'000'000);
        if (expected > 0 && expected < 1'000'000)
            charts->reserve(firstChart + expected);
    }

    auto emitHit = [&](int i, int object, bool isHouse, const PairState &state, int endIndex) {
        TransitAspekt hit;
        hit.transitPlanet = i;
        hit.radixObject = object;
        hit.isHouse = isHouse;
        hit.aspect = state.aspect;
        hit.startIndex = state.start;
        hit.endIndex = endIndex;
        hit.dateTime = moments.value(state.start);
        hits->append(hit);
    };

    QDate date = startDate;
    QTime time = startTime;
    int step = 0;
    Radix chart;
    while (!(abort && *abort) && !isAfter(date, time, endDate, endTime)) {
        const int rc = calcTransit(radix, chart, date, time);
        if (rc != ChartCalc::Ok)
            return rc;
        moments.append(stepMoment(date, time));

        const double *tpos = chart.planetPos.constData();
        const double *rpos = radix.planetPos.constData();
        const double *cusps = radix.hausPos.constData();

        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const double *orbs = &planetOrb[(size_t(i) * n + j) * ASPECT_KINDS];
                int found = NONE;
                for (int m = 0; m < ASPECT_KINDS; ++m) {
                    double d;
                    if (Calculations::checkAspekt(tpos[i], rpos[j], ASPECT_ANGLES[m], orbs[m], d)) {
                        found = ASPECT_ANGLES[m];
                        break;
                    }
                }
                PairState &state = planetState[size_t(i) * n + j];
                if (found != state.aspect) {
                    if (state.aspect != NONE && state.start != NONE && hits)
                        emitHit(i, j, false, state, step - 1);
                    state.aspect = found;
                    state.start = found != NONE ? step : NONE;
                }
            }
        }
        for (int i = 0; i < n; ++i) {
            for (int h = 0; h < HOUSE_COUNT; ++h) {
                const double *orbs = &houseOrb[(size_t(i) * HOUSE_COUNT + h) * ASPECT_KINDS];
                int found = NONE;
                for (int m = 0; m < ASPECT_KINDS; ++m) {
                    double d;
                    if (Calculations::checkAspekt(tpos[i], cusps[h], ASPECT_ANGLES[m], orbs[m], d)) {
                        found = ASPECT_ANGLES[m];
                        break;
                    }
                }
                PairState &state = houseState[size_t(i) * HOUSE_COUNT + h];
                if (found != state.aspect) {
                    if (state.aspect != NONE && state.start != NONE && hits)
                        emitHit(i, h, true, state, step - 1);
                    state.aspect = found;
                    state.start = found != NONE ? step : NONE;
                }
            }
        }

        if (charts)
            charts->append(chart);
        if (progress)
            progress(step, date, time);
        ++step;
        if (incDate(date, time, unit, 1) != Ok)
            break;
    }

    if (hits && n > 0) {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const PairState &state = planetState[size_t(i) * n + j];
                if (state.aspect != NONE && state.start != NONE)
                    emitHit(i, j, false, state, step - 1);
            }
        for (int i = 0; i < n; ++i)
            for (int h = 0; h < HOUSE_COUNT; ++h) {
                const PairState &state = houseState[size_t(i) * HOUSE_COUNT + h];
                if (state.aspect != NONE && state.start != NONE)
                    emitHit(i, h, true, state, step - 1);
            }
    }
    return step;
}

} // namespace zenta
