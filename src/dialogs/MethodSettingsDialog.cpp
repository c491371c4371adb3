#include "MethodSettingsDialog.h"

#include "ButtonRow.h"
#include "ChartOptions.h"
#include "Midpoints.h"
#include "ZodiacNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

MethodSettingsDialog::MethodSettingsDialog(ChartOptions &options, QWidget *parent)
    : QDialog(parent)
    , m_options(options)
{
    setWindowTitle(tr("Tierkreis und Halbsummen"));
    setupUI();
    loadSettings();
}

void MethodSettingsDialog::setupUI()
{
    auto *layout = new QVBoxLayout(this);

    auto *zodiacBox = new QGroupBox(tr("Tierkreis"), this);
    auto *zodiacForm = new QFormLayout(zodiacBox);
    m_zodiac = new QComboBox(zodiacBox);
    m_zodiac->setObjectName(QStringLiteral("zodiacCombo"));
    m_zodiac->addItem(tr("tropisch"));
    m_zodiac->addItem(tr("siderisch"));
    zodiacForm->addRow(tr("Tierkreis:"), m_zodiac);
    m_ayanamsa = new QComboBox(zodiacBox);
    m_ayanamsa->setObjectName(QStringLiteral("ayanamsaCombo"));
    // The library's own names: they are the names the literature uses.
    for (int i = 0; i < ZodiacNames::ayanamsaCount(); ++i)
        m_ayanamsa->addItem(ZodiacNames::ayanamsaName(i), i);
    zodiacForm->addRow(tr("Ayanamsa:"), m_ayanamsa);
    layout->addWidget(zodiacBox);
    connect(m_zodiac, &QComboBox::currentIndexChanged, this, &MethodSettingsDialog::updateFields);

    auto *midpointBox = new QGroupBox(tr("Halbsummen"), this);
    auto *midpointForm = new QFormLayout(midpointBox);
    m_uranian = new QCheckBox(tr("Transneptuner"), midpointBox);
    m_uranian->setObjectName(QStringLiteral("uranianCheck"));
    midpointForm->addRow(m_uranian);
    m_dial = new QComboBox(midpointBox);
    m_dial->setObjectName(QStringLiteral("dialCombo"));
    for (const double size : Midpoints::DIAL_SIZES)
        m_dial->addItem(QStringLiteral("%1°").arg(QLocale().toString(size)), size);
    midpointForm->addRow(tr("Scheibe:"), m_dial);
    m_orb = new QDoubleSpinBox(midpointBox);
    m_orb->setObjectName(QStringLiteral("midpointOrbSpin"));
    m_orb->setRange(0.1, MAX_OPTION_ORB);
    m_orb->setDecimals(2);
    m_orb->setSingleStep(0.25);
    m_orb->setSuffix(QStringLiteral("°"));
    midpointForm->addRow(tr("Orbis der Halbsummen:"), m_orb);
    layout->addWidget(midpointBox);

    const ButtonRow row = ButtonRow::addTo(layout, this, true);
    connect(row.standard, &QPushButton::clicked, this, [this] {
        const ChartOptions defaults;
        m_zodiac->setCurrentIndex(int(defaults.zodiac));
        m_ayanamsa->setCurrentIndex(m_ayanamsa->findData(defaults.ayanamsa));
        m_uranian->setChecked(defaults.uranian);
        m_dial->setCurrentIndex(m_dial->findData(defaults.dialSize));
        m_orb->setValue(defaults.midpointOrb);
    });
    connect(row.ok, &QPushButton::clicked, this, [this] {
        saveSettings();
        accept();
    });
    connect(row.abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void MethodSettingsDialog::updateFields()
{
    m_ayanamsa->setEnabled(m_zodiac->currentIndex() == int(Zodiac::Sidereal));
}

void MethodSettingsDialog::loadSettings()
{
    m_zodiac->setCurrentIndex(int(m_options.zodiac));
    const int ayanamsa = m_ayanamsa->findData(m_options.ayanamsa);
    m_ayanamsa->setCurrentIndex(ayanamsa >= 0 ? ayanamsa : 0);
    m_uranian->setChecked(m_options.uranian);
    const int dial = m_dial->findData(m_options.dialSize);
    m_dial->setCurrentIndex(dial >= 0 ? dial : 0);
    m_orb->setValue(m_options.midpointOrb);
    updateFields();
}

void MethodSettingsDialog::saveSettings()
{
    m_options.zodiac = m_zodiac->currentIndex() == int(Zodiac::Sidereal) ? Zodiac::Sidereal : Zodiac::Tropical;
    m_options.ayanamsa = m_ayanamsa->currentData().toInt();
    m_options.uranian = m_uranian->isChecked();
    m_options.dialSize = m_dial->currentData().toDouble();
    m_options.midpointOrb = m_orb->value();
}

} // namespace zenta
