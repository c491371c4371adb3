// Transit result window: filtering by the selection, the seven parts of a
// line, the "Keine Aspekte gefunden" line, chart requests, and the retrograde
// periods with their dialogs and messages. The charts are built by hand; only
// the timeline's markers of the sky's events use the build's ephemeris.
#include "ModalWatcher.h"
#include "TimeScale.h"

#include "AuInit.h"
#include "CalendarEvents.h"
#include "DisplayZone.h"
#include "Language.h"
#include "Radix.h"
#include "RetrogradeDialog.h"
#include "SwissEph.h"
#include "TransitPeriodModel.h"
#include "TransitResultWindow.h"
#include "TransitTimeline.h"
#include "ZentaFontProvider.h"
#include <QTreeWidget>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <sys/stat.h>

using namespace zenta;

namespace {

using Selection = TransitResultWindow::Selection;

const QDate FIRST_DAY(2024, 3, 5);

// The fixtures' moments are noon UTC; the window shows them on this clock
// unless a test chooses another.
DisplayZone utc()
{
    return DisplayZone::iana(QStringLiteral("UTC"));
}

QString sign(int s)
{
    return ZentaFontProvider::instance().sternzeichenSymbol(s);
}

QString planet(int p)
{
    return ZentaFontProvider::instance().planetSymbol(p);
}

const QString RETRO = QStringLiteral("℞");

// Daily transit charts from FIRST_DAY at 12:00. Body 2 (Mercury) walks through
// the given signs; body 4 (Mars) is retrograde on the given steps.
QList<Radix> charts(int count, const QList<int> &mercurySigns = {}, const QList<int> &marsRetro = {})
{
    QList<Radix> list;
    for (int k = 0; k < count; ++k) {
        Radix chart;
        const QDate d = FIRST_DAY.addDays(k);
        chart.fix.tag = qint16(d.day());
        chart.fix.monat = qint16(d.month());
        chart.fix.jahr = qint16(d.year());
        chart.fix.zeit = 12.0;
        chart.jd = TimeScale::julianDay(QDateTime(d, QTime(12, 0), Qt::UTC));
        chart.horoTyp = HoroTransit;
        chart.planetZeichen.fill(0);
        chart.planetZeichen[2] = qint8(mercurySigns.value(k, 0));
        chart.planetTyp.fill(PLANET_COMPUTED | PLANET_TRANSIT);
        if (marsRetro.contains(k))
            chart.planetTyp[4] |= PLANET_RETROGRADE;
        list.append(chart);
    }
    return list;
}

Radix birthChart()
{
    Radix r;
    r.fix.vorname = QStringLiteral("Anna");
    r.fix.name = QStringLiteral("Muster");
    for (int i = 0; i < BODY_COUNT; ++i)
        r.planetZeichen[i] = qint8(i % SIGN_COUNT);
    for (int h = 0; h < HOUSE_COUNT; ++h)
        r.hausZeichen[h] = qint8((h + 3) % SIGN_COUNT);
    r.planetTyp[9] |= PLANET_RETROGRADE; // Pluto
    return r;
}

TransitAspekt hit(int transit, int object, int aspect, int start, int end, bool house = false)
{
    TransitAspekt h;
    h.transitPlanet = transit;
    h.radixObject = object;
    h.aspect = aspect;
    h.startIndex = start;
    h.endIndex = end;
    h.isHouse = house;
    return h;
}

QStringList listTexts(const QListWidget *list)
{
    QStringList out;
    for (int r = 0; r < list->count(); ++r)
        out.append(list->item(r)->text());
    return out;
}

} // namespace

Q_DECLARE_METATYPE(TransitAspekt)

class TestTransitResult : public QObject
{
    Q_OBJECT

private slots:
    void layoutAndTitle_data();
    void layoutAndTitle();
    void filtering_data();
    void filtering();
    void lineText_data();
    void lineText();
    void listFollowsShownHits();
    void noAspectsLine_data();
    void noAspectsLine();
    void grafik_data();
    void grafik();
    void doubleClickRequestsStartStep();
    void retrogradePeriods_data();
    void retrogradePeriods();
    void ruecklaufOneListNamingThePlanet();
    void periodTable();
    void periodCsvReadsBack();
    void timelineExport();
    void timelineMarksTheSkysEvents();
    void exportTargets_data();
    void exportTargets();
    void displayZoneChosenByTheUser_data();
    void displayZoneChosenByTheUser();
    void cancelledSearchHeader();
    void headerShowsTheBirthTime_data();
    void headerShowsTheBirthTime();
    void csvPath_data();
    void csvPath();
    void csvExportTypedWithoutSuffix();
    void ruecklaufMessages();
    void retrogradeDialog();
};

void TestTransitResult::layoutAndTitle_data()
{
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("both names") << "Anna"
                                << "Muster"
                                << "Transit: Anna Muster";
    QTest::newRow("first name only") << "Anna"
                                     << ""
                                     << "Transit: Anna";
    QTest::newRow("surname only, no leading blank") << ""
                                                    << "Muster"
                                                    << "Transit: Muster";
    QTest::newRow("no name") << ""
                             << ""
                             << "Transit: Unbekannt";
}

void TestTransitResult::layoutAndTitle()
{
    QFETCH(QString, vorname);
    QFETCH(QString, name);
    QFETCH(QString, title);
    AuInit settings;
    Radix radix = birthChart();
    radix.fix.vorname = vorname;
    radix.fix.name = name;
    TransitResultWindow window(nullptr, settings, radix);
    window.setDisplayZone(utc());
    QCOMPARE(window.getTabTitle(), title);
    // The window keeps its own copy: a later change of the caller's chart
    // does not rename it.
    radix.fix.vorname = QStringLiteral("Bert");
    QCOMPARE(window.getTabTitle(), title);

    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("vonLabel"))->text(), QStringLiteral("--.--.----"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("bisLabel"))->text(), QStringLiteral("--.--.----"));
    QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("grafikButton"))->text(), QStringLiteral("Grafik"));
    QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("ruecklaufButton"))->text(), QStringLiteral("Rückl."));
    QCOMPARE(window.listWidget()->minimumHeight(), 200);

    window.setTransits(charts(2), {}, QStringLiteral("05.03.2024"), QStringLiteral("06.03.2024"), {});
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("vonLabel"))->text(), QStringLiteral("05.03.2024"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("bisLabel"))->text(), QStringLiteral("06.03.2024"));
}

