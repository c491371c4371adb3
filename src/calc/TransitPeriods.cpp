#include "TransitPeriods.h"

#include "AspectRules.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "ComputeThread.h"
#include "Orben.h"
#include "Radix.h"
#include "SwissEph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace zenta {

namespace {

// Root finding stops when the bracket is narrower than this: 0.05 seconds,
// well within the second the moments are shown to.
constexpr double TOLERANCE_DAYS = 0.05 / 86400.0;
// Exact moments closer than this are one moment found from both sides.
constexpr double SAME_MOMENT_DAYS = 1.0 / 86400.0;

// How far the scan advances between two samples. Between two samples the
// separation is taken as monotonic unless the body's speed changes sign, where
// the station is located and the interval split; so a step must not hold two
// stations. The true node turns within days, the inner planets within weeks,
// the outer bodies within months; the Moon never turns, and shorter steps
// start Newton close to its quick boundaries.
double scanStepDays(int body)
{
    switch (body) {
    case 1: // Moon
        return 0.25;
    case 10: // true node
        return 0.5;
    case 0: // Sun
    case 2: // Mercury
    case 3: // Venus
    case 4: // Mars
        return 2.0;
    default: // Jupiter to Pluto, Lilith (mean, never turns), Chiron, asteroids
        return 8.0;
    }
}

} // namespace

bool TransitPeriod::operator==(const TransitPeriod &other) const
{
    return transitPlanet == other.transitPlanet && radixObject == other.radixObject && aspect == other.aspect &&
           isHouse == other.isHouse && openBegin == other.openBegin && openEnd == other.openEnd &&
           begin == other.begin && end == other.end && exact == other.exact && stepIndex == other.stepIndex &&
           hitIndex == other.hitIndex;
}

TransitPeriodFinder::TransitPeriodFinder(const Radix &radix, const QList<float> &planetOrbs,
                                         const QList<float> &houseOrbs, double rangeBegin, double rangeEnd,
                                         const AspectRules::MinorOrbs &minor)
    : m_radix(radix)
    , m_planetOrbs(planetOrbs)
    , m_houseOrbs(houseOrbs)
    , m_minor(minor)
    , m_rangeBegin(rangeBegin)
    , m_rangeEnd(rangeEnd)
{}

double TransitPeriodFinder::orbOf(int transitPlanet, int radixObject, bool isHouse, int aspect) const
{
    const int m = Names::aspectKind(aspect);
    if (m < 0)
        return -1.0;
    if (m >= ASPECT_KINDS)
        return double(m_minor.orb[size_t(m - ASPECT_KINDS)]);
    return double(isHouse ? Orben::houseOrb(m_houseOrbs, m, transitPlanet, radixObject)
                          : Orben::partnerOrb(m_planetOrbs, m, transitPlanet, radixObject));
}

bool TransitPeriodFinder::position(double t, double &lon, double &speed)
{
    double lat = 0, dist = 0;
    if (swissEph()->calcPlanet(m_body, t, lon, lat, dist, speed))
        return true;
    if (m_failure.isEmpty())
        m_failure = swissEph()->bodyFailure(m_body, t);
    return false;
}

bool TransitPeriodFinder::sample(double t, Sample &out)
{
    double lon = 0, speed = 0;
    if (!position(t, lon, speed))
        return false;
    out.t = t;
    out.dev = Calculations::signedAngle(lon - m_target);
    out.speed = speed;
    return true;
}

bool TransitPeriodFinder::gridSample(double t, Sample &out)
{
    // Direct-mapped by the moment's bits: the scans of one step's periods
    // of the same body all start at that step's moment and advance by the
    // same scan step, so they meet the same moments again and again.
    quint64 bits = 0;
    std::memcpy(&bits, &t, sizeof bits);
    bits ^= quint64(m_body) * 0x9E3779B97F4A7C15ull;
    bits ^= bits >> 29;
    bits *= 0xBF58476D1CE4E5B9ull;
    bits ^= bits >> 32;
    CachedPosition &slot = m_cache[size_t(bits % CACHE_SLOTS)];
    if (slot.body != m_body || slot.t != t) {
        if (!position(t, slot.lon, slot.speed)) {
            slot.body = -1;
            return false;
        }
        slot.body = m_body;
        slot.t = t;
    }
    out.t = t;
    out.dev = Calculations::signedAngle(slot.lon - m_target);
    out.speed = slot.speed;
    return true;
}

