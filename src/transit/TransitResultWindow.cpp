#include "TransitResultWindow.h"
#include "ChartService.h"
#include "DateText.h"
#include "InputFields.h"
#include "TimeScale.h"

#include "BirthTimeZone.h"
#include "Calculations.h"
#include "ChartTechniques.h"
#include "Names.h"
#include "RetrogradeDialog.h"
#include "RetrogradePeriods.h"
#include "SafeFile.h"
#include "TransitLogging.h"
#include "TransitPeriodModel.h"
#include "TransitTimeline.h"
#include "ZentaFontProvider.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

namespace zenta {

namespace {

const QString NOT_AVAILABLE = QStringLiteral("N/A");

bool isRetrograde(const Radix &chart, int planet)
{
    return planet >= 0 && planet < chart.planetTyp.size() && (chart.planetTyp.at(planet) & PLANET_RETROGRADE);
}

QString signSymbol(int sign)
{
    if (sign < 0 || sign >= SIGN_COUNT)
        return QStringLiteral("?");
    return ZentaFontProvider::instance().sternzeichenSymbol(sign);
}

} // namespace

TransitResultWindow::TransitResultWindow(QWidget *parent, AuInit &settings, const Radix &radix)
    : QWidget(parent)
    , m_settings(settings)
    , m_radix(radix)
{
    setupUI();
}

void TransitResultWindow::setupUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Transite von"), this));
    m_vonLabel = new QLabel(QStringLiteral("--.--.----"), this);
    m_vonLabel->setObjectName(QStringLiteral("vonLabel"));
    row->addWidget(m_vonLabel);
    row->addWidget(new QLabel(tr("bis"), this));
    m_bisLabel = new QLabel(QStringLiteral("--.--.----"), this);
    m_bisLabel->setObjectName(QStringLiteral("bisLabel"));
    row->addWidget(m_bisLabel);
    row->addSpacing(12);
    auto *zoneLabel = new QLabel(tr("Zeiten in:"), this);
    row->addWidget(zoneLabel);
    m_zoneBox = new QComboBox(this);
    m_zoneBox->setObjectName(QStringLiteral("zoneBox"));
    m_zoneBox->setToolTip(tr("Die Zeitzone, in der alle Zeiten dieses Fensters, der Zeitleiste und der "
                             "CSV-Datei angegeben sind"));
    zoneLabel->setBuddy(m_zoneBox);
    row->addWidget(m_zoneBox);
    row->addStretch();
    m_grafikButton = new QPushButton(tr("Grafik"), this);
    m_grafikButton->setObjectName(QStringLiteral("grafikButton"));
    row->addWidget(m_grafikButton);
    m_ruecklaufButton = new QPushButton(tr("Rückl."), this);
    m_ruecklaufButton->setObjectName(QStringLiteral("ruecklaufButton"));
    row->addWidget(m_ruecklaufButton);
    row->addSpacing(12);
    row->addWidget(new QLabel(tr("Ansicht:"), this));
    m_viewBox = new QComboBox(this);
    m_viewBox->setObjectName(QStringLiteral("viewBox"));
    m_viewBox->addItems({tr("Zeiträume"), tr("Schritte"), tr("Zeitleiste")});
    row->addWidget(m_viewBox);
    layout->addLayout(row);

    // Whose transits these are and on which clock the birth was entered: the
    // same lines the chart tab's side panel and the printout show.
    m_birthLabel = new QLabel(birthText(m_radix.fix), this);
    m_birthLabel->setObjectName(QStringLiteral("birthLabel"));
    m_birthLabel->setTextFormat(Qt::PlainText);
    m_birthLabel->setWordWrap(true);
    m_birthLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_birthLabel);

    m_cancelLabel = new QLabel(this);
    m_cancelLabel->setObjectName(QStringLiteral("cancelLabel"));
    m_cancelLabel->setWordWrap(true);
    m_cancelLabel->setVisible(false);
    layout->addWidget(m_cancelLabel);

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(buildPeriodPage());
    m_list = new QListWidget(this);
    m_list->setMinimumHeight(200);
    // Every line has the same height; the view then lays out tens of
    // thousands of lines without measuring each one.
    m_list->setUniformItemSizes(true);
    m_stack->addWidget(m_list);
    m_stack->addWidget(buildTimelinePage());
    layout->addWidget(m_stack);
    // The step lines until periods are handed over.
    setView(StepsView);
    connect(m_viewBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TransitResultWindow::setView);

    fillZoneBox();
    connect(m_zoneBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        const QString choice = m_zoneBox->itemData(index).toString();
        if (choice == QLatin1String("system"))
            setDisplayZone(DisplayZone::system());
        else if (choice == QLatin1String("birth"))
            setDisplayZone(DisplayZone::birth(m_birthTzId, double(m_radix.fix.zeitzone)));
        else
            setDisplayZone(DisplayZone::iana(choice));
    });

    connect(m_grafikButton, &QPushButton::clicked, this, &TransitResultWindow::onGrafikClicked);
    connect(m_ruecklaufButton, &QPushButton::clicked, this, &TransitResultWindow::onRuecklaufClicked);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TransitResultWindow::onListItemDoubleClicked);
}

