#pragma once

#include "ChartWheel.h"

#include <QList>
#include <QObject>
#include <QPageSize>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace zenta {

class Radix;
struct AuInit;
struct RadixFix;

// Prints a chart: page 1 carries the header block of the exported wheel
// (what, whose, when, where, houses and zodiac) and the wheel across the
// page's width; the next page the position and house lists as the chart tab
// shows them, with the aspect grid; then the coordinates, the analysis and the
// aspect grid with orbs (AspectGridPage).
// Every size follows the printable page width, so the printout keeps its
// proportions at any printer resolution and paper size.
//
// The one printer is created on first use and kept for the manager's life,
// so paper, orientation and printer chosen in the print or page setup dialog
// carry over to the next job.
class PrintManager : public QObject
{
    Q_OBJECT

public:
    // Width of the page, in device pixels, at which the scale is 1.
    static constexpr int REFERENCE_WIDTH = 800;
    explicit PrintManager(QObject *parent = nullptr);
    ~PrintManager() override;

    // Print dialog titled "Horoskop drucken", then all pages. False when the
    // dialog was cancelled or the printer could not be opened.
    bool printRadix(const Radix &radix, const AuInit &settings, QWidget *parent);
    // Page setup dialog on the shared printer; true when accepted.
    bool showPrinterSetup(QWidget *parent);

    // The same pages into a PDF file, without any dialog, through a
    // printer of its own so that the user's printer choices stay untouched.
    // The previous file survives a failure. Needs a QGuiApplication.
    bool printToPdf(const Radix &radix, const AuInit &settings, const QString &path,
                    const QPageSize &pageSize = QPageSize(QPageSize::A4), QString *error = nullptr);

    // Lays out and paints the pages on a printer whose painter is open.
    bool printPages(QPainter &painter, QPrinter &printer, const Radix &radix, const AuInit &settings);

    // Page width and height, scale, wheel centre and radius (half the edge of
    // the wheel's square, as wide as the page unless the page is too short)
    // for a printable page rectangle in device pixels; recomputed for every job.
    void setPageRect(const QRectF &pageRect);
    int pageWidth() const { return m_pageWidth; }
    int pageHeight() const { return m_pageHeight; }
    double scale() const { return m_scale; }
    // Pages the last job printed.
    int pagesPrinted() const { return m_pages; }
    QPoint wheelCentre() const { return QPoint(m_centreX, m_centreY); }
    int wheelRadius() const { return m_radius; }

    // Page 1: the header block above the wheel.
    void printHeader(QPainter &painter, const ChartWheel &wheel, double scale);
    // The wheel in the print colours, drawn as on a screen wheel of
    // PRINT_WHEEL_LAYOUT pixels and scaled into the square of that centre
    // and half edge, so its glyphs grow with the page.
    void drawWheelForPrint(QPainter &painter, const ChartWheel &wheel, int centreX, int centreY, int radius);
    // The lists of the following page(s): the bodies of each ring with their
    // houses, the house overlay, the cusps and the aspect grid, flowed into
    // columns; newPage starts another page when they run over.
    bool printLists(QPainter &painter, const ChartWheel &wheel, double scale, const std::function<bool()> &newPage);
    // The aspect grid with its top left corner there; its size from aspectGridSize().
    void printAspects(QPainter &painter, const Radix &radix, double scale, const QPoint &topLeft);
    QSize aspectGridSize(const QPainter &painter, const Radix &radix, double scale) const;
    void printCoordinates(QPainter &painter, const Radix &radix, double scale);

    // "123°30'00\"": whole degrees three digits wide, all parts truncated.
    QString formatDegree(double degrees) const;
    // The position within its sign, "15°15'00\"".
    QString formatPosition(double degrees) const;
    // Latitude or daily motion: sign, degrees, minutes and seconds rounded,
    // "+1°05'09\"", "-0°12'00\"".
    static QString formatSigned(double degrees);

    // Printed in place of the chart type name when not empty: the title of a
    // technique chart (progression, return, composite, ...).
    void setChartTitle(const QString &title) { m_chartTitle = title; }
    // A line that says where the chart was computed (a return's or a
    // transit's place), printed with the coordinates; empty prints none.
    void setPlaceNote(const QString &note) { m_placeNote = note; }
    QString placeNote() const { return m_placeNote; }
    // How the lists name the outer ring of a technique (its name,
    // "Sekundärprogression"); empty: the partner's name or the chart type.
    void setOuterRingName(const QString &name) { m_outerRingName = name; }
    // A last page with the midpoint dial of that size (the pointer at that
    // place) and the trees; off leaves it out.
    void setDialPage(bool shown, double dialSize = 90.0, double pointer = 0.0);
    bool hasDialPage() const { return m_dialPage; }
    QString chartTitle() const { return m_chartTitle; }

    static QString chartTypeName(int horoTyp);
    // The header line of a transit chart: its moment and the clock it is
    // read on ("Transit: 01.01.2025  00:00 (Europe/Berlin)").
    static QString transitMomentText(const RadixFix &moment);
    static QString houseSystemName(int hausSystem);
    static QString planetName(int index);
    // At most this many bodies take part in the aspect grid.
    static constexpr int ASPECT_GRID_BODIES = 10;
    // Bodies in the aspect grid of that chart.
    static int aspectGridCount(const Radix &radix);

    // The wheel of page 1 as the chart tab shows it: its partner ring, the
    // moved houses of a technique, its aspects. Without one, the printed
    // chart's own wheel (with its partner, if it has one).
    void setWheel(const ChartWheel &wheel)
    {
        m_wheel = wheel;
        m_hasWheel = true;
    }
    void clearWheel() { m_hasWheel = false; }
    // The wheel a job prints for that chart and settings.
    ChartWheel printedWheel(const Radix &radix, const AuInit &settings) const;
    // Edge of the screen wheel the printed wheel is laid out as.
    static constexpr int PRINT_WHEEL_LAYOUT = 640;
    // Height kept above the wheel for the header block, in reference units.
    static constexpr int HEADER_HEIGHT = 100;

    // The shared printer; created on first use.
    QPrinter *printer();
    bool hasPrinter() const { return m_printer != nullptr; }

private:
    QPrinter *m_printer = nullptr;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    double m_scale = 1.0;
    int m_centreX = 0;
    int m_centreY = 0;
    int m_radius = 0;
    int m_pages = 0;
    QString m_chartTitle;
    QString m_placeNote;
    QString m_outerRingName;
    ChartWheel m_wheel;
    bool m_hasWheel = false;
    bool m_dialPage = false;
    double m_dialSize = 90.0;
    double m_dialPointer = 0.0;
};

} // namespace zenta
