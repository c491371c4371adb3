#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace zenta {

struct RadixFix;

// Every conversion between a clock, universal time and the Julian day, and
// the way an offset is written. Dates are Gregorian throughout, proleptic
// before 15 October 1582, as every stored date is; a date written in the
// Julian calendar goes through CalendarConversion first. Offsets are hours
// east of Greenwich.
namespace TimeScale {

// The Julian day of 1970-01-01 00:00 UT, the epoch of QDateTime's counts.
constexpr double UNIX_EPOCH_JD = 2440587.5;

// Julian day (universal time) of a Gregorian date and decimal hours of
// universal time; hours may lie outside 0..24 and carry into the next or
// previous day.
double julianDay(int year, int month, int day, double hours);
// Date and decimal hours (universal time) of a Julian day; the exact inverse
// of julianDay for hours in 0..24.
void fromJulianDay(double jd, int &year, int &month, int &day, double &hours);

// The same for the clock of a place that keeps offsetHours (zone and summer
// time together) ahead of universal time.
double localJulianDay(int year, int month, int day, double localHours, double offsetHours);
void toLocal(double jd, double offsetHours, int &year, int &month, int &day, double &hours);

// Universal time in hours of a birth's clock time: the clock minus zone and
// summer time (may lie outside 0..24), and the Julian day of that moment.
double universalHours(const RadixFix &fix);
double julianDay(const RadixFix &fix);
// Julian day of a clock reading (to the second) in the standard time of a
// person's birthplace: its zone without summer time, as targets of
// progressions, returns and transit searches are entered.
double standardJulianDay(const QDate &date, const QTime &time, const RadixFix &person);
// Sets the clock fields of fix to the moment jd in the standard time of a
// place with the given zone: no summer time.
void setStandardClock(RadixFix &fix, double jd, double zone);

// Julian day of a moment, and back as a UTC QDateTime to the millisecond, or
// rounded to the second as every text shows a moment.
double julianDay(const QDateTime &moment);
QDateTime toDateTime(double jd);
QDateTime toDateTimeSeconds(double jd);
// "YYYY-MM-DDTHH:MM:SSZ", rounded to the second.
QString isoText(double jd);
// The same text appended to bytes, without a QString or QDate on the way:
// the calendar writes tens of thousands of moments.
void appendIsoText(QByteArray &out, double jd);

// An offset in hours as "+1:00", "+0:39:58", "-4:00" (seconds only where
// present). The one way an offset is written anywhere in the program.
QString formatOffset(double hours);

} // namespace TimeScale

// The Julian and Gregorian calendars. Stored dates are always Gregorian (the
// proleptic Gregorian calendar before 1582); dates written in the Julian
// calendar are converted on entry.
class CalendarConversion
{
public:
    enum class Calendar { Gregorian, Julian, Auto };

    // The Gregorian date of a day given in the Julian calendar; invalid when the
    // day does not exist there.
    static QDate julianToGregorian(int year, int month, int day);
    // The Julian calendar's year, month and day of a Gregorian date.
    static void gregorianToJulian(const QDate &date, int &year, int &month, int &day);
    // The date as "10.11.1483" in the Julian calendar.
    static QString julianText(const QDate &date);
    // The Gregorian date of year/month/day read in the given calendar. Auto
    // reads dates before 15 October 1582 as Julian; the ten days 5..14 October
    // 1582 did not exist in that switched calendar and give an invalid date.
    static QDate toGregorian(int year, int month, int day, Calendar calendar);
    // The first day of the Gregorian calendar, 15 October 1582.
    static QDate gregorianStart() { return QDate(1582, 10, 15); }
};

} // namespace zenta
