#include "CliFormat.h"
#include "DateText.h"

#include "Calculations.h"
#include "Names.h"
#include "Radix.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace zenta {

namespace {

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CliFormat)
};

} // namespace

// Outside their ranges the names fall back to the plain number, so a damaged
// chart still prints a row that says what it holds.
QString CliFormat::bodyName(int body)
{
    const QString name = Names::body(body);
    return name.isEmpty() ? QString::number(body) : name;
}

QString CliFormat::signName(int sign)
{
    const QString name = Names::sign(sign);
    return name.isEmpty() ? QString::number(sign) : name;
}

QString CliFormat::aspectName(int angle)
{
    const int kind = Names::aspectKind(angle);
    return kind >= 0 ? Names::aspect(kind) : Text::tr("%1°").arg(angle);
}

QString CliFormat::houseName(int house)
{
    const QString name = Names::house(house);
    return name.isEmpty() ? Text::tr("Haus %1").arg(house + 1) : name;
}

QString CliFormat::longitude(double degrees)
{
    return Text::tr("%1 %2").arg(Calculations::degToZeichenString(degrees, true),
                                 signName(Calculations::getZeichen(degrees)));
}

QString CliFormat::number(double value, int decimals)
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    QString text = german.toString(value, 'f', decimals);
    text.remove(german.groupSeparator());
    return text;
}

QString CliFormat::date(const QDate &date)
{
    return DateText::date(date);
}

QString CliFormat::dateTime(const QDate &date, const QTime &time)
{
    return DateText::date(date) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm"));
}

QString CliFormat::isoMinutes(const QDate &date, const QTime &time)
{
    return date.toString(QStringLiteral("yyyy-MM-dd'T'")) + time.toString(QStringLiteral("HH:mm"));
}

} // namespace zenta
