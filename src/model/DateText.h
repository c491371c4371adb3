#pragma once

#include <QCalendar>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace zenta {

// How dates read and are typed in the UI language: the window, the printout
// and velmora-cli's text and CSV output all format and parse dates here, so a
// date looks the same everywhere. The formats are texts of the translation:
// German "dd.MM.yyyy"; English takes ISO "yyyy-MM-dd", which British and
// American readers both read the same way (neither 06/15 nor 15/06 is
// guessed). English entry also takes a German dotted date, which the other
// separator keeps unambiguous. JSON and file formats never come through here;
// they stay ISO in UTC.
namespace DateText {

// The display formats of the current language (QDate/QDateTime format syntax).
QString dateFormat();            // "dd.MM.yyyy"
QString dateTimeFormat();        // "dd.MM.yyyy HH:mm"
QString dateTimeSecondsFormat(); // "dd.MM.yyyy HH:mm:ss"
QString dayMonthFormat();        // "dd.MM." (a short axis label)
QString monthYearFormat();       // "MM.yyyy" (a short axis label)
// What a user is asked to type, for hints: "TT.MM.JJJJ".
QString entryPattern();

QString date(const QDate &date, QCalendar calendar = QCalendar());
// A date from a record's day, month and year as stored, even one that does
// not exist in the Gregorian calendar (a Julian 29.02.1700).
QString date(int day, int month, int year);
QString dateTime(const QDateTime &moment);
QString dateTimeSeconds(const QDateTime &moment);

// The parts of the current date format in their order, and its separator,
// for fields that step the part under the cursor.
enum class Part { Day, Month, Year };
Part partAt(int section);
QChar separator();

// A typed date in the current language's format (a one- or two-digit day
// and month, a four-digit year), or its digits without separators (the
// format's order, two digits each for day and month); in a language whose
// separator is no dot, also a German dotted date. Invalid when the text is
// no such date or the date does not exist in the calendar.
QDate parse(const QString &text, QCalendar calendar = QCalendar());
// Whether the text has the shape of a date in the current format with a year
// of some other number of digits ("15.06.25"): such a year is never guessed.
bool hasShortYear(const QString &text);
// Whether the text has the shape of a date (exists or not).
bool looksLikeDate(const QString &text);

} // namespace DateText

} // namespace zenta