void TestTransitResult::filtering_data()
{
    QTest::addColumn<Selection>("selection");
    QTest::addColumn<QList<int>>("shown"); // indices into the hit list below

    const Selection all(BODY_COUNT, QList<bool>(BODY_COUNT + HOUSE_COUNT, true));
    QTest::newRow("empty selection shows every hit") << Selection() << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("all true drops only the out-of-range pairs") << all << QList<int>{0, 1, 2, 3};

    Selection noSunMoon = all;
    noSunMoon[0][1] = false;
    QTest::newRow("Sun to Moon off") << noSunMoon << QList<int>{1, 2, 3};

    Selection noHouse3 = all;
    noHouse3[0][BODY_COUNT + 2] = false; // houses follow the 17 bodies
    QTest::newRow("house 3 of the Sun off") << noHouse3 << QList<int>{0, 1, 3};

    Selection noBody2 = all;
    noBody2[0][2] = false; // the body column of the same number stays apart from house 3
    QTest::newRow("body 2 off keeps house 3") << noBody2 << QList<int>{0, 1, 2, 3};

    Selection shortRow = all;
    shortRow[5].resize(3); // Jupiter's row ends before column 10
    QTest::newRow("column beyond a short row") << shortRow << QList<int>{0, 1, 2};

    Selection twoRows(2, QList<bool>(BODY_COUNT + HOUSE_COUNT, true));
    QTest::newRow("rows beyond the selection") << twoRows << QList<int>{0, 1, 2};
}

void TestTransitResult::filtering()
{
    QFETCH(Selection, selection);
    QFETCH(QList<int>, shown);

    const QList<TransitAspekt> hits = {
        hit(0, 1, 0, 0, 1),         // 0 Sun - Moon
        hit(1, 0, 90, 1, 2),        // 1 Moon - Sun
        hit(0, 2, 120, 2, 2, true), // 2 Sun - house 3
        hit(5, 10, 60, 0, 3),       // 3 Jupiter - node
        hit(20, 0, 0, 0, 0),        // 4 transit body outside every selection row
        hit(0, -1, 0, 0, 0),        // 5 negative object
    };
    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    window.setTransits(charts(4), hits, QString(), QString(), selection);

    QCOMPARE(window.shownHits().size(), shown.size());
    for (int k = 0; k < shown.size(); ++k) {
        const TransitAspekt &expected = hits.at(shown.at(k));
        QCOMPARE(window.shownHits().at(k).transitPlanet, expected.transitPlanet);
        QCOMPARE(window.shownHits().at(k).radixObject, expected.radixObject);
        QCOMPARE(window.shownHits().at(k).isHouse, expected.isHouse);
    }
    QCOMPARE(window.listWidget()->count(), shown.size());
}

void TestTransitResult::lineText_data()
{
    QTest::addColumn<QList<int>>("mercurySigns");
    QTest::addColumn<QList<int>>("marsRetro");
    QTest::addColumn<TransitAspekt>("hit");
    QTest::addColumn<QString>("expected");

    // Birth chart: body i in sign i % 12, house h + 1 in sign (h + 3) % 12,
    // Pluto retrograde. Transit Mercury is body 2, Mars body 4.
    const QList<int> none;
    QTest::newRow("quincunx, single step")
        << none << none << hit(0, 1, 150, 2, 2)
        << planet(0) + " in " + sign(0) + " ⚻ " + planet(1) + " in " + sign(1) + " von 07.03.2024 bis 07.03.2024";
    QTest::newRow("opposition") << none << none << hit(0, 3, 180, 0, 3)
                                << planet(0) + " in " + sign(0) + " ☍ " + planet(3) + " in " + sign(3) +
                                       " von 05.03.2024 bis 08.03.2024";
    QTest::newRow("semi-square shows its own glyph")
        << none << none << hit(0, 1, 45, 0, 0)
        << planet(0) + " in " + sign(0) + " ∠ " + planet(1) + " in " + sign(1) + " von 05.03.2024 bis 05.03.2024";
    QTest::newRow("two sign changes show three signs")
        << QList<int>{0, 0, 1, 1, 2} << none << hit(2, 5, 60, 0, 4)
        << planet(2) + " in " + sign(0) + sign(1) + sign(2) + " ⚹ " + planet(5) + " in " + sign(5) +
               " von 05.03.2024 bis 09.03.2024";
    QTest::newRow("a return to a sign appends it again")
        << QList<int>{3, 4, 3} << none << hit(2, 0, 90, 0, 2)
        << planet(2) + " in " + sign(3) + sign(4) + sign(3) + " □ " + planet(0) + " in " + sign(0) +
               " von 05.03.2024 bis 07.03.2024";
    QTest::newRow("signs before the period are not shown")
        << QList<int>{7, 8, 9, 9} << none << hit(2, 0, 0, 2, 3)
        << planet(2) + " in " + sign(9) + " ☌ " + planet(0) + " in " + sign(0) + " von 07.03.2024 bis 08.03.2024";
    QTest::newRow("sign values above 11 are skipped")
        << QList<int>{12, 5} << none << hit(2, 0, 0, 0, 1)
        << planet(2) + " in " + sign(5) + " ☌ " + planet(0) + " in " + sign(0) + " von 05.03.2024 bis 06.03.2024";
    QTest::newRow("no valid sign shows ?")
        << QList<int>{12} << none << hit(2, 0, 0, 0, 0)
        << planet(2) + " in ? ☌ " + planet(0) + " in " + sign(0) + " von 05.03.2024 bis 05.03.2024";
    QTest::newRow("negative end means the start step")
        << none << none << hit(0, 1, 0, 1, -1)
        << planet(0) + " in " + sign(0) + " ☌ " + planet(1) + " in " + sign(1) + " von 06.03.2024 bis 06.03.2024";
    QTest::newRow("end beyond the charts ends at the last chart")
        << none << none << hit(0, 1, 0, 3, 40)
        << planet(0) + " in " + sign(0) + " ☌ " + planet(1) + " in " + sign(1) + " von 08.03.2024 bis 09.03.2024";
    QTest::newRow("end before start shows ?")
        << none << none << hit(0, 1, 0, 3, 1)
        << planet(0) + " in ? ☌ " + planet(1) + " in " + sign(1) + " von 08.03.2024 bis 06.03.2024";
    QTest::newRow("transit planet retrograde at the start step")
        << none << QList<int>{1} << hit(4, 1, 120, 1, 2)
        << planet(4) + RETRO + " in " + sign(0) + " △ " + planet(1) + " in " + sign(1) +
               " von 06.03.2024 bis 07.03.2024";
    QTest::newRow("retrograde later in the period only")
        << none << QList<int>{2} << hit(4, 1, 120, 1, 2)
        << planet(4) + " in " + sign(0) + " △ " + planet(1) + " in " + sign(1) + " von 06.03.2024 bis 07.03.2024";
    QTest::newRow("retrograde birth planet") << none << none << hit(0, 9, 30, 0, 0)
                                             << planet(0) + " in " + sign(0) + " ⚺ " + planet(9) + RETRO + " in " +
                                                    sign(9) + " von 05.03.2024 bis 05.03.2024";
    QTest::newRow("house cusp") << none << none << hit(0, 2, 0, 0, 1, true)
                                << planet(0) + " in " + sign(0) + " ☌ ⌂3 in " + sign(5) +
                                       " von 05.03.2024 bis 06.03.2024";
    QTest::newRow("house 12") << none << none << hit(0, 11, 60, 0, 0, true)
                              << planet(0) + " in " + sign(0) + " ⚹ ⌂12 in " + sign(2) +
                                     " von 05.03.2024 bis 05.03.2024";
    QTest::newRow("birth object outside the lists shows ?")
        << none << none << hit(0, BODY_COUNT, 0, 0, 0)
        << planet(0) + " in " + sign(0) + " ☌  in ? von 05.03.2024 bis 05.03.2024";
}

