#include "PersonDialog.h"
#include "DateText.h"

#include "AuInit.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "ChartTechniques.h"
#include "DialogsLogging.h"
#include "InputFields.h"
#include "LegacyText.h"
#include "OrtSearchDialog.h"
#include "OrteDB.h"
#include "PersonDB.h"
#include "PersonExtras.h"
#include "PersonSearchDialog.h"
#include "PlaceFields.h"
#include "Radix.h"
#include "TimeScale.h"

#include <QCalendar>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zenta {

namespace {
// The decimals the zone field shows (PlaceFields): a difference below them
// is no change the user made.
constexpr int ZONE_DECIMALS = 2;
// The Julian calendar is offered for dates before 1923: countries switched to
// the Gregorian one between 1582 and 1923 (Greece last).
const QDate JULIAN_OFFERED_BEFORE(1923, 1, 1);

// A stored person is overwritten without a question only when the form
// would store the same values as far as the form shows them; the rounding of
// the fields themselves is no change the user made.
QStringList changedFields(const RadixFix &stored, const RadixFix &form)
{
    const QLocale deutsch = InputField::numberLocale();
    QStringList changes;
    auto text = [&changes](const QString &label, const QString &before, const QString &after) {
        if (before != after)
            changes << PersonDialog::tr("%1: „%2“ → „%3“").arg(label, before, after);
    };
    auto number = [&](const QString &label, double before, double after, int decimals, const QString &unit) {
        const QString a = deutsch.toString(before, 'f', decimals);
        const QString b = deutsch.toString(after, 'f', decimals);
        if (a != b)
            changes << PersonDialog::tr("%1: %2%4 → %3%4").arg(label, a, b, unit);
    };
    auto clock = [](double zeit) {
        short hours = 0;
        short minutes = 0;
        Calculations::decimalToTime(zeit, hours, minutes);
        return QTime(hours, minutes).toString(QStringLiteral("HH:mm"));
    };
    text(PersonDialog::tr("Beruf"), stored.beruf, form.beruf);
    text(PersonDialog::tr("Zeit"), clock(stored.zeit), clock(form.zeit));
    number(PersonDialog::tr("Sommerzeit"), stored.sommerzeit, form.sommerzeit, 1, PersonDialog::tr(" h"));
    text(PersonDialog::tr("Ort"), stored.ort, form.ort);
    text(PersonDialog::tr("Land"), stored.land, form.land);
    number(PersonDialog::tr("Länge"), stored.laenge, form.laenge, 4, QStringLiteral("°"));
    number(PersonDialog::tr("Breite"), stored.breite, form.breite, 4, QStringLiteral("°"));
    number(PersonDialog::tr("Zeitzone"), stored.zeitzone, form.zeitzone, ZONE_DECIMALS, PersonDialog::tr(" h"));
    return changes;
}

QString personText(const RadixFix &person)
{
    const QString name = QStringList{person.vorname, person.name}.join(QLatin1Char(' ')).trimmed();
    return PersonDialog::tr("%1, geboren am %2.%3.%4")
        .arg(name, QStringLiteral("%1").arg(person.tag, 2, 10, QLatin1Char('0')),
             QStringLiteral("%1").arg(person.monat, 2, 10, QLatin1Char('0')), QString::number(person.jahr));
}
} // namespace

PersonDialog::PersonDialog(QWidget *parent, AuInit &settings, Radix &chart, PersonDB *persons, OrteDB *places)
    : QDialog(parent)
    , m_settings(settings)
    , m_chart(chart)
    , m_persons(persons)
    , m_places(places)
{
    setWindowTitle(tr("Person erfassen"));
    setModal(true);
    setupUI();
    loadFromRadix();
    // A warning already there when the dialog opens (a stored person with
    // typed offsets) gets its lines once the dialog is shown and has its width.
    QTimer::singleShot(0, this, &PersonDialog::fitTexts);
}