QWidget *TransitResultWindow::buildPeriodPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *filters = new QHBoxLayout;
    const auto addBox = [&](const QString &label, const char *name) {
        filters->addWidget(new QLabel(label, page));
        auto *box = new QComboBox(page);
        box->setObjectName(QLatin1String(name));
        filters->addWidget(box);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TransitResultWindow::applyFilterBoxes);
        return box;
    };
    m_bodyBox = addBox(tr("Transit:"), "bodyFilter");
    m_aspectBox = addBox(tr("Aspekt:"), "aspectFilter");
    m_natalBox = addBox(tr("Radix:"), "natalFilter");
    filters->addSpacing(12);
    filters->addWidget(new QLabel(tr("Stand:"), page));
    m_momentEdit = new DateTimeField(page);
    m_momentEdit->setObjectName(QStringLiteral("momentEdit"));
    m_momentEdit->setCalendarPopup(true);
    // The edit holds the display zone's clock time; it is read back through
    // the zone (the edit itself knows no zone in this Qt version).
    m_momentEdit->setTimeSpec(Qt::UTC);
    m_momentEdit->setToolTip(tr("Zeitpunkt (in der gewählten Zeitzone), für den die Phase angegeben wird"));
    filters->addWidget(m_momentEdit);
    filters->addStretch();
    auto *csvButton = new QPushButton(tr("CSV exportieren..."), page);
    csvButton->setObjectName(QStringLiteral("csvButton"));
    filters->addWidget(csvButton);
    layout->addLayout(filters);

    m_incompleteLabel = new QLabel(tr("Die Suche der Zeiträume wurde abgebrochen; es fehlen Zeiträume."), page);
    m_incompleteLabel->setObjectName(QStringLiteral("incompleteLabel"));
    m_incompleteLabel->setWordWrap(true);
    m_incompleteLabel->setVisible(false);
    layout->addWidget(m_incompleteLabel);

    const ChartService::TransitSearchOrbs orbs = ChartService::transitSearchOrbs(m_settings);
    m_periodModel = new TransitPeriodModel(m_radix, orbs.planets, orbs.houses, this, orbs.minor);
    m_periodFilter = new TransitPeriodFilter(this);
    m_periodFilter->setSourceModel(m_periodModel);
    m_periodView = new QTableView(page);
    m_periodView->setObjectName(QStringLiteral("periodView"));
    m_periodView->setModel(m_periodFilter);
    m_periodView->setSortingEnabled(true);
    m_periodView->sortByColumn(TransitPeriodModel::Beginn, Qt::AscendingOrder);
    m_periodView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_periodView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_periodView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_periodView->verticalHeader()->setVisible(false);
    m_periodView->horizontalHeader()->setStretchLastSection(true);
    m_periodView->setMinimumHeight(200);
    layout->addWidget(m_periodView);

    connect(m_momentEdit, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &local) {
        const double jd = m_zone.julianDay(local.date(), local.time());
        m_periodModel->setSelectedMoment(TimeScale::toDateTimeSeconds(jd));
    });
    connect(csvButton, &QPushButton::clicked, this, &TransitResultWindow::onExportCsv);
    connect(m_periodView, &QTableView::doubleClicked, this, [this] {
        if (const TransitPeriod *p = currentPeriod())
            emit requestGraphic(p->stepIndex);
    });
    return page;
}

