#pragma once

#include <QStringList>

class QPainter;
class QRect;

namespace zenta {

struct AuInit;
class Radix;

// The printout's page of the aspect grid. A chart alone gives the triangle of
// its bodies, ASC and MC with their glyphs on the diagonal; a chart with a
// partner (synastry, transit, the outer ring of a technique) the full cross
// grid, the partner's bodies in the rows. Each cell holds the aspect's glyph
// in its print colour, the orb in degrees and minutes and "a" or "s". The
// cells are the chart tab's grid (AspectGridModel), so page and tab agree.
namespace AspectGridPage {

// The lines above the grid: the heading and, for a cross grid, which chart
// stands in the rows and which in the columns.
QStringList headerLines(const Radix &chart);

// Paints the page into page (device pixels); scale is the printout's scale
// of a reference page 800 units wide. The cells shrink to fit the page.
void paint(QPainter &painter, const QRect &page, const Radix &chart, const AuInit &settings, double scale);

} // namespace AspectGridPage

} // namespace zenta
