// The chart commands without a window: a scripted questions object answers
// what the window's dialogs would ask, and records what was asked.

#include "AppContext.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "ChartWorkflow.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <swephexp.h>

#include <cmath>
#include <memory>

using namespace zenta;

namespace {

RadixFix person(const QString &vorname, const QString &name, int tag, int monat, int jahr, double zeit,
                double breite = 52.52)
{
    RadixFix p;
    p.aktiv = true;
    p.vorname = vorname;
    p.name = name;
    p.ort = QStringLiteral("Berlin");
    p.land = QStringLiteral("D");
    p.tag = qint16(tag);
    p.monat = qint16(monat);
    p.jahr = qint16(jahr);
    p.zeit = zeit;
    p.zeitzone = 1.0f;
    p.laenge = 13.40;
    p.breite = breite;
    return p;
}

const RadixFix ANNA = person(QStringLiteral("Anna"), QStringLiteral("Quellmuster"), 5, 3, 1960, 14.5);
const RadixFix BERND = person(QStringLiteral("Bernd"), QStringLiteral("Quellbeispiel"), 21, 7, 1972, 6.25);
// A damaged stored latitude: no chart can be computed for it.
const RadixFix DAMAGED = person(QStringLiteral("Dora"), QStringLiteral("Quellfehler"), 1, 1, 1980, 12.0, 95.0);

// Answers from a script, in the order asked; a question without an answer
// left is declined. Every question is logged, so a test sees what was asked.
class ScriptedQuestions : public WorkflowQuestions
{
public:
    // Chart type: no value declines.
    std::optional<ChartTypeChoice> chartType;
    int horoTyp = HoroRadix;
    int hausSystem = 1;
    QList<RadixFix> persons;
    // Person form: how it ends; Computed computes the chart of formPerson.
    PersonEdit personEdit = PersonEdit::Cancelled;
    RadixFix formPerson;
    bool transitSearch = false;
    TransitSearchResult transits;
    std::optional<QList<QList<bool>>> transitSelection;

    QStringList asked;
    QStringList errors;
    QStringList warnings;
    ChartTypeChoice offeredType;
    QList<QList<bool>> offeredSelection;
    Radix selectionChart;

    bool chooseChartType(AuInit &settings, ChartTypeChoice &choice) override
    {
        asked << QStringLiteral("Horoskoptyp");
        offeredType = choice;
        if (!chartType)
            return false;
        choice = *chartType;
        settings.horoTyp = qint16(horoTyp);
        settings.hausSystem = qint16(hausSystem);
        return true;
    }
    std::optional<RadixFix> choosePerson(const QString &title) override
    {
        asked << title;
        if (persons.isEmpty())
            return std::nullopt;
        return persons.takeFirst();
    }
    PersonEdit editPerson(AuInit &settings, Radix &chart) override
    {
        asked << QStringLiteral("Person");
        if (personEdit == PersonEdit::Cancelled)
            return personEdit;
        chart.fix = formPerson;
        if (personEdit == PersonEdit::Computed) {
            ChartRequest request;
            request.person = formPerson;
            request.hausSystem = settings.hausSystem;
            ChartService service;
            if (service.computeChart(request, settings, chart).code != ChartCalc::Ok)
                return PersonEdit::Stored;
            chart.horoTyp = quint8(settings.horoTyp);
        }
        return personEdit;
    }
    bool searchTransits(AuInit &, const Radix &birth, TransitSearchResult &result) override
    {
        asked << QStringLiteral("Transite");
        if (birth.planetPos.isEmpty())
            errors << QStringLiteral("search on an uncomputed birth chart");
        if (!transitSearch)
            return false;
        result = transits;
        return true;
    }
    bool chooseTransitSelection(const Radix &chart, QList<QList<bool>> &selection) override
    {
        asked << QStringLiteral("Transitauswahl");
        offeredSelection = selection;
        selectionChart = chart;
        if (!transitSelection)
            return false;
        selection = *transitSelection;
        return true;
    }
    void showError(const QString &text) override
    {
        asked << QStringLiteral("Fehler");
        errors << text;
    }
    void showWarning(const QString &text) override
    {
        asked << QStringLiteral("Warnung");
        warnings << text;
    }
};

// What the workflow handed on.
struct Emitted
{
    QList<Radix> charts;
    QList<ChartRequest> requests;
    QList<ChartResult> results;
    QList<Radix> transitBirths;
    QList<TransitSearchResult> transitSearches;
    QList<QList<QList<bool>>> selections;
    int settingsAnnounced = 0;

