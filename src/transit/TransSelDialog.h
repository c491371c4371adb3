#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QGridLayout;
class QPushButton;
class QScrollArea;

namespace zenta {

class Radix;

// Lets the user choose which pairs of transit planet (rows) and birth-chart
// object (columns: the bodies, then the twelve house cusps) a transit result
// lists and draws. The whole matrix lies in a scroll area; the tri-state
// borders switch whole rows and columns, and a preset scrolls the columns it
// chose into view.
class TransSelDialog : public QDialog
{
    Q_OBJECT

public:
    using Selection = QList<QList<bool>>;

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

    // The check boxes, for the grid's owner and for tests. cellBox(r, c) takes
    // matrix indices and is null outside the matrix.
    QCheckBox *cellBox(int row, int column) const;
    QCheckBox *rowHeader(int row) const;
    QCheckBox *columnHeader(int column) const;
    QPushButton *presetButton(int preset) const;
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    void buildUI();
    void setAll(bool on);
    // Body columns before the houses, from the labels when there are any.
    int bodyColumns() const;
    void refreshLine(int row, int column);
    // After a preset: the columns it chose in view.
    void scrollToColumns(int first, int last);

    Selection m_model;
    int m_rowCount = 0;
    int m_columnCount = 0;
    QList<QString> m_rowLabels;
    QList<QString> m_columnLabels;

    QScrollArea *m_scroll = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<QPushButton *> m_presetButtons; // by preset index
    QList<QList<QCheckBox *>> m_cells;    // by row, column
    QList<QCheckBox *> m_rowHeaders;      // by row
    QList<QCheckBox *> m_columnHeaders;   // by column
};

} // namespace zenta