void PersonDialog::setupUI()
{
    auto *layout = new QVBoxLayout(this);

    m_modusLabel = new QLabel(this);
    m_modusLabel->setObjectName(QStringLiteral("modusLabel"));
    m_modusLabel->setWordWrap(true);
    // Names are the user's text: never let markup in them be interpreted.
    m_modusLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_modusLabel);

    auto *personBox = new QGroupBox(tr("Person"), this);
    auto *personForm = new QFormLayout(personBox);
    m_vornameEdit = new QLineEdit(personBox);
    m_vornameEdit->setObjectName(QStringLiteral("vornameEdit"));
    auto *namenSuchen = new QPushButton(tr("Suchen..."), personBox);
    namenSuchen->setObjectName(QStringLiteral("namenSuchenButton"));
    namenSuchen->setAutoDefault(false);
    auto *vornameRow = new QHBoxLayout;
    vornameRow->addWidget(m_vornameEdit);
    vornameRow->addWidget(namenSuchen);
    personForm->addRow(tr("Vorname:"), vornameRow);
    m_nameEdit = new QLineEdit(personBox);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    personForm->addRow(tr("Name:"), m_nameEdit);
    m_berufEdit = new QLineEdit(personBox);
    m_berufEdit->setObjectName(QStringLiteral("berufEdit"));
    // What the person file has no room for lives in a small dialog of its
    // own: the person dialog has to fit small screens.
    auto *extrasDialog = new QDialog(this);
    extrasDialog->setObjectName(QStringLiteral("zusatzDialog"));
    extrasDialog->setWindowTitle(tr("Quelle und Notizen"));
    auto *extrasForm = new QFormLayout(extrasDialog);
    m_kindCombo = new QComboBox(extrasDialog);
    m_kindCombo->setObjectName(QStringLiteral("artCombo"));
    m_kindCombo->addItem(tr("Person"), QString());
    m_kindCombo->addItem(tr("Ereignis"), QStringLiteral("event"));
    extrasForm->addRow(tr("Art:"), m_kindCombo);
    m_sourceEdit = new QLineEdit(extrasDialog);
    m_sourceEdit->setObjectName(QStringLiteral("quelleEdit"));
    m_sourceEdit->setToolTip(tr("Woher die Geburtszeit stammt (Urkunde, Angabe der Mutter, …)"));
    extrasForm->addRow(tr("Quelle:"), m_sourceEdit);
    m_ratingCombo = new QComboBox(extrasDialog);
    m_ratingCombo->setObjectName(QStringLiteral("bewertungCombo"));
    m_ratingCombo->setToolTip(tr("Rodden-Bewertung der Geburtszeit"));
    m_ratingCombo->addItem(tr("–"), QString());
    for (const QString &rating : PersonExtras::ratings())
        m_ratingCombo->addItem(rating, rating);
    extrasForm->addRow(tr("Bewertung:"), m_ratingCombo);
    m_notesEdit = new QPlainTextEdit(extrasDialog);
    m_notesEdit->setObjectName(QStringLiteral("notizenEdit"));
    m_notesEdit->setTabChangesFocus(true);
    extrasForm->addRow(tr("Notizen:"), m_notesEdit);
    auto *extrasClose = new QPushButton(tr("Schließen"), extrasDialog);
    extrasClose->setObjectName(QStringLiteral("zusatzSchliessenButton"));
    extrasForm->addRow(QString(), extrasClose);
    connect(extrasClose, &QPushButton::clicked, extrasDialog, &QDialog::accept);
    auto *extrasButton = new QPushButton(tr("Quelle, Notizen…"), personBox);
    extrasButton->setObjectName(QStringLiteral("zusatzButton"));
    extrasButton->setAutoDefault(false);
    connect(extrasButton, &QPushButton::clicked, extrasDialog, &QDialog::exec);
    auto *berufRow = new QHBoxLayout;
    berufRow->addWidget(m_berufEdit, 1);
    berufRow->addWidget(extrasButton);
    personForm->addRow(tr("Beruf:"), berufRow);

    auto *geburtBox = new QGroupBox(tr("Geburtsdaten"), this);
    auto *geburtForm = new QFormLayout(geburtBox);
    m_datumEdit = new DateField(geburtBox);
    m_datumEdit->setObjectName(QStringLiteral("datumEdit"));
    m_datumEdit->setCalendarPopup(true);
    // Historical persons are born long before the widget's default minimum
    // of 1752; a stored date must survive being shown and saved again.
    m_datumEdit->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    m_datumEdit->setDate(QDate(2000, 1, 1));
    connect(m_datumEdit, &QDateEdit::dateChanged, this, [this] { m_dateInvalid = false; });
    m_kalenderCombo = new QComboBox(geburtBox);
    m_kalenderCombo->setObjectName(QStringLiteral("kalenderCombo"));
    m_kalenderCombo->addItem(tr("gregorianisch"));
    m_kalenderCombo->addItem(tr("julianisch"));
    m_kalenderCombo->setToolTip(
        tr("Kalender, in dem das Datum eingegeben ist; gespeichert wird das gregorianische Datum"));
    auto *datumRow = new QHBoxLayout;
    datumRow->addWidget(m_datumEdit, 1);
    datumRow->addWidget(m_kalenderCombo);
    geburtForm->addRow(tr("Datum:"), datumRow);
    // The row holds a layout, so the form gives its label no buddy of its own;
    // the date field is what the label names (mnemonic, input hints).
    if (auto *datumLabel = qobject_cast<QLabel *>(geburtForm->labelForField(datumRow)))
        datumLabel->setBuddy(m_datumEdit);
    m_kalenderLabel = new QLabel(geburtBox);
    m_kalenderLabel->setObjectName(QStringLiteral("kalenderLabel"));
    geburtForm->addRow(QString(), m_kalenderLabel);
    m_zeitEdit = new TimeField(geburtBox);
    m_zeitEdit->setObjectName(QStringLiteral("zeitEdit"));
    geburtForm->addRow(tr("Zeit:"), m_zeitEdit);
    m_sommerzeitSpin = new NumberField(geburtBox);
    m_sommerzeitSpin->setObjectName(QStringLiteral("sommerzeitSpin"));
    m_sommerzeitSpin->setRange(-2.0, 2.0);
    m_sommerzeitSpin->setSingleStep(1.0);
    m_sommerzeitSpin->setDecimals(1);
    m_sommerzeitSpin->setSuffix(tr(" h"));
    geburtForm->addRow(tr("Sommerzeit:"), m_sommerzeitSpin);

    m_placeFields = new PlaceFields(PlaceFields::Use::BirthPlace, tr("Geburtsort"), this);
    QGroupBox *ortBox = m_placeFields;
    QFormLayout *ortForm = m_placeFields->form();
    m_ortEdit = m_placeFields->nameEdit();
    QPushButton *ortSuchen = m_placeFields->searchButton();
    m_landEdit = m_placeFields->countryEdit();
    m_laengeSpin = m_placeFields->longitudeSpin();
    m_breiteSpin = m_placeFields->latitudeSpin();
    m_zeitzoneSpin = m_placeFields->zoneSpin();
    m_tzCombo = m_placeFields->zoneCombo();
    m_autoCheck = new QCheckBox(tr("Zeitzone und Sommerzeit automatisch berechnen"), ortBox);
    m_autoCheck->setObjectName(QStringLiteral("autoCheck"));
    ortForm->addRow(QString(), m_autoCheck);
    m_herkunftLabel = new QLabel(ortBox);
    m_herkunftLabel->setObjectName(QStringLiteral("herkunftLabel"));
    m_herkunftLabel->setWordWrap(true);
    m_herkunftLabel->setTextFormat(Qt::PlainText);
    ortForm->addRow(tr("Herkunft:"), m_herkunftLabel);
    m_hinweisLabel = new QLabel(ortBox);
    m_hinweisLabel->setObjectName(QStringLiteral("hinweisLabel"));
    m_hinweisLabel->setWordWrap(true);
    m_hinweisLabel->setTextFormat(Qt::PlainText);
    ortForm->addRow(QString(), m_hinweisLabel);

    // Person and birth data beside the place: in one column, the place's
    // explanations and a warning about typed offsets made the dialog taller
    // than a 1366x768 screen.
    auto *columns = new QHBoxLayout;
    auto *personColumn = new QVBoxLayout;
    personColumn->addWidget(personBox);
    personColumn->addWidget(geburtBox);
    personColumn->addStretch(1);
    columns->addLayout(personColumn, 1);
    columns->addWidget(ortBox, 1);
    layout->addLayout(columns);

    // The person file reads back strings of at most 99 bytes.
    for (QLineEdit *edit : {m_vornameEdit, m_nameEdit, m_berufEdit, m_ortEdit})
        LegacyText::limitEdit(edit, PersonDB::MaxStringBytes);

    auto *buttons = new QHBoxLayout;
    auto *berechnen = new QPushButton(tr("Berechnen"), this);
    berechnen->setObjectName(QStringLiteral("berechnenButton"));
    berechnen->setAutoDefault(false);
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto *abbrechen = new QPushButton(tr("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechenButton"));
    abbrechen->setAutoDefault(false);
    buttons->addWidget(berechnen);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(abbrechen);
    layout->addLayout(buttons);

    connect(m_vornameEdit, &QLineEdit::textChanged, this, &PersonDialog::updateModus);
    connect(m_nameEdit, &QLineEdit::textChanged, this, &PersonDialog::updateModus);
    connect(m_datumEdit, &QDateEdit::dateChanged, this, &PersonDialog::updateModus);
    connect(namenSuchen, &QPushButton::clicked, this, &PersonDialog::onNamenSuchen);
    connect(ortSuchen, &QPushButton::clicked, this, &PersonDialog::onOrtSuchen);
    connect(berechnen, &QPushButton::clicked, this, &PersonDialog::onCalc);
    connect(ok, &QPushButton::clicked, this, &PersonDialog::onAccept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    connect(m_datumEdit, &QDateEdit::dateChanged, this, [this] {
        updateKalenderInfo();
        onBirthInputChanged();
    });
    // What the offsets depend on; in manual mode a change of it is asked
    // about before the person is stored (confirmManualOffsets).
    connect(m_zeitEdit, &QTimeEdit::timeChanged, this, &PersonDialog::onBirthInputChanged);
    connect(m_laengeSpin, &QDoubleSpinBox::valueChanged, this, &PersonDialog::onBirthInputChanged);
    connect(m_tzCombo, &QComboBox::currentTextChanged, this, &PersonDialog::onBirthInputChanged);
    connect(m_breiteSpin, &QDoubleSpinBox::valueChanged, this, &PersonDialog::onPlaceEdited);
    connect(m_ortEdit, &QLineEdit::textEdited, this, &PersonDialog::onPlaceEdited);
    connect(m_zeitzoneSpin, &QDoubleSpinBox::valueChanged, this, &PersonDialog::onOffsetsEdited);
    connect(m_sommerzeitSpin, &QDoubleSpinBox::valueChanged, this, &PersonDialog::onOffsetsEdited);
    connect(m_autoCheck, &QCheckBox::toggled, this, &PersonDialog::onAutomaticToggled);
    connect(m_kalenderCombo, &QComboBox::currentIndexChanged, this, &PersonDialog::onKalenderChanged);
}

