#pragma once

#include "AuInit.h"
#include "CalcStatus.h"
#include "CalendarMonth.h"
#include "DisplayZone.h"
#include "Radix.h"
#include "SwissEph.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QWidget>
#include <atomic>
#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTableWidget;
class QToolButton;

namespace zenta {

class ComputeThread;

// The calendar tab: a month grid with each day's events and exact transits
// in compact glyphs, the chosen day's list beside it, arrows for the months,
// "Heute", and filters by kind and body. The month is computed on a thread
// of its own; a click on a line of the day list asks for the chart of that
// moment.
class CalendarView : public QWidget
{
    Q_OBJECT

public:
    CalendarView(const AuInit &settings, const Radix &birth, const EphemerisConfig &ephemeris,
                 QWidget *parent = nullptr);
    ~CalendarView() override;

    void setDisplayZone(const DisplayZone &zone);
    const DisplayZone &displayZone() const { return m_zone; }
    const Radix &birth() const { return m_birth; }

    // Starts computing the month (any day of it) and shows it when ready.
    void showMonth(const QDate &month);
    QDate month() const { return m_month; }
    QDate selectedDay() const { return m_selectedDay; }
    void selectDay(const QDate &day);
    bool isComputing() const { return m_computing; }
    // The failure of the last computation, empty when it succeeded.
    QString failure() const { return m_failure; }

    // Kinds (CalendarEntry::Kind) and bodies hidden by the filters.
    void setKindShown(int kind, bool shown);
    void setBodyShown(int body, bool shown);
    // The entries of the month that pass the filters, in time order.
    QList<CalendarEntry> visibleEntries() const;

    // The month as an iCalendar file (the filters do not apply: a calendar
    // program has filters of its own).
    bool exportCalendar(const QString &path, QString *error) const;

    QString tabTitle() const;

signals:
    // The month is computed and shown.
    void monthShown();
    // A line of the day list was clicked: the chart of that moment.
    void chartRequested(double jd);
    void printRequested();

private:
    struct Computed;
    void build();
    void onComputed(const std::shared_ptr<Computed> &result);
    void refresh();
    void fillDayList();
    void stopWorker();
    void exportClicked();

    AuInit m_settings;
    Radix m_birth;
    EphemerisConfig m_ephemeris;
    DisplayZone m_zone;
    QDate m_month;
    QDate m_selectedDay;
    bool m_computing = false;
    QString m_failure;
    quint64 m_generation = 0;
    double m_begin = 0.0;
    double m_end = 0.0;
    QList<CalendarEvent> m_events;
    QList<TransitPeriod> m_periods;
    QList<CalendarEntry> m_entries;
    QSet<int> m_hiddenKinds;
    QSet<int> m_hiddenBodies;

    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::unique_ptr<ComputeThread> m_worker;

    QLabel *m_monthLabel = nullptr;
    QLabel *m_status = nullptr;
    QTableWidget *m_grid = nullptr;
    QListWidget *m_dayList = nullptr;
    QLabel *m_dayTitle = nullptr;
    QMenu *m_kindMenu = nullptr;
    QMenu *m_bodyMenu = nullptr;
};

} // namespace zenta
