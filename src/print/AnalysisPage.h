#pragma once

#include <QList>
#include <QString>

class QPainter;
class QRect;

namespace zenta {

struct AuInit;
class Radix;

// The printout's page of the chart analysis: patterns, declinations with
// parallels, dignities and dispositors, the lots and the fixed stars, in two
// columns of short lines.
namespace AnalysisPage {

struct Line
{
    QString text;
    bool heading = false;
};

// The lines of the page's left and right column for the chart as the
// settings show it.
QList<Line> leftColumn(const Radix &chart, const AuInit &settings);
QList<Line> rightColumn(const Radix &chart, const AuInit &settings);

// Paints both columns into page (device pixels); scale is the printout's
// scale of a reference page 800 units wide. Lines that do not fit end the
// column with an ellipsis.
void paint(QPainter &painter, const QRect &page, const Radix &chart, const AuInit &settings, double scale);

} // namespace AnalysisPage

} // namespace zenta
