#include "TransitCalc.h"

#include "Calculations.h"
#include "ChartCalc.h"
#include "Orben.h"
#include "Radix.h"

#include <cmath>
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

// Orbs of one pair, by aspect index, with the largest of them.
struct PairOrbs
{
    // Orb tables hold floats; keeping them as floats halves the working set
    // of the inner loop (about 500 pairs) so that it stays in the L1 cache.
    float orb[ASPECT_KINDS];
    float maxOrb;
};

PairOrbs makePairOrbs(const QList<float> &table, bool house, int body, int other)
{
    PairOrbs p;
    p.maxOrb = -1.0f;
    for (int m = 0; m < ASPECT_KINDS; ++m) {
        p.orb[m] = house ? Orben::houseOrb(table, m, body, other) : Orben::partnerOrb(table, m, body, other);
        if (p.orb[m] > p.maxOrb) // a NaN orb never matches and is left out
            p.maxOrb = p.orb[m];
    }
    return p;
}

// The first aspect angle in table order whose orb holds the two longitudes, or
// NONE: the same answer as Calculations::checkAspekt tried angle by angle, but
// this runs about 3,500 times per step. The distance is reduced once per pair,
// and only the angles within the pair's largest orb of it are tried (the others
// cannot pass).
Q_ALWAYS_INLINE int firstAspect(double moving, double fixed, const PairOrbs &p)
{
    if (!(p.maxOrb >= 0.0f))
        return NONE;
    double d = std::fabs(fixed - moving);
    if (d > 180.0 && d < 360.0) {
        d = 360.0 - d;
    } else if (d >= 360.0) {
        Calculations::checkAspekt(moving, fixed, 0, 0.0, d);
    }
    // Candidates m satisfy |d - 30 m| <= maxOrb, that is
    // ceil((d - maxOrb) / 30) <= m <= floor((d + maxOrb) / 30). The margin of
    // 1e-9 covers every rounding of this estimate; for most pairs the range is
    // empty and no angle is tried at all.
    constexpr double STEP = 1.0 / 30.0;
    constexpr double MARGIN = 1e-9;
    const double lo = (d - double(p.maxOrb)) * STEP - MARGIN;
    const double hi = (d + double(p.maxOrb)) * STEP + MARGIN;
    const int first = lo <= 0.0 ? 0 : int(lo) + (double(int(lo)) < lo ? 1 : 0);
    const int last = qMin(ASPECT_KINDS - 1, int(hi));
    for (int m = first; m <= last; ++m) {
        if (double(p.orb[m]) >= std::fabs(d - ASPECT_ANGLES[m]))
            return ASPECT_ANGLES[m];
    }
    return NONE;
}

// Consecutive transit charts often carry equal small lists (the retrograde
// flags, the signs, the houses of the bodies); letting the kept chart share the
// previous step's list instead of holding a copy keeps a long search small.
template<typename T>
void shareIfEqual(QList<T> &list, const QList<T> &previous)
{
    if (list.constData() != previous.constData() && list == previous)
        list = previous;
}

void shareWithPrevious(Radix &chart, const Radix &previous)
{
    shareIfEqual(chart.planetTyp, previous.planetTyp);
    shareIfEqual(chart.planetZeichen, previous.planetZeichen);
    shareIfEqual(chart.planetHaus, previous.planetHaus);
    shareIfEqual(chart.hausZeichen, previous.hausZeichen);
}

// Moments of the steps, so that every hit carries the moment its period
// began, whether or not the caller keeps the charts. A local-time QDateTime
// costs a time-zone lookup, so each is built once, when the first hit that
// starts at its step is emitted.
class StepMoments
{
public:
    void reserve(qsizetype n)
    {
        m_dates.reserve(n);
        m_times.reserve(n);
        m_built.reserve(n);
    }
    // Seconds are dropped, as when the chart's decimal clock time is formed.
    void append(const QDate &date, const QTime &time)
    {
        m_dates.append(date);
        m_times.append(QTime(time.hour(), time.minute()));
        m_built.append(QDateTime());
    }
    QDateTime at(int step)
    {
        if (step < 0 || step >= m_dates.size())
            return QDateTime();
        QDateTime &moment = m_built[step];
        if (!moment.isValid())
            moment = QDateTime(m_dates.at(step), m_times.at(step));
        return moment;
    }

private:
    QList<QDate> m_dates;
    QList<QTime> m_times;
    QList<QDateTime> m_built;
};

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
    std::vector<PairOrbs> planetOrb(planetState.size());
    std::vector<PairOrbs> houseOrb(houseState.size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            planetOrb[size_t(i) * n + j] = makePairOrbs(planetOrbs, false, i, j);
        for (int h = 0; h < HOUSE_COUNT; ++h)
            houseOrb[size_t(i) * HOUSE_COUNT + h] = makePairOrbs(houseOrbs, true, i, h);
    }

    StepMoments moments;
    const qint64 expected = countSteps(startDate, startTime, endDate, endTime, unit, 1'000'000);

    if (expected > 0 && expected < 1'000'000)
        moments.reserve(expected);
    const qsizetype firstChart = charts ? charts->size() : 0;
    if (charts) {
        // Growing a list of charts step by step would copy it again and again;
        // reserve the known number of steps (bounded, for absurd ranges).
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
        hit.dateTime = moments.at(state.start);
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
        moments.append(date, time);

        const double *tpos = chart.planetPos.constData();
        const double *rpos = radix.planetPos.constData();
        const double *cusps = radix.hausPos.constData();

        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const int found = firstAspect(tpos[i], rpos[j], planetOrb[size_t(i) * n + j]);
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
                const int found = firstAspect(tpos[i], cusps[h], houseOrb[size_t(i) * HOUSE_COUNT + h]);
                PairState &state = houseState[size_t(i) * HOUSE_COUNT + h];
                if (found != state.aspect) {
                    if (state.aspect != NONE && state.start != NONE && hits)
                        emitHit(i, h, true, state, step - 1);
                    state.aspect = found;
                    state.start = found != NONE ? step : NONE;
                }
            }
        }

        if (charts) {
            if (step > 0)
                shareWithPrevious(chart, charts->constLast());
            charts->append(chart);
        }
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
