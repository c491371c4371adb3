// Chart printout: number formats, page geometry, name tables, the aspect grid
// limit, the shared printer across jobs and page setups, real PDF output
// checked with poppler's pdftotext, and the headless velmora-cli print command.
#include "AspectGrid.h"
#include "AspectGridPage.h"
#include "AuInit.h"
#include "CalendarPrint.h"
#include "ChartService.h"
#include "DisplayZone.h"
#include "Language.h"
#include "ModalWatcher.h"
#include "PrintManager.h"
#include "Radix.h"
#include "TimeScale.h"
#include "WheelPalette.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>

using namespace zenta;

namespace {

// A4 and Letter at 1200 dpi, as QPrinter's PDF output lays them out.
const QRect A4_PAGE(0, 0, 9583, 13699);
const QRect LETTER_PAGE(0, 0, 9866, 12866);

// A chart with fixed longitudes (no ephemeris needed). Sun at 359.99° in
// Pisces, retrograde Saturn, equal houses from 15° Leo, and a conjunction
// between every pair of bodies so that the aspect grid is full.
Radix syntheticChart()
{
    Radix chart;
    chart.fix.vorname = QStringLiteral("Erika");
    chart.fix.name = QStringLiteral("Muster");
    chart.fix.ort = QStringLiteral("Berlin");
    chart.fix.land = QStringLiteral("D");
    chart.fix.tag = 7;
    chart.fix.monat = 5;
    chart.fix.jahr = 1980;
    chart.fix.zeit = 14.5;
    chart.fix.zeitzone = 1.0f;
    chart.fix.laenge = 13.4;
    chart.fix.breite = 52.5;
    chart.horoTyp = HoroTransit;
    chart.hausSystem = 0;
    chart.asc = 135.0;
    for (int i = 0; i < BODY_COUNT; ++i) {
        chart.planetPos[i] = i == 0 ? 359.99 : 21.0 * i + 3.0;
        chart.planetHaus[i] = qint8(i % HOUSE_COUNT);
    }
    chart.planetTyp[6] = PLANET_COMPUTED | PLANET_RETROGRADE;
    // Latitude and daily motion of page 2: the Moon well off the ecliptic and
    // fast, Saturn slow and retrograde, Vesta (the last body) with its own values.
    chart.planetBreite[1] = -4.5;
    chart.planetSpeed[1] = 13.1875;
    chart.planetSpeed[6] = -0.05;
    chart.planetBreite[16] = 7.25;
    chart.planetSpeed[16] = 0.25;
    for (int h = 0; h < HOUSE_COUNT; ++h)
        chart.hausPos[h] = std::fmod(135.0 + 30.0 * h, 360.0);
    chart.planetAspekte.fill(qint8(0));
    return chart;
}

// A chart computed from longitudes laid out by hand, with the aspects the
// settings find: Sun 10° Aries and Moon 12°30' Leo, a trine 2°30' wide that
// the faster Moon leaves (separating); Mars square the Sun; the other bodies
// bunched near 200°.
// With a partner, the partner's Sun stands at 313°30', opposite the Moon
// 1° from exact; the Moon comes towards it (applying).
Radix gridChart(const AuInit &settings, bool withPartner)
{
    Radix chart = syntheticChart();
    chart.horoTyp = HoroRadix;
    for (int i = 0; i < BODY_COUNT; ++i) {
        chart.planetPos[i] = 200.0 + i * 3.31;
        chart.planetSpeed[i] = 0.1;
        chart.planetTyp[i] = PLANET_COMPUTED;
    }
    chart.planetPos[0] = 10.0;
    chart.planetSpeed[0] = 1.0;
    chart.planetPos[1] = 132.5;
    chart.planetSpeed[1] = 13.0;
    // Mars 100°45': square the Sun 0°45' wide; the faster Sun closes on it (applying).
    chart.planetPos[4] = 100.75;
    chart.planetSpeed[4] = 0.6;
    ChartService::completeChart(chart, settings);
    if (withPartner) {
        auto partner = QSharedPointer<Radix>::create(chart);
        partner->fix.vorname = QStringLiteral("Max");
        partner->fix.name = QStringLiteral("Mustermann");
        partner->planetPos[0] = 313.5;
        chart.partner = partner;
        chart.horoTyp = HoroSynastrie;
        ChartService::setPartnerAspects(chart, settings);
    }
    return chart;
}

// Accepts (or rejects) the next modal dialog as soon as it is shown.
void answerNextDialog(bool accept)
{
    answerNext<QDialog>([accept](QDialog *dialog) { accept ? dialog->accept() : dialog->reject(); });
}

QByteArray fileBytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pdfPageText(const QString &pdf, int page, const QStringList &extra = {})
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), QStringList{QStringLiteral("-f"), QString::number(page),
                                                           QStringLiteral("-l"), QString::number(page)} +
                                                   extra + QStringList{pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPageCount(const QString &pdf)
{
    // pdftotext names no page beyond the last one; count pages that open.
    int pages = 0;
    while (pages < 10) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-f"), QString::number(pages + 1), QStringLiteral("-l"),
                       QString::number(pages + 1), pdf, QStringLiteral("-")});
        process.waitForFinished(30000);
        if (process.exitCode() != 0)
            break;
        ++pages;
    }
    return pages;
}

// Word boxes of a page from "pdftotext -bbox": every word must lie on the page.
QString wordsOutsidePage(const QString &pdf, int page)
{
    const QString html = pdfPageText(pdf, page, {QStringLiteral("-bbox")});
    const QRegularExpression pageRe(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    const QRegularExpressionMatch pageMatch = pageRe.match(html);
    if (!pageMatch.hasMatch())
        return QStringLiteral("no page box");
    const double width = pageMatch.captured(1).toDouble();
    const double height = pageMatch.captured(2).toDouble();
    const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    QStringList outside;
    int words = 0;
    for (auto it = wordRe.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ++words;
        if (m.captured(1).toDouble() < 0 || m.captured(2).toDouble() < 0 || m.captured(3).toDouble() > width ||
            m.captured(4).toDouble() > height)
            outside.append(m.captured(5));
    }
    if (words == 0)
        return QStringLiteral("no words");
    return outside.join(QLatin1Char(' '));
}

// pdftotext writes runs of blanks as one.
bool pageHas(const QString &page, const QString &text)
{
    return page.simplified().contains(text.simplified());
}

// Width of a page in points, from "pdftotext -bbox".
double pdfPageWidth(const QString &pdf, int page)
{
    const QRegularExpression re(QStringLiteral("<page width=\"([\\d.]+)\""));
    return re.match(pdfPageText(pdf, page, {QStringLiteral("-bbox")})).captured(1).toDouble();
}

bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

} // namespace