    Emitted(ChartWorkflow &workflow, AppContext &context)
    {
        QObject::connect(&workflow, &ChartWorkflow::chartComputed, [this](const Radix &c) { charts << c; });
        QObject::connect(&workflow, &ChartWorkflow::techniqueComputed,
                         [this](const ChartRequest &request, const ChartResult &result) {
                             requests << request;
                             results << result;
                         });
        QObject::connect(
            &workflow, &ChartWorkflow::transitsFound,
            [this](const Radix &birth, const TransitSearchResult &search, const QList<QList<bool>> &selection) {
                transitBirths << birth;
                transitSearches << search;
                selections << selection;
            });
        QObject::connect(&context, &AppContext::settingsChanged, [this] { ++settingsAnnounced; });
    }
};

// The Sun's longitude for a person's birth moment, from the library itself.
double sunOf(const RadixFix &p)
{
    const double jd = swe_julday(p.jahr, p.monat, p.tag, p.zeit - p.zeitzone - p.sommerzeit, SE_GREG_CAL);
    double xx[6];
    char err[AS_MAXCH];
    swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH, xx, err);
    return xx[0];
}

double arcDiff(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

} // namespace

Q_DECLARE_METATYPE(zenta::RadixFix)

class TestChartWorkflow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void openChart_data();
    void openChart();
    void openChartFailures_data();
    void openChartFailures();
    void openTechnique();
    void techniqueFailureShowsReason();
    void transitSearch_data();
    void transitSearch();
    void enterPerson_data();
    void enterPerson();
    void editChart_data();
    void editChart();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppContext> m_ctx;
};

void TestChartWorkflow::initTestCase()
{
    if (!QFile::exists(QStringLiteral(VELMORA_EPHE_DIR)))
        QSKIP("the ephemeris directory of the build is missing");
    swe_set_ephe_path(VELMORA_EPHE_DIR);
}

