#include "AspectGrid.h"

#include "AspectRules.h"
#include "ChartService.h"
#include "Names.h"
#include "WheelPalette.h"
#include "ZentaFontProvider.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace zenta {

namespace {

constexpr int CELL_SIZE = 48;
constexpr int SLOT_TEXT = 5;
const QColor DIAGONAL_BACKGROUND(230, 230, 230);

bool isComputed(const Radix &chart, int body)
{
    return (chart.planetTyp.value(body) & PLANET_COMPUTED) != 0 && body < chart.planetPos.size();
}

QList<int> bodiesOf(const Radix &chart)
{
    QList<int> points;
    for (int i = 0; i < chart.anzahl; ++i)
        if (isComputed(chart, i))
            points.append(i);
    return points;
}

// The cusp index of ASC and MC.
int cuspOf(int point)
{
    return point == AspectGridModel::POINT_ASC ? 0 : 9;
}

} // namespace

AspectGridModel::AspectGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void AspectGridModel::setChart(const Radix &chart, const AuInit &settings, const ChartWheel::Selection &selection)
{
    beginResetModel();
    m_colors = settings.bildschirmFarben;
    m_cells.clear();
    m_cross = !chart.partner.isNull();
    m_columnPoints = bodiesOf(chart);
    if (m_cross) {
        const Radix &partner = *chart.partner;
        m_rowPoints = bodiesOf(partner);
        for (int p : std::as_const(m_rowPoints)) {
            for (int i : std::as_const(m_columnPoints)) {
                AspectGridCell cell;
                cell.code = ChartWheel::shownPartnerAspect(chart, settings, selection, p, i);
                if (cell.code != NO_ASPECT) {
                    cell.orb = AspectRules::orb(partner.planetPos.at(p), chart.planetPos.at(i), cell.code);
                    cell.applying = ChartService::partnerAspectApplying(chart, p, i, cell.code);
                }
                m_cells.append(cell);
            }
        }
    } else {
        m_columnPoints << POINT_ASC << POINT_MC;
        m_rowPoints = m_columnPoints;
        const int n = chart.anzahl;
        const bool matrix = chart.planetAspekte.size() >= n * n;
        for (int r : std::as_const(m_rowPoints)) {
            for (int c : std::as_const(m_columnPoints)) {
                AspectGridCell cell;
                const int rowIndex = int(m_cells.size()) / int(m_columnPoints.size());
                const int columnIndex = int(m_cells.size()) % int(m_columnPoints.size());
                if (columnIndex < rowIndex) {
                    if (r >= 0 && c >= 0 && matrix) {
                        cell.code = ChartWheel::shownAspect(chart, settings, c, r);
                        if (cell.code != NO_ASPECT) {
                            cell.orb = AspectRules::orb(chart.planetPos.at(c), chart.planetPos.at(r), cell.code);
                            cell.applying =
                                AspectRules::applying(chart.planetPos.at(c), chart.planetSpeed.value(c),
                                                      chart.planetPos.at(r), chart.planetSpeed.value(r), cell.code);
                        }
                    } else if (r < 0 && c >= 0) {
                        // A body and an angle: the aspect to that cusp, which
                        // stands still at the chart's moment.
                        const int cusp = cuspOf(r);
                        const int code = chart.hausAspekt(c, cusp);
                        if (code != NO_ASPECT && AspectRules::shows(settings, code, c, -1)) {
                            cell.code = code;
                            cell.orb = AspectRules::orb(chart.planetPos.at(c), chart.hausPos.value(cusp), code);
                            cell.applying = AspectRules::applying(chart.planetPos.at(c), chart.planetSpeed.value(c),
                                                                  chart.hausPos.value(cusp), 0.0, code);
                        }
                    }
                }
                m_cells.append(cell);
            }
        }
    }
    endResetModel();
}

AspectGridCell AspectGridModel::cell(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_rowPoints.size() || column >= m_columnPoints.size())
        return {};
    return m_cells.value(row * m_columnPoints.size() + column);
}

