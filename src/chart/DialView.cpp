#include "DialView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace zenta {

namespace {

// Degrees and minutes of an arc: "12°34'".
QString arcText(double degrees)
{
    int minutes = int(std::lround(std::fabs(degrees) * 60.0));
    return QStringLiteral("%1°%2'").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString dialSizeText(double size)
{
    return QLocale().toString(size) + QStringLiteral("°");
}

} // namespace

// ---------------------------------------------------------------------------
// DialView

DialView::DialView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dialView"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
}

void DialView::pictureChanged()
{
    m_picture.setRect(QRectF(rect()));
    update();
}

void DialView::setPointer(double position)
{
    m_picture.setPointer(position);
    update();
}

QSize DialView::sizeHint() const
{
    return {520, 520};
}

QSize DialView::minimumSizeHint() const
{
    return {240, 240};
}

void DialView::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    m_picture.paint(painter);
    if (hasFocus()) {
        // Where the keys go: a thin frame, as other focusable views show it.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.0, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void DialView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_picture.setRect(QRectF(rect()));
}

void DialView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF pos = event->position();
    int index = -1;
    bool outer = false;
    if (m_picture.pointAt(pos, index, outer)) {
        emit pointClicked(index, outer);
        return;
    }
    if (m_picture.onRim(pos)) {
        m_dragging = true;
        turnTo(m_picture.positionAt(pos));
    }
}

void DialView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        turnTo(m_picture.positionAt(event->position()));
}

void DialView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void DialView::keyPressEvent(QKeyEvent *event)
{
    const double step = (event->modifiers() & Qt::ShiftModifier) ? FINE_KEY_STEP : KEY_STEP;
    // The dial counts counter-clockwise from the top, so "left" moves the
    // pointer's tip leftwards there: to larger degrees.
    switch (event->key()) {
    case Qt::Key_Left: turnTo(m_picture.pointer() + step); break;
    case Qt::Key_Right: turnTo(m_picture.pointer() - step); break;
    default: QWidget::keyPressEvent(event); return;
    }
}

void DialView::turnTo(double position)
{
    // A step of a tenth must not collect rounding: the pointer stays on the
    // grid of tenths it was moved on.
    const double rounded = std::round(position * 1e6) / 1e6;
    m_picture.setPointer(rounded);
    update();
    emit pointerTurned(m_picture.pointer());
}

// ---------------------------------------------------------------------------
// DialPanel

DialPanel::DialPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dialPanel"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_view = new DialView(this);
    layout->addWidget(m_view, 3);

    auto *side = new QVBoxLayout;
    auto *sizeRow = new QHBoxLayout;
    auto *sizeLabel = new QLabel(tr("Scheibe:"), this);
    m_sizeBox = new QComboBox(this);
    m_sizeBox->setObjectName(QStringLiteral("dialSizeBox"));
    for (const double size : Midpoints::DIAL_SIZES)
        m_sizeBox->addItem(dialSizeText(size), size);
    sizeLabel->setBuddy(m_sizeBox);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(m_sizeBox, 1);
    side->addLayout(sizeRow);
    m_pointerLabel = new QLabel(this);
    m_pointerLabel->setObjectName(QStringLiteral("dialPointerLabel"));
    side->addWidget(m_pointerLabel);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("dialList"));
    m_list->setMinimumWidth(170);
    side->addWidget(m_list, 1);
    layout->addLayout(side, 1);

    connect(m_view, &DialView::pointerTurned, this, &DialPanel::onPointerTurned);
    connect(m_view, &DialView::pointClicked, this, &DialPanel::onPointClicked);
    connect(m_sizeBox, &QComboBox::activated, this, &DialPanel::onSizeChosen);
    updatePointerLabel();
}

void DialPanel::setPoints(const QList<MidpointPoint> &inner, const QList<MidpointPoint> &outer)
{
    DialPicture &picture = m_view->picture();
    // A tree that no longer exists (another chart) gives way to the axis.
    if (m_treePoint >= (m_treeOuter ? outer.size() : inner.size()))
        m_treePoint = -1;
    picture.setPoints(inner, outer);
    picture.setSelected(m_treePoint, m_treeOuter);
    m_view->pictureChanged();
    fillList();
}

void DialPanel::setDialSize(double size)
{
    if (!Midpoints::isDialSize(size))
        return;
    m_view->picture().setDialSize(size);
    const int row = m_sizeBox->findData(size);
    if (row >= 0)
        m_sizeBox->setCurrentIndex(row);
    // A clicked point keeps the pointer on it on the new dial.
    const DialPicture &picture = m_view->picture();
    const auto &points = m_treeOuter ? picture.outerPoints() : picture.innerPoints();
    if (m_treePoint >= 0 && m_treePoint < points.size())
        m_view->picture().setPointer(points.at(m_treePoint).longitude);
    m_view->pictureChanged();
    updatePointerLabel();
    fillList();
}

void DialPanel::setOrb(double orb)
{
    m_view->picture().setOrb(orb);
    m_view->pictureChanged();
    fillList();
}

void DialPanel::setPalette(const WheelPalette &palette)
{
    m_view->picture().setPalette(palette);
    m_view->pictureChanged();
}