bool PersonDialog::isAutomatic() const
{
    return m_birthTime.isAutomatic();
}

QString PersonDialog::zoneId() const
{
    return m_placeFields->zoneId();
}

void PersonDialog::setZoneId(const QString &tzId)
{
    m_placeFields->setZoneId(tzId);
}

QString PersonDialog::zoneIdFor(const RadixFix &person) const
{
    return zoneIdOf(person, *m_places);
}

QDate PersonDialog::gregorianDate() const
{
    // QDate counts days; the calendar only changes how the edit shows them.
    return m_datumEdit->date();
}

void PersonDialog::onKalenderChanged(int index)
{
    // The numbers typed stay and are read in the chosen calendar: "10.11.1483"
    // julianisch is a different day from "10.11.1483" gregorianisch.
    const QCalendar julian(QCalendar::System::Julian);
    const QCalendar gregorian;
    const QCalendar &from = index == 1 ? gregorian : julian;
    const QCalendar &to = index == 1 ? julian : gregorian;
    const QDate shown = m_datumEdit->date();
    const int y = shown.year(from);
    const int m = shown.month(from);
    const int d = std::min(shown.day(from), to.daysInMonth(m, y));
    m_datumEdit->setCalendar(to);
    const QDate same(y, m, d, to);
    if (same.isValid())
        m_datumEdit->setDate(same);
    updateKalenderInfo();
    onBirthInputChanged();
}

