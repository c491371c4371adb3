#pragma once

#include <QList>
#include <QString>

class QPainter;
class QRect;

namespace zenta {

struct AuInit;
class Radix;

// The printout's page of the midpoint dial: the header block, the dial of
// the settings' size, and the midpoint tree of every
// point below it in three columns.
namespace DialPage {

struct Line
{
    QString text;
    bool heading = false;
};

// The trees as printed: per point a heading with its place on the dial, then
// its midpoints with their orbs, or "—" when none lies within the orb.
QList<Line> treeLines(const Radix &chart, const AuInit &settings);

// Paints the page into page (device pixels); scale as the other pages (1 for
// a page 800 units wide); title names a technique chart (empty: the chart
// type); pointer is the pointer's place on the dial. Lines that do not fit
// end their column with an ellipsis.
void paint(QPainter &painter, const QRect &page, const Radix &chart, const AuInit &settings, const QString &title,
           double pointer, double scale);

} // namespace DialPage
} // namespace zenta
