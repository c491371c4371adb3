#include "FarbenDialog.h"

#include "ButtonRow.h"

#include "AuInit.h"
#include "Names.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenta {

namespace {
const char *const TYPE_PLANET = "planet";
const char *const TYPE_ASPEKT = "aspekt";
// The aspect rows are the five major kinds, by aspect kind index
// (conjunction, sextile, square, trine, opposition).
constexpr int ASPEKT_ROW_KINDS[] = {0, 2, 3, 4, 6};
} // namespace

FarbenDialog::FarbenDialog(AuInit &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(tr("Farben einstellen"));
    setModal(true);
    setupUI();
    loadSettings();
}

QPushButton *FarbenDialog::makeColorButton(QWidget *parent, int index, const char *type)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(type)).arg(index));
    button->setFixedSize(60, 24);
    button->setAutoDefault(false);
    button->setProperty("colorIndex", index);
    button->setProperty("colorType", QString::fromLatin1(type));
    connect(button, &QPushButton::clicked, this, &FarbenDialog::onColorButton);
    return button;
}

void FarbenDialog::setupUI()
{
    auto *layout = new QVBoxLayout(this);

    auto *planetBox = new QGroupBox(tr("Planeten"), this);
    auto *planetGrid = new QGridLayout(planetBox);
    for (int i = 0; i < PLANETS; ++i) {
        const int row = i / 2;
        const int column = (i % 2) * 2;
        planetGrid->addWidget(new QLabel(Names::body(i), planetBox), row, column);
        QPushButton *button = makeColorButton(planetBox, i, TYPE_PLANET);
        planetGrid->addWidget(button, row, column + 1);
        m_planetButtons.append(button);
    }
    layout->addWidget(planetBox);

    auto *aspektBox = new QGroupBox(tr("Aspekte"), this);
    auto *aspektGrid = new QGridLayout(aspektBox);
    for (int j = 0; j < ASPEKTE; ++j) {
        aspektGrid->addWidget(new QLabel(Names::aspect(ASPEKT_ROW_KINDS[j]), aspektBox), j, 0);
        QPushButton *button = makeColorButton(aspektBox, j, TYPE_ASPEKT);
        aspektGrid->addWidget(button, j, 1);
        m_aspektButtons.append(button);
    }
    layout->addWidget(aspektBox);

    // The wheel's look: the classic grey disc stays the default; the high
    // contrast style draws on white with every colour dark enough to read.
    auto *stilBox = new QGroupBox(tr("Darstellung des Radix"), this);
    auto *stilLayout = new QHBoxLayout(stilBox);
    m_stilCombo = new QComboBox(stilBox);
    m_stilCombo->setObjectName(QStringLiteral("stilCombo"));
    m_stilCombo->addItem(tr("Klassisch"), int(RADIX_STIL_KLASSISCH));
    m_stilCombo->addItem(tr("Hoher Kontrast"), int(RADIX_STIL_KONTRAST));
    m_stilCombo->addItem(tr("Modern"), int(RADIX_STIL_MODERN));
    auto *stilLabel = new QLabel(tr("&Stil:"), stilBox);
    stilLabel->setBuddy(m_stilCombo);
    stilLayout->addWidget(stilLabel);
    stilLayout->addWidget(m_stilCombo, 1);
    layout->addWidget(stilBox);

    const ButtonRow row = ButtonRow::addTo(layout, this, true);

    connect(row.standard, &QPushButton::clicked, this, &FarbenDialog::onDefault);
    connect(row.ok, &QPushButton::clicked, this, &FarbenDialog::onAccept);
    connect(row.abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void FarbenDialog::loadSettings()
{
    m_planetColors = m_settings.planetFarben.mid(0, PLANETS);
    m_aspektColors = m_settings.aspektFarben.mid(0, ASPEKTE);
    // A short list (never written by this program) shows gaps as black.
    m_planetColors.resize(PLANETS);
    m_aspektColors.resize(ASPEKTE);
    for (int i = 0; i < PLANETS; ++i)
        updateButtonColor(m_planetButtons.at(i), m_planetColors.at(i));
    for (int j = 0; j < ASPEKTE; ++j)
        updateButtonColor(m_aspektButtons.at(j), m_aspektColors.at(j));
    const int stil = m_stilCombo->findData(int(m_settings.radixStil));
    m_stilCombo->setCurrentIndex(stil < 0 ? 0 : stil);
}

void FarbenDialog::saveSettings()
{
    if (m_settings.planetFarben.size() < PLANETS)
        m_settings.planetFarben.resize(PLANETS);
    if (m_settings.aspektFarben.size() < ASPEKTE)
        m_settings.aspektFarben.resize(ASPEKTE);
    for (int i = 0; i < PLANETS; ++i)
        m_settings.planetFarben[i] = m_planetColors.at(i);
    for (int j = 0; j < ASPEKTE; ++j)
        m_settings.aspektFarben[j] = m_aspektColors.at(j);
    m_settings.radixStil = qint16(m_stilCombo->currentData().toInt());
    if (m_tabellenZuruecksetzen)
        m_settings.initDefaultColors();
    m_tabellenZuruecksetzen = false;
}

void FarbenDialog::updateButtonColor(QPushButton *button, const QColor &color)
{
    button->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(color.name()));
}

void FarbenDialog::onColorButton()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    const int index = button->property("colorIndex").toInt();
    const bool planet = button->property("colorType").toString() == QLatin1String(TYPE_PLANET);
    QList<QColor> &colors = planet ? m_planetColors : m_aspektColors;
    if (index < 0 || index >= colors.size())
        return;
    const QColor picked = QColorDialog::getColor(colors.at(index), this, tr("Farbe wählen"));
    if (!picked.isValid())
        return;
    colors[index] = picked;
    updateButtonColor(button, picked);
}

void FarbenDialog::onDefault()
{
    // The screen and print tables go back to their defaults only with "OK":
    // "Abbrechen" after "Standard" must leave the record as it was.
    m_tabellenZuruecksetzen = true;
    loadSettings();
    // The look a new installation starts with.
    m_stilCombo->setCurrentIndex(m_stilCombo->findData(int(RADIX_STIL_MODERN)));
}

void FarbenDialog::onAccept()
{
    saveSettings();
    accept();
}

} // namespace zenta
