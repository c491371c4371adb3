#include "TransitDialog.h"

#include "ChartCalc.h"
#include "ChartService.h"
#include "ChartTechniques.h"
#include "DateText.h"
#include "InputFields.h"
#include "Names.h"
#include "OrtSearchDialog.h"
#include "OrteDB.h"
#include "TransitJob.h"
#include "TransitLogging.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zenta {

TransitDialog::TransitDialog(QWidget *parent, AuInit &settings, const Radix &radix, const EphemerisConfig &ephemeris)
    : QDialog(parent)
    , m_settings(settings)
    , m_radix(radix)
    , m_threads(qMax(1, QThread::idealThreadCount()))
    , m_ephemeris(ephemeris)
{
    setWindowTitle(Names::chartType(HoroTransit));
    setModal(true);
    setupUI();
    loadFromRadix();
}

void TransitDialog::setupUI()
{
    auto *layout = new QVBoxLayout(this);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Name:"), this), 0, 0);
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_nameEdit->setReadOnly(true);
    grid->addWidget(m_nameEdit, 0, 1, 1, 2);

    auto *ortButton = new QPushButton(tr("Ort:"), this);
    ortButton->setObjectName(QStringLiteral("ortButton"));
    ortButton->setAutoDefault(false);
    grid->addWidget(ortButton, 1, 0);
    m_placeEdit = new QLineEdit(this);
    m_placeEdit->setObjectName(QStringLiteral("ortEdit"));
    grid->addWidget(m_placeEdit, 1, 1, 1, 2);

    grid->addWidget(new QLabel(tr("Datum:"), this), 2, 0);
    m_startDate = new DateField(this);
    m_startDate->setAccessibleName(tr("Datum von"));
    m_startDate->setObjectName(QStringLiteral("vonDatum"));
    m_startDate->setCalendarPopup(true);
    grid->addWidget(m_startDate, 2, 1);
    grid->addWidget(new QLabel(tr("bis"), this), 2, 2);
    m_endDate = new DateField(this);
    m_endDate->setAccessibleName(tr("Datum bis"));
    m_endDate->setObjectName(QStringLiteral("bisDatum"));
    m_endDate->setCalendarPopup(true);
    grid->addWidget(m_endDate, 2, 3);

    grid->addWidget(new QLabel(tr("Zeit:"), this), 3, 0);
    m_startTime = new TimeField(this);
    m_startTime->setAccessibleName(tr("Zeit von"));
    m_startTime->setObjectName(QStringLiteral("vonZeit"));
    grid->addWidget(m_startTime, 3, 1);
    grid->addWidget(new QLabel(tr("bis"), this), 3, 2);
    m_endTime = new TimeField(this);
    m_endTime->setAccessibleName(tr("Zeit bis"));
    m_endTime->setObjectName(QStringLiteral("bisZeit"));
    grid->addWidget(m_endTime, 3, 3);
    // The times are the display zone's clock, as the result shows them; the
    // search itself steps in the birth's standard time.
    m_zoneLabel = new QLabel(this);
    m_zoneLabel->setObjectName(QStringLiteral("zoneLabel"));
    m_zoneLabel->setWordWrap(true);
    grid->addWidget(m_zoneLabel, 4, 1, 1, 3);
    layout->addLayout(grid);
    setDisplayZone(DisplayZone::system());

    auto *stepBox = new QGroupBox(tr("Berechnen"), this);
    auto *stepLayout = new QHBoxLayout(stepBox);
    m_stepGroup = new QButtonGroup(this);
    m_stepGroup->setExclusive(true);
    const struct
    {
        const char *label;
        int unit;
    } steps[] = {{QT_TR_NOOP("Tag"), TransitCalc::Days},
                 {QT_TR_NOOP("Monat"), TransitCalc::Months},
                 {QT_TR_NOOP("Jahr"), TransitCalc::Years}};
    for (const auto &step : steps) {
        auto *radio = new QRadioButton(tr(step.label), stepBox);
        stepLayout->addWidget(radio);
        m_stepGroup->addButton(radio, step.unit);
    }
    m_stepGroup->button(TransitCalc::Days)->setChecked(true);
    layout->addWidget(stepBox);

    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto *abbruchButton = new QPushButton(tr("Abbrechen"), this);
    abbruchButton->setObjectName(QStringLiteral("abbruchButton"));
    abbruchButton->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(abbruchButton);
    layout->addLayout(buttons);

    connect(ortButton, &QPushButton::clicked, this, &TransitDialog::onPlaceSearch);
    m_placeButton = ortButton;
    m_placeButton->setEnabled(m_places != nullptr);
    connect(ok, &QPushButton::clicked, this, &TransitDialog::onAccept);
    connect(abbruchButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TransitDialog::loadFromRadix()
{
    const RadixFix &person = m_radix.fix;
    QString name = person.vorname;
    if (!person.name.isEmpty()) {
        if (!name.isEmpty())
            name += QLatin1Char(' ');
        name += person.name;
    }
    m_nameEdit->setText(name);
    m_placeEdit->setText(person.ort);
    m_transitPlace = Orte();
    m_transitPlace.aktiv = true;
    m_transitPlace.name = person.ort;
    m_transitPlace.land = person.land;
    m_transitPlace.laenge = person.laenge;
    m_transitPlace.breite = person.breite;
    m_transitPlace.zeitzone = person.zeitzone;

    const QDate today = QDate::currentDate();
    m_startDate->setDate(today);
    m_endDate->setDate(today);
    m_startTime->setTime(QTime(12, 0));
    m_endTime->setTime(QTime(12, 0));
}

void TransitDialog::setPlaceDatabase(OrteDB *places)
{
    m_places = places;
    m_placeButton->setEnabled(m_places != nullptr);
}

void TransitDialog::onPlaceSearch()
{
    if (!m_places)
        return;
    OrtSearchDialog search(this, m_places);
    search.setSearchText(m_placeEdit->text());
    if (search.exec() != QDialog::Accepted)
        return;
    const Orte place = search.getSelectedOrt();
    // The transit charts take the place's coordinates; the times stay those
    // of the display zone.
    if (place.aktiv) {
        m_transitPlace = place;
        m_placeEdit->setText(place.name);
    }
}

bool TransitDialog::resolvePlace()
{
    const QString text = m_placeEdit->text().trimmed();
    if (m_transitPlace.aktiv && m_transitPlace.name.trimmed() == text)
        return true;
    if (m_places) {
        // A place of exactly that name (the first, as the search preselects it).
        const Orte found = m_places->getByName(text);
        if (found.aktiv) {
            m_transitPlace = found;
            m_placeEdit->setText(found.name);
            return true;
        }
        // An unknown name: the user picks the place in the search.
        m_transitPlace = Orte();
        onPlaceSearch();
        if (m_transitPlace.aktiv)
            return true;
    }
    QMessageBox::warning(
        this, tr("Fehler"),
        tr("Der Ort „%1“ ist nicht in der Ortsliste. Bitte den Ort in der Ortssuche wählen.").arg(text));
    m_placeEdit->setFocus();
    return false;
}

void TransitDialog::applyPlace(QList<Radix> &charts) const
{
    for (Radix &chart : charts) {
        chart.fix.ort = m_transitPlace.name;
        chart.fix.land = m_transitPlace.land;
        chart.fix.laenge = m_transitPlace.laenge;
        chart.fix.breite = m_transitPlace.breite;
    }
}

bool TransitDialog::validateInput()
{
    if (m_placeEdit->text().isEmpty()) {
        QMessageBox::warning(this, tr("Fehler"), tr("Bitte einen Ort eingeben."));
        m_placeEdit->setFocus();
        return false;
    }
    if (!resolvePlace())
        return false;
    if (!InputField::checkInputs(this))
        return false;
    if (endJd() < startJd()) {
        QMessageBox::warning(this, tr("Fehler"), tr("Start-Datum/Zeit muss vor End-Datum/Zeit liegen."));
        m_startDate->setFocus();
        return false;
    }
    return true;
}

QString TransitDialog::startDateText() const
{
    return DateText::date(m_startDate->date());
}

QString TransitDialog::endDateText() const
{
    return DateText::date(m_endDate->date());
}

void TransitDialog::setDisplayZone(const DisplayZone &zone)
{
    if (!zone.isValid())
        return;
    m_zone = zone;
    m_zoneLabel->setText(tr("Zeiten in %1").arg(m_zone.name()));
}

double TransitDialog::startJd() const
{
    return m_zone.julianDay(m_startDate->date(), m_startTime->time());
}

double TransitDialog::endJd() const
{
    return m_zone.julianDay(m_endDate->date(), m_endTime->time());
}

void TransitDialog::ensureDefaultSelection()
{
    const qsizetype rows =
        transitCharts.isEmpty() ? partner.planetPos.size() : transitCharts.constFirst().planetPos.size();
    const qsizetype columns = m_radix.planetPos.size() + HOUSE_COUNT;
    if (rows <= 0 || columns <= 0) {
        transitSelection.clear();
        return;
    }
    if (transitSelection.size() == rows && transitSelection.constFirst().size() == columns)
        return;
    transitSelection = QList<QList<bool>>(rows, QList<bool>(columns, true));
}

int TransitDialog::progressMaximum(const QDate &startDate, const QTime &startTime, const QDate &endDate,
                                   const QTime &endTime, int unit)
{
    // Counting stops once the count exceeds the limit, so the range never
    // holds more than MAX_PROGRESS_STEPS + 1.
    const qint64 count = TransitCalc::countSteps(startDate, startTime, endDate, endTime, unit, MAX_PROGRESS_STEPS + 1);
    return int(qBound(qint64(1), count, qint64(MAX_PROGRESS_STEPS) + 1));
}

void TransitDialog::calculateTransit()
{
    transitCharts.clear();
    transitHits.clear();
    transitPeriods.clear();
    transitEvents.clear();
    periodsComplete = true;
    periodFailure.clear();

    // Typed on the display zone's clock, searched in the steps' clock.
    QDate vonDatum;
    QTime vonZeit;
    QDate bisDatum;
    QTime bisZeit;
    TransitCalc::standardClock(m_radix, startJd(), vonDatum, vonZeit);
    TransitCalc::standardClock(m_radix, endJd(), bisDatum, bisZeit);
    const int unit = m_stepGroup->checkedId();

    const int maximum = progressMaximum(vonDatum, vonZeit, bisDatum, bisZeit, unit);

    m_cancelled = false;
    QProgressDialog progress(tr("Transite werden berechnet..."), tr("Abbrechen"), 0, maximum, this);
    progress.setWindowTitle(Names::chartType(HoroTransit));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    // Beyond the counted range the bar stays full instead of resetting.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);

    // The search runs in a thread of its own (its steps on every core); this
    // thread only shows its progress, so the window stays responsive.
    TransitJob::Request request;
    request.radix = m_radix;
    request.startDate = vonDatum;
    request.startTime = vonZeit;
    request.endDate = bisDatum;
    request.endTime = bisZeit;
    request.unit = unit;
    const ChartService::TransitSearchOrbs orbs = ChartService::transitSearchOrbs(m_settings);
    request.planetOrbs = orbs.planets;
    request.houseOrbs = orbs.houses;
    request.minorOrbs = orbs.minor;
    request.threads = m_threads;
    request.ephemeris = m_ephemeris;
    // A child of the dialog while it runs, so that it can be found.
    TransitJob job(request, this);

    // Every step is announced once, in order, as the job reports them. A
    // cancel keeps the steps announced so far: what the bar showed.
    int announced = 0;
    const auto announce = [&](int done) {
        while (announced < done && !m_cancelled) {
            ++announced;
            emit transitStep(announced - 1);
        }
        if (maximum > 0)
            progress.setValue(qMin(announced, maximum));
    };
    QEventLoop loop;
    connect(&job, &TransitJob::progressed, this, announce);
    connect(&job, &TransitJob::searchingPeriods, &progress,
            [&progress] { progress.setLabelText(tr("Zeiträume werden berechnet...")); });
    int keepSteps = -1;
    const QMetaObject::Connection cancelConnection = connect(&progress, &QProgressDialog::canceled, this, [&] {
        if (!m_cancelled)
            keepSteps = announced;
        m_cancelled = true;
        job.cancel(announced);
    });
    connect(&job, &TransitJob::finished, &loop, &QEventLoop::quit);
    job.start();
    if (!job.isFinished())
        loop.exec();
    if (job.result() >= 0)
        announce(job.result());

    int result = job.result();
    if (result > 0 && keepSteps >= 0 && keepSteps < result) {
        // The search had already gone past the steps shown when the cancel
        // came: cut the result back to them.
        cutResult(job, keepSteps);
        result = keepSteps;
    }
    progress.setValue(maximum);

    if (result < 0) {
        qCWarning(lcTransit) << "TransitDialog - Transit-Berechnung fehlgeschlagen, Code" << result;
        QMessageBox::warning(this, tr("Fehler"), tr("Fehler bei der Transit-Berechnung: %1").arg(job.failureReason));
        computed = false;
    } else if (!job.charts.isEmpty()) {
        transitCharts = std::move(job.charts);
        // The bodies do not depend on the place; the charts name it and a
        // chart tab that moves the transit computes it there.
        applyPlace(transitCharts);
        transitHits = std::move(job.hits);
        transitPeriods = std::move(job.periods);
        transitEvents = std::move(job.events);
        periodsComplete = job.periodsComplete;
        periodFailure = job.periodFailure;
        // A cancelled search keeps the steps computed so far as its result.
        partner = transitCharts.constFirst();
        computed = true;
        ensureDefaultSelection();
    } else if (TransitCalc::calcTransit(m_radix, partner, vonDatum, vonZeit) == ChartCalc::Ok) {
        QList<Radix> single{partner};
        applyPlace(single);
        partner = single.constFirst();
        computed = !m_cancelled;
        if (!m_cancelled)
            ensureDefaultSelection();
    } else {
        computed = false;
    }
    qCDebug(lcTransit) << "TransitDialog - Schritte:" << result << "Treffer:" << transitHits.size()
                       << "Zeiträume:" << transitPeriods.size() << "abgebrochen:" << m_cancelled;

    // Closing a progress dialog reports a cancel; the search is over by now.
    disconnect(cancelConnection);
    progress.close();
    if (!periodFailure.isEmpty()) {
        // The steps and hits stand; the periods after the failing one are missing.
        qCWarning(lcTransit) << "TransitDialog - Zeiträume fehlgeschlagen:" << periodFailure;
        QMessageBox::warning(
            this, tr("Fehler"),
            tr("Die Zeiträume der Transite ließen sich nicht vollständig berechnen: %1").arg(periodFailure));
    }
}

void TransitDialog::cutResult(TransitJob &job, int steps)
{
    const QList<TransitAspekt> all = job.hits;
    job.hits = TransitCalc::truncateHits(all, steps);
    job.charts.resize(steps);
    // The hits that ended before the last kept step come first and keep the
    // periods the job found for them (they lie before that step). Those still
    // running there are searched again, open at that step: at most one per
    // pair and aspect, so this stays short. The periods of hits the job had
    // not reached when a cancel stopped its period search are not searched
    // here either (that would take as long as the search the cancel ended);
    // the result then says that periods are missing.
    qsizetype ended = 0;
    while (ended < job.hits.size() && job.hits.at(ended).endIndex < steps - 1)
        ++ended;
    bool complete = job.periodsComplete;
    if (!complete) {
        // A hit may have no period at all, so the last period found only
        // bounds the hits handled from below.
        const int reached = job.periods.isEmpty() ? -1 : job.periods.constLast().hitIndex;
        complete = reached >= ended - 1;
    }
    QList<TransitPeriod> periods;
    for (const TransitPeriod &p : std::as_const(job.periods)) {
        if (p.hitIndex >= 0 && p.hitIndex < ended)
            periods.append(p);
    }
    if (steps > 0) {
        QList<double> jd;
        jd.reserve(job.charts.size());
        for (const Radix &chart : std::as_const(job.charts))
            jd.append(chart.jd);
        const ChartService::TransitSearchOrbs orbs = ChartService::transitSearchOrbs(m_settings);
        TransitPeriodFinder finder(m_radix, orbs.planets, orbs.houses, jd.constFirst(), jd.constLast(), orbs.minor);
        for (qsizetype k = ended; k < job.hits.size(); ++k) {
            const qsizetype before = periods.size();
            finder.periodsOf(
                job.hits.at(k), [&jd](int i) { return jd.value(i); }, &periods);
            for (qsizetype p = before; p < periods.size(); ++p)
                periods[p].hitIndex = int(k);
        }
    }
    job.periods = periods;
    job.periodsComplete = complete;
}

void TransitDialog::onAccept()
{
    if (!validateInput())
        return;
    calculateTransit();
    m_settings.transitZeit = m_endTime->time().toString(QStringLiteral("HH:mm"));
    accept();
}

} // namespace zenta
