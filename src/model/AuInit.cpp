#include "AuInit.h"

#include <QtGlobal>

namespace zenta {

const QColor sColorDefault[COLOR_SLOTS] = {
    {192, 192, 192}, {255, 0, 0},   {128, 64, 0},    {255, 255, 0},   {0, 0, 128},     {0, 0, 0},       {128, 128, 128},
    {255, 255, 255}, {128, 0, 128}, {255, 0, 255},   {0, 0, 255},     {0, 128, 128},   {128, 128, 128}, {128, 0, 0},
    {0, 128, 0},     {128, 0, 0},   {0, 128, 0},     {128, 0, 128},   {0, 255, 0},     {255, 0, 0},     {0, 0, 128},
    {0, 0, 128},     {0, 0, 128},   {255, 255, 255}, {192, 192, 192}, {128, 128, 128}, {128, 128, 128}, {0, 0, 128}};

const QColor pColorDefault[COLOR_SLOTS] = {
    {255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {0, 0, 0},
    {0, 0, 0},       {0, 0, 0}, {0, 0, 0}, {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {0, 0, 0},
    {0, 0, 0},       {0, 0, 0}, {0, 0, 0}, {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {0, 0, 0},
    {0, 0, 0},       {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}};

// The names are German, the source language; a caller shows them through
// QCoreApplication::translate("AuInit", name). JSON output keeps the index.
const char *const PLANET_NAMES[10] = {QT_TRANSLATE_NOOP("AuInit", "Sonne"),  QT_TRANSLATE_NOOP("AuInit", "Mond"),
                                      QT_TRANSLATE_NOOP("AuInit", "Merkur"), QT_TRANSLATE_NOOP("AuInit", "Venus"),
                                      QT_TRANSLATE_NOOP("AuInit", "Mars"),   QT_TRANSLATE_NOOP("AuInit", "Jupiter"),
                                      QT_TRANSLATE_NOOP("AuInit", "Saturn"), QT_TRANSLATE_NOOP("AuInit", "Uranus"),
                                      QT_TRANSLATE_NOOP("AuInit", "Neptun"), QT_TRANSLATE_NOOP("AuInit", "Pluto")};

const char *const PLANET_FULL_NAMES[13] = {
    QT_TRANSLATE_NOOP("AuInit", "☉ Sonne"),      QT_TRANSLATE_NOOP("AuInit", "☽ Mond"),
    QT_TRANSLATE_NOOP("AuInit", "☿ Merkur"),     QT_TRANSLATE_NOOP("AuInit", "♀ Venus"),
    QT_TRANSLATE_NOOP("AuInit", "♂ Mars"),       QT_TRANSLATE_NOOP("AuInit", "♃ Jupiter"),
    QT_TRANSLATE_NOOP("AuInit", "♄ Saturn"),     QT_TRANSLATE_NOOP("AuInit", "♅ Uranus"),
    QT_TRANSLATE_NOOP("AuInit", "♆ Neptun"),     QT_TRANSLATE_NOOP("AuInit", "♇ Pluto"),
    QT_TRANSLATE_NOOP("AuInit", "☊ Mondknoten"), QT_TRANSLATE_NOOP("AuInit", "⚸ Lilith"),
    QT_TRANSLATE_NOOP("AuInit", "⚷ Chiron")};

const char *const ASPEKT_NAMES[5] = {QT_TRANSLATE_NOOP("AuInit", "Konjunktion"), QT_TRANSLATE_NOOP("AuInit", "Sextil"),
                                     QT_TRANSLATE_NOOP("AuInit", "Quadrat"), QT_TRANSLATE_NOOP("AuInit", "Trigon"),
                                     QT_TRANSLATE_NOOP("AuInit", "Opposition")};

const QColor PLANET_COLORS[13] = {{255, 200, 0},   {192, 192, 192}, {255, 255, 0}, {0, 200, 0},   {255, 0, 0},
                                  {128, 0, 255},   {128, 64, 0},    {0, 255, 255}, {0, 128, 255}, {128, 0, 0},
                                  {128, 128, 128}, {64, 64, 64},    {255, 128, 0}};

const QColor ASPEKT_COLORS[7] = {{255, 0, 0}, {0, 128, 0},   {0, 200, 0},  {255, 0, 0},
                                 {0, 255, 0}, {128, 128, 0}, {255, 0, 255}};

const char *const BODY_NAMES[17] = {QT_TRANSLATE_NOOP("AuInit", "Sonne"),      QT_TRANSLATE_NOOP("AuInit", "Mond"),
                                    QT_TRANSLATE_NOOP("AuInit", "Merkur"),     QT_TRANSLATE_NOOP("AuInit", "Venus"),
                                    QT_TRANSLATE_NOOP("AuInit", "Mars"),       QT_TRANSLATE_NOOP("AuInit", "Jupiter"),
                                    QT_TRANSLATE_NOOP("AuInit", "Saturn"),     QT_TRANSLATE_NOOP("AuInit", "Uranus"),
                                    QT_TRANSLATE_NOOP("AuInit", "Neptun"),     QT_TRANSLATE_NOOP("AuInit", "Pluto"),
                                    QT_TRANSLATE_NOOP("AuInit", "Mondknoten"), QT_TRANSLATE_NOOP("AuInit", "Lilith"),
                                    QT_TRANSLATE_NOOP("AuInit", "Chiron"),     QT_TRANSLATE_NOOP("AuInit", "Ceres"),
                                    QT_TRANSLATE_NOOP("AuInit", "Pallas"),     QT_TRANSLATE_NOOP("AuInit", "Juno"),
                                    QT_TRANSLATE_NOOP("AuInit", "Vesta")};

namespace {

const QColor PLANET_FARBEN_DEFAULT[10] = {{255, 200, 0}, {255, 255, 255}, {255, 255, 0}, {0, 255, 0},   {255, 0, 0},
                                          {128, 0, 255}, {128, 64, 0},    {0, 255, 255}, {0, 128, 255}, {128, 0, 0}};

const QColor ASPEKT_FARBEN_DEFAULT[7] = {{128, 0, 0}, {0, 128, 0},   {0, 128, 0},  {255, 0, 0},
                                         {0, 255, 0}, {128, 128, 0}, {128, 0, 128}};

void fillTable(QList<float> &table, int count, float value)
{
    table = QList<float>(count, value);
}

} // namespace

AuInit::AuInit()
{
    initOrben();
    initColors();
    initDefaultColors();
}

void AuInit::initOrben()
{
    fillTable(orbenRadix, PLANET_ORB_COUNT, DEFAULT_ORB_RADIX);
    fillTable(orbenRadixHaus, HOUSE_ORB_COUNT, DEFAULT_ORB_RADIX_HAUS);
    fillTable(orbenTransit, PLANET_ORB_COUNT, DEFAULT_ORB_TRANSIT);
    fillTable(orbenTransitHaus, HOUSE_ORB_COUNT, DEFAULT_ORB_TRANSIT_HAUS);
    fillTable(orbenSynastrie, PLANET_ORB_COUNT, DEFAULT_ORB_SYNASTRIE);
    fillTable(orbenSynastrieHaus, HOUSE_ORB_COUNT, DEFAULT_ORB_SYNASTRIE_HAUS);
}

void AuInit::initColors()
{
    planetFarben.resize(17);
    for (int i = 0; i < 17; ++i)
        planetFarben[i] = i < 10 ? PLANET_FARBEN_DEFAULT[i] : QColor(128, 128, 128);
    aspektFarben.resize(12);
    for (int i = 0; i < 12; ++i)
        aspektFarben[i] = i < 7 ? ASPEKT_FARBEN_DEFAULT[i] : QColor(128, 128, 128);
}

void AuInit::initDefaultColors()
{
    bildschirmFarben = QList<QColor>(sColorDefault, sColorDefault + COLOR_SLOTS);
    druckFarben = QList<QColor>(pColorDefault, pColorDefault + COLOR_SLOTS);
}

} // namespace zenta
