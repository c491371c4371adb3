#pragma once

#include "AuInit.h"
#include "CalendarEvents.h"
#include "DisplayZone.h"
#include "Orte.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TransitCalc.h"
#include "TransitPeriods.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QTimeEdit;

namespace zenta {

class OrteDB;
class TransitJob;

// First step of a transit request: shows whose birth chart is searched, takes
// the period and the step unit, runs the transit search under a cancellable
// progress dialog and keeps its results for the caller.
class TransitDialog : public QDialog
{
    Q_OBJECT

public:
    // Steps beyond this many are still computed, but the progress bar stops
    // counting them (it then stays full).
    static constexpr int MAX_PROGRESS_STEPS = 100000;

    // The search computes with ephemeris, the application's configuration
    // (its threads are handed it, see TransitJob).
    TransitDialog(QWidget *parent, AuInit &settings, const Radix &radix, const EphemerisConfig &ephemeris);

    void loadFromRadix();
    bool validateInput();
    // The typed start and end dates, as the display zone's clock shows them.
    QString startDateText() const;
    QString endDateText() const;
    // The zone the start and end are typed in: the system's zone until
    // another is set. The label beside the fields names it.
    void setDisplayZone(const DisplayZone &zone);
    const DisplayZone &displayZone() const { return m_zone; }
    // The start and end as Julian days (UT), from the display zone's clock.
    double startJd() const;
    double endJd() const;
    void ensureDefaultSelection();
    void calculateTransit();

    // The progress maximum for a search from start to end in this unit: the
    // number of steps, counted up to MAX_PROGRESS_STEPS + 1, at least 1.
    static int progressMaximum(const QDate &startDate, const QTime &startTime, const QDate &endDate,
                               const QTime &endTime, int unit);

    // The place database the place search offers (the application
    // context's); until one is given, the search button is disabled.
    void setPlaceDatabase(OrteDB *places);
    // The place the transit charts are computed for: the birth place until
    // another is chosen in the place search or typed with its exact name. A
    // typed place that the place database does not know is refused.
    Orte transitPlace() const { return m_transitPlace; }
    // Threads computing the steps; all cores unless set.
    void setThreads(int threads) { m_threads = qMax(1, threads); }

    // Results, read by the caller after the dialog was accepted. partner is
    // the transit chart of the first step: the chart's partner in a chart tab.
    Radix partner;
    QList<Radix> transitCharts;
    QList<TransitAspekt> transitHits;
    // The periods of the hits with their exact moments, in the order of the
    // hits; incomplete (periodsComplete false) after a cancel that came
    // before their search ended.
    QList<TransitPeriod> transitPeriods;
    QList<CalendarEvent> transitEvents;
    bool periodsComplete = true;
    // Why the period search failed (the ephemeris could not compute a body
    // between the steps); empty when it did not. The periods are then
    // incomplete as well.
    QString periodFailure;
    QList<QList<bool>> transitSelection;
    bool computed = false;

    bool wasCancelled() const { return m_cancelled; }

signals:
    // Every step of the search once, in order, as the search thread reports
    // them; a receiver may cancel the progress dialog from here, and the
    // result then ends with this step.
    void transitStep(int step);

public slots:
    void onPlaceSearch();
    void onAccept();

private:
    void setupUI();
    void cutResult(TransitJob &job, int steps);

    AuInit &m_settings;
    const Radix &m_radix;
    OrteDB *m_places = nullptr;
    Orte m_transitPlace;
    // Takes the typed place when the place database has a place of exactly
    // that name, else lets the user pick it in the search; false when none
    // was taken.
    bool resolvePlace();
    void applyPlace(QList<Radix> &charts) const;
    QPushButton *m_placeButton = nullptr;
    int m_threads = 1;
    EphemerisConfig m_ephemeris;
    bool m_cancelled = false;

    QLineEdit *m_nameEdit = nullptr;
    QLineEdit *m_placeEdit = nullptr;
    QDateEdit *m_startDate = nullptr;
    QTimeEdit *m_startTime = nullptr;
    QDateEdit *m_endDate = nullptr;
    QTimeEdit *m_endTime = nullptr;
    QButtonGroup *m_stepGroup = nullptr;
    QLabel *m_zoneLabel = nullptr;
    DisplayZone m_zone;
};

} // namespace zenta
