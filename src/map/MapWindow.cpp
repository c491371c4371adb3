#include "MapWindow.h"

#include "MapLogging.h"
#include "Names.h"
#include "Radix.h"
#include "TechniqueNames.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace zenta {

namespace {

// The closest view: a sixty-fourth of the world's width.
constexpr double MAX_ZOOM = 64.0;
// A press that moves less than this is a click, not a drag.
constexpr double CLICK_SLOP_PX = 4.0;
constexpr double NEAREST_PLACE_KM = 100.0;
constexpr int EXPORT_WIDTH_PX = 2400;

QString coordinateText(double longitude, double latitude)
{
    const QLocale locale;
    return MapWindow::tr("%1° %2, %3° %4")
        .arg(locale.toString(std::fabs(latitude), 'f', 2), latitude < 0 ? MapWindow::tr("S") : MapWindow::tr("N"),
             locale.toString(std::fabs(longitude), 'f', 2), longitude < 0 ? MapWindow::tr("W") : MapWindow::tr("O"));
}

// Keeps an area inside the world, at its own size where it fits.
QRectF clampArea(QRectF area)
{
    const QRectF world = MapPicture::wholeWorld();
    area.setWidth(std::clamp(area.width(), world.width() / MAX_ZOOM, world.width()));
    area.setHeight(area.width() / 2.0);
    if (area.left() < world.left())
        area.moveLeft(world.left());
    if (area.right() > world.right())
        area.moveRight(world.right());
    if (area.top() < world.top())
        area.moveTop(world.top());
    if (area.bottom() > world.bottom())
        area.moveBottom(world.bottom());
    return area;
}

} // namespace

MapCanvas::MapCanvas(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mapCanvas"));
    setMouseTracking(true);
    setMinimumSize(360, 180);
    setCursor(Qt::CrossCursor);
}

void MapCanvas::setPicture(const MapPicture *picture)
{
    m_picture = picture;
    update();
}

void MapCanvas::setArea(const QRectF &area)
{
    m_area = clampArea(area);
    update();
}

QRectF MapCanvas::mapRect() const
{
    const double w = std::min(double(width()), 2.0 * height());
    const double h = w / 2.0;
    return {(width() - w) / 2.0, (height() - h) / 2.0, w, h};
}

QPointF MapCanvas::geoAt(const QPointF &widgetPoint) const
{
    return MapPicture::toGeo(mapRect(), m_area, widgetPoint);
}

void MapCanvas::zoomAt(const QPointF &at, double factor)
{
    const QPointF geo = geoAt(at);
    const double width = std::clamp(m_area.width() / factor, 360.0 / MAX_ZOOM, 360.0);
    const double fx = (geo.x() - m_area.left()) / m_area.width();
    const double fy = (geo.y() - m_area.top()) / m_area.height();
    const QRectF zoomed(geo.x() - fx * width, geo.y() - fy * width / 2.0, width, width / 2.0);
    setArea(zoomed);
}

void MapCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (m_picture)
        m_picture->paint(painter, mapRect(), m_area);
}

void MapCanvas::wheelEvent(QWheelEvent *event)
{
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0.0)
        zoomAt(event->position(), std::pow(1.25, steps));
    event->accept();
}

void MapCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragged = false;
    m_pressAt = event->position();
    m_pressArea = m_area;
}

void MapCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed) {
        const QPointF moved = event->position() - m_pressAt;
        if (!m_dragged && std::hypot(moved.x(), moved.y()) >= CLICK_SLOP_PX)
            m_dragged = true;
        if (m_dragged) {
            const QRectF target = mapRect();
            const double dLon = -moved.x() / target.width() * m_pressArea.width();
            const double dLat = moved.y() / target.height() * m_pressArea.height();
            setArea(m_pressArea.translated(dLon, dLat));
        }
    }
    const QPointF geo = geoAt(event->position());
    if (mapRect().contains(event->position()))
        emit hovered(geo.x(), geo.y());
    else
        emit left();
}

void MapCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (!m_dragged && mapRect().contains(event->position())) {
        const QPointF geo = geoAt(event->position());
        emit clicked(geo.x(), geo.y());
    }
}

void MapCanvas::leaveEvent(QEvent *)
{
    emit left();
}

MapWindow::MapWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("mapWindow"));
    setWindowTitle(tr("Astro-Karte"));
    auto *layout = new QVBoxLayout(this);

    auto *controls = new QHBoxLayout;
    m_mundo = new QCheckBox(tr("In mundo (mit der Breite der Körper)"), this);
    m_mundo->setObjectName(QStringLiteral("mundoBox"));
    m_mundo->setToolTip(tr("Ohne Haken: zodiakale Linien, der Punkt der Ekliptik mit der Länge des Körpers"));
    controls->addWidget(m_mundo);
    m_bodyButton = new QToolButton(this);
    m_bodyButton->setObjectName(QStringLiteral("bodyButton"));
    m_bodyButton->setText(tr("Körper"));
    m_bodyButton->setPopupMode(QToolButton::InstantPopup);
    auto *bodyMenu = new QMenu(m_bodyButton);
    for (int body = 0; body < BODY_COUNT; ++body) {
        QAction *action = bodyMenu->addAction(Names::bodyWithSymbol(body));
        action->setObjectName(QStringLiteral("body%1").arg(body));
        action->setData(body);
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, &MapWindow::onBodyToggled);
    }
    m_bodyButton->setMenu(bodyMenu);
    controls->addWidget(m_bodyButton);
    controls->addStretch(1);
    auto *exportButton = new QPushButton(tr("Exportieren…"), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    controls->addWidget(exportButton);
    auto *printButton = new QPushButton(tr("Drucken…"), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    controls->addWidget(printButton);
    layout->addLayout(controls);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    m_canvas = new MapCanvas(splitter);
    m_canvas->setPicture(&m_picture);
    splitter->addWidget(m_canvas);

    auto *side = new QWidget(splitter);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    auto *listTitle = new QLabel(tr("Orte an Linien"), side);
    QFont bold = listTitle->font();
    bold.setBold(true);
    listTitle->setFont(bold);
    sideLayout->addWidget(listTitle);
    auto *distanceRow = new QHBoxLayout;
    auto *distanceLabel = new QLabel(tr("Höchstens:"), side);
    distanceRow->addWidget(distanceLabel);
    m_distance = new QSpinBox(side);
    m_distance->setObjectName(QStringLiteral("distanceSpin"));
    m_distance->setRange(10, 1000);
    m_distance->setSingleStep(10);
    m_distance->setValue(150);
    m_distance->setSuffix(tr(" km"));
    distanceLabel->setBuddy(m_distance);
    distanceRow->addWidget(m_distance);
    distanceRow->addStretch(1);
    sideLayout->addLayout(distanceRow);
    m_placeList = new QTreeWidget(side);
    m_placeList->setObjectName(QStringLiteral("placeList"));
    m_placeList->setRootIsDecorated(false);
    m_placeList->setHeaderLabels({tr("Linie"), tr("Ort"), tr("Land"), tr("km")});
    m_placeList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    sideLayout->addWidget(m_placeList, 1);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    // The list wide enough for its four columns.
    splitter->setSizes({840, 360});
    layout->addWidget(splitter, 1);

    m_hoverInfo = new QLabel(this);
    m_hoverInfo->setObjectName(QStringLiteral("hoverInfo"));
    m_hoverInfo->setWordWrap(true);
    m_hoverInfo->setText(tr("Klick auf die Karte: das Horoskop für diesen Ort. Mausrad: vergrößern, ziehen: "
                            "verschieben."));
    layout->addWidget(m_hoverInfo);

    connect(m_mundo, &QCheckBox::toggled, this, &MapWindow::recompute);
    connect(m_mundo, &QCheckBox::toggled, this, &MapWindow::mundoChanged);
    connect(m_distance, &QSpinBox::valueChanged, this, &MapWindow::updatePlaceList);
    connect(m_canvas, &MapCanvas::hovered, this, &MapWindow::onHover);
    connect(m_canvas, &MapCanvas::clicked, this, &MapWindow::onClicked);
    connect(exportButton, &QPushButton::clicked, this, &MapWindow::exportPicture);
    connect(printButton, &QPushButton::clicked, this, &MapWindow::printPicture);
    connect(m_placeList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        const double lon = item->data(0, Qt::UserRole).toDouble();
        const double lat = item->data(0, Qt::UserRole + 1).toDouble();
        emit relocateRequested(lon, lat, item->text(1), item->text(2), item->data(0, Qt::UserRole + 2).toDouble());
    });
    resize(1200, 640);
}

