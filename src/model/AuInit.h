#pragma once

#include "ChartOptions.h"
#include "Radix.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace zenta {

constexpr int PLANET_ORB_COUNT = ASPECT_KINDS * BODY_COUNT * BODY_COUNT; // 2023 orbs of body pairs
constexpr int HOUSE_ORB_COUNT = ASPECT_KINDS * BODY_COUNT * HOUSE_COUNT; // 1428 orbs of body and cusp

// aspektFlags bits
constexpr qint16 ASPEKT_KONJUNKTION = 0x0001;
constexpr qint16 ASPEKT_SEXTIL = 0x0002;
constexpr qint16 ASPEKT_QUADRAT = 0x0004;
constexpr qint16 ASPEKT_TRIGON = 0x0008;
constexpr qint16 ASPEKT_OPPOSITION = 0x0010;
constexpr qint16 ASPEKT_HALBSEXTIL = 0x0020;
constexpr qint16 ASPEKT_QUINCUNX = 0x0040;
constexpr qint16 ASPEKT_PLANETEN = 0x1000;
constexpr qint16 ASPEKT_ASTEROIDEN = 0x2000;
constexpr qint16 ASPEKT_HAEUSER = 0x4000;

// The switch bit of each aspect kind, by aspect index (0, 30, ..., 180 degrees).
constexpr qint16 ASPEKT_FLAG_BY_INDEX[7] = {ASPEKT_KONJUNKTION, ASPEKT_HALBSEXTIL, ASPEKT_SEXTIL,    ASPEKT_QUADRAT,
                                            ASPEKT_TRIGON,      ASPEKT_QUINCUNX,   ASPEKT_OPPOSITION};

// Slots of each colour table, screen and print ("default.dat" stores both).
constexpr int COLOR_SLOTS = 28;

constexpr qint16 TEILUNG_3ER = 0x0001;
constexpr qint16 TEILUNG_9ER = 0x0002;

// The program's settings: house system, chart type, switches, the orb tables
// of the three chart types and the wheel colours.
struct AuInit
{
    AuInit();

    void initOrben();
    void initColors();
    // The screen and print colour tables back to their built-in defaults;
    // the planet and aspect colours stay.
    void initDefaultColors();

    qint16 hausSystem = 1;
    qint16 horoTyp = 0;
    qint16 reserve = 1;
    qint16 aspektFlags = 0x001F;
    qint16 teilungFlags = 0;

    QList<float> orbenRadix;
    QList<float> orbenRadixHaus;
    QList<float> orbenTransit;
    QList<float> orbenTransitHaus;
    QList<float> orbenSynastrie;
    QList<float> orbenSynastrieHaus;

    QList<QColor> planetFarben;
    QList<QColor> aspektFarben;

    // The colour tables of "default.dat", COLOR_SLOTS entries each: screen
    // colours of the wheel and the chart tab's lists, and print colours of
    // the printed wheel. Each slot has a fixed use (WheelSlot in the chart
    // library). Not part of zentaini.dat.
    QList<QColor> bildschirmFarben;
    QList<QColor> druckFarben;

    QString transitZeit;

    // Look of the chart wheel: RADIX_STIL_KLASSISCH (the long-standing grey
    // disc), RADIX_STIL_KONTRAST or RADIX_STIL_MODERN (radial columns on a
    // light disc, the look a new installation starts with). Not part of zentaini.dat, whose layout
    // stays fixed; the main window keeps it in its companion file.
    qint16 radixStil = 0;

    // The settings of the newer chart methods, from their own file
    // (ChartOptions.h).
    ChartOptions options;
};

constexpr qint16 RADIX_STIL_KLASSISCH = 0;
constexpr qint16 RADIX_STIL_KONTRAST = 1;
constexpr qint16 RADIX_STIL_MODERN = 2;

constexpr float DEFAULT_ORB_RADIX = 2.5f;
constexpr float DEFAULT_ORB_RADIX_HAUS = 0.2f;
constexpr float DEFAULT_ORB_TRANSIT = 0.8f;
constexpr float DEFAULT_ORB_TRANSIT_HAUS = 0.15f;
constexpr float DEFAULT_ORB_SYNASTRIE = 2.0f;
constexpr float DEFAULT_ORB_SYNASTRIE_HAUS = 0.15f;

// Built-in screen and print colour tables.
extern const QColor sColorDefault[COLOR_SLOTS];
extern const QColor pColorDefault[COLOR_SLOTS];

// Constant colour tables of the orb and colour dialogs.
extern const QColor PLANET_COLORS[13];
extern const QColor ASPEKT_COLORS[7];

} // namespace zenta