namespace {} // namespace

bool TransitPeriodFinder::root(Sample a, Sample b, double level, double &t)
{
    // Safeguarded Newton: the speed is the derivative of the separation, so a
    // few steps reach the tolerance; a step leaving the bracket bisects instead.
    Sample lo = a.t < b.t ? a : b;
    Sample hi = a.t < b.t ? b : a;
    const bool loNegative = lo.dev - level < 0.0;
    // The first guess comes from the cubic through the two ends with their
    // speeds: over a scan step the separation is smooth, so Newton starts
    // very close.
    double guess = Calculations::hermiteRoot(lo.t, lo.dev - level, lo.speed, hi.t, hi.dev - level, hi.speed,
                                             1e-3 * TOLERANCE_DAYS, 12);
    if (!(guess > lo.t && guess < hi.t))
        guess = 0.5 * (lo.t + hi.t);
    Sample x = lo;
    if (!sample(guess, x))
        return false;
    double dxOld = hi.t - lo.t;
    for (int iteration = 0; iteration < 80; ++iteration) {
        const double f = x.dev - level;
        // The curvature of the separation, from the speeds here and at the
        // farther end of the bracket, before the bracket moves.
        const Sample &far = std::fabs(x.t - lo.t) > std::fabs(hi.t - x.t) ? lo : hi;
        const double curvature = x.t != far.t ? (x.speed - far.speed) / (x.t - far.t) : 0.0;
        if ((f < 0.0) == loNegative)
            lo = x;
        else
            hi = x;
        // Done when the Newton correction at this sample is below the
        // tolerance, or when it stays within the bracket and the error left
        // after it (half the curvature times its square, over the speed) is
        // far below the tolerance: the moment is then the corrected one.
        // Testing this before the bracket matters, as the sample just taken is
        // one end of the bracket and a tiny correction never lies strictly
        // inside it.
        const double dx = x.speed != 0.0 ? f / x.speed : 0.0;
        if (x.speed != 0.0 && (std::fabs(dx) < TOLERANCE_DAYS ||
                               (x.t - dx >= lo.t && x.t - dx <= hi.t &&
                                0.5 * std::fabs(curvature) * dx * dx < 0.01 * TOLERANCE_DAYS * std::fabs(x.speed)))) {
            t = qBound(lo.t, x.t - dx, hi.t);
            return true;
        }
        double next;
        const bool newtonInside = x.speed != 0.0 && std::fabs(2.0 * f) <= std::fabs(dxOld * x.speed) &&
                                  (x.t - dx) > lo.t && (x.t - dx) < hi.t;
        if (newtonInside) {
            dxOld = dx;
            next = x.t - dx;
        } else {
            dxOld = 0.5 * (hi.t - lo.t);
            next = lo.t + dxOld;
        }
        if (hi.t - lo.t < TOLERANCE_DAYS) {
            t = next;
            return true;
        }
        if (!sample(next, x))
            return false;
    }
    t = x.t;
    return true;
}