QWidget *TransitResultWindow::buildTimelinePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *exportButton = new QPushButton(tr("Bild exportieren..."), page);
    exportButton->setObjectName(QStringLiteral("timelineExportButton"));
    row->addWidget(exportButton);
    layout->addLayout(row);
    auto *scroll = new QScrollArea(page);
    m_timeline = new TransitTimeline(scroll);
    m_timeline->setObjectName(QStringLiteral("timeline"));
    scroll->setWidget(m_timeline);
    scroll->setWidgetResizable(false);
    layout->addWidget(scroll);
    connect(exportButton, &QPushButton::clicked, this, &TransitResultWindow::onExportTimeline);
    return page;
}

void TransitResultWindow::setView(int view)
{
    view = qBound(0, view, 2);
    m_stack->setCurrentIndex(view);
    if (m_viewBox->currentIndex() != view) {
        const QSignalBlocker block(m_viewBox);
        m_viewBox->setCurrentIndex(view);
    }
}

int TransitResultWindow::view() const
{
    return m_stack->currentIndex();
}

void TransitResultWindow::setPeriods(const QList<TransitPeriod> &periods, bool complete, const QString &failure)
{
    m_allPeriods = periods;
    m_periodsComplete = complete && failure.isEmpty();
    m_periodFailure = failure;
    m_shownPeriods.clear();
    const int birthBodies = int(m_radix.planetPos.size());
    for (const TransitPeriod &p : periods) {
        TransitAspekt pair;
        pair.transitPlanet = p.transitPlanet;
        pair.radixObject = p.radixObject;
        pair.isHouse = p.isHouse;
        if (selectionAllows(m_selection, pair, birthBodies))
            m_shownPeriods.append(p);
    }
    m_periodModel->setPeriods(m_shownPeriods);
    m_incompleteLabel->setText(
        failure.isEmpty() ? tr("Die Suche der Zeiträume wurde abgebrochen; es fehlen Zeiträume.")
                          : tr("Die Suche der Zeiträume ist fehlgeschlagen; es fehlen Zeiträume: %1").arg(failure));
    m_incompleteLabel->setVisible(!m_periodsComplete);
    updateHeader();

    const double first = m_charts.isEmpty() ? 0.0 : m_charts.constFirst().jd;
    const double last = m_charts.isEmpty() ? 1.0 : m_charts.constLast().jd;
    m_timeline->setPeriods(m_shownPeriods, first, last, m_zone);

    // The phase refers to now when now lies in the range, else to its start.
    const double now = TimeScale::julianDay(QDateTime::currentDateTimeUtc());
    const double moment = now >= first && now <= last ? now : first;
    showMomentEdit(moment);
    m_periodModel->setSelectedMoment(TimeScale::toDateTimeSeconds(moment));
    fillFilterBoxes();
    m_periodView->resizeColumnsToContents();
    setView(PeriodsView);
}

void TransitResultWindow::fillFilterBoxes()
{
    QList<int> bodies, aspects, natal;
    for (const TransitPeriod &p : std::as_const(m_shownPeriods)) {
        if (!bodies.contains(p.transitPlanet))
            bodies.append(p.transitPlanet);
        if (!aspects.contains(p.aspect))
            aspects.append(p.aspect);
        const int key = TransitPeriodModel::natalKey(p.radixObject, p.isHouse);
        if (!natal.contains(key))
            natal.append(key);
    }
    std::sort(bodies.begin(), bodies.end());
    std::sort(aspects.begin(), aspects.end());
    std::sort(natal.begin(), natal.end());
    const auto fill = [](QComboBox *box, const QList<int> &values, const std::function<QString(int)> &name) {
        const QSignalBlocker block(box);
        box->clear();
        box->addItem(tr("Alle"), -1);
        for (int v : values)
            box->addItem(name(v), v);
    };
    fill(m_bodyBox, bodies, [](int v) { return TransitPeriodModel::bodyName(v); });
    fill(m_aspectBox, aspects, [](int v) { return TransitPeriodModel::aspectName(v); });
    fill(m_natalBox, natal, [](int v) {
        return v >= BODY_COUNT ? TransitPeriodModel::natalName(v - BODY_COUNT, true)
                               : TransitPeriodModel::natalName(v, false);
    });
    applyFilterBoxes();
}