void TestTransitResult::lineText()
{
    QFETCH(QList<int>, mercurySigns);
    QFETCH(QList<int>, marsRetro);
    QFETCH(TransitAspekt, hit);
    QFETCH(QString, expected);
    QCOMPARE(TransitResultWindow::lineText(hit, charts(5, mercurySigns, marsRetro), birthChart(), utc()), expected);
}

void TestTransitResult::listFollowsShownHits()
{
    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    const QList<Radix> list = charts(5, {0, 1, 1, 1, 1});
    const QList<TransitAspekt> hits = {hit(2, 0, 0, 3, 4), hit(0, 1, 180, 0, 1), hit(2, 4, 90, 0, 2, true)};
    window.setTransits(list, hits, QString(), QString(), {});
    const QStringList lines = listTexts(window.listWidget());
    QCOMPARE(lines.size(), 3);
    // Search order is kept: the list is not sorted.
    for (int k = 0; k < hits.size(); ++k)
        QCOMPARE(lines.at(k), TransitResultWindow::lineText(hits.at(k), list, birthChart(), window.displayZone()));

    const ZentaFontProvider &fonts = ZentaFontProvider::instance();
    if (fonts.hasLegacyFont())
        QCOMPARE(window.listWidget()->font().family(), fonts.fontFamily());

    // A second call replaces the lines.
    window.setTransits(list, hits.mid(1, 1), QString(), QString(), {});
    QCOMPARE(window.listWidget()->count(), 1);
}

void TestTransitResult::noAspectsLine_data()
{
    QTest::addColumn<double>("zeit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("half past twelve") << 12.5 << "05.03.2024 12:30 - Keine Aspekte gefunden";
    QTest::newRow("early morning") << 7.05 << "05.03.2024 07:03 - Keine Aspekte gefunden";
    QTest::newRow("minutes round up to the full hour") << 11.9999 << "05.03.2024 12:00 - Keine Aspekte gefunden";
}

void TestTransitResult::noAspectsLine()
{
    QFETCH(double, zeit);
    QFETCH(QString, expected);
    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    window.setDisplayZone(utc());
    QList<Radix> list = charts(3);
    list[0].jd = TimeScale::julianDay(QDateTime(FIRST_DAY, QTime(0, 0), Qt::UTC)) + zeit / 24.0;

    // Every hit filtered away.
    const Selection none(BODY_COUNT, QList<bool>(BODY_COUNT + HOUSE_COUNT, false));
    window.setTransits(list, {hit(0, 1, 0, 0, 1)}, QString(), QString(), none);
    QCOMPARE(window.shownHits().size(), 0);
    QCOMPARE(listTexts(window.listWidget()), QStringList{expected});

    // Without charts there is nothing to show, not even that line.
    window.setTransits({}, {}, QString(), QString(), {});
    QCOMPARE(window.listWidget()->count(), 0);
}

void TestTransitResult::grafik_data()
{
    QTest::addColumn<int>("chartCount");
    QTest::addColumn<QList<TransitAspekt>>("hits");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QList<int>>("emitted");

    const QList<TransitAspekt> hits = {hit(0, 1, 0, 2, 3), hit(1, 0, 90, 4, 4)};
    QTest::newRow("current line") << 5 << hits << 1 << QList<int>{4};
    QTest::newRow("no current line takes the first hit") << 5 << hits << -1 << QList<int>{2};
    QTest::newRow("'Keine Aspekte' line opens step 0") << 5 << QList<TransitAspekt>() << 0 << QList<int>{0};
    QTest::newRow("nothing at all") << 0 << QList<TransitAspekt>() << -1 << QList<int>();
}

void TestTransitResult::grafik()
{
    QFETCH(int, chartCount);
    QFETCH(QList<TransitAspekt>, hits);
    QFETCH(int, currentRow);
    QFETCH(QList<int>, emitted);

    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    window.setTransits(charts(chartCount), hits, QString(), QString(), {});
    window.listWidget()->setCurrentRow(currentRow);
    QSignalSpy spy(&window, &TransitResultWindow::requestGraphic);
    window.findChild<QPushButton *>(QStringLiteral("grafikButton"))->click();
    QCOMPARE(spy.size(), emitted.size());
    for (int k = 0; k < emitted.size(); ++k)
        QCOMPARE(spy.at(k).at(0).toInt(), emitted.at(k));
}

void TestTransitResult::doubleClickRequestsStartStep()
{
    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    window.setTransits(charts(6), {hit(0, 1, 0, 2, 3), hit(1, 0, 90, 5, 5)}, QString(), QString(), {});
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QSignalSpy spy(&window, &TransitResultWindow::requestGraphic);
    QListWidget *list = window.listWidget();
    QTRY_VERIFY(list->visualItemRect(list->item(1)).isValid());
    const QPoint at = list->visualItemRect(list->item(1)).center();
    // The view only takes a double click on the row its press went to.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 5);

    // The "Keine Aspekte" line carries no hit: a double click asks for nothing.
    window.setTransits(charts(6), {}, QString(), QString(), {});
    spy.clear();
    window.onListItemDoubleClicked(list->item(0));
    window.onListItemDoubleClicked(nullptr);
    QCOMPARE(spy.size(), 0);
}

void TestTransitResult::retrogradePeriods_data()
{
    using Periods = QList<TransitResultWindow::Period>;
    QTest::addColumn<QList<int>>("marsRetro");
    QTest::addColumn<int>("planet");
    QTest::addColumn<Periods>("periods");

    QTest::newRow("never retrograde") << QList<int>{} << 4 << Periods();
    QTest::newRow("Sun, Mars retrograde elsewhere") << QList<int>{1, 2} << 0 << Periods();
    QTest::newRow("from the first step; ends at the first direct step")
        << QList<int>{0, 1} << 4 << Periods{{"05.03.2024", "07.03.2024"}};
    QTest::newRow("still retrograde at the last step")
        << QList<int>{4, 5} << 4 << Periods{{"09.03.2024", "offen (nach 10.03.2024)"}};
    QTest::newRow("two periods") << QList<int>{1, 3, 4} << 4
                                 << Periods{{"06.03.2024", "07.03.2024"}, {"08.03.2024", "10.03.2024"}};
    QTest::newRow("the whole range") << QList<int>{0, 1, 2, 3, 4, 5} << 4
                                     << Periods{{"05.03.2024", "offen (nach 10.03.2024)"}};
    QTest::newRow("planet outside the charts' lists") << QList<int>{0, 1} << 40 << Periods();
}

void TestTransitResult::retrogradePeriods()
{
    using Periods = QList<TransitResultWindow::Period>;
    QFETCH(QList<int>, marsRetro);
    QFETCH(int, planet);
    QFETCH(Periods, periods);
    QCOMPARE(TransitResultWindow::retrogradePeriods(charts(6, {}, marsRetro), planet, utc()), periods);
}

void TestTransitResult::ruecklaufOneListNamingThePlanet()
{
    // All periods of the planet in one dialog that names it.
    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    window.setDisplayZone(utc());
    window.setTransits(charts(6, {}, {0, 3, 4, 5}), {hit(0, 1, 0, 0, 0), hit(4, 1, 0, 0, 1)}, QString(), QString(), {});
    window.listWidget()->setCurrentRow(1);

    ModalWatcher watcher([](QWidget *modal, SeenModal &seen) {
        if (auto *dialog = qobject_cast<RetrogradeDialog *>(modal)) {
            QStringList rows;
            for (int k = 0; k < dialog->periodList()->topLevelItemCount(); ++k)
                rows.append(dialog->periodList()->topLevelItem(k)->text(0) + QLatin1Char('|') +
                            dialog->periodList()->topLevelItem(k)->text(1));
            seen.detail = rows.join(QLatin1Char(','));
        }
        return false;
    });
    window.findChild<QPushButton *>(QStringLiteral("ruecklaufButton"))->click();
    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().at(0).className, QStringLiteral("zenta::RetrogradeDialog"));
    QCOMPARE(watcher.seen().at(0).title, QStringLiteral("Rückläufigkeit: Mars"));
    QCOMPARE(watcher.seen().at(0).detail, QStringLiteral("05.03.2024|06.03.2024,08.03.2024|offen (nach 10.03.2024)"));
}