void TestChartWorkflow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    for (const char *name :
         {"default.dat", "zentager.dat", "zentager.tz", "zentaorg.dat", "zentaorg.tz", "europa.dat", "europa.tz"}) {
        const QString source = QStringLiteral(VELMORA_SOURCE_DIR "/data/") + QString::fromLatin1(name);
        if (QFile::exists(source)) {
            const QString target = m_dir->filePath(QString::fromLatin1(name));
            QVERIFY(QFile::copy(source, target));
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    m_ctx = std::make_unique<AppContext>();
    m_ctx->setEpheDir(QStringLiteral(VELMORA_EPHE_DIR));
    m_ctx->setDataDir(m_dir->path());
    QVERIFY(m_ctx->loadSettings());
    QVERIFY(m_ctx->loadPlaces() > 0);
}

void TestChartWorkflow::openChart_data()
{
    QTest::addColumn<int>("horoTyp");
    QTest::addColumn<bool>("typeAnswered");
    QTest::addColumn<int>("personsGiven");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("computed");

    QTest::newRow("birth chart") << int(HoroRadix) << true << 1 << QStringList{"Horoskoptyp", "Person auswählen"}
                                 << true;
    QTest::newRow("synastry") << int(HoroSynastrie) << true << 2
                              << QStringList{"Horoskoptyp", "Person 1 auswählen", "Person 2 auswählen"} << true;
    QTest::newRow("type declined") << int(HoroRadix) << false << 1 << QStringList{"Horoskoptyp"} << false;
    QTest::newRow("person declined") << int(HoroRadix) << true << 0 << QStringList{"Horoskoptyp", "Person auswählen"}
                                     << false;
    QTest::newRow("second person declined")
        << int(HoroSynastrie) << true << 1 << QStringList{"Horoskoptyp", "Person 1 auswählen", "Person 2 auswählen"}
        << false;
}

void TestChartWorkflow::openChart()
{
    QFETCH(int, horoTyp);
    QFETCH(bool, typeAnswered);
    QFETCH(int, personsGiven);
    QFETCH(QStringList, asked);
    QFETCH(bool, computed);

    ScriptedQuestions questions;
    if (typeAnswered)
        questions.chartType = ChartTypeChoice();
    questions.horoTyp = horoTyp;
    questions.hausSystem = 1;
    questions.persons = QList<RadixFix>{ANNA, BERND}.mid(0, personsGiven);
    ChartWorkflow workflow(*m_ctx, questions);
    Emitted emitted(workflow, *m_ctx);

    workflow.openChart();
    QCOMPARE(questions.asked, asked);
    QVERIFY2(questions.errors.isEmpty(), qPrintable(questions.errors.join(QLatin1Char('\n'))));
    QCOMPARE(emitted.charts.size(), computed ? 1 : 0);
    QCOMPARE(emitted.settingsAnnounced, computed ? 1 : 0);
    if (!computed)
        return;
    const Radix &chart = emitted.charts.first();
    QCOMPARE(chart.fix.vorname, ANNA.vorname);
    QCOMPARE(int(chart.horoTyp), horoTyp);
    QVERIFY(arcDiff(chart.planetPos[0], sunOf(ANNA)) < 1e-4);
    // The place list names the zone of the birth place.
    QCOMPARE(chart.fix.zoneId, QStringLiteral("Europe/Berlin"));
    if (horoTyp == HoroSynastrie) {
        QVERIFY(chart.partner);
        QCOMPARE(chart.partner->fix.vorname, BERND.vorname);
        QVERIFY(arcDiff(chart.partner->planetPos[0], sunOf(BERND)) < 1e-4);
    } else {
        QVERIFY(!chart.partner);
    }
    QCOMPARE(workflow.currentChart().fix.vorname, ANNA.vorname);
}

void TestChartWorkflow::openChartFailures_data()
{
    QTest::addColumn<int>("horoTyp");
    QTest::addColumn<RadixFix>("first");
    QTest::addColumn<RadixFix>("second");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("announced");

    QTest::newRow("own chart") << int(HoroRadix) << DAMAGED << BERND << QStringLiteral("Fehler bei der Berechnung: ")
                               << 1;
    QTest::newRow("second person") << int(HoroSynastrie) << ANNA << DAMAGED
                                   << QStringLiteral("Fehler bei der Berechnung der zweiten Person: ") << 0;
    QTest::newRow("birth chart of a transit search")
        << int(HoroTransit) << DAMAGED << BERND << QStringLiteral("Fehler bei der Berechnung des Basis-Radix: ") << 0;
}

// A chart that cannot be computed is said with its code and German reason,
// and nothing is handed on; a failed partner leaves no partner behind.
void TestChartWorkflow::openChartFailures()
{
    QFETCH(int, horoTyp);
    QFETCH(RadixFix, first);
    QFETCH(RadixFix, second);
    QFETCH(QString, error);
    QFETCH(int, announced);

    ScriptedQuestions questions;
    questions.chartType = ChartTypeChoice();
    questions.horoTyp = horoTyp;
    questions.persons = {first, second};
    ChartWorkflow workflow(*m_ctx, questions);
    Emitted emitted(workflow, *m_ctx);

    workflow.openChart();
    QCOMPARE(questions.errors.size(), 1);
    QVERIFY2(questions.errors.first().startsWith(error), qPrintable(questions.errors.first()));
    // The code is followed by its reason, never left as a bare number.
    QVERIFY2(questions.errors.first().section(QStringLiteral(": "), 1).trimmed().size() > 2,
             qPrintable(questions.errors.first()));
    QCOMPARE(questions.asked.last(), QStringLiteral("Fehler"));
    QVERIFY(!questions.asked.contains(QStringLiteral("Transite")));
    QVERIFY(emitted.charts.isEmpty());
    QVERIFY(emitted.transitBirths.isEmpty());
    QCOMPARE(emitted.settingsAnnounced, announced);
    QVERIFY(!workflow.currentChart().partner);
}

void TestChartWorkflow::openTechnique()
{
    // A solar return for 2001, searched from a target read in the standard
    // time of the birth place.
    ScriptedQuestions questions;
    ChartTypeChoice choice;
    choice.technique = Technique::SolarReturn;
    choice.target = QDateTime(QDate(2000, 6, 1), QTime(12, 30));
    choice.year = 2001;
    questions.chartType = choice;
    questions.hausSystem = 1;
    questions.persons = {ANNA};
    ChartWorkflow workflow(*m_ctx, questions);
    Emitted emitted(workflow, *m_ctx);

    workflow.openChart();
    QCOMPARE(questions.asked, (QStringList{"Horoskoptyp", "Person auswählen"}));
    QVERIFY2(questions.errors.isEmpty(), qPrintable(questions.errors.join(QLatin1Char('\n'))));
    QCOMPARE(emitted.requests.size(), 1);
    QCOMPARE(emitted.settingsAnnounced, 1);
    const ChartRequest &request = emitted.requests.first();
    QVERIFY(request.technique == Technique::SolarReturn);
    QCOMPARE(request.year, 2001);
    QCOMPARE(request.person.zoneId, QStringLiteral("Europe/Berlin"));
    QVERIFY(std::fabs(request.targetJd - swe_julday(2000, 6, 1, 12.5 - 1.0, SE_GREG_CAL)) < 1e-9);
    // The return's Sun stands where the birth Sun stood.
    const ChartResult &result = emitted.results.first();
    QVERIFY(arcDiff(result.chart.planetPos[0], sunOf(ANNA)) < 1e-3);
    QCOMPARE(QDate::fromJulianDay(qint64(std::floor(result.jd + 0.5))).year(), 2001);

    // The next question offers the technique chosen last.
    questions.chartType.reset();
    workflow.openChart();
    QVERIFY(questions.offeredType.technique == Technique::SolarReturn);
    QCOMPARE(emitted.requests.size(), 1);
}

void TestChartWorkflow::techniqueFailureShowsReason()
{
    // A composite needs both persons' charts; the second cannot be computed.
    ScriptedQuestions questions;
    ChartTypeChoice choice;
    choice.technique = Technique::Composite;
    choice.target = QDateTime(QDate(2000, 6, 1), QTime(12, 0));
    questions.chartType = choice;
    questions.persons = {ANNA, DAMAGED};
    ChartWorkflow workflow(*m_ctx, questions);
    Emitted emitted(workflow, *m_ctx);

    workflow.openChart();
    QCOMPARE(questions.asked, (QStringList{"Horoskoptyp", "Person 1 auswählen", "Person 2 auswählen", "Fehler"}));
    QVERIFY2(questions.errors.first().startsWith(QStringLiteral("Fehler bei der Berechnung: ")),
             qPrintable(questions.errors.first()));
    QVERIFY2(questions.errors.first().section(QStringLiteral(": "), 1).size() > 2,
             qPrintable(questions.errors.first()));
    QVERIFY(emitted.requests.isEmpty());
}

void TestChartWorkflow::transitSearch_data()
{
    QTest::addColumn<bool>("fromChartType");
    QTest::addColumn<bool>("searched");
    QTest::addColumn<bool>("selected");

    QTest::newRow("chart type Transit") << true << true << true;
    QTest::newRow("one-off search") << false << true << true;
    QTest::newRow("search cancelled") << false << false << true;
    QTest::newRow("selection cancelled") << true << true << false;
}

void TestChartWorkflow::transitSearch()
{
    QFETCH(bool, fromChartType);
    QFETCH(bool, searched);
    QFETCH(bool, selected);

    // The search itself is the window's: its answer is a step chart and a
    // selection matrix, which the workflow puts against the birth chart.
    Radix step;
    ChartRequest stepRequest;
    stepRequest.person = person(QStringLiteral("Transit"), QString(), 1, 1, 2024, 12.0);
    ChartService service;
    QCOMPARE(service.computeChart(stepRequest, m_ctx->settings(), step).code, int(ChartCalc::Ok));

    ScriptedQuestions questions;
    questions.chartType = ChartTypeChoice();
    questions.horoTyp = HoroTransit;
    questions.persons = {ANNA};
    questions.transitSearch = searched;
    questions.transits.firstStep = step;
    questions.transits.steps = {step};
    questions.transits.selection = {{true, false}, {false, true}};
    if (selected)
        questions.transitSelection = QList<QList<bool>>{{false, false}, {true, true}};
    const int typeBefore = m_ctx->settings().horoTyp;
    ChartWorkflow workflow(*m_ctx, questions);
    Emitted emitted(workflow, *m_ctx);

    if (fromChartType)
        workflow.openChart();
    else
        workflow.searchTransits();
    QStringList asked;
    if (fromChartType)
        asked << QStringLiteral("Horoskoptyp");
    asked << QStringLiteral("Person auswählen") << QStringLiteral("Transite");
    if (searched)
        asked << QStringLiteral("Transitauswahl");
    QCOMPARE(questions.asked, asked);
    QVERIFY2(questions.errors.isEmpty(), qPrintable(questions.errors.join(QLatin1Char('\n'))));
    // The one-off search leaves the chart type as it was.
    if (!fromChartType)
        QCOMPARE(int(m_ctx->settings().horoTyp), typeBefore);

    const bool shown = searched && selected;
    QCOMPARE(emitted.transitBirths.size(), shown ? 1 : 0);
    QCOMPARE(emitted.settingsAnnounced, shown ? 1 : 0);
    if (searched) {
        // The matrix is offered as the search left it, for the birth chart
        // against the first step.
        QCOMPARE(questions.offeredSelection, questions.transits.selection);
        QVERIFY(questions.selectionChart.partner);
        QCOMPARE(questions.selectionChart.partner->jd, step.jd);
        QCOMPARE(int(questions.selectionChart.horoTyp), int(HoroTransit));
    }
    if (!shown)
        return;
    const Radix &birth = emitted.transitBirths.first();
    QCOMPARE(birth.fix.vorname, ANNA.vorname);
    QVERIFY(arcDiff(birth.planetPos[0], sunOf(ANNA)) < 1e-4);
    QVERIFY(birth.partner);
    QCOMPARE(birth.partner->jd, step.jd);
    QCOMPARE(emitted.selections.first(), *questions.transitSelection);
    QCOMPARE(emitted.transitSearches.first().steps.size(), 1);

    // A step's chart: the birth chart against that step, of type Transit.
    const Radix stepChart = ChartWorkflow::transitStepChart(birth, step, m_ctx->settings());
    QCOMPARE(int(stepChart.horoTyp), int(HoroTransit));
    QVERIFY(stepChart.partner && stepChart.partner.data() != birth.partner.data());
    QCOMPARE(stepChart.partner->jd, step.jd);
    QCOMPARE(stepChart.fix.vorname, ANNA.vorname);
}

void TestChartWorkflow::enterPerson_data()
{
    QTest::addColumn<int>("horoTyp");
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("personsGiven");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("computed");

    using E = WorkflowQuestions::PersonEdit;
    QTest::newRow("computed") << int(HoroRadix) << int(E::Computed) << 0 << QStringList{"Person"} << true;
    QTest::newRow("only stored") << int(HoroRadix) << int(E::Stored) << 0 << QStringList{"Person"} << false;
    QTest::newRow("cancelled") << int(HoroRadix) << int(E::Cancelled) << 0 << QStringList{"Person"} << false;
    // Chart type Transit builds the plain birth chart here.
    QTest::newRow("transit type") << int(HoroTransit) << int(E::Computed) << 0 << QStringList{"Person"} << true;
    QTest::newRow("synastry") << int(HoroSynastrie) << int(E::Computed) << 1
                              << QStringList{"Person", "Person 2 auswählen"} << true;
    QTest::newRow("synastry, second declined")
        << int(HoroSynastrie) << int(E::Computed) << 0 << QStringList{"Person", "Person 2 auswählen"} << false;
}

void TestChartWorkflow::enterPerson()
{
    QFETCH(int, horoTyp);
    QFETCH(int, edit);
    QFETCH(int, personsGiven);
    QFETCH(QStringList, asked);
    QFETCH(bool, computed);

    m_ctx->settings().horoTyp = qint16(horoTyp);
    ScriptedQuestions questions;
    questions.personEdit = WorkflowQuestions::PersonEdit(edit);
    questions.formPerson = ANNA;
    questions.persons = QList<RadixFix>{BERND}.mid(0, personsGiven);
    ChartWorkflow workflow(*m_ctx, questions);
    Emitted emitted(workflow, *m_ctx);

    workflow.enterPerson();
    QCOMPARE(questions.asked, asked);
    QVERIFY(questions.errors.isEmpty());
    QCOMPARE(emitted.charts.size(), computed ? 1 : 0);
    if (!computed)
        return;
    const Radix &chart = emitted.charts.first();
    QCOMPARE(chart.fix.vorname, ANNA.vorname);
    QVERIFY(arcDiff(chart.planetPos[0], sunOf(ANNA)) < 1e-4);
    QCOMPARE(bool(chart.partner), horoTyp == HoroSynastrie);
    if (chart.partner)
        QVERIFY(arcDiff(chart.partner->planetPos[0], sunOf(BERND)) < 1e-4);

    // A partner of the last chart has no part in the next person's chart.
    questions.asked.clear();
    questions.personEdit = WorkflowQuestions::PersonEdit::Cancelled;
    workflow.enterPerson();
    QVERIFY(!workflow.currentChart().partner);
}

void TestChartWorkflow::editChart_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<RadixFix>("edited");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("error");

    using E = WorkflowQuestions::PersonEdit;
    QTest::newRow("cancelled") << int(E::Cancelled) << BERND << false << false;
    // "OK" stores the person; the chart is computed all the same.
    QTest::newRow("stored") << int(E::Stored) << BERND << true << false;
    QTest::newRow("computed") << int(E::Computed) << BERND << true << false;
    QTest::newRow("cannot be computed") << int(E::Stored) << DAMAGED << false << true;
}

