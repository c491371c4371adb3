#include "TransSelDialog.h"

#include "Names.h"
#include "Radix.h"
#include "ZentaFontProvider.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zenta {

namespace {

constexpr int FIRST_ASTEROID = 13;
constexpr int LAST_ASTEROID = 16;

const char PRESET_STYLE[] = "background-color: #5cb85c; color: white;";

Qt::CheckState stateFor(int total, int on)
{
    if (on == 0)
        return Qt::Unchecked;
    return on == total ? Qt::Checked : Qt::PartiallyChecked;
}

} // namespace

TransSelDialog::TransSelDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Transite auswählen"));
    setModal(true);
    buildUI();
}

void TransSelDialog::buildUI()
{
    auto *layout = new QVBoxLayout(this);

    auto *presetRow = new QHBoxLayout;
    const struct
    {
        const char *label;
        int preset;
    } presets[] = {{QT_TR_NOOP("Alle"), PresetAlle},
                   {QT_TR_NOOP("Keine"), PresetKeine},
                   {QT_TR_NOOP("Planeten"), PresetPlaneten},
                   {QT_TR_NOOP("Häuser"), PresetHaeuser},
                   {QT_TR_NOOP("Aster."), PresetAster}};
    m_presetButtons.resize(PresetAster + 1);
    for (const auto &p : presets) {
        auto *button = new QPushButton(tr(p.label), this);
        button->setAutoDefault(false);
        presetRow->addWidget(button);
        m_presetButtons[p.preset] = button;
    }
    presetRow->addStretch();
    layout->addLayout(presetRow);

    // The asteroids are bodies 13 to 16 of the birth chart; the preset keeps
    // exactly those columns for every transit planet and drops the rest,
    // houses included.
    m_presetButtons[PresetAster]->setToolTip(
        tr("Nur die Asteroiden des Radix (Ceres, Pallas, Juno, Vesta) für alle Transitplaneten auswählen; "
           "alle übrigen Planeten und die Häuser werden abgewählt."));

    connect(m_presetButtons[PresetAlle], &QPushButton::clicked, this, [this] { applyPresetAll(true); });
    connect(m_presetButtons[PresetKeine], &QPushButton::clicked, this, [this] { applyPresetAll(false); });
    connect(m_presetButtons[PresetPlaneten], &QPushButton::clicked, this, [this] { applyPresetPlanets(true); });
    connect(m_presetButtons[PresetHaeuser], &QPushButton::clicked, this, [this] { applyPresetHouses(true); });
    connect(m_presetButtons[PresetAster], &QPushButton::clicked, this, [this] { applyPresetAster(true); });

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("matrixScroll"));
    m_scroll->setWidgetResizable(true);
    auto *gridWidget = new QWidget(m_scroll);
    m_grid = new QGridLayout(gridWidget);
    m_grid->setSpacing(4);
    m_scroll->setWidget(gridWidget);
    layout->addWidget(m_scroll);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The program's own words, as on every other dialog, whatever Qt's
    // translations are installed.
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // As much of the matrix as the screen holds; the rest scrolls.
    resize(1000, 660);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Room for the title bar and a panel below the dialog.
        const QSize room = screen->availableSize() - QSize(40, 108);
        resize(qMin(width(), room.width()), qMin(height(), room.height()));
    }
    updateChecks();
}

void TransSelDialog::setSelection(const Selection &selection)
{
    m_model = selection;
    m_rowCount = int(m_model.size());
    m_columnCount = m_model.isEmpty() ? 0 : int(m_model.constFirst().size());
    updateChecks();
    updatePresetButtons(PresetNone);
}

void TransSelDialog::setLabels(const QList<QString> &rowLabels, const QList<QString> &columnLabels)
{
    m_rowLabels = rowLabels;
    m_columnLabels = columnLabels;
    updateChecks();
}

QCheckBox *TransSelDialog::cellBox(int row, int column) const
{
    if (row < 0 || row >= m_cells.size() || column < 0 || column >= m_cells.at(row).size())
        return nullptr;
    return m_cells.at(row).at(column);
}

QCheckBox *TransSelDialog::rowHeader(int row) const
{
    return m_rowHeaders.value(row, nullptr);
}

QCheckBox *TransSelDialog::columnHeader(int column) const
{
    return m_columnHeaders.value(column, nullptr);
}

QPushButton *TransSelDialog::presetButton(int preset) const
{
    return m_presetButtons.value(preset, nullptr);
}

