#include "SettingsDialog.h"

#include "ButtonRow.h"

#include "AspectRules.h"
#include "AuInit.h"
#include "Names.h"
#include "Radix.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace zenta {

SettingsDialog::SettingsDialog(AuInit &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    // Named apart from the program settings: two dialogs, two titles.
    setWindowTitle(tr("Aspekt-Einstellungen"));
    setModal(true);
    setupUI();
    loadSettings();
}

void SettingsDialog::setupUI()
{
    auto *layout = new QVBoxLayout(this);
    auto addSwitch = [this](QWidget *parent, QBoxLayout *boxLayout, const QString &label, const char *name, qint16 bit,
                            bool teilung, bool standard) {
        auto *box = new QCheckBox(label, parent);
        box->setObjectName(QLatin1String(name));
        boxLayout->addWidget(box);
        m_switches.append({box, bit, teilung, standard});
    };

    auto *aspekte = new QGroupBox(tr("Aspekte"), this);
    auto *aspekteLayout = new QVBoxLayout(aspekte);
    // One switch per aspect kind, in the order of their angles; the five major
    // kinds are on by default.
    const char *const aspektObjects[ASPECT_KINDS] = {"konjunktion", "halbsextil", "sextil",    "quadrat",
                                                     "trigon",      "quincunx",   "opposition"};
    for (int k = 0; k < ASPECT_KINDS; ++k) {
        const qint16 bit = ASPEKT_FLAG_BY_INDEX[k];
        const bool major = bit != ASPEKT_HALBSEXTIL && bit != ASPEKT_QUINCUNX;
        addSwitch(aspekte, aspekteLayout, tr("%1 (%2°)").arg(Names::aspect(k)).arg(ASPECT_ANGLES[k]), aspektObjects[k],
                  bit, false, major);
    }
    layout->addWidget(aspekte);

    auto *anzeigen = new QGroupBox(tr("Aspekte anzeigen für"), this);
    auto *anzeigenLayout = new QHBoxLayout(anzeigen);
    addSwitch(anzeigen, anzeigenLayout, tr("Planeten"), "planeten", ASPEKT_PLANETEN, false, true);
    addSwitch(anzeigen, anzeigenLayout, tr("Asteroiden"), "asteroiden", ASPEKT_ASTEROIDEN, false, false);
    addSwitch(anzeigen, anzeigenLayout, tr("Häuser"), "haeuser", ASPEKT_HAEUSER, false, false);
    layout->addWidget(anzeigen);

    auto *teilung = new QGroupBox(tr("Grad-Einteilung im Radix"), this);
    auto *teilungLayout = new QHBoxLayout(teilung);
    addSwitch(teilung, teilungLayout, tr("10°/20° Teilung (3er)"), "teilung3er", TEILUNG_3ER, true, false);
    addSwitch(teilung, teilungLayout, tr("3°/6° Teilung (9er)"), "teilung9er", TEILUNG_9ER, true, false);
    teilungLayout->addStretch();
    layout->addWidget(teilung);

    const ButtonRow row = ButtonRow::addTo(layout, this, true);

    connect(row.standard, &QPushButton::clicked, this, &SettingsDialog::onDefault);
    connect(row.ok, &QPushButton::clicked, this, &SettingsDialog::onAccept);
    connect(row.abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void SettingsDialog::loadSettings()
{
    // The boxes show what the switches do, not the raw bits: an old record
    // with neither class switch shows the planets' aspects, so "Planeten" is on.
    const qint16 aspekt = AspectRules::effectiveFlags(m_settings.aspektFlags);
    for (const Switch &s : std::as_const(m_switches)) {
        const qint16 flags = s.teilung ? m_settings.teilungFlags : aspekt;
        s.box->setChecked((flags & s.bit) != 0);
    }
}

void SettingsDialog::saveSettings()
{
    // Both words are rebuilt from zero: bits without a box are cleared.
    qint16 aspekt = 0;
    qint16 teilung = 0;
    for (const Switch &s : std::as_const(m_switches)) {
        if (!s.box->isChecked())
            continue;
        if (s.teilung)
            teilung = qint16(teilung | s.bit);
        else
            aspekt = qint16(aspekt | s.bit);
    }
    m_settings.aspektFlags = aspekt;
    m_settings.teilungFlags = teilung;
}

void SettingsDialog::onAccept()
{
    saveSettings();
    accept();
}

void SettingsDialog::onDefault()
{
    for (const Switch &s : std::as_const(m_switches))
        s.box->setChecked(s.standard);
}

} // namespace zenta