// The person of an open synastry edited: the chart is computed again for the
// new person, against the same partner, or stays as it was.
void TestChartWorkflow::editChart()
{
    QFETCH(int, edit);
    QFETCH(RadixFix, edited);
    QFETCH(bool, changed);
    QFETCH(bool, error);

    ChartRequest request;
    request.chartType = HoroSynastrie;
    request.person = ANNA;
    request.partner = BERND;
    request.hasPartner = true;
    request.hausSystem = 1;
    Radix chart;
    ChartService service;
    QCOMPARE(service.computeChart(request, m_ctx->settings(), chart).code, int(ChartCalc::Ok));
    const Radix before = chart;

    ScriptedQuestions questions;
    questions.personEdit = WorkflowQuestions::PersonEdit(edit);
    questions.formPerson = edited;
    ChartWorkflow workflow(*m_ctx, questions);
    QCOMPARE(workflow.editChart(m_ctx->settings(), chart), changed);
    QCOMPARE(questions.errors.size(), error ? 1 : 0);
    if (error)
        QVERIFY2(questions.errors.first().startsWith(QStringLiteral("Fehler bei der Berechnung: ")),
                 qPrintable(questions.errors.first()));
    QVERIFY(chart.partner);
    QCOMPARE(chart.partner->fix.vorname, BERND.vorname);
    QCOMPARE(int(chart.horoTyp), int(HoroSynastrie));
    const RadixFix &shown = changed ? edited : ANNA;
    QCOMPARE(chart.fix.vorname, shown.vorname);
    QVERIFY(arcDiff(chart.planetPos[0], sunOf(shown)) < 1e-4);
    if (!changed)
        QCOMPARE(chart.planetPos[0], before.planetPos[0]);
}

QTEST_GUILESS_MAIN(TestChartWorkflow)
#include "tst_chartworkflow.moc"
