#include "CalendarView.h"

#include "CalendarText.h"
#include "ChartService.h"
#include "ComputeThread.h"
#include "DateText.h"
#include "ICalendarExport.h"
#include "Names.h"
#include "TimeScale.h"
#include "TransitLogging.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenta {

namespace {

constexpr int WEEKS = 6;
constexpr int DAYS = 7;
// Lines of a day cell before "+N" says how many more there are.
constexpr int CELL_LINES = 3;
constexpr int ROLE_MOMENT = Qt::UserRole;
constexpr int ROLE_DAY = Qt::UserRole + 1;

} // namespace

struct CalendarView::Computed
{
    quint64 generation = 0;
    CalcStatus status;
    QList<CalendarEvent> events;
    QList<TransitPeriod> periods;
};

CalendarView::CalendarView(const AuInit &settings, const Radix &birth, const EphemerisConfig &ephemeris,
                           QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_birth(birth)
    , m_ephemeris(ephemeris)
    , m_zone(DisplayZone::system())
{
    setObjectName(QStringLiteral("calendarView"));
    build();
}

CalendarView::~CalendarView()
{
    stopWorker();
}

void CalendarView::build()
{
    auto *previous = new QToolButton(this);
    previous->setObjectName(QStringLiteral("calendarPrevious"));
    previous->setArrowType(Qt::LeftArrow);
    previous->setToolTip(tr("Vorheriger Monat"));
    auto *next = new QToolButton(this);
    next->setObjectName(QStringLiteral("calendarNext"));
    next->setArrowType(Qt::RightArrow);
    next->setToolTip(tr("Nächster Monat"));
    auto *today = new QPushButton(tr("Heute"), this);
    today->setObjectName(QStringLiteral("calendarToday"));
    m_monthLabel = new QLabel(this);
    m_monthLabel->setObjectName(QStringLiteral("calendarMonthLabel"));
    QFont big = m_monthLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    m_monthLabel->setFont(big);

    auto *kinds = new QToolButton(this);
    kinds->setObjectName(QStringLiteral("calendarKinds"));
    kinds->setText(tr("Arten"));
    kinds->setPopupMode(QToolButton::InstantPopup);
    m_kindMenu = new QMenu(kinds);
    m_kindMenu->setObjectName(QStringLiteral("calendarKindMenu"));
    for (int k = 0; k < CalendarEntry::KIND_COUNT; ++k) {
        QAction *action = m_kindMenu->addAction(CalendarMonth::kindName(k));
        action->setCheckable(true);
        action->setChecked(true);
        action->setData(k);
        connect(action, &QAction::toggled, this, [this, k](bool on) { setKindShown(k, on); });
    }
    kinds->setMenu(m_kindMenu);

    auto *bodies = new QToolButton(this);
    bodies->setObjectName(QStringLiteral("calendarBodies"));
    bodies->setText(tr("Körper"));
    bodies->setPopupMode(QToolButton::InstantPopup);
    m_bodyMenu = new QMenu(bodies);
    m_bodyMenu->setObjectName(QStringLiteral("calendarBodyMenu"));
    for (int b = 0; b < BODY_COUNT; ++b) {
        QAction *action = m_bodyMenu->addAction(Names::bodyWithSymbol(b));
        action->setCheckable(true);
        action->setChecked(true);
        action->setData(b);
        connect(action, &QAction::toggled, this, [this, b](bool on) { setBodyShown(b, on); });
    }
    bodies->setMenu(m_bodyMenu);

    auto *exportButton = new QPushButton(tr("iCalendar…"), this);
    exportButton->setObjectName(QStringLiteral("calendarExport"));
    exportButton->setToolTip(tr("Den Monat als iCalendar-Datei (.ics) für Kalenderprogramme speichern"));
    auto *printButton = new QPushButton(tr("Drucken…"), this);
    printButton->setObjectName(QStringLiteral("calendarPrint"));

    auto *top = new QHBoxLayout;
    top->addWidget(previous);
    top->addWidget(m_monthLabel);
    top->addWidget(next);
    top->addWidget(today);
    top->addStretch(1);
    top->addWidget(kinds);
    top->addWidget(bodies);
    top->addWidget(exportButton);
    top->addWidget(printButton);

    m_grid = new QTableWidget(WEEKS, DAYS, this);
    m_grid->setObjectName(QStringLiteral("calendarGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->verticalHeader()->setMinimumSectionSize(24);
    QStringList weekdays;
    for (int d = 1; d <= DAYS; ++d)
        weekdays << CalendarText::weekday(d, true);
    m_grid->setHorizontalHeaderLabels(weekdays);
    QFont small = m_grid->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_grid->setFont(small);

    m_dayTitle = new QLabel(this);
    m_dayTitle->setObjectName(QStringLiteral("calendarDayTitle"));
    m_dayList = new QListWidget(this);
    m_dayList->setObjectName(QStringLiteral("calendarDayList"));
    m_dayList->setToolTip(tr("Ein Klick öffnet das Transit-Horoskop dieses Augenblicks"));
    m_dayList->setWordWrap(false);
    auto *side = new QWidget(this);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(m_dayTitle);
    sideLayout->addWidget(m_dayList, 1);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_grid);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("calendarStatus"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_status);

    connect(previous, &QToolButton::clicked, this, [this] { showMonth(m_month.addMonths(-1)); });
    connect(next, &QToolButton::clicked, this, [this] { showMonth(m_month.addMonths(1)); });
    connect(today, &QPushButton::clicked, this, [this] {
        const QDate now = m_zone.toLocal(TimeScale::julianDay(QDateTime::currentDateTimeUtc())).date();
        m_selectedDay = now;
        showMonth(now);
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        const QTableWidgetItem *item = m_grid->item(row, column);
        if (item && item->data(ROLE_DAY).toDate().isValid() && item->data(ROLE_DAY).toDate() != m_selectedDay) {
            m_selectedDay = item->data(ROLE_DAY).toDate();
            fillDayList();
        }
    });
    connect(m_dayList, &QListWidget::itemClicked, this, [this](const QListWidgetItem *item) {
        if (item && item->data(ROLE_MOMENT).isValid())
            emit chartRequested(item->data(ROLE_MOMENT).toDouble());
    });
    connect(exportButton, &QPushButton::clicked, this, &CalendarView::exportClicked);
    connect(printButton, &QPushButton::clicked, this, &CalendarView::printRequested);
}

void CalendarView::setDisplayZone(const DisplayZone &zone)
{
    m_zone = zone;
    if (m_month.isValid())
        showMonth(m_month);
}

QString CalendarView::tabTitle() const
{
    const QString name = QStringList{m_birth.fix.vorname, m_birth.fix.name}.join(QLatin1Char(' ')).trimmed();
    return tr("Kalender: %1").arg(name);
}

void CalendarView::stopWorker()
{
    if (m_cancel)
        m_cancel->store(true);
    if (m_worker)
        m_worker->join();
    m_worker.reset();
}

void CalendarView::showMonth(const QDate &month)
{
    if (!month.isValid())
        return;
    stopWorker();
    m_month = QDate(month.year(), month.month(), 1);
    if (!m_selectedDay.isValid() || m_selectedDay.year() != m_month.year() || m_selectedDay.month() != m_month.month())
        m_selectedDay = m_month;
    m_monthLabel->setText(CalendarText::monthTitle(m_month));
    CalendarMonth::range(m_month, m_zone, m_begin, m_end);
    m_computing = true;
    m_status->setText(tr("Berechne den Monat …"));
    const quint64 generation = ++m_generation;
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    const std::shared_ptr<std::atomic<bool>> cancel = m_cancel;
    const ChartService::TransitSearchOrbs orbs = ChartService::transitSearchOrbs(m_settings);
    CalendarEventOptions options;
    options.voidWithModernPlanets = m_settings.options.voidWithModernPlanets;
    const QList<float> planetOrbs = orbs.planets;
    const QList<float> houseOrbs = orbs.houses;
    const AspectRules::MinorOrbs minor = orbs.minor;
    const Radix birth = m_birth;
    const EphemerisConfig ephemeris = m_ephemeris;
    const double begin = m_begin;
    const double end = m_end;
    m_worker = std::make_unique<ComputeThread>(
        ephemeris, [this, generation, birth, planetOrbs, houseOrbs, minor, begin, end, ephemeris, options, cancel] {
            auto result = std::make_shared<Computed>();
            result->generation = generation;
            result->status = CalendarMonth::compute(birth, planetOrbs, houseOrbs, begin, end, ephemeris, options,
                                                    cancel.get(), &result->events, &result->periods, minor);
            if (!cancel->load())
                QMetaObject::invokeMethod(
                    this, [this, result] { onComputed(result); }, Qt::QueuedConnection);
        });
}

void CalendarView::onComputed(const std::shared_ptr<Computed> &result)
{
    if (result->generation != m_generation)
        return;
    m_computing = false;
    if (result->status.failed()) {
        m_failure = result->status.reason;
        qCWarning(lcTransit) << "CalendarView - Monat nicht berechnet:" << m_failure;
        m_status->setText(tr("Fehler bei der Berechnung: %1").arg(m_failure));
        m_events.clear();
        m_periods.clear();
    } else {
        m_failure.clear();
        m_events = result->events;
        m_periods = result->periods;
        m_status->setText(tr("Zeiten in %1").arg(m_zone.name()));
    }
    m_entries = CalendarMonth::entries(m_events, m_periods, m_begin, m_end, m_zone);
    refresh();
    emit monthShown();
}

void CalendarView::setKindShown(int kind, bool shown)
{
    if (shown)
        m_hiddenKinds.remove(kind);
    else
        m_hiddenKinds.insert(kind);
    for (QAction *action : m_kindMenu->actions())
        if (action->data().toInt() == kind && action->isChecked() != shown)
            action->setChecked(shown);
    refresh();
}

void CalendarView::setBodyShown(int body, bool shown)
{
    if (shown)
        m_hiddenBodies.remove(body);
    else
        m_hiddenBodies.insert(body);
    for (QAction *action : m_bodyMenu->actions())
        if (action->data().toInt() == body && action->isChecked() != shown)
            action->setChecked(shown);
    refresh();
}

QList<CalendarEntry> CalendarView::visibleEntries() const
{
    QList<CalendarEntry> out;
    for (const CalendarEntry &e : m_entries)
        if (!m_hiddenKinds.contains(e.kind) && !m_hiddenBodies.contains(e.body))
            out.append(e);
    return out;
}

void CalendarView::selectDay(const QDate &day)
{
    if (!day.isValid())
        return;
    if (day.year() != m_month.year() || day.month() != m_month.month()) {
        m_selectedDay = day;
        showMonth(day);
        return;
    }
    m_selectedDay = day;
    refresh();
}

void CalendarView::refresh()
{
    const QList<CalendarEntry> visible = visibleEntries();
    // Monday is the first column.
    const int lead = m_month.dayOfWeek() - 1;
    const QDate firstCell = m_month.addDays(-lead);
    const QDate today = m_zone.toLocal(TimeScale::julianDay(QDateTime::currentDateTimeUtc())).date();
    m_grid->blockSignals(true);
    for (int cell = 0; cell < WEEKS * DAYS; ++cell) {
        const QDate day = firstCell.addDays(cell);
        QStringList lines{QString::number(day.day())};
        int count = 0;
        for (const CalendarEntry &e : visible) {
            if (e.day != day)
                continue;
            if (count < CELL_LINES)
                lines << e.glyphs;
            ++count;
        }
        if (count > CELL_LINES)
            lines << tr("+%1 weitere").arg(count - CELL_LINES);
        auto *item = new QTableWidgetItem(lines.join(QLatin1Char('\n')));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        item->setData(ROLE_DAY, day);
        if (day.month() != m_month.month())
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        if (day == today) {
            QFont bold = m_grid->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        m_grid->setItem(cell / DAYS, cell % DAYS, item);
        if (day == m_selectedDay)
            m_grid->setCurrentCell(cell / DAYS, cell % DAYS);
    }
    m_grid->blockSignals(false);
    fillDayList();
}

void CalendarView::fillDayList()
{
    m_dayList->clear();
    m_dayTitle->setText(QStringLiteral("%1, %2").arg(CalendarText::weekday(m_selectedDay.dayOfWeek(), false),
                                                     DateText::date(m_selectedDay)));
    for (const CalendarEntry &e : visibleEntries()) {
        if (e.day != m_selectedDay)
            continue;
        QString when = m_zone.toLocal(e.moment).time().toString(QStringLiteral("HH:mm:ss"));
        if (e.kind == CalendarEntry::Void)
            when += QStringLiteral("–") + m_zone.dateTimeText(e.end);
        auto *item = new QListWidgetItem(QStringLiteral("%1  %2").arg(when, e.text), m_dayList);
        item->setData(ROLE_MOMENT, e.moment);
        item->setToolTip(QStringLiteral("%1: %2").arg(CalendarMonth::kindName(e.kind), e.glyphs));
    }
    if (m_dayList->count() == 0 && !m_computing)
        new QListWidgetItem(tr("Keine Ereignisse an diesem Tag"), m_dayList);
}

bool CalendarView::exportCalendar(const QString &path, QString *error) const
{
    ICalendarExport::Content content;
    content.events = m_events;
    content.periods = m_periods;
    content.begin = m_begin;
    content.end = m_end;
    content.periodsAllDay = m_settings.options.calendarPeriodsAllDay;
    content.zone = &m_zone;
    return ICalendarExport::write(path, m_birth, content, error);
}

void CalendarView::exportClicked()
{
    const QString suggested = QStringLiteral("%1-%2.ics")
                                  .arg(m_birth.fix.name.isEmpty() ? QStringLiteral("kalender") : m_birth.fix.name,
                                       m_month.toString(QStringLiteral("yyyy-MM")));
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Kalender exportieren"), suggested, tr("iCalendar-Dateien (*.ics)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!exportCalendar(path, &error))
        QMessageBox::warning(this, tr("Kalender exportieren"), error);
}

} // namespace zenta
