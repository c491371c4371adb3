#include "TransitDialog.h"

#include "ChartCalc.h"
#include "OrtSearchDialog.h"
#include "TransitLogging.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zenta {

namespace {

// A search step takes a fraction of a millisecond, and every pass through the
// event loop (repainting the bar) costs about as much again. The events are
// therefore pumped at most this often and always at the first step; a cancel
// is still answered within a few hundredths of a second.
constexpr qint64 PUMP_INTERVAL_MS = 25;

} // namespace

TransitDialog::TransitDialog(QWidget *parent, AuInit &settings, const Radix &radix)
    : QDialog(parent)
    , m_settings(settings)
    , m_radix(radix)
{
    setWindowTitle(tr("Transit"));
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
    m_ortEdit = new QLineEdit(this);
    m_ortEdit->setObjectName(QStringLiteral("ortEdit"));
    grid->addWidget(m_ortEdit, 1, 1, 1, 2);

    grid->addWidget(new QLabel(tr("Datum:"), this), 2, 0);
    m_vonDatum = new QDateEdit(this);
    m_vonDatum->setObjectName(QStringLiteral("vonDatum"));
    m_vonDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_vonDatum->setCalendarPopup(true);
    grid->addWidget(m_vonDatum, 2, 1);
    grid->addWidget(new QLabel(tr("bis"), this), 2, 2);
    m_bisDatum = new QDateEdit(this);
    m_bisDatum->setObjectName(QStringLiteral("bisDatum"));
    m_bisDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_bisDatum->setCalendarPopup(true);
    grid->addWidget(m_bisDatum, 2, 3);

    grid->addWidget(new QLabel(tr("Zeit:"), this), 3, 0);
    m_vonZeit = new QTimeEdit(this);
    m_vonZeit->setObjectName(QStringLiteral("vonZeit"));
    m_vonZeit->setDisplayFormat(QStringLiteral("HH:mm"));
    grid->addWidget(m_vonZeit, 3, 1);
    grid->addWidget(new QLabel(tr("bis"), this), 3, 2);
    m_bisZeit = new QTimeEdit(this);
    m_bisZeit->setObjectName(QStringLiteral("bisZeit"));
    m_bisZeit->setDisplayFormat(QStringLiteral("HH:mm"));
    grid->addWidget(m_bisZeit, 3, 3);
    layout->addLayout(grid);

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
    auto *abbruchButton = new QPushButton(tr("Abbruch"), this);
    abbruchButton->setObjectName(QStringLiteral("abbruchButton"));
    abbruchButton->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(abbruchButton);
    layout->addLayout(buttons);

    connect(ortButton, &QPushButton::clicked, this, &TransitDialog::onOrtSuchen);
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
    m_ortEdit->setText(person.ort);

    const QDate today = QDate::currentDate();
    m_vonDatum->setDate(today);
    m_bisDatum->setDate(today);
    m_vonZeit->setTime(QTime(12, 0));
    m_bisZeit->setTime(QTime(12, 0));
}

void TransitDialog::onOrtSuchen()
{
    OrtSearchDialog search(this, m_places);
    if (search.exec() != QDialog::Accepted)
        return;
    const Orte place = search.getSelectedOrt();
    // Only the shown name changes: the search always runs for the birth
    // place's coordinates and time zone.
    if (place.aktiv)
        m_ortEdit->setText(place.name);
}

bool TransitDialog::validateInput()
{
    if (m_ortEdit->text().isEmpty()) {
        QMessageBox::warning(this, tr("Fehler"), tr("Bitte einen Ort eingeben."));
        m_ortEdit->setFocus();
        return false;
    }
    const QDate von = m_vonDatum->date();
    const QDate bis = m_bisDatum->date();
    if (bis < von || (bis == von && m_bisZeit->time() < m_vonZeit->time())) {
        QMessageBox::warning(this, tr("Fehler"), tr("Start-Datum/Zeit muss vor End-Datum/Zeit liegen."));
        m_vonDatum->setFocus();
        return false;
    }
    return true;
}

QString TransitDialog::getVonDatum() const
{
    return m_vonDatum->date().toString(QStringLiteral("dd.MM.yyyy"));
}

