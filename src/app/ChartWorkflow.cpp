#include "ChartWorkflow.h"

#include "AppContext.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "OrteDB.h"
#include "PersonDialog.h"
#include "SwissEph.h"
#include "TimeScale.h"

namespace zenta {

ChartWorkflow::ChartWorkflow(AppContext &context, WorkflowQuestions &questions, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_questions(questions)
    , m_settings(context.settings())
{}

std::optional<RadixFix> ChartWorkflow::choosePerson(const QString &title)
{
    std::optional<RadixFix> person = m_questions.choosePerson(title);
    // The person file keeps no zone id; the place list knows it, so that the
    // chart can name where the offsets came from.
    if (person)
        person->zoneId = PersonDialog::zoneIdOf(*person, *m_context.places());
    return person;
}

ChartWorkflow::ChartOutcome ChartWorkflow::computeChart(const ChartRequest &request, Radix &chart,
                                                        const QString &failure)
{
    ChartService service;
    const ChartService::Outcome outcome = service.computeChart(request, m_settings, chart);
    if (!outcome.failed())
        return Computed;
    const QString text = outcome.onPartner ? tr("Fehler bei der Berechnung der zweiten Person: %1") : failure;
    m_questions.showError(text.arg(outcome.reason));
    return outcome.onPartner ? PartnerFailed : ChartFailed;
}

ChartRequest ChartWorkflow::chartRequest(const Radix &chart, int chartType) const
{
    ChartRequest request;
    request.chartType = chartType;
    request.person = chart.fix;
    request.hausSystem = chart.hausSystem;
    return request;
}

void ChartWorkflow::warnEphemerisFallback()
{
    const QString warning = SwissEph::fallbackWarning();
    if (m_fallbackWarned || warning.isEmpty())
        return;
    m_fallbackWarned = true;
    m_questions.showWarning(tr("%1.\n\nDie Positionen sind weniger genau; bitte die fehlenden Swiss-Ephemeris-Dateien "
                               "installieren.")
                                .arg(warning));
}

void ChartWorkflow::enterPerson()
{
    // A partner left from an earlier chart has no part in the new person's chart.
    m_current.partner.reset();
    if (m_questions.editPerson(m_settings, m_current) != WorkflowQuestions::PersonEdit::Computed)
        return;

    if (m_current.horoTyp == HoroSynastrie) {
        ChartRequest request = chartRequest(m_current, HoroSynastrie);
        const std::optional<RadixFix> partner = choosePerson(tr("Person 2 auswählen"));
        if (!partner)
            return;
        request.partner = *partner;
        request.hasPartner = true;
        if (computeChart(request, m_current, tr("Fehler bei der Berechnung: %1")) != Computed) {
            m_current.partner.reset();
            return;
        }
    }
    // Radix, and Transit as well: entering a person builds the plain birth
    // chart the person form computed; only "Horoskoptyp" starts a transit
    // search.
    emit chartComputed(m_current);
}

void ChartWorkflow::openChart()
{
    ChartTypeChoice choice;
    choice.technique = m_lastTechnique;
    if (!m_questions.chooseChartType(m_settings, choice))
        return;
    m_lastTechnique = choice.technique;
    if (choice.technique != Technique::Radix) {
        computeTechnique(choice);
        m_context.announceSettingsChanged();
        return;
    }

    const int horoTyp = m_settings.horoTyp;
    const std::optional<RadixFix> person =
        choosePerson(horoTyp == HoroSynastrie ? tr("Person 1 auswählen") : tr("Person auswählen"));
    if (!person)
        return;

    startWorkingChart(*person, horoTyp);

    ChartRequest request = chartRequest(m_current, horoTyp);
    if (horoTyp == HoroSynastrie) {
        const std::optional<RadixFix> partner = choosePerson(tr("Person 2 auswählen"));
        if (!partner)
            return;
        request.partner = *partner;
        request.hasPartner = true;
    } else if (horoTyp == HoroTransit) {
        runTransitSearch();
        return;
    }

    const ChartOutcome outcome = computeChart(request, m_current, tr("Fehler bei der Berechnung: %1"));
    if (outcome == PartnerFailed) {
        m_current.partner.reset();
        return;
    }
    if (outcome == Computed)
        emit chartComputed(m_current);
    m_context.announceSettingsChanged();
}

void ChartWorkflow::computeTechnique(const ChartTypeChoice &choice)
{
    ChartRequest request;
    request.technique = choice.technique;
    request.hausSystem = m_settings.hausSystem;
    const bool twoPersons = ChartTechniques::needsPartner(request.technique);
    const std::optional<RadixFix> person = choosePerson(twoPersons ? tr("Person 1 auswählen") : tr("Person auswählen"));
    if (!person)
        return;
    request.person = *person;
    if (twoPersons) {
        const std::optional<RadixFix> partner = choosePerson(tr("Person 2 auswählen"));
        if (!partner)
            return;
        request.partner = *partner;
        request.hasPartner = true;
    }
    // The target is read in the standard time of the birth place.
    const QDateTime &target = choice.target;
    request.targetJd = TimeScale::standardJulianDay(target.date(), target.time(), request.person);
    request.year = choice.year;
    request.harmonic = choice.harmonic;
    if (choice.otherPlace) {
        request.returnAtOtherPlace = true;
        request.returnPlace = choice.placeName;
        request.returnLand = choice.placeLand;
        request.returnLon = choice.placeLon;
        request.returnLat = choice.placeLat;
        request.returnZone = choice.placeZone;
    }
    ChartTechniques techniques;
    ChartResult result;
    const CalcStatus status = techniques.compute(request, m_settings, result);
    if (status.failed()) {
        m_questions.showError(tr("Fehler bei der Berechnung: %1").arg(status.reason));
        return;
    }
    emit techniqueComputed(request, result);
}

// A new working chart for a chosen person: nothing of the previous chart (its
// partner above all) is carried over.
void ChartWorkflow::startWorkingChart(const RadixFix &person, int horoTyp)
{
    m_current.clear();
    m_current.fix = person;
    m_current.partner.reset();
    m_current.hausSystem = quint8(m_settings.hausSystem);
    m_current.horoTyp = quint8(horoTyp);
}

void ChartWorkflow::searchTransits()
{
    const std::optional<RadixFix> person = choosePerson(tr("Person auswählen"));
    if (!person)
        return;
    startWorkingChart(*person, HoroTransit);
    runTransitSearch();
}

void ChartWorkflow::runTransitSearch()
{
    // The birth chart the search runs against: a plain birth chart.
    if (computeChart(chartRequest(m_current, HoroRadix), m_current,
                     tr("Fehler bei der Berechnung des Basis-Radix: %1")) != Computed)
        return;

    TransitSearchResult search;
    if (!m_questions.searchTransits(m_settings, m_current, search))
        return;

    // The same birth chart against the transit moment: only the aspect steps
    // of chart type Transit are still to do.
    m_current.partner = QSharedPointer<Radix>::create(search.firstStep);
    m_current.horoTyp = HoroTransit;
    ChartService::completeChart(m_current, m_settings);

    QList<QList<bool>> selection = search.selection;
    if (!m_questions.chooseTransitSelection(m_current, selection))
        return;

    emit transitsFound(m_current, search, selection);
    m_context.announceSettingsChanged();
    warnEphemerisFallback();
}

Radix ChartWorkflow::transitStepChart(const Radix &birth, const Radix &step, const AuInit &settings)
{
    Radix chart = birth;
    chart.partner = QSharedPointer<Radix>::create(step);
    chart.horoTyp = HoroTransit;
    // Separations and partner aspects belong to this step's chart.
    ChartService::completeChart(chart, settings);
    return chart;
}

bool ChartWorkflow::editChart(const AuInit &tabSettings, Radix &chart)
{
    // The form edits a copy: the tab's person, its chart, its printout and
    // its stored session change together, once the new chart is computed.
    Radix edited = chart;
    AuInit formSettings = tabSettings;
    if (m_questions.editPerson(formSettings, edited) == WorkflowQuestions::PersonEdit::Cancelled)
        return false;
    // "OK" stores the person as well as "Berechnen" does; the tab shows the
    // person either way, computed as the tab's kind of chart against its partner.
    Radix computed = chart;
    computed.fix = edited.fix;
    ChartService service;
    const ChartService::Outcome outcome =
        service.computeChart(ChartService::requestOf(computed), tabSettings, computed);
    if (outcome.failed()) {
        m_questions.showError(tr("Fehler bei der Berechnung: %1").arg(outcome.reason));
        return false;
    }
    chart = computed;
    return true;
}

} // namespace zenta