class TestPrint : public QObject
{
    Q_OBJECT

private slots:
    void calendarMonthPage();
    void formatDegree_data();
    void formatDegree();
    void formatPosition_data();
    void formatPosition();
    void pageGeometry_data();
    void pageGeometry();
    void chartTypeNames_data();
    void chartTypeNames();
    void houseSystemNames_data();
    void houseSystemNames();
    void planetNames_data();
    void planetNames();
    void aspectGridTakesAtMostTenBodies();
    void drawingStaysOnThePage_data();
    void drawingStaysOnThePage();
    void printedWheelTakesThePrintColours_data();
    void printedWheelTakesThePrintColours();
    void printerIsCreatedOnceAndKept();
    void pageSetupAppliesToTheNextJobOnly();
    void cancelledDialogPrintsNothing();
    void pdfPagesWithTheirTexts_data();
    void pdfPagesWithTheirTexts();
    void pageOneHeaderAndWheel_data();
    void pageOneHeaderAndWheel();
    void listsFlowOntoFurtherPages();
    void pdfNamesFallbackAndPlace();
    void pdfFailureIsReported();
    void pdfHeaderInTheUiLanguage_data();
    void pdfHeaderInTheUiLanguage();
    void cliPrintWritesTheSamePages_data();
    void cliPrintWritesTheSamePages();
    void aspectGridPage_data();
    void aspectGridPage();
    void aspectGridPageTakesThePrintColours_data();
    void aspectGridPageTakesThePrintColours();
};

void TestPrint::formatDegree_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("text");
    QTest::newRow("half a degree") << 123.5 << QStringLiteral("123°30'00\"");
    QTest::newRow("zero") << 0.0 << QStringLiteral("000°00'00\"");
    QTest::newRow("three-digit padding") << 5.25 << QStringLiteral("005°15'00\"");
    QTest::newRow("just below 360, truncated") << 359.99 << QStringLiteral("359°59'24\"");
    QTest::newRow("seconds truncated, never rounded up") << 29.99999 << QStringLiteral("029°59'59\"");
}

void TestPrint::formatDegree()
{
    QFETCH(double, degrees);
    QFETCH(QString, text);
    PrintManager manager;
    QCOMPARE(manager.formatDegree(degrees), text);
}

void TestPrint::formatPosition_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("text");
    QTest::newRow("15° Taurus") << 45.25 << QStringLiteral("15°15'00\"");
    QTest::newRow("359.99 in Pisces") << 359.99 << QStringLiteral("29°59'24\"");
    QTest::newRow("sign boundary") << 30.0 << QStringLiteral("00°00'00\"");
    QTest::newRow("two-digit padding") << 95.5 << QStringLiteral("05°30'00\"");
}

void TestPrint::formatPosition()
{
    QFETCH(double, degrees);
    QFETCH(QString, text);
    PrintManager manager;
    QCOMPARE(manager.formatPosition(degrees), text);
}

void TestPrint::pageGeometry_data()
{
    QTest::addColumn<QRectF>("pageRect");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("radius");
    // The wheel's square as wide as the page, under a header block of 100
    // reference units: 100 * scale device pixels.
    QTest::newRow("reference width 800") << QRectF(0, 0, 800, 1131) << 800 << 1131 << 1.0 << QPoint(400, 500) << 400;
    QTest::newRow("fractional rectangle rounds like toRect")
        << QRectF(0.4, 0.6, 799.7, 1000.2) << 800 << 1000 << 1.0 << QPoint(400, 500) << 400;
    QTest::newRow("double width") << QRectF(0, 0, 1600, 2000) << 1600 << 2000 << 2.0 << QPoint(800, 1000) << 800;
    // Header int(100 * 9583 / 800) = 1197; 9583 / 2 = 4791.
    QTest::newRow("A4 at 1200 dpi") << QRectF(A4_PAGE) << 9583 << 13699 << 9583 / 800.0 << QPoint(4791, 5988) << 4791;
    QTest::newRow("width not a multiple of 16")
        << QRectF(0, 0, 815, 1000) << 815 << 1000 << 815 / 800.0 << QPoint(407, 508) << 407;
    // A page on its side: the height under the header (800 - 141) decides.
    QTest::newRow("landscape") << QRectF(0, 0, 1131, 800) << 1131 << 800 << 1131 / 800.0 << QPoint(565, 470) << 329;
}

void TestPrint::pageGeometry()
{
    QFETCH(QRectF, pageRect);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(double, scale);
    QFETCH(QPoint, centre);
    QFETCH(int, radius);
    PrintManager manager;
    manager.setPageRect(pageRect);
    QCOMPARE(manager.pageWidth(), width);
    QCOMPARE(manager.pageHeight(), height);
    QCOMPARE(manager.scale(), scale);
    QCOMPARE(manager.wheelCentre(), centre);
    QCOMPARE(manager.wheelRadius(), radius);
}

void TestPrint::chartTypeNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    const char *const names[] = {"Radix", "Synastrie", "Transit", "Composit", "Combine", "Direkt"};
    for (int i = 0; i < 6; ++i)
        QTest::addRow("%d", i) << i << QString::fromLatin1(names[i]);
    QTest::newRow("6 prints Radix") << 6 << QStringLiteral("Radix");
    QTest::newRow("255 prints Radix") << 255 << QStringLiteral("Radix");
    QTest::newRow("negative prints Radix") << -1 << QStringLiteral("Radix");
}

void TestPrint::chartTypeNames()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(PrintManager::chartTypeName(code), name);
}

