#include "RadixWindow.h"
#include "DateText.h"

#include "AspectGrid.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "ChartWidget.h"
#include "DispositorDiagram.h"
#include "HtmlItemDelegate.h"
#include "Names.h"
#include "TechniqueNames.h"
#include "TimeScale.h"
#include "ZodiacNames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <utility>

namespace zenta {

namespace {

// A spin box whose steps are handed to the window, which carries them into
// the neighbouring fields; typing still sets the value itself. Both
// directions stay open at the range's ends: a step beyond 59 minutes is the
// next hour.
class ClockSpinBox : public QSpinBox
{
public:
    ClockSpinBox(QWidget *parent, std::function<void(int)> onStep)
        : QSpinBox(parent)
        , m_onStep(std::move(onStep))
    {}

    void stepBy(int steps) override { m_onStep(steps); }

protected:
    StepEnabled stepEnabled() const override { return isReadOnly() ? StepNone : StepUpEnabled | StepDownEnabled; }

private:
    std::function<void(int)> m_onStep;
};

// The year range of the steppers: the installed ephemeris decides which of
// these years can be computed, a step it refuses leaves the chart as it was.
constexpr int YEAR_MIN = 1;
constexpr int YEAR_MAX = 9999;
// The side panel's share of the tab's width, as a splitter size: only the
// proportion to the wheel's share counts.
constexpr int PANEL_SHARE = 1000;

} // namespace

RadixWindow::RadixWindow(QWidget *parent, const AuInit &settings, const Radix &chart)
    : QWidget(parent)
    , m_settings(settings)
    , m_chart(chart)
{
    setupUI();
    updateDisplay();
    updateTimeSpinBoxes();
}

void RadixWindow::setupUI()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    QWidget *chartStack = setupChartStack(splitter);
    m_chartWidget->setSettings(m_settings);
    connect(m_chartWidget, &ChartWidget::planetClicked, this, &RadixWindow::onPlanetClicked);
    connect(m_chartWidget, &ChartWidget::houseClicked, this, &RadixWindow::onHouseClicked);
    connect(m_chartWidget, &ChartWidget::aspectClicked, this, &RadixWindow::onAspectClicked);
    splitter->addWidget(chartStack);

    auto *panel = new QWidget(splitter);
    auto *panelLayout = new QVBoxLayout(panel);
    setupViewSwitch(panel, panelLayout);

    m_list = new QListWidget(panel);
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setMinimumWidth(200);
    m_list->setItemDelegate(new HtmlItemDelegate(m_list));
    connect(m_list, &QListWidget::itemClicked, this, &RadixWindow::onListItemClicked);
    panelLayout->addWidget(m_list);

    auto *buttonRow = new QHBoxLayout;
    m_datenButton = new QPushButton(tr("Daten"), panel);
    m_positionenButton = new QPushButton(tr("Positionen"), panel);
    m_aspekteButton = new QPushButton(tr("Aspekte"), panel);
    m_datenButton->setObjectName(QStringLiteral("datenButton"));
    m_positionenButton->setObjectName(QStringLiteral("positionenButton"));
    m_aspekteButton->setObjectName(QStringLiteral("aspekteButton"));
    connect(m_datenButton, &QPushButton::clicked, this, &RadixWindow::onDatenClicked);
    connect(m_positionenButton, &QPushButton::clicked, this, &RadixWindow::onPositionenClicked);
    connect(m_aspekteButton, &QPushButton::clicked, this, &RadixWindow::onAspekteClicked);
    buttonRow->addWidget(m_datenButton);
    buttonRow->addWidget(m_positionenButton);
    buttonRow->addWidget(m_aspekteButton);
    setupAspectGrid(panel, panelLayout, buttonRow);
    panelLayout->addLayout(buttonRow);
    setupAnalysisButtons(panel, panelLayout);

    auto *timePanel = new QVBoxLayout;
    timePanel->setContentsMargins(0, 5, 0, 0);
    timePanel->setSpacing(2);
    m_neuButton = new QPushButton(tr("Neu"), panel);
    m_neuButton->setObjectName(QStringLiteral("neuButton"));
    m_neuButton->setMaximumWidth(40);

    // Both rows share one spacing and the label row starts after the width of
    // "Neu", so each label stands above its spin box.
    constexpr int rowSpacing = 4;
    auto *labelRow = new QHBoxLayout;
    labelRow->setSpacing(rowSpacing);
    labelRow->addSpacing(m_neuButton->maximumWidth() + rowSpacing);
    for (const QString &text : {tr("Min"), tr("Stunde"), tr("Tag"), tr("Monat"), tr("Jahr")})
        labelRow->addWidget(new QLabel(text, panel), 1);
    timePanel->addLayout(labelRow);

