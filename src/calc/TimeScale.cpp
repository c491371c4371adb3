#include "TimeScale.h"

#include "RadixFix.h"

#include <QCalendar>
#include <cmath>

namespace zenta {

namespace {

constexpr double SECONDS_PER_DAY = 86400.0;
constexpr double MSECS_PER_DAY = 86400000.0;

// QDate has no year 0 (year -1 is 1 BC); the charts count years
// astronomically, with year 0.
int astronomicalYear(const QDate &date)
{
    const int year = date.year();
    return year < 0 ? year + 1 : year;
}

} // namespace

double TimeScale::julianDay(int year, int month, int day, double hours)
{
    // Meeus' algorithm for the Gregorian calendar; it carries a day or an
    // hour beyond its month into the next one as the day count does.
    int y = year;
    if (month <= 2)
        y -= 1;
    int m = month + 1;
    if (m < 4)
        m += 12;
    const double jd = std::floor(365.25 * (4712 + y)) + std::floor(30.6 * m + 0.000001) + day + hours / 24.0 - 63.5;
    const int absY = std::abs(y);
    const int a = absY / 100 - absY / 400;
    if (y >= 0)
        return jd - a + 2;
    double result = jd + a + 2;
    if (y % 100 == 0 && y % 400 != 0)
        result -= 1;
    return result;
}

void TimeScale::fromJulianDay(double jd, int &year, int &month, int &day, double &hours)
{
    const double dayNumber = std::floor(jd + 0.5);
    const QDate date = QDate::fromJulianDay(qint64(dayNumber));
    year = astronomicalYear(date);
    month = date.month();
    day = date.day();
    hours = (jd + 0.5 - dayNumber) * 24.0;
}

double TimeScale::localJulianDay(int year, int month, int day, double localHours, double offsetHours)
{
    return julianDay(year, month, day, localHours - offsetHours);
}

void TimeScale::toLocal(double jd, double offsetHours, int &year, int &month, int &day, double &hours)
{
    fromJulianDay(jd + offsetHours / 24.0, year, month, day, hours);
}

double TimeScale::universalHours(const RadixFix &fix)
{
    return fix.zeit - fix.zeitzone - fix.sommerzeit;
}

double TimeScale::julianDay(const RadixFix &fix)
{
    return julianDay(fix.jahr, fix.monat, fix.tag, universalHours(fix));
}

double TimeScale::standardJulianDay(const QDate &date, const QTime &time, const RadixFix &person)
{
    const double hours = time.hour() + time.minute() / 60.0 + time.second() / 3600.0;
    return localJulianDay(date.year(), date.month(), date.day(), hours, double(person.zeitzone));
}

void TimeScale::setStandardClock(RadixFix &fix, double jd, double zone)
{
    int year = 0, month = 0, day = 0;
    double hours = 0.0;
    toLocal(jd, zone, year, month, day, hours);
    fix.jahr = qint16(year);
    fix.monat = qint16(month);
    fix.tag = qint16(day);
    fix.zeit = hours;
    fix.zeitzone = float(zone);
    fix.sommerzeit = 0.0;
}

double TimeScale::julianDay(const QDateTime &moment)
{
    return UNIX_EPOCH_JD + double(moment.toMSecsSinceEpoch()) / MSECS_PER_DAY;
}

QDateTime TimeScale::toDateTime(double jd)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround((jd - UNIX_EPOCH_JD) * MSECS_PER_DAY)), Qt::UTC);
}

QDateTime TimeScale::toDateTimeSeconds(double jd)
{
    return QDateTime::fromSecsSinceEpoch(qint64(std::llround((jd - UNIX_EPOCH_JD) * SECONDS_PER_DAY)), Qt::UTC);
}

QString TimeScale::isoText(double jd)
{
    QByteArray bytes;
    appendIsoText(bytes, jd);
    return QString::fromLatin1(bytes);
}

void TimeScale::appendIsoText(QByteArray &out, double jd)
{
    // Counted from the day number in the proleptic Gregorian calendar with
    // astronomical years, so that every year of the ephemeris is written,
    // those before year 1 included (days to civil date after H. Hinnant).
    const qint64 seconds = qint64(std::llround((jd + 0.5) * SECONDS_PER_DAY));
    qint64 dayNumber = seconds / 86400;
    qint64 rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --dayNumber;
    }
    const qint64 z = dayNumber - 2440588 + 719468; // days from 0000-03-01
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 dayOfEra = z - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const qint64 year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    char text[40];
    int at = 0;
    if (year < 0)
        text[at++] = '-';
    char digits[24];
    int count = 0;
    for (qint64 y = year < 0 ? -year : year; y > 0 || count < 4; y /= 10)
        digits[count++] = char('0' + y % 10);
    while (count > 0)
        text[at++] = digits[--count];
    const auto put = [&text, &at](int value, char after) {
        text[at++] = char('0' + value / 10);
        text[at++] = char('0' + value % 10);
        if (after)
            text[at++] = after;
    };
    text[at++] = '-';
    put(month, '-');
    put(day, 'T');
    put(int(rest / 3600), ':');
    put(int((rest / 60) % 60), ':');
    put(int(rest % 60), 'Z');
    out.append(text, at);
}

QString TimeScale::formatOffset(double hours)
{
    // A damaged stored zone (NaN, 1e30) is shown as it is, not rounded.
    if (!(std::fabs(hours) < 1000.0))
        return QString::number(hours);
    const qint64 total = std::llround(std::fabs(hours) * 3600.0);
    const QChar sign = hours < 0 && total != 0 ? QLatin1Char('-') : QLatin1Char('+');
    const qint64 h = total / 3600;
    const qint64 m = (total / 60) % 60;
    const qint64 s = total % 60;
    QString text = QStringLiteral("%1%2:%3").arg(sign).arg(h).arg(m, 2, 10, QLatin1Char('0'));
    if (s != 0)
        text += QStringLiteral(":%1").arg(s, 2, 10, QLatin1Char('0'));
    return text;
}

QDate CalendarConversion::julianToGregorian(int year, int month, int day)
{
    // QDate counts days, so a date built in the Julian calendar reads back in
    // the Gregorian one.
    return QDate(year, month, day, QCalendar(QCalendar::System::Julian));
}

void CalendarConversion::gregorianToJulian(const QDate &date, int &year, int &month, int &day)
{
    const QCalendar julian(QCalendar::System::Julian);
    year = date.year(julian);
    month = date.month(julian);
    day = date.day(julian);
}

QString CalendarConversion::julianText(const QDate &date)
{
    int y = 0;
    int m = 0;
    int d = 0;
    gregorianToJulian(date, y, m, d);
    return QStringLiteral("%1.%2.%3").arg(d, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(y);
}

QDate CalendarConversion::toGregorian(int year, int month, int day, Calendar calendar)
{
    switch (calendar) {
    case Calendar::Gregorian: return QDate(year, month, day);
    case Calendar::Julian: return julianToGregorian(year, month, day);
    case Calendar::Auto: break;
    }
    // The switch of 1582: 4 October (Julian) was followed by 15 October
    // (Gregorian), so 5..14 October 1582 are no day of the switched calendar.
    const QDate asGiven(year, month, day);
    if (year == 1582 && month == 10 && day > 4 && day < 15)
        return QDate();
    if (asGiven.isValid() && asGiven >= gregorianStart())
        return asGiven;
    if (!asGiven.isValid() && (year > 1582 || (year == 1582 && month > 10)))
        return QDate();
    return julianToGregorian(year, month, day);
}

} // namespace zenta