void TestPrint::houseSystemNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    // As the chart-type dialog names them.
    const char *const names[] = {"Koch",           "Placidus", "Äqual (ASC)", "Äqual (MC)",    "Ganze Zeichen",
                                 "Topozentrisch",  "Campanus", "Meridian",    "Regiomontanus", "Porphyry",
                                 "Porphyry (neu)", "Morinus",  "Alcabitius",  "Keine Häuser"};
    for (int i = 0; i < 14; ++i)
        QTest::addRow("%d", i) << i << QString::fromUtf8(names[i]);
    QTest::newRow("14 prints Placidus") << 14 << QStringLiteral("Placidus");
    QTest::newRow("255 prints Placidus") << 255 << QStringLiteral("Placidus");
}

void TestPrint::houseSystemNames()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(PrintManager::houseSystemName(code), name);
}

void TestPrint::planetNames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("Sun") << 0 << QStringLiteral("Sonne");
    QTest::newRow("Pluto") << 9 << QStringLiteral("Pluto");
    QTest::newRow("lunar node") << 10 << QStringLiteral("Mondknoten");
    // Body 11 is Lilith and 12 Chiron; the longitudes printed beside the names
    // are those bodies', so the names follow the body index scheme.
    QTest::newRow("Lilith") << 11 << QStringLiteral("Lilith");
    QTest::newRow("Chiron") << 12 << QStringLiteral("Chiron");
    QTest::newRow("first asteroid") << 13 << QStringLiteral("Ceres");
    QTest::newRow("Pallas") << 14 << QStringLiteral("Pallas");
    QTest::newRow("Juno") << 15 << QStringLiteral("Juno");
    QTest::newRow("last body") << 16 << QStringLiteral("Vesta");
    QTest::newRow("beyond the scheme") << BODY_COUNT << QStringLiteral("Planet %1").arg(BODY_COUNT);
}

void TestPrint::planetNames()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(PrintManager::planetName(index), name);
}

void TestPrint::aspectGridTakesAtMostTenBodies()
{
    Radix chart = syntheticChart();
    QCOMPARE(PrintManager::aspectGridCount(chart), 10);
    chart.anzahl = 7;
    QCOMPARE(PrintManager::aspectGridCount(chart), 7);

    // Drawn: a full chart of 17 bodies, all in conjunction, gives the same
    // grid as one of exactly 10 bodies; one of 9 bodies gives a smaller one.
    const auto grid = [](short bodies) {
        Radix c = syntheticChart();
        c.anzahl = bodies;
        PrintManager manager;
        manager.setPageRect(QRectF(0, 0, 800, 1131));
        QImage image(800, 1131, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        manager.printAspects(painter, c, manager.scale(), QPoint(20, 40));
        painter.end();
        return image;
    };
    const QImage ten = grid(10);
    QCOMPARE(grid(BODY_COUNT), ten);
    QVERIFY(grid(9) != ten);
}

void TestPrint::drawingStaysOnThePage_data()
{
    // Page sizes in the proportions of A4 and Letter; the layout follows the
    // page width, so a smaller page of the same shape shows the same picture.
    QTest::addColumn<QSize>("page");
    QTest::newRow("A4") << QSize(1600, 1600 * A4_PAGE.height() / A4_PAGE.width());
    QTest::newRow("Letter") << QSize(1600, 1600 * LETTER_PAGE.height() / LETTER_PAGE.width());
    QTest::newRow("reference width") << QSize(800, 1035);
}

void TestPrint::drawingStaysOnThePage()
{
    QFETCH(QSize, page);
    const Radix chart = syntheticChart();
    const AuInit settings;
    PrintManager manager;
    manager.setPageRect(QRectF(QPointF(0, 0), page));

    // Each page is drawn into an image with a wide white border around the
    // page; nothing may be drawn on that border.
    constexpr int border = 200;
    const auto inkOutside = [&](const std::function<void(QPainter &)> &draw) {
        QImage image(page + QSize(2 * border, 2 * border), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(border, border);
        draw(painter);
        painter.end();
        const QRect inside(QPoint(border, border), page);
        int outside = 0;
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] == qRgb(255, 255, 255))
                    continue;
                ++ink;
                if (!inside.contains(x, y))
                    ++outside;
            }
        }
        return ink == 0 ? -1 : outside;
    };

    const QPoint c = manager.wheelCentre();
    const ChartWheel wheel = manager.printedWheel(chart, settings);
    QCOMPARE(inkOutside([&](QPainter &p) {
                 manager.printHeader(p, wheel, manager.scale());
                 manager.drawWheelForPrint(p, wheel, c.x(), c.y(), manager.wheelRadius());
             }),
             0);
    // The lists of a full chart fit on one page.
    int newPages = 0;
    QCOMPARE(inkOutside([&](QPainter &p) {
                 QVERIFY(manager.printLists(p, wheel, manager.scale(), [&newPages]() {
                     ++newPages;
                     return true;
                 }));
             }),
             0);
    QCOMPARE(newPages, 0);
    QCOMPARE(inkOutside([&](QPainter &p) { manager.printCoordinates(p, chart, manager.scale()); }), 0);
}

void TestPrint::printedWheelTakesThePrintColours_data()
{
    // One slot of one table turns red; the others keep their built-in colours,
    // which print as black and white only.
    QTest::addColumn<bool>("printTable");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("printed");
    QTest::newRow("disc") << true << 0 << true;
    QTest::newRow("fire signs") << true << 1 << true;
    QTest::newRow("earth signs") << true << 2 << true;
    QTest::newRow("air signs") << true << 3 << true;
    QTest::newRow("water signs") << true << 4 << true;
    QTest::newRow("house numbers") << true << 5 << true;
    QTest::newRow("circles and degree ticks") << true << 6 << true;
    QTest::newRow("axes and their labels") << true << 7 << true;
    QTest::newRow("planet tics") << true << 8 << true;
    QTest::newRow("planet symbols") << true << 10 << true;
    QTest::newRow("house cusps") << true << 12 << true;
    QTest::newRow("conjunction") << true << 13 << true;
    QTest::newRow("square") << true << 15 << true;
    QTest::newRow("opposition") << true << 17 << true;
    QTest::newRow("sextile, not in the chart") << true << 14 << false;
    // The screen table and the planet colours stay off the paper.
    QTest::newRow("screen disc") << false << 0 << false;
    QTest::newRow("screen planet slot") << false << 10 << false;
    QTest::newRow("screen opposition") << false << 17 << false;
}