void TransitResultWindow::applyFilterBoxes()
{
    m_periodFilter->setFilter(m_bodyBox->currentData().toInt(), m_aspectBox->currentData().toInt(),
                              m_natalBox->currentData().toInt());
}

void TransitResultWindow::setPeriodFilter(int transitBody, int aspect, int natalKey)
{
    const auto choose = [](QComboBox *box, int value) {
        const int index = box->findData(value);
        box->setCurrentIndex(index >= 0 ? index : 0);
    };
    choose(m_bodyBox, transitBody);
    choose(m_aspectBox, aspect);
    choose(m_natalBox, natalKey);
    applyFilterBoxes();
}

void TransitResultWindow::setSelectedMoment(const QDateTime &utc)
{
    const QDateTime local = m_zone.toLocal(TimeScale::julianDay(utc));
    m_momentEdit->setDateTime(QDateTime(local.date(), local.time(), Qt::UTC));
}

void TransitResultWindow::showMomentEdit(double jd)
{
    const QDateTime local = m_zone.toLocal(jd);
    const QSignalBlocker block(m_momentEdit);
    m_momentEdit->setDateTime(QDateTime(local.date(), local.time(), Qt::UTC));
}

void TransitResultWindow::fillZoneBox()
{
    const QSignalBlocker block(m_zoneBox);
    const QString current = m_zoneBox->currentData().toString();
    m_zoneBox->clear();
    m_zoneBox->addItem(tr("Systemzeit (%1)").arg(DisplayZone::system().id()), QStringLiteral("system"));
    m_zoneBox->addItem(tr("Geburtsort (%1)").arg(DisplayZone::birth(m_birthTzId, double(m_radix.fix.zeitzone)).id()),
                       QStringLiteral("birth"));
    m_zoneBox->insertSeparator(m_zoneBox->count());
    for (const QString &id : BirthTimeZone::availableIds())
        m_zoneBox->addItem(id, id);
    const int index = m_zoneBox->findData(current.isEmpty() ? QStringLiteral("system") : current);
    m_zoneBox->setCurrentIndex(index >= 0 ? index : 0);
}

void TransitResultWindow::setBirthZoneId(const QString &birthTzId)
{
    m_birthTzId = birthTzId;
    fillZoneBox();
    if (m_zone.kind() == DisplayZone::Kind::Birth)
        setDisplayZone(DisplayZone::birth(m_birthTzId, double(m_radix.fix.zeitzone)));
}

void TransitResultWindow::setDisplayZone(const DisplayZone &zone)
{
    if (!zone.isValid())
        return;
    // The moment the phase refers to stays; only its clock changes.
    const double selected = TimeScale::julianDay(m_periodModel->selectedMoment());
    const bool hadMoment = m_periodModel->selectedMoment().isValid();
    m_zone = zone;
    {
        const QSignalBlocker block(m_zoneBox);
        const QString key = zone.kind() == DisplayZone::Kind::System  ? QStringLiteral("system")
                            : zone.kind() == DisplayZone::Kind::Birth ? QStringLiteral("birth")
                                                                      : zone.id();
        const int index = m_zoneBox->findData(key);
        if (index >= 0)
            m_zoneBox->setCurrentIndex(index);
    }
    m_periodModel->setDisplayZone(m_zone);
    const double first = m_charts.isEmpty() ? 0.0 : m_charts.constFirst().jd;
    const double last = m_charts.isEmpty() ? 1.0 : m_charts.constLast().jd;
    m_timeline->setPeriods(m_shownPeriods, first, last, m_zone);
    if (hadMoment)
        showMomentEdit(selected);
    m_periodView->resizeColumnsToContents();
    updateHeader();
    buildTransitTexts();
}

void TransitResultWindow::setEvents(const QList<CalendarEvent> &events)
{
    m_timeline->setEvents(events);
}

void TransitResultWindow::setSearchCancelled(bool cancelled)
{
    m_cancelled = cancelled;
    updateHeader();
}

