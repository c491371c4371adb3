#pragma once

#include "Orte.h"
#include "RadixFix.h"

#include <QByteArray>
#include <QString>

namespace zenta {

// The one place where the packed little-endian record heads of the place and
// person files become bytes and back. The layouts are documented in
// docs/places.md and docs/persons.md.
class LegacyCodec
{
public:
    // Appends exactly OrteLegacy::Size bytes.
    static void appendOrteHead(QByteArray &out, const OrteLegacy &head);
    // Reads OrteLegacy::Size bytes; the caller guarantees they exist.
    static OrteLegacy readOrteHead(const char *bytes);

    // Appends exactly RadixFixLegacy::Size bytes.
    static void appendPersonHead(QByteArray &out, const RadixFixLegacy &head);
    // Reads RadixFixLegacy::Size bytes; the caller guarantees they exist.
    static RadixFixLegacy readPersonHead(const char *bytes);

    // QString::toLower with a fast path for text that is all Latin-1, which
    // every name read from a legacy file is.
    static QString lower(const QString &text);

    // Little-endian scalars at a byte position, shared by the settings files.
    static void putInt16(char *dest, qint16 value);
    static void putUInt32(char *dest, quint32 value);
    static void putFloat(char *dest, float value);
    static qint16 getInt16(const char *src);
    static quint32 getUInt32(const char *src);
    static float getFloat(const char *src);
};

} // namespace zenta
