#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QGridLayout;
class QPushButton;
class QSpinBox;

namespace zenta {

class Radix;

// Lets the user choose which pairs of transit planet (rows) and birth-chart
// object (columns: the bodies, then the twelve house cusps) a transit result
// lists and draws. Shows at most 11 columns at a time; the spin boxes choose
// the part shown, the tri-state borders switch whole rows and columns.
class TransSelDialog : public QDialog
{
    Q_OBJECT

public:
    using Selection = QList<QList<bool>>;

    static constexpr int MAX_SHOWN_COLUMNS = 11;

    enum Preset {
        PresetNone = -1,
        PresetKeine = 0,
        PresetAlle = 1,
        PresetPlaneten = 2,
        PresetHaeuser = 3,
        PresetAster = 4
    };

    explicit TransSelDialog(QWidget *parent);

    void setSelection(const Selection &selection);
    void setLabels(const QList<QString> &rowLabels, const QList<QString> &columnLabels);
    Selection selection() const { return m_model; }

    void toggleRow(int row, Qt::CheckState state);
    void toggleColumn(int column, Qt::CheckState state);
    void applyPresetAll(bool on);
    void applyPresetPlanets(bool on);
    void applyPresetHouses(bool on);
    void applyPresetAster(bool on);
    void updatePresetButtons(int preset);
    void updateChecks();
    void updateHeaderStates();

    // The labels the transit request gives the matrix: planet symbols for the
    // bodies of the transit chart (rows) and of the birth chart (columns), then
    // "ASC", "H02", "H03", "IC", ... for the houses; plain numbers beyond.
    static QList<QString> rowLabelsFor(const Radix &transitChart, int rows);
    static QList<QString> columnLabelsFor(const Radix &birthChart, int columns);

    // The part of the matrix the grid shows: columns [first, end), rows from
    // the row offset to the last row.
    int firstShownColumn() const;
    int endShownColumn() const;
    int firstShownRow() const;

    // The shown check boxes, for the grid's owner and for tests. cellBox(r, c)
    // takes matrix indices and is null for a cell that is not shown.
    QCheckBox *cellBox(int row, int column) const;
    QCheckBox *rowHeader(int row) const;
    QCheckBox *columnHeader(int column) const;
    QPushButton *presetButton(int preset) const;
    QSpinBox *columnSpin() const { return m_columnSpin; }
    QSpinBox *rowSpin() const { return m_rowSpin; }

private:
    void buildUI();
    void setAll(bool on);
    // Body columns before the houses, from the labels when there are any.
    int bodyColumns() const;
    void refreshLine(int row, int column);

    Selection m_model;
    int m_rowCount = 0;
    int m_columnCount = 0;
    QList<QString> m_rowLabels;
    QList<QString> m_columnLabels;
    int m_columnOffset = 0;
    int m_rowOffset = 0;

    QSpinBox *m_columnSpin = nullptr;
    QSpinBox *m_rowSpin = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<QPushButton *> m_presetButtons; // by preset index
    QList<QList<QCheckBox *>> m_cells;    // by shown row, shown column
    QList<QCheckBox *> m_rowHeaders;      // by shown row
    QList<QCheckBox *> m_columnHeaders;   // by shown column
};

} // namespace zenta
