#include "PrintManager.h"

#include "AnalysisPage.h"
#include "AspectGridPage.h"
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
#include "WheelExport.h"
#include "WheelHeader.h"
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

    m_pages = 1;
    const ChartWheel wheel = printedWheel(radix, settings);
    printHeader(painter, wheel, m_scale);
    drawWheelForPrint(painter, wheel, m_centreX, m_centreY, m_radius);

    const auto nextPage = [this, &printer]() {
        if (printer.newPage()) {
            ++m_pages;
            return true;
        }
        qCWarning(lcPrint) << "PrintManager::printPages - neue Seite kann nicht begonnen werden";
        return false;
    };
    if (!nextPage() || !printLists(painter, wheel, m_scale, nextPage))
        return false;

    if (!nextPage())
        return false;
    printCoordinates(painter, radix, m_scale);

    if (!nextPage())
        return false;
    AnalysisPage::paint(painter, QRect(0, 0, m_pageWidth, m_pageHeight), radix, settings, m_scale);

    if (!nextPage())
        return false;
    AspectGridPage::paint(painter, QRect(0, 0, m_pageWidth, m_pageHeight), radix, settings, m_scale);
    if (!m_dialPage)
        return true;
    if (!nextPage())
        return false;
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
    // The wheel as wide as the page below the header block; a page turned
    // on its side gives it the height that is left.
    const int header = int(HEADER_HEIGHT * m_scale);
    const int side = std::max(0, std::min(m_pageWidth, m_pageHeight - header));
    m_radius = side / 2;
    m_centreX = m_pageWidth / 2;
    m_centreY = header + m_radius;
}

ChartWheel PrintManager::printedWheel(const Radix &radix, const AuInit &settings) const
{
    ChartWheel wheel = m_hasWheel ? m_wheel : wheelFor(radix, settings, WheelPalette::print(settings), false);
    // Paper takes the print colours, and a highlight is a pointer on the
    // screen, not part of the chart.
    wheel.setPalette(WheelPalette::print(settings));
    wheel.highlightPlanet(-1, false);
    wheel.highlightAspect(-1, -1);
    wheel.highlightTransitAspect(-1, -1);
    wheel.highlightGroup({});
    wheel.setTextAsPaths(false);
    return wheel;
}

// ---------------------------------------------------------------------------
// Page 1

void PrintManager::printHeader(QPainter &painter, const ChartWheel &wheel, double scale)
{
    // The header of the exported wheel, one home for what it says; a
    // technique's title in place of the chart type.
    const QStringList lines = WheelHeader::lines(wheel.radix(), m_chartTitle);
    const QFont font = pageFont(TEXT_FAMILY, int(12 * scale));
    const int x0 = int(20 * scale);
    WheelHeader::draw(painter, QRectF(x0, 0, m_pageWidth - 2 * x0, HEADER_HEIGHT * scale), lines, font, Qt::black);
    qCDebug(lcPrint) << "PrintManager::printHeader -" << lines.size() << "Zeilen";
}

void PrintManager::drawWheelForPrint(QPainter &painter, const ChartWheel &wheel, int centreX, int centreY, int radius)
{
    // Laid out as a screen wheel of PRINT_WHEEL_LAYOUT pixels at 96 dpi, the
    // chart tab's proportions of glyphs to rings, then scaled onto the page,
    // so that the glyphs grow with the page at any printer resolution and
    // paper size.
    if (radius <= 0)
        return;
    ChartWheel laidOut = wheel;
    laidOut.setPointResolution(96);
    const double factor = 2.0 * radius / PRINT_WHEEL_LAYOUT;
    painter.save();
    painter.translate(centreX - radius, centreY - radius);
    painter.scale(factor, factor);
    laidOut.paint(painter, QSizeF(PRINT_WHEEL_LAYOUT, PRINT_WHEEL_LAYOUT));
    painter.restore();
}

// ---------------------------------------------------------------------------
// The lists

