#pragma once

#include "Radix.h"

#include <QList>
#include <cmath>

// Charts with fixed longitudes for the display tests (no ephemeris needed).

// Bodies at the given longitudes, the others spread 21° apart from 0°; equal
// houses from the ascendant; no aspects at all.
inline zenta::Radix syntheticChart(const QList<double> &positions = {}, double asc = 0.0)
{
    zenta::Radix chart;
    for (int i = 0; i < zenta::BODY_COUNT; ++i)
        chart.planetPos[i] = i < positions.size() ? positions.at(i) : 21.0 * i;
    chart.asc = asc;
    for (int h = 0; h < zenta::HOUSE_COUNT; ++h)
        chart.hausPos[h] = std::fmod(asc + 30.0 * h, 360.0);
    chart.planetAspekte.fill(qint8(zenta::NO_ASPECT));
    chart.hausAspekte.fill(qint8(zenta::NO_ASPECT));
    return chart;
}

// Sets the aspect code of a pair in both halves of the matrix.
inline void setAspect(zenta::Radix &chart, int i, int j, int code)
{
    chart.planetAspekte[i * chart.anzahl + j] = qint8(quint8(code));
    chart.planetAspekte[j * chart.anzahl + i] = qint8(quint8(code));
}
