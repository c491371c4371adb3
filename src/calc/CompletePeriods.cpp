#include "CompletePeriods.h"

#include "Calculations.h"
#include "ChartCalc.h"
#include "ComputeThread.h"
#include "Orben.h"
#include "Radix.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zenta {

namespace {

// Roots settled on the ephemeris stop when the correction is below this: 0.05
// seconds, well within the second the moments are shown to.
constexpr double TOLERANCE_DAYS = 0.05 / 86400.0;
// The grid of one work item spans about a year: ten years of one body spread
// over several threads, and a cancel is answered soon.
constexpr double SEGMENT_DAYS = 366.0;
// The range is handed over window by window, so that a long range is
// written while it is computed.
constexpr double WINDOW_DAYS = 4 * 366.0;

using Position = SkyTrack::Point;

// A moment at which the separation of a body from one target crosses a level:
// -1 the near orb boundary below, 0 exactness, +1 the boundary above.
struct Crossing
{
    double t = 0.0;
    int target = 0;
    int level = 0;
};

double norm360(double x)
{
    return Calculations::mod360(x);
}

// One natal point seen from one transit body through one aspect, on one side.
struct Target
{
    double lon = 0.0;
    double orb = 0.0;
    int natal = 0;
    int aspect = 0;
    bool isHouse = false;
};

// Whether the roots of a body are settled on the ephemeris: the Sun, Moon,
// Mercury, Venus and Mars move fast enough on their grids that interpolation
// alone stays far within a second; the slow bodies move so little per day
// that a hundredth of a second of arc is a second of time.
bool settles(int body)
{
    return body > 4;
}

// The work of one body over one stretch of the grid.
struct Item
{
    int body = 0;
    int segment = 0;
    int firstIndex = 0; // grid index of the first position
    int lastIndex = 0;  // and of the last, shared with the next segment
    std::vector<Crossing> crossings;
    double firstLon = 0.0; // the body's longitude at the first position
    QString failure;
    bool keepGrid = false;
    std::vector<Position> grid; // the positions, when kept for the events
};

class BodyScan
{
public:
    BodyScan(double rangeBegin, double rangeEnd, double stepDays)
        : m_begin(rangeBegin)
        , m_end(rangeEnd)
        , m_step(stepDays)
    {}

    double gridMoment(int index, int lastIndex) const { return index >= lastIndex ? m_end : m_begin + index * m_step; }

    bool position(int body, double t, Position &out, QString &failure)
    {
        double lat = 0;
        out.t = t;
        out.station = false;
        if (swissEph()->calcPlanetTrack(body, t, out.lon, lat, out.speed))
            return true;
        failure = swissEph()->bodyFailure(body, t);
        return false;
    }

    // Regula falsi on the speed with the Illinois rule, as the speed changes
    // sign between a and b.
    bool station(int body, Position lo, Position hi, Position &out, QString &failure)
    {
        const bool loNegative = lo.speed < 0.0;
        double vLo = lo.speed;
        double vHi = hi.speed;
        int side = 0;
        for (int iteration = 0; hi.t - lo.t > TOLERANCE_DAYS; ++iteration) {
            double tm = vHi != vLo ? lo.t + (hi.t - lo.t) * vLo / (vLo - vHi) : 0.5 * (lo.t + hi.t);
            const double margin = 0.25 * TOLERANCE_DAYS;
            if (iteration >= 30 || !(tm > lo.t + margin && tm < hi.t - margin))
                tm = 0.5 * (lo.t + hi.t);
            Position mid;
            if (!position(body, tm, mid, failure))
                return false;
            if ((mid.speed < 0.0) == loNegative) {
                lo = mid;
                vLo = mid.speed;
                if (side == -1)
                    vHi *= 0.5;
                side = -1;
            } else {
                hi = mid;
                vHi = mid.speed;
                if (side == 1)
                    vLo *= 0.5;
                side = 1;
            }
        }
        // The turn is where the library's own speed changes sign, as every
        // chart shows a body retrograde: that speed differs from the rate
        // of the interpolated nutation by up to 1e-6 degrees a day, seconds
        // of time at a station. Settled on it from the bracket found.
        if (!settleTurn(body, lo, hi, failure))
            return false;
        out = lo;
        out.station = true;
        return true;
    }