void TransitResultWindow::updateHeader()
{
    // The range actually searched, on the display zone's clock; before any
    // step the dates as planned.
    if (m_charts.isEmpty()) {
        const QString none = QStringLiteral("--.--.----");
        m_vonLabel->setText(m_plannedVon.isEmpty() ? none : m_plannedVon);
        m_bisLabel->setText(m_plannedBis.isEmpty() ? none : m_plannedBis);
    } else {
        m_vonLabel->setText(m_zone.dateText(m_charts.constFirst().jd));
        m_bisLabel->setText(m_zone.dateText(m_charts.constLast().jd));
    }
    if (!m_cancelled || m_charts.isEmpty()) {
        m_cancelLabel->setVisible(false);
        return;
    }
    const QString last = m_zone.dateTimeText(m_charts.constLast().jd);
    QString text = tr("Die Suche wurde abgebrochen. Letzter gesuchter Schritt: %1 (%2). "
                      "Es fehlen die Transite nach diesem Schritt bis zum geplanten Ende am %3.")
                       .arg(last, m_zone.name(), m_plannedBis);
    if (!m_periodFailure.isEmpty())
        text += QLatin1Char(' ') + tr("Die Suche der Zeiträume ist fehlgeschlagen: %1").arg(m_periodFailure);
    else if (!m_periodsComplete)
        text += QLatin1Char(' ') + tr("Auch von den gefundenen Transiten fehlen Zeiträume.");
    m_cancelLabel->setText(text);
    m_cancelLabel->setVisible(true);
}

const TransitPeriod *TransitResultWindow::currentPeriod() const
{
    const QModelIndex index = m_periodView->currentIndex();
    if (!index.isValid())
        return nullptr;
    const int row = m_periodFilter->mapToSource(index).row();
    return row >= 0 && row < m_shownPeriods.size() ? &m_shownPeriods.at(row) : nullptr;
}

bool TransitResultWindow::exportCsv(const QString &path)
{
    // The one rule of every export: a FIFO, device or dangling link at the
    // target is refused, a link to a regular file replaces that file.
    return SafeFile::writeExport(path, tableToCsv(*m_periodFilter), &m_lastError);
}

bool TransitResultWindow::exportTimeline(const QString &path)
{
    if (m_timeline->exportTo(path))
        return true;
    m_lastError = m_timeline->lastError();
    return false;
}

void TransitResultWindow::onExportCsv()
{
    const QString path = csvPath(
        QFileDialog::getSaveFileName(this, tr("Zeiträume als CSV exportieren"), QString(), tr("CSV-Dateien (*.csv)")));
    if (path.isEmpty())
        return;
    if (!exportCsv(path))
        QMessageBox::warning(this, tr("Fehler"),
                             tr("Die Datei %1 konnte nicht geschrieben werden: %2").arg(path, m_lastError));
}

void TransitResultWindow::onExportTimeline()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Zeitleiste exportieren"), QString(),
                                                      tr("PNG-Bild (*.png);;SVG-Grafik (*.svg)"));
    if (path.isEmpty())
        return;
    if (!exportTimeline(path))
        QMessageBox::warning(this, tr("Fehler"),
                             tr("Die Datei %1 konnte nicht geschrieben werden: %2").arg(path, m_lastError));
}

QString TransitResultWindow::csvPath(const QString &typed)
{
    if (typed.isEmpty() || !QFileInfo(typed).suffix().isEmpty())
        return typed;
    return typed.endsWith(QLatin1Char('.')) ? typed + QStringLiteral("csv") : typed + QStringLiteral(".csv");
}

QString TransitResultWindow::getTabTitle() const
{
    QString name = m_radix.fix.vorname;
    if (!m_radix.fix.name.isEmpty()) {
        if (!name.isEmpty())
            name += QLatin1Char(' ');
        name += m_radix.fix.name;
    }
    return tr("%1: %2").arg(Names::chartType(HoroTransit), name.isEmpty() ? tr("Unbekannt") : name);
}

bool TransitResultWindow::selectionAllows(const Selection &selection, const TransitAspekt &hit, int birthBodies)
{
    if (selection.isEmpty())
        return true;
    const int row = hit.transitPlanet;
    const int column = hit.radixObject + (hit.isHouse ? birthBodies : 0);
    if (row < 0 || row >= selection.size() || column < 0 || column >= selection.at(row).size())
        return false;
    return selection.at(row).at(column);
}