void TestPrint::printedWheelTakesThePrintColours()
{
    QFETCH(bool, printTable);
    QFETCH(int, slot);
    QFETCH(bool, printed);
    AuInit settings;
    (printTable ? settings.druckFarben : settings.bildschirmFarben)[slot] = QColor(255, 0, 0);
    settings.planetFarben.fill(QColor(255, 0, 0));
    Radix chart = syntheticChart();
    chart.planetAspekte.fill(qint8(NO_ASPECT));
    const auto setAspect = [&chart](int i, int j, int code) {
        chart.planetAspekte[i * chart.anzahl + j] = qint8(quint8(code));
        chart.planetAspekte[j * chart.anzahl + i] = qint8(quint8(code));
    };
    setAspect(1, 2, 0);
    setAspect(3, 7, 90);
    setAspect(4, 9, 180);

    PrintManager manager;
    manager.setPageRect(QRectF(0, 0, 800, 1131));
    QImage page(800, 1131, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPoint c = manager.wheelCentre();
    manager.drawWheelForPrint(painter, manager.printedWheel(chart, settings), c.x(), c.y(), manager.wheelRadius());
    painter.end();

    // Smoothing mixes the red with the black and white around it: any such
    // mix is redder than it is green or blue; black, white and grey are not.
    bool red = false;
    for (int y = 0; y < page.height() && !red; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width() && !red; ++x)
            red = qRed(line[x]) - std::max(qGreen(line[x]), qBlue(line[x])) >= 64;
    }
    QCOMPARE(red, printed);
}

void TestPrint::printerIsCreatedOnceAndKept()
{
    PrintManager manager;
    QVERIFY(!manager.hasPrinter());
    QCOMPARE(manager.scale(), 1.0);
    QCOMPARE(manager.pageWidth(), 0);

    // The page setup is the first user: it creates the printer, and the
    // print job after it works on that same printer.
    answerNextDialog(true);
    QVERIFY(manager.showPrinterSetup(nullptr));
    QVERIFY(manager.hasPrinter());
    QPrinter *const printer = manager.printer();
    QVERIFY(printer);
    QCOMPARE(manager.printer(), printer);

    answerNextDialog(false);
    QVERIFY(!manager.showPrinterSetup(nullptr));
    QCOMPARE(manager.printer(), printer);
}

void TestPrint::pageSetupAppliesToTheNextJobOnly()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Radix chart = syntheticChart();
    const AuInit settings;
    PrintManager manager;
    QPrinter *const printer = manager.printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(dir.filePath(QStringLiteral("eins.pdf")));
    printer->setPageSize(QPageSize(QPageSize::A4));

    answerNextDialog(true);
    QVERIFY(manager.printRadix(chart, settings, nullptr));
    QCOMPARE(manager.printer(), printer);
    const int firstWidth = manager.pageWidth();
    const double firstScale = manager.scale();
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("eins.pdf"))));

    // What a page setup between the jobs changes on the shared printer.
    printer->setPageSize(QPageSize(QPageSize::A5));
    printer->setOutputFileName(dir.filePath(QStringLiteral("zwei.pdf")));
    answerNextDialog(true);
    QVERIFY(manager.printRadix(chart, settings, nullptr));
    QCOMPARE(manager.printer(), printer);
    QVERIFY(manager.pageWidth() < firstWidth);
    QVERIFY(manager.scale() < firstScale);
    QCOMPARE(manager.scale(), manager.pageWidth() / 800.0);

    if (!havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed: the page sizes of the files cannot be read");
    QCOMPARE(qRound(pdfPageWidth(dir.filePath(QStringLiteral("eins.pdf")), 1)),
             QPageSize(QPageSize::A4).sizePoints().width());
    QCOMPARE(qRound(pdfPageWidth(dir.filePath(QStringLiteral("zwei.pdf")), 1)),
             QPageSize(QPageSize::A5).sizePoints().width());
}

void TestPrint::cancelledDialogPrintsNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PrintManager manager;
    QPrinter *const printer = manager.printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(dir.filePath(QStringLiteral("nie.pdf")));
    answerNextDialog(false);
    QVERIFY(!manager.printRadix(syntheticChart(), AuInit(), nullptr));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nie.pdf"))));
    QCOMPARE(manager.pageWidth(), 0);
}

void TestPrint::pdfPagesWithTheirTexts_data()
{
    QTest::addColumn<QPageSize>("pageSize");
    QTest::newRow("A4") << QPageSize(QPageSize::A4);
    QTest::newRow("Letter") << QPageSize(QPageSize::Letter);
}

