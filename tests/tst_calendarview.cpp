// The calendar tab on its own: the month arrows and "Heute" change the month
// shown, the filters hide a kind and a body in the grid and the day list, a
// click on a line asks for the chart of its moment, and a quick succession of
// months ends on the last one asked for. The month is computed for real on
// the build's ephemeris, on the view's own thread.

#include "AuInit.h"
#include "BirthData.h"
#include "CalendarView.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "DisplayZone.h"
#include "SwissEph.h"
#include "TimeScale.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zenta;

namespace {

template<typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

QStringList listLines(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QString gridText(QTableWidget *grid)
{
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return cells.join(QLatin1Char('|'));
}

} // namespace

class TestCalendarView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void arrowsAndTodayChangeTheMonth();
    void filtersHideAKindAndABody_data();
    void filtersHideAKindAndABody();
    void clickAsksForTheMomentsChart();
    void lastMonthAskedForWins();
    void exportsTheMonth();

private:
    // Opens a view on April 2024 in UTC and waits until it is shown.
    std::unique_ptr<CalendarView> april();

    AuInit m_settings;
    Radix m_birth;
    EphemerisConfig m_ephemeris{QStringLiteral(VELMORA_EPHE_DIR)};
};

void TestCalendarView::initTestCase()
{
    swissEph()->apply(m_ephemeris);
    m_birth.fix = birthData(14, 3, 1879, 11.5, 0.6667, 0.0, 10.0, 48.4, "Albert");
    m_birth.fix.name = QStringLiteral("Einstein");
    ChartService service;
    QCOMPARE(service.computeChart(ChartService::requestOf(m_birth), m_settings, m_birth).code, int(ChartCalc::Ok));
}

std::unique_ptr<CalendarView> TestCalendarView::april()
{
    auto view = std::make_unique<CalendarView>(m_settings, m_birth, m_ephemeris);
    view->resize(1200, 700);
    view->show();
    view->setDisplayZone(DisplayZone::iana(QStringLiteral("UTC")));
    QSignalSpy shown(view.get(), &CalendarView::monthShown);
    view->showMonth(QDate(2024, 4, 17));
    if (!shown.wait(60000))
        return nullptr;
    return view;
}

void TestCalendarView::arrowsAndTodayChangeTheMonth()
{
    const std::unique_ptr<CalendarView> view = april();
    QVERIFY(view);
    QVERIFY2(view->failure().isEmpty(), qPrintable(view->failure()));
    QCOMPARE(view->month(), QDate(2024, 4, 1));
    auto *label = child<QLabel>(view.get(), "calendarMonthLabel");
    QVERIFY(label->text().contains(QLatin1String("2024")));
    const QString aprilLabel = label->text();
    // Every entry of the month lies in April on the zone's clock.
    const QList<CalendarEntry> entries = view->visibleEntries();
    QVERIFY(entries.size() > 50);
    for (const CalendarEntry &e : entries)
        QCOMPARE(e.day.month(), 4);

    QSignalSpy shown(view.get(), &CalendarView::monthShown);
    QTest::mouseClick(child<QToolButton>(view.get(), "calendarNext"), Qt::LeftButton);
    QCOMPARE(view->month(), QDate(2024, 5, 1));
    QVERIFY(shown.wait(60000));
    QVERIFY(label->text() != aprilLabel);
    QVERIFY(!view->visibleEntries().isEmpty());
    for (const CalendarEntry &e : view->visibleEntries())
        QCOMPARE(e.day.month(), 5);

    QTest::mouseClick(child<QToolButton>(view.get(), "calendarPrevious"), Qt::LeftButton);
    QTest::mouseClick(child<QToolButton>(view.get(), "calendarPrevious"), Qt::LeftButton);
    QCOMPARE(view->month(), QDate(2024, 3, 1));
    QVERIFY(shown.wait(60000));

    QTest::mouseClick(child<QPushButton>(view.get(), "calendarToday"), Qt::LeftButton);
    const QDate today = QDateTime::currentDateTimeUtc().date();
    QCOMPARE(view->month(), QDate(today.year(), today.month(), 1));
    QCOMPARE(view->selectedDay(), today);
    QVERIFY(shown.wait(60000));
}

