#include "Calculations.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zenta {

namespace {

// d taken into (-180, 180] as repeated turns of 360 degrees would, but in
// constant time: a damaged longitude of 1e308 must not keep a loop busy for
// ever. One turn covers every difference of two reduced longitudes and keeps
// their result bit for bit; only larger differences need the remainder, which
// is exact. A non-finite difference stays NaN and so matches no aspect.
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
    // Exactly opposite is +180 from either side: one answer for the two
    // directions of a half turn.
    return d == -180.0 ? 180.0 : d;
}

constexpr qint64 MINUTES_PER_DAY = 24 * 60;

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days since 1 March of year 0 in the proleptic Gregorian calendar, and back
// (the era-based civil day count: 400-year eras of 146097 days).
qint64 dayNumber(qint64 year, int month, int day)
{
    const qint64 y = month <= 2 ? year - 1 : year;
    const qint64 era = floorDiv(y, 400);
    const qint64 yearOfEra = y - era * 400;
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

void civilDate(qint64 days, qint64 &year, int &month, int &day)
{
    const qint64 era = floorDiv(days, 146097);
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

} // namespace

int Calculations::daysInMonth(int year, int month)
{
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // Astronomical years: year 0 and every 400th year before it are leap years.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

bool Calculations::stepClock(ClockFields &clock, ClockUnit unit, int steps)
{
    if (clock.month < 1 || clock.month > 12 || clock.day < 1 || clock.day > daysInMonth(clock.year, clock.month) ||
        clock.hour < 0 || clock.hour > 23 || clock.minute < 0 || clock.minute > 59)
        return false;
    qint64 year = clock.year;
    int month = clock.month;
    int day = clock.day;
    int hour = clock.hour;
    int minute = clock.minute;
    switch (unit) {
    case ClockUnit::Minute:
    case ClockUnit::Hour:
    case ClockUnit::Day: {
        const qint64 unitMinutes = unit == ClockUnit::Minute ? 1 : unit == ClockUnit::Hour ? 60 : MINUTES_PER_DAY;
        const qint64 total =
            dayNumber(year, month, day) * MINUTES_PER_DAY + hour * 60 + minute + qint64(steps) * unitMinutes;
        const qint64 days = floorDiv(total, MINUTES_PER_DAY);
        const qint64 rest = total - days * MINUTES_PER_DAY;
        civilDate(days, year, month, day);
        hour = int(rest / 60);
        minute = int(rest % 60);
        break;
    }
    case ClockUnit::Month: {
        const qint64 months = year * 12 + (month - 1) + steps;
        year = floorDiv(months, 12);
        month = int(months - year * 12) + 1;
        break;
    }
    case ClockUnit::Year: year += steps; break;
    }
    if (year < std::numeric_limits<int>::min() / 2 || year > std::numeric_limits<int>::max() / 2)
        return false;
    clock.year = int(year);
    clock.month = month;
    clock.day = std::min(day, daysInMonth(clock.year, month));
    clock.hour = hour;
    clock.minute = minute;
    return true;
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
        // -0.0 becomes +0.0: a longitude has no negative zero to print.
        return x + 0.0;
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

double Calculations::signedAngle(double x)
{
    return reduceSigned(x);
}

double Calculations::separation(double a, double b)
{
    return std::fabs(reduceSigned(b - a));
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
        return QStringLiteral("%1°%2'%3\"")
            .arg(g, 2, 10, QLatin1Char('0'))
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1°%2'").arg(g, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

double Calculations::hermiteRoot(double t0, double f0, double m0, double t1, double f1, double m1, double tolerance,
                                 int maxIterations)
{
    const double h = t1 - t0;
    double lo = 0.0, hi = 1.0;
    const bool loNegative = f0 < 0.0;
    double s = f1 != f0 ? f0 / (f0 - f1) : 0.5;
    for (int k = 0; k < maxIterations; ++k) {
        const double s2 = s * s;
        const double s3 = s2 * s;
        const double p =
            (2 * s3 - 3 * s2 + 1) * f0 + (s3 - 2 * s2 + s) * h * m0 + (-2 * s3 + 3 * s2) * f1 + (s3 - s2) * h * m1;
        if ((p < 0.0) == loNegative)
            lo = s;
        else
            hi = s;
        const double dp =
            (6 * s2 - 6 * s) * f0 + (3 * s2 - 4 * s + 1) * h * m0 + (-6 * s2 + 6 * s) * f1 + (3 * s2 - 2 * s) * h * m1;
        double next = dp != 0.0 ? s - p / dp : -1.0;
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (std::fabs(next - s) * std::fabs(h) < tolerance)
            return t0 + next * h;
        s = next;
    }
    return t0 + s * h;
}

} // namespace zenta
