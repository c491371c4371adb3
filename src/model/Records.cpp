#include "DateText.h"
#include "Orte.h"
#include "RadixFix.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstring>

namespace zenta {

namespace {

// Country codes are stored as zero-padded Latin-1 bytes; the reader stops at
// the first zero byte.
QString countryFromBytes(const char *bytes, int maxLen)
{
    int len = 0;
    while (len < maxLen && bytes[len] != 0)
        ++len;
    return QString::fromLatin1(bytes, len).trimmed();
}

void countryToBytes(const QString &land, char *bytes, int maxLen)
{
    const QByteArray latin = land.toLatin1();
    std::memcpy(bytes, latin.constData(), size_t(qMin<qsizetype>(latin.size(), maxLen)));
}

qint16 latin1Length(const QString &s)
{
    // Latin-1 encodes one byte per UTF-16 code unit.
    return qint16(qMin<qsizetype>(s.size(), 0x7fff));
}

// Days of a month in the Gregorian calendar, taken back before 1582 and with a
// year 0 (astronomical numbering), as the chart computation counts them.
int daysInMonth(int month, int year)
{
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

bool within(double value, double limit)
{
    // NaN fails both comparisons.
    return value >= -limit && value <= limit;
}

QString rangeError(const char *field, double value, double limit)
{
    return QCoreApplication::translate("RadixFix", "Ungültige Geburtsdaten: %1 %2 (erlaubt: %3 bis %4)")
        .arg(QCoreApplication::translate("RadixFix", field), QString::number(value), QString::number(-limit),
             QString::number(limit));
}

} // namespace

QString RadixFix::birthDataError() const
{
    if (!within(laenge, MaxLongitude))
        return rangeError(QT_TRANSLATE_NOOP("RadixFix", "Länge"), laenge, MaxLongitude);
    if (!within(breite, MaxLatitude))
        return rangeError(QT_TRANSLATE_NOOP("RadixFix", "Breite"), breite, MaxLatitude);
    if (!within(zeitzone, MaxZone))
        return rangeError(QT_TRANSLATE_NOOP("RadixFix", "Zeitzone"), zeitzone, MaxZone);
    if (!within(sommerzeit, MaxSummerTime))
        return rangeError(QT_TRANSLATE_NOOP("RadixFix", "Sommerzeit"), sommerzeit, MaxSummerTime);
    if (!(zeit >= 0.0 && zeit < 24.0))
        return QCoreApplication::translate("RadixFix", "Ungültige Geburtsdaten: Uhrzeit %1 Stunden (erlaubt: 0 bis "
                                                       "unter 24)")
            .arg(QString::number(zeit));
    if (monat < 1 || monat > 12 || tag < 1 || tag > daysInMonth(monat, jahr))
        return QCoreApplication::translate("RadixFix", "Ungültige Geburtsdaten: Das Datum %1 gibt es nicht")
            .arg(DateText::date(tag, monat, jahr));
    return QString();
}

RadixFixLegacy RadixFix::toLegacy() const
{
    RadixFixLegacy l;
    l.aktiv = aktiv ? 1 : 0;
    l.index = index;
    l.referenz = referenz;
    l.notizOffset = notizOffset;
    l.lenVorname = latin1Length(vorname);
    l.lenName = latin1Length(name);
    l.lenBeruf = latin1Length(beruf);
    l.lenOrt = latin1Length(ort);
    l.sommerzeit = sommerzeit;
    l.zeitzone = zeitzone;
    countryToBytes(land, l.land, 4);
    l.laenge = laenge;
    l.breite = breite;
    l.zeit = zeit;
    l.tag = tag;
    l.monat = monat;
    l.jahr = jahr;
    return l;
}

RadixFix RadixFix::fromLegacy(const RadixFixLegacy &head)
{
    RadixFix p;
    p.tag = 0;
    p.monat = 0;
    p.jahr = 0;
    p.aktiv = head.aktiv != 0;
    p.index = head.index;
    p.referenz = head.referenz;
    p.notizOffset = head.notizOffset;
    p.sommerzeit = head.sommerzeit;
    p.zeitzone = head.zeitzone;
    p.land = countryFromBytes(head.land, 4);
    p.laenge = head.laenge;
    p.breite = head.breite;
    p.zeit = head.zeit;
    p.tag = head.tag;
    p.monat = head.monat;
    p.jahr = head.jahr;
    return p;
}

OrteLegacy Orte::toLegacy() const
{
    OrteLegacy l;
    l.aktiv = aktiv ? 1 : 0;
    l.index = index;
    l.headLength = OrteLegacy::HeadLength;
    l.nameLength = latin1Length(name);
    countryToBytes(land, l.land, 3);
    l.zeitzone = zeitzone;
    l.breite = breite;
    l.laenge = laenge;
    return l;
}

Orte Orte::fromLegacy(const OrteLegacy &head, const QString &name)
{
    Orte o;
    o.aktiv = head.aktiv != 0;
    o.index = head.index;
    o.name = name;
    o.land = countryFromBytes(head.land, 3);
    o.zeitzone = head.zeitzone;
    o.breite = head.breite;
    o.laenge = head.laenge;
    return o;
}

} // namespace zenta
