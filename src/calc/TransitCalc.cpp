#include "TransitCalc.h"

#include "ComputeThread.h"

#include "AspectRules.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "Orben.h"
#include "Radix.h"

#include "SwissEph.h"
#include "TimeScale.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <ctime>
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
// NONE: the same answer as AspectRules::firstWithinOrb tried angle by angle, but
// this runs about 3,500 times per step. The distance is reduced once per pair,
// and only the angles within the pair's largest orb of it are tried (the others
// cannot pass). The minor kinds have one orb each for every pair; they are
// tried only when one is switched on (minorLargest not negative).
Q_ALWAYS_INLINE int firstAspect(double moving, double fixed, const PairOrbs &p, const AspectRules::MinorOrbs &minor,
                                float minorLargest)
{
    if (!(p.maxOrb >= 0.0f) && !(minorLargest >= 0.0f))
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
    if (minorLargest >= 0.0f) {
        for (int m = 0; m < MINOR_ASPECT_KINDS; ++m) {
            if (double(minor.orb[size_t(m)]) >= std::fabs(d - MINOR_ASPECT_ANGLES[m]))
                return MINOR_ASPECT_ANGLES[m];
        }
    }
    return NONE;
}

// Consecutive transit charts often carry equal small lists (the retrograde
// flags, the signs, the houses of the bodies); letting the kept chart share the
// previous step's list instead of holding a copy keeps a long search small.
template<typename T> void shareIfEqual(QList<T> &list, const QList<T> &previous)
{
    if (list.constData() != previous.constData() && list == previous)
        list = previous;
}

} // namespace

void TransitCalc::shareWithPrevious(Radix &chart, const Radix &previous)
{
    shareIfEqual(chart.planetTyp, previous.planetTyp);
    shareIfEqual(chart.planetZeichen, previous.planetZeichen);
    shareIfEqual(chart.planetHaus, previous.planetHaus);
    shareIfEqual(chart.hausZeichen, previous.hausZeichen);
}

