#pragma once

#include "RadixFix.h"

#include <QList>
#include <QSharedPointer>
#include <QtGlobal>

namespace zenta {

// Index schemes shared by the whole program.
constexpr int BODY_COUNT = 17;  // 0..9 planets, 10 node, 11 Lilith, 12 Chiron, 13..16 asteroids
constexpr int HOUSE_COUNT = 12; // index 0 = house 1 (ASC), 3 = IC, 6 = DSC, 9 = MC
constexpr int SIGN_COUNT = 12;  // 0 = Widder .. 11 = Fische
constexpr int ASPECT_KINDS = 7; // 0, 30, 60, 90, 120, 150, 180 degrees
constexpr quint8 NO_ASPECT = 255;

// Exact angles of the seven aspect kinds, by aspect index.
constexpr int ASPECT_ANGLES[ASPECT_KINDS] = {0, 30, 60, 90, 120, 150, 180};

// The four minor kinds (semi-square, sesquiquadrate, quintile, biquintile)
// follow the seven as kind indices 7..10, in the order of MinorAspect
// (ChartOptions.h). The legacy orb tables and switches have no room for them:
// their orbs and switches are the chart options'. A chart stores any aspect
// by its angle, so they need no room of their own there either.
constexpr int MINOR_ASPECT_KINDS = 4;
constexpr int ALL_ASPECT_KINDS = ASPECT_KINDS + MINOR_ASPECT_KINDS;
constexpr int MINOR_ASPECT_ANGLES[MINOR_ASPECT_KINDS] = {45, 135, 72, 144};
constexpr int ALL_ASPECT_ANGLES[ALL_ASPECT_KINDS] = {0, 30, 60, 90, 120, 150, 180, 45, 135, 72, 144};

// The house system the library falls back to where another has no cusps
// (Placidus and Koch inside the polar circles).
constexpr quint8 HOUSE_SYSTEM_PORPHYRY = 9;
constexpr quint8 HOUSE_SYSTEM_EQUAL = 2; // equal houses from the ascendant

enum HoroTyp : quint8 { HoroRadix = 0, HoroSynastrie = 1, HoroTransit = 2 };

// planetTyp flag bits
constexpr qint16 PLANET_COMPUTED = 0x0001;
constexpr qint16 PLANET_RETROGRADE = 0x0002;
constexpr qint16 PLANET_TRANSIT = 0x0004;
constexpr qint16 PLANET_SYNASTRIE = 0x0008;

// A chart: a person's birth data and everything the chart computation derives
// from it. The lists are implicitly shared, so copies are cheap; the partner
// chart (synastry partner or transit chart) is shared between copies.
class Radix
{
public:
    Radix();

    void allocate(short n);
    void clear();

    RadixFix fix;

    QList<qint8> planetZeichen;
    QList<qint8> hausZeichen;
    QList<double> planetPos;
    QList<double> planetPosRad;
    QList<double> hausPos;
    QList<double> hausPosRad;
    // Aspect codes are 0..180 or 255: always read them through aspectCode().
    QList<qint8> planetAspekte;
    QList<double> planetWinkel;
    QList<qint8> hausAspekte;
    QList<double> hausWinkel;
    QList<qint16> planetTyp;
    QList<qint8> planetHaus;
    // Ecliptic latitude (degrees) and daily motion in longitude (degrees per
    // day) of each body, as the ephemeris gives them; 0 for bodies it could
    // not compute. Derived values only: no data file holds them.
    QList<double> planetBreite;
    QList<double> planetSpeed;
    // Aspect codes between the partner's bodies (rows) and this chart's bodies
    // (columns, anzahl per row), as the chart computation decided them for the
    // chart type; empty without a partner. Read them through partnerAspekt().
    QList<qint8> partnerAspekte;

    qint16 anzErde = 0;
    qint16 anzWasser = 0;
    qint16 anzFeuer = 0;
    qint16 anzLuft = 0;
    qint16 anzKardinal = 0;
    qint16 anzFix = 0;
    qint16 anzBeweglich = 0;
    qint16 anzWeiblich = 0;
    qint16 anzMaennlich = 0;

    double geoBreite = 0.0;
    double deltaT = 0.0;
    double jd = 0.0;
    double sternzeit = 0.0;
    double mc = 0.0;
    double asc = 0.0;
    double ramc = 0.0;
    double ekliptik = 0.0;

    quint8 hausSystem = 1;
    // The cusps are Porphyry's: the chosen system has none at this latitude.
    bool hausFallback = false;
    quint8 horoTyp = HoroRadix;
    qint16 anzahl = BODY_COUNT;

    // The zodiac the longitudes were computed in; never stored in the legacy
    // files. For a sidereal chart the ayanamsa (the library's number) and its
    // value at the chart's moment, degrees.
    bool sidereal = false;
    int ayanamsa = 0;
    double ayanamsaValue = 0.0;

    double teilungStart = 0.0;
    qint8 teilungZeichen = 0;

    QSharedPointer<Radix> partner;

    // Aspect code between bodies i and j (0..180, or 255 for none).
    int planetAspekt(int i, int j) const { return aspectCode(planetAspekte.value(i * anzahl + j, qint8(NO_ASPECT))); }
    // Aspect code between body i and the cusp of house h + 1.
    int hausAspekt(int i, int h) const { return aspectCode(hausAspekte.value(i * HOUSE_COUNT + h, qint8(NO_ASPECT))); }

    // Aspect code between the partner's body p and this chart's body i (0..180,
    // or 255 for none or when no table was computed).
    int partnerAspekt(int p, int i) const
    {
        if (p < 0 || i < 0 || i >= anzahl)
            return NO_ASPECT;
        return aspectCode(partnerAspekte.value(p * anzahl + i, qint8(NO_ASPECT)));
    }

    // The house system the cusps were computed in.
    int hausSystemUsed() const { return hausFallback ? HOUSE_SYSTEM_PORPHYRY : hausSystem; }

    static int aspectCode(qint8 stored) { return int(quint8(stored)); }
};

} // namespace zenta

// A chart holds only implicitly shared containers and a shared pointer, none
// of which points into the chart itself: a list of charts (a transit search
// keeps one per step) may move its storage as a block.
Q_DECLARE_TYPEINFO(zenta::Radix, Q_RELOCATABLE_TYPE);