QString AspectGridModel::orbPhaseText(double orb, bool applying)
{
    return AspectRules::orbText(orb) + QLatin1Char(' ') + (applying ? tr("a") : tr("s"));
}

int AspectGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rowPoints.size());
}

int AspectGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columnPoints.size());
}

QString AspectGridModel::pointGlyph(int point) const
{
    if (point == POINT_ASC || point == POINT_MC)
        return Names::angle(cuspOf(point));
    return ZentaFontProvider::instance().planetSymbol(point);
}

QString AspectGridModel::pointName(int point) const
{
    if (point == POINT_ASC || point == POINT_MC)
        return Names::angle(cuspOf(point));
    return Names::body(point);
}

QVariant AspectGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    const bool diagonal = !m_cross && row == column;
    const AspectGridCell c = cell(row, column);
    switch (role) {
    case Qt::DisplayRole:
        if (diagonal)
            return pointGlyph(rowPoint(row));
        if (c.code == NO_ASPECT)
            return {};
        return ZentaFontProvider::instance().aspektSymbol(c.code) + QLatin1Char('\n') + orbPhaseText(c.orb, c.applying);
    case Qt::ForegroundRole:
        if (c.code == NO_ASPECT)
            return m_colors.value(SLOT_TEXT);
        return m_colors.value(WheelPalette::aspectColorSlot(c.code));
    case Qt::BackgroundRole: return diagonal ? QVariant(DIAGONAL_BACKGROUND) : QVariant();
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::ToolTipRole:
        if (c.code == NO_ASPECT)
            return {};
        return tr("%1 %2 %3, Orbis %4")
            .arg(pointName(rowPoint(row)), Names::aspectAt(c.code), pointName(columnPoint(column)),
                 orbPhaseText(c.orb, c.applying));
    case CodeRole: return c.code;
    case OrbRole: return c.orb;
    case ApplyingRole: return c.applying;
    case PairRole: {
        const int first = m_cross ? rowPoint(row) : columnPoint(column);
        const int second = m_cross ? columnPoint(column) : rowPoint(row);
        return QPoint(first >= 0 ? first : -1, second >= 0 ? second : -1);
    }
    default: return {};
    }
}

QVariant AspectGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const int point = orientation == Qt::Horizontal ? columnPoint(section) : rowPoint(section);
    if (role == Qt::DisplayRole)
        return pointGlyph(point);
    if (role == Qt::ToolTipRole)
        return pointName(point);
    return {};
}

AspectGrid::AspectGrid(QWidget *parent)
    : QWidget(parent)
    , m_model(new AspectGridModel(this))
    , m_view(new QTableView(this))
{
    setObjectName(QStringLiteral("aspectGrid"));
    m_view->setObjectName(QStringLiteral("aspectGridView"));
    m_view->setModel(m_model);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(true);
    m_view->setTextElideMode(Qt::ElideNone);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setDefaultSectionSize(CELL_SIZE);
    m_view->verticalHeader()->setDefaultSectionSize(CELL_SIZE);
    m_view->horizontalHeader()->setMinimumSectionSize(CELL_SIZE / 2);
    QFont small = m_view->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    m_view->setFont(small);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QTableView::clicked, this, &AspectGrid::onClicked);
}

void AspectGrid::setChart(const Radix &chart, const AuInit &settings, const ChartWheel::Selection &selection)
{
    m_model->setChart(chart, settings, selection);
}

void AspectGrid::onClicked(const QModelIndex &index)
{
    if (m_model->data(index, AspectGridModel::CodeRole).toInt() == NO_ASPECT)
        return;
    const QPoint pair = m_model->data(index, AspectGridModel::PairRole).toPoint();
    if (pair.x() < 0 || pair.y() < 0)
        return;
    emit pairClicked(pair.x(), pair.y(), m_model->isCrossGrid());
}

} // namespace zenta