namespace {

// A row as the chart tab's position list shows it: glyph or label, the
// position within its sign, the sign's glyph, the house and "R".
struct ListRow
{
    QString label;
    bool labelIsGlyph = true;
    double longitude = 0.0;
    int house = -1;
    bool retrograde = false;
};

// A heading with its rows, or the aspect grid under its heading.
struct ListBlock
{
    QString heading;
    QList<ListRow> rows;
    bool grid = false;
};

QList<ListRow> bodyRows(const Radix &bodies, const Radix *houses)
{
    QList<ListRow> rows;
    const ZentaFontProvider &provider = ZentaFontProvider::instance();
    const int count = ChartWheel::planetCount(bodies);
    for (int i = 0; i < count; ++i) {
        ListRow row;
        row.label = provider.planetSymbol(i);
        row.longitude = bodies.planetPos.at(i);
        row.retrograde = isRetrograde(bodies, i);
        if (houses && houses->hausPos.size() >= HOUSE_COUNT)
            row.house = houses == &bodies && i < bodies.planetHaus.size() ? int(bodies.planetHaus.at(i))
                                                                          : ChartCalc::houseOf(*houses, row.longitude);
        rows.append(row);
    }
    return rows;
}

QList<ListRow> cuspRows(const Radix &chart)
{
    QList<ListRow> rows;
    for (int i = 0; i < HOUSE_COUNT && i < chart.hausPos.size(); ++i) {
        ListRow row;
        row.label = Names::angle(i);
        if (row.label.isEmpty())
            row.label = QStringLiteral("◇%1").arg(twoDigits(i + 1));
        row.labelIsGlyph = false;
        row.longitude = chart.hausPos.at(i);
        rows.append(row);
    }
    return rows;
}

QString personOf(const RadixFix &fix)
{
    return QStringList{fix.vorname.trimmed(), fix.name.trimmed()}.join(QLatin1Char(' ')).trimmed();
}

} // namespace

bool PrintManager::printLists(QPainter &painter, const ChartWheel &wheel, double scale,
                              const std::function<bool()> &newPage)
{
    const Radix &chart = wheel.radix();
    const Radix *partner = wheel.partner();
    const bool synastry = partner && chart.horoTyp == HoroSynastrie;
    const bool ownHouses = chart.hausPos.size() >= HOUSE_COUNT;
    // The rings by name: the two persons of a synastry, else the birth chart
    // and the chart type or technique outside it.
    const QString inner = synastry ? personOf(chart.fix) : Names::chartType(HoroRadix);
    QString outer = m_outerRingName;
    if (partner && outer.isEmpty())
        outer = synastry ? personOf(partner->fix) : chartTypeName(chart.horoTyp);

    QList<ListBlock> blocks;
    blocks.append({partner ? tr("Planetenpositionen: %1").arg(inner) : tr("Planetenpositionen"),
                   bodyRows(chart, ownHouses ? &chart : nullptr)});
    if (partner) {
        // The outer ring's bodies in the inner ring's houses, where the
        // astrologer reads them, and the reverse where the outer has houses.
        blocks.append({tr("Planetenpositionen: %1").arg(outer), bodyRows(*partner, ownHouses ? &chart : nullptr)});
        if (partner->hausPos.size() >= HOUSE_COUNT && (synastry || wheel.partnerHousesShown()))
            blocks.append({tr("%1 in den Häusern von %2").arg(inner, outer), bodyRows(chart, partner)});
    }
    if (ownHouses)
        blocks.append({partner ? tr("Häuserpositionen: %1").arg(inner) : tr("Häuserpositionen"), cuspRows(chart)});
    if (partner && wheel.partnerHousesShown() && partner->hausPos.size() >= HOUSE_COUNT)
        blocks.append({tr("Häuserpositionen: %1").arg(outer), cuspRows(*partner)});
    if (aspectGridCount(chart) > 1)
        blocks.append({partner ? tr("Aspekte: %1").arg(inner) : tr("Aspekte"), {}, true});

    const ZentaFontProvider &provider = ZentaFontProvider::instance();
    const QFont textFont = pageFont(TEXT_FAMILY, int(10 * scale));
    QFont headingFont = textFont;
    headingFont.setBold(true);
    const QFont symbols = symbolFont(int(12 * scale));
    const QFont signs = signFont(int(12 * scale));
    // The numbers in the text family at the symbols' size: the symbol
    // families of some systems have no digits, and digits borrowed from a
    // fallback font print unevenly spaced.
    const QFont numbers = pageFont(TEXT_FAMILY, int(12 * scale));
    const int lh = int(QFontMetrics(numbers, painter.device()).height() * 1.25);
    const int margin = int(20 * scale);
    const int top = int(30 * scale);
    constexpr int COLUMNS = 3;
    const int columnWidth = (m_pageWidth - 2 * margin) / COLUMNS;
    const int u = int(scale); // a reference unit, at least one device pixel
    const int bottom = m_pageHeight - margin;

    // The title of the lists: what the chart is and, for a transit, its moment.
    const auto pageTitle = [&]() {
        painter.setFont(headingFont);
        painter.setPen(Qt::black);
        int y = top;
        painter.drawText(margin, y, WheelHeader::lines(chart, m_chartTitle).value(0));
        // A technique's outer ring is no transit: its title says when it is.
        if (chart.horoTyp == HoroTransit && partner && m_chartTitle.isEmpty()) {
            y += lh;
            painter.setFont(textFont);
            painter.drawText(margin, y, transitMomentText(partner->fix));
        }
        return y + lh;
    };

    painter.save();
    int column = 0;
    const int firstY = pageTitle();
    int y = firstY;
    for (const ListBlock &block : blocks) {
        const QSize grid = block.grid ? aspectGridSize(painter, chart, scale) : QSize();
        const int height = lh + (block.grid ? grid.height() + lh / 2 : int(block.rows.size()) * lh) + lh / 2;
        if (y + height > bottom && y > firstY) {
            // On to the next column, or to a new page when this one is full.
            if (++column == COLUMNS) {
                if (!newPage()) {
                    painter.restore();
                    return false;
                }
                column = 0;
                y = pageTitle();
            } else {
                y = firstY;
            }
        }
        const int x = margin + column * columnWidth;
        y += lh;
        painter.setFont(headingFont);
        painter.drawText(
            x, y,
            QFontMetrics(headingFont, painter.device()).elidedText(block.heading, Qt::ElideRight, columnWidth - 4 * u));
        if (block.grid) {
            printAspects(painter, chart, scale, QPoint(x, y + lh / 2));
            y += grid.height() + lh / 2;
        }
        for (const ListRow &row : block.rows) {
            y += lh;
            painter.setFont(row.labelIsGlyph ? symbols : numbers);
            painter.drawText(x, y, row.label);
            painter.setFont(numbers);
            painter.drawText(x + 36 * u, y, formatPosition(row.longitude));
            painter.setFont(signs);
            painter.drawText(x + 110 * u, y, provider.sternzeichenSymbol(Calculations::getZeichen(row.longitude)));
            painter.setFont(numbers);
            if (row.house >= 0)
                painter.drawText(x + 136 * u, y, tr("H%1").arg(row.house + 1));
            if (row.retrograde)
                painter.drawText(x + 174 * u, y, QStringLiteral("R"));
        }
        y += lh / 2;
    }
    painter.restore();
    return true;
}

