#pragma once

#include <QString>

#include <functional>

class QPainter;

namespace zenta {

class ChartWheel;
class Radix;
class WheelPalette;
struct AuInit;

// Smallest and largest edge of an exported wheel, in pixels.
constexpr int WHEEL_EXPORT_MIN_SIZE = 100;
constexpr int WHEEL_EXPORT_MAX_SIZE = 10000;

// Renders a chart's wheel without a display, with the same drawing the chart
// tab shows, into a file whose extension decides the format: ".png" (raster,
// sizePx square), ".svg" (vector) or ".pdf" (vector, one square page). A chart
// with a partner is drawn with the partner overlaid and the partner aspects,
// as a chart tab shows it. Needs a QGuiApplication. The previous file
// survives a failure.
// Drawn in the given palette:
bool exportWheel(const Radix &chart, const AuInit &settings, const WheelPalette &palette, const QString &path,
                 int sizePx, QString *error);
// Drawn in the palette the settings' wheel style chooses, as the chart tab shows it:
bool exportWheel(const Radix &chart, const AuInit &settings, const QString &path, int sizePx, QString *error);
// A wheel drawn as it is set up (chart, partner ring and its houses, partner
// aspects, transit selection, aspect circle, palette): a chart tab hands its
// own wheel, so the file shows what the tab shows. Highlights are left out.
bool exportWheel(const ChartWheel &shown, const QString &path, int sizePx, QString *error);

// How an exported picture is laid out beyond the wheel itself.
struct WheelExportOptions
{
    // The header block of the printout above the wheel (name, moment, place,
    // houses); the wheel takes the rest of the square.
    bool header = true;
    // What the header names the chart as; empty: its chart type.
    QString title;
    // PNG only: no white ground outside the wheel's disc.
    bool transparent = false;
};
// Every file: SVG writes texts and glyphs as outlines, so a viewer without the
// symbol font shows them; the dark variant of a look is written light.
bool exportWheel(const ChartWheel &shown, const QString &path, int sizePx, const WheelExportOptions &options,
                 QString *error);

// The file writing of every exported picture: a square of sizePx drawn by
// paint into a PNG, SVG or PDF file as the extension says, title in the
// file's own title. Checks the size and the target first; the previous file
// survives a failure.
bool exportPicture(const QString &path, int sizePx, const QString &title, bool transparent,
                   const std::function<void(QPainter &)> &paint, QString *error);

// A wheel set up as a chart tab shows the chart: with a partner, the partner
// ring and the partner aspects; partnerHouses draws the partner's own cusps
// and angles as well (the directed or progressed ones of a two-ring technique).
ChartWheel wheelFor(const Radix &chart, const AuInit &settings, const WheelPalette &palette, bool partnerHouses);

// What an exported wheel says it shows, in its title (PNG text, SVG and PDF
// title): chart type, name, birth date and time, place; for a two-ring chart
// the outer chart's date and time as well. "Radix – Anna Muster, 05.03.1960
// 14:30, Berlin".
QString wheelExportTitle(const Radix &chart);
// The default file name of an exported wheel, without suffix: name, date and
// place, "Anna Muster 1960-03-05 Berlin", with the characters file systems
// refuse replaced.
QString wheelExportBaseName(const Radix &chart);

} // namespace zenta
