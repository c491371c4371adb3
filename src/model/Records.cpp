#include "Orte.h"
#include "RadixFix.h"

#include <QByteArray>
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

} // namespace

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