int PrintManager::aspectGridCount(const Radix &radix)
{
    return std::min(ChartWheel::planetCount(radix), ASPECT_GRID_BODIES);
}

QSize PrintManager::aspectGridSize(const QPainter &painter, const Radix &radix, double scale) const
{
    const QFontMetrics metrics(symbolFont(int(10 * scale)), painter.device());
    const int b = int(metrics.horizontalAdvance(ZentaFontProvider::instance().planetSymbol(0)) * 1.6);
    const int rh = int(metrics.height() * 1.5);
    const int n = aspectGridCount(radix);
    return QSize(b * n, rh * (n + 1));
}

void PrintManager::printAspects(QPainter &painter, const Radix &radix, double scale, const QPoint &topLeft)
{
    const ZentaFontProvider &provider = ZentaFontProvider::instance();
    const QFont font = symbolFont(int(10 * scale));
    const QFontMetrics metrics(font, painter.device());
    const int b = int(metrics.horizontalAdvance(provider.planetSymbol(0)) * 1.6);
    const int rh = int(metrics.height() * 1.5);
    const int n = aspectGridCount(radix);
    const int xl = topLeft.x();
    // The grid has n columns: the row heads and bodies 1 to n - 1. The rows
    // end at the last column line, not one cell beyond it, where they would
    // stick out of the grid as open stubs.
    const int xr = xl + b * n;
    const int t0 = topLeft.y();

    painter.save();
    painter.setPen(QPen(Qt::black, int(scale)));
    painter.setFont(font);
    // A symbol of column i and row o is centred in its cell, so that it stays
    // between the grid lines whatever the font's ascent and advance.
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