void DialPanel::onPointerTurned()
{
    m_treePoint = -1;
    m_view->picture().setSelected(-1, false);
    updatePointerLabel();
    fillList();
}

void DialPanel::onPointClicked(int index, bool outer)
{
    DialPicture &picture = m_view->picture();
    const auto &points = outer ? picture.outerPoints() : picture.innerPoints();
    if (index < 0 || index >= points.size())
        return;
    m_treePoint = index;
    m_treeOuter = outer;
    picture.setSelected(index, outer);
    m_view->setPointer(points.at(index).longitude);
    updatePointerLabel();
    fillList();
}

void DialPanel::onSizeChosen(int row)
{
    const double size = m_sizeBox->itemData(row).toDouble();
    setDialSize(size);
    emit dialSizeChosen(size);
}

void DialPanel::updatePointerLabel()
{
    m_pointerLabel->setText(
        tr("Zeiger: %1 (Orbis %2)").arg(arcText(m_view->pointer()), arcText(m_view->picture().orb())));
}

void DialPanel::addRow(const QString &text, const QPoint &hit, bool outer)
{
    auto *item = new QListWidgetItem(text, m_list);
    item->setData(HitRole, hit);
    item->setData(OuterRole, outer);
}

void DialPanel::fillList()
{
    m_list->clear();
    const DialPicture &picture = m_view->picture();
    // A tree that no longer exists (the points changed) gives way to the axis.
    if (m_treePoint >= (m_treeOuter ? picture.outerPoints() : picture.innerPoints()).size())
        m_treePoint = -1;
    if (m_treePoint >= 0 && !m_treeOuter) {
        fillTree();
        return;
    }
    if (m_treePoint >= 0) {
        const MidpointPoint &point = picture.outerPoints().at(m_treePoint);
        fillAxis(tr("Achse von %1 %2 (Außenring)").arg(DialPicture::label(point), DialPicture::name(point)));
        return;
    }
    fillAxis(tr("Achse bei %1").arg(arcText(picture.pointer())));
}

void DialPanel::fillAxis(const QString &title)
{
    const DialPicture &picture = m_view->picture();
    const QList<MidpointPoint> &inner = picture.innerPoints();
    const QList<MidpointPoint> &outer = picture.outerPoints();
    auto *header = new QListWidgetItem(title, m_list);
    header->setFlags(Qt::ItemIsEnabled);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);

    const QList<TreeHit> hits = Midpoints::axis(inner, picture.pointer(), picture.dialSize(), picture.orb());
    for (const TreeHit &hit : hits) {
        const MidpointPoint &a = inner.at(hit.a);
        if (hit.a == hit.b) {
            addRow(tr("%1 %2   %3").arg(DialPicture::label(a), DialPicture::name(a), arcText(hit.orb)),
                   QPoint(hit.a, hit.b), false);
            continue;
        }
        const MidpointPoint &b = inner.at(hit.b);
        addRow(tr("%1/%2 %3/%4   %5")
                   .arg(DialPicture::label(a), DialPicture::label(b), DialPicture::name(a), DialPicture::name(b),
                        arcText(hit.orb)),
               QPoint(hit.a, hit.b), false);
    }
    const QList<TreeHit> outerHits =
        Midpoints::pointsOnAxis(outer, picture.pointer(), picture.dialSize(), picture.orb());
    for (const TreeHit &hit : outerHits) {
        // The clicked outer point itself is the axis, not a hit on it.
        if (m_treeOuter && hit.a == m_treePoint)
            continue;
        const MidpointPoint &a = outer.at(hit.a);
        addRow(tr("%1 %2 (Außenring)   %3").arg(DialPicture::label(a), DialPicture::name(a), arcText(hit.orb)),
               QPoint(hit.a, hit.a), true);
    }
    if (hits.isEmpty() && outerHits.isEmpty()) {
        auto *none = new QListWidgetItem(tr("Nichts innerhalb des Orbis"), m_list);
        none->setFlags(Qt::NoItemFlags);
    }
}

void DialPanel::fillTree()
{
    const DialPicture &picture = m_view->picture();
    const QList<MidpointPoint> &inner = picture.innerPoints();
    const MidpointPoint &point = inner.at(m_treePoint);
    auto *header = new QListWidgetItem(
        tr("Halbsummenbaum von %1 %2").arg(DialPicture::label(point), DialPicture::name(point)), m_list);
    header->setFlags(Qt::ItemIsEnabled);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    const MidpointTree tree = Midpoints::tree(inner, m_treePoint, picture.dialSize(), picture.orb());
    for (const TreeHit &hit : tree.hits) {
        const MidpointPoint &a = inner.at(hit.a);
        const MidpointPoint &b = inner.at(hit.b);
        addRow(tr("= %1/%2 %3/%4   %5")
                   .arg(DialPicture::label(a), DialPicture::label(b), DialPicture::name(a), DialPicture::name(b),
                        arcText(hit.orb)),
               QPoint(hit.a, hit.b), false);
    }
    if (tree.hits.isEmpty()) {
        auto *none = new QListWidgetItem(tr("Keine Halbsumme innerhalb des Orbis"), m_list);
        none->setFlags(Qt::NoItemFlags);
    }
}

} // namespace zenta
