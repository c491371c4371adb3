// A transit request driven through the main window as a user would: the
// "Horoskoptyp" command, the transit dialog with its search, the selection
// matrix, the result tab, and transit chart tabs opened from the result.
#include "ModalWatcher.h"

#include "AppContext.h"
#include "ChartWidget.h"
#include "MainWindow.h"
#include "PersonDB.h"
#include "Radix.h"
#include "RadixWindow.h"
#include "SwissEph.h"
#include "TransSelDialog.h"
#include "TransitDialog.h"
#include "TransitResultWindow.h"

#include <QComboBox>

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimeZone>
#include <functional>
#include <memory>

using namespace zenta;

namespace {

using Step = std::function<void(QWidget *)>;

const QDate VON(2024, 1, 1);
const QDate BIS(2024, 3, 31);

// Answers the command's dialogs in order, one step per dialog; the progress
// dialog of the search is left to itself.
bool runSteps(QAction *action, QList<Step> steps, QStringList *titles = nullptr)
{
    bool unexpected = false;
    ModalWatcher watcher([&](QWidget *modal, SeenModal &) {
        if (steps.isEmpty()) {
            unexpected = true;
            return false; // closed by the watcher
        }
        steps.takeFirst()(modal);
        return true;
    });
    action->trigger();
    if (titles) {
        for (const SeenModal &s : watcher.seen())
            titles->append(s.title);
    }
    return steps.isEmpty() && !unexpected;
}

Step chooseTransit()
{
    return [](QWidget *dialog) {
        dialog->findChild<QRadioButton *>(QStringLiteral("typ2"))->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    };
}

Step pickPerson(const QString &text)
{
    return [=](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("searchEdit"))->setText(text);
        dialog->findChild<QListWidget *>(QStringLiteral("personList"))->setCurrentRow(0);
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    };
}

Step searchPeriod()
{
    return [](QWidget *dialog) {
        dialog->findChild<QDateEdit *>(QStringLiteral("vonDatum"))->setDate(VON);
        dialog->findChild<QDateEdit *>(QStringLiteral("bisDatum"))->setDate(BIS);
        dialog->findChild<QTimeEdit *>(QStringLiteral("bisZeit"))->setTime(QTime(20, 15));
        dialog->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
    };
}

Step reject()
{
    return [](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); };
}

// The matrix: keep the planets only, then drop the Moon's row.
Step planetsWithoutMoon()
{
    return [](QWidget *dialog) {
        auto *matrix = qobject_cast<TransSelDialog *>(dialog);
        matrix->presetButton(TransSelDialog::PresetPlaneten)->click();
        matrix->toggleRow(1, Qt::Unchecked);
        matrix->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    };
}

QAction *horoTypAction(MainWindow &window)
{
    for (QAction *a : window.findChildren<QAction *>())
        if (a->text() == QStringLiteral("&Horoskoptyp"))
            return a;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestTransitRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void fromMenuToTransitChartTabs();
    void cancelledSteps_data();
    void cancelledSteps();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppContext> m_ctx;
};

void TestTransitRequest::initTestCase()
{
    if (!QFile::exists(QStringLiteral(VELMORA_EPHE_DIR)))
        QSKIP("the ephemeris directory of the build is missing");
}

void TestTransitRequest::init()
{
    // A data directory of its own: settings written at exit land here.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QString bundled = QStringLiteral(VELMORA_SOURCE_DIR "/data/default.dat");
    if (QFile::exists(bundled))
        QVERIFY(QFile::copy(bundled, m_dir->filePath(QStringLiteral("default.dat"))));
    m_ctx = std::make_unique<AppContext>();
    m_ctx->setEpheDir(QStringLiteral(VELMORA_EPHE_DIR));
    m_ctx->setDataDir(m_dir->path());
    QVERIFY(m_ctx->loadSettings());
    QVERIFY(m_ctx->loadColors());
    QVERIFY(m_ctx->loadPersons() >= 0);
    m_ctx->loadPlaces(); // none in this directory: the place search stays empty
    Radix anna;
    anna.fix.aktiv = true;
    anna.fix.vorname = QStringLiteral("Anna");
    anna.fix.name = QStringLiteral("Transitmuster");
    anna.fix.ort = QStringLiteral("Berlin");
    anna.fix.land = QStringLiteral("D");
    anna.fix.tag = 5;
    anna.fix.monat = 3;
    anna.fix.jahr = 1960;
    anna.fix.zeit = 14.5;
    anna.fix.zeitzone = 1.0f;
    anna.fix.laenge = 13.40;
    anna.fix.breite = 52.52;
    QVERIFY(m_ctx->persons()->add(anna) >= 0);
    QVERIFY(m_ctx->persons()->save());
}

