#pragma once

#include <QString>

namespace zenta {

// Angle, date and zodiac helpers shared by the computation and the display.
// They hold no state, and all but degToZeichenString allocate nothing: they
// run in the innermost loops of the aspect and transit searches.
class Calculations
{
public:
    static double julianDay(short day, short month, short year, double hours, bool gregorian);
    static double mod360(double x);
    static double minDist(double a, double b);
    static int getZeichen(double longitude);
    static bool checkAspekt(double a, double b, int angle, double orb, double &distance);
    static double timeToDecimal(short hours, short minutes);
    static void decimalToTime(double decimal, short &hours, short &minutes);
    static QString degToZeichenString(double longitude, bool withSeconds);
};

} // namespace zenta