    // Regula falsi on the library's own speed, from a bracket a few seconds
    // wide found with the quicker positions; widened until the speed
    // changes sign in it.
    bool settleTurn(int body, Position &lo, Position &hi, QString &failure)
    {
        const auto speedAt = [body, &failure](double t, double &speed) {
            double lon = 0, lat = 0, dist = 0;
            if (swissEph()->calcPlanet(body, t, lon, lat, dist, speed))
                return true;
            failure = swissEph()->bodyFailure(body, t);
            return false;
        };
        const bool rising = hi.speed > lo.speed;
        double a = lo.t, b = hi.t, va = 0, vb = 0;
        for (double widen = 4.0 / 86400.0;; widen *= 4.0) {
            a = lo.t - widen;
            b = hi.t + widen;
            if (!speedAt(a, va) || !speedAt(b, vb))
                return false;
            if ((va < 0.0) != (vb < 0.0) && (vb > va) == rising)
                break;
            if (widen > 0.05)
                return true; // keep the turn of the quicker positions
        }
        int side = 0;
        for (int iteration = 0; b - a > TOLERANCE_DAYS && iteration < 60; ++iteration) {
            double tm = vb != va ? a + (b - a) * va / (va - vb) : 0.5 * (a + b);
            if (iteration >= 30 || !(tm > a && tm < b))
                tm = 0.5 * (a + b);
            double vm = 0;
            if (!speedAt(tm, vm))
                return false;
            if ((vm < 0.0) == (va < 0.0)) {
                a = tm;
                va = vm;
                if (side == -1)
                    vb *= 0.5;
                side = -1;
            } else {
                b = tm;
                vb = vm;
                if (side == 1)
                    va *= 0.5;
                side = 1;
            }
        }
        Position settled;
        if (!position(body, a, settled, failure))
            return false;
        settled.speed = va;
        lo = settled;
        return true;
    }

    // The moment in (p, q) at which the separation from target crosses level,
    // the separation at both ends given. Interpolated; for a body whose
    // interpolation is too coarse (settle), and beside a station, where a
    // small error of longitude is a large one of time, the ephemeris is asked
    // by Newton kept within the bracket: from the interpolated start one
    // position usually suffices.
    bool root(int body, bool settle, const Position &p, const Position &q, double target, double level, double dp,
              double dq, double &t, QString &failure)
    {
        t = Calculations::hermiteRoot(p.t, dp - level, p.speed, q.t, dq - level, q.speed, 1e-4 * TOLERANCE_DAYS, 40);
        if (!settle && !p.station && !q.station)
            return true;
        double lo = p.t, hi = q.t;
        const bool loNegative = dp - level < 0.0;
        const double curvature = std::fabs(q.speed - p.speed) / qMax(q.t - p.t, TOLERANCE_DAYS);
        for (int iteration = 0; iteration < 60; ++iteration) {
            Position x;
            if (!position(body, t, x, failure))
                return false;
            const double f = Calculations::signedAngle(x.lon - target) - level;
            if ((f < 0.0) == loNegative)
                lo = t;
            else
                hi = t;
            const double dx = x.speed != 0.0 ? f / x.speed : 0.0;
            // Done when the correction is below the tolerance, or when what
            // is left after it (half the curvature times its square, over the
            // speed) is far below it.
            if (x.speed != 0.0 && t - dx >= lo && t - dx <= hi &&
                (std::fabs(dx) < TOLERANCE_DAYS ||
                 0.5 * curvature * dx * dx < 0.01 * TOLERANCE_DAYS * std::fabs(x.speed))) {
                t = t - dx;
                return true;
            }
            if (hi - lo < TOLERANCE_DAYS)
                return true;
            const double next = t - dx;
            t = x.speed != 0.0 && next > lo && next < hi ? next : 0.5 * (lo + hi);
        }
        return true;
    }