    auto *spinRow = new QHBoxLayout;
    spinRow->setSpacing(rowSpacing);
    connect(m_neuButton, &QPushButton::clicked, this, &RadixWindow::onNeuClicked);
    spinRow->addWidget(m_neuButton);
    auto makeSpinBox = [this, panel](const char *name, int min, int max, ClockUnit unit) {
        auto *spin = new ClockSpinBox(panel, [this, unit](int steps) { stepClock(unit, steps); });
        spin->setObjectName(QLatin1String(name));
        spin->setRange(min, max);
        // A typed value counts once it is complete (Enter or leaving the
        // field), not at every digit.
        spin->setKeyboardTracking(false);
        return spin;
    };
    m_minuteSpin = makeSpinBox("minuteSpin", 0, 59, ClockUnit::Minute);
    m_hourSpin = makeSpinBox("hourSpin", 0, 23, ClockUnit::Hour);
    m_daySpin = makeSpinBox("daySpin", 1, 31, ClockUnit::Day);
    m_monthSpin = makeSpinBox("monthSpin", 1, 12, ClockUnit::Month);
    m_yearSpin = makeSpinBox("yearSpin", YEAR_MIN, YEAR_MAX, ClockUnit::Year);
    connect(m_minuteSpin, &QSpinBox::valueChanged, this, &RadixWindow::onMinuteChanged);
    connect(m_hourSpin, &QSpinBox::valueChanged, this, &RadixWindow::onHourChanged);
    connect(m_daySpin, &QSpinBox::valueChanged, this, &RadixWindow::onDayChanged);
    connect(m_monthSpin, &QSpinBox::valueChanged, this, &RadixWindow::onMonthChanged);
    connect(m_yearSpin, &QSpinBox::valueChanged, this, &RadixWindow::onYearChanged);
    for (QSpinBox *spin : {m_minuteSpin, m_hourSpin, m_daySpin, m_monthSpin, m_yearSpin})
        spinRow->addWidget(spin, 1);
    timePanel->addLayout(spinRow);
    panelLayout->addLayout(timePanel);

    splitter->addWidget(panel);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    // The splitter keeps the proportion of its parts when the window is
    // resized, so the proportion set here lasts: two thirds for the wheel
    // (which is as large as the height allows on a landscape screen anyway)
    // and a third for the panel, so that its longest rows (a birth's time
    // origin such as "Europe/Berlin, doppelte Sommerzeit (MEHSZ)") fit a
    // 1366-pixel screen.
    splitter->setSizes({2 * PANEL_SHARE, PANEL_SHARE});
}

void RadixWindow::setRadix(const Radix &chart)
{
    m_chart = chart;
    updateDisplay();
}

void RadixWindow::setTransitSelection(const ChartWheel::Selection &selection)
{
    m_selection = selection;
    m_chartWidget->setTransitSelection(selection);
}

void RadixWindow::applyDisplaySettings(const AuInit &settings)
{
    // The aspects to the cusps exist only for the kinds and the "Häuser"
    // switch they were computed with: compute them again now, so a switch
    // shows its effect at once rather than after the next time step.
    const bool switchesChanged = m_settings.aspektFlags != settings.aspektFlags;
    m_settings.aspektFlags = settings.aspektFlags;
    // The minor kinds are looked for only while switched on: a change of
    // their switches or orbs completes the chart again with the tab's orbs.
    bool minorChanged = false;
    for (int m = 0; m < MINOR_ASPECT_COUNT; ++m) {
        const MinorAspectSetting &now = settings.options.minorAspects[size_t(m)];
        const MinorAspectSetting &before = m_settings.options.minorAspects[size_t(m)];
        minorChanged = minorChanged || now.enabled != before.enabled || now.orb != before.orb;
    }
    m_settings.options.minorAspects = settings.options.minorAspects;
    // The analysis is read off the computed chart when a list is filled:
    // its settings take effect at once, with no new computation.
    m_settings.options.parallelOrb = settings.options.parallelOrb;
    m_settings.options.fixedStarOrb = settings.options.fixedStarOrb;
    m_settings.options.rulership = settings.options.rulership;
    m_settings.options.voidWithModernPlanets = settings.options.voidWithModernPlanets;
    if (minorChanged)
        ChartService::completeChart(m_chart, m_settings);
    else if (switchesChanged)
        ChartCalc::calcHouseAspects(m_chart,
                                    ChartService::houseOrbs(m_chart.horoTyp, !m_chart.partner.isNull(), m_settings),
                                    m_settings.aspektFlags, AspectRules::minorOrbs(m_settings.options));
    m_settings.teilungFlags = settings.teilungFlags;
    m_settings.planetFarben = settings.planetFarben;
    m_settings.aspektFarben = settings.aspektFarben;
    m_settings.bildschirmFarben = settings.bildschirmFarben;
    m_settings.druckFarben = settings.druckFarben;
    m_settings.radixStil = settings.radixStil;
    // The dial's size, its orb and the Uranian points only change what is shown.
    m_settings.options.dialSize = settings.options.dialSize;
    m_settings.options.midpointOrb = settings.options.midpointOrb;
    m_settings.options.uranian = settings.options.uranian;
    m_chartWidget->setSettings(m_settings);
    refresh(false);
}

