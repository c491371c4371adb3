#include "ChartWidget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace zenta {

ChartWidget::ChartWidget(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(400, 400);
}

QSize ChartWidget::sizeHint() const
{
    return QSize(600, 600);
}

QSize ChartWidget::minimumSizeHint() const
{
    return QSize(400, 400);
}

void ChartWidget::calculateRadii()
{
    m_wheel.calculateRadii(QSizeF(size()));
}

void ChartWidget::setSettings(const AuInit &settings)
{
    m_wheel.setSettings(settings);
    // The ring switches change the radii; keep the hit tests in step at once.
    calculateRadii();
    update();
}

void ChartWidget::setRadix(const Radix &chart)
{
    m_wheel.setRadix(chart);
    update();
}

void ChartWidget::setPartner(const Radix *partner)
{
    m_wheel.setPartner(partner);
    update();
}

void ChartWidget::setTransitSelection(const ChartWheel::Selection &selection)
{
    m_wheel.setTransitSelection(selection);
    update();
}

void ChartWidget::updateChart()
{
    calculateRadii();
    update();
}

void ChartWidget::setShowSynastrieAspects(bool show)
{
    if (m_wheel.showSynastrieAspects() == show)
        return;
    m_wheel.setShowSynastrieAspects(show);
    update();
}

void ChartWidget::setPartnerHousesShown(bool shown)
{
    if (m_wheel.partnerHousesShown() == shown)
        return;
    m_wheel.setPartnerHousesShown(shown);
    update();
}

void ChartWidget::highlightPlanet(int index, bool partner)
{
    m_wheel.highlightPlanet(index, partner);
    update();
}

void ChartWidget::highlightAspect(int first, int second)
{
    m_wheel.highlightAspect(first, second);
    update();
}

void ChartWidget::highlightTransitAspect(int partnerPlanet, int chartPlanet)
{
    m_wheel.highlightTransitAspect(partnerPlanet, chartPlanet);
    update();
}

void ChartWidget::highlightGroup(const QList<int> &bodies)
{
    m_wheel.highlightGroup(bodies);
    update();
}

void ChartWidget::toggleZoom(const QPoint &centre)
{
    if (m_zoomed) {
        m_zoomFactor = 1.0;
        m_zoomed = false;
    } else {
        m_zoomCentre = centre;
        m_zoomFactor = 2.0;
        m_zoomed = true;
    }
    update();
}

void ChartWidget::toggleAspectCircle()
{
    m_wheel.setAspectCircleShown(!m_wheel.aspectCircleShown());
    update();
}

double ChartWidget::pointToDegree(const QPointF &point)
{
    calculateRadii();
    return m_wheel.pointToDegree(point);
}

bool ChartWidget::findPlanetAtPoint(const QPointF &point, int &index, bool &partner)
{
    calculateRadii();
    return m_wheel.findPlanetAtPoint(point, index, partner);
}

int ChartWidget::findHouseAtPoint(const QPointF &point)
{
    calculateRadii();
    return m_wheel.findHouseAtPoint(point);
}

bool ChartWidget::findAspectAtPoint(const QPointF &point, int &first, int &second, bool &partner)
{
    calculateRadii();
    return m_wheel.findAspectAtPoint(point, first, second, partner);
}

void ChartWidget::paintEvent(QPaintEvent * /*event*/)
{
    // The image is redrawn from scratch on every paint; only its memory is
    // kept while the size stays, which spares a large allocation per frame.
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = size() * dpr;
    if (m_image.size() != pixels || m_image.devicePixelRatio() != dpr) {
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(dpr);
    }
    m_image.fill(Qt::transparent);
    {
        QPainter painter(&m_image);
        painter.setRenderHint(QPainter::Antialiasing);
        m_wheel.paint(painter, QSizeF(size()));
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_zoomed && m_zoomFactor > 1.0) {
        painter.translate(m_zoomCentre);
        painter.scale(m_zoomFactor, m_zoomFactor);
        painter.translate(-m_zoomCentre);
    }
    painter.drawImage(QPointF(0, 0), m_image);
}

void ChartWidget::resizeEvent(QResizeEvent *event)
{
    calculateRadii();
    QWidget::resizeEvent(event);
}

void ChartWidget::mousePressEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Hit tests use the unzoomed geometry; the zoom is not inverted for clicks.
    const QPoint pos = event->position().toPoint();
    int index = -1;
    bool partner = false;
    if (findPlanetAtPoint(pos, index, partner)) {
        emit planetClicked(index, partner);
        return;
    }
    const int house = findHouseAtPoint(pos);
    if (house >= 0) {
        emit houseClicked(house);
        return;
    }
    int first = -1;
    int second = -1;
    if (findAspectAtPoint(pos, first, second, partner)) {
        emit aspectClicked(first, second, partner);
        return;
    }
    if (button == Qt::LeftButton) {
        m_wheel.setAspectCircleShown(!m_wheel.aspectCircleShown());
        update();
    } else {
        toggleZoom(pos);
    }
}

void ChartWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
}

void ChartWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
}

void ChartWidget::mouseDoubleClickEvent(QMouseEvent * /*event*/)
{
    toggleAspectCircle();
}

} // namespace zenta
