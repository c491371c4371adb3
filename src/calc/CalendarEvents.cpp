#include "CalendarEvents.h"

#include "Calculations.h"
#include "ChartCalc.h"
#include "Radix.h"
#include "SkyTrack.h"
#include "SwissEph.h"

#include <algorithm>
#include <cmath>

namespace zenta {

namespace {

constexpr double TOLERANCE_DAYS = 0.05 / 86400.0;

struct Sample
{
    double t = 0.0;
    double value = 0.0; // unwrapped along the grid
    double rate = 0.0;
};

// Newton kept within the bracket [a, b] on value - level.
bool settle(const CalendarEvents::Value &value, Sample a, Sample b, double level, double &t)
{
    double lo = a.t, hi = b.t;
    const bool loNegative = a.value - level < 0.0;
    t = a.value != b.value ? a.t + (b.t - a.t) * (level - a.value) / (b.value - a.value) : 0.5 * (a.t + b.t);
    for (int iteration = 0; iteration < 80; ++iteration) {
        double degrees = 0.0, rate = 0.0;
        if (!value(t, degrees, rate))
            return false;
        const double f = Calculations::signedAngle(degrees - level);
        if ((f < 0.0) == loNegative)
            lo = t;
        else
            hi = t;
        const double dx = rate != 0.0 ? f / rate : 0.0;
        if (rate != 0.0 && std::fabs(dx) < TOLERANCE_DAYS && t - dx >= lo && t - dx <= hi) {
            t -= dx;
            return true;
        }
        if (hi - lo < TOLERANCE_DAYS)
            return true;
        const double next = t - dx;
        t = rate != 0.0 && next > lo && next < hi ? next : 0.5 * (lo + hi);
    }
    return true;
}

// Regula falsi with the Illinois rule on the rate, which changes sign in (a, b).
bool turn(const CalendarEvents::Value &value, Sample lo, Sample hi, Sample &out)
{
    const bool loNegative = lo.rate < 0.0;
    double vLo = lo.rate, vHi = hi.rate;
    int side = 0;
    for (int iteration = 0; hi.t - lo.t > TOLERANCE_DAYS; ++iteration) {
        double tm = vHi != vLo ? lo.t + (hi.t - lo.t) * vLo / (vLo - vHi) : 0.5 * (lo.t + hi.t);
        if (iteration >= 30 || !(tm > lo.t && tm < hi.t))
            tm = 0.5 * (lo.t + hi.t);
        Sample mid;
        mid.t = tm;
        if (!value(tm, mid.value, mid.rate))
            return false;
        mid.value = lo.value + Calculations::signedAngle(mid.value - lo.value);
        if ((mid.rate < 0.0) == loNegative) {
            lo = mid;
            vLo = mid.rate;
            if (side == -1)
                vHi *= 0.5;
            side = -1;
        } else {
            hi = mid;
            vHi = mid.rate;
            if (side == 1)
                vLo *= 0.5;
            side = 1;
        }
    }
    out = lo;
    return true;
}

// Newton on the ephemeris from a moment found on the track: the value's
// crossing of level to the tolerance. A step that would leave the track's
// neighbourhood (a body about to turn) keeps the moment found.
bool polish(const CalendarEvents::Value &value, double level, double &t)
{
    double x = t;
    for (int iteration = 0; iteration < 8; ++iteration) {
        double degrees = 0.0, rate = 0.0;
        if (!value(x, degrees, rate))
            return false;
        if (rate == 0.0)
            return true;
        const double dx = Calculations::signedAngle(degrees - level) / rate;
        if (!(std::fabs(x - dx - t) < 0.05))
            return true;
        x -= dx;
        if (std::fabs(dx) < TOLERANCE_DAYS) {
            t = x;
            return true;
        }
    }
    t = x;
    return true;
}

// The moment a void Moon begins, found on the track, settled on the
// ephemeris: the planet and aspect whose exactness lies nearest to it are
// taken, and Newton run on their separation.
bool settleVoidBegin(const CalendarEvents::Position &exact, const QList<int> &planets, CalendarEvent &e)
{
    double moon = 0, moonSpeed = 0;
    if (!exact(1, e.moment, moon, moonSpeed))
        return false;
    int best = -1;
    double bestLevel = 0.0, bestGap = 0.0;
    for (int planet : planets) {
        double lon = 0, speed = 0;
        if (!exact(planet, e.moment, lon, speed))
            return false;
        const double separation = moon - lon;
        const double level = 30.0 * std::round(separation / 30.0);
        const double gap = std::fabs(Calculations::signedAngle(separation - level) / (moonSpeed - speed));
        if (best < 0 || gap < bestGap) {
            best = planet;
            bestLevel = level;
            bestGap = gap;
        }
    }
    if (best < 0)
        return true;
    const CalendarEvents::Value separation = [&exact, best](double t, double &degrees, double &rate) {
        double m = 0, ms = 0, p = 0, ps = 0;
        if (!exact(1, t, m, ms) || !exact(best, t, p, ps))
            return false;
        degrees = m - p;
        rate = ms - ps;
        return true;
    };
    if (!polish(separation, bestLevel, e.moment))
        return false;
    double speed = 0;
    return exact(1, e.moment, e.longitude, speed);
}

} // namespace

bool CalendarEvents::crossings(const Value &value, double begin, double end, double step, double spacing, double offset,
                               QList<Crossing> *out, QList<Crossing> *turns)
{
    if (!(end > begin) || !(step > 0.0) || !(spacing > 0.0))
        return true;
    const int levels = int(std::lround(360.0 / spacing));
    Sample a;
    a.t = begin;
    if (!value(begin, a.value, a.rate))
        return false;
    const int count = int(std::ceil((end - begin) / step - 1e-9));
    for (int k = 1; k <= count; ++k) {
        Sample b;
        b.t = k == count ? end : begin + k * step;
        double degrees = 0.0;
        if (!value(b.t, degrees, b.rate))
            return false;
        b.value = a.value + Calculations::signedAngle(degrees - a.value);
        Sample pieces[3] = {a, b, b};
        int n = 2;
        if ((a.rate < 0.0) != (b.rate < 0.0)) {
            if (!turn(value, a, b, pieces[1]))
                return false;
            if (turns)
                turns->append({pieces[1].t, 0, b.rate < 0.0 ? -1 : 1, pieces[1].value});
            n = 3;
        }
        for (int m = 0; m + 1 < n; ++m) {
            const Sample &p = pieces[m];
            const Sample &q = pieces[m + 1];
            // Levels between the two values; the sign test counts a level
            // met exactly at a grid moment once.
            const double lo = std::min(p.value, q.value);
            const double hi = std::max(p.value, q.value);
            for (double j = std::ceil((lo - offset) / spacing); offset + j * spacing <= hi; j += 1.0) {
                const double level = offset + j * spacing;
                if ((p.value - level < 0.0) == (q.value - level < 0.0))
                    continue;
                double t = 0.0;
                Sample sp = p, sq = q;
                if (!settle(value, sp, sq, level, t))
                    return false;
                const int index = ((int(j) % levels) + levels) % levels;
                out->append({t, index, q.value >= p.value ? 1 : -1, level});
            }
        }
        a = b;
    }
    return true;
}

bool CalendarEvents::voidMoon(const Position &position, const QList<int> &planets, double begin, double end,
                              QList<CalendarEvent> *out)
{
    // The Moon crosses a sign within three days; its last aspect before an
    // ingress at the start of the range may lie a few days before it.
    constexpr double LOOK_BACK_DAYS = 6.0;
    constexpr double STEP_DAYS = 0.5;
    const Value moon = [&position](double t, double &lon, double &speed) { return position(1, t, lon, speed); };
    QList<Crossing> ingresses;
    if (!crossings(moon, begin, end, STEP_DAYS, 30.0, 0.0, &ingresses))
        return false;
    if (ingresses.isEmpty())
        return true;
    QList<double> aspects;
    for (int planet : planets) {
        const Value separation = [&position, planet](double t, double &degrees, double &rate) {
            double moonLon = 0, moonSpeed = 0, lon = 0, speed = 0;
            if (!position(1, t, moonLon, moonSpeed) || !position(planet, t, lon, speed))
                return false;
            degrees = moonLon - lon;
            rate = moonSpeed - speed;
            return true;
        };
        QList<Crossing> found;
        if (!crossings(separation, begin - LOOK_BACK_DAYS, ingresses.constLast().moment, STEP_DAYS, 30.0, 0.0, &found))
            return false;
        for (const Crossing &c : std::as_const(found)) {
            // Conjunction, sextile, square, trine and opposition, on both sides.
            static constexpr bool MAJOR[12] = {true, false, true, true, true, false,
                                               true, false, true, true, true, false};
            if (MAJOR[c.level])
                aspects.append(c.moment);
        }
    }
    std::sort(aspects.begin(), aspects.end());
    for (const Crossing &ingress : std::as_const(ingresses)) {
        const auto after = std::lower_bound(aspects.cbegin(), aspects.cend(), ingress.moment);
        if (after == aspects.cbegin())
            continue; // nothing known before it
        // No aspect at all in the sign just crossed: the Moon stays void
        // from the same aspect on, through that sign, to this ingress.
        if (!out->isEmpty() && out->constLast().type == CalendarEvent::Void &&
            out->constLast().moment == *(after - 1)) {
            out->last().end = ingress.moment;
            out->last().sign = ingress.level;
            continue;
        }
        CalendarEvent e;
        e.type = CalendarEvent::Void;
        e.body = 1;
        e.moment = *(after - 1);
        e.end = ingress.moment;
        e.sign = ingress.level;
        double lon = 0, speed = 0;
        if (!position(1, e.moment, lon, speed))
            return false;
        e.longitude = lon;
        out->append(e);
    }
    return true;
}

CalcStatus CalendarEvents::find(const Radix &radix, double begin, double end, const CalendarEventOptions &options,
                                QList<CalendarEvent> *out, const SkyTrack *track)
{
    QString failure;
    // The library's own positions and speeds, which decide a station.
    const Position library = [&failure](int body, double t, double &lon, double &speed) {
        double lat = 0, dist = 0;
        if (swissEph()->calcPlanet(body, t, lon, lat, dist, speed))
            return true;
        if (failure.isEmpty())
            failure = swissEph()->bodyFailure(body, t);
        return false;
    };
    // The same longitudes at half the cost, to settle a moment on.
    const Position exact = [&failure](int body, double t, double &lon, double &speed) {
        double lat = 0;
        if (swissEph()->calcPlanetTrack(body, t, lon, lat, speed))
            return true;
        if (failure.isEmpty())
            failure = swissEph()->bodyFailure(body, t);
        return false;
    };
    // The searches read the track where it holds the body; the moments they
    // find are settled on the ephemeris where the track is not precise
    // enough: the Sun and the Moon are followed so closely that their
    // interpolated moments are within a tenth of a second.
    const Position position = [&library, track](int body, double t, double &lon, double &speed) {
        if (track && track->interpolate(body, t, lon, speed))
            return true;
        return library(body, t, lon, speed);
    };
    const auto interpolated = [track](int body) { return track != nullptr && body > 1; };
    const auto failed = [&failure]() { return CalcStatus::failure(ChartCalc::BodyFailed, failure); };
    QList<CalendarEvent> events;
    const int count = qMax(0, qMin(int(radix.anzahl), int(radix.planetPos.size())));
    QList<int> bodies = options.bodies;
    if (bodies.isEmpty())
        for (int body = 0; body < count; ++body)
            bodies.append(body);

    if (options.ingresses || options.stations) {
        for (int body : std::as_const(bodies)) {
            const Value lon = [&position, body](double t, double &degrees, double &rate) {
                return position(body, t, degrees, rate);
            };
            const Value exactLon = [&exact, body](double t, double &degrees, double &rate) {
                return exact(body, t, degrees, rate);
            };
            // Short enough that no two stations fall between two moments.
            const double step = body == 1 ? 0.5 : (body == 10 ? 0.5 : 2.0);
            QList<Crossing> found, turns;
            if (!crossings(lon, begin, end, step, 30.0, 0.0, &found, &turns))
                return failed();
            if (options.ingresses) {
                for (const Crossing &c : std::as_const(found)) {
                    CalendarEvent e;
                    e.type = CalendarEvent::Ingress;
                    e.moment = c.moment;
                    if (interpolated(body) && !polish(exactLon, c.degrees, e.moment))
                        return failed();
                    e.body = body;
                    // Entered forwards: the sign begins at the level; backwards,
                    // the one before it.
                    e.direction = c.direction;
                    e.sign = c.direction > 0 ? c.level : (c.level + 11) % 12;
                    e.longitude = c.level * 30.0;
                    events.append(e);
                }
            }
            if (options.stations) {
                for (const Crossing &c : std::as_const(turns)) {
                    CalendarEvent e;
                    e.type = CalendarEvent::Station;
                    e.moment = c.moment;
                    e.body = body;
                    e.direction = c.direction;
                    e.longitude = Calculations::mod360(c.degrees);
                    // The scan located the turn on the ephemeris already; the
                    // turn of the interpolated speed of a slow body may lie
                    // minutes from it.
                    double moment = 0.0, at = 0.0;
                    if (track && track->stationNear(body, c.moment, 0.5, moment, at)) {
                        e.moment = moment;
                        e.longitude = at;
                    }
                    events.append(e);
                }
            }
        }
    }
    if (options.lunations) {
        const Value elongation = [&position](double t, double &degrees, double &rate) {
            double moon = 0, moonSpeed = 0, sun = 0, sunSpeed = 0;
            if (!position(1, t, moon, moonSpeed) || !position(0, t, sun, sunSpeed))
                return false;
            degrees = moon - sun;
            rate = moonSpeed - sunSpeed;
            return true;
        };
        QList<Crossing> found;
        if (!crossings(elongation, begin, end, 0.5, 90.0, 0.0, &found))
            return failed();
        for (const Crossing &c : std::as_const(found)) {
            CalendarEvent e;
            e.type = CalendarEvent::Lunation;
            e.moment = c.moment;
            e.body = 1;
            e.phase = c.level;
            double speed = 0;
            if (!position(1, c.moment, e.longitude, speed))
                return failed();
            events.append(e);
        }
    }
    if (options.eclipses) {
        for (int body : {0, 1}) {
            double from = begin;
            for (;;) {
                double maximum = 0.0;
                SwissEph::EclipseKind kind = SwissEph::EclipsePartial;
                QString error;
                const bool found = body == 0 ? swissEph()->nextSolarEclipse(from, maximum, kind, &error)
                                             : swissEph()->nextLunarEclipse(from, maximum, kind, &error);
                if (!found)
                    return CalcStatus::failure(ChartCalc::BodyFailed, error);
                if (maximum > end)
                    break;
                CalendarEvent e;
                e.type = CalendarEvent::Eclipse;
                e.moment = maximum;
                e.body = body;
                e.kind = kind;
                double speed = 0;
                if (!position(body, maximum, e.longitude, speed))
                    return failed();
                events.append(e);
                // The next eclipse of the kind lies months later.
                from = maximum + 1.0;
            }
        }
    }
    if (options.voidMoon) {
        QList<int> planets{0, 2, 3, 4, 5, 6};
        if (options.voidWithModernPlanets)
            planets << 7 << 8 << 9;
        QList<CalendarEvent> found;
        if (!voidMoon(position, planets, begin, end, &found))
            return failed();
        if (track) {
            // The last aspect is settled on the ephemeris: a planet beside
            // the Sun, or a slow one, is interpolated less closely than the
            // Moon's pace forgives.
            for (CalendarEvent &e : found) {
                if (!settleVoidBegin(exact, planets, e))
                    return failed();
            }
        }
        events.append(found);
    }
    if (options.returns) {
        for (int body : {0, 1}) {
            if (body >= radix.planetPos.size())
                continue;
            const double natal = radix.planetPos.at(body);
            const Value lon = [&position, body](double t, double &degrees, double &rate) {
                return position(body, t, degrees, rate);
            };
            QList<Crossing> found;
            if (!crossings(lon, begin, end, body == 1 ? 0.5 : 4.0, 360.0, natal, &found))
                return failed();
            for (const Crossing &c : std::as_const(found)) {
                CalendarEvent e;
                e.type = CalendarEvent::Return;
                e.moment = c.moment;
                e.body = body;
                e.longitude = natal;
                events.append(e);
            }
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const CalendarEvent &a, const CalendarEvent &b) { return a.moment < b.moment; });
    out->append(events);
    return {Ok, QString()};
}

} // namespace zenta