    void run(Item &item, const std::vector<Target> &targets, int lastGridIndex)
    {
        // The positions of the stretch, with the stations inserted.
        std::vector<Position> grid;
        grid.reserve(static_cast<size_t>(item.lastIndex - item.firstIndex) + 4);
        for (int k = item.firstIndex; k <= item.lastIndex; ++k) {
            Position next;
            if (!position(item.body, gridMoment(k, lastGridIndex), next, item.failure))
                return;
            if (!grid.empty() && (grid.back().speed < 0.0) != (next.speed < 0.0)) {
                Position turn;
                if (!station(item.body, grid.back(), next, turn, item.failure))
                    return;
                grid.push_back(turn);
            }
            grid.push_back(next);
        }
        if (grid.empty())
            return;
        item.firstLon = grid.front().lon;
        if (item.keepGrid)
            item.grid = grid;

        for (size_t k = 0; k + 1 < grid.size(); ++k) {
            const Position &p = grid[k];
            const Position &q = grid[k + 1];
            // The way from p to q, less than half a circle on any grid; the
            // separation from a target runs from dp to dp + way without
            // wrapping, so a target further off than its orb plus the way
            // is passed by without a look at its levels.
            const double way = Calculations::signedAngle(q.lon - p.lon);
            const double reach = std::fabs(way);
            for (int index = 0; index < int(targets.size()); ++index) {
                const Target &target = targets[size_t(index)];
                double dp = p.lon - target.lon; // both in [0, 360)
                if (dp > 180.0)
                    dp -= 360.0;
                else if (dp <= -180.0)
                    dp += 360.0;
                if (std::fabs(dp) > target.orb + reach)
                    continue;
                const double dq = dp + way;
                // Levels in the order the separation meets them.
                const int order[3] = {-1, 0, 1};
                const bool rising = dq > dp;
                for (int m = 0; m < 3; ++m) {
                    const int level = rising ? order[m] : order[2 - m];
                    const double value = level * target.orb;
                    if ((dp - value < 0.0) == (dq - value < 0.0))
                        continue;
                    double t = 0.0;
                    if (!root(item.body, settles(item.body), p, q, target.lon, value, dp, dq, t, item.failure))
                        return;
                    item.crossings.push_back({t, index, level});
                }
            }
        }
    }

private:
    double m_begin;
    double m_end;
    double m_step;
};

std::vector<Target> targetsOf(const Radix &radix, int count, int body, const QList<float> &planetOrbs,
                              const QList<float> &houseOrbs, const AspectRules::MinorOrbs &minor)
{
    std::vector<Target> targets;
    const auto add = [&targets](double natalLon, double orb, int natal, int angle, bool isHouse) {
        // An orb of nothing holds no period of any length.
        if (!(orb > 0.0))
            return;
        targets.push_back({norm360(natalLon + angle), orb, natal, angle, isHouse});
        if (angle != 0 && angle != 180)
            targets.push_back({norm360(natalLon - angle), orb, natal, angle, isHouse});
    };
    for (int m = 0; m < ASPECT_KINDS; ++m) {
        for (int j = 0; j < count; ++j)
            add(radix.planetPos.at(j), double(Orben::partnerOrb(planetOrbs, m, body, j)), j, ASPECT_ANGLES[m], false);
        for (int h = 0; h < HOUSE_COUNT && h < radix.hausPos.size(); ++h)
            add(radix.hausPos.at(h), double(Orben::houseOrb(houseOrbs, m, body, h)), h, ASPECT_ANGLES[m], true);
    }
    // A minor kind has one orb for every pair, as in the step search; a kind
    // switched off has a negative orb and adds nothing.
    for (int k = 0; k < MINOR_ASPECT_KINDS; ++k) {
        const double orb = double(minor.orb[size_t(k)]);
        for (int j = 0; j < count; ++j)
            add(radix.planetPos.at(j), orb, j, MINOR_ASPECT_ANGLES[k], false);
        for (int h = 0; h < HOUSE_COUNT && h < radix.hausPos.size(); ++h)
            add(radix.hausPos.at(h), orb, h, MINOR_ASPECT_ANGLES[k], true);
    }
    return targets;
}

} // namespace

double CompletePeriodFinder::gridDays(int body)
{
    switch (body) {
    case 1: // Moon
        return 0.25;
    case 2:  // Mercury: quick, and slow beside its frequent stations
    case 10: // true node: turns within days
        return 0.5;
    case 0: // Sun
    case 3: // Venus
    case 4: // Mars
        return 2.0;
    default: // Jupiter to Pluto, Lilith, Chiron and the asteroids
        return 8.0;
    }
}