namespace {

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
    // To the second, as the chart's decimal clock time is formed.
    void append(const QDate &date, const QTime &time)
    {
        m_dates.append(date);
        m_times.append(QTime(time.hour(), time.minute(), time.second()));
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

int TransitCalc::calcTransit(const Radix &radix, Radix &out, const QDate &date, const QTime &time, QString *reason)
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
    // Seconds count: a start taken from another zone's midnight falls on
    // seconds of a local mean time.
    out.fix.zeit = Calculations::timeToDecimal(short(time.hour()), short(time.minute())) + time.second() / 3600.0;
    out.hausSystem = radix.hausSystem;
    out.horoTyp = HoroTransit;
    return ChartCalc::calculate(out, nullptr, HoroTransit, reason);
}

void TransitCalc::standardClock(const Radix &radix, double jdUt, QDate &date, QTime &time)
{
    // The standard offset shifts the moment before it is rounded to the
    // second, as a local mean time offset carries seconds of its own.
    const QDateTime clock = TimeScale::toDateTimeSeconds(jdUt + double(radix.fix.zeitzone) / 24.0);
    date = clock.date();
    time = clock.time();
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
    case Days: date = date.addDays(count); return Ok;
    case Weeks: date = date.addDays(qint64(7) * count); return Ok;
    case Months: date = date.addMonths(count); return Ok;
    case Years: date = date.addYears(count); return Ok;
    default: return BadUnit;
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

namespace {

// The pair tables of one search: orbs looked up once, and the aspect each pair
// forms at one step. The charts of the steps are independent of each other and
// are computed by the workers together with these codes; the periods, which
// depend on the order of the steps, are followed by the calling thread alone.
struct PairTables
{
    int n = 0;
    std::vector<PairOrbs> planetOrb; // n x n, transit body i, birth body j
    std::vector<PairOrbs> houseOrb;  // n x 12
    AspectRules::MinorOrbs minor;
    float minorLargest = -1.0f;

    PairTables(const Radix &radix, const QList<float> &planetOrbs, const QList<float> &houseOrbs,
               const AspectRules::MinorOrbs &minorOrbs)
        : n(qMax(0, qMin(int(radix.anzahl), int(radix.planetPos.size()))))
        , planetOrb(size_t(n) * size_t(n))
        , houseOrb(size_t(n) * HOUSE_COUNT)
        , minor(minorOrbs)
        , minorLargest(minorOrbs.largest())
    {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                planetOrb[size_t(i) * n + j] = makePairOrbs(planetOrbs, false, i, j);
            for (int h = 0; h < HOUSE_COUNT; ++h)
                houseOrb[size_t(i) * HOUSE_COUNT + h] = makePairOrbs(houseOrbs, true, i, h);
        }
    }
    size_t pairCount() const { return planetOrb.size() + houseOrb.size(); }

    // Aspect angle of every pair (planet pairs, then house pairs), NONE for none.
    void findAspects(const Radix &radix, const Radix &chart, qint16 *found) const
    {
        const double *tpos = chart.planetPos.constData();
        const double *rpos = radix.planetPos.constData();
        const double *cusps = radix.hausPos.constData();
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                *found++ = qint16(firstAspect(tpos[i], rpos[j], planetOrb[size_t(i) * n + j], minor, minorLargest));
        for (int i = 0; i < n; ++i)
            for (int h = 0; h < HOUSE_COUNT; ++h)
                *found++ =
                    qint16(firstAspect(tpos[i], cusps[h], houseOrb[size_t(i) * HOUSE_COUNT + h], minor, minorLargest));
    }
};

// A run of consecutive steps computed by one worker.
struct Block
{
    int first = 0;
    int count = 0;
    std::vector<QDate> dates;
    std::vector<QTime> times;
    std::vector<Radix> charts;
    std::vector<int> results;
    // The reason of the block's first failed chart, carried with the block
    // from the worker to the calling thread.
    QString firstError;
    std::vector<qint16> found; // count x pairCount
};

// Hands out the steps in blocks, in order: the moments follow from one another
// (a month step adds to the previous date), so they are generated in one place.
class StepSource
{
public:
    StepSource(const QDate &date, const QTime &time, const QDate &endDate, const QTime &endTime, int unit)
        : m_date(date)
        , m_time(time)
        , m_endDate(endDate)
        , m_endTime(endTime)
        , m_unit(unit)
    {}
    bool exhausted() const { return m_done || isAfter(m_date, m_time, m_endDate, m_endTime); }
    void fill(Block &block, int maxCount)
    {
        block.first = m_next;
        block.dates.clear();
        block.times.clear();
        while (int(block.dates.size()) < maxCount && !exhausted()) {
            block.dates.push_back(m_date);
            block.times.push_back(m_time);
            ++m_next;
            // An unknown unit computes its first step and then ends the search.
            if (TransitCalc::incDate(m_date, m_time, m_unit, 1) != TransitCalc::Ok)
                m_done = true;
        }
        block.count = int(block.dates.size());
    }

private:
    QDate m_date;
    QTime m_time;
    QDate m_endDate;
    QTime m_endTime;
    int m_unit;
    int m_next = 0;
    bool m_done = false;
};

void computeBlock(const Radix &radix, const PairTables &tables, Block &block, const std::atomic<bool> &stop)
{
    const size_t pairs = tables.pairCount();
    block.charts.resize(size_t(block.count));
    block.results.assign(size_t(block.count), ChartCalc::Ok);
    block.found.resize(size_t(block.count) * pairs);
    for (int k = 0; k < block.count; ++k) {
        if (stop.load(std::memory_order_relaxed)) {
            block.count = k; // the rest is never looked at
            break;
        }
        Radix &chart = block.charts[size_t(k)];
        QString reason;
        block.results[size_t(k)] =
            TransitCalc::calcTransit(radix, chart, block.dates[size_t(k)], block.times[size_t(k)], &reason);
        if (block.results[size_t(k)] == ChartCalc::Ok)
            tables.findAspects(radix, chart, block.found.data() + size_t(k) * pairs);
        else if (block.firstError.isEmpty())
            block.firstError = reason;
    }
}

// Follows the pairs step by step in the calling thread and emits the hits.
class PeriodTracker
{
public:
    PeriodTracker(const PairTables &tables, TransitCalc::Sink &sink)
        : m_tables(tables)
        , m_sink(sink)
        , m_state(tables.pairCount())
        , m_last(tables.pairCount(), qint16(NONE))
        , m_keepMoments(sink.wantsHitMoments())
    {}

    void step(int step, const QDate &date, const QTime &time, const qint16 *found)
    {
        if (m_keepMoments)
            m_moments.append(date, time);
        advance(step, found);
    }

    // The periods still open after the last step computed: as if a step with
    // no aspect at all followed it, so they end at the last step, in pair order.
    void finish(int steps)
    {
        if (m_tables.n <= 0)
            return;
        const std::vector<qint16> none(m_last.size(), qint16(NONE));
        advance(steps, none.data());
    }

private:
    // Ends the periods of the pairs whose aspect changed at this step and
    // starts the new ones.
    void advance(int step, const qint16 *found)
    {
        // Most steps change no pair at all.
        if (std::memcmp(found, m_last.data(), m_last.size() * sizeof(qint16)) == 0)
            return;
        const int n = m_tables.n;
        const size_t planetPairs = m_tables.planetOrb.size();
        for (size_t p = 0; p < m_state.size(); ++p) {
            if (found[p] == m_last[p])
                continue;
            PairState &state = m_state[p];
            if (state.aspect != NONE && state.start != NONE) {
                if (p < planetPairs)
                    emitHit(int(p) / n, int(p) % n, false, state, step - 1);
                else
                    emitHit(int(p - planetPairs) / HOUSE_COUNT, int(p - planetPairs) % HOUSE_COUNT, true, state,
                            step - 1);
            }
            state.aspect = found[p];
            state.start = found[p] != NONE ? step : NONE;
        }
        std::memcpy(m_last.data(), found, m_last.size() * sizeof(qint16));
    }

    void emitHit(int i, int object, bool isHouse, const PairState &state, int endIndex)
    {
        TransitAspekt hit;
        hit.transitPlanet = i;
        hit.radixObject = object;
        hit.isHouse = isHouse;
        hit.aspect = state.aspect;
        hit.startIndex = state.start;
        hit.endIndex = endIndex;
        if (m_keepMoments)
            hit.dateTime = m_moments.at(state.start);
        m_sink.hit(hit);
    }

    const PairTables &m_tables;
    TransitCalc::Sink &m_sink;
    std::vector<PairState> m_state;
    std::vector<qint16> m_last;
    const bool m_keepMoments;
    StepMoments m_moments;
};

// Blocks small enough that a cancel or the first results come quickly, large
// enough that handing them over costs nothing next to the ephemeris work.
constexpr int BLOCK_STEPS = 32;
// Blocks computed ahead of the calling thread, per worker: bounds the memory
// of a long search whose caller keeps nothing.
constexpr int BLOCKS_AHEAD_PER_THREAD = 4;

} // namespace

CalcStatus TransitCalc::search(const Radix &radix, const QDate &startDate, const QTime &startTime, const QDate &endDate,
                               const QTime &endTime, int unit, const QList<float> &planetOrbs,
                               const QList<float> &houseOrbs, int threads, const EphemerisConfig &ephemeris, Sink &sink,
                               std::vector<qint64> *workerCpuNs, const AspectRules::MinorOrbs &minor)
{
    const PairTables tables(radix, planetOrbs, houseOrbs, minor);
    const size_t pairs = tables.pairCount();
    PeriodTracker tracker(tables, sink);
    StepSource source(startDate, startTime, endDate, endTime, unit);
    threads = qMax(1, threads);
    // One step at a time with one thread: a cancel is answered before the
    // next chart.
    const int blockSteps = threads == 1 ? 1 : BLOCK_STEPS;

    int steps = 0;
    CalcStatus failure;
    const auto produce = [&](Block &block) {
        // The cancel is asked before a step is computed as well, so that a
        // search cancelled before it began computes nothing.
        if (source.exhausted() || (threads == 1 && sink.cancelled()))
            return false;
        source.fill(block, blockSteps);
        return true;
    };
    const auto compute = [&](Block &block, int, const std::atomic<bool> &stop) {
        computeBlock(radix, tables, block, stop);
    };
    // Hands one computed block to the tracker; false when the search ends
    // inside it (cancel or a failed chart, which lands in `failure`).
    const auto consume = [&](Block &block) {
        for (int k = 0; k < block.count; ++k) {
            if (sink.cancelled())
                return false;
            if (block.results[size_t(k)] != ChartCalc::Ok) {
                failure = CalcStatus::failure(block.results[size_t(k)], block.firstError);
                return false;
            }
            tracker.step(steps, block.dates[size_t(k)], block.times[size_t(k)], block.found.data() + size_t(k) * pairs);
            sink.step(steps, block.dates[size_t(k)], block.times[size_t(k)], block.charts[size_t(k)]);
            ++steps;
        }
        return true;
    };
    OrderedParallel<Block>::WorkerDone workerDone;
    if (workerCpuNs && threads > 1) {
        workerCpuNs->assign(size_t(threads), 0);
        workerDone = [workerCpuNs](int worker) {
            timespec ts;
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
            (*workerCpuNs)[size_t(worker)] = qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
        };
    }
    OrderedParallel<Block>(ephemeris, threads, threads * BLOCKS_AHEAD_PER_THREAD)
        .run(produce, compute, consume, workerDone);

    if (failure.failed())
        return failure;
    tracker.finish(steps);
    return {steps, QString()};
}

QList<TransitAspekt> TransitCalc::truncateHits(const QList<TransitAspekt> &hits, int steps)
{
    QList<TransitAspekt> kept;
    if (steps <= 0)
        return kept;
    const int last = steps - 1;
    // Hits come by end step: those that ended before the last kept step are a
    // prefix of the list.
    QList<TransitAspekt> running;
    for (const TransitAspekt &hit : hits) {
        if (hit.endIndex < last)
            kept.append(hit);
        else if (hit.startIndex <= last)
            running.append(hit);
    }
    // Periods still running are emitted after the last step: planet pairs
    // before house pairs, each by transit body, then birth object.
    std::stable_sort(running.begin(), running.end(), [](const TransitAspekt &a, const TransitAspekt &b) {
        if (a.isHouse != b.isHouse)
            return !a.isHouse;
        if (a.transitPlanet != b.transitPlanet)
            return a.transitPlanet < b.transitPlanet;
        return a.radixObject < b.radixObject;
    });
    for (TransitAspekt hit : std::as_const(running)) {
        hit.endIndex = last;
        kept.append(hit);
    }
    return kept;
}

namespace {

// The sink of calcMultiTransit: the caller's lists, its abort flag and callback.
class ListSink : public TransitCalc::Sink
{
public:
    ListSink(QList<Radix> *charts, QList<TransitAspekt> *hits, bool *abort, const TransitCalc::Progress &progress)
        : m_charts(charts)
        , m_hits(hits)
        , m_abort(abort)
        , m_progress(progress)
    {}
    bool cancelled() override { return m_abort && *m_abort; }
    void hit(const TransitAspekt &hit) override
    {
        if (m_hits)
            m_hits->append(hit);
    }
    void step(int index, const QDate &date, const QTime &time, Radix &chart) override
    {
        if (m_charts) {
            if (m_charts->size() > m_firstChart)
                TransitCalc::shareWithPrevious(chart, m_charts->constLast());
            m_charts->append(std::move(chart));
        }
        if (m_progress)
            m_progress(index, date, time);
    }
    void reserve(qint64 expected)
    {
        m_firstChart = m_charts ? m_charts->size() : 0;
        // Growing a list of charts step by step would copy it again and again;
        // reserve the known number of steps (bounded, for absurd ranges).
        if (m_charts && expected > 0 && expected < 1'000'000)
            m_charts->reserve(m_firstChart + expected);
    }

private:
    QList<Radix> *m_charts;
    QList<TransitAspekt> *m_hits;
    bool *m_abort;
    const TransitCalc::Progress &m_progress;
    qsizetype m_firstChart = 0;
};

} // namespace

int TransitCalc::calcMultiTransit(const Radix &radix, const QDate &startDate, const QTime &startTime,
                                  const QDate &endDate, const QTime &endTime, int unit, QList<Radix> *charts,
                                  QList<TransitAspekt> *hits, const QList<float> &planetOrbs,
                                  const QList<float> &houseOrbs, bool *abort, const Progress &progress,
                                  const AspectRules::MinorOrbs &minor)
{
    ListSink sink(charts, hits, abort, progress);
    if (charts)
        sink.reserve(countSteps(startDate, startTime, endDate, endTime, unit, 1'000'000));
    // The flag and the callback belong to the caller's thread: one thread,
    // computing with the ephemeris that thread has.
    return search(radix, startDate, startTime, endDate, endTime, unit, planetOrbs, houseOrbs, 1, swissEph()->config(),
                  sink, nullptr, minor)
        .code;
}

} // namespace zenta
