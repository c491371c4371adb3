#include "Horo_typDialog.h"

#include "InputFields.h"

#include "ButtonRow.h"

#include "AspectRules.h"
#include "AuInit.h"
#include "BirthTimeZone.h"
#include "Names.h"
#include "OrtSearchDialog.h"
#include "OrteDB.h"
#include "TimeScale.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <iterator>

namespace zenta {

namespace {
constexpr int TYP_DEFAULT = 0;  // Radix
constexpr int HAUS_DEFAULT = 1; // Placidus

// The chart types of the settings record: HoroRadix, HoroSynastrie, HoroTransit.
constexpr int TYP_COUNT = HoroTransit + 1;

void checkId(QButtonGroup *group, int id, int fallback)
{
    QAbstractButton *button = group->button(id);
    if (!button)
        button = group->button(fallback);
    button->setChecked(true);
}
} // namespace

Horo_typDialog::Horo_typDialog(AuInit &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(tr("Horoskoptyp"));
    setModal(true);
    setupUI();
    loadSettings();
}

void Horo_typDialog::setupUI()
{
    // The types, the technique's fields and the house systems are taller than
    // a small screen: they scroll, the buttons stay below them.
    auto *outer = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("typScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *typBox = new QGroupBox(tr("Horoskoptyp"), this);
    // The dialog is as wide as its contents; leave room for the window title,
    // which window managers otherwise cut short.
    typBox->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);
    auto *typLayout = new QVBoxLayout(typBox);
    m_typGroup = new QButtonGroup(this);
    m_typGroup->setExclusive(true);
    for (int id = 0; id < TYP_COUNT; ++id) {
        auto *radio = new QRadioButton(Names::chartType(id), typBox);
        radio->setObjectName(QStringLiteral("typ%1").arg(id));
        m_typGroup->addButton(radio, id);
        typLayout->addWidget(radio);
    }
    for (int t = int(Technique::Progression); t < TECHNIQUE_COUNT; ++t) {
        const int id = FIRST_TECHNIQUE_ID + t - int(Technique::Progression);
        auto *radio = new QRadioButton(Names::technique(t), typBox);
        radio->setObjectName(QStringLiteral("typ%1").arg(id));
        m_typGroup->addButton(radio, id);
        typLayout->addWidget(radio);
    }
    layout->addWidget(typBox);

    // What the techniques need; the fields a type does not use are disabled.
    auto *techBox = new QGroupBox(tr("Angaben zur Technik"), this);
    auto *form = new QFormLayout(techBox);
    m_targetLabel = new QLabel(tr("Zieldatum:"), techBox);
    m_targetEdit = new DateTimeField(techBox);
    m_targetEdit->setObjectName(QStringLiteral("targetEdit"));
    m_targetEdit->setDateRange(QDate(1600, 1, 1), QDate(2400, 12, 31));
    m_targetEdit->setDateTime(QDateTime(QDate::currentDate(), QTime(12, 0)));
    form->addRow(m_targetLabel, m_targetEdit);
    m_yearSpin = new QSpinBox(techBox);
    m_yearSpin->setObjectName(QStringLiteral("yearSpin"));
    m_yearSpin->setRange(1600, 2400);
    m_yearSpin->setValue(QDate::currentDate().year());
    form->addRow(tr("Jahr:"), m_yearSpin);
    m_harmonicSpin = new QSpinBox(techBox);
    m_harmonicSpin->setObjectName(QStringLiteral("harmonicSpin"));
    m_harmonicSpin->setRange(MIN_HARMONIC, MAX_HARMONIC);
    m_harmonicSpin->setValue(5);
    form->addRow(tr("Harmonische N:"), m_harmonicSpin);
    m_otherPlace = new QCheckBox(tr("Wiederkehr an einem anderen Ort"), techBox);
    m_otherPlace->setObjectName(QStringLiteral("otherPlace"));
    form->addRow(m_otherPlace);
    auto *placeRow = new QHBoxLayout;
    m_placeName = new QLineEdit(techBox);
    m_placeName->setObjectName(QStringLiteral("placeName"));
    m_placeName->setAccessibleName(tr("Ort der Wiederkehr"));
    placeRow->addWidget(m_placeName, 1);
    m_placeSearch = new QPushButton(tr("Suchen…"), techBox);
    m_placeSearch->setObjectName(QStringLiteral("placeSearch"));
    m_placeSearch->setAutoDefault(false);
    placeRow->addWidget(m_placeSearch);
    form->addRow(tr("Ort:"), placeRow);
    // Where the return will be computed, as the place database gives it.
    m_placeInfo = new QLabel(techBox);
    m_placeInfo->setObjectName(QStringLiteral("placeInfo"));
    form->addRow(QString(), m_placeInfo);
    connect(m_placeSearch, &QPushButton::clicked, this, &Horo_typDialog::onPlaceSearch);
    connect(m_placeName, &QLineEdit::textEdited, this, &Horo_typDialog::onPlaceEdited);
    layout->addWidget(techBox);
    connect(m_typGroup, &QButtonGroup::idClicked, this, &Horo_typDialog::updateTechniqueFields);
    connect(m_otherPlace, &QCheckBox::toggled, this, &Horo_typDialog::updateTechniqueFields);

    auto *hausBox = new QGroupBox(tr("Häusersystem"), this);
    auto *hausLayout = new QVBoxLayout(hausBox);
    m_hausGroup = new QButtonGroup(this);
    m_hausGroup->setExclusive(true);
    for (int id = 0; id < HOUSE_SYSTEM_COUNT; ++id) {
        auto *radio = new QRadioButton(Names::houseSystem(id), hausBox);
        radio->setObjectName(QStringLiteral("haus%1").arg(id));
        m_hausGroup->addButton(radio, id);
        hausLayout->addWidget(radio);
    }
    layout->addWidget(hausBox);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    const ButtonRow row = ButtonRow::addTo(outer, this, false);

    // Open with everything shown where the screen has room, else as tall as
    // the screen allows; never narrower than the contents.
    const QSize contents = content->sizeHint();
    scroll->setMinimumWidth(contents.width() + scroll->verticalScrollBar()->sizeHint().width());
    const int chrome = outer->contentsMargins().top() + outer->contentsMargins().bottom() + outer->spacing() +
                       row.ok->sizeHint().height();
    const QScreen *where = screen();
    // Room for the window's title bar and a panel.
    const int room = where ? where->availableGeometry().height() - 80 : 600;
    resize(minimumSizeHint().width(), qMin(contents.height() + chrome, qMax(room, 300)));

    connect(row.ok, &QPushButton::clicked, this, &Horo_typDialog::onAccept);
    connect(row.abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void Horo_typDialog::loadSettings()
{
    // Only the three chart types live in the settings record.
    checkId(m_typGroup, m_settings.horoTyp < FIRST_TECHNIQUE_ID ? m_settings.horoTyp : TYP_DEFAULT, TYP_DEFAULT);
    checkId(m_hausGroup, m_settings.hausSystem, HAUS_DEFAULT);
    updateTechniqueFields();
}

void Horo_typDialog::saveSettings()
{
    // A technique leaves the stored chart type as it was: the settings file
    // keeps its legacy layout, which knows only Radix, Synastrie and Transit.
    if (getSelectedHoroTyp() < FIRST_TECHNIQUE_ID)
        m_settings.horoTyp = qint16(getSelectedHoroTyp());
    m_settings.hausSystem = qint16(getSelectedHausTyp());
}

Technique Horo_typDialog::getSelectedTechnique() const
{
    const int id = getSelectedHoroTyp();
    if (id < FIRST_TECHNIQUE_ID)
        return Technique::Radix;
    return Technique(int(Technique::Progression) + id - FIRST_TECHNIQUE_ID);
}

void Horo_typDialog::setSelectedTechnique(Technique technique)
{
    if (technique == Technique::Radix)
        return;
    checkId(m_typGroup, FIRST_TECHNIQUE_ID + int(technique) - int(Technique::Progression), TYP_DEFAULT);
    updateTechniqueFields();
}

void Horo_typDialog::updateTechniqueFields()
{
    const Technique technique = getSelectedTechnique();
    const bool usesTarget =
        technique == Technique::Progression || technique == Technique::SolarArc || technique == Technique::LunarReturn;
    const bool isReturn = technique == Technique::SolarReturn || technique == Technique::LunarReturn;
    m_targetLabel->setText(technique == Technique::LunarReturn ? tr("Suche ab:") : tr("Zieldatum:"));
    m_targetEdit->setEnabled(usesTarget);
    m_yearSpin->setEnabled(technique == Technique::SolarReturn);
    m_harmonicSpin->setEnabled(technique == Technique::Harmonic);
    // A relocated chart always has its other place: the choice is no choice.
    m_otherPlace->setEnabled(isReturn);
    const bool place = isOtherPlace();
    m_placeName->setEnabled(place);
    m_placeSearch->setEnabled(place && m_places != nullptr);
    m_placeInfo->setEnabled(place);
}

QDateTime Horo_typDialog::getTarget() const
{
    return m_targetEdit->dateTime();
}

void Horo_typDialog::setTarget(const QDateTime &target)
{
    m_targetEdit->setDateTime(target);
}

int Horo_typDialog::getYear() const
{
    return m_yearSpin->value();
}

void Horo_typDialog::setYear(int year)
{
    m_yearSpin->setValue(year);
}

int Horo_typDialog::getHarmonic() const
{
    return m_harmonicSpin->value();
}

void Horo_typDialog::setHarmonic(int harmonic)
{
    m_harmonicSpin->setValue(harmonic);
}

bool Horo_typDialog::isOtherPlace() const
{
    const Technique technique = getSelectedTechnique();
    if (technique == Technique::Relocation)
        return true;
    return (technique == Technique::SolarReturn || technique == Technique::LunarReturn) && m_otherPlace->isChecked();
}

QString Horo_typDialog::getPlaceName() const
{
    return m_place.name;
}

void Horo_typDialog::setOrteDB(OrteDB *places)
{
    m_places = places;
    updateTechniqueFields();
}

void Horo_typDialog::setPlace(const Orte &place)
{
    m_place = place;
    if (!place.aktiv) {
        m_placeInfo->clear();
        return;
    }
    m_placeName->setText(place.name);
    m_placeInfo->setText(
        tr("%1, Länge %2°, Breite %3°, Zeitzone %4")
            .arg(place.land.isEmpty() ? place.name : place.name + QStringLiteral(" (") + place.land + QLatin1Char(')'),
                 QLocale().toString(place.laenge, 'f', 4), QLocale().toString(place.breite, 'f', 4),
                 TimeScale::formatOffset(double(place.zeitzone))));
}

void Horo_typDialog::onPlaceEdited()
{
    // A changed name is no longer the place that was found.
    m_place = Orte();
    m_placeInfo->clear();
}

void Horo_typDialog::onPlaceSearch()
{
    if (!m_places)
        return;
    OrtSearchDialog search(this, m_places);
    search.setSearchText(m_placeName->text().trimmed());
    if (search.exec() != QDialog::Accepted)
        return;
    const Orte place = search.getSelectedOrt();
    if (place.aktiv)
        setPlace(place);
}

bool Horo_typDialog::resolvePlace()
{
    const QString text = m_placeName->text().trimmed();
    if (m_place.aktiv && m_place.name == text)
        return true;
    if (m_places) {
        // A place of exactly that name (the first, as the search preselects it).
        const Orte found = text.isEmpty() ? Orte() : m_places->getByName(text);
        if (found.aktiv) {
            setPlace(found);
            return true;
        }
        // An unknown name: the user picks the place in the search.
        onPlaceSearch();
        if (m_place.aktiv)
            return true;
    }
    if (getSelectedTechnique() == Technique::Relocation) {
        QMessageBox::warning(this, tr("Fehler"),
                             text.isEmpty() ? tr("Bitte den Ort des Relocation-Horoskops in der Ortssuche wählen.")
                                            : tr("Der Ort „%1“ ist nicht in der Ortsliste. Bitte den Ort des "
                                                 "Relocation-Horoskops in der Ortssuche wählen.")
                                                  .arg(text));
    } else {
        QMessageBox::warning(this, tr("Fehler"),
                             text.isEmpty() ? tr("Bitte den Ort der Wiederkehr in der Ortssuche wählen.")
                                            : tr("Der Ort „%1“ ist nicht in der Ortsliste. Bitte den Ort der "
                                                 "Wiederkehr in der Ortssuche wählen.")
                                                  .arg(text));
    }
    m_placeName->setFocus();
    return false;
}

int Horo_typDialog::getSelectedHoroTyp() const
{
    return m_typGroup->checkedId();
}

int Horo_typDialog::getSelectedHausTyp() const
{
    return m_hausGroup->checkedId();
}

void Horo_typDialog::onAccept()
{
    // A typed target that is no moment is refused, never half taken, and a
    // return is never computed at a place that is not known.
    if (!InputField::checkInputs(this) || (isOtherPlace() && !resolvePlace()))
        return;
    saveSettings();
    accept();
}

} // namespace zenta