void TestTransitResult::ruecklaufMessages()
{
    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    window.setTransits(charts(6, {}, {2}), {hit(0, 1, 0, 0, 0)}, QString(), QString(), {});
    QPushButton *button = window.findChild<QPushButton *>(QStringLiteral("ruecklaufButton"));

    {
        ModalWatcher watcher;
        window.listWidget()->setCurrentRow(-1);
        button->click();
        QCOMPARE(watcher.seen().size(), 1);
        QCOMPARE(watcher.seen().at(0).title, QStringLiteral("Rückläufigkeit"));
        QCOMPARE(watcher.seen().at(0).text, QStringLiteral("Bitte einen Eintrag auswählen."));
    }
    {
        ModalWatcher watcher;
        window.listWidget()->setCurrentRow(0); // the Sun is never retrograde
        button->click();
        QCOMPARE(watcher.texts(), QStringList{"Keine Rückläufigkeit für ☉ im gewählten Zeitraum gefunden."});
    }
    {
        // The "Keine Aspekte" line is current but carries no hit: no message.
        window.setTransits(charts(6, {}, {2}), {}, QString(), QString(), {});
        window.listWidget()->setCurrentRow(0);
        ModalWatcher watcher;
        button->click();
        // Whatever the click posted has run: a box would have been seen.
        QCoreApplication::processEvents();
        QVERIFY(watcher.seen().isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }
}

void TestTransitResult::retrogradeDialog()
{
    RetrogradeDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Rückläufigkeit"));
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.minimumSize(), QSize(250, 120));
    QCOMPARE(dialog.maximumSize(), QSize(250, 120));
    dialog.setDaten(QStringLiteral("01.02.2024"), QString());
    QCOMPARE(dialog.vonText(), QStringLiteral("01.02.2024"));
    QCOMPARE(dialog.bisText(), QStringLiteral("offen"));
    dialog.setDaten(QString(), QStringLiteral("03.04.2025"));
    QCOMPARE(dialog.vonText(), QStringLiteral("offen"));
    QCOMPARE(dialog.bisText(), QStringLiteral("03.04.2025"));
}

namespace {

double dayJd(double day)
{
    return TimeScale::julianDay(QDateTime(FIRST_DAY, QTime(12, 0), Qt::UTC)) + day;
}

QList<Radix> chartsWithMoments(int count)
{
    QList<Radix> list = charts(count);
    for (int k = 0; k < count; ++k)
        list[k].jd = dayJd(k);
    return list;
}

TransitPeriod period(int body, int object, int aspect, double begin, double end, QList<double> exact,
                     bool house = false, bool openBegin = false, bool openEnd = false, int step = 0)
{
    TransitPeriod p;
    p.transitPlanet = body;
    p.radixObject = object;
    p.aspect = aspect;
    p.isHouse = house;
    p.begin = dayJd(begin);
    p.end = dayJd(end);
    for (double &t : exact)
        t = dayJd(t);
    p.exact = exact;
    p.openBegin = openBegin;
    p.openEnd = openEnd;
    p.stepIndex = step;
    return p;
}

QList<TransitPeriod> samplePeriods()
{
    return {period(6, 0, 0, 0.25, 3.0, {1.5}, false, false, false, 1),
            period(4, 9, 90, 0.0, 2.0, {0.5}, true, true, false, 0),
            period(0, 1, 120, 3.5, 5.0, {4.0, 4.5, 4.75}, false, false, true, 4),
            period(4, 3, 180, 1.0, 1.25, {}, false, false, false, 2)};
}

QStringList column(const QAbstractItemModel *model, int c)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out.append(model->index(r, c).data().toString());
    return out;
}

} // namespace