void TestTransitRequest::fromMenuToTransitChartTabs()
{
    MainWindow window(*m_ctx);
    QSignalSpy changed(m_ctx.get(), &AppContext::settingsChanged);
    QStringList titles;
    QVERIFY(runSteps(
        horoTypAction(window),
        {chooseTransit(), pickPerson(QStringLiteral("Transitmuster")), searchPeriod(), planetsWithoutMoon()}, &titles));
    QCOMPARE(titles, (QStringList{"Horoskoptyp", "Person auswählen", "Transit", "Transite auswählen"}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(window.getAuInit().transitZeit, QStringLiteral("20:15"));

    // The result tab.
    QTabWidget *tabs = window.getTabWidget();
    QCOMPARE(tabs->count(), 1);
    auto *result = qobject_cast<TransitResultWindow *>(tabs->currentWidget());
    QVERIFY(result);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Transit: Anna Transitmuster"));
    QVERIFY(!result->shownHits().isEmpty());
    for (const TransitAspekt &hit : result->shownHits()) {
        QVERIFY(hit.transitPlanet != 1); // the Moon's row was dropped
        QVERIFY(!hit.isHouse);           // "Planeten" drops the houses
        QVERIFY(hit.startIndex >= 0 && hit.startIndex <= VON.daysTo(BIS));
    }
    QCOMPARE(result->listWidget()->count(), result->shownHits().size());

    // The working chart: the birth chart with the first transit chart attached.
    const Radix &working = window.getCurrentRadix();
    QCOMPARE(working.horoTyp, quint8(HoroTransit));
    QVERIFY(!working.partner.isNull());
    QCOMPARE(working.partner->fix.tag, qint16(1));
    QCOMPARE(working.partner->fix.monat, qint16(1));

    // The window opens on the periods, filtered by the same selection.
    QCOMPARE(result->view(), int(TransitResultWindow::PeriodsView));
    QVERIFY(!result->shownPeriods().isEmpty());
    for (const TransitPeriod &p : result->shownPeriods())
        QVERIFY(p.transitPlanet != 1 && !p.isHouse);

    // "Grafik" on a chosen line of the steps opens the transit chart of its first step.
    result->setView(TransitResultWindow::StepsView);
    const int row = int(result->shownHits().size()) / 2;
    const int step = result->shownHits().at(row).startIndex;
    result->listWidget()->setCurrentRow(row);
    result->findChild<QPushButton *>(QStringLiteral("grafikButton"))->click();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentIndex(), 1);
    auto *chartTab = qobject_cast<RadixWindow *>(tabs->currentWidget());
    QVERIFY(chartTab);
    const QDate stepDate = VON.addDays(step);
    QCOMPARE(tabs->tabText(1),
             QStringLiteral("Transit: Anna Transitmuster (%1)").arg(stepDate.toString(QStringLiteral("dd.MM.yyyy"))));
    const Radix &shown = chartTab->radix();
    QCOMPARE(shown.horoTyp, quint8(HoroTransit));
    QCOMPARE(shown.fix.vorname, QStringLiteral("Anna"));
    QVERIFY(!shown.partner.isNull());
    QCOMPARE(QDate(shown.partner->fix.jahr, shown.partner->fix.monat, shown.partner->fix.tag), stepDate);
    QVERIFY(shown.partner->planetTyp.at(0) & PLANET_TRANSIT);
    // The selection reaches the wheel.
    const ChartWheel::Selection selection = chartTab->chartWidget()->wheel().transitSelection();
    QCOMPARE(selection.size(), BODY_COUNT);
    QCOMPARE(selection.at(1), QList<bool>(BODY_COUNT + HOUSE_COUNT, false));
    QCOMPARE(selection.at(0).at(5), true);
    QCOMPARE(selection.at(0).at(BODY_COUNT), false);

    // A double click on another line opens one more tab with its own copies.
    const int other = row == 0 ? 1 : 0;
    QListWidget *list = result->listWidget();
    result->onListItemDoubleClicked(list->item(other));
    QCOMPARE(tabs->count(), 3);
    auto *second = qobject_cast<RadixWindow *>(tabs->widget(2));
    QVERIFY(second);
    QVERIFY(second->radix().partner.data() != shown.partner.data());
    QCOMPARE(
        QDate(second->radix().partner->fix.jahr, second->radix().partner->fix.monat, second->radix().partner->fix.tag),
        VON.addDays(result->shownHits().at(other).startIndex));

    // Asking twice for the same step still gives separate charts.
    result->listWidget()->setCurrentRow(row);
    result->onGrafikClicked();
    QCOMPARE(tabs->count(), 4);
    auto *again = qobject_cast<RadixWindow *>(tabs->widget(3));
    QVERIFY(again->radix().partner.data() != shown.partner.data());
    QCOMPARE(again->radix().partner->jd, shown.partner->jd);

    // A later command does not change what the open result asks for.
    window.getCurrentRadix().clear();
    window.getCurrentRadix().partner.reset();
    result->onGrafikClicked();
    QCOMPARE(tabs->count(), 5);
    auto *afterClear = qobject_cast<RadixWindow *>(tabs->widget(4));
    QCOMPARE(afterClear->radix().fix.name, QStringLiteral("Transitmuster"));
    QCOMPARE(afterClear->radix().partner->jd, shown.partner->jd);

    // The user picks another clock in the result: the chart of a step shows
    // its moment on that clock, at the same instant. The range was typed as
    // 12:00 of the system's zone; Tokyo keeps +9 without summer time in 2024.
    QComboBox *zoneBox = result->zoneBox();
    zoneBox->setCurrentIndex(zoneBox->findData(QStringLiteral("Asia/Tokyo")));
    QCOMPARE(result->displayZone().id(), QStringLiteral("Asia/Tokyo"));
    result->listWidget()->setCurrentRow(row);
    result->onGrafikClicked();
    QCOMPARE(tabs->count(), 6);
    const Radix &tokyo = qobject_cast<RadixWindow *>(tabs->widget(5))->radix();
    QCOMPARE(tokyo.partner->jd, shown.partner->jd);
    const QDateTime inTokyo =
        QDateTime(stepDate, QTime(12, 0), QTimeZone::systemTimeZone()).toTimeZone(QTimeZone("Asia/Tokyo"));
    QCOMPARE(QDate(tokyo.partner->fix.jahr, tokyo.partner->fix.monat, tokyo.partner->fix.tag), inTokyo.date());
    QCOMPARE(tokyo.partner->fix.zeit, inTokyo.time().hour() + inTokyo.time().minute() / 60.0);
    QCOMPARE(double(tokyo.partner->fix.zeitzone), 9.0);
    QCOMPARE(tokyo.partner->fix.sommerzeit, 0.0);
}

void TestTransitRequest::cancelledSteps_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::newRow("transit dialog cancelled")
        << QList<Step>{chooseTransit(), pickPerson(QStringLiteral("Transitmuster")), reject()};
    QTest::newRow("matrix cancelled") << QList<Step>{chooseTransit(), pickPerson(QStringLiteral("Transitmuster")),
                                                     searchPeriod(), reject()};
}

void TestTransitRequest::cancelledSteps()
{
    QFETCH(QList<Step>, steps);
    MainWindow window(*m_ctx);
    QSignalSpy changed(m_ctx.get(), &AppContext::settingsChanged);
    QVERIFY(runSteps(horoTypAction(window), steps));
    QCOMPARE(window.getTabWidget()->count(), 0);
    QCOMPARE(changed.count(), 0);
}

QTEST_MAIN(TestTransitRequest)
#include "tst_transitrequest.moc"
