#include "CliFormat.h"

#include "AuInit.h"
#include "Calculations.h"
#include "Radix.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace zenta {

namespace {

const char *const SIGN_NAMES[SIGN_COUNT] = {
    QT_TRANSLATE_NOOP("CliFormat", "Widder"),     QT_TRANSLATE_NOOP("CliFormat", "Stier"),
    QT_TRANSLATE_NOOP("CliFormat", "Zwillinge"),  QT_TRANSLATE_NOOP("CliFormat", "Krebs"),
    QT_TRANSLATE_NOOP("CliFormat", "Löwe"),       QT_TRANSLATE_NOOP("CliFormat", "Jungfrau"),
    QT_TRANSLATE_NOOP("CliFormat", "Waage"),      QT_TRANSLATE_NOOP("CliFormat", "Skorpion"),
    QT_TRANSLATE_NOOP("CliFormat", "Schütze"),    QT_TRANSLATE_NOOP("CliFormat", "Steinbock"),
    QT_TRANSLATE_NOOP("CliFormat", "Wassermann"), QT_TRANSLATE_NOOP("CliFormat", "Fische"),
};

const char *const ASPECT_NAMES[ASPECT_KINDS] = {
    QT_TRANSLATE_NOOP("CliFormat", "Konjunktion"), QT_TRANSLATE_NOOP("CliFormat", "Halbsextil"),
    QT_TRANSLATE_NOOP("CliFormat", "Sextil"),      QT_TRANSLATE_NOOP("CliFormat", "Quadrat"),
    QT_TRANSLATE_NOOP("CliFormat", "Trigon"),      QT_TRANSLATE_NOOP("CliFormat", "Quincunx"),
    QT_TRANSLATE_NOOP("CliFormat", "Opposition"),
};

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CliFormat)
};

} // namespace

QString CliFormat::bodyName(int body)
{
    if (body < 0 || body >= BODY_COUNT)
        return QString::number(body);
    return QCoreApplication::translate("AuInit", BODY_NAMES[body]);
}

QString CliFormat::signName(int sign)
{
    if (sign < 0 || sign >= SIGN_COUNT)
        return QString::number(sign);
    return Text::tr(SIGN_NAMES[sign]);
}

QString CliFormat::aspectName(int angle)
{
    for (int k = 0; k < ASPECT_KINDS; ++k) {
        if (ASPECT_ANGLES[k] == angle)
            return Text::tr(ASPECT_NAMES[k]);
    }
    return Text::tr("%1°").arg(angle);
}

QString CliFormat::houseName(int house)
{
    switch (house) {
    case 0: return Text::tr("Haus 1 (AC)");
    case 3: return Text::tr("Haus 4 (IC)");
    case 6: return Text::tr("Haus 7 (DC)");
    case 9: return Text::tr("Haus 10 (MC)");
    default: return Text::tr("Haus %1").arg(house + 1);
    }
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

QString CliFormat::offset(double hours)
{
    // A damaged stored zone (NaN, 1e30) is shown as it is, not rounded.
    if (!(std::fabs(hours) < 1000.0))
        return QString::number(hours);
    const qint64 minutes = std::llround(std::fabs(hours) * 60.0);
    return QStringLiteral("%1%2:%3")
        .arg(hours < 0 && minutes != 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString CliFormat::date(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString CliFormat::dateTime(const QDate &date, const QTime &time)
{
    return date.toString(QStringLiteral("dd.MM.yyyy ")) + time.toString(QStringLiteral("HH:mm"));
}

QString CliFormat::isoMinutes(const QDate &date, const QTime &time)
{
    return date.toString(QStringLiteral("yyyy-MM-dd'T'")) + time.toString(QStringLiteral("HH:mm"));
}

} // namespace zenta