void MapWindow::setBodies(const QList<int> &bodies)
{
    m_bodies = bodies;
    // The menu shows the choice without answering it.
    for (QAction *action : m_bodyButton->menu()->actions()) {
        const QSignalBlocker blocker(action);
        action->setChecked(bodies.contains(action->data().toInt()));
    }
}

void MapWindow::onBodyToggled()
{
    QList<int> chosen;
    for (const QAction *action : m_bodyButton->menu()->actions()) {
        if (action->isChecked())
            chosen.append(action->data().toInt());
    }
    m_bodies = chosen;
    recompute();
}

bool MapWindow::setChart(const RadixFix &person, double jdUt, const QList<int> &bodies, const WheelPalette &palette,
                         QString *error)
{
    m_person = person;
    m_jd = jdUt;
    setBodies(bodies);
    m_picture.setPalette(palette);
    const QString name = QStringList{person.vorname.trimmed(), person.name.trimmed()}.join(QLatin1Char(' ')).trimmed();
    m_picture.setTitle(tr("Astro-Karte: %1").arg(name.isEmpty() ? Names::chartType(HoroRadix) : name));
    setWindowTitle(m_picture.title());
    m_picture.setBirthplace(person.laenge, person.breite, person.ort.trimmed());
    QList<MapBody> positions;
    double gst = 0.0;
    if (!AstroMap::computeBodies(jdUt, bodies, isMundo(), positions, gst, error))
        return false;
    m_picture.setBodies(positions, gst);
    m_canvas->update();
    updatePlaceList();
    return true;
}

void MapWindow::setPlaces(const QList<Orte> &places)
{
    m_places = places;
    updatePlaceList();
}

void MapWindow::setMundo(bool mundo)
{
    m_mundo->setChecked(mundo);
}

bool MapWindow::isMundo() const
{
    return m_mundo->isChecked();
}

void MapWindow::recompute()
{
    QList<MapBody> positions;
    double gst = 0.0;
    QString error;
    if (!AstroMap::computeBodies(m_jd, m_bodies, isMundo(), positions, gst, &error)) {
        QMessageBox::warning(this, tr("Fehler"), error);
        return;
    }
    m_picture.setBodies(positions, gst);
    m_canvas->update();
    updatePlaceList();
}

void MapWindow::updatePlaceList()
{
    m_placeList->clear();
    const QList<PlaceNearLine> found = AstroMap::placesNearLines(m_picture.bodies(), m_picture.greenwichSidereal(),
                                                                 m_places, m_distance->value(), LIST_MIN_POPULATION);
    const QLocale locale;
    for (const PlaceNearLine &near : found) {
        auto *item = new QTreeWidgetItem(m_placeList);
        item->setText(0, Names::bodySymbol(near.body) + QLatin1Char(' ') + AstroMap::angleId(near.angle));
        item->setToolTip(0, Names::body(near.body) + QLatin1Char(' ') + AstroMap::angleId(near.angle));
        item->setForeground(0, m_picture.bodyColor(near.body));
        item->setText(1, near.place.name);
        item->setText(2, near.place.land);
        item->setText(3, locale.toString(near.distanceKm, 'f', 0));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, Qt::UserRole, near.place.laenge);
        item->setData(0, Qt::UserRole + 1, near.place.breite);
        item->setData(0, Qt::UserRole + 2, double(near.place.zeitzone));
    }
}

