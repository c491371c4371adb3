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

const QColor PLANET_COLORS[13] = {{255, 200, 0},   {192, 192, 192}, {255, 255, 0}, {0, 200, 0},   {255, 0, 0},
                                  {128, 0, 255},   {128, 64, 0},    {0, 255, 255}, {0, 128, 255}, {128, 0, 0},
                                  {128, 128, 128}, {64, 64, 64},    {255, 128, 0}};

const QColor ASPEKT_COLORS[7] = {{255, 0, 0}, {0, 128, 0},   {0, 200, 0},  {255, 0, 0},
                                 {0, 255, 0}, {128, 128, 0}, {255, 0, 255}};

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
    planetFarben.resize(BODY_COUNT);
    for (int i = 0; i < BODY_COUNT; ++i)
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