namespace {

// The periods of one window of the range, in the order of their begin.
CalcStatus scanWindow(const Radix &radix, const QList<float> &planetOrbs, const QList<float> &houseOrbs,
                      double rangeBegin, double rangeEnd, int threads, const EphemerisConfig &ephemeris,
                      const std::atomic<bool> *cancel, QList<TransitPeriod> *out, bool *complete, SkyTrack *track,
                      const AspectRules::MinorOrbs &minor)
{
    if (complete)
        *complete = true;
    const int count = qMax(0, qMin(int(radix.anzahl), int(radix.planetPos.size())));
    if (!(rangeEnd >= rangeBegin) || count == 0)
        return {CompletePeriodFinder::Ok, QString()};

    std::vector<std::vector<Target>> targets(static_cast<size_t>(count));
    std::vector<int> lastGridIndex(static_cast<size_t>(count));
    for (int body = 0; body < count; ++body) {
        targets[size_t(body)] = targetsOf(radix, count, body, planetOrbs, houseOrbs, minor);
        lastGridIndex[size_t(body)] =
            qMax(1, int(std::ceil((rangeEnd - rangeBegin) / CompletePeriodFinder::gridDays(body) - 1e-9)));
    }

    // The Moon's stretches first: they are the longest, and a thread that
    // takes them early leaves the short ones to even out the end.
    struct Plan
    {
        int body;
        int first;
        int last;
        int segment;
    };
    std::vector<Plan> plans;
    std::vector<int> bodies(static_cast<size_t>(count));
    for (int body = 0; body < count; ++body)
        bodies[size_t(body)] = body;
    std::stable_sort(bodies.begin(), bodies.end(), [](int a, int b) {
        return CompletePeriodFinder::gridDays(a) < CompletePeriodFinder::gridDays(b);
    });
    for (int body : bodies) {
        if (targets[size_t(body)].empty())
            continue;
        const int per = qMax(1, int(SEGMENT_DAYS / CompletePeriodFinder::gridDays(body)));
        const int last = lastGridIndex[size_t(body)];
        for (int first = 0, segment = 0; first < last; first += per, ++segment)
            plans.push_back({body, first, qMin(last, first + per), segment});
    }

    std::vector<Item> done(plans.size());
    size_t next = 0;
    size_t consumed = 0;
    CalcStatus status{CompletePeriodFinder::Ok, QString()};
    const auto produce = [&](Item &item) {
        if (next >= plans.size())
            return false;
        const Plan &plan = plans[next++];
        item.body = plan.body;
        item.segment = plan.segment;
        item.firstIndex = plan.first;
        item.lastIndex = plan.last;
        item.crossings.clear();
        item.failure.clear();
        item.keepGrid = track != nullptr;
        item.grid.clear();
        return true;
    };
    const auto compute = [&](Item &item, int, const std::atomic<bool> &stop) {
        if ((cancel && cancel->load(std::memory_order_relaxed)) || stop.load(std::memory_order_relaxed))
            return;
        BodyScan scan(rangeBegin, rangeEnd, CompletePeriodFinder::gridDays(item.body));
        scan.run(item, targets[size_t(item.body)], lastGridIndex[size_t(item.body)]);
    };
    const auto consume = [&](Item &item) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        if (!item.failure.isEmpty()) {
            status = CalcStatus::failure(ChartCalc::BodyFailed, item.failure);
            return false;
        }
        if (track)
            track->append(item.body, item.grid);
        item.grid.clear();
        done[consumed++] = std::move(item);
        return true;
    };
    const bool finished =
        OrderedParallel<Item>(ephemeris, qMax(1, threads), qMax(1, threads) * 4).run(produce, compute, consume);
    if (status.failed() || !finished || consumed != plans.size()) {
        if (complete)
            *complete = false;
        return status;
    }

    // Walks the crossings of every target in time order: the orb boundaries
    // open and close the periods, exactness inside adds a moment.
    QList<TransitPeriod> periods;
    size_t from = 0;
    while (from < done.size()) {
        const int body = done[from].body;
        size_t to = from;
        std::vector<Crossing> all;
        while (to < done.size() && done[to].body == body) {
            all.insert(all.end(), done[to].crossings.begin(), done[to].crossings.end());
            ++to;
        }
        const double startLon = done[from].firstLon;
        std::stable_sort(all.begin(), all.end(), [](const Crossing &a, const Crossing &b) {
            return a.target != b.target ? a.target < b.target : a.t < b.t;
        });
        const std::vector<Target> &list = targets[size_t(body)];
        size_t c = 0;
        for (int index = 0; index < int(list.size()); ++index) {
            const Target &target = list[size_t(index)];
            const double d0 = Calculations::signedAngle(startLon - target.lon);
            TransitPeriod period;
            period.transitPlanet = body;
            period.radixObject = target.natal;
            period.aspect = target.aspect;
            period.isHouse = target.isHouse;
            // Inside as the crossings count it: from the lower boundary on,
            // up to but not including the upper one.
            bool inside = d0 >= -target.orb && d0 < target.orb;
            if (inside) {
                period.openBegin = true;
                period.begin = rangeBegin;
            }
            for (; c < all.size() && all[c].target == index; ++c) {
                const Crossing &x = all[c];
                if (x.level == 0) {
                    if (inside)
                        period.exact.append(x.t);
                    continue;
                }
                if (!inside) {
                    period.begin = x.t;
                    period.openBegin = false;
                    period.exact.clear();
                    inside = true;
                } else {
                    period.end = x.t;
                    period.openEnd = false;
                    periods.append(period);
                    period.exact.clear();
                    inside = false;
                }
            }
            if (inside) {
                period.openEnd = true;
                period.end = rangeEnd;
                periods.append(period);
            }
        }
        from = to;
    }
    std::stable_sort(periods.begin(), periods.end(), [](const TransitPeriod &a, const TransitPeriod &b) {
        if (a.begin != b.begin)
            return a.begin < b.begin;
        if (a.transitPlanet != b.transitPlanet)
            return a.transitPlanet < b.transitPlanet;
        if (a.isHouse != b.isHouse)
            return !a.isHouse;
        if (a.radixObject != b.radixObject)
            return a.radixObject < b.radixObject;
        return a.aspect < b.aspect;
    });
    if (out)
        out->append(periods);
    return status;
}