void TestPrint::pdfPagesWithTheirTexts()
{
    QFETCH(QPageSize, pageSize);
    if (!havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF cannot be read back");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("horoskop.pdf"));
    PrintManager manager;
    QString error;
    QVERIFY2(manager.printToPdf(syntheticChart(), AuInit(), pdf, pageSize, &error), qPrintable(error));
    QVERIFY(error.isEmpty());
    QVERIFY(!manager.hasPrinter()); // the user's printer stays untouched

    // Header and wheel, the lists, the coordinates, the chart analysis, the
    // aspect grid.
    QCOMPARE(pdfPageCount(pdf), 5);
    QCOMPARE(manager.pagesPrinted(), 5);
    const QString first = pdfPageText(pdf, 1);
    for (const char *text :
         {"Transit – Erika Muster", "Geboren: 07.05.1980 14:30 (UTC+1:00, Sommerzeit +0:00, UT 13:30)",
          "Ort: Berlin, 52°30' N 13°24' E", "Häusersystem: Koch · Tierkreis: tropisch"})
        QVERIFY2(pageHas(first, QString::fromUtf8(text)), text);
    QVERIFY(!first.contains(QLatin1String("Planetenpositionen")));

    // The list page in its columns: each row on one line of the text.
    const QString lists = pdfPageText(pdf, 2, {QStringLiteral("-layout")});
    for (const char *text : {"Transit – Erika Muster", "Planetenpositionen", "Häuserpositionen", "Aspekte",
                             "29°59'24\"", "H1", "H5", "ASC 15°00'00\"", "◇12 15°00'00\""})
        QVERIFY2(pageHas(lists, QString::fromUtf8(text)), text);
    // All 17 bodies appear in the position list, not only the grid's ten.
    QCOMPARE(lists.count(QRegularExpression(QStringLiteral("\\bH\\d+\\b"))), BODY_COUNT);
    // Saturn retrograde: its row ends in "R", as on the chart tab.
    QVERIFY(pageHas(lists, QStringLiteral("H7 R")));
    QVERIFY(!lists.contains(QLatin1String("Koordinaten")));

    const QString second = pdfPageText(pdf, 3);
    for (const char *text : {"Koordinaten",
                             "Name: Erika Muster",
                             "Geburtsdatum: 07.05.1980",
                             "Geburtszeit: 14:30",
                             "Geburtsort: Berlin, D",
                             "Länge: 13,4000°",
                             "Breite: 52,5000°",
                             "Zeitzone: +1:00",
                             "Sommerzeit: +0:00",
                             "Verschiebung gesamt: +1:00",
                             "Herkunft: von Hand eingegeben",
                             "Weltzeit (UT): 07.05.1980 13:30",
                             "Planeten-Koordinaten (ekliptisch)",
                             "Geschw.",
                             "Sonne",
                             "359°59'24\"",
                             "Lilith",
                             "Chiron",
                             "Ceres",
                             "Vesta",
                             "-4°30'00\"",
                             "+13°11'15\"",
                             "-0°03'00\" R",
                             "+7°15'00\"",
                             "+0°15'00\"",
                             "Häuser-Spitzen",
                             "ASC (H1)",
                             "IC (H4)",
                             "DSC (H7)",
                             "MC (H10)",
                             "135°00'00\""})
        QVERIFY2(pageHas(second, QString::fromUtf8(text)), text);
    QVERIFY(!second.contains(QLatin1String("Planetenpositionen")));
    QVERIFY(!second.contains(QLatin1String("Planet 1")));

    QCOMPARE(wordsOutsidePage(pdf, 1), QString());
    QCOMPARE(wordsOutsidePage(pdf, 2), QString());
    QCOMPARE(wordsOutsidePage(pdf, 3), QString());
    const QString third = pdfPageText(pdf, 4);
    for (const char *text : {"Figuren", "Deklinationen (Schiefe", "Parallelen (Orbis 1.0°)", "Würden",
                             "Sonne: peregrin, Dispositor Neptun", "Enddispositor:", "Glückspunkt", "Geistpunkt",
                             "Fixsterne (Orbis 1.0°)"})
        QVERIFY2(pageHas(third, QString::fromUtf8(text)), text);
    QCOMPARE(wordsOutsidePage(pdf, 4), QString());
}

void TestPrint::pageOneHeaderAndWheel_data()
{
    // A radix and a progression through velmora-cli, a synastry through the
    // print code as the chart tab hands it its wheel.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("lists");
    const QStringList birth{"--date",       "1980-05-17", "--time",    "14:30",   "--zone",  "1",
                            "--lon",        "11.582",     "--lat",     "48.1351", "--place", "München",
                            "--first-name", "Erika",      "--surname", "Muster"};
    // 48.1351° = 48°08.1', 11.582° = 11°34.9'.
    const QStringList place{"Ort: München, 48°08' N 11°35' E", "Geboren: 17.05.1980 14:30 (UTC+1:00, Sommerzeit "
                                                               "+0:00, UT 13:30)"};
    QTest::newRow("radix") << "radix"
                           << place +
                                  QStringList{"Radix – Erika Muster", "Häusersystem: Placidus · Tierkreis: tropisch"}
                           << QStringList{"Planetenpositionen", "Häuserpositionen", "Aspekte"};
    // Lahiri 23.853° = 85870.8" = 23°51'11".
    QTest::newRow("sidereal radix") << "sidereal"
                                    << QStringList{"Ort: Berlin, 52°30' N 13°24' E",
                                                   "Häusersystem: Koch · Tierkreis: siderisch (Lahiri 23°51'11\")"}
                                    << QStringList{"Planetenpositionen"};
    QTest::newRow("progression") << "progression"
                                 << place + QStringList{"Sekundärprogression: Erika Muster (17.05.2020)",
                                                        "Außen: Erika Muster, "}
                                 << QStringList{"Planetenpositionen: Radix", "Planetenpositionen: Sekundärprogression",
                                                "Radix in den Häusern von Sekundärprogression",
                                                "Häuserpositionen: Sekundärprogression"};
    QTest::newRow("synastry") << "synastry"
                              << QStringList{"Synastrie – Erika Muster",
                                             "Außen: Max Partner, 01.01.1978 06:15 (UTC+1:00"}
                              << QStringList{"Planetenpositionen: Erika Muster", "Planetenpositionen: Max Partner",
                                             "Erika Muster in den Häusern von Max Partner"};
}

// Page 1 holds the header block of the exported wheel and the wheel across
// the page; the lists follow on page 2.
void TestPrint::pageOneHeaderAndWheel()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, header);
    QFETCH(QStringList, lists);
    if (!havePoppler() || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftotext and pdftoppm (poppler-utils) are not installed: the PDF cannot be read back");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("seite1.pdf"));
    if (kind == QLatin1String("sidereal")) {
        Radix chart = syntheticChart();
        chart.horoTyp = HoroRadix;
        chart.sidereal = true;
        chart.ayanamsa = 1;
        chart.ayanamsaValue = 23.853;
        PrintManager manager;
        QString error;
        QVERIFY2(manager.printToPdf(chart, AuInit(), pdf, QPageSize(QPageSize::A4), &error), qPrintable(error));
    } else if (kind == QLatin1String("synastry")) {
        Radix chart = syntheticChart();
        chart.horoTyp = HoroSynastrie;
        auto partner = QSharedPointer<Radix>::create(syntheticChart());
        partner->fix.vorname = QStringLiteral("Max");
        partner->fix.name = QStringLiteral("Partner");
        partner->fix.tag = 1;
        partner->fix.monat = 1;
        partner->fix.jahr = 1978;
        partner->fix.zeit = 6.25;
        for (int i = 0; i < BODY_COUNT; ++i)
            partner->planetPos[i] = std::fmod(10.0 + 19.0 * i, 360.0);
        chart.partner = partner;
        PrintManager manager;
        QString error;
        QVERIFY2(manager.printToPdf(chart, AuInit(), pdf, QPageSize(QPageSize::A4), &error), qPrintable(error));
    } else {
        QStringList args{"print",
                         "--out",
                         pdf,
                         "--data",
                         QStringLiteral(VELMORA_BINARY_DIR "/data"),
                         "--ephe",
                         QStringLiteral(VELMORA_EPHE_DIR),
                         "--date",
                         "1980-05-17",
                         "--time",
                         "14:30",
                         "--zone",
                         "1",
                         "--lon",
                         "11.582",
                         "--lat",
                         "48.1351",
                         "--place",
                         "München",
                         "--first-name",
                         "Erika",
                         "--surname",
                         "Muster"};
        if (kind == QLatin1String("progression"))
            args << "--technique"
                 << "progression"
                 << "--target"
                 << "2020-05-17";
        QProcess cli;
        cli.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"), args);
        QVERIFY(cli.waitForFinished(60000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    }

    const QString first = pdfPageText(pdf, 1);
    for (const QString &text : header)
        QVERIFY2(pageHas(first, text), qPrintable(text + QLatin1String(" not in ") + first.left(500)));
    const QString second = pdfPageText(pdf, 2);
    for (const QString &text : lists)
        QVERIFY2(pageHas(second, text), qPrintable(text));
    QCOMPARE(wordsOutsidePage(pdf, 1), QString());
    QCOMPARE(wordsOutsidePage(pdf, 2), QString());

    // The wheel as drawn: the ink below the header block spans nearly the
    // whole page width (A4 less its margins) and stays inside it.
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"),
                  QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                  dir.filePath(QStringLiteral("seite1"))});
    QVERIFY(render.waitForFinished(60000));
    const QImage page(dir.filePath(QStringLiteral("seite1.png")));
    QVERIFY(!page.isNull());
    int left = page.width();
    int right = -1;
    int lowest = -1;
    for (int y = page.height() / 10; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 160) {
                left = std::min(left, x);
                right = std::max(right, x);
                lowest = y;
            }
        }
    }
    QVERIFY(right > left);
    const double share = double(right - left + 1) / page.width();
    QVERIFY2(share > 0.85 && share < 0.97, qPrintable(QString::number(share)));
    // Round: as tall as it is wide, so it ends in the upper four fifths of A4.
    QVERIFY2(lowest < page.height() * 0.8, qPrintable(QString::number(double(lowest) / page.height())));
}

