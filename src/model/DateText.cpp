#include "DateText.h"

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>

namespace zenta {

namespace DateText {

namespace {

const char *const GERMAN_DATE = "dd.MM.yyyy";

// The parts of a date format in order ("dd.MM.yyyy" -> day, month, year).
QList<Part> partsOf(const QString &format)
{
    QList<Part> parts;
    QChar previous;
    for (const QChar c : format) {
        if (c != previous) {
            if (c == QLatin1Char('d'))
                parts.append(Part::Day);
            else if (c == QLatin1Char('M'))
                parts.append(Part::Month);
            else if (c == QLatin1Char('y'))
                parts.append(Part::Year);
        }
        previous = c;
    }
    return parts.size() == 3 ? parts : QList<Part>{Part::Day, Part::Month, Part::Year};
}

QChar separatorOf(const QString &format)
{
    for (const QChar c : format) {
        if (!c.isLetter())
            return c;
    }
    return QLatin1Char('.');
}

// A pattern for a format: separated (yearDigits e.g. "{4}" or "+") or
// compact (two digits each for day and month, four for the year).
QRegularExpression patternOf(const QString &format, bool compact, const QString &yearDigits)
{
    const QList<Part> parts = partsOf(format);
    const QString separator = QRegularExpression::escape(QString(separatorOf(format)));
    QString pattern = QStringLiteral("^");
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0 && !compact)
            pattern += separator;
        if (parts.at(i) == Part::Year)
            pattern += compact ? QStringLiteral("(\\d{4})") : QStringLiteral("(\\d") + yearDigits + QLatin1Char(')');
        else
            pattern += compact ? QStringLiteral("(\\d{2})") : QStringLiteral("(\\d{1,2})");
    }
    pattern += QLatin1Char('$');
    return QRegularExpression(pattern);
}

// Day, month and year of a match, by the format's order of parts.
QDate dateOf(const QRegularExpressionMatch &match, const QString &format, QCalendar calendar)
{
    const QList<Part> parts = partsOf(format);
    int day = 0;
    int month = 0;
    int year = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const int value = match.captured(int(i) + 1).toInt();
        switch (parts.at(i)) {
        case Part::Day: day = value; break;
        case Part::Month: month = value; break;
        case Part::Year: year = value; break;
        }
    }
    return QDate(year, month, day, calendar);
}

QDate parseIn(const QString &text, const QString &format, bool compactToo, QCalendar calendar)
{
    QRegularExpressionMatch match = patternOf(format, false, QStringLiteral("{4}")).match(text);
    if (!match.hasMatch() && compactToo)
        match = patternOf(format, true, QString()).match(text);
    return match.hasMatch() ? dateOf(match, format, calendar) : QDate();
}

bool germanAlsoTaken()
{
    return separatorOf(dateFormat()) != QLatin1Char('.');
}

} // namespace

QString dateFormat()
{
    //: The date format of the UI language, in Qt's QDate::toString() syntax.
    //: Every date shown and typed follows it.
    return QCoreApplication::translate("DateText", "dd.MM.yyyy");
}

QString dateTimeFormat()
{
    //: The date and time format, in Qt's QDateTime::toString() syntax; the
    //: date part as in "dd.MM.yyyy".
    return QCoreApplication::translate("DateText", "dd.MM.yyyy HH:mm");
}

QString dateTimeSecondsFormat()
{
    //: As "dd.MM.yyyy HH:mm", with seconds.
    return QCoreApplication::translate("DateText", "dd.MM.yyyy HH:mm:ss");
}

QString dayMonthFormat()
{
    //: A day without its year, for short axis labels (Qt's QDate::toString() syntax).
    return QCoreApplication::translate("DateText", "dd.MM.");
}

QString monthYearFormat()
{
    //: A month of a year, for short axis labels (Qt's QDate::toString() syntax).
    return QCoreApplication::translate("DateText", "MM.yyyy");
}

QString entryPattern()
{
    //: What a user is asked to type for "dd.MM.yyyy": T(ag), M(onat), J(ahr).
    return QCoreApplication::translate("DateText", "TT.MM.JJJJ");
}

QString date(const QDate &value, QCalendar calendar)
{
    return value.toString(dateFormat(), calendar);
}

QString date(int day, int month, int year)
{
    const QDate valid(year, month, day);
    if (valid.isValid())
        return date(valid);
    // Not a Gregorian date: the fields as they are, in the format's order.
    const QString two = QStringLiteral("%1");
    QStringList texts;
    for (const Part part : partsOf(dateFormat())) {
        switch (part) {
        case Part::Day: texts.append(two.arg(day, 2, 10, QLatin1Char('0'))); break;
        case Part::Month: texts.append(two.arg(month, 2, 10, QLatin1Char('0'))); break;
        case Part::Year: texts.append(two.arg(year, 4, 10, QLatin1Char('0'))); break;
        }
    }
    return texts.join(separatorOf(dateFormat()));
}

QString dateTime(const QDateTime &moment)
{
    return moment.toString(dateTimeFormat());
}

QString dateTimeSeconds(const QDateTime &moment)
{
    return moment.toString(dateTimeSecondsFormat());
}

Part partAt(int section)
{
    const QList<Part> parts = partsOf(dateFormat());
    return parts.at(qBound(0, section, int(parts.size()) - 1));
}

QChar separator()
{
    return separatorOf(dateFormat());
}

QDate parse(const QString &input, QCalendar calendar)
{
    const QString text = input.trimmed();
    const QDate own = parseIn(text, dateFormat(), true, calendar);
    if (own.isValid() || !germanAlsoTaken())
        return own;
    return parseIn(text, QString::fromLatin1(GERMAN_DATE), false, calendar);
}

bool hasShortYear(const QString &input)
{
    const QString text = input.trimmed();
    const auto shortYear = [&text](const QString &format) {
        const QRegularExpressionMatch match = patternOf(format, false, QStringLiteral("+")).match(text);
        if (!match.hasMatch())
            return false;
        const qsizetype year = partsOf(format).indexOf(Part::Year);
        return match.captured(int(year) + 1).size() != 4;
    };
    return shortYear(dateFormat()) || (germanAlsoTaken() && shortYear(QString::fromLatin1(GERMAN_DATE)));
}

bool looksLikeDate(const QString &input)
{
    const QString text = input.trimmed();
    const auto matches = [&text](const QString &format) {
        return patternOf(format, false, QStringLiteral("+")).match(text).hasMatch();
    };
    return matches(dateFormat()) || (germanAlsoTaken() && matches(QString::fromLatin1(GERMAN_DATE)));
}

} // namespace DateText

} // namespace zenta
