#pragma once

#include "ChartWheel.h"

#include <QImage>
#include <QWidget>

namespace zenta {

// The chart wheel on screen: paints through ChartWheel into an offscreen image
// (so the zoom is a pure transform of that image) and turns mouse clicks into
// planet, house and aspect signals. It never highlights on its own; the
// receiver of the signals decides.
class ChartWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ChartWidget(QWidget *parent = nullptr);

    void setSettings(const AuInit &settings);
    void setRadix(const Radix &chart);
    void setPartner(const Radix *partner);
    void setTransitSelection(const ChartWheel::Selection &selection);
    void updateChart();
    void setShowSynastrieAspects(bool show);
    void setPartnerHousesShown(bool shown);

    void highlightPlanet(int index, bool partner);
    void highlightAspect(int first, int second);
    void highlightTransitAspect(int partnerPlanet, int chartPlanet);
    void highlightGroup(const QList<int> &bodies);
    void toggleZoom(const QPoint &centre);
    void toggleAspectCircle();

    double pointToDegree(const QPointF &point);
    bool findPlanetAtPoint(const QPointF &point, int &index, bool &partner);
    int findHouseAtPoint(const QPointF &point);
    bool findAspectAtPoint(const QPointF &point, int &first, int &second, bool &partner);

    const ChartWheel &wheel() const { return m_wheel; }
    bool isZoomed() const { return m_zoomed; }
    double zoomFactor() const { return m_zoomFactor; }
    QPoint zoomCentre() const { return m_zoomCentre; }
    bool isAspectCircleShown() const { return m_wheel.aspectCircleShown(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void planetClicked(int index, bool partner);
    void houseClicked(int house);
    void aspectClicked(int first, int second, bool partner);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void calculateRadii();

    ChartWheel m_wheel;
    bool m_zoomed = false;
    QPoint m_zoomCentre{0, 0};
    double m_zoomFactor = 1.0;
    QImage m_image;
};

} // namespace zenta
