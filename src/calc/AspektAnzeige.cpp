#include "AspektAnzeige.h"

#include "AuInit.h"
#include "Calculations.h"
#include "Names.h"

#include <cmath>

namespace zenta::AspektAnzeige {

namespace {

bool isAsteroid(int body)
{
    return body >= FIRST_ASTEROID;
}

} // namespace

bool kindSwitchedOn(short aspektFlags, int angle)
{
    const int k = Names::aspectKind(angle);
    return k >= 0 && (aspektFlags & ASPEKT_FLAG_BY_INDEX[k]) != 0;
}

bool shows(const AuInit &settings, int code, int a, int b)
{
    if (!kindSwitchedOn(settings.aspektFlags, code))
        return false;
    bool planets = settings.aspektFlags & ASPEKT_PLANETEN;
    bool asteroids = settings.aspektFlags & ASPEKT_ASTEROIDEN;
    if (!planets && !asteroids)
        planets = true;
    if (isAsteroid(a) || (b >= 0 && isAsteroid(b)))
        return asteroids;
    return planets;
}

double orb(double a, double b, int angle)
{
    const double separation = std::fabs(Calculations::minDist(a, b));
    return std::fabs(separation - angle);
}

double deviation(double a, double b, int angle)
{
    const double d = Calculations::minDist(b, a);
    const double plus = Calculations::minDist(angle, d);
    const double minus = Calculations::minDist(-angle, d);
    return std::fabs(plus) <= std::fabs(minus) ? plus : minus;
}

bool applying(double a, double speedA, double b, double speedB, int angle)
{
    // The sign of the motion now, not a comparison with a later moment: a
    // step in time would overshoot an aspect that perfects within it and
    // call it separating (for the Moon the last half degree or more).
    return deviation(a, b, angle) * (speedA - speedB) < 0.0;
}

QString orbText(double value)
{
    int minutes = int(std::lround(std::fabs(value) * 60.0));
    return QStringLiteral("%1°%2'").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace zenta::AspektAnzeige
