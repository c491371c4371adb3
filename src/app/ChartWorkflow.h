#pragma once

#include "AuInit.h"
#include "CalendarEvents.h"
#include "ChartTechniques.h"
#include "Radix.h"
#include "TransitCalc.h"
#include "TransitPeriods.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace zenta {

class AppContext;

// What the chart type question answers: the chart type and house system go
// into the settings record as the user picked them; a technique comes with
// what it needs.
struct ChartTypeChoice
{
    Technique technique = Technique::Radix;
    // Target moment (progression, solar arc) or search start (lunar return),
    // read in the standard time of the birth place.
    QDateTime target;
    int year = 0;
    // The number of a harmonic chart.
    int harmonic = 5;
    // A return "an einem anderen Ort": the place as the place list has it.
    bool otherPlace = false;
    QString placeName;
    QString placeLand;
    double placeLon = 0.0;
    double placeLat = 0.0;
    double placeZone = 0.0;
};

// What a transit search gave: the first step's chart (the partner of a chart
// tab), every step, the hits and periods, and the period asked for.
struct TransitSearchResult
{
    Radix firstStep;
    QList<Radix> steps;
    QList<TransitAspekt> hits;
    QList<TransitPeriod> periods;
    // The sky's events of the range, the timeline's markers.
    QList<CalendarEvent> events;
    bool periodsComplete = true;
    // Why the period search failed; empty when it did not.
    QString periodFailure;
    bool cancelled = false;
    QString from;
    QString to;
    // The aspect matrix the search offers (rows: transit bodies, columns:
    // birth chart objects).
    QList<QList<bool>> selection;
};

// The user's part of a chart workflow. The window answers with its dialogs;
// a test answers from a script. Every question may be declined, which ends
// the workflow without a change.
class WorkflowQuestions
{
public:
    enum class PersonEdit { Cancelled, Stored, Computed };

    virtual ~WorkflowQuestions() = default;

    // The chart type, house system and technique; choice comes in with the
    // technique offered (the last one chosen). The answer writes the chart
    // type and house system into settings.
    virtual bool chooseChartType(AuInit &settings, ChartTypeChoice &choice) = 0;
    // A stored person; title names which one ("Person 2 auswählen").
    virtual std::optional<RadixFix> choosePerson(const QString &title) = 0;
    // The person form on chart: Computed when the form computed the chart
    // into chart, Stored when it only stored the person.
    virtual PersonEdit editPerson(AuInit &settings, Radix &chart) = 0;
    // The transit search against the computed birth chart.
    virtual bool searchTransits(AuInit &settings, const Radix &birth, TransitSearchResult &result) = 0;
    // Which hits of the aspect matrix the result shows; rows and columns are
    // named after chart (the birth chart with the first step as partner).
    virtual bool chooseTransitSelection(const Radix &chart, QList<QList<bool>> &selection) = 0;
    // A failure with its German reason, or a German warning.
    virtual void showError(const QString &text) = 0;
    virtual void showWarning(const QString &text) = 0;
};

// The chart commands: whom to compute, how, and what to do on a failure. It
// asks through WorkflowQuestions, computes through the chart service and
// hands what it computed on by signal; it shows nothing itself.
class ChartWorkflow : public QObject
{
    Q_OBJECT

public:
    // The context and the questions outlive the workflow.
    ChartWorkflow(AppContext &context, WorkflowQuestions &questions, QObject *parent = nullptr);

    // "Horoskoptyp": type, persons, chart (or technique, or transit search).
    void openChart();
    // "Person erfassen": the person form, then the chart it computed (with a
    // second person for a synastry).
    void enterPerson();
    // "Transite": a one-off transit search for a stored person; the chart
    // type in the settings stays as it is.
    void searchTransits();
    // The person of an open chart edited: the chart computed again, of the
    // same kind, against the same partner, with the tab's settings. False
    // when the edit was cancelled or the chart failed.
    bool editChart(const AuInit &tabSettings, Radix &chart);

    // Once per run: the warning that a body was computed with the library's
    // built-in theory because its file is missing.
    void warnEphemerisFallback();

    // The chart of one transit step: birth against the step, with the
    // separations and partner aspects of that step.
    static Radix transitStepChart(const Radix &birth, const Radix &step, const AuInit &settings);

    // The working chart of the last command.
    Radix &currentChart() { return m_current; }
    const Radix &currentChart() const { return m_current; }

signals:
    void chartComputed(const zenta::Radix &chart);
    void techniqueComputed(const zenta::ChartRequest &request, const zenta::ChartResult &result);
    void transitsFound(const zenta::Radix &birth, const zenta::TransitSearchResult &result,
                       const QList<QList<bool>> &selection);

private:
    enum ChartOutcome { Computed, ChartFailed, PartnerFailed };

    std::optional<RadixFix> choosePerson(const QString &title);
    ChartOutcome computeChart(const ChartRequest &request, Radix &chart, const QString &failure);
    ChartRequest chartRequest(const Radix &chart, int chartType) const;
    void computeTechnique(const ChartTypeChoice &choice);
    void startWorkingChart(const RadixFix &person, int horoTyp);
    void runTransitSearch();

    AppContext &m_context;
    WorkflowQuestions &m_questions;
    AuInit &m_settings;
    Radix m_current;
    bool m_fallbackWarned = false;
    // Offered again next time; not stored, as the settings file knows only
    // the chart types.
    Technique m_lastTechnique = Technique::Radix;
};

} // namespace zenta