void TransitResultWindow::setTransits(const QList<Radix> &charts, const QList<TransitAspekt> &hits, const QString &von,
                                      const QString &bis, const Selection &selection)
{
    m_charts = charts;
    m_selection = selection;
    m_shownHits.clear();
    if (m_selection.isEmpty()) {
        m_shownHits = hits;
    } else {
        const int birthBodies = int(m_radix.planetPos.size());
        for (const TransitAspekt &hit : hits) {
            if (selectionAllows(m_selection, hit, birthBodies))
                m_shownHits.append(hit);
        }
    }
    m_plannedVon = von;
    m_plannedBis = bis;
    updateHeader();
    buildTransitTexts();
}

QString TransitResultWindow::birthText(const RadixFix &person)
{
    short hours = 0;
    short minutes = 0;
    Calculations::decimalToTime(person.zeit, hours, minutes);
    QStringList who;
    const QString name = QStringList{person.vorname.trimmed(), person.name.trimmed()}.join(QLatin1Char(' ')).trimmed();
    if (!name.isEmpty())
        who << name;
    who << QStringLiteral("%1 %2:%3")
               .arg(DateText::date(person.tag, person.monat, person.jahr))
               .arg(hours, 2, 10, QLatin1Char('0'))
               .arg(minutes, 2, 10, QLatin1Char('0'));
    if (!person.ort.trimmed().isEmpty())
        who << person.ort.trimmed();
    QStringList parts{tr("Geburt: %1").arg(who.join(QStringLiteral(", ")))};
    for (const BirthTimeLine &line : BirthTimeZone::timeLines(person))
        parts << tr("%1: %2").arg(line.label, line.value);
    return parts.join(QStringLiteral(" · "));
}

QString TransitResultWindow::lineText(const TransitAspekt &hit, const QList<Radix> &charts, const Radix &radix,
                                      const DisplayZone &zone)
{
    const ZentaFontProvider &fonts = ZentaFontProvider::instance();
    const int last = int(charts.size()) - 1;
    const int s = hit.startIndex;
    int e = hit.endIndex < 0 ? s : hit.endIndex;
    e = qMin(e, last);
    const int p = hit.transitPlanet;
    const bool startValid = s >= 0 && s <= last;

    QString planet = fonts.planetSymbol(p);
    if (startValid && isRetrograde(charts.at(s), p))
        planet += fonts.retrogradeSymbol();

    // The signs the planet passes through during the period, each change once.
    QString signs;
    int previous = -1;
    for (int k = qMax(0, s); k <= e; ++k) {
        const QList<qint8> &zeichen = charts.at(k).planetZeichen;
        if (p < 0 || p >= zeichen.size())
            continue;
        // NOLINTNEXTLINE(bugprone-signed-char-misuse): a sign index 0..11 kept in qint8, not a character
        const int sign = zeichen.at(p);
        if (sign < 0 || sign >= SIGN_COUNT || sign == previous)
            continue;
        signs += fonts.sternzeichenSymbol(sign);
        previous = sign;
    }
    if (signs.isEmpty() || e < s)
        signs = QStringLiteral("?");

    const QString aspect = fonts.aspektSymbol(hit.aspect);

    QString object;
    int objectSign = -1;
    if (hit.isHouse) {
        object = QStringLiteral("⌂%1").arg(hit.radixObject + 1);
        if (hit.radixObject >= 0 && hit.radixObject < radix.hausZeichen.size())
            // NOLINTNEXTLINE(bugprone-signed-char-misuse): a sign index 0..11 kept in qint8, not a character
            objectSign = radix.hausZeichen.at(hit.radixObject);
    } else {
        object = fonts.planetSymbol(hit.radixObject);
        if (isRetrograde(radix, hit.radixObject))
            object += fonts.retrogradeSymbol();
        if (hit.radixObject >= 0 && hit.radixObject < radix.planetZeichen.size())
            // NOLINTNEXTLINE(bugprone-signed-char-misuse): a sign index 0..11 kept in qint8, not a character
            objectSign = radix.planetZeichen.at(hit.radixObject);
    }

    const QString von = startValid ? zone.dateText(charts.at(s).jd) : NOT_AVAILABLE;
    const QString bis = e >= 0 && e <= last ? zone.dateText(charts.at(e).jd) : NOT_AVAILABLE;

    return tr("%1 in %2 %3 %4 in %5 von %6 bis %7")
        .arg(planet, signs, aspect, object, signSymbol(objectSign), von, bis);
}