bool samePass(const TransitPeriod &a, const TransitPeriod &b)
{
    return a.transitPlanet == b.transitPlanet && a.radixObject == b.radixObject && a.isHouse == b.isHouse &&
           a.aspect == b.aspect;
}

} // namespace

CalcStatus CompletePeriodFinder::stream(const Radix &radix, const QList<float> &planetOrbs,
                                        const QList<float> &houseOrbs, double rangeBegin, double rangeEnd, int threads,
                                        const EphemerisConfig &ephemeris, const std::atomic<bool> *cancel,
                                        const Deliver &deliver, double *reached, SkyTrack *track,
                                        const AspectRules::MinorOrbs &minor)
{
    if (reached)
        *reached = rangeBegin;
    QList<TransitPeriod> running; // open at the end of the window before
    for (double from = rangeBegin; from < rangeEnd || from == rangeBegin;) {
        const double to = qMin(rangeEnd, from + WINDOW_DAYS);
        QList<TransitPeriod> found;
        bool complete = true;
        CalcStatus status = scanWindow(radix, planetOrbs, houseOrbs, from, to, threads, ephemeris, cancel, &found,
                                       &complete, track, minor);
        if (status.failed() || !complete)
            return status;
        QList<TransitPeriod> closed;
        QList<TransitPeriod> stillRunning;
        for (TransitPeriod &p : found) {
            // A pass running across the window's border is one period.
            if (p.openBegin && from > rangeBegin) {
                for (qsizetype k = 0; k < running.size(); ++k) {
                    if (samePass(running.at(k), p)) {
                        TransitPeriod joined = running.takeAt(k);
                        joined.exact.append(p.exact);
                        joined.end = p.end;
                        joined.openEnd = p.openEnd;
                        p = joined;
                        break;
                    }
                }
            }
            if (p.openEnd && to < rangeEnd)
                stillRunning.append(p);
            else
                closed.append(p);
        }
        // Should a pass have ended exactly on the border, it ends there.
        for (TransitPeriod &p : running) {
            p.openEnd = false;
            closed.append(p);
        }
        running = stillRunning;
        std::stable_sort(closed.begin(), closed.end(), [](const TransitPeriod &a, const TransitPeriod &b) {
            if (a.end != b.end)
                return a.end < b.end;
            return a.begin < b.begin;
        });
        if (reached)
            *reached = to;
        if (!deliver(closed))
            return {Ok, QString()};
        if (to >= rangeEnd)
            break;
        from = to;
    }
    return {Ok, QString()};
}

CalcStatus CompletePeriodFinder::find(const Radix &radix, const QList<float> &planetOrbs, const QList<float> &houseOrbs,
                                      double rangeBegin, double rangeEnd, int threads, const EphemerisConfig &ephemeris,
                                      const std::atomic<bool> *cancel, QList<TransitPeriod> *out, bool *complete,
                                      SkyTrack *track, const AspectRules::MinorOrbs &minor)
{
    QList<TransitPeriod> all;
    double reached = rangeBegin;
    CalcStatus status = stream(
        radix, planetOrbs, houseOrbs, rangeBegin, rangeEnd, threads, ephemeris, cancel,
        [&all](const QList<TransitPeriod> &periods) {
            all.append(periods);
            return true;
        },
        &reached, track, minor);
    const bool whole = !status.failed() && reached >= rangeEnd && !(cancel && cancel->load());
    if (complete)
        *complete = whole;
    if (!whole)
        return status;
    std::stable_sort(all.begin(), all.end(), [](const TransitPeriod &a, const TransitPeriod &b) {
        if (a.begin != b.begin)
            return a.begin < b.begin;
        if (a.transitPlanet != b.transitPlanet)
            return a.transitPlanet < b.transitPlanet;
        if (a.isHouse != b.isHouse)
            return !a.isHouse;
        if (a.radixObject != b.radixObject)
            return a.radixObject < b.radixObject;
        return a.aspect < b.aspect;
    });
    if (out)
        out->append(all);
    return status;
}

} // namespace zenta
