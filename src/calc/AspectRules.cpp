#include "AspectRules.h"

#include "AuInit.h"
#include "Calculations.h"
#include "Names.h"
#include "Orben.h"
#include "Radix.h"

#include <cmath>

namespace zenta::AspectRules {

namespace {

bool isAsteroid(int body)
{
    return body >= FIRST_ASTEROID;
}

} // namespace

float MinorOrbs::largest() const
{
    float most = -1.0f;
    for (float o : orb)
        if (o > most) // a NaN orb never matches and is left out
            most = o;
    return most;
}

MinorOrbs minorOrbs(const ChartOptions &options)
{
    MinorOrbs minor;
    for (int m = 0; m < MINOR_ASPECT_KINDS; ++m) {
        const MinorAspectSetting &setting = options.minorAspects[size_t(m)];
        minor.orb[size_t(m)] = setting.enabled ? float(setting.orb) : -1.0f;
    }
    return minor;
}

bool isMinor(int angle)
{
    for (int a : MINOR_ASPECT_ANGLES)
        if (a == angle)
            return true;
    return false;
}

bool kindSwitchedOn(short aspektFlags, int angle)
{
    const int k = Names::aspectKind(angle);
    return k >= 0 && (aspektFlags & ASPEKT_FLAG_BY_INDEX[k]) != 0;
}

bool shows(const AuInit &settings, int code, int a, int b)
{
    const qint16 flags = effectiveFlags(settings.aspektFlags);
    const int kind = Names::aspectKind(code);
    if (kind >= ASPECT_KINDS) {
        if (!settings.options.minorAspects[size_t(kind - ASPECT_KINDS)].enabled)
            return false;
    } else if (!kindSwitchedOn(flags, code)) {
        return false;
    }
    if (b < 0 && !(flags & ASPEKT_HAEUSER))
        return false;
    if (isAsteroid(a) || (b >= 0 && isAsteroid(b)))
        return flags & ASPEKT_ASTEROIDEN;
    return flags & ASPEKT_PLANETEN;
}

qint16 effectiveFlags(qint16 aspektFlags)
{
    qint16 flags = aspektFlags;
    if (!(flags & (ASPEKT_PLANETEN | ASPEKT_ASTEROIDEN)))
        flags = qint16(flags | ASPEKT_PLANETEN);
    return flags;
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
            if (idx < chart.hausAspekte.size() && chart.hausAspekt(i, h) != NO_ASPECT &&
                !shows(settings, chart.hausAspekt(i, h), i, -1))
                chart.hausAspekte[idx] = qint8(NO_ASPECT);
        }
    }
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

int pairAspect(double firstLongitude, double secondLongitude, const QList<float> &orbs, int firstBody, int secondBody,
               double *separation, const MinorOrbs &minor)
{
    const double d = Calculations::separation(firstLongitude, secondLongitude);
    if (separation)
        *separation = d;
    return firstWithinOrb(
        d, [&](int m) { return Orben::partnerOrb(orbs, m, firstBody, secondBody); }, minor);
}

QList<RingAspect> ringAspects(const Radix &outer, const Radix &natal, const QList<float> &orbs, const MinorOrbs &minor)
{
    QList<RingAspect> aspects;
    const int outerCount = qMin<int>(outer.anzahl, int(outer.planetPos.size()));
    const int natalCount = qMin<int>(natal.anzahl, int(natal.planetPos.size()));
    for (int i = 0; i < outerCount; ++i) {
        for (int j = 0; j < natalCount; ++j) {
            double d = 0.0;
            const int code = pairAspect(outer.planetPos.at(i), natal.planetPos.at(j), orbs, i, j, &d, minor);
            if (code != NO_ASPECT)
                aspects.append({i, j, code, d});
        }
    }
    return aspects;
}

} // namespace zenta::AspectRules
