#include "Horo_typDialog.h"

#include "ButtonRow.h"

#include "AuInit.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace zenta {

namespace {
constexpr int TYP_DEFAULT = 0;  // Radix
constexpr int HAUS_DEFAULT = 1; // Placidus

const char *const TYP_LABELS[] = {QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Radix"),
                                  QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Synastrie"),
                                  QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Transit")};

// By house-system code.
const char *const HAUS_LABELS[] = {QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Koch"),
                                   QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Placidus"),
                                   QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Äqual (ASC)"),
                                   QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Äqual (MC)"),
                                   QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Ganze Zeichen"),
                                   QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Topozentrisch"),
                                   QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Campanus"),
                                   QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Meridian"),
                                   QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Regiomontanus"),
                                   QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Porphyry"),
                                   QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Porphyry (neu)"),
                                   QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Morinus"),
                                   QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Alcabitius"),
                                   QT_TRANSLATE_NOOP("zenta::Horo_typDialog", "Keine Häuser")};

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
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *typBox = new QGroupBox(tr("Horoskoptyp"), this);
    // The dialog is as wide as its contents; leave room for the window title,
    // which window managers otherwise cut short.
    typBox->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);
    auto *typLayout = new QVBoxLayout(typBox);
    m_typGroup = new QButtonGroup(this);
    m_typGroup->setExclusive(true);
    for (int id = 0; id < int(std::size(TYP_LABELS)); ++id) {
        auto *radio = new QRadioButton(tr(TYP_LABELS[id]), typBox);
        radio->setObjectName(QStringLiteral("typ%1").arg(id));
        m_typGroup->addButton(radio, id);
        typLayout->addWidget(radio);
    }
    layout->addWidget(typBox);

    auto *hausBox = new QGroupBox(tr("Häusersystem"), this);
    auto *hausLayout = new QVBoxLayout(hausBox);
    m_hausGroup = new QButtonGroup(this);
    m_hausGroup->setExclusive(true);
    for (int id = 0; id < int(std::size(HAUS_LABELS)); ++id) {
        auto *radio = new QRadioButton(tr(HAUS_LABELS[id]), hausBox);
        radio->setObjectName(QStringLiteral("haus%1").arg(id));
        m_hausGroup->addButton(radio, id);
        hausLayout->addWidget(radio);
    }
    layout->addWidget(hausBox);

    const ButtonRow row = ButtonRow::addTo(layout, this, false);

    connect(row.ok, &QPushButton::clicked, this, &Horo_typDialog::onAccept);
    connect(row.abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void Horo_typDialog::loadSettings()
{
    checkId(m_typGroup, m_settings.horoTyp, TYP_DEFAULT);
    checkId(m_hausGroup, m_settings.hausSystem, HAUS_DEFAULT);
}

void Horo_typDialog::saveSettings()
{
    m_settings.horoTyp = qint16(getSelectedHoroTyp());
    m_settings.hausSystem = qint16(getSelectedHausTyp());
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
