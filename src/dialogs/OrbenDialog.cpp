#include "OrbenDialog.h"

#include "ButtonRow.h"

#include "AuInit.h"
#include "InputFields.h"
#include "Names.h"
#include "Orben.h"
#include "ZentaFontProvider.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace zenta {

namespace {
constexpr int HEADER_POINT_SIZE = 16;
constexpr int ROW_HEIGHT = 30;

constexpr double ORB_MIN = 0.0;
constexpr double ORB_MAX = 15.0;

// The value a spin box shows for an orb: one decimal, within its range.
double shown(double orb)
{
    return qBound(ORB_MIN, std::round(orb * 10.0) / 10.0, ORB_MAX);
}
} // namespace

OrbenDialog::OrbenDialog(AuInit &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    m_snapshot = {settings.orbenRadix,       settings.orbenRadixHaus, settings.orbenTransit,
                  settings.orbenTransitHaus, settings.orbenSynastrie, settings.orbenSynastrieHaus};
    m_minorSnapshot = settings.options.minorAspects;
    setWindowTitle(tr("Orben einstellen"));
    setModal(true);
    setupUI();
    loadSettings();
    resize(600, 500);
}

// Radix cells edit the orb of an unordered pair within one chart, so Sonne-Mond
// and Mond-Sonne are one entry, as the chart computation reads it. Transit and
// synastry cells edit an ordered pair: planet 1 is the body of the moving or
// partner chart, the row the body of the birth chart, as the transit search and
// the partner aspects read it.
int OrbenDialog::orbIndex(int typ, int aspect, int planet1, int body)
{
    if (typ == TypRadix && planet1 > body)
        std::swap(planet1, body);
    return Orben::planetIndex(aspect, planet1, body);
}

float OrbenDialog::defaultOrb(int typ)
{
    switch (typ) {
    case TypTransit: return DEFAULT_ORB_TRANSIT;
    case TypSynastrie: return DEFAULT_ORB_SYNASTRIE;
    default: return DEFAULT_ORB_RADIX;
    }
}

QList<float> &OrbenDialog::table()
{
    switch (m_typ) {
    case TypTransit: return m_settings.orbenTransit;
    case TypSynastrie: return m_settings.orbenSynastrie;
    default: return m_settings.orbenRadix;
    }
}

void OrbenDialog::setupUI()
{
    auto *layout = new QVBoxLayout(this);

    auto *typBox = new QGroupBox(tr("Orben für"), this);
    auto *typLayout = new QHBoxLayout(typBox);
    m_typGroup = new QButtonGroup(this);
    // The order of Typ, not of the chart-type codes.
    const QString typLabels[] = {Names::chartType(HoroRadix), Names::chartType(HoroTransit),
                                 Names::chartType(HoroSynastrie)};
    for (int id = 0; id < 3; ++id) {
        auto *radio = new QRadioButton(typLabels[id], typBox);
        radio->setObjectName(QStringLiteral("typ%1").arg(id));
        radio->setChecked(id == TypRadix);
        m_typGroup->addButton(radio, id);
        typLayout->addWidget(radio);
    }
    typLayout->addStretch();
    layout->addWidget(typBox);

    auto *planetRow = new QHBoxLayout;
    planetRow->addWidget(new QLabel(tr("Planet 1:"), this));
    m_planet1Combo = new QComboBox(this);
    m_planet1Combo->setObjectName(QStringLiteral("planet1Combo"));
    for (int i = 0; i < ROWS; ++i)
        m_planet1Combo->addItem(Names::bodyWithSymbol(i), i);
    planetRow->addWidget(m_planet1Combo);
    planetRow->addStretch();
    layout->addLayout(planetRow);

    m_table = new QTableWidget(ROWS, COLUMNS, this);
    m_table->setObjectName(QStringLiteral("orbTable"));
    const ZentaFontProvider &symbols = ZentaFontProvider::instance();
    QFont headerFont;
    if (symbols.hasLegacyFont()) {
        headerFont = symbols.getSymbolFont(HEADER_POINT_SIZE);
    } else {
        headerFont.setPointSize(HEADER_POINT_SIZE);
        headerFont.setWeight(QFont::Bold);
    }
    for (int c = 0; c < COLUMNS; ++c) {
        auto *item = new QTableWidgetItem(symbols.aspektSymbol(c));
        item->setFont(headerFont);
        item->setForeground(ASPEKT_COLORS[c]);
        m_table->setHorizontalHeaderItem(c, item);
    }
    for (int r = 0; r < ROWS; ++r) {
        auto *item = new QTableWidgetItem(symbols.planetSymbol(r));
        item->setFont(headerFont);
        item->setForeground(PLANET_COLORS[r]);
        m_table->setVerticalHeaderItem(r, item);
    }
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(ROW_HEIGHT);
    // All 13 bodies stay in view: at 600 x 500 the grid would hide the last
    // rows behind a scroll bar, so the dialog grows to hold them.
    m_table->setMinimumHeight(m_table->horizontalHeader()->sizeHint().height() + ROWS * ROW_HEIGHT +
                              2 * m_table->frameWidth());
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_table);
    setupMinorAspects(layout);

    const ButtonRow row = ButtonRow::addTo(layout, this, true);

    connect(m_typGroup, &QButtonGroup::idClicked, this, &OrbenDialog::onTypChanged);
    connect(m_planet1Combo, &QComboBox::currentIndexChanged, this, &OrbenDialog::onPlanet1Changed);
    connect(row.standard, &QPushButton::clicked, this, &OrbenDialog::onDefault);
    connect(row.ok, &QPushButton::clicked, this, &OrbenDialog::onAccept);
    connect(row.abbrechen, &QPushButton::clicked, this, &OrbenDialog::reject);
}