void PersonDialog::updateKalenderInfo()
{
    const bool julian = m_kalenderCombo->currentIndex() == 1;
    const QDate date = gregorianDate();
    m_kalenderCombo->setEnabled(julian || date < JULIAN_OFFERED_BEFORE);
    if (julian)
        m_kalenderLabel->setText(tr("gregorianisch: %1 (wird gespeichert)").arg(DateText::date(date)));
    else if (date < CalendarConversion::gregorianStart())
        m_kalenderLabel->setText(tr("julianisch: %1").arg(DateText::date(date, QCalendar(QCalendar::System::Julian))));
    else
        m_kalenderLabel->clear();
    m_kalenderLabel->setVisible(!m_kalenderLabel->text().isEmpty());
}

void PersonDialog::onAutomaticToggled(bool on)
{
    m_zeitzoneSpin->setReadOnly(on);
    m_sommerzeitSpin->setReadOnly(on);
    if (m_updating)
        return;
    m_birthTime.setAutomatic(on);
    updateOffsets();
}

void PersonDialog::onBirthInputChanged()
{
    if (m_updating)
        return;
    const QTime time = m_zeitEdit->time();
    m_birthTime.setDate(gregorianDate());
    m_birthTime.setTime(QTime(time.hour(), time.minute()));
    m_birthTime.setLongitude(m_laengeSpin->value());
    m_birthTime.setZoneId(zoneId());
    updateOffsets();
}