// A chart whose lists overrun a page (a short page) goes on over the next
// pages, every heading and row on one of them.
void TestPrint::listsFlowOntoFurtherPages()
{
    Radix chart = syntheticChart();
    chart.horoTyp = HoroSynastrie;
    chart.partner = QSharedPointer<Radix>::create(syntheticChart());
    PrintManager manager;
    // A page as wide as A4 and a third as high: no column takes a whole list.
    manager.setPageRect(QRectF(0, 0, 800, 380));
    QImage image(800, 380, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const ChartWheel wheel = manager.printedWheel(chart, AuInit());
    int pages = 0;
    QVERIFY(manager.printLists(painter, wheel, manager.scale(), [&pages]() {
        ++pages;
        return true;
    }));
    QVERIFY2(pages >= 1, qPrintable(QString::number(pages)));
    // A printer that cannot start a page ends the job as failed.
    QVERIFY(!manager.printLists(painter, wheel, manager.scale(), []() { return false; }));
    // A full page takes them all on one.
    manager.setPageRect(QRectF(0, 0, 800, 1131));
    pages = 0;
    QVERIFY(manager.printLists(painter, wheel, manager.scale(), [&pages]() {
        ++pages;
        return true;
    }));
    QCOMPARE(pages, 0);
    painter.end();
}

void TestPrint::pdfNamesFallbackAndPlace()
{
    if (!havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF cannot be read back");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("wiederkehr.pdf"));
    // Placidus asked for, Porphyry's cusps computed (inside the polar circle).
    Radix chart = syntheticChart();
    chart.hausSystem = 1;
    chart.hausFallback = true;
    PrintManager manager;
    manager.setPlaceNote(QStringLiteral("Ort der Wiederkehr: Tromsø (NO), 18.9551° O, 69.6489° N"));
    QString error;
    QVERIFY2(manager.printToPdf(chart, AuInit(), pdf, QPageSize(QPageSize::A4), &error), qPrintable(error));
    QVERIFY2(pageHas(pdfPageText(pdf, 1),
                     QStringLiteral("Häusersystem: Porphyry (Placidus: keine Häuser für diese Breite)")),
             qPrintable(pdfPageText(pdf, 1)));
    QVERIFY(pageHas(pdfPageText(pdf, 3), QStringLiteral("Ort der Wiederkehr: Tromsø (NO), 18.9551° O, 69.6489° N")));
    QCOMPARE(wordsOutsidePage(pdf, 1), QString());
    QCOMPARE(wordsOutsidePage(pdf, 2), QString());
}

void TestPrint::pdfFailureIsReported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString blocker = dir.filePath(QStringLiteral("datei"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kein Verzeichnis");
    file.close();

    PrintManager manager;
    QString error;
    QVERIFY(!manager.printToPdf(syntheticChart(), AuInit(), blocker + QStringLiteral("/horoskop.pdf"),
                                QPageSize(QPageSize::A4), &error));
    QVERIFY(error.contains(QLatin1String("horoskop.pdf")));
    QVERIFY(!QFile::exists(blocker + QStringLiteral("/horoskop.pdf")));
}

void TestPrint::pdfHeaderInTheUiLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("zone"); // the display zone the transit moment was put on; empty: the step's own clock
    QTest::addColumn<QStringList>("firstPage");
    QTest::addColumn<QString>("listsPage");
    QTest::addColumn<QString>("coordinatesPage");
    // Midnight in Berlin is 23:00 UT of the day before.
    QTest::newRow("de, display zone")
        << "de"
        << "Europe/Berlin"
        << QStringList{"Geboren: 07.05.1980 14:30", "Häusersystem: Koch · Tierkreis: tropisch",
                       "Außen: 01.01.2025 00:00 (UTC+1:00, Sommerzeit +0:00, UT 23:00 am Vortag)"}
        << "Transit: 01.01.2025  00:00 (Europe/Berlin)"
        << "Geburtsdatum: 07.05.1980";
    QTest::newRow("en, display zone") << "en"
                                      << "Europe/Berlin"
                                      << QStringList{"Born: 1980-05-07 14:30", "Zodiac: tropical",
                                                     "Outer: 2025-01-01 00:00 (UTC+1:00, summer time +0:00, UT "
                                                     "23:00 on the day before)"}
                                      << "Transit: 2025-01-01  00:00 (Europe/Berlin)"
                                      << "Birth date: 1980-05-07";
    QTest::newRow("en, a step in the birth's standard time")
        << "en"
        << "" << QStringList{"Born: 1980-05-07 14:30", "Outer: 2025-01-01 00:00"}
        << "Transit: 2025-01-01  00:00 (UTC+1:00)"
        << "Birth date: 1980-05-07";
}

// The printout's dates follow the UI language, and a transit chart's moment
// names the clock it is read on.
void TestPrint::pdfHeaderInTheUiLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, zone);
    QFETCH(QStringList, firstPage);
    QFETCH(QString, listsPage);
    QFETCH(QString, coordinatesPage);
    if (!havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF cannot be read back");
    QTranslator own;
    QTranslator qt;
    if (language != QLatin1String("de"))
        QVERIFY(Language::install(language, own, qt));

    Radix chart = syntheticChart();
    Radix moment;
    moment.fix.zeitzone = 1.0f;
    moment.fix.tag = 1;
    moment.fix.monat = 1;
    moment.fix.jahr = 2025;
    if (!zone.isEmpty()) {
        // Midnight of 1 January 2025 in Berlin is 2024-12-31 23:00 UTC (Python zoneinfo).
        const double jd = 2460676.4583333335;
        DisplayZone::iana(zone).applyTo(moment.fix, jd);
    }
    chart.partner = QSharedPointer<Radix>::create(moment);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("transit.pdf"));
    PrintManager manager;
    QString error;
    QVERIFY2(manager.printToPdf(chart, AuInit(), pdf, QPageSize(QPageSize::A4), &error), qPrintable(error));
    const QString first = pdfPageText(pdf, 1);
    for (const QString &text : firstPage)
        QVERIFY2(pageHas(first, text), qPrintable(text + QLatin1String(" in ") + first.left(400)));
    QVERIFY2(pageHas(pdfPageText(pdf, 2), listsPage), qPrintable(listsPage));
    QVERIFY2(pageHas(pdfPageText(pdf, 3), coordinatesPage), qPrintable(coordinatesPage));
    QCOMPARE(wordsOutsidePage(pdf, 1), QString());
}