void TransSelDialog::updateChecks()
{
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The layout keeps its row and column count and their stretch factors;
    // the stretch of an earlier, smaller grid would widen a column now in use.
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->setRowStretch(r, 0);
    m_cells.clear();
    m_rowHeaders.clear();
    m_columnHeaders.clear();

    const ZentaFontProvider &fonts = ZentaFontProvider::instance();
    const bool symbolFont = fonts.hasLegacyFont();
    QFont headerFont = font();
    if (symbolFont)
        headerFont.setFamily(fonts.fontFamily());

    QWidget *gridWidget = m_grid->parentWidget();
    m_grid->addWidget(new QLabel(tr("Transit \\ Radix"), gridWidget), 0, 0);

    for (int c = 0; c < m_columnCount; ++c) {
        auto *box = new QCheckBox(m_columnLabels.value(c, QString::number(c + 1)), gridWidget);
        if (symbolFont)
            box->setFont(headerFont);
        box->setTristate(true);
        box->setCheckState(Qt::Unchecked);
        m_grid->addWidget(box, 0, c + 1);
        m_columnHeaders.append(box);
        connect(box, &QCheckBox::stateChanged, this, [this, c](int state) { toggleColumn(c, Qt::CheckState(state)); });
    }

    for (int r = 0; r < m_rowCount; ++r) {
        const int gridRow = r + 1;
        auto *header = new QCheckBox(m_rowLabels.value(r, QString::number(r + 1)), gridWidget);
        if (symbolFont)
            header->setFont(headerFont);
        header->setTristate(true);
        header->setCheckState(Qt::Unchecked);
        m_grid->addWidget(header, gridRow, 0);
        m_rowHeaders.append(header);
        connect(header, &QCheckBox::stateChanged, this, [this, r](int state) { toggleRow(r, Qt::CheckState(state)); });

        QList<QCheckBox *> cells;
        for (int c = 0; c < m_columnCount; ++c) {
            auto *cell = new QCheckBox(gridWidget);
            cell->setChecked(m_model.at(r).value(c, false));
            // Far right the row's label has scrolled away; the cell names its pair.
            cell->setToolTip(QStringLiteral("%1 – %2").arg(m_rowLabels.value(r, QString::number(r + 1)),
                                                           m_columnLabels.value(c, QString::number(c + 1))));
            m_grid->addWidget(cell, gridRow, c + 1);
            cells.append(cell);
            connect(cell, &QCheckBox::toggled, this, [this, r, c](bool checked) {
                if (c < m_model.at(r).size())
                    m_model[r][c] = checked;
                updateHeaderStates();
            });
        }
        m_cells.append(cells);
    }
    // Keep the grid in the top left corner when it is smaller than the area.
    m_grid->setRowStretch(m_rowCount + 1, 1);
    m_grid->setColumnStretch(m_columnCount + 1, 1);

    updateHeaderStates();
}

void TransSelDialog::updateHeaderStates()
{
    for (int c = 0; c < m_columnHeaders.size(); ++c) {
        int total = 0;
        int on = 0;
        for (int r = 0; r < m_rowCount; ++r) {
            if (c < m_model.at(r).size()) {
                ++total;
                on += m_model.at(r).at(c) ? 1 : 0;
            }
        }
        if (total == 0)
            continue;
        const QSignalBlocker block(m_columnHeaders.at(c));
        m_columnHeaders.at(c)->setCheckState(stateFor(total, on));
    }
    for (int k = 0; k < m_rowHeaders.size(); ++k) {
        const QList<bool> &row = m_model.at(k);
        if (row.isEmpty())
            continue;
        const int on = int(row.count(true));
        const QSignalBlocker block(m_rowHeaders.at(k));
        m_rowHeaders.at(k)->setCheckState(stateFor(int(row.size()), on));
    }
}

// Shows the model's values in the cells of one row (column < 0), of one
// column (row < 0) or of all (both < 0), then the borders.
void TransSelDialog::refreshLine(int row, int column)
{
    for (int r = 0; r < m_cells.size(); ++r) {
        if (row >= 0 && r != row)
            continue;
        for (int c = 0; c < m_cells.at(r).size(); ++c) {
            if (column >= 0 && c != column)
                continue;
            const QSignalBlocker block(m_cells.at(r).at(c));
            m_cells.at(r).at(c)->setChecked(m_model.at(r).value(c, false));
        }
    }
    updateHeaderStates();
}