void PersonDialog::onPlaceEdited()
{
    if (!m_updating)
        m_birthTime.notePlaceChanged();
}

void PersonDialog::onOffsetsEdited()
{
    if (m_updating)
        return;
    m_birthTime.setManualOffsets(m_zeitzoneSpin->value(), m_sommerzeitSpin->value());
    updateOffsets();
}

void PersonDialog::updateOffsets()
{
    if (m_updating)
        return;
    showOffsets();
    fitTexts();
}

void PersonDialog::fitTexts()
{
    // A hint that appears while the dialog is open gets the lines its text
    // needs: the dialog grows instead of cutting the warning off.
    if (!isVisible() || !layout())
        return;
    // A label whose text just changed has asked its group box to lay out
    // anew; that request must reach the dialog's layout before it is measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    const int needed =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : layout()->totalSizeHint().height();
    if (height() < needed)
        resize(width(), needed);
}

void PersonDialog::showComputed()
{
    const BirthOffset offset = m_birthTime.computed();
    m_updating = true;
    m_zeitzoneSpin->setValue(offset.zeitzone);
    m_sommerzeitSpin->setValue(offset.sommerzeit);
    m_updating = false;
    m_herkunftLabel->setText(offset.describe());
}

void PersonDialog::showOffsets()
{
    m_hinweisLabel->clear();
    const bool automatic = isAutomatic();
    const QString manual = tr("von Hand eingegeben");
    const QString error = m_birthTime.errorText();
    switch (m_birthTime.state()) {
    case BirthTimeModel::State::NoZone:
        m_herkunftLabel->setText(
            automatic ? tr("Keine Zeitzone bekannt: bitte einen Ort suchen oder eine Zeitzone wählen.") : manual);
        return;
    case BirthTimeModel::State::Failed:
        m_herkunftLabel->setText(automatic ? error : manual);
        if (!automatic)
            m_hinweisLabel->setText(error);
        return;
    case BirthTimeModel::State::Ambiguous:
        if (automatic) {
            m_herkunftLabel->setText(error + QLatin1Char(' ') + tr("Beim Speichern wird gefragt, welche gemeint ist."));
        } else {
            m_herkunftLabel->setText(manual);
            m_hinweisLabel->setText(error);
        }
        return;
    case BirthTimeModel::State::Resolved: break;
    }
    if (automatic) {
        showComputed();
        return;
    }
    m_herkunftLabel->setText(manual);
    if (m_birthTime.manualDiffers()) {
        const BirthOffset offset = m_birthTime.computed();
        m_hinweisLabel->setText(tr("Abweichung: nach %1 wären es Zeitzone %2 und Sommerzeit %3. Die eingetragenen "
                                   "Werte bleiben, solange „automatisch“ nicht gewählt ist.")
                                    .arg(offset.describe(), TimeScale::formatOffset(offset.zeitzone),
                                         TimeScale::formatOffset(offset.sommerzeit)));
    }
}