void TestCalendarView::filtersHideAKindAndABody_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("value");      // the kind or body switched off
    QTest::addColumn<QString>("hidden"); // a text of the eclipse day that goes
    QTest::addColumn<QString>("kept");   // and one that stays
    QTest::newRow("eclipses off") << "calendarKindMenu" << int(CalendarEntry::Eclipse)
                                  << QStringLiteral("Totale Sonnenfinsternis") << QStringLiteral("Neumond");
    QTest::newRow("lunations off") << "calendarKindMenu" << int(CalendarEntry::Lunation) << QStringLiteral("Neumond")
                                   << QStringLiteral("Totale Sonnenfinsternis");
    // The Moon's own entries go (its lunations and its transits); the Sun's
    // eclipse stays.
    QTest::newRow("Moon off") << "calendarBodyMenu" << 1 << QStringLiteral("Neumond")
                              << QStringLiteral("Totale Sonnenfinsternis");
}

void TestCalendarView::filtersHideAKindAndABody()
{
    QFETCH(QString, menu);
    QFETCH(int, value);
    QFETCH(QString, hidden);
    QFETCH(QString, kept);
    const std::unique_ptr<CalendarView> view = april();
    QVERIFY(view);
    // 8 April 2024: the total solar eclipse at the new moon, 18:17 and 18:21 UT.
    view->selectDay(QDate(2024, 4, 8));
    auto *list = child<QListWidget>(view.get(), "calendarDayList");
    auto *grid = child<QTableWidget>(view.get(), "calendarGrid");
    QVERIFY2(listLines(list).join(QLatin1Char('\n')).contains(hidden), qPrintable(listLines(list).join('\n')));
    QVERIFY(listLines(list).join(QLatin1Char('\n')).contains(kept));
    const QString gridBefore = gridText(grid);

    QAction *action = nullptr;
    for (QAction *a : view->findChild<QMenu *>(menu)->actions())
        if (a->data().toInt() == value)
            action = a;
    QVERIFY(action);
    action->trigger();
    QVERIFY(!action->isChecked());
    QVERIFY(!listLines(list).join(QLatin1Char('\n')).contains(hidden));
    QVERIFY(listLines(list).join(QLatin1Char('\n')).contains(kept));
    QVERIFY(gridText(grid) != gridBefore);
    for (const CalendarEntry &e : view->visibleEntries()) {
        if (menu == QLatin1String("calendarKindMenu"))
            QVERIFY(e.kind != value);
        else
            QVERIFY(e.body != value);
    }
    action->trigger();
    QCOMPARE(gridText(grid), gridBefore);
}

void TestCalendarView::clickAsksForTheMomentsChart()
{
    const std::unique_ptr<CalendarView> view = april();
    QVERIFY(view);
    view->selectDay(QDate(2024, 4, 8));
    auto *list = child<QListWidget>(view.get(), "calendarDayList");
    QListWidgetItem *eclipse = nullptr;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().contains(QLatin1String("Sonnenfinsternis")))
            eclipse = list->item(i);
    QVERIFY(eclipse);
    QSignalSpy requested(view.get(), &CalendarView::chartRequested);
    list->scrollToItem(eclipse);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(eclipse).center());
    QCOMPARE(requested.size(), 1);
    // Greatest eclipse 2024-04-08 18:17:2x UT (swetest -solecl).
    const QDateTime moment = TimeScale::toDateTimeSeconds(requested.at(0).at(0).toDouble());
    QCOMPARE(moment.date(), QDate(2024, 4, 8));
    QCOMPARE(moment.time().hour(), 18);
    QCOMPARE(moment.time().minute(), 17);
}

void TestCalendarView::lastMonthAskedForWins()
{
    const std::unique_ptr<CalendarView> view = april();
    QVERIFY(view);
    QSignalSpy shown(view.get(), &CalendarView::monthShown);
    for (int k = 0; k < 5; ++k)
        QTest::mouseClick(child<QToolButton>(view.get(), "calendarNext"), Qt::LeftButton);
    QVERIFY(shown.wait(60000));
    // Only the last month comes through, and it is the one shown.
    QTest::qWait(0);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(view->month(), QDate(2024, 9, 1));
    for (const CalendarEntry &e : view->visibleEntries())
        QCOMPARE(e.day.month(), 9);
}

void TestCalendarView::exportsTheMonth()
{
    const std::unique_ptr<CalendarView> view = april();
    QVERIFY(view);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("april.ics"));
    QString error;
    QVERIFY2(view->exportCalendar(path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("BEGIN:VCALENDAR"));
    // Every entry of the month is one event of the file, and more besides
    // (the periods themselves).
    QVERIFY(bytes.count("BEGIN:VEVENT") > view->visibleEntries().size());
    QVERIFY(bytes.contains("SUMMARY:Totale Sonnenfinsternis in Widder"));
}

QTEST_MAIN(TestCalendarView)
#include "tst_calendarview.moc"
