#include "PrintManager.h"

#include "AnalysisPage.h"
#include "DateText.h"
#include "DialPage.h"

#include "AuInit.h"
#include "BirthTimeZone.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "ChartWheel.h"
#include "Names.h"
#include "PrintLogging.h"
#include "Radix.h"
#include "SafeFile.h"
#include "WheelPalette.h"
#include "ZentaFontProvider.h"
#include "ZodiacNames.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cmath>
#include <iterator>

namespace zenta {

namespace {

const QString TEXT_FAMILY = QStringLiteral("Arial");

// Font sizes.
//
// The layout gives every font size in points scaled by the page, int(10 s)
// and so on, for a reference page 800 pixels wide. Those sizes are set here
// as device pixels of the page (a point of the reference page is one of its
// pixels), not as printer points: a printer point is dpi / 72 device pixels,
// so at 1200 dpi a 116-point text would be some sixteen times too large for the
// page-scaled layout, and the printout would change with the resolution. At
// this size the text block keeps clear of the wheel on A4 and Letter. Line
// heights and cell widths are measured with QFontMetrics taken for the
// painter's device, the printer itself, never for the screen, so printed line
// spacing matches the printed text size at any printer resolution.
QFont pageFont(const QString &family, int points)
{
    QFont font(family);
    font.setPixelSize(std::max(1, points));
    return font;
}

// Planet and aspect symbols are Unicode: the wheel's own choice of symbol font,
// which asks for "Segoe UI Symbol" first and falls back where that is missing.
QFont symbolFont(int points)
{
    return pageFont(ChartWheel::unicodeSymbolFont(12).family(), points);
}

// Zodiac signs follow the legacy symbol font when it is active; its sign
// glyphs sit at Latin-1 positions that any other font shows as letters.
QFont signFont(int points)
{
    const ZentaFontProvider &provider = ZentaFontProvider::instance();
    if (provider.hasLegacyFont())
        return pageFont(provider.fontFamily(), points + 3);
    return symbolFont(points);
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

bool isRetrograde(const Radix &radix, int index)
{
    return (radix.planetTyp.value(index) & PLANET_RETROGRADE) != 0;
}

} // namespace

PrintManager::PrintManager(QObject *parent)
    : QObject(parent)
{}

PrintManager::~PrintManager()
{
    delete m_printer;
}

QPrinter *PrintManager::printer()
{
    if (!m_printer)
        m_printer = new QPrinter(QPrinter::HighResolution);
    return m_printer;
}

bool PrintManager::printRadix(const Radix &radix, const AuInit &settings, QWidget *parent)
{
    QPrinter *device = printer();
    QPrintDialog dialog(device, parent);
    dialog.setWindowTitle(tr("Horoskop drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return false;

    QPainter painter;
    if (!painter.begin(device)) {
        // Without this box a printer that cannot be opened (a file in a
        // folder without write access, say) would look like a finished job.
        qCWarning(lcPrint) << "PrintManager::printRadix - Drucker kann nicht geöffnet werden:" << device->printerName()
                           << device->outputFileName();
        QMessageBox::warning(parent, tr("Fehler"), tr("Der Drucker konnte nicht geöffnet werden."));
        return false;
    }
    const bool ok = printPages(painter, *device, radix, settings);
    painter.end();
    return ok;
}

bool PrintManager::showPrinterSetup(QWidget *parent)
{
    QPageSetupDialog dialog(printer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

bool PrintManager::printToPdf(const Radix &radix, const AuInit &settings, const QString &path,
                              const QPageSize &pageSize, QString *error)
{
    const auto fail = [error](const QString &text) {
        qCWarning(lcPrint).noquote() << "PrintManager::printToPdf -" << text;
        if (error)
            *error = text;
        return false;
    };
    // A device, FIFO or directory is refused before anything is printed.
    QString targetError;
    if (!SafeFile::checkExportTarget(path, &targetError))
        return fail(targetError);

    // The printer writes by file name; it writes into a scratch file first and
    // the result replaces the target in one step.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail(tr("Temporäres Verzeichnis kann nicht angelegt werden: %1").arg(scratch.errorString()));
    const QString scratchFile = scratch.filePath(QStringLiteral("druck.pdf"));

    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(scratchFile);
    pdf.setPageSize(pageSize);
    pdf.setDocName(tr("Horoskop"));
    pdf.setCreator(QStringLiteral("Velmora"));

    QPainter painter;
    if (!painter.begin(&pdf))
        return fail(tr("PDF-Datei kann nicht geschrieben werden: %1").arg(path));
    const bool ok = printPages(painter, pdf, radix, settings);
    if (!painter.end() || !ok)
        return fail(tr("PDF-Datei kann nicht geschrieben werden: %1").arg(path));

    QFile in(scratchFile);
    if (!in.open(QIODevice::ReadOnly))
        return fail(tr("PDF-Datei kann nicht geschrieben werden: %1 (%2)").arg(path, in.errorString()));
    const QByteArray bytes = in.readAll();
    // The printer does not report a failed write of its scratch file (a full
    // disk): the file then ends early. A complete PDF ends with its end
    // marker, so a file without it is a failure, not a printout.
    if (!bytes.trimmed().endsWith("%%EOF"))
        return fail(tr("PDF-Datei kann nicht geschrieben werden: %1 (die Druckausgabe ist unvollständig, "
                       "der Datenträger ist vermutlich voll)")
                        .arg(path));
    if (!SafeFile::writeExport(path, bytes, &targetError))
        return fail(targetError);
    if (error)
        error->clear();
    return true;
}

bool PrintManager::printPages(QPainter &painter, QPrinter &printer, const Radix &radix, const AuInit &settings)
{
    setPageRect(printer.pageRect(QPrinter::DevicePixel));
    qCDebug(lcPrint) << "PrintManager::printPages - Seite" << m_pageWidth << "x" << m_pageHeight << "Pixel bei"
                     << printer.resolution() << "dpi, Maßstab" << m_scale;
    painter.setRenderHint(QPainter::Antialiasing);

    printText(painter, radix, m_scale);
    drawRadixForPrint(painter, radix, settings, m_centreX, m_centreY, m_radius, m_scale);
    printAspects(painter, radix, m_scale);

    if (!printer.newPage()) {
        qCWarning(lcPrint) << "PrintManager::printPages - zweite Seite kann nicht begonnen werden";
        return false;
    }
    printCoordinates(painter, radix, m_scale);

    if (!printer.newPage()) {
        qCWarning(lcPrint) << "PrintManager::printPages - dritte Seite kann nicht begonnen werden";
        return false;
    }
    AnalysisPage::paint(painter, QRect(0, 0, m_pageWidth, m_pageHeight), radix, settings, m_scale);

    if (!m_dialPage)
        return true;
    if (!printer.newPage()) {
        qCWarning(lcPrint) << "PrintManager::printPages - Seite der Scheibe kann nicht begonnen werden";
        return false;
    }
    AuInit dialSettings = settings;
    dialSettings.options.dialSize = m_dialSize;
    DialPage::paint(painter, QRect(0, 0, m_pageWidth, m_pageHeight), radix, dialSettings, m_chartTitle, m_dialPointer,
                    m_scale);
    return true;
}

void PrintManager::setDialPage(bool shown, double dialSize, double pointer)
{
    m_dialPage = shown;
    m_dialSize = dialSize;
    m_dialPointer = pointer;
}

void PrintManager::setPageRect(const QRectF &pageRect)
{
    const QRect page = pageRect.toRect();
    m_pageWidth = page.width();
    m_pageHeight = page.height();
    m_scale = m_pageWidth / double(REFERENCE_WIDTH);
    m_centreX = m_pageWidth / 2;
    m_centreY = int(m_pageHeight / 2.5);
    m_radius = m_pageWidth / 2 - 5 * (m_pageWidth / 16);
}

// ---------------------------------------------------------------------------
// Page 1

void PrintManager::printText(QPainter &painter, const Radix &radix, double scale)
{
    const ZentaFontProvider &provider = ZentaFontProvider::instance();
    const RadixFix &fix = radix.fix;
    const QFont textFont = pageFont(TEXT_FAMILY, int(10 * scale));
    const QFont symbols = symbolFont(int(12 * scale));
    const QFont signs = signFont(int(12 * scale));
    // The numbers of the position lines are set in the text family at the
    // symbols' size: the symbol families of some systems have no digits, and
    // digits borrowed from a fallback font print unevenly spaced.
    const QFont numbers = pageFont(TEXT_FAMILY, int(12 * scale));
    const int lh = int(QFontMetrics(textFont, painter.device()).height() * 1.3);
    qCDebug(lcPrint) << "PrintManager::printText - Zeilenhöhe" << lh;
    const int m = int(30 * scale);
    const int x0 = int(20 * scale);
    const int y1 = lh + m;

    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(textFont);

    short hours = 0, minutes = 0;
    Calculations::decimalToTime(fix.zeit, hours, minutes);
    painter.drawText(x0, m, m_chartTitle.isEmpty() ? chartTypeName(radix.horoTyp) : m_chartTitle);
    QString houses =
        tr("Häuser: %1")
            .arg(radix.hausFallback ? ChartCalc::houseSystemText(radix) : houseSystemName(radix.hausSystem));
    if (radix.sidereal)
        houses = tr("%1, Tierkreis: %2").arg(houses, ZodiacNames::chartZodiacText(radix));
    painter.drawText(x0, y1, houses);
    painter.drawText(x0, y1 + lh, tr("%1 %2").arg(fix.vorname, fix.name));
    painter.drawText(
        x0, y1 + 2 * lh,
        tr("%1  %2:%3").arg(DateText::date(fix.tag, fix.monat, fix.jahr), twoDigits(hours), twoDigits(minutes)));
    painter.drawText(x0, y1 + 3 * lh, tr("%1, %2").arg(fix.ort, fix.land));
    if (radix.horoTyp == HoroTransit && radix.partner)
        painter.drawText(x0, y1 + 4 * lh, transitMomentText(radix.partner->fix));
    painter.drawText(x0, y1 + 5 * lh, tr("Planetenpositionen"));

    const int count = ChartWheel::planetCount(radix);
    int y = y1 + 5 * lh + lh / 2;
    for (int i = 0; i < count; ++i) {
        y += lh;
        const double pos = radix.planetPos.at(i);
        painter.setFont(numbers);
        if (isRetrograde(radix, i))
            painter.drawText(x0 - m / 2, y, QStringLiteral("R"));
        painter.drawText(x0 + m, y, formatPosition(pos));
        if (i < radix.planetHaus.size())
            painter.drawText(x0 + 5 * m, y, tr("in H%1").arg(int(radix.planetHaus.at(i)) + 1));
        painter.setFont(symbols);
        painter.drawText(x0, y, provider.planetSymbol(i));
        painter.setFont(signs);
        painter.drawText(x0 + 4 * m, y, provider.sternzeichenSymbol(Calculations::getZeichen(pos)));
    }

    const int xh = x0 + int(200 * scale);
    painter.setFont(textFont);
    painter.drawText(xh, y1 + 4 * lh, tr("Häuserpositionen"));
    y = y1 + 4 * lh + lh / 2;
    const int cusps = int(std::min<qsizetype>(HOUSE_COUNT, radix.hausPos.size()));
    for (int i = 0; i < cusps; ++i) {
        y += lh;
        const double pos = radix.hausPos.at(i);
        painter.setFont(numbers);
        painter.drawText(xh, y, tr("H%1").arg(twoDigits(i + 1)));
        painter.drawText(xh + m, y, formatPosition(pos));
        painter.setFont(signs);
        painter.drawText(xh + 4 * m, y, provider.sternzeichenSymbol(Calculations::getZeichen(pos)));
    }
    painter.restore();
}

void PrintManager::drawRadixForPrint(QPainter &painter, const Radix &radix, const AuInit &settings, int centreX,
                                     int centreY, int radius, double scale)
{
    // The chart tab's wheel in the print colours, laid out with a point per
    // unit, as every text of the printout, and scaled onto the page, so that
    // it keeps its proportions at any printer resolution and paper size. The
    // layout is 4/3 of the wheel's size on the reference page: at that size
    // itself the sign symbols would run over the lines of their ring, at this
    // one they sit inside it as on the chart tab's usual wheel. The wheel puts
    // R 20 units inside its square; that square is centred on the given centre.
    constexpr double LAYOUT_ENLARGEMENT = 4.0 / 3.0;
    ChartWheel wheel;
    wheel.setSettings(settings);
    wheel.setPalette(WheelPalette::print(settings));
    wheel.setPointResolution(72);
    wheel.setRadix(radix);
    const double layoutRadius = radius / scale * LAYOUT_ENLARGEMENT;
    const double side = 2.0 * (layoutRadius + 20.0);
    const double factor = radius / layoutRadius;

    painter.save();
    painter.translate(centreX, centreY);
    painter.scale(factor, factor);
    painter.translate(-side / 2.0, -side / 2.0);
    wheel.paint(painter, QSizeF(side, side));
    painter.restore();
}

int PrintManager::aspectGridCount(const Radix &radix)
{
    return std::min(ChartWheel::planetCount(radix), ASPECT_GRID_BODIES);
}

void PrintManager::printAspects(QPainter &painter, const Radix &radix, double scale)
{
    const ZentaFontProvider &provider = ZentaFontProvider::instance();
    const QFont font = symbolFont(int(10 * scale));
    const QFontMetrics metrics(font, painter.device());
    const int b = int(metrics.horizontalAdvance(provider.planetSymbol(0)) * 1.6);
    const int rh = int(metrics.height() * 1.5);
    const int q = rh / 4;
    const int n = aspectGridCount(radix);
    const int x0 = int(20 * scale);
    const int xl = x0 - b / 2;
    // The grid has n columns: the row heads and bodies 1 to n - 1. The rows
    // end at the last column line, not one cell beyond it, where they would
    // stick out of the grid as open stubs.
    const int xr = xl + b * n;
    const int d0 = m_radius + m_centreY + int(60 * scale);
    const int t0 = d0 - q;

    painter.save();
    painter.setPen(QPen(Qt::black, int(scale)));
    painter.setFont(font);
    // A symbol of column i and row o belongs at (x0 + i b, d0 + o rh); it is
    // centred in that cell, so that it stays between the grid lines whatever
    // the font's ascent and advance.
    const auto cell = [&](int column, int row, const QString &text) {
        painter.drawText(QRect(xl + column * b, t0 + row * rh, b, rh), Qt::AlignCenter, text);
    };
    painter.drawLine(xl, t0, xr, t0);
    for (int o = 0; o < n; ++o) {
        cell(0, o, provider.planetSymbol(o));
        painter.drawLine(xl, t0 + (o + 1) * rh, xr, t0 + (o + 1) * rh);
        for (int i = o + 1; i < n; ++i) {
            const int code = radix.planetAspekt(o, i);
            if (code != NO_ASPECT)
                cell(i, o, provider.aspektSymbol(code));
        }
    }
    painter.drawLine(xl, t0 + (n + 1) * rh, xr, t0 + (n + 1) * rh);
    for (int i = 1; i < n; ++i)
        cell(i, n, provider.planetSymbol(i));
    for (int k = 0; k <= n; ++k)
        painter.drawLine(xl + k * b, t0, xl + k * b, t0 + (n + 1) * rh);
    painter.restore();
}

// ---------------------------------------------------------------------------
// Page 2

void PrintManager::printCoordinates(QPainter &painter, const Radix &radix, double scale)
{
    const RadixFix &fix = radix.fix;
    const QFont font = pageFont(TEXT_FAMILY, int(10 * scale));
    const int lh = int(QFontMetrics(font, painter.device()).height() * 1.3);
    const int a = int(40 * scale);

    painter.save();
    painter.setPen(QPen(Qt::black, int(scale)));
    painter.setFont(font);

    short hours = 0, minutes = 0;
    Calculations::decimalToTime(fix.zeit, hours, minutes);
    painter.drawText(a, a, tr("Koordinaten"));
    painter.drawText(a, a + 2 * lh, tr("Name: %1 %2").arg(fix.vorname, fix.name));
    painter.drawText(a, a + 3 * lh, tr("Geburtsdatum: %1").arg(DateText::date(fix.tag, fix.monat, fix.jahr)));
    painter.drawText(a, a + 4 * lh, tr("Geburtszeit: %1:%2").arg(twoDigits(hours), twoDigits(minutes)));
    painter.drawText(a, a + 5 * lh, tr("Geburtsort: %1, %2").arg(fix.ort, fix.land));
    const QLocale numbers = BirthTimeZone::numberLocale();
    painter.drawText(a, a + 6 * lh, tr("Länge: %1°").arg(numbers.toString(fix.laenge, 'f', 4)));
    painter.drawText(a, a + 7 * lh, tr("Breite: %1°").arg(numbers.toString(fix.breite, 'f', 4)));
    int y = a + 7 * lh;
    for (const BirthTimeLine &line : BirthTimeZone::timeLines(fix)) {
        y += lh;
        painter.drawText(a, y, tr("%1: %2").arg(line.label, line.value));
    }
    if (!m_placeNote.isEmpty()) {
        y += lh;
        painter.drawText(a, y, m_placeNote);
    }
    y += 2 * lh;
    painter.drawText(a, y, tr("Planeten-Koordinaten (ekliptisch)"));

    const int xLaenge = a + int(80 * scale);
    const int xBreite = a + int(200 * scale);
    const int xSpeed = a + int(320 * scale);
    y += lh;
    painter.drawText(a, y, tr("Planet"));
    painter.drawText(xLaenge, y, tr("Länge"));
    painter.drawText(xBreite, y, tr("Breite"));
    painter.drawText(xSpeed, y, tr("Geschw."));
    // Texts stand on their baselines, so the rule goes a quarter line under
    // the head's baseline: clear of its descenders and of the first row, which
    // a rule three quarters down would strike through.
    painter.drawLine(a, y + lh / 4, xSpeed + int(80 * scale), y + lh / 4);

    const int count = ChartWheel::planetCount(radix);
    for (int i = 0; i < count; ++i) {
        y += lh;
        painter.drawText(a, y, planetName(i));
        painter.drawText(xLaenge, y, formatDegree(radix.planetPos.at(i)));
        painter.drawText(xBreite, y, formatSigned(radix.planetBreite.value(i)));
        // Daily motion; a retrograde body keeps its "R" after the value.
        QString speed = formatSigned(radix.planetSpeed.value(i));
        if (isRetrograde(radix, i))
            speed += QStringLiteral(" R");
        painter.drawText(xSpeed, y, speed);
    }

    y += 2 * lh;
    painter.drawText(a, y, tr("Häuser-Spitzen"));
    const int cusps = int(std::min<qsizetype>(HOUSE_COUNT, radix.hausPos.size()));
    for (int i = 0; i < cusps; ++i) {
        y += lh;
        const QString angle = Names::angle(i);
        const QString label = angle.isEmpty() ? tr("H%1").arg(i + 1) : tr("%1 (H%2)").arg(angle).arg(i + 1);
        painter.drawText(a, y, label);
        painter.drawText(xLaenge, y, formatDegree(radix.hausPos.at(i)));
    }
    painter.restore();
}

// ---------------------------------------------------------------------------
// Texts

QString PrintManager::formatDegree(double degrees) const
{
    const int whole = int(degrees);
    const double minutesExact = (degrees - whole) * 60.0;
    const int minutes = int(minutesExact);
    const int seconds = int((minutesExact - minutes) * 60.0);
    return QStringLiteral("%1°%2'%3\"")
        .arg(whole, 3, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

QString PrintManager::formatSigned(double degrees)
{
    const long seconds = std::lround(std::fabs(degrees) * 3600.0);
    const QChar sign = degrees < 0.0 && seconds != 0 ? QLatin1Char('-') : QLatin1Char('+');
    return QStringLiteral("%1%2°%3'%4\"")
        .arg(sign)
        .arg(seconds / 3600)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString PrintManager::formatPosition(double degrees) const
{
    // The one rule for a position within its sign, shared with the lists.
    return Calculations::degToZeichenString(degrees, true);
}

QString PrintManager::transitMomentText(const RadixFix &moment)
{
    short hours = 0, minutes = 0;
    Calculations::decimalToTime(moment.zeit, hours, minutes);
    // The clock the moment is read on: the display zone it was put on, else
    // the offset the record carries (a search step's standard time).
    const QString clock = !moment.zoneId.isEmpty()
                              ? moment.zoneId
                              : tr("UTC%1").arg(TimeScale::formatOffset(double(moment.zeitzone) + moment.sommerzeit));
    return tr("Transit: %1  %2:%3 (%4)")
        .arg(DateText::date(moment.tag, moment.monat, moment.jahr), twoDigits(hours), twoDigits(minutes), clock);
}

QString PrintManager::chartTypeName(int horoTyp)
{
    // A code beyond the table prints as a birth chart.
    const QString name = Names::chartType(horoTyp);
    return name.isEmpty() ? Names::chartType(HoroRadix) : name;
}

QString PrintManager::houseSystemName(int hausSystem)
{
    // A code beyond the table prints as the default system.
    const QString name = Names::houseSystem(hausSystem);
    return name.isEmpty() ? Names::houseSystem(1) : name;
}

QString PrintManager::planetName(int index)
{
    // Indices beyond the body scheme print by number.
    const QString name = Names::body(index);
    return name.isEmpty() ? tr("Planet %1").arg(index) : name;
}

} // namespace zenta