QString TransitDialog::getBisDatum() const
{
    return m_bisDatum->date().toString(QStringLiteral("dd.MM.yyyy"));
}

void TransitDialog::ensureDefaultTransSel()
{
    const qsizetype rows =
        transitRadixList.isEmpty() ? transitRadix.planetPos.size() : transitRadixList.constFirst().planetPos.size();
    const qsizetype columns = m_radix.planetPos.size() + HOUSE_COUNT;
    if (rows <= 0 || columns <= 0) {
        transSel.clear();
        return;
    }
    if (transSel.size() == rows && transSel.constFirst().size() == columns)
        return;
    transSel = QList<QList<bool>>(rows, QList<bool>(columns, true));
}

int TransitDialog::progressMaximum(const QDate &startDate, const QTime &startTime, const QDate &endDate,
                                   const QTime &endTime, int unit)
{
    // Counting stops once the count exceeds the limit, so the range never
    // holds more than MAX_PROGRESS_STEPS + 1.
    const qint64 count = TransitCalc::countSteps(startDate, startTime, endDate, endTime, unit, MAX_PROGRESS_STEPS + 1);
    return int(qBound(qint64(1), count, qint64(MAX_PROGRESS_STEPS) + 1));
}

void TransitDialog::onProgress(int step, QProgressDialog *progress, int maximum)
{
    if (maximum > 0 && (step == 0 || m_sincePump.elapsed() >= PUMP_INTERVAL_MS)) {
        progress->setValue(qMin(step, maximum));
        QCoreApplication::processEvents();
        m_sincePump.restart();
    }
    emit transitStep(step);
}

void TransitDialog::calculateTransit()
{
    transitRadixList.clear();
    transitAspekte.clear();

    const QDate vonDatum = m_vonDatum->date();
    const QTime vonZeit = m_vonZeit->time();
    const QDate bisDatum = m_bisDatum->date();
    const QTime bisZeit = m_bisZeit->time();
    const int unit = m_stepGroup->checkedId();

    const int maximum = progressMaximum(vonDatum, vonZeit, bisDatum, bisZeit, unit);

    abbruch = false;
    QProgressDialog progress(tr("Transite werden berechnet..."), tr("Abbruch"), 0, maximum, this);
    progress.setWindowTitle(tr("Transit"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    // Beyond the counted range the bar stays full instead of resetting.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);
    const QMetaObject::Connection cancelConnection =
        connect(&progress, &QProgressDialog::canceled, this, [this] { abbruch = true; });

    m_sincePump.start();
    const int result = TransitCalc::calcMultiTransit(
        m_radix, vonDatum, vonZeit, bisDatum, bisZeit, unit, &transitRadixList, &transitAspekte,
        m_settings.orbenTransit, m_settings.orbenTransitHaus, &abbruch,
        [this, &progress, maximum](int step, const QDate &, const QTime &) { onProgress(step, &progress, maximum); });

    progress.setValue(maximum);

    if (result < 0) {
        qCWarning(lcTransit) << "TransitDialog - Transit-Berechnung fehlgeschlagen, Code" << result;
        QMessageBox::warning(this, tr("Fehler"), tr("Fehler bei der Transit-Berechnung (Code: %1)").arg(result));
        berechnet = false;
    } else if (!transitRadixList.isEmpty()) {
        // A cancelled search keeps the steps computed so far as its result.
        transitRadix = transitRadixList.constFirst();
        berechnet = true;
        ensureDefaultTransSel();
    } else if (TransitCalc::calcTransit(m_radix, transitRadix, vonDatum, vonZeit) == ChartCalc::Ok) {
        berechnet = !abbruch;
        if (!abbruch)
            ensureDefaultTransSel();
    } else {
        berechnet = false;
    }
    qCDebug(lcTransit) << "TransitDialog - Schritte:" << result << "Treffer:" << transitAspekte.size()
                       << "abgebrochen:" << abbruch;

    // Closing a progress dialog reports a cancel; the search is over by now.
    disconnect(cancelConnection);
    progress.close();
}

void TransitDialog::onAccept()
{
    if (!validateInput())
        return;
    calculateTransit();
    m_settings.transitZeit = m_bisZeit->time().toString(QStringLiteral("HH:mm"));
    accept();
}

} // namespace zenta