bool PersonDialog::resolveAmbiguity()
{
    const QList<BirthOffset> candidates = m_birthTime.candidates();
    if (!isAutomatic() || m_birthTime.state() != BirthTimeModel::State::Ambiguous || candidates.size() < 2)
        return true;
    QMessageBox box(QMessageBox::Question, tr("Uhrzeit nicht eindeutig"),
                    BirthTimeZone::candidatesText(m_birthTime.code(), candidates), QMessageBox::NoButton, this);
    box.setInformativeText(tr("Welche Verschiebung ist gemeint?"));
    const BirthOffset &before = candidates.at(0);
    const BirthOffset &after = candidates.at(1);
    QPushButton *first = box.addButton(tr("Vor der Umstellung (%1)").arg(TimeScale::formatOffset(before.totalHours())),
                                       QMessageBox::AcceptRole);
    first->setObjectName(QStringLiteral("earlierButton"));
    QPushButton *second = box.addButton(tr("Nach der Umstellung (%1)").arg(TimeScale::formatOffset(after.totalHours())),
                                        QMessageBox::AcceptRole);
    second->setObjectName(QStringLiteral("laterButton"));
    box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    box.exec();
    BirthTimeZone::Choice choice = BirthTimeZone::Choice::None;
    if (box.clickedButton() == first)
        choice = BirthTimeZone::Choice::Earlier;
    else if (box.clickedButton() == second)
        choice = BirthTimeZone::Choice::Later;
    if (!m_birthTime.choose(choice)) {
        m_zeitEdit->setFocus();
        return false;
    }
    showComputed();
    return true;
}

void PersonDialog::fillPerson(const RadixFix &person)
{
    // A stored person is shown with its stored offsets; the model decides
    // whether they were computed (automatic mode) or typed.
    m_updating = true;
    m_kalenderCombo->setCurrentIndex(0);
    m_vornameEdit->setText(person.vorname);
    m_nameEdit->setText(person.name);
    m_berufEdit->setText(person.beruf);
    m_kindCombo->setCurrentIndex(qMax(0, m_kindCombo->findData(person.kind)));
    m_sourceEdit->setText(person.source);
    m_ratingCombo->setCurrentIndex(qMax(0, m_ratingCombo->findData(person.rating)));
    m_notesEdit->setPlainText(person.notiz);
    m_loadedSex = person.sex;
    m_loadedCalendar = person.calendar;
    m_ortEdit->setText(person.ort);
    m_landEdit->setText(person.land);
    const QDate date(person.jahr, person.monat, person.tag);
    if (date.isValid() && date >= m_datumEdit->minimumDate()) {
        m_datumEdit->setDate(date);
        m_dateInvalid = false;
    } else {
        m_dateInvalid = true;
    }
    short hours = 0;
    short minutes = 0;
    Calculations::decimalToTime(person.zeit, hours, minutes);
    m_zeitEdit->setTime(QTime(hours, minutes, 0));
    m_sommerzeitSpin->setValue(person.sommerzeit);
    m_zeitzoneSpin->setValue(person.zeitzone);
    m_laengeSpin->setValue(person.laenge);
    m_breiteSpin->setValue(person.breite);
    // A person entered in this session carries its zone; a stored one gets it from its place.
    m_birthTime.load(person, person.zoneId.isEmpty() ? zoneIdFor(person) : QString());
    setZoneId(m_birthTime.zoneId());
    m_autoCheck->setChecked(m_birthTime.isAutomatic());
    m_updating = false;
    updateKalenderInfo();
    updateOffsets();
}

bool PersonDialog::confirmManualOffsets()
{
    if (!m_birthTime.needsRecomputeQuestion())
        return true;
    const BirthOffset offset = m_birthTime.computed();
    const QString computed = m_birthTime.state() == BirthTimeModel::State::Resolved
                                 ? tr("Nach %1 wären es Zeitzone %2 und Sommerzeit %3.")
                                       .arg(offset.describe(), TimeScale::formatOffset(offset.zeitzone),
                                            TimeScale::formatOffset(offset.sommerzeit))
                                 : m_birthTime.errorText();
    QMessageBox question(
        QMessageBox::Question, tr("Zeitzone und Sommerzeit"),
        tr("Datum, Zeit oder Ort wurden geändert, Zeitzone (%1) und Sommerzeit (%2) sind aber "
           "von Hand eingegeben.")
            .arg(TimeScale::formatOffset(m_zeitzoneSpin->value()), TimeScale::formatOffset(m_sommerzeitSpin->value())),
        QMessageBox::NoButton, this);
    question.setInformativeText(computed + QLatin1Char(' ') + tr("Neu berechnen?"));
    question.setTextFormat(Qt::PlainText);
    QPushButton *recompute = question.addButton(tr("Neu berechnen"), QMessageBox::AcceptRole);
    recompute->setObjectName(QStringLiteral("recomputeButton"));
    QPushButton *keep = question.addButton(tr("Eingetragene Werte behalten"), QMessageBox::AcceptRole);
    keep->setObjectName(QStringLiteral("keepButton"));
    question.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    question.setDefaultButton(recompute);
    question.exec();
    if (question.clickedButton() == recompute) {
        m_autoCheck->setChecked(true);
        return true;
    }
    if (question.clickedButton() == keep) {
        m_birthTime.keepManual();
        return true;
    }
    return false;
}

