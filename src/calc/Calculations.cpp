#include "Calculations.h"

#include <cmath>

namespace zenta {

namespace {

// b - a taken into (-180, 180] from above and into [-180, 180) from below, as
// repeated turns of 360 degrees would, but in constant time: a damaged
// longitude of 1e308 must not keep a loop busy for ever. One turn covers every
// difference of two reduced longitudes and keeps their result bit for bit;
// only larger differences need the remainder, which is exact. A non-finite
// difference stays NaN and so matches no aspect.
double reduceSigned(double d)
{
    if (d > 180.0) {
        d -= 360.0;
        if (d > 180.0) {
            d = std::fmod(d, 360.0);
            if (d > 180.0)
                d -= 360.0;
        }
    } else if (d < -180.0) {
        d += 360.0;
        if (d < -180.0) {
            d = std::fmod(d, 360.0);
            if (d < -180.0)
                d += 360.0;
        }
    }
    return d;
}

} // namespace

double Calculations::julianDay(short day, short month, short year, double hours, bool gregorian)
{
    int y = year;
    if (month <= 2)
        y -= 1;
    int m = month + 1;
    if (m < 4)
        m += 12;
    const double jd = std::floor(365.25 * (4712 + y)) + std::floor(30.6 * m + 0.000001) + day + hours / 24.0 - 63.5;
    if (!gregorian)
        return jd;
    const int absY = std::abs(y);
    const int a = absY / 100 - absY / 400;
    if (y >= 0)
        return jd - a + 2;
    double result = jd + a + 2;
    if (y % 100 == 0 && y % 400 != 0)
        result -= 1;
    return result;
}

double Calculations::mod360(double x)
{
    double r;
    if (x >= 360.0) {
        r = x - 360.0;
        if (r < 360.0)
            return r;
    } else if (x < 0.0) {
        r = x + 360.0;
        if (r >= 0.0 && r < 360.0)
            return r;
    } else if (x >= 0.0) {
        return x;
    }
    // Large or non-finite angles (NaN compares false everywhere) end here.
    r = x - std::floor(x / 360.0) * 360.0;
    // A tiny negative angle reduces to 360 in floating point (-1e-20 + 360 == 360);
    // it is a hair below 0 degrees, so it belongs to 0 and never to sign 12.
    if (!(r < 360.0) || r < 0.0)
        return 0.0;
    return r;
}

double Calculations::minDist(double a, double b)
{
    return reduceSigned(b - a);
}

int Calculations::getZeichen(double longitude)
{
    return int(mod360(longitude) / 30.0);
}

bool Calculations::checkAspekt(double a, double b, int angle, double orb, double &distance)
{
    distance = std::fabs(reduceSigned(b - a));
    return orb >= std::fabs(distance - angle);
}

double Calculations::timeToDecimal(short hours, short minutes)
{
    return hours + minutes / 60.0;
}

void Calculations::decimalToTime(double decimal, short &hours, short &minutes)
{
    // A damaged stored time (NaN, 1e300) has no clock time; converting it to
    // short would be undefined, so it shows as 00:00.
    if (!(std::fabs(decimal) < 32000.0)) {
        hours = 0;
        minutes = 0;
        return;
    }
    hours = short(std::trunc(decimal));
    minutes = short(std::trunc((decimal - hours) * 60.0 + 0.5));
    if (minutes > 59) {
        minutes = short(minutes - 60);
        hours = short(hours + 1);
    }
}

QString Calculations::degToZeichenString(double longitude, bool withSeconds)
{
    const double x = mod360(longitude);
    const double d = std::fmod(x, 30.0);
    const int g = int(std::trunc(d));
    const double f = (d - g) * 60.0;
    const int m = int(std::trunc(f));
    const int s = int(std::trunc((f - m) * 60.0));
    if (withSeconds)
        return QStringLiteral("%1°%2'%3\"").arg(g, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1°%2'").arg(g, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

} // namespace zenta