QString RadixWindow::personName(const RadixFix &person)
{
    QString text = person.vorname;
    if (!person.name.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + person.name;
    return text;
}

QString RadixWindow::dateText(const RadixFix &person)
{
    return DateText::date(person.tag, person.monat, person.jahr);
}

QString RadixWindow::getTabTitle() const
{
    // A sidereal chart says so in its title: its longitudes differ from the
    // usual ones by the ayanamsa.
    QString title = baseTabTitle();
    if (!m_chart.sidereal)
        return title;
    return tr("%1 – %2").arg(title, ZodiacNames::chartZodiacText(m_chart));
}

QString RadixWindow::baseTabTitle() const
{
    if (m_hasTechnique)
        return TechniqueNames::chartTitle(m_request, m_result);
    auto nameOf = [](const RadixFix &person) {
        const QString name = personName(person);
        return name.isEmpty() ? Names::chartType(HoroRadix) : name;
    };
    if (isSynastrie())
        return tr("%1: %2 / %3")
            .arg(Names::chartType(HoroSynastrie), nameOf(m_chart.fix), nameOf(m_chart.partner->fix));
    if (isTransit())
        return tr("%1: %2 (%3)")
            .arg(Names::chartType(HoroTransit), nameOf(m_chart.fix), dateText(m_chart.partner->fix));
    QString title = nameOf(m_chart.fix);
    // Where Porphyry stood in for the chosen system, the title names it.
    const QString system = Names::houseSystemShort(m_chart.hausSystemUsed());
    if (!system.isEmpty())
        title += QStringLiteral(" (%1)").arg(system);
    return title;
}

void RadixWindow::updateDisplay()
{
    refresh(true);
}

void RadixWindow::refresh(bool resetPartnerAspects)
{
    m_analysisValid = false;
    m_chartWidget->setRadix(m_chart);
    if (hasPartner()) {
        m_chartWidget->setPartner(m_chart.partner.data());
        if (resetPartnerAspects)
            m_showPartnerAspects = true;
        m_chartWidget->setShowSynastrieAspects(m_showPartnerAspects);
        m_chartWidget->setPartnerHousesShown(showsPartnerHouses());
        if (!m_selection.isEmpty())
            m_chartWidget->setTransitSelection(m_selection);
    } else {
        m_chartWidget->setPartner(nullptr);
        m_chartWidget->setPartnerHousesShown(false);
        m_showPartnerAspects = false;
        m_chartWidget->setShowSynastrieAspects(false);
    }
    fillCurrentList();
    updateDial();

    const QString title = m_chart.fix.name.isEmpty() ? Names::chartType(HoroRadix)
                                                     : m_chart.fix.vorname + QLatin1Char(' ') + m_chart.fix.name;
    setWindowTitle(tr("Velmora - ") + title);
}

void RadixWindow::fillCurrentList()
{
    showAspectGrid(m_listMode == AspektgitterList);
    m_dispositorDiagram->hide();
    switch (m_listMode) {
    case AspektgitterList: fillAspectGrid(); break;
    case PositionenList: fillPositionenList(); break;
    case AspekteList: fillAspekteList(); break;
    case FigurenList: fillFigurenList(); break;
    case DeklinationenList: fillDeklinationenList(); break;
    case WuerdenList: fillWuerdenList(); break;
    case FixsterneList: fillFixsterneList(); break;
    default: fillDatenList(); break;
    }
}

void RadixWindow::setTechnique(const ChartRequest &request, const ChartResult &result)
{
    m_hasTechnique = true;
    m_request = request;
    m_result = result;
    m_chart = result.displayChart();
    // The person of a technique chart is not edited here: the chart is derived
    // from the stored person, and "Neu" would change only one of its charts.
    m_neuButton->setEnabled(false);
    updateDisplay();
    updateTimeSpinBoxes();
}

namespace {
bool movesTarget(Technique technique)
{
    return technique == Technique::Progression || technique == Technique::SolarArc ||
           technique == Technique::LunarReturn;
}
} // namespace

void RadixWindow::updateTechniqueSpinBoxes()
{
    const Technique technique = m_request.technique;
    const bool target = movesTarget(technique);
    const bool year = target || technique == Technique::SolarReturn;
    m_minuteSpin->setEnabled(target);
    m_hourSpin->setEnabled(target);
    m_daySpin->setEnabled(target);
    m_monthSpin->setEnabled(target);
    m_yearSpin->setEnabled(year);
    if (technique == Technique::SolarReturn) {
        m_yearSpin->setValue(m_request.year);
    } else if (target) {
        // The target in the standard time of the birth place, as entered.
        int y = 0, mo = 0, d = 0;
        double hours = 0.0;
        TimeScale::toLocal(m_request.targetJd, m_request.person.zeitzone, y, mo, d, hours);
        const int minutes = int(std::lround(hours * 60.0));
        m_minuteSpin->setValue(std::min(minutes % 60, 59));
        m_hourSpin->setValue(std::min(minutes / 60, 23));
        m_daySpin->setValue(d);
        m_monthSpin->setValue(mo);
        m_yearSpin->setValue(y);
    }
}

ClockFields RadixWindow::shownClock() const
{
    ClockFields clock;
    clock.year = m_yearSpin->value();
    clock.month = m_monthSpin->value();
    clock.day = m_daySpin->value();
    clock.hour = m_hourSpin->value();
    clock.minute = m_minuteSpin->value();
    return clock;
}

void RadixWindow::stepClock(ClockUnit unit, int steps)
{
    if (m_hasTechnique && m_request.technique == Technique::SolarReturn && unit != ClockUnit::Year)
        return;
    ClockFields clock = shownClock();
    if (!Calculations::stepClock(clock, unit, steps) || clock.year < YEAR_MIN || clock.year > YEAR_MAX)
        return;
    moveTo(clock, unit);
}

void RadixWindow::setClockField(ClockUnit unit)
{
    if (m_updating)
        return;
    // The typed value is taken as it is, also a day the month lacks: the
    // computation then refuses it and the chart stays.
    moveTo(shownClock(), unit);
}

void RadixWindow::moveTo(const ClockFields &clock, ClockUnit unit)
{
    if (m_hasTechnique) {
        moveTechnique(clock);
        return;
    }
    if (movesPartner()) {
        movePartner(clock, unit);
        return;
    }
    RadixFix &fix = m_chart.fix;
    if (unit == ClockUnit::Minute || unit == ClockUnit::Hour)
        fix.zeit = clock.hour + clock.minute / 60.0;
    fix.tag = qint16(clock.day);
    fix.monat = qint16(clock.month);
    fix.jahr = qint16(clock.year);
    recalculate();
    updateTimeSpinBoxes();
}

void RadixWindow::moveTechnique(const ClockFields &clock)
{
    if (m_request.technique == Technique::SolarReturn) {
        m_request.year = clock.year;
    } else if (movesTarget(m_request.technique)) {
        // A typed day beyond the month's end runs on into the next month.
        m_request.targetJd = TimeScale::localJulianDay(clock.year, clock.month, clock.day,
                                                       clock.hour + clock.minute / 60.0, m_request.person.zeitzone);
    } else {
        return;
    }
    recalculateTechnique();
    // A step that could not be computed shows the moment the tab still has.
    updateTimeSpinBoxes();
}

void RadixWindow::movePartner(const ClockFields &clock, ClockUnit unit)
{
    RadixFix moment = m_chart.partner->fix;
    if (unit == ClockUnit::Minute || unit == ClockUnit::Hour)
        moment.zeit = clock.hour + clock.minute / 60.0;
    moment.tag = qint16(clock.day);
    moment.monat = qint16(clock.month);
    moment.jahr = qint16(clock.year);
    // The birth chart stays; the transit chart is computed for the new
    // moment at its own place, and the aspects between the rings follow it.
    ChartRequest request = ChartService::requestOf(m_chart);
    request.partnerChart.reset();
    request.partner = moment;
    request.hasPartner = true;
    Radix chart = m_chart;
    ChartService service;
    if (!service.computeChart(request, m_settings, chart).failed()) {
        m_chart = chart;
        updateDisplay();
        emit tabTitleChanged(this);
    }
    updateTimeSpinBoxes();
}

void RadixWindow::recalculateTechnique()
{
    ChartTechniques techniques;
    ChartResult result;
    // A failed step (a year outside the ephemeris files) leaves the tab as it was.
    if (techniques.compute(m_request, m_settings, result).failed())
        return;
    m_result = result;
    m_chart = result.displayChart();
    updateDisplay();
    updateTimeSpinBoxes();
    emit tabTitleChanged(this);
}

void RadixWindow::showClock(const RadixFix &fix)
{
    const double t = fix.zeit;
    const double hours = std::floor(t);
    // A time just below the full hour rounds to 60 minutes; the minute shown
    // is 59 and the hour stays.
    m_minuteSpin->setValue(std::min(int(std::lround((t - hours) * 60.0)), m_minuteSpin->maximum()));
    m_hourSpin->setValue(int(hours));
    m_daySpin->setValue(fix.tag);
    m_monthSpin->setValue(fix.monat);
    m_yearSpin->setValue(fix.jahr);
}

void RadixWindow::updateTimeSpinBoxes()
{
    m_updating = true;
    if (m_hasTechnique)
        updateTechniqueSpinBoxes();
    else
        showClock(movesPartner() ? m_chart.partner->fix : m_chart.fix);
    m_updating = false;
}

void RadixWindow::onMinuteChanged(int /*value*/)
{
    setClockField(ClockUnit::Minute);
}

void RadixWindow::onHourChanged(int /*value*/)
{
    setClockField(ClockUnit::Hour);
}

void RadixWindow::onDayChanged(int /*value*/)
{
    setClockField(ClockUnit::Day);
}

void RadixWindow::onMonthChanged(int /*value*/)
{
    setClockField(ClockUnit::Month);
}

void RadixWindow::onYearChanged(int /*value*/)
{
    setClockField(ClockUnit::Year);
}

void RadixWindow::recalculateChart()
{
    // A technique chart is derived from its request (a composite has no
    // moment of its own to recompute from).
    if (m_hasTechnique)
        recalculateTechnique();
    else
        recalculate();
}

void RadixWindow::recalculate()
{
    // The partner chart stays as it is; only this chart moves in time.
    ChartService service;
    if (service.computeChart(ChartService::requestOf(m_chart), m_settings, m_chart).failed())
        return;
    updateDisplay();
}

void RadixWindow::onNeuClicked()
{
    emit neuRequested(this);
}

void RadixWindow::personComputed()
{
    updateTimeSpinBoxes();
    updateDisplay();
}

void RadixWindow::onDatenClicked()
{
    m_listMode = DatenList;
    fillDatenList();
}

void RadixWindow::onPositionenClicked()
{
    m_listMode = PositionenList;
    fillPositionenList();
}

void RadixWindow::onAspekteClicked()
{
    m_listMode = AspekteList;
    m_showPartnerAspects = hasPartner();
    fillAspekteList();
}

void RadixWindow::selectRowWithKey(const QVariant &key)
{
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        const QVariant data = item->data(Qt::UserRole);
        // Rows without a key never match (an empty variant is not key 0).
        if (!data.isValid() || data.metaType() != key.metaType() || data != key)
            continue;
        m_list->setCurrentItem(item);
        m_list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
        return;
    }
}