QString PersonDialog::zoneIdOf(const RadixFix &person, const OrteDB &places)
{
    if (person.ort.trimmed().isEmpty() && person.land.trimmed().isEmpty())
        return QString();
    const Orte place = places.getByName(person.ort.trimmed());
    if (place.aktiv && !place.tzId.isEmpty() && place.land.compare(person.land.trimmed(), Qt::CaseInsensitive) == 0)
        return place.tzId;
    return places.nearestZone(person.land, person.breite, person.laenge);
}

void PersonDialog::loadFromRadix()
{
    fillPerson(m_chart.fix);
    updateModus();
}

void PersonDialog::updateModus()
{
    RadixFix key;
    key.vorname = m_vornameEdit->text();
    key.name = m_nameEdit->text();
    const QDate date = m_datumEdit->date();
    key.tag = qint16(date.day());
    key.monat = qint16(date.month());
    key.jahr = qint16(date.year());
    const int index = m_persons->indexOfSame(key);
    if (index >= 0 && m_persons->getByIndex(index).aktiv) {
        m_modusLabel->setText(tr("Gespeicherte Person: „OK“ ändert den Eintrag %1.").arg(personText(key)));
    } else {
        m_modusLabel->setText(tr("Neue Person: „OK“ legt einen neuen Eintrag an. Gleiche Namen und gleiches "
                                 "Geburtsdatum ändern stattdessen den gespeicherten Eintrag."));
    }
}

