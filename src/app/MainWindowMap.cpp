// The astro-cartography map of the main window: opened for the chart of the
// current tab; a click on the map opens the relocated chart of that point.
#include "MainWindow.h"

#include "AppContext.h"
#include "AppLogging.h"
#include "AstroMap.h"
#include "ChartOptionsFile.h"
#include "MapWindow.h"
#include "OrteDB.h"
#include "RadixWindow.h"
#include "WheelPalette.h"

#include <QMessageBox>
#include <QTabWidget>

namespace zenta {

const QList<Orte> &MainWindow::mapPlaces()
{
    if (!m_mapPlacesLoaded) {
        m_mapPlacesLoaded = true;
        OrteDB places;
        places.loadAll(m_context.dataDir());
        m_mapPlaces.reserve(places.count());
        for (int i = 0; i < places.count(); ++i)
            m_mapPlaces.append(places.getByIndex(i));
    }
    return m_mapPlaces;
}

void MainWindow::onAstroMap()
{
    auto *window = qobject_cast<RadixWindow *>(tabWidget->currentWidget());
    if (!window) {
        QMessageBox::information(
            this, tr("Astro-Karte"),
            tr("Kein Horoskop für die Karte vorhanden.\nBitte erstellen Sie zuerst ein Horoskop."));
        return;
    }
    const Radix chart = window->radix();
    // A relocated chart keeps the birth's moment: its map is the birth's,
    // with the birthplace marked, not the place it was relocated to.
    RadixFix person = chart.fix;
    if (window->hasTechnique() && window->techniqueRequest().technique == Technique::Relocation)
        person = window->techniqueRequest().person;
    auto *map = new MapWindow(this);
    map->setAttribute(Qt::WA_DeleteOnClose);
    QString error;
    if (!map->setChart(person, chart.jd, AstroMap::defaultBodies(), WheelPalette::screen(auInit), &error)) {
        delete map;
        showError(tr("Fehler bei der Berechnung: %1").arg(error));
        return;
    }
    map->setPlaces(mapPlaces());
    map->setMundo(auInit.options.mapInMundo);
    // The choice is kept for the next map; only the file of the chart-method
    // settings is written, the legacy settings stay untouched.
    connect(map, &MapWindow::mundoChanged, this, [this](bool mundo) {
        auInit.options.mapInMundo = mundo;
        QString error;
        if (!ChartOptionsFile::write(m_context.optionsPath(), auInit.options, &error))
            qCWarning(lcApp) << "MainWindow - Karten-Einstellung nicht gespeichert:" << error;
    });
    connect(map, &MapWindow::relocateRequested, this,
            [this, person](double longitude, double latitude, const QString &place, const QString &land, double zone) {
                openRelocatedChart(person, longitude, latitude, place, land, zone);
            });
    map->show();
}

void MainWindow::openRelocatedChart(const RadixFix &person, double longitude, double latitude, const QString &place,
                                    const QString &land, double zone)
{
    ChartRequest request;
    request.technique = Technique::Relocation;
    request.person = person;
    request.hausSystem = auInit.hausSystem;
    request.returnAtOtherPlace = true;
    request.returnLon = longitude;
    request.returnLat = latitude;
    request.returnZone = zone;
    request.returnPlace = place;
    request.returnLand = land;
    ChartTechniques techniques;
    ChartResult result;
    const CalcStatus status = techniques.compute(request, auInit, result);
    if (status.failed()) {
        showError(tr("Fehler bei der Berechnung: %1").arg(status.reason));
        return;
    }
    openTechniqueTab(request, result);
    raise();
    activateWindow();
}

} // namespace zenta