void TransitResultWindow::buildTransitTexts()
{
    m_list->clear();

    // The symbol font is set on the whole list rather than on each line: the
    // lines look the same, and the list takes all of them in one insertion,
    // which keeps a search of a century quick to show.
    const ZentaFontProvider &fonts = ZentaFontProvider::instance();
    QFont listFont = font();
    if (fonts.hasLegacyFont())
        listFont.setFamily(fonts.fontFamily());
    m_list->setFont(listFont);

    QStringList lines;
    lines.reserve(m_shownHits.size());
    for (const TransitAspekt &hit : std::as_const(m_shownHits))
        lines.append(lineText(hit, m_charts, m_radix, m_zone));

    if (lines.isEmpty() && !m_charts.isEmpty()) {
        const QDateTime first = m_zone.toLocal(m_charts.constFirst().jd);
        lines.append(tr("%1 %2 - Keine Aspekte gefunden")
                         .arg(DateText::date(first.date()), first.toString(QStringLiteral("HH:mm"))));
    }
    m_list->addItems(lines);
    qCDebug(lcTransit) << "TransitResultWindow -" << m_shownHits.size() << "Treffer angezeigt";
}

void TransitResultWindow::onGrafikClicked()
{
    if (view() != StepsView && !m_shownPeriods.isEmpty()) {
        const TransitPeriod *p = currentPeriod();
        emit requestGraphic(p ? p->stepIndex : m_shownPeriods.constFirst().stepIndex);
        return;
    }
    const int row = m_list->currentItem() ? m_list->currentRow() : -1;
    if (row >= 0 && row < m_shownHits.size()) {
        emit requestGraphic(m_shownHits.at(row).startIndex);
    } else if (row < 0 && !m_shownHits.isEmpty()) {
        emit requestGraphic(m_shownHits.constFirst().startIndex);
    } else if (!m_charts.isEmpty()) {
        emit requestGraphic(0);
    }
}

void TransitResultWindow::onListItemDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const int row = m_list->row(item);
    if (row >= 0 && row < m_shownHits.size())
        emit requestGraphic(m_shownHits.at(row).startIndex);
}

QList<TransitResultWindow::Period> TransitResultWindow::retrogradePeriods(const QList<Radix> &charts, int planet,
                                                                          const DisplayZone &zone)
{
    QList<Period> texts;
    for (const RetrogradePeriod &period : zenta::retrogradePeriods(charts, planet)) {
        // Still retrograde at the last step: the end lies beyond the search.
        texts.append({zone.dateText(charts.at(period.startStep).jd),
                      period.endStep >= 0 ? zone.dateText(charts.at(period.endStep).jd)
                                          : tr("offen (nach %1)").arg(zone.dateText(charts.constLast().jd))});
    }
    return texts;
}

void TransitResultWindow::onRuecklaufClicked()
{
    if (view() != StepsView && !m_shownPeriods.isEmpty()) {
        const TransitPeriod *p = currentPeriod();
        if (!p) {
            QMessageBox::information(this, tr("Rückläufigkeit"), tr("Bitte einen Eintrag auswählen."));
            return;
        }
        showRetrograde(p->transitPlanet);
        return;
    }
    if (!m_list->currentItem()) {
        QMessageBox::information(this, tr("Rückläufigkeit"), tr("Bitte einen Eintrag auswählen."));
        return;
    }
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_shownHits.size() || m_charts.isEmpty())
        return;

    showRetrograde(m_shownHits.at(row).transitPlanet);
}

void TransitResultWindow::showRetrograde(int planet)
{
    const QList<Period> periods = retrogradePeriods(m_charts, planet, m_zone);
    if (periods.isEmpty()) {
        QMessageBox::information(this, tr("Rückläufigkeit"),
                                 tr("Keine Rückläufigkeit für %1 im gewählten Zeitraum gefunden.")
                                     .arg(ZentaFontProvider::instance().planetSymbol(planet)));
        return;
    }
    // One list naming the planet, with all its periods.
    RetrogradeDialog dialog(this);
    dialog.setPerioden(TransitPeriodModel::bodyName(planet), periods);
    dialog.exec();
}

} // namespace zenta
