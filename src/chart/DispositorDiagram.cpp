#include "DispositorDiagram.h"

#include "Names.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

namespace zenta {

DispositorDiagram::DispositorDiagram(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dispositorDiagram"));
    setMinimumHeight(120);
}

void DispositorDiagram::setDispositors(const QList<int> &dispositors, int finalDispositor)
{
    m_dispositors = dispositors;
    m_final = finalDispositor;
    update();
}

QList<int> DispositorDiagram::levels(const QList<int> &dispositors)
{
    const int n = int(dispositors.size());
    // A body lies on a ring when following the chain from it comes back to it.
    QList<int> level(n, -1);
    for (int i = 0; i < n; ++i) {
        int b = dispositors.at(i);
        for (int step = 0; step < n && b != i && b >= 0 && b < n; ++step)
            b = dispositors.at(b);
        if (b == i)
            level[i] = 0;
    }
    bool changed = true;
    while (changed) {
        changed = false;
        for (int i = 0; i < n; ++i) {
            const int d = dispositors.at(i);
            if (level.at(i) < 0 && d >= 0 && d < n && level.at(d) >= 0) {
                level[i] = level.at(d) + 1;
                changed = true;
            }
        }
    }
    return level;
}

QSize DispositorDiagram::sizeHint() const
{
    return {240, 150};
}

void DispositorDiagram::paintEvent(QPaintEvent * /*event*/)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    const int n = int(m_dispositors.size());
    if (n == 0)
        return;
    const QList<int> level = levels(m_dispositors);
    const int depth = std::max(1, *std::max_element(level.cbegin(), level.cend()) + 1);

    // Bodies of each row, ordered by the column of their dispositor so that
    // the lines cross little.
    QList<QList<int>> rows(depth);
    for (int i = 0; i < n; ++i)
        rows[std::max(0, level.at(i))].append(i);
    QList<QPointF> at(n);
    // Room above the top row for the loop of a body at home.
    constexpr double top = 10.0;
    const double rowHeight = (height() - top) / depth;
    for (int r = 0; r < depth; ++r) {
        if (r > 0) {
            std::stable_sort(rows[r].begin(), rows[r].end(), [&](int a, int b) {
                return at.at(m_dispositors.at(a)).x() < at.at(m_dispositors.at(b)).x();
            });
        }
        const int count = int(rows.at(r).size());
        for (int k = 0; k < count; ++k)
            at[rows.at(r).at(k)] = QPointF(width() * (k + 0.5) / count, top + rowHeight * (r + 0.5));
    }

    const QFontMetrics fm(font());
    const double radius = std::min(rowHeight / 2.0 - 2.0, fm.height() * 0.9);
    const QColor line = palette().text().color();
    p.setPen(QPen(line, 1.2));
    for (int i = 0; i < n; ++i) {
        const int d = m_dispositors.at(i);
        if (d < 0 || d >= n)
            continue;
        if (d == i) {
            // At home: a small loop above the body.
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(at.at(i) + QPointF(radius * 0.9, -radius * 0.9), radius * 0.45, radius * 0.45);
            continue;
        }
        const QLineF full(at.at(i), at.at(d));
        if (full.length() < 2 * radius)
            continue;
        // From the rim of one circle to the rim of the other, arrow at the dispositor.
        QLineF shown(full.pointAt(radius / full.length()), full.pointAt(1.0 - radius / full.length()));
        if (level.at(i) == 0 && level.at(d) == 0) {
            // Mutual rulers on one row: curved, so both directions show.
            QPainterPath path(shown.p1());
            const QPointF mid = shown.center() + QPointF(0, -radius * 1.2);
            path.quadTo(mid, shown.p2());
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            shown = QLineF(mid, shown.p2());
        } else {
            p.drawLine(shown);
        }
        const double angle = std::atan2(shown.dy(), shown.dx());
        const QPointF tip = shown.p2();
        const double head = radius * 0.5;
        QPolygonF arrow;
        arrow << tip << tip - QPointF(std::cos(angle - 0.4) * head, std::sin(angle - 0.4) * head)
              << tip - QPointF(std::cos(angle + 0.4) * head, std::sin(angle + 0.4) * head);
        p.setBrush(line);
        p.drawPolygon(arrow);
    }
    for (int i = 0; i < n; ++i) {
        const QRectF circle(at.at(i) - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
        p.setPen(QPen(line, i == m_final ? 2.5 : 1.0));
        p.setBrush(palette().base());
        p.drawEllipse(circle);
        p.drawText(circle, Qt::AlignCenter, Names::body(i).left(2));
    }
}

} // namespace zenta
