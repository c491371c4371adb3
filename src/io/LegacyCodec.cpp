#include "LegacyCodec.h"

#include <QtEndian>
#include <cstring>

namespace zenta {

namespace {

// Every layout here is packed; fields are written at fixed offsets into a
// zeroed buffer so that reserved bytes are always zero.
template<typename T> void putLE(char *dest, T value)
{
    qToLittleEndian<T>(value, dest);
}

template<typename T> T getLE(const char *src)
{
    return qFromLittleEndian<T>(src);
}

void putDouble(char *dest, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    putLE<quint64>(dest, bits);
}

double getDouble(const char *src)
{
    const quint64 bits = getLE<quint64>(src);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

QString LegacyCodec::lower(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    const QChar *src = text.constData();
    QChar *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = src[i].unicode();
        if (c >= 0x100)
            return text.toLower();
        // Latin-1 upper-case letters: A-Z and À-Þ without ×.
        const bool upper = (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
        dst[i] = QChar(upper ? char16_t(c + 0x20) : c);
    }
    return out;
}

void LegacyCodec::putInt16(char *dest, qint16 value)
{
    putLE<qint16>(dest, value);
}

void LegacyCodec::putUInt32(char *dest, quint32 value)
{
    putLE<quint32>(dest, value);
}

void LegacyCodec::putFloat(char *dest, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    putLE<quint32>(dest, bits);
}

qint16 LegacyCodec::getInt16(const char *src)
{
    return getLE<qint16>(src);
}

quint32 LegacyCodec::getUInt32(const char *src)
{
    return getLE<quint32>(src);
}

float LegacyCodec::getFloat(const char *src)
{
    const quint32 bits = getLE<quint32>(src);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void LegacyCodec::appendOrteHead(QByteArray &out, const OrteLegacy &head)
{
    char b[OrteLegacy::Size] = {};
    putLE<qint16>(b + 0, head.aktiv);
    putLE<qint32>(b + 2, head.index);
    putLE<qint16>(b + 6, head.headLength);
    putLE<qint16>(b + 8, head.nameLength);
    std::memcpy(b + 10, head.land, 3);
    // byte 13 reserved
    putFloat(b + 14, head.zeitzone);
    putDouble(b + 18, head.breite);
    putDouble(b + 26, head.laenge);
    out.append(b, OrteLegacy::Size);
}

OrteLegacy LegacyCodec::readOrteHead(const char *b)
{
    OrteLegacy h;
    h.aktiv = getLE<qint16>(b + 0);
    h.index = getLE<qint32>(b + 2);
    h.headLength = getLE<qint16>(b + 6);
    h.nameLength = getLE<qint16>(b + 8);
    std::memcpy(h.land, b + 10, 3);
    h.zeitzone = getFloat(b + 14);
    h.breite = getDouble(b + 18);
    h.laenge = getDouble(b + 26);
    return h;
}

void LegacyCodec::appendPersonHead(QByteArray &out, const RadixFixLegacy &head)
{
    char b[RadixFixLegacy::Size] = {};
    b[0] = char(head.aktiv);
    putLE<qint32>(b + 1, head.index);
    putLE<qint32>(b + 7, head.referenz);
    putLE<qint32>(b + 13, head.notizOffset);
    putLE<qint16>(b + 19, head.lenVorname);
    putLE<qint16>(b + 21, head.lenName);
    putLE<qint16>(b + 23, head.lenBeruf);
    putLE<qint16>(b + 25, head.lenOrt);
    putDouble(b + 27, head.sommerzeit);
    putFloat(b + 35, head.zeitzone);
    std::memcpy(b + 39, head.land, 4);
    putDouble(b + 43, head.laenge);
    putDouble(b + 51, head.breite);
    putDouble(b + 59, head.zeit);
    putLE<qint16>(b + 67, head.tag);
    putLE<qint16>(b + 69, head.monat);
    putLE<qint16>(b + 71, head.jahr);
    out.append(b, RadixFixLegacy::Size);
}

RadixFixLegacy LegacyCodec::readPersonHead(const char *b)
{
    RadixFixLegacy h;
    h.aktiv = quint8(b[0]);
    h.index = getLE<qint32>(b + 1);
    h.referenz = getLE<qint32>(b + 7);
    h.notizOffset = getLE<qint32>(b + 13);
    h.lenVorname = getLE<qint16>(b + 19);
    h.lenName = getLE<qint16>(b + 21);
    h.lenBeruf = getLE<qint16>(b + 23);
    h.lenOrt = getLE<qint16>(b + 25);
    h.sommerzeit = getDouble(b + 27);
    h.zeitzone = getFloat(b + 35);
    std::memcpy(h.land, b + 39, 4);
    h.laenge = getDouble(b + 43);
    h.breite = getDouble(b + 51);
    h.zeit = getDouble(b + 59);
    h.tag = getLE<qint16>(b + 67);
    h.monat = getLE<qint16>(b + 69);
    h.jahr = getLE<qint16>(b + 71);
    return h;
}

} // namespace zenta
