#pragma once

#include <QString>
#include <QtGlobal>

namespace zenta {

// On-disk head of one person record in "zentanam.dat": 73 bytes, little-endian,
// packed. The four strings follow the head directly (surname, first name,
// occupation, place) and are written by the person database.
struct RadixFixLegacy
{
    static constexpr int Size = 73;

    quint8 aktiv = 0;
    qint32 index = 0;
    qint32 referenz = 0;
    qint32 notizOffset = 0;
    qint16 lenVorname = 0;
    qint16 lenName = 0;
    qint16 lenBeruf = 0;
    qint16 lenOrt = 0;
    double sommerzeit = 0.0;
    float zeitzone = 0.0f;
    char land[4] = {0, 0, 0, 0};
    double laenge = 0.0;
    double breite = 0.0;
    double zeit = 0.0;
    qint16 tag = 0;
    qint16 monat = 0;
    qint16 jahr = 0;
};

// The fixed birth data of one person.
struct RadixFix
{
    bool aktiv = false;
    qint32 index = 0;
    qint32 referenz = 0;
    qint32 notizOffset = 0;
    QString vorname;
    QString name;
    QString beruf;
    QString ort;
    QString land;
    QString notiz;
    double sommerzeit = 0.0;
    float zeitzone = 0.0f;
    double laenge = 0.0;
    double breite = 0.0;
    double zeit = 0.0;
    qint16 tag = 1;
    qint16 monat = 1;
    qint16 jahr = 2000;
    // The IANA zone the offsets were computed from, so that a view can name
    // their origin. Not part of the person file: a stored person gets it again
    // from its place.
    QString zoneId;
    // What the legacy record has no room for; kept in the person file's
    // companion (PersonExtras) and carried by the exchange formats. notiz
    // above holds the notes.
    QString source;   // where the birth time comes from
    QString rating;   // Rodden rating: AA, A, B, C, DD, X, XX or empty
    QString kind;     // "person" or "event"; empty reads as person
    QString sex;      // "m", "f" or empty, as exchange files give it
    QString calendar; // "julian" when the date was given in the Julian calendar

    // Limits of stored birth data that a chart can be computed from. The
    // person dialog cannot produce other values; a stored record outside them
    // is damaged. Zone and summer time span the world's offsets from UTC
    // (-12..+14, with room for historic local mean time) and double summer time.
    static constexpr double MaxLongitude = 180.0;
    static constexpr double MaxLatitude = 90.0;
    static constexpr double MaxZone = 14.0;
    static constexpr double MaxSummerTime = 2.0;

    // Why a chart cannot be computed from this birth data: one German sentence
    // naming the first value that is not finite or outside its range (also an
    // impossible date such as 31 February, or a clock time outside 0..24 hours),
    // empty when the data is usable. Dates are Gregorian with a year 0.
    QString birthDataError() const;
    bool isDamaged() const { return !birthDataError().isEmpty(); }

    // Head only: the caller writes the Latin-1 strings after it.
    RadixFixLegacy toLegacy() const;
    // The strings are not part of the head and stay empty.
    static RadixFix fromLegacy(const RadixFixLegacy &head);
};

} // namespace zenta