void TransSelDialog::scrollToColumns(int first, int last)
{
    QCheckBox *firstHeader = columnHeader(first);
    QCheckBox *lastHeader = columnHeader(last);
    if (!firstHeader || !lastHeader)
        return;
    // Positions are known only once the grid has laid out its boxes.
    m_grid->activate();
    // The last column first, then the first: both are in view when the view
    // is wide enough, else the first is.
    m_scroll->ensureWidgetVisible(lastHeader, 0, 0);
    m_scroll->ensureWidgetVisible(firstHeader, 0, 0);
}

void TransSelDialog::toggleRow(int row, Qt::CheckState state)
{
    if (row < 0 || row >= m_model.size())
        return;
    m_model[row].fill(state != Qt::Unchecked);
    refreshLine(row, -1);
}

void TransSelDialog::toggleColumn(int column, Qt::CheckState state)
{
    if (column < 0)
        return;
    for (QList<bool> &row : m_model) {
        if (column < row.size())
            row[column] = state != Qt::Unchecked;
    }
    refreshLine(-1, column);
}

void TransSelDialog::setAll(bool on)
{
    for (QList<bool> &row : m_model)
        row.fill(on);
}

int TransSelDialog::bodyColumns() const
{
    const int fromLabels = int(m_columnLabels.size()) - HOUSE_COUNT;
    if (!m_columnLabels.isEmpty() && fromLabels >= 0)
        return fromLabels;
    return m_columnCount - HOUSE_COUNT;
}

void TransSelDialog::applyPresetAll(bool on)
{
    setAll(on);
    refreshLine(-1, -1);
    scrollToColumns(0, 0);
    updatePresetButtons(on ? PresetAlle : PresetKeine);
}

void TransSelDialog::applyPresetPlanets(bool on)
{
    setAll(false);
    if (on) {
        const int bodies = bodyColumns();
        for (QList<bool> &row : m_model)
            for (int c = 0; c < bodies && c < row.size(); ++c)
                row[c] = true;
    }
    refreshLine(-1, -1);
    scrollToColumns(0, 0);
    updatePresetButtons(PresetPlaneten);
}

void TransSelDialog::applyPresetHouses(bool on)
{
    setAll(false);
    if (on) {
        int first = m_columnCount - HOUSE_COUNT;
        int end = m_columnCount;
        if (!m_columnLabels.isEmpty()) {
            first = int(m_columnLabels.size()) - HOUSE_COUNT;
            end = qMin(int(m_columnLabels.size()), m_columnCount);
        }
        for (QList<bool> &row : m_model)
            for (int c = qMax(0, first); c < end && c < row.size(); ++c)
                row[c] = true;
        scrollToColumns(qMax(0, first), end - 1);
    }
    refreshLine(-1, -1);
    updatePresetButtons(PresetHaeuser);
}

void TransSelDialog::applyPresetAster(bool on)
{
    setAll(false);
    if (on) {
        // Only asteroid columns that are body columns: with fewer bodies the
        // columns from 13 on would be houses.
        const int end = qMin(LAST_ASTEROID + 1, bodyColumns());
        for (QList<bool> &row : m_model)
            for (int c = FIRST_ASTEROID; c < end && c < row.size(); ++c)
                row[c] = true;
        if (end > FIRST_ASTEROID)
            scrollToColumns(FIRST_ASTEROID, end - 1);
    }
    refreshLine(-1, -1);
    updatePresetButtons(PresetAster);
}

void TransSelDialog::updatePresetButtons(int preset)
{
    for (int k = 0; k < m_presetButtons.size(); ++k)
        m_presetButtons.at(k)->setStyleSheet(k == preset ? QString::fromLatin1(PRESET_STYLE) : QString());
}

QList<QString> TransSelDialog::rowLabelsFor(const Radix &transitChart, int rows)
{
    const ZentaFontProvider &fonts = ZentaFontProvider::instance();
    QList<QString> labels;
    for (int r = 0; r < rows; ++r)
        labels.append(r < transitChart.anzahl ? fonts.planetSymbol(r) : QString::number(r + 1));
    return labels;
}

QList<QString> TransSelDialog::columnLabelsFor(const Radix &birthChart, int columns)
{
    const ZentaFontProvider &fonts = ZentaFontProvider::instance();
    QList<QString> labels;
    for (int c = 0; c < columns; ++c) {
        if (c < birthChart.anzahl) {
            labels.append(fonts.planetSymbol(c));
            continue;
        }
        const int k = c - birthChart.anzahl + 1;
        const QString angle = Names::angle(k - 1);
        labels.append(angle.isEmpty() ? QStringLiteral("H%1").arg(k, 2, 10, QLatin1Char('0')) : angle);
    }
    return labels;
}

} // namespace zenta