void TestTransitResult::periodTable()
{
    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    window.setDisplayZone(utc());
    window.setTransits(chartsWithMoments(6), {hit(0, 1, 0, 0, 0)}, QString(), QString(), {});
    QCOMPARE(window.view(), int(TransitResultWindow::StepsView));
    window.setPeriods(samplePeriods());
    QCOMPARE(window.view(), int(TransitResultWindow::PeriodsView));
    const QAbstractItemModel *shown = window.periodView()->model();
    QCOMPARE(shown->rowCount(), 4);
    QCOMPARE(shown->headerData(TransitPeriodModel::Exakt, Qt::Horizontal).toString(), QStringLiteral("Exakt (UTC)"));

    // The periods of a result a cancel cut short say that some are missing.
    QLabel *missing = nullptr;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (label->text().contains(QStringLiteral("es fehlen Zeiträume")))
            missing = label;
    }
    QVERIFY(missing);
    QVERIFY(missing->isHidden());
    window.setPeriods(samplePeriods(), false);
    QVERIFY(!missing->isHidden());
    QCOMPARE(shown->rowCount(), 4);
    window.setPeriods(samplePeriods());
    QVERIFY(missing->isHidden());
    // A failed period search names its reason instead of reading as a cancel.
    const QString reason = QStringLiteral("Chiron lässt sich für den 2.1.4650 nicht berechnen");
    window.setPeriods(samplePeriods(), true, reason);
    QVERIFY(!missing->isHidden());
    QVERIFY2(missing->text().contains(reason) && missing->text().contains(QStringLiteral("fehlgeschlagen")),
             qPrintable(missing->text()));
    QVERIFY(!missing->text().contains(QStringLiteral("abgebrochen")));
    window.setPeriods(samplePeriods());
    QVERIFY(missing->isHidden());

    // Sorted by begin at first; the period open at its start comes first.
    QCOMPARE(column(shown, TransitPeriodModel::Transit), (QStringList{"Mars", "Saturn", "Mars", "Sonne"}));
    QCOMPARE(shown->index(0, TransitPeriodModel::Beginn).data().toString(),
             QStringLiteral("offen (vor 05.03.2024 12:00:00)"));
    QCOMPARE(shown->index(0, TransitPeriodModel::Radix).data().toString(), QStringLiteral("Haus 10 (MC)"));
    QCOMPARE(shown->index(3, TransitPeriodModel::Exakt).data().toString(),
             QStringLiteral("09.03.2024 12:00:00 | 10.03.2024 00:00:00 | 10.03.2024 06:00:00"));
    QCOMPARE(shown->index(3, TransitPeriodModel::Ende).data().toString(),
             QStringLiteral("offen (nach 10.03.2024 12:00:00)"));
    QCOMPARE(shown->index(2, TransitPeriodModel::Exakt).data().toString(), QStringLiteral("nicht exakt"));

    // Every column sorts, by value rather than by text.
    window.periodView()->sortByColumn(TransitPeriodModel::Transit, Qt::DescendingOrder);
    QCOMPARE(column(shown, TransitPeriodModel::Transit).constFirst(), QStringLiteral("Saturn"));
    window.periodView()->sortByColumn(TransitPeriodModel::Aspekt, Qt::AscendingOrder);
    QCOMPARE(column(shown, TransitPeriodModel::Aspekt),
             (QStringList{"Konjunktion", "Quadrat", "Trigon", "Opposition"}));
    window.periodView()->sortByColumn(TransitPeriodModel::Ende, Qt::DescendingOrder);
    QCOMPARE(column(shown, TransitPeriodModel::Transit).constFirst(), QStringLiteral("Sonne"));

    // Filters by transit body, aspect and natal point.
    window.setPeriodFilter(4, -1, -1);
    QCOMPARE(shown->rowCount(), 2);
    window.setPeriodFilter(4, 180, -1);
    QCOMPARE(shown->rowCount(), 1);
    window.setPeriodFilter(-1, -1, TransitPeriodModel::natalKey(9, true));
    QCOMPARE(column(shown, TransitPeriodModel::Radix), QStringList{"Haus 10 (MC)"});
    window.setPeriodFilter(-1, -1, -1);
    QCOMPARE(shown->rowCount(), 4);

    // "Grafik" opens the chart of the chosen period's step.
    QSignalSpy graphic(&window, &TransitResultWindow::requestGraphic);
    window.periodView()->sortByColumn(TransitPeriodModel::Transit, Qt::AscendingOrder);
    window.periodView()->setCurrentIndex(shown->index(0, 0)); // the Sun
    window.findChild<QPushButton *>(QStringLiteral("grafikButton"))->click();
    QCOMPARE(graphic.size(), 1);
    QCOMPARE(graphic.at(0).at(0).toInt(), 4);

    // The selection matrix filters the periods as it filters the hits.
    QList<QList<bool>> selection(BODY_COUNT, QList<bool>(BODY_COUNT + HOUSE_COUNT, true));
    selection[4] = QList<bool>(BODY_COUNT + HOUSE_COUNT, false);
    window.setTransits(chartsWithMoments(6), {}, QString(), QString(), selection);
    window.setPeriods(samplePeriods());
    QCOMPARE(window.shownPeriods().size(), 2);
    QVERIFY(!column(window.periodView()->model(), TransitPeriodModel::Transit).contains(QStringLiteral("Mars")));
}

