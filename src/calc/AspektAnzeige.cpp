#include "AspektAnzeige.h"

#include "AuInit.h"
#include "Calculations.h"
#include "Radix.h"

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
    const qint16 flags = effectiveFlags(settings.aspektFlags);
    const int k = kindIndex(code);
    if (k < 0 || !(flags & ASPEKT_FLAG_BY_INDEX[k]))
        return false;
    if (b < 0 && !(flags & ASPEKT_HAEUSER))
        return false;
    if (isAsteroid(a) || (b >= 0 && isAsteroid(b)))
        return flags & ASPEKT_ASTEROIDEN;
    return flags & ASPEKT_PLANETEN;
}

qint16 effectiveFlags(qint16 aspektFlags)
{
    qint16 flags = aspektFlags;
    if (!(flags & ASPEKT_KLASSEN_GESETZT) && !(flags & (ASPEKT_PLANETEN | ASPEKT_ASTEROIDEN)))
        flags = qint16(flags | ASPEKT_PLANETEN);
    return qint16(flags | ASPEKT_KLASSEN_GESETZT);
}

void keepShown(Radix &chart, const AuInit &settings)
{
    const int n = chart.anzahl;
    if (chart.planetAspekte.size() >= n * n) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const int code = chart.planetAspekt(i, j);
                if (code != NO_ASPECT && !shows(settings, code, qMin(i, j), qMax(i, j)))
                    chart.planetAspekte[i * n + j] = qint8(NO_ASPECT);
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        for (int h = 0; h < HOUSE_COUNT; ++h) {
            const int idx = i * HOUSE_COUNT + h;
            if (idx < chart.hausAspekte.size() && chart.hausAspekt(i, h) != NO_ASPECT && !shows(settings, chart.hausAspekt(i, h), i, -1))
                chart.hausAspekte[idx] = qint8(NO_ASPECT);
        }
    }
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

QString zoneText(double hours)
{
    const long minutes = std::lround(std::fabs(hours) * 60.0);
    const QChar sign = hours < 0.0 && minutes != 0 ? QLatin1Char('-') : QLatin1Char('+');
    return QStringLiteral("%1%2:%3").arg(sign).arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace zenta::AspektAnzeige
