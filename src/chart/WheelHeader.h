#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace zenta {

class Radix;
struct RadixFix;

// The header block of a printed or exported wheel: what the chart is, whose,
// when and where, and how it was computed, in the UI language.
namespace WheelHeader {

// The lines: title (chart type or technique) with the name; birth date and
// time with zone, summer time and UT; place with coordinates; house system
// and zodiac; for a second chart (partner, transit moment, moved chart) its
// name, date and time as well. title empty: the chart type's name.
QStringList lines(const Radix &chart, const QString &title = QString());

// "48°08' N 11°35' E": latitude, then longitude, degrees and minutes.
QString coordinates(double latitude, double longitude);
// "05.03.1960 14:30 (UTC+1:00, Sommerzeit +0:00, UT 13:30)".
QString moment(const RadixFix &fix);

// Draws the lines from the top left of area, in font and ink; returns the
// height they take.
double draw(QPainter &painter, const QRectF &area, const QStringList &lines, const QFont &font, const QColor &ink);
// The height draw() takes for that many lines in that font on the painter's device.
double height(const QPainter &painter, int lineCount, const QFont &font);

} // namespace WheelHeader
} // namespace zenta
