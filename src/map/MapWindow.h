#pragma once

#include "MapPicture.h"
#include "Orte.h"
#include "RadixFix.h"

#include <QRectF>
#include <QWidget>

class QCheckBox;
class QToolButton;
class QLabel;
class QSpinBox;
class QTreeWidget;

namespace zenta {

// The map itself: pan with the mouse, zoom with the wheel (around the
// pointer), hover for what lies there, click to ask for the relocated chart.
class MapCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit MapCanvas(QWidget *parent = nullptr);

    void setPicture(const MapPicture *picture);
    // The part of the world shown, in degrees (see MapPicture).
    QRectF area() const { return m_area; }
    void setArea(const QRectF &area);
    // Zooms by factor around a point of the widget (factor > 1: closer).
    void zoomAt(const QPointF &at, double factor);
    // The rectangle the map is drawn into: as large as fits at two to one.
    QRectF mapRect() const;
    QPointF geoAt(const QPointF &widgetPoint) const;

    QSize sizeHint() const override { return {720, 360}; }

signals:
    void hovered(double longitude, double latitude);
    void left();
    void clicked(double longitude, double latitude);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    const MapPicture *m_picture = nullptr;
    QRectF m_area = MapPicture::wholeWorld();
    QPointF m_pressAt;
    QRectF m_pressArea;
    bool m_pressed = false;
    bool m_dragged = false;
};

// The astro-cartography window of a chart: the map, the choice between
// zodiacal and in-mundo lines, the places near the lines, export and print.
class MapWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MapWindow(QWidget *parent = nullptr);

    // The chart the map is for: the person, the moment (universal time), the
    // bodies shown and the palette their colours come from. Returns false
    // with a German reason when the positions cannot be computed.
    bool setChart(const RadixFix &person, double jdUt, const QList<int> &bodies, const WheelPalette &palette,
                  QString *error = nullptr);
    // The places the list and the hover look in.
    void setPlaces(const QList<Orte> &places);
    void setMundo(bool mundo);
    bool isMundo() const;
    // The bodies whose lines are drawn; the menu of the "Körper" button
    // changes them.
    QList<int> bodies() const { return m_bodies; }
    void setBodies(const QList<int> &bodies);

    const MapPicture &picture() const { return m_picture; }
    MapCanvas *canvas() const { return m_canvas; }
    // What the hover line says for a point.
    QString describePoint(double longitude, double latitude) const;
    // The place of the list nearest to a point, within 100 km; an inactive
    // place when there is none.
    Orte nearestPlace(double longitude, double latitude, double *distanceKm = nullptr) const;

    static constexpr double HOVER_DISTANCE_KM = 300.0;
    static constexpr qint64 LIST_MIN_POPULATION = 100000;

signals:
    // The user clicked the map or a place of the list: the chart for this
    // point is wanted; place and land empty for a point that is no place,
    // zone the place's standard zone or the point's nautical zone.
    void relocateRequested(double longitude, double latitude, const QString &place, const QString &land, double zone);
    // The user switched between zodiacal and in-mundo lines.
    void mundoChanged(bool mundo);

public slots:
    void exportPicture();
    void printPicture();

private slots:
    void recompute();
    void onBodyToggled();
    void updatePlaceList();
    void onHover(double longitude, double latitude);
    void onClicked(double longitude, double latitude);

private:
    MapPicture m_picture;
    MapCanvas *m_canvas = nullptr;
    QCheckBox *m_mundo = nullptr;
    QToolButton *m_bodyButton = nullptr;
    QSpinBox *m_distance = nullptr;
    QTreeWidget *m_placeList = nullptr;
    QLabel *m_hoverInfo = nullptr;
    RadixFix m_person;
    double m_jd = 0.0;
    QList<int> m_bodies;
    QList<Orte> m_places;
};

} // namespace zenta