void OrbenDialog::setupMinorAspects(QVBoxLayout *layout)
{
    auto *box = new QGroupBox(tr("Kleine Aspekte (alle Horoskoptypen)"), this);
    auto *grid = new QGridLayout(box);
    const ZentaFontProvider &symbols = ZentaFontProvider::instance();
    for (int m = 0; m < MINOR_ASPECT_KINDS; ++m) {
        const int angle = MINOR_ASPECT_ANGLES[m];
        auto *check =
            new QCheckBox(tr("%1 %2 (%3°)").arg(symbols.aspektSymbol(angle), Names::aspectAt(angle)).arg(angle), box);
        check->setObjectName(QStringLiteral("minorAspect%1").arg(angle));
        auto *orb = new NumberField(box);
        orb->setRange(ORB_MIN, MAX_OPTION_ORB);
        orb->setDecimals(1);
        orb->setSingleStep(0.5);
        orb->setObjectName(QStringLiteral("minorOrb%1").arg(angle));
        orb->setAccessibleName(tr("Orb %1").arg(Names::aspectAt(angle)));
        const MinorAspectSetting &setting = m_settings.options.minorAspects[size_t(m)];
        check->setChecked(setting.enabled);
        orb->setValue(setting.orb);
        orb->setEnabled(setting.enabled);
        connect(check, &QCheckBox::toggled, orb, &QWidget::setEnabled);
        // One row: with two, the dialog was taller than a 1366x768 screen.
        grid->addWidget(check, 0, 2 * m);
        grid->addWidget(orb, 0, 2 * m + 1);
        m_minorSwitch[size_t(m)] = check;
        m_minorOrb[size_t(m)] = orb;
    }
    for (int m = 0; m < MINOR_ASPECT_KINDS; ++m)
        grid->setColumnStretch(2 * m, 1);
    layout->addWidget(box);
}