void RadixWindow::onPlanetClicked(int index, bool partner)
{
    m_listMode = PositionenList;
    if (m_chart.horoTyp == HoroSynastrie)
        m_showPartner = partner;
    updateDisplay();
    int key = index;
    if (partner)
        key = (isSynastrie() ? 200 : 100) + index;
    else if (m_showPartner)
        key = 200 + index;
    selectRowWithKey(key);
    if (partner) {
        m_chartWidget->highlightPlanet(-1, false);
        m_chartWidget->highlightTransitAspect(-1, -1);
    } else {
        m_chartWidget->highlightPlanet(index, false);
    }
}

void RadixWindow::onHouseClicked(int /*house*/)
{
    m_showPartner = false;
    m_listMode = PositionenList;
    updateDisplay();
    m_chartWidget->highlightPlanet(-1, false);
    m_chartWidget->highlightAspect(-1, -1);
}

void RadixWindow::onAspectClicked(int first, int second, bool partner)
{
    m_listMode = AspekteList;
    // The list (and the wheel with it) shows the kind of aspect that was clicked.
    m_showPartnerAspects = partner && hasPartner();
    refresh(false);
    const QPoint key = partner ? QPoint((isSynastrie() ? 2000 : 1000) + first, second) : QPoint(first, second);
    selectRowWithKey(key);
    if (partner)
        m_chartWidget->highlightTransitAspect(first, second);
    else
        m_chartWidget->highlightAspect(first, second);
}

} // namespace zenta
