#include "AspektAnzeige.h"

#include "AuInit.h"
#include "Calculations.h"

#include <cmath>

namespace zenta::AspektAnzeige {

namespace {

int kindIndex(int code)
{
    for (int k = 0; k < 7; ++k) {
        if (code == k * 30)
            return k;
    }
    return -1;
}

bool isAsteroid(int body)
{
    return body >= FIRST_ASTEROID;
}

} // namespace

bool shows(const AuInit &settings, int code, int a, int b)
{
    const int k = kindIndex(code);
    if (k < 0 || !(settings.aspektFlags & ASPEKT_FLAG_BY_INDEX[k]))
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

bool applying(double a, double speedA, double b, double speedB, int angle)
{
    // A tenth of a day moves even the Moon by little more than a degree, far
    // less than any separation could fold over 0 or 180 within it.
    constexpr double STEP = 0.1;
    const double now = orb(a, b, angle);
    const double later = orb(a + speedA * STEP, b + speedB * STEP, angle);
    return later < now;
}

QString orbText(double value)
{
    int minutes = int(std::lround(std::fabs(value) * 60.0));
    return QStringLiteral("%1°%2'").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace zenta::AspektAnzeige
