#pragma once

#include "AuInit.h"
#include "ChartWheel.h"
#include "Radix.h"

#include <QAbstractTableModel>
#include <QList>
#include <QWidget>

class QTableView;

namespace zenta {

// One cell of the aspect grid: the aspect the chart computation found for
// the pair and the lists show (NO_ASPECT for none), its orb and phase.
struct AspectGridCell
{
    int code = NO_ASPECT;
    double orb = 0.0;
    bool applying = false;
};

// The aspect grid of a chart as a table. A chart alone gives the classic
// triangle: rows and columns are its computed bodies, then ASC and MC; the
// cells below the diagonal hold the aspect of the column's point to the
// row's. A chart with a partner (synastry, transit, the outer ring of a
// technique) gives the full cross grid: the partner's bodies as rows, the
// chart's as columns. It only reads what the computation stored and the
// shared rules show, so it lists what the aspect list lists.
class AspectGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int CodeRole = Qt::UserRole;
    static constexpr int OrbRole = Qt::UserRole + 1;
    static constexpr int ApplyingRole = Qt::UserRole + 2;
    // The two bodies of a cell (column's, row's); -1 where a point is no body.
    static constexpr int PairRole = Qt::UserRole + 3;
    // Point index of ASC and MC after the bodies, in pointBody().
    static constexpr int POINT_ASC = -2;
    static constexpr int POINT_MC = -3;

    explicit AspectGridModel(QObject *parent = nullptr);

    void setChart(const Radix &chart, const AuInit &settings, const ChartWheel::Selection &selection);
    bool isCrossGrid() const { return m_cross; }

    // The body of a row or column (0..16), or POINT_ASC / POINT_MC.
    int rowPoint(int row) const { return m_rowPoints.value(row, -1); }
    int columnPoint(int column) const { return m_columnPoints.value(column, -1); }
    AspectGridCell cell(int row, int column) const;

    // "1°05' a": the orb in degrees and minutes and "a" (applying) or "s".
    static QString orbPhaseText(double orb, bool applying);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString pointGlyph(int point) const;
    QString pointName(int point) const;

    bool m_cross = false;
    QList<int> m_rowPoints;
    QList<int> m_columnPoints;
    QList<AspectGridCell> m_cells; // rows x columns
    QList<QColor> m_colors;        // the screen colour slots
};

// The grid's view for the chart tab: a table of small square cells. A click
// on a cell of two bodies asks for the pair to be highlighted in the wheel.
class AspectGrid : public QWidget
{
    Q_OBJECT

public:
    explicit AspectGrid(QWidget *parent = nullptr);

    void setChart(const Radix &chart, const AuInit &settings, const ChartWheel::Selection &selection);
    AspectGridModel *model() const { return m_model; }
    QTableView *view() const { return m_view; }

signals:
    // first and second are bodies of the chart; partner: first is the
    // partner's body (a cross grid).
    void pairClicked(int first, int second, bool partner);

private:
    void onClicked(const QModelIndex &index);

    AspectGridModel *m_model = nullptr;
    QTableView *m_view = nullptr;
};

} // namespace zenta