Orte MapWindow::nearestPlace(double longitude, double latitude, double *distanceKm) const
{
    Orte best;
    double bestKm = NEAREST_PLACE_KM;
    // One degree of latitude is about 111 km: places farther in latitude
    // than the limit are passed over without the distance formula.
    const double latLimit = NEAREST_PLACE_KM / 111.0 + 0.1;
    for (const Orte &place : m_places) {
        if (!place.aktiv || std::fabs(place.breite - latitude) > latLimit)
            continue;
        const double d = AstroMap::distanceKm(longitude, latitude, place.laenge, place.breite);
        if (d < bestKm || (d == bestKm && place.einwohner > best.einwohner)) {
            bestKm = d;
            best = place;
        }
    }
    if (distanceKm)
        *distanceKm = best.aktiv ? bestKm : -1.0;
    return best;
}

QString MapWindow::describePoint(double longitude, double latitude) const
{
    QStringList parts{coordinateText(longitude, latitude)};
    double km = 0.0;
    const Orte place = nearestPlace(longitude, latitude, &km);
    const QLocale locale;
    if (place.aktiv) {
        const QString name = place.land.isEmpty() ? place.name : place.name + QStringLiteral(" (") + place.land + ')';
        parts.append(tr("nächster Ort: %1, %2 km").arg(name, locale.toString(km, 'f', 0)));
    }
    QStringList near;
    for (const MapPicture::NearLine &line : m_picture.linesNear(longitude, latitude, HOVER_DISTANCE_KM)) {
        near.append(
            tr("%1 %2 %3 km")
                .arg(Names::body(line.body), AstroMap::angleId(line.angle), locale.toString(line.distanceKm, 'f', 0)));
    }
    parts.append(near.isEmpty() ? tr("keine Linie näher als %1 km").arg(HOVER_DISTANCE_KM, 0, 'f', 0)
                                : tr("Linien: %1").arg(near.join(QStringLiteral(", "))));
    return parts.join(QStringLiteral(" · "));
}

void MapWindow::onHover(double longitude, double latitude)
{
    const QString text = describePoint(longitude, latitude);
    m_hoverInfo->setText(text);
    m_canvas->setToolTip(text);
}

void MapWindow::onClicked(double longitude, double latitude)
{
    double km = 0.0;
    const Orte place = nearestPlace(longitude, latitude, &km);
    // A click right on a place means that place; elsewhere the point itself.
    if (place.aktiv && km <= 25.0)
        emit relocateRequested(place.laenge, place.breite, place.name, place.land, double(place.zeitzone));
    else
        emit relocateRequested(longitude, latitude, QString(), QString(), AstroMap::nauticalZone(longitude));
}

void MapWindow::exportPicture()
{
    const QString png = tr("PNG-Bild (*.png)");
    const QString svg = tr("SVG-Grafik (*.svg)");
    const QString pdf = tr("PDF-Dokument (*.pdf)");
    QString filter = png;
    QString path =
        QFileDialog::getSaveFileName(this, tr("Karte exportieren"), m_picture.title() + QStringLiteral(".png"),
                                     QStringList{png, svg, pdf}.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == svg   ? QStringLiteral(".svg")
                : filter == pdf ? QStringLiteral(".pdf")
                                : QStringLiteral(".png");
    QString error;
    if (!exportMap(m_picture, path, EXPORT_WIDTH_PX, &error))
        QMessageBox::warning(this, tr("Fehler"), tr("Die Karte wurde nicht gespeichert:\n%1").arg(error));
}

void MapWindow::printPicture()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(m_picture.title());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        QMessageBox::warning(this, tr("Fehler"), tr("Der Drucker kann nicht beginnen."));
        return;
    }
    const QRectF page = printer.pageLayout()
                            .paintRectPixels(printer.resolution())
                            .translated(-printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    const double w = std::min(page.width(), 2.0 * page.height());
    painter.scale(1.0, 1.0);
    m_picture.paint(painter, QRectF(page.left(), page.top(), w, w / 2.0));
    painter.end();
}

} // namespace zenta