void TestTransitResult::periodCsvReadsBack()
{
    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    window.setDisplayZone(utc());
    window.setTransits(chartsWithMoments(6), {}, QString(), QString(), {});
    window.setPeriods(samplePeriods());
    window.setPeriodFilter(4, -1, -1);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zeiträume.csv"));
    QVERIFY2(window.exportCsv(path), qPrintable(window.lastError()));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> rows = parseCsv(bytes);
    // What the table shows, filtered and sorted, with the German headers;
    // the moment columns name the zone.
    const QAbstractItemModel *shown = window.periodView()->model();
    QCOMPARE(rows.size(), shown->rowCount() + 1);
    QCOMPARE(rows.constFirst(),
             (QStringList{"Transit", "Aspekt", "Radix", "Beginn (UTC)", "Exakt (UTC)", "Ende (UTC)", "Phase"}));
    for (int r = 0; r < shown->rowCount(); ++r)
        for (int c = 0; c < shown->columnCount(); ++c)
            QCOMPARE(rows.at(r + 1).at(c), shown->index(r, c).data().toString());
    QCOMPARE(rows.at(2).at(TransitPeriodModel::Phase), QStringLiteral("–")); // UTF-8 kept

    // A field holding the separator or a quote survives the round trip.
    QStandardItemModel odd(1, 2);
    odd.setHorizontalHeaderLabels({QStringLiteral("A;B"), QStringLiteral("Zeit \"lokal\"")});
    odd.setItem(0, 0, new QStandardItem(QStringLiteral("x;y")));
    odd.setItem(0, 1, new QStandardItem(QStringLiteral("Löwe")));
    QCOMPARE(parseCsv(tableToCsv(odd)), (QList<QStringList>{{"A;B", "Zeit \"lokal\""}, {"x;y", "Löwe"}}));

    // An unwritable place is an error, not a silent success.
    QVERIFY(!window.exportCsv(dir.filePath(QStringLiteral("fehlt/zeiträume.csv"))));
    QVERIFY(!window.lastError().isEmpty());
}

void TestTransitResult::timelineMarksTheSkysEvents()
{
    // 5 March to 13 April 2024 at noon UT: the new moon of 10 March and the
    // new moon with the total solar eclipse of 8 April, Mercury's station.
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    window.setDisplayZone(utc());
    window.setTransits(chartsWithMoments(40), {}, QString(), QString(), {});
    window.setPeriods(samplePeriods());
    const int plainHeight = window.timeline()->sizeHint().height();
    QList<CalendarEvent> events;
    QVERIFY(!CalendarEvents::find(birthChart(), dayJd(-3), dayJd(42), CalendarEventOptions(), &events).failed());
    window.setEvents(events);
    const TransitTimeline *timeline = window.timeline();

    // Every event of the sky inside the range is a marker; the void Moons,
    // returns and the events outside the range are not.
    QList<TransitTimeline::Marker> expected;
    for (const CalendarEvent &e : events)
        if (e.type != CalendarEvent::Void && e.type != CalendarEvent::Return && e.moment >= dayJd(0) &&
            e.moment <= dayJd(39))
            expected.append({e.moment, int(e.type), QString()});
    QCOMPARE(timeline->markers().size(), expected.size());
    int newMoons = 0;
    bool eclipse = false;
    bool station = false;
    for (qsizetype k = 0; k < expected.size(); ++k) {
        const TransitTimeline::Marker &m = timeline->markers().at(k);
        QCOMPARE(m.moment, expected.at(k).moment);
        QCOMPARE(m.type, expected.at(k).type);
        QVERIFY(!m.label.isEmpty());
        const QDateTime when = TimeScale::toDateTimeSeconds(m.moment);
        // New moons 2024-03-10 09:00 and 2024-04-08 18:21 UT (published tables).
        if (m.type == CalendarEvent::Lunation && m.label.startsWith(QChar(u'●'))) {
            QVERIFY2((when.date() == QDate(2024, 3, 10) && when.time().hour() == 9) ||
                         (when.date() == QDate(2024, 4, 8) && when.time().hour() == 18),
                     qPrintable(when.toString(Qt::ISODate)));
            ++newMoons;
        }
        eclipse = eclipse || m.type == CalendarEvent::Eclipse;
        station = station || m.type == CalendarEvent::Station;
    }
    QCOMPARE(newMoons, 2);
    QVERIFY(eclipse);
    QVERIFY(station);

    // The band of the markers sits under the axis; each marker is drawn in
    // its column there.
    QCOMPARE(timeline->sizeHint().height(), plainHeight + TransitTimeline::MARKER_BAND);
    QImage image(timeline->sizeHint(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        timeline->render(painter, image.rect());
    }
    for (const TransitTimeline::Marker &m : timeline->markers()) {
        const int x = int(std::lround(timeline->xOf(m.moment, image.width())));
        bool inked = false;
        for (int dx = -2; dx <= 2 && !inked; ++dx)
            for (int y = TransitTimeline::AXIS_HEIGHT; y < TransitTimeline::AXIS_HEIGHT + TransitTimeline::MARKER_BAND;
                 ++y)
                inked = inked || image.pixelColor(x + dx, y) != QColor(Qt::white);
        QVERIFY2(inked, qPrintable(m.label));
    }
}

void TestTransitResult::timelineExport()
{
    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    window.setTransits(chartsWithMoments(6), {}, QString(), QString(), {});
    window.setPeriods(samplePeriods());
    // One heading per transit body, then its bars by begin.
    QCOMPARE(window.timeline()->rows(), (QList<int>{-1, 2, -5, 1, 3, -7, 0}));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("zeitleiste.png"));
    QVERIFY2(window.exportTimeline(png), qPrintable(window.lastError()));
    QImage image(png);
    QVERIFY(!image.isNull());
    QCOMPARE(image.height(), window.timeline()->sizeHint().height());
    // Something is drawn in the bar area, not just the background.
    bool inked = false;
    for (int y = TransitTimeline::AXIS_HEIGHT; y < image.height() && !inked; ++y)
        for (int x = TransitTimeline::LABEL_WIDTH; x < image.width() && !inked; ++x)
            inked = image.pixelColor(x, y) != QColor(Qt::white);
    QVERIFY(inked);

    const QString svg = dir.filePath(QStringLiteral("zeitleiste.svg"));
    QVERIFY2(window.exportTimeline(svg), qPrintable(window.lastError()));
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("<svg"));
    QVERIFY(text.contains("Saturn"));
    QVERIFY(!window.exportTimeline(dir.filePath(QStringLiteral("fehlt/zeitleiste.png"))));
}

// The CSV and timeline exports follow the rule of the wheel and print
// exports: a FIFO, device, directory or dangling link is refused and left as
// it was; a link to a regular file replaces that file and stays a link.
void TestTransitResult::exportTargets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("written");
    for (const char *suffix : {"csv", "png", "svg"}) {
        QTest::addRow("fifo, %s", suffix) << "fifo" << suffix << false;
        QTest::addRow("device, %s", suffix) << "device" << suffix << false;
        QTest::addRow("directory, %s", suffix) << "directory" << suffix << false;
        QTest::addRow("dangling link, %s", suffix) << "dangling" << suffix << false;
        QTest::addRow("link to fifo, %s", suffix) << "linkfifo" << suffix << false;
        QTest::addRow("link to file, %s", suffix) << "linkfile" << suffix << true;
    }
}

