#include "AnalysisSettingsDialog.h"

#include "ButtonRow.h"
#include "ChartOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

namespace {

QDoubleSpinBox *orbSpin(QWidget *parent, const QString &name, double max)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(name);
    // From 0, as the settings file allows: an orb of 0 lists exact contacts only.
    spin->setRange(0.0, max);
    spin->setDecimals(2);
    spin->setSingleStep(0.1);
    spin->setSuffix(QStringLiteral("°"));
    return spin;
}

} // namespace

AnalysisSettingsDialog::AnalysisSettingsDialog(ChartOptions &options, QWidget *parent)
    : QDialog(parent)
    , m_options(options)
{
    setWindowTitle(tr("Analyse"));
    setupUI();
    loadSettings();
}

void AnalysisSettingsDialog::setupUI()
{
    auto *layout = new QVBoxLayout(this);

    auto *orbBox = new QGroupBox(tr("Orben"), this);
    auto *orbForm = new QFormLayout(orbBox);
    m_parallelOrb = orbSpin(orbBox, QStringLiteral("parallelOrbSpin"), MAX_OPTION_ORB);
    orbForm->addRow(tr("Parallelen und Kontraparallelen:"), m_parallelOrb);
    m_fixedStarOrb = orbSpin(orbBox, QStringLiteral("fixedStarOrbSpin"), MAX_FIXED_STAR_ORB);
    orbForm->addRow(tr("Fixsterne:"), m_fixedStarOrb);
    layout->addWidget(orbBox);

    auto *dignityBox = new QGroupBox(tr("Würden und Dispositoren"), this);
    auto *dignityForm = new QFormLayout(dignityBox);
    m_rulership = new QComboBox(dignityBox);
    m_rulership->setObjectName(QStringLiteral("rulershipCombo"));
    m_rulership->addItem(tr("modern (Pluto, Uranus, Neptun)"), int(Rulership::Modern));
    m_rulership->addItem(tr("klassisch (Mars, Saturn, Jupiter)"), int(Rulership::Traditional));
    dignityForm->addRow(tr("Herrscher von Skorpion, Wassermann, Fische:"), m_rulership);
    layout->addWidget(dignityBox);

    auto *moonBox = new QGroupBox(tr("Mond ohne Kurs"), this);
    auto *moonLayout = new QVBoxLayout(moonBox);
    m_voidModern = new QCheckBox(tr("auch Aspekte zu Uranus, Neptun und Pluto zählen"), moonBox);
    m_voidModern->setObjectName(QStringLiteral("voidModernCheck"));
    moonLayout->addWidget(m_voidModern);
    layout->addWidget(moonBox);

    const ButtonRow row = ButtonRow::addTo(layout, this, true);
    connect(row.standard, &QPushButton::clicked, this, [this] { showValues(ChartOptions()); });
    connect(row.ok, &QPushButton::clicked, this, [this] {
        saveSettings();
        accept();
    });
    connect(row.abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void AnalysisSettingsDialog::showValues(const ChartOptions &options)
{
    m_parallelOrb->setValue(options.parallelOrb);
    m_fixedStarOrb->setValue(options.fixedStarOrb);
    m_rulership->setCurrentIndex(m_rulership->findData(int(options.rulership)));
    m_voidModern->setChecked(options.voidWithModernPlanets);
}

void AnalysisSettingsDialog::loadSettings()
{
    showValues(m_options);
}

void AnalysisSettingsDialog::saveSettings()
{
    m_options.parallelOrb = m_parallelOrb->value();
    m_options.fixedStarOrb = m_fixedStarOrb->value();
    m_options.rulership = Rulership(m_rulership->currentData().toInt());
    m_options.voidWithModernPlanets = m_voidModern->isChecked();
}

} // namespace zenta