void OrbenDialog::loadSettings()
{
    if (m_loading)
        return;
    m_loading = true;

    QList<float> &orbs = table();
    if (orbs.size() < PLANET_ORB_COUNT)
        m_settings.initOrben();
    const bool complete = orbs.size() >= PLANET_ORB_COUNT;
    const float fallback = defaultOrb(m_typ);

    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            if (r == m_planet1) {
                m_table->removeCellWidget(r, c);
                auto *item = new QTableWidgetItem(QStringLiteral("—"));
                item->setTextAlignment(Qt::AlignCenter);
                item->setFlags(Qt::ItemIsEnabled);
                m_table->setItem(r, c, item);
                continue;
            }
            delete m_table->takeItem(r, c);
            auto *spin = qobject_cast<QDoubleSpinBox *>(m_table->cellWidget(r, c));
            if (!spin) {
                spin = new NumberField(m_table);
                spin->setRange(ORB_MIN, ORB_MAX);
                spin->setDecimals(1);
                spin->setSingleStep(0.5);
                spin->setObjectName(QStringLiteral("orb_%1_%2").arg(r).arg(c));
                // Names the cell in the warning about a value that is no orb.
                spin->setAccessibleName(tr("Orb %1, Spalte %2").arg(Names::bodyWithSymbol(r)).arg(c + 1));
                connect(spin, &QDoubleSpinBox::valueChanged, this, &OrbenDialog::saveSettings);
                m_table->setCellWidget(r, c, spin);
            }
            const int index = orbIndex(m_typ, c, m_planet1, r);
            float orb = fallback;
            if (complete && index >= 0 && index < orbs.size()) {
                orb = orbs.at(index);
                // An orb of 0 or less (or a damaged one) is never meant: the
                // type's default takes its place in the table at once.
                if (!(orb > 0.0f)) {
                    orb = fallback;
                    orbs[index] = orb;
                }
            }
            spin->setValue(orb);
        }
    }
    m_loading = false;
}

void OrbenDialog::saveSettings()
{
    if (m_loading)
        return;
    QList<float> &orbs = table();
    if (orbs.size() < PLANET_ORB_COUNT)
        return;
    for (int r = 0; r < ROWS; ++r) {
        if (r == m_planet1)
            continue;
        for (int c = 0; c < COLUMNS; ++c) {
            auto *spin = qobject_cast<QDoubleSpinBox *>(m_table->cellWidget(r, c));
            const int index = orbIndex(m_typ, c, m_planet1, r);
            if (!spin || index < 0)
                continue;
            // A cell the user left alone keeps its stored value, even where
            // that has more decimals than the spin box shows.
            if (std::abs(spin->value() - shown(orbs.at(index))) < 1e-9)
                continue;
            orbs[index] = float(spin->value());
        }
    }
}

void OrbenDialog::updateTable()
{
    loadSettings();
}

void OrbenDialog::onTypChanged(int type)
{
    if (m_loading)
        return;
    // Switching refills the grid: a typed text that is no orb would be lost.
    if (!InputField::checkInputs(this)) {
        if (QAbstractButton *previous = m_typGroup->button(m_typ))
            previous->setChecked(true);
        return;
    }
    saveSettings();
    m_typ = type;
    loadSettings();
}

void OrbenDialog::onPlanet1Changed(int index)
{
    if (m_loading || index < 0)
        return;
    if (!InputField::checkInputs(this)) {
        const QSignalBlocker blocker(m_planet1Combo);
        m_planet1Combo->setCurrentIndex(m_planet1);
        return;
    }
    saveSettings();
    m_planet1 = index;
    loadSettings();
}

void OrbenDialog::setDefaultOrben()
{
    const double orb = defaultOrb(m_typ);
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            if (auto *spin = qobject_cast<QDoubleSpinBox *>(m_table->cellWidget(r, c)))
                spin->setValue(orb);
        }
    }
}

void OrbenDialog::onDefault()
{
    setDefaultOrben();
}

void OrbenDialog::onAccept()
{
    if (!InputField::checkInputs(this))
        return;
    if (!m_loading)
        saveSettings();
    for (int m = 0; m < MINOR_ASPECT_KINDS; ++m) {
        MinorAspectSetting &setting = m_settings.options.minorAspects[size_t(m)];
        setting.enabled = m_minorSwitch[size_t(m)]->isChecked();
        // A value the spin box shows as the stored one keeps the stored value.
        if (std::abs(m_minorOrb[size_t(m)]->value() - shown(setting.orb)) >= 1e-9)
            setting.orb = m_minorOrb[size_t(m)]->value();
    }
    accept();
}

void OrbenDialog::reject()
{
    if (m_snapshot.size() == 6) {
        m_settings.orbenRadix = m_snapshot.at(0);
        m_settings.orbenRadixHaus = m_snapshot.at(1);
        m_settings.orbenTransit = m_snapshot.at(2);
        m_settings.orbenTransitHaus = m_snapshot.at(3);
        m_settings.orbenSynastrie = m_snapshot.at(4);
        m_settings.orbenSynastrieHaus = m_snapshot.at(5);
    }
    m_settings.options.minorAspects = m_minorSnapshot;
    QDialog::reject();
}

} // namespace zenta