void TestTransitResult::exportTargets()
{
    QFETCH(QString, kind);
    QFETCH(QString, suffix);
    QFETCH(bool, written);

    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    window.setTransits(chartsWithMoments(6), {}, QString(), QString(), {});
    window.setPeriods(samplePeriods());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString target = dir.filePath(QStringLiteral("ziel.") + suffix);
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    const QString real = dir.filePath(QStringLiteral("echt.") + suffix);
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    {
        QFile file(real);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("alt");
    }
    if (kind == QLatin1String("fifo"))
        target = fifo;
    else if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), target)); // the link is followed to the device
    else if (kind == QLatin1String("directory"))
        QVERIFY(QDir(dir.path()).mkdir(QFileInfo(target).fileName()));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nirgends")), target));
    else if (kind == QLatin1String("linkfifo"))
        QVERIFY(QFile::link(fifo, target));
    else if (kind == QLatin1String("linkfile"))
        QVERIFY(QFile::link(real, target));

    const bool ok = suffix == QLatin1String("csv") ? window.exportCsv(target) : window.exportTimeline(target);
    QCOMPARE(ok, written);
    if (!written) {
        QVERIFY2(window.lastError().contains(QStringLiteral("keine normale Datei")) ||
                     window.lastError().contains(QStringLiteral("ins Leere")),
                 qPrintable(window.lastError()));
        // Nothing was put in place of the FIFO, the device or the link.
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QCOMPARE(::lstat("/dev/null", &st), 0);
        QVERIFY(S_ISCHR(st.st_mode));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nirgends"))));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot).size(),
                 kind == QLatin1String("fifo") ? 2 : 3);
        return;
    }
    QVERIFY(QFileInfo(target).isSymLink());
    QFile file(real);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (suffix == QLatin1String("csv"))
        QVERIFY(bytes.startsWith("\xEF\xBB\xBFTransit;"));
    else if (suffix == QLatin1String("svg"))
        QVERIFY(bytes.contains("<svg"));
    else
        QVERIFY(bytes.startsWith("\x89PNG"));
}

void TestTransitResult::displayZoneChosenByTheUser_data()
{
    QTest::addColumn<QString>("choice"); // the zone box's item data
    QTest::addColumn<QString>("zoneId");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("bis");

    // Expected texts from Python's zoneinfo for the fixture's UTC moments.
    QTest::newRow("New York, summer time begins within the range")
        << "America/New_York"
        << "America/New_York"
        << "09.03.2024 07:00:00 | 09.03.2024 19:00:00 | 10.03.2024 01:00:00"
        << "offen (nach 10.03.2024 08:00:00)"
        << "05.03.2024 07:00"
        << "05.03.2024"
        << "10.03.2024";
    QTest::newRow("Kiritimati +14, every date a day later")
        << "Pacific/Kiritimati"
        << "Pacific/Kiritimati"
        << "10.03.2024 02:00:00 | 10.03.2024 14:00:00 | 10.03.2024 20:00:00"
        << "offen (nach 11.03.2024 02:00:00)"
        << "06.03.2024 02:00"
        << "06.03.2024"
        << "11.03.2024";
    QTest::newRow("the birthplace's zone") << "birth"
                                           << "Europe/Berlin"
                                           << "09.03.2024 13:00:00 | 10.03.2024 01:00:00 | 10.03.2024 07:00:00"
                                           << "offen (nach 10.03.2024 13:00:00)"
                                           << "05.03.2024 13:00"
                                           << "05.03.2024"
                                           << "10.03.2024";
}

// The user picks the zone in the window's box: the table, its CSV, the step
// lines, the header and the phase moment all follow, and name the zone.
void TestTransitResult::displayZoneChosenByTheUser()
{
    QFETCH(QString, choice);
    QFETCH(QString, zoneId);
    QFETCH(QString, exact);
    QFETCH(QString, end);
    QFETCH(QString, moment);
    QFETCH(QString, von);
    QFETCH(QString, bis);

    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    window.setBirthZoneId(QStringLiteral("Europe/Berlin"));
    window.setTransits(chartsWithMoments(6), {hit(0, 1, 0, 0, 1)}, QStringLiteral("05.03.2024"),
                       QStringLiteral("10.03.2024"), {});
    window.setPeriods(samplePeriods());
    // The system's zone until the user chooses.
    QCOMPARE(window.zoneBox()->currentData().toString(), QStringLiteral("system"));
    QCOMPARE(window.displayZone().kind(), DisplayZone::Kind::System);

    QComboBox *box = window.findChild<QComboBox *>(QStringLiteral("zoneBox"));
    const int index = box->findData(choice);
    QVERIFY(index > 0);
    box->setCurrentIndex(index);
    QCOMPARE(window.displayZone().id(), zoneId);

    const QAbstractItemModel *shown = window.periodView()->model();
    window.setPeriodFilter(0, -1, -1); // the Sun's period
    QCOMPARE(shown->rowCount(), 1);
    QCOMPARE(shown->index(0, TransitPeriodModel::Exakt).data().toString(), exact);
    QCOMPARE(shown->index(0, TransitPeriodModel::Ende).data().toString(), end);
    QCOMPARE(shown->headerData(TransitPeriodModel::Beginn, Qt::Horizontal).toString(),
             QStringLiteral("Beginn (%1)").arg(zoneId));
    QCOMPARE(window.findChild<QDateTimeEdit *>(QStringLiteral("momentEdit"))->text(), moment);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("vonLabel"))->text(), von);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("bisLabel"))->text(), bis);
    QVERIFY(listTexts(window.listWidget()).constFirst().contains(QStringLiteral("von %1 bis").arg(von)));
    QVERIFY(box->currentText().contains(zoneId));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zonen.csv"));
    QVERIFY2(window.exportCsv(path), qPrintable(window.lastError()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QStringList> rows = parseCsv(file.readAll());
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).at(TransitPeriodModel::Exakt), QStringLiteral("Exakt (%1)").arg(zoneId));
    QCOMPARE(rows.at(1).at(TransitPeriodModel::Exakt), exact);
}

