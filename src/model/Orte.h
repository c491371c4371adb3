#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zenta {

// On-disk head of one place record: 34 bytes, little-endian, packed, followed
// directly by the Latin-1 name bytes.
struct OrteLegacy
{
    static constexpr int Size = 34;
    static constexpr qint16 HeadLength = 34;

    qint16 aktiv = 0;
    qint32 index = 0;
    qint16 headLength = HeadLength;
    qint16 nameLength = 0;
    char land[3] = {0, 0, 0};
    float zeitzone = 0.0f;
    double breite = 0.0;
    double laenge = 0.0;
};

// One place of the place database.
struct Orte
{
    bool aktiv = false;
    qint32 index = 0;
    QString name;
    QString land;
    float zeitzone = 0.0f;
    double breite = 0.0;
    double laenge = 0.0;
    // IANA time-zone id ("Europe/Berlin"). Not part of the legacy record: it
    // lives in the companion file beside the place file (docs/places.md).
    QString tzId;
    // Inhabitants and the place's names in other languages (Munich, Moscow),
    // from the bundled name index beside the place files (docs/places.md):
    // the place search ranks by them. Not part of the legacy record either; a
    // place the user added has none.
    qint64 einwohner = 0;
    QStringList weitereNamen;

    OrteLegacy toLegacy() const;
    static Orte fromLegacy(const OrteLegacy &head, const QString &name);
};

} // namespace zenta
