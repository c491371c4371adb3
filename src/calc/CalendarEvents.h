#pragma once

#include "CalcStatus.h"

#include <QList>
#include <QString>
#include <functional>

namespace zenta {

class Radix;
class SkyTrack;

// A moment an astrologer plans with. Moments are Julian days (UT).
struct CalendarEvent
{
    enum Type { Ingress, Station, Lunation, Eclipse, Void, Return };
    enum Phase { NewMoon, FirstQuarter, FullMoon, LastQuarter };

    Type type = Ingress;
    double moment = 0.0; // the event; for a void Moon its begin
    double end = 0.0;    // a void Moon's end: the ingress into the next sign
    int body = 0;        // the body (an eclipse: 0 solar, 1 lunar; a return: 0 solar, 1 lunar)
    int sign = -1;       // ingress: the sign entered, 0 = Aries
    int direction = 0;   // ingress: +1 moving direct, -1 retrograde; station: the direction turned to
    int phase = -1;      // lunation: Phase
    int kind = -1;       // eclipse: SwissEph::EclipseKind
    double longitude = 0.0;
};

// Which events, of which transiting bodies.
struct CalendarEventOptions
{
    bool ingresses = true;
    bool stations = true;
    bool lunations = true;
    bool eclipses = true;
    bool voidMoon = true;
    bool returns = true;
    // The void-of-course Moon counts aspects to Uranus, Neptune and Pluto as
    // well as to the traditional Sun to Saturn.
    bool voidWithModernPlanets = true;
    QList<int> bodies; // for ingresses and stations; empty: all of the chart
};

class CalendarEvents
{
public:
    enum Result { Ok = 1 };

    // A body's ecliptic longitude and speed (degrees per day) at a moment;
    // false when it cannot be computed.
    using Position = std::function<bool(int body, double jd, double &lon, double &speed)>;

    // All chosen events of begin..end, in time order, on the ephemeris of the
    // calling thread. With a track (the positions the period scan of the
    // same range computed), the events are searched on it and the ephemeris
    // is asked only to settle a moment the track's interpolation cannot
    // give to well within a second.
    static CalcStatus find(const Radix &radix, double begin, double end, const CalendarEventOptions &options,
                           QList<CalendarEvent> *out, const SkyTrack *track = nullptr);

    // The void-of-course Moon on any motion: from the Moon's last exact major
    // aspect (0, 60, 90, 120, 180 degrees) to one of `planets` before each of
    // its sign ingresses in begin..end, to that ingress. False when a position
    // failed.
    static bool voidMoon(const Position &position, const QList<int> &planets, double begin, double end,
                         QList<CalendarEvent> *out);

    // Moments in begin..end at which value (degrees, with its rate per day)
    // crosses offset + k * spacing; `level` receives k. Found on a grid of
    // `step` days, split where the rate changes sign, each moment to well
    // within a second; `turns` (when given) receives the moments the rate
    // changes sign. False when value failed.
    using Value = std::function<bool(double jd, double &degrees, double &rate)>;
    struct Crossing
    {
        double moment;
        int level;      // k modulo the levels of a circle
        int direction;  // +1 crossed rising, -1 falling; a turn: the direction turned to
        double degrees; // the level crossed; a turn: the value there
    };
    static bool crossings(const Value &value, double begin, double end, double step, double spacing, double offset,
                          QList<Crossing> *out, QList<Crossing> *turns = nullptr);
};

} // namespace zenta
