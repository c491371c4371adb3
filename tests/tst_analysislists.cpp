// The chart tab's analysis lists: patterns with their wheel highlight, the
// aspect switches acting on the patterns, the dispositor drawing beside the
// dignities, the lots in the positions list, and the lists following the
// chart when it changes.
#include "AuInit.h"
#include "ChartWheel.h"
#include "ChartWidget.h"
#include "DispositorDiagram.h"
#include "RadixWindow.h"
#include "SwissEph.h"
#include "SyntheticChart.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace zenta;

namespace {

// Sun, Moon and Mercury in a grand trine, every other body far from them.
Radix trineChart()
{
    Radix chart = syntheticChart({10, 130, 250});
    setAspect(chart, 0, 1, 120);
    setAspect(chart, 1, 2, 120);
    setAspect(chart, 0, 2, 120);
    return chart;
}

QStringList rows(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

int rowContaining(const QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().contains(text))
            return i;
    return -1;
}

void click(RadixWindow &window, const char *button)
{
    auto *b = window.findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(b, button);
    b->click();
}

} // namespace

class TestAnalysisLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR)); }
    void patternRowHighlightsItsBodies();
    void switchedOffKindFormsNoPattern_data();
    void switchedOffKindFormsNoPattern();
    void dispositorDrawingOnlyBesideDignities();
    void lotsInPositionList();
    void listFollowsTheChart();
};

void TestAnalysisLists::patternRowHighlightsItsBodies()
{
    RadixWindow window(nullptr, AuInit(), trineChart());
    click(window, "figurenButton");
    QListWidget *list = window.listWidget();
    const int row = rowContaining(list, QStringLiteral("Großes Trigon"));
    QVERIFY2(row >= 0, qPrintable(rows(list).join('\n')));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    QCOMPARE(window.chartWidget()->wheel().highlightedGroup(), (QList<int>{0, 1, 2}));
    // A body's row clears the group again.
    click(window, "deklinationenButton");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QVERIFY(window.chartWidget()->wheel().highlightedGroup().isEmpty());
    QCOMPARE(window.chartWidget()->wheel().highlightedPlanet(), 0);
}

void TestAnalysisLists::switchedOffKindFormsNoPattern_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("listed");
    QTest::newRow("trines on") << int(0x001F) << true;
    QTest::newRow("trines off") << int(0x001F & ~ASPEKT_TRIGON) << false;
}

void TestAnalysisLists::switchedOffKindFormsNoPattern()
{
    QFETCH(int, flags);
    QFETCH(bool, listed);
    AuInit settings;
    settings.aspektFlags = qint16(flags);
    RadixWindow window(nullptr, settings, trineChart());
    click(window, "figurenButton");
    QCOMPARE(rowContaining(window.listWidget(), QStringLiteral("Großes Trigon")) >= 0, listed);
}

void TestAnalysisLists::dispositorDrawingOnlyBesideDignities()
{
    RadixWindow window(nullptr, AuInit(), trineChart());
    window.resize(1366, 768);
    window.show();
    auto *diagram = window.findChild<DispositorDiagram *>();
    QVERIFY(diagram);
    click(window, "wuerdenButton");
    QVERIFY(diagram->isVisible());
    QVERIFY(rowContaining(window.listWidget(), QStringLiteral("Enddispositor")) >= 0);
    click(window, "positionenButton");
    QVERIFY(!diagram->isVisible());
    click(window, "wuerdenButton");
    click(window, "fixsterneButton");
    QVERIFY(!diagram->isVisible());
}

void TestAnalysisLists::lotsInPositionList()
{
    // ASC 0°, Sun 10° (below the horizon: night), Moon 130°:
    // Fortune = ASC + Sun - Moon = 240° (Schütze), Spirit = 120° (Löwe).
    RadixWindow window(nullptr, AuInit(), trineChart());
    click(window, "positionenButton");
    QListWidget *list = window.listWidget();
    const int fortune = rowContaining(list, QStringLiteral("Glückspunkt"));
    const int spirit = rowContaining(list, QStringLiteral("Geistpunkt"));
    QVERIFY2(fortune >= 0 && spirit >= 0, qPrintable(rows(list).join('\n')));
    QVERIFY(rowContaining(list, QStringLiteral("Nachthoroskop")) >= 0);
    QVERIFY2(list->item(fortune)->text().contains(Calculations::degToZeichenString(240.0, true)),
             qPrintable(list->item(fortune)->text()));
    QVERIFY2(list->item(spirit)->text().contains(Calculations::degToZeichenString(120.0, true)),
             qPrintable(list->item(spirit)->text()));
}

void TestAnalysisLists::listFollowsTheChart()
{
    RadixWindow window(nullptr, AuInit(), trineChart());
    click(window, "figurenButton");
    QVERIFY(rowContaining(window.listWidget(), QStringLiteral("Großes Trigon")) >= 0);
    window.setRadix(syntheticChart({10, 130, 250}));
    QVERIFY(rowContaining(window.listWidget(), QStringLiteral("Großes Trigon")) < 0);
    QCOMPARE(window.listMode(), int(RadixWindow::FigurenList));
}

QTEST_MAIN(TestAnalysisLists)
#include "tst_analysislists.moc"
