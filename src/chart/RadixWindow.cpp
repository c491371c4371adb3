#include "RadixWindow.h"

#include "ChartCalc.h"
#include "ChartWidget.h"
#include "HtmlItemDelegate.h"
#include "Names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>
#include <cmath>

namespace zenta {

namespace {

QSpinBox *makeSpinBox(QWidget *parent, const char *name, int min, int max, bool wraps)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(min, max);
    spin->setWrapping(wraps);
    return spin;
}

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

    m_chartWidget = new ChartWidget(splitter);
    m_chartWidget->setSettings(m_settings);
    connect(m_chartWidget, &ChartWidget::planetClicked, this, &RadixWindow::onPlanetClicked);
    connect(m_chartWidget, &ChartWidget::houseClicked, this, &RadixWindow::onHouseClicked);
    connect(m_chartWidget, &ChartWidget::aspectClicked, this, &RadixWindow::onAspectClicked);
    splitter->addWidget(m_chartWidget);

    auto *panel = new QWidget(splitter);
    auto *panelLayout = new QVBoxLayout(panel);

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
    panelLayout->addLayout(buttonRow);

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
    m_minuteSpin = makeSpinBox(panel, "minuteSpin", 0, 59, true);
    m_hourSpin = makeSpinBox(panel, "hourSpin", 0, 23, true);
    m_daySpin = makeSpinBox(panel, "daySpin", 1, 31, true);
    m_monthSpin = makeSpinBox(panel, "monthSpin", 1, 12, true);
    m_yearSpin = makeSpinBox(panel, "yearSpin", 1600, 2400, false);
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
    if (switchesChanged)
        ChartCalc::calcHouseAspects(m_chart, m_settings.orbenRadixHaus, m_settings.aspektFlags);
    m_settings.teilungFlags = settings.teilungFlags;
    m_settings.planetFarben = settings.planetFarben;
    m_settings.aspektFarben = settings.aspektFarben;
    m_settings.bildschirmFarben = settings.bildschirmFarben;
    m_settings.druckFarben = settings.druckFarben;
    m_settings.radixStil = settings.radixStil;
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
    return QStringLiteral("%1.%2.%3")
        .arg(person.tag, 2, 10, QLatin1Char('0'))
        .arg(person.monat, 2, 10, QLatin1Char('0'))
        .arg(person.jahr, 4, 10, QLatin1Char('0'));
}

QString RadixWindow::getTabTitle() const
{
    if (m_hasTechnique)
        return ChartTechniques::chartTitle(m_request, m_result);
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
    const QString system = Names::houseSystemShort(m_chart.hausSystem);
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
    m_chartWidget->setRadix(m_chart);
    if (hasPartner()) {
        m_chartWidget->setPartner(m_chart.partner.data());
        if (resetPartnerAspects)
            m_showPartnerAspects = true;
        m_chartWidget->setShowSynastrieAspects(m_showPartnerAspects);
        if (!m_selection.isEmpty())
            m_chartWidget->setTransitSelection(m_selection);
    } else {
        m_chartWidget->setPartner(nullptr);
        m_showPartnerAspects = false;
        m_chartWidget->setShowSynastrieAspects(false);
    }
    fillCurrentList();

    const QString title = m_chart.fix.name.isEmpty() ? Names::chartType(HoroRadix)
                                                     : m_chart.fix.vorname + QLatin1Char(' ') + m_chart.fix.name;
    setWindowTitle(tr("Velmora - ") + title);
}

void RadixWindow::fillCurrentList()
{
    switch (m_listMode) {
    case PositionenList: fillPositionenList(); break;
    case AspekteList: fillAspekteList(); break;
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
        ChartTechniques::fromJulianDay(m_request.targetJd + m_request.person.zeitzone / 24.0, y, mo, d, hours);
        const int minutes = int(std::lround(hours * 60.0));
        m_minuteSpin->setValue(std::min(minutes % 60, 59));
        m_hourSpin->setValue(std::min(minutes / 60, 23));
        m_daySpin->setValue(d);
        m_monthSpin->setValue(mo);
        m_yearSpin->setValue(y);
    }
}

void RadixWindow::stepTechnique(int field, int value)
{
    if (m_request.technique == Technique::SolarReturn) {
        if (field == 4)
            m_request.year = value;
        recalculateTechnique();
        return;
    }
    if (!movesTarget(m_request.technique))
        return;
    int fields[5] = {m_minuteSpin->value(), m_hourSpin->value(), m_daySpin->value(), m_monthSpin->value(),
                     m_yearSpin->value()};
    fields[field] = value;
    // Fields do not carry into each other; a day beyond the month's end runs
    // on into the next month, as in the birth chart's time stepping.
    m_request.targetJd = ChartTechniques::julianDay(fields[4], fields[3], fields[2],
                                                    fields[1] + fields[0] / 60.0 - m_request.person.zeitzone);
    recalculateTechnique();
}

void RadixWindow::recalculateTechnique()
{
    ChartTechniques techniques;
    ChartResult result;
    // A failed step (a year outside the ephemeris files) leaves the tab as it was.
    if (techniques.compute(m_request, m_settings, result) != ChartTechniques::Ok)
        return;
    m_result = result;
    m_chart = result.displayChart();
    updateDisplay();
    updateTimeSpinBoxes();
    emit tabTitleChanged(this);
}

void RadixWindow::updateTimeSpinBoxes()
{
    if (m_hasTechnique) {
        m_updating = true;
        updateTechniqueSpinBoxes();
        m_updating = false;
        return;
    }
    m_updating = true;
    const double t = m_chart.fix.zeit;
    const double hours = std::floor(t);
    // A time just below the full hour rounds to 60 minutes. A wrapping spin box
    // would turn that into 0; the minute shown is 59, the hour stays.
    m_minuteSpin->setValue(std::min(int((t - hours) * 60.0 + 0.5), m_minuteSpin->maximum()));
    m_hourSpin->setValue(int(hours));
    m_daySpin->setValue(m_chart.fix.tag);
    m_monthSpin->setValue(m_chart.fix.monat);
    m_yearSpin->setValue(m_chart.fix.jahr);
    m_updating = false;
}

void RadixWindow::onMinuteChanged(int value)
{
    if (m_updating)
        return;
    if (m_hasTechnique) {
        stepTechnique(0, value);
        return;
    }
    m_chart.fix.zeit = std::floor(m_chart.fix.zeit) + value / 60.0;
    recalculate();
}

void RadixWindow::onHourChanged(int value)
{
    if (m_updating)
        return;
    if (m_hasTechnique) {
        stepTechnique(1, value);
        return;
    }
    const double t = m_chart.fix.zeit;
    m_chart.fix.zeit = value + (t - std::floor(t));
    recalculate();
}

void RadixWindow::onDayChanged(int value)
{
    if (m_updating)
        return;
    if (m_hasTechnique) {
        stepTechnique(2, value);
        return;
    }
    m_chart.fix.tag = qint16(value);
    recalculate();
}

void RadixWindow::onMonthChanged(int value)
{
    if (m_updating)
        return;
    if (m_hasTechnique) {
        stepTechnique(3, value);
        return;
    }
    m_chart.fix.monat = qint16(value);
    recalculate();
}

void RadixWindow::onYearChanged(int value)
{
    if (m_updating)
        return;
    if (m_hasTechnique) {
        stepTechnique(4, value);
        return;
    }
    m_chart.fix.jahr = qint16(value);
    recalculate();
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
    ChartTechniques service;
    if (service.computeChart(ChartTechniques::requestOf(m_chart), m_settings, m_chart) < 0)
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