bool TransitPeriodFinder::station(Sample a, Sample b, Sample &out)
{
    // Regula falsi on the speed, with the Illinois rule (the value of an end
    // kept twice in a row is halved) so that it closes in from both sides:
    // far fewer positions than bisection to the same tolerance.
    Sample lo = a.t < b.t ? a : b;
    Sample hi = a.t < b.t ? b : a;
    const bool loNegative = lo.speed < 0.0;
    double vLo = lo.speed;
    double vHi = hi.speed;
    int side = 0;
    for (int iteration = 0; hi.t - lo.t > TOLERANCE_DAYS; ++iteration) {
        double tm = vHi != vLo ? lo.t + (hi.t - lo.t) * vLo / (vLo - vHi) : 0.5 * (lo.t + hi.t);
        // Keep the new moment off the ends, where it would gain nothing; and
        // should the speed be unkind, bisection bounds the work.
        const double margin = 0.25 * TOLERANCE_DAYS;
        if (iteration >= 30 || !(tm > lo.t + margin && tm < hi.t - margin))
            tm = 0.5 * (lo.t + hi.t);
        Sample mid;
        if (!sample(tm, mid))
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
    out = lo;
    return true;
}

bool TransitPeriodFinder::scan(TransitPeriod &period, const Sample &from, int direction)
{
    const double limit = direction > 0 ? m_rangeEnd : m_rangeBegin;
    Sample a = from;
    for (;;) {
        if (direction > 0 ? a.t >= limit : a.t <= limit) {
            // Still within orb where the search ends.
            if (direction > 0) {
                period.openEnd = true;
                period.end = limit;
            } else {
                period.openBegin = true;
                period.begin = limit;
            }
            return true;
        }
        const double tb = direction > 0 ? qMin(limit, a.t + m_stepDays) : qMax(limit, a.t - m_stepDays);
        Sample b;
        if (!gridSample(tb, b))
            return false;
        Sample pieces[3] = {a, b, b};
        int count = 2;
        if ((a.speed < 0.0) != (b.speed < 0.0)) {
            if (!station(a, b, pieces[1]))
                return false;
            count = 3;
        }
        for (int k = 0; k + 1 < count; ++k) {
            const Sample &p = pieces[k];
            const Sample &q = pieces[k + 1];
            double t = 0.0;
            if ((p.dev < 0.0) != (q.dev < 0.0)) {
                if (!root(p, q, 0.0, t))
                    return false;
                period.exact.append(t);
            }
            if (std::fabs(q.dev) > m_orb) {
                if (!root(p, q, q.dev > 0.0 ? m_orb : -m_orb, t))
                    return false;
                if (direction > 0)
                    period.end = t;
                else
                    period.begin = t;
                return true;
            }
        }
        a = b;
    }
}

bool TransitPeriodFinder::periodsOf(const TransitAspekt &hit, const std::function<double(int)> &stepJd,
                                    QList<TransitPeriod> *out)
{
    const int natalCount = hit.isHouse ? int(m_radix.hausPos.size()) : int(m_radix.planetPos.size());
    if (hit.radixObject < 0 || hit.radixObject >= natalCount)
        return true;
    const double natal = hit.isHouse ? m_radix.hausPos.at(hit.radixObject) : m_radix.planetPos.at(hit.radixObject);
    m_body = hit.transitPlanet;
    m_orb = orbOf(hit.transitPlanet, hit.radixObject, hit.isHouse, hit.aspect);
    m_stepDays = scanStepDays(m_body);
    if (m_orb < 0.0)
        return true;

    QList<TransitPeriod> found;
    for (int k = hit.startIndex; k <= qMax(hit.startIndex, hit.endIndex); ++k) {
        const double t = stepJd(k);
        bool covered = false;
        for (const TransitPeriod &p : std::as_const(found))
            covered = covered || (t >= p.begin && t <= p.end);
        if (covered)
            continue;

        // Which side of the natal point the aspect lies on: the one nearer the
        // body at this step (the same for conjunction and opposition). The
        // position at the step's moment comes from the cache the second time.
        m_target = natal;
        Sample start;
        if (!gridSample(t, start))
            return false;
        const double plus = Calculations::signedAngle(start.dev - hit.aspect);
        const double minus = Calculations::signedAngle(start.dev + hit.aspect);
        m_target = std::fabs(plus) <= std::fabs(minus) ? natal + hit.aspect : natal - hit.aspect;
        if (!gridSample(t, start))
            return false;

        TransitPeriod period;
        period.transitPlanet = hit.transitPlanet;
        period.radixObject = hit.radixObject;
        period.aspect = hit.aspect;
        period.isHouse = hit.isHouse;
        period.stepIndex = k;
        period.begin = period.end = t;
        if (!scan(period, start, -1) || !scan(period, start, +1))
            return false;
        std::sort(period.exact.begin(), period.exact.end());
        period.exact.erase(std::unique(period.exact.begin(), period.exact.end(),
                                       [](double x, double y) { return y - x < SAME_MOMENT_DAYS; }),
                           period.exact.end());
        found.append(period);
    }
    out->append(found);
    return true;
}

bool TransitPeriodFinder::isApplying(const TransitPeriod &period, double jd)
{
    if (jd < period.begin || jd > period.end)
        return false;
    const int natalCount = period.isHouse ? int(m_radix.hausPos.size()) : int(m_radix.planetPos.size());
    if (period.radixObject < 0 || period.radixObject >= natalCount)
        return false;
    const double natal =
        period.isHouse ? m_radix.hausPos.at(period.radixObject) : m_radix.planetPos.at(period.radixObject);
    double lon = 0, lat = 0, dist = 0, speed = 0;
    if (!swissEph()->calcPlanet(period.transitPlanet, jd, lon, lat, dist, speed))
        return false;
    // The birth chart stands still.
    return AspectRules::applying(lon, speed, natal, 0.0, period.aspect);
}

CalcStatus TransitPeriodFinder::findAll(const Radix &radix, const QList<float> &planetOrbs,
                                        const QList<float> &houseOrbs, const QList<TransitAspekt> &hits,
                                        const QList<double> &stepJd, int threads, const EphemerisConfig &ephemeris,
                                        const std::atomic<bool> *cancel, QList<TransitPeriod> *out, bool *complete,
                                        const AspectRules::MinorOrbs &minor)
{
    if (complete)
        *complete = true;
    if (stepJd.isEmpty() || hits.isEmpty())
        return {Ok, QString()};
    threads = qBound(1, threads, int(qMin<qsizetype>(hits.size(), 64)));
    // Runs of consecutive hits, handed on in order: the same periods in the
    // same order for every number of threads. Small enough that the threads
    // share the work evenly, large enough that handing them over is free.
    const qsizetype chunk = qBound(qsizetype(1), hits.size() / (qsizetype(threads) * 8), qsizetype(32));
    struct Run
    {
        qsizetype first = 0;
        qsizetype end = 0;
        QList<TransitPeriod> periods;
        bool complete = true;
        QString failure; // the ephemeris failed on a hit of this run
    };
    // One finder per thread: its cache of positions serves the hits it takes.
    std::vector<std::unique_ptr<TransitPeriodFinder>> finders(static_cast<size_t>(threads));
    for (auto &finder : finders)
        finder = std::make_unique<TransitPeriodFinder>(radix, planetOrbs, houseOrbs, stepJd.constFirst(),
                                                       stepJd.constLast(), minor);
    const auto jdOf = [&stepJd](int k) { return stepJd.value(k); };

    qsizetype next = 0;
    const auto produce = [&](Run &run) {
        if (next >= hits.size())
            return false;
        run.first = next;
        run.end = next = qMin(hits.size(), next + chunk);
        return true;
    };
    const auto compute = [&](Run &run, int worker, const std::atomic<bool> &stop) {
        TransitPeriodFinder &finder = *finders[size_t(worker)];
        for (qsizetype k = run.first; k < run.end; ++k) {
            if ((cancel && cancel->load(std::memory_order_relaxed)) || stop.load(std::memory_order_relaxed)) {
                run.complete = false;
                return;
            }
            const qsizetype before = run.periods.size();
            if (!finder.periodsOf(hits.at(k), jdOf, &run.periods)) {
                run.complete = false;
                run.failure = finder.failure();
                return;
            }
            for (qsizetype p = before; p < run.periods.size(); ++p)
                run.periods[p].hitIndex = int(k);
        }
    };
    CalcStatus status{Ok, QString()};
    const auto consume = [&](Run &run) {
        // The periods of the hits before a gap stay; later ones would leave it open.
        out->append(run.periods);
        if (!run.failure.isEmpty())
            status = CalcStatus::failure(ChartCalc::BodyFailed, run.failure);
        return run.complete;
    };
    const bool finished = OrderedParallel<Run>(ephemeris, threads, threads * 4).run(produce, compute, consume);
    if (complete)
        *complete = finished;
    return status;
}

} // namespace zenta