void TestPrint::cliPrintWritesTheSamePages_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("firstPage");
    QTest::addColumn<QStringList>("secondPage");
    QTest::newRow("birth data") << QStringList{"--date",    "1980-05-17", "--time",  "14:30",  "--zone",       "1",
                                               "--lon",     "13.4",       "--lat",   "52.5",   "--first-name", "Erika",
                                               "--surname", "Muster",     "--place", "Berlin", "--country",    "D",
                                               "--page",    "letter"}
                                << QStringList{"Radix – Erika Muster", "Häusersystem: Placidus",
                                               "Geboren: 17.05.1980 14:30 (UTC+1:00", "Ort: Berlin, 52°30' N 13°24' E"}
                                << QStringList{"Koordinaten",
                                               "Name: Erika Muster",
                                               "Länge: 13,4000°",
                                               "Zeitzone: +1:00",
                                               "Weltzeit (UT): 17.05.1980 13:30",
                                               "Häuser-Spitzen"};
    QTest::newRow("solar return under its title")
        << QStringList{"--date",    "1980-05-17", "--time",      "14:30",        "--zone",       "1",
                       "--lon",     "13.4",       "--lat",       "52.5",         "--first-name", "Erika",
                       "--surname", "Muster",     "--technique", "solar-return", "--year",       "2001"}
        << QStringList{"Solar: Erika Muster (1", "Häusersystem: Placidus", ".05.2001 "}
        << QStringList{"Koordinaten", "Name: Erika Muster"};
    QTest::newRow("person from the bundled file")
        << QStringList{"--person", "Einstein", "--house", "0"}
        << QStringList{"Häusersystem: Koch", "Albert Einstein", "14.03.1879 11:30 (UTC+0:40", "Ulm"}
        << QStringList{"Name: Albert Einstein", "Geburtsdatum: 14.03.1879", "Geburtszeit: 11:30"};
}