bool PersonDialog::confirmOverwrite()
{
    const RadixFix stored = m_persons->getByIndex(m_persons->indexOfSame(m_chart.fix));
    // A removed record holds nothing the user could lose.
    if (!stored.aktiv)
        return true;
    const QStringList changes = changedFields(stored, m_chart.fix);
    if (changes.isEmpty())
        return true;
    QMessageBox question(QMessageBox::Question, tr("Person speichern"),
                         tr("„%1“ ist bereits gespeichert. Änderungen übernehmen?").arg(personText(stored)),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setInformativeText(changes.join(QLatin1Char('\n')));
    question.setTextFormat(Qt::PlainText);
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

void PersonDialog::saveToRadix()
{
    RadixFix &fix = m_chart.fix;
    fix.vorname = m_vornameEdit->text();
    fix.name = m_nameEdit->text();
    fix.beruf = m_berufEdit->text();
    fix.kind = m_kindCombo->currentData().toString();
    fix.source = m_sourceEdit->text().trimmed();
    fix.rating = m_ratingCombo->currentData().toString();
    fix.notiz = m_notesEdit->toPlainText();
    fix.sex = m_loadedSex;
    fix.calendar = m_kalenderCombo->currentIndex() == 1 ? QStringLiteral("julian") : m_loadedCalendar;
    fix.ort = m_ortEdit->text();
    fix.land = m_landEdit->text();
    const QDate date = m_datumEdit->date();
    fix.tag = qint16(date.day());
    fix.monat = qint16(date.month());
    fix.jahr = qint16(date.year());
    const QTime time = m_zeitEdit->time();
    fix.zeit = Calculations::timeToDecimal(short(time.hour()), short(time.minute()));
    // The computed values exactly: local mean time has seconds the spin
    // boxes round away.
    const BirthOffset offset = m_birthTime.effective();
    fix.sommerzeit = offset.sommerzeit;
    fix.zeitzone = float(offset.zeitzone);
    fix.laenge = m_laengeSpin->value();
    fix.breite = m_breiteSpin->value();
    fix.zoneId = zoneId();
    m_chart.hausSystem = quint8(m_settings.hausSystem & 0xFF);
    m_chart.horoTyp = quint8(m_settings.horoTyp & 0xFF);
}

bool PersonDialog::validateInput()
{
    if (m_nameEdit->text().isEmpty() && m_vornameEdit->text().isEmpty()) {
        QMessageBox::warning(this, tr("Fehler"), tr("Bitte Name oder Vorname eingeben."));
        m_nameEdit->setFocus();
        return false;
    }
    if (!InputField::checkInputs(this))
        return false;
    if (m_dateInvalid || !m_datumEdit->date().isValid()) {
        QMessageBox::warning(this, tr("Fehler"), tr("Ungültiges Datum."));
        m_datumEdit->setFocus();
        return false;
    }
    // The person file stores Latin-1; anything else would come back as "?".
    const struct
    {
        QLineEdit *edit;
        QString label;
    } fields[] = {{m_vornameEdit, tr("Vorname")},
                  {m_nameEdit, tr("Name")},
                  {m_berufEdit, tr("Beruf")},
                  {m_ortEdit, tr("Ort")},
                  {m_landEdit, tr("Land")}};
    for (const auto &field : fields) {
        if (!LegacyText::checkStorable(this, field.edit, field.label))
            return false;
    }
    return confirmManualOffsets() && resolveAmbiguity();
}

void PersonDialog::onAccept()
{
    qCDebug(lcDialogs, "PersonDialog::onAccept() - AUFGERUFEN");
    if (!validateInput()) {
        qCDebug(lcDialogs, "PersonDialog::onAccept() - Validierung fehlgeschlagen");
        return;
    }
    const Radix before = m_chart;
    saveToRadix();
    if (!confirmOverwrite()) {
        m_chart = before; // the form stays open as it is, the record as it was
        return;
    }
    qCDebug(lcDialogs, "PersonDialog::onAccept() - Speichere Person: %s %s", qUtf8Printable(m_chart.fix.vorname),
            qUtf8Printable(m_chart.fix.name));
    const int index = m_persons->add(m_chart);
    const bool saved = m_persons->save();
    qCDebug(lcDialogs, "PersonDialog::onAccept() - Index: %d, Gespeichert: %s", index, saved ? "ja" : "nein");
    if (!saved) {
        // The dialog stays open: saving was all it was asked for, and the
        // previous person file is unchanged.
        showSaveError();
        return;
    }
    accept();
}

void PersonDialog::showSaveError()
{
    QMessageBox box(QMessageBox::Warning, tr("Fehler"),
                    tr("Die Person konnte nicht gespeichert werden:\n%1").arg(m_persons->getLastError()),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void PersonDialog::onCalc()
{
    if (!validateInput())
        return;
    const Radix before = m_chart;
    saveToRadix();
    if (!confirmOverwrite()) {
        m_chart = before;
        return;
    }
    // The chart keeps the partner it has (a chart tab's synastry or transit
    // shows the new person against the same partner).
    ChartService service;
    const ChartService::Outcome outcome = service.computeChart(ChartService::requestOf(m_chart), m_settings, m_chart);
    if (outcome.failed()) {
        QMessageBox::warning(this, tr("Fehler"), tr("Fehler bei der Berechnung: %1").arg(outcome.reason));
        return;
    }
    m_persons->add(m_chart);
    // The chart is shown all the same; the failed save is reported first.
    if (!m_persons->save())
        showSaveError();
    m_calculated = true;
    accept();
}

void PersonDialog::onNamenSuchen()
{
    PersonSearchDialog search(this, m_persons);
    if (search.exec() != QDialog::Accepted || !search.hasSelection())
        return;
    fillPerson(search.getSelectedPerson());
}

void PersonDialog::onOrtSuchen()
{
    OrtSearchDialog search(this, m_places);
    search.setSearchText(m_ortEdit->text());
    if (search.exec() != QDialog::Accepted)
        return;
    const Orte place = search.getSelectedOrt();
    if (!place.aktiv)
        return;
    // With the place's standard zone; the computation below replaces it in
    // automatic mode when the place has a zone id.
    m_placeFields->showPlace(place);
    setZoneId(place.tzId.isEmpty() ? m_places->nearestZone(place.land, place.breite, place.laenge) : place.tzId);
    updateOffsets();
}

} // namespace zenta
