#pragma once

#include <QString>

namespace zenta {

// A calendar date and clock time to the minute, as the time steppers of a
// chart show it. Years are astronomical (year 0 exists) and the calendar is
// the Gregorian one throughout, proleptic before 15 October 1582, as for
// every stored date.
struct ClockFields
{
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
};

enum class ClockUnit { Minute, Hour, Day, Month, Year };

// Angle, date and zodiac helpers shared by the computation and the display.
// They hold no state, and all but degToZeichenString allocate nothing: they
// run in the innermost loops of the aspect and transit searches.
class Calculations
{
public:
    // An angle reduced to [0, 360); -0.0 and a hair below 0 give 0.
    static double mod360(double x);
    // The way from a to b along the shorter arc, (-180, 180]: exactly
    // opposite points are +180 apart whichever comes first.
    static double minDist(double a, double b);
    // An angle reduced to (-180, 180].
    static double signedAngle(double x);

    // Where the cubic through two samples (value f and slope m at t0 and t1)
    // meets zero: Newton's method kept inside a shrinking bracket. f0 and f1
    // have opposite signs; the answer lies in [t0, t1] and is settled to
    // tolerance (in t's unit) or after maxIterations steps. The transit
    // periods use it to place a root between positions already computed.
    static double hermiteRoot(double t0, double f0, double m0, double t1, double f1, double m1, double tolerance,
                              int maxIterations);
    // The angle between two longitudes along the shorter arc, 0..180.
    static double separation(double a, double b);
    // The sign of a longitude, 0 (Aries) .. 11 (Pisces), of any angle.
    static int getZeichen(double longitude);
    static bool checkAspekt(double a, double b, int angle, double orb, double &distance);
    static double timeToDecimal(short hours, short minutes);
    static void decimalToTime(double decimal, short &hours, short &minutes);
    static QString degToZeichenString(double longitude, bool withSeconds);

    // Moves clock by steps (negative: back) of unit, carrying into the larger
    // units in both directions: 12:59 plus a minute is 13:00, 31.12. plus a
    // day is 1.1. of the next year, 1.3. minus a day is 29.2. in a leap year.
    // A month or year step keeps the day where the new month has it and
    // otherwise takes the month's last day (31.1. plus a month is 28.2. or
    // 29.2.). False, with clock unchanged, when clock is no valid date and
    // time.
    static bool stepClock(ClockFields &clock, ClockUnit unit, int steps);
    static int daysInMonth(int year, int month);
};

} // namespace zenta