void TestPrint::cliPrintWritesTheSamePages()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, firstPage);
    QFETCH(QStringList, secondPage);
    if (!havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF cannot be read back");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("cli.pdf"));

    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the command must not need it
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"),
              QStringList{"print", "--out", pdf, "--data", QStringLiteral(VELMORA_BINARY_DIR "/data"), "--ephe",
                          QStringLiteral(VELMORA_EPHE_DIR)} +
                  args);
    QVERIFY(cli.waitForFinished(60000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    QVERIFY(QString::fromUtf8(cli.readAllStandardOutput()).contains(pdf));

    QCOMPARE(pdfPageCount(pdf), 5);
    const QString first = pdfPageText(pdf, 1);
    for (const QString &text : firstPage)
        QVERIFY2(pageHas(first, text), qPrintable(text + QLatin1String(" in ") + first.left(400)));
    QCOMPARE(pdfPageText(pdf, 2).count(QRegularExpression(QStringLiteral("\\bH\\d+\\b"))), BODY_COUNT);
    const QString second = pdfPageText(pdf, 3);
    for (const QString &text : secondPage)
        QVERIFY2(pageHas(second, text), qPrintable(text));
    QCOMPARE(wordsOutsidePage(pdf, 1), QString());
    QCOMPARE(wordsOutsidePage(pdf, 2), QString());
    QCOMPARE(wordsOutsidePage(pdf, 3), QString());
    // The grid page, with at least one orb: every chart of the rows has aspects.
    const QString grid = pdfPageText(pdf, 5);
    QVERIFY2(pageHas(grid, QStringLiteral("Aspektgitter")), qPrintable(grid.left(200)));
    QVERIFY2(grid.contains(QRegularExpression(QStringLiteral("\\d+°\\d\\d' [as]"))), qPrintable(grid.left(400)));
    QCOMPARE(wordsOutsidePage(pdf, 5), QString());
}

void TestPrint::aspectGridPage_data()
{
    QTest::addColumn<bool>("withPartner");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QPageSize>("pageSize");
    // The trine of Sun and Moon: 122°30' apart, the Moon moving away.
    QTest::newRow("birth chart: the triangle")
        << false << QStringList{"Aspektgitter", "Erika Muster, 07.05.1980 14:30", "2°30' s", "0°45' a", "ASC", "MC"}
        << QPageSize(QPageSize::A4);
    // The partner's Sun 181° from the Moon, which closes on the opposition.
    QTest::newRow("synastry: the cross grid")
        << true
        << QStringList{"Aspektgitter", "Zeilen: Max Mustermann, 07.05.1980 14:30 – Spalten: Erika Muster", "1°00' a"}
        << QPageSize(QPageSize::A4);
    QTest::newRow("synastry on letter paper")
        << true << QStringList{"Aspektgitter", "1°00' a"} << QPageSize(QPageSize::Letter);
}

// The printout's last page is the aspect grid: every aspect the chart tab's
// grid holds, with its orb and phase, once and on the page.
void TestPrint::aspectGridPage()
{
    QFETCH(bool, withPartner);
    QFETCH(QStringList, texts);
    QFETCH(QPageSize, pageSize);
    if (!havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF cannot be read back");
    AuInit settings;
    settings.initOrben();
    // With the cusp aspects, ASC and MC take part in the triangle.
    settings.aspektFlags = qint16(settings.aspektFlags | ASPEKT_HAEUSER);
    const Radix chart = gridChart(settings, withPartner);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("gitter.pdf"));
    PrintManager manager;
    QString error;
    QVERIFY2(manager.printToPdf(chart, settings, pdf, pageSize, &error), qPrintable(error));
    const QString page = pdfPageText(pdf, pdfPageCount(pdf));
    for (const QString &text : texts)
        QVERIFY2(pageHas(page, text), qPrintable(text + QLatin1String(" in ") + page.left(600)));

    // As many orbs as the grid has aspects: no cell left out, none of the
    // triangle's empty half printed.
    AspectGridModel model;
    model.setChart(chart, settings, {});
    QCOMPARE(model.isCrossGrid(), withPartner);
    int aspects = 0;
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            aspects += model.cell(r, c).code != NO_ASPECT ? 1 : 0;
    QVERIFY(aspects >= 3);
    QCOMPARE(page.count(QRegularExpression(QStringLiteral("\\d+°\\d\\d' [as]"))), aspects);
    QCOMPARE(wordsOutsidePage(pdf, pdfPageCount(pdf)), QString());
}

void TestPrint::aspectGridPageTakesThePrintColours_data()
{
    QTest::addColumn<bool>("trineInRed");
    QTest::addColumn<bool>("redExpected");
    QTest::newRow("default print colours: black") << false << false;
    QTest::newRow("the trine's print colour red") << true << true;
}

// The aspect glyphs take the print table's colour of their kind, as the
// printed wheel's lines do; the orbs and grid lines stay in the text colour.
void TestPrint::aspectGridPageTakesThePrintColours()
{
    QFETCH(bool, trineInRed);
    QFETCH(bool, redExpected);
    AuInit settings;
    settings.initOrben();
    if (trineInRed)
        settings.druckFarben[WheelPalette::aspectColorSlot(120)] = QColor(255, 0, 0);
    const Radix chart = gridChart(settings, false);
    QImage image(A4_PAGE.size() / 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        AspectGridPage::paint(painter, image.rect(), chart, settings, image.width() / 800.0);
    }
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
        }
    QCOMPARE(red > 0, redExpected);
}

void TestPrint::calendarMonthPage()
{
    const DisplayZone zone = DisplayZone::iana(QStringLiteral("UTC"));
    const auto at = [](int day, int hour, int minute) {
        return TimeScale::julianDay(QDateTime(QDate(2024, 4, day), QTime(hour, minute), Qt::UTC));
    };
    CalendarPrint::Page page;
    page.title = QStringLiteral("Kalender: Albert Einstein");
    page.month = QDate(2024, 4, 1);
    page.zoneName = zone.name();
    const auto entry = [&](int day, int hour, int minute, const QString &text) {
        CalendarEntry e;
        e.moment = at(day, hour, minute);
        e.day = QDate(2024, 4, day);
        e.text = text;
        page.entries.append(e);
    };
    entry(1, 22, 14, QStringLiteral("Merkur wird rückläufig"));
    entry(8, 18, 17, QStringLiteral("Totale Sonnenfinsternis"));
    entry(8, 18, 21, QStringLiteral("Neumond in Widder"));
    // More than a cell holds: the rest is counted.
    for (int k = 0; k < 30; ++k)
        entry(15, k % 24, k, QStringLiteral("Mond Trigon Sonne %1").arg(k));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("april.pdf"));
    QString error;
    QVERIFY2(CalendarPrint::toPdf(pdf, page, zone, QPageSize(QPageSize::A4), &error), qPrintable(error));
    QCOMPARE(pdfPageCount(pdf), 1);
    // An entry may wrap within its cell: compared with single spaces.
    const QString text = pdfPageText(pdf, 1).simplified();
    QVERIFY2(text.contains(QStringLiteral("18:17 Totale Sonnenfinsternis")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("18:21 Neumond in Widder")));
    QVERIFY(text.contains(QStringLiteral("22:14 Merkur wird rückläufig")));
    QVERIFY(text.contains(QStringLiteral("Kalender: Albert Einstein")));
    QVERIFY(text.contains(QStringLiteral("00:00 Mond Trigon Sonne 0")));
    QVERIFY(!text.contains(QStringLiteral("Mond Trigon Sonne 29")));
    QVERIFY(QRegularExpression(QStringLiteral("\\+\\d+ weitere")).match(text).hasMatch());
    QVERIFY(text.contains(QStringLiteral("UTC")));

    // Through a link nothing is written and the target stays.
    const QString target = dir.filePath(QStringLiteral("target.pdf"));
    QVERIFY(QFile::copy(pdf, target));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    QVERIFY(QFile::link(target, link));
    QVERIFY(!CalendarPrint::toPdf(link, page, zone, QPageSize(QPageSize::A4), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(fileBytesOf(target), fileBytesOf(pdf));
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
