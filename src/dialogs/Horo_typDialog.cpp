#include "Horo_typDialog.h"

#include "ButtonRow.h"

#include "AuInit.h"
#include "Names.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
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

QDoubleSpinBox *makeDegrees(QWidget *parent, const char *name, double limit, int decimals)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(-limit, limit);
    spin->setDecimals(decimals);
    return spin;
}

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
    m_targetEdit = new QDateTimeEdit(QDateTime(QDate::currentDate(), QTime(12, 0)), techBox);
    m_targetEdit->setObjectName(QStringLiteral("targetEdit"));
    m_targetEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    m_targetEdit->setDateRange(QDate(1600, 1, 1), QDate(2400, 12, 31));
    form->addRow(m_targetLabel, m_targetEdit);
    m_yearSpin = new QSpinBox(techBox);
    m_yearSpin->setObjectName(QStringLiteral("yearSpin"));
    m_yearSpin->setRange(1600, 2400);
    m_yearSpin->setValue(QDate::currentDate().year());
    form->addRow(tr("Jahr:"), m_yearSpin);
    m_otherPlace = new QCheckBox(tr("Wiederkehr an einem anderen Ort"), techBox);
    m_otherPlace->setObjectName(QStringLiteral("otherPlace"));
    form->addRow(m_otherPlace);
    m_placeName = new QLineEdit(techBox);
    m_placeName->setObjectName(QStringLiteral("placeName"));
    form->addRow(tr("Ort:"), m_placeName);
    m_placeLon = makeDegrees(techBox, "placeLon", 180.0, 4);
    form->addRow(tr("Länge (Ost +):"), m_placeLon);
    m_placeLat = makeDegrees(techBox, "placeLat", 90.0, 4);
    form->addRow(tr("Breite (Nord +):"), m_placeLat);
    m_placeZone = makeDegrees(techBox, "placeZone", 14.0, 2);
    form->addRow(tr("Zeitzone (Stunden):"), m_placeZone);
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
    const bool usesTarget = technique == Technique::Progression || technique == Technique::SolarArc ||
                            technique == Technique::LunarReturn;
    const bool isReturn = technique == Technique::SolarReturn || technique == Technique::LunarReturn;
    m_targetLabel->setText(technique == Technique::LunarReturn ? tr("Suche ab:") : tr("Zieldatum:"));
    m_targetEdit->setEnabled(usesTarget);
    m_yearSpin->setEnabled(technique == Technique::SolarReturn);
    m_otherPlace->setEnabled(isReturn);
    const bool place = isReturn && m_otherPlace->isChecked();
    m_placeName->setEnabled(place);
    m_placeLon->setEnabled(place);
    m_placeLat->setEnabled(place);
    m_placeZone->setEnabled(place);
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

bool Horo_typDialog::isOtherPlace() const
{
    const Technique technique = getSelectedTechnique();
    return (technique == Technique::SolarReturn || technique == Technique::LunarReturn) && m_otherPlace->isChecked();
}

QString Horo_typDialog::getPlaceName() const
{
    return m_placeName->text().trimmed();
}

double Horo_typDialog::getPlaceLon() const
{
    return m_placeLon->value();
}

double Horo_typDialog::getPlaceLat() const
{
    return m_placeLat->value();
}

double Horo_typDialog::getPlaceZone() const
{
    return m_placeZone->value();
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
    saveSettings();
    accept();
}

} // namespace zenta