// A cancelled search: the header ends at the last step searched and names
// what is missing up to the planned end.
void TestTransitResult::cancelledSearchHeader()
{
    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    window.setDisplayZone(utc());
    window.setTransits(chartsWithMoments(3), {}, QStringLiteral("05.03.2024"), QStringLiteral("31.12.2024"), {});
    auto *bisLabel = window.findChild<QLabel *>(QStringLiteral("bisLabel"));
    auto *cancelLabel = window.findChild<QLabel *>(QStringLiteral("cancelLabel"));
    QCOMPARE(bisLabel->text(), QStringLiteral("07.03.2024"));
    QVERIFY(cancelLabel->isHidden());

    window.setSearchCancelled(true);
    QCOMPARE(bisLabel->text(), QStringLiteral("07.03.2024"));
    QVERIFY(!cancelLabel->isHidden());
    QVERIFY2(cancelLabel->text().contains(QStringLiteral("07.03.2024 12:00:00")), qPrintable(cancelLabel->text()));
    QVERIFY(cancelLabel->text().contains(QStringLiteral("31.12.2024")));
    QVERIFY(!cancelLabel->text().contains(QStringLiteral("Zeiträume")));
    window.setPeriods(samplePeriods(), false);
    QVERIFY(cancelLabel->text().contains(QStringLiteral("fehlen Zeiträume")));
    const QString reason = QStringLiteral("Chiron lässt sich für den 2.1.4650 nicht berechnen");
    window.setPeriods(samplePeriods(), false, reason);
    QVERIFY2(cancelLabel->text().contains(QStringLiteral("fehlgeschlagen: ") + reason),
             qPrintable(cancelLabel->text()));
}

void TestTransitResult::headerShowsTheBirthTime_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("laenge");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("dst");
    QTest::addColumn<QStringList>("lines");
    // Offsets, abbreviation and universal times from zoneinfo (Europe/Berlin:
    // +3:00 double summer time, CEMT, on 15 June 1945; the German name is
    // MEHSZ); local mean time from Ulm's own longitude, 9.99155° / 15 = 0:39:58.
    QTest::newRow("Berlin 1945, double summer time")
        << QString::fromLatin1(Language::GERMAN) << QDate(1945, 6, 15) << 12.0 << 13.41053 << 1.0 << 2.0
        << QStringList{"Geburt: Anna Muster, 15.06.1945 12:00, Berlin",
                       "Zeitzone: +1:00",
                       "Sommerzeit: +2:00",
                       "Verschiebung gesamt: +3:00",
                       "Herkunft: Europe/Berlin, doppelte Sommerzeit (MEHSZ)",
                       "Weltzeit (UT): 15.06.1945 09:00"};
    QTest::newRow("Ulm 1879, local mean time")
        << QString::fromLatin1(Language::GERMAN) << QDate(1879, 3, 14) << 11.5 << 9.99155 << 9.99155 / 15.0 << 0.0
        << QStringList{"Geburt: Anna Muster, 14.03.1879 11:30, Berlin", "Verschiebung gesamt: +0:39:58",
                       "Herkunft: Ortszeit von 9°59' Ost", "Weltzeit (UT): 14.03.1879 10:50:02"};
    QTest::newRow("Berlin 1945 in English")
        << QString::fromLatin1(Language::ENGLISH) << QDate(1945, 6, 15) << 12.0 << 13.41053 << 1.0 << 2.0
        << QStringList{"Birth: Anna Muster, 1945-06-15 12:00, Berlin", "Summer time: +2:00", "Total offset: +3:00",
                       "Origin: Europe/Berlin, double summer time (CEMT)", "Universal time (UT): 1945-06-15 09:00"};
}

// Above the transits the window names whose they are and on which clock the
// birth was entered, as the chart tab's side panel does.
void TestTransitResult::headerShowsTheBirthTime()
{
    QFETCH(QString, language);
    QFETCH(QDate, date);
    QFETCH(double, time);
    QFETCH(double, laenge);
    QFETCH(double, zone);
    QFETCH(double, dst);
    QFETCH(QStringList, lines);
    QTranslator own;
    QTranslator qt;
    if (language != QLatin1String(Language::GERMAN))
        QVERIFY(Language::install(language, own, qt));
    Radix birth = birthChart();
    birth.fix.ort = QStringLiteral("Berlin");
    birth.fix.zoneId = QStringLiteral("Europe/Berlin");
    birth.fix.tag = qint16(date.day());
    birth.fix.monat = qint16(date.month());
    birth.fix.jahr = qint16(date.year());
    birth.fix.zeit = time;
    birth.fix.laenge = laenge;
    birth.fix.zeitzone = float(zone);
    birth.fix.sommerzeit = dst;
    AuInit settings;
    TransitResultWindow window(nullptr, settings, birth);
    auto *label = window.findChild<QLabel *>(QStringLiteral("birthLabel"));
    QVERIFY(label);
    QVERIFY(label->isVisibleTo(&window));
    for (const QString &line : lines)
        QVERIFY2(label->text().contains(line), qPrintable(label->text()));
}

void TestTransitResult::csvPath_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << "/tmp/perioden"
                               << "/tmp/perioden.csv";
    QTest::newRow("a dot in the folder only") << "/tmp/jahr.2025/perioden"
                                              << "/tmp/jahr.2025/perioden.csv";
    QTest::newRow("trailing dot") << "/tmp/perioden."
                                  << "/tmp/perioden.csv";
    QTest::newRow("csv kept") << "/tmp/perioden.csv"
                              << "/tmp/perioden.csv";
    QTest::newRow("upper-case CSV kept") << "/tmp/perioden.CSV"
                                         << "/tmp/perioden.CSV";
    QTest::newRow("another suffix the user typed") << "/tmp/perioden.txt"
                                                   << "/tmp/perioden.txt";
    QTest::newRow("cancelled dialog") << ""
                                      << "";
}

void TestTransitResult::csvPath()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QCOMPARE(TransitResultWindow::csvPath(typed), written);
}

// The user types a name without suffix in the export dialog: the file gets
// ".csv".
void TestTransitResult::csvExportTypedWithoutSuffix()
{
    AuInit settings;
    TransitResultWindow window(nullptr, settings, birthChart());
    window.setTransits(chartsWithMoments(6), {}, QString(), QString(), {});
    window.setPeriods(samplePeriods());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    ModalWatcher watcher([&dir](QWidget *modal, SeenModal &) {
        auto *files = qobject_cast<QFileDialog *>(modal);
        if (!files)
            return false;
        files->setDirectory(dir.path());
        auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("perioden"));
        static_cast<QDialog *>(files)->accept(); // QFileDialog::accept is protected
        return true;
    });
    window.findChild<QPushButton *>(QStringLiteral("csvButton"))->click();
    QCOMPARE(watcher.seen().size(), 1);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("perioden.csv"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("perioden"))));
}

QTEST_MAIN(TestTransitResult)
#include "tst_transitresult.moc"
