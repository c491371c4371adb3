#include "StartUp.h"

#include "AuInit.h"
#include "LegacyIO.h"
#include "MainWindow.h"
#include "OrteDB.h"
#include "SwissEph.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

namespace zenta {

int qMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral("2026.0.0.5"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));

    initDefaultColors();

    const ResourcePaths paths = locateResources(QCoreApplication::applicationDirPath());
    if (!paths.dataFound) {
        QMessageBox::warning(nullptr, QApplication::translate("StartUp", "Warnung"),
                             QApplication::translate("StartUp", "Daten-Verzeichnis nicht gefunden:\n%1\n\n"
                                                                "Bitte stellen Sie sicher, dass die Daten-Dateien vorhanden sind.")
                                 .arg(paths.dataDir));
    }
    if (!paths.epheFound) {
        QMessageBox::warning(nullptr, QApplication::translate("StartUp", "Warnung"),
                             QApplication::translate("StartUp", "Ephemeriden-Verzeichnis nicht gefunden:\n%1\n\n"
                                                                "Bitte laden Sie die Swiss Ephemeris Dateien herunter.")
                                 .arg(paths.epheDir));
    }
    swissEph()->setEphePath(paths.epheDir);

    legacyIO()->setDataPath(paths.dataDir);

    if (orteDB()->loadAll(paths.dataDir) <= 0) {
        QMessageBox::warning(nullptr, QApplication::translate("StartUp", "Warnung"),
                             QApplication::translate("StartUp", "Keine Orte-Datenbank gefunden in:\n%1\n\n"
                                                                "Erwartet: zentaorg.dat, zentager.dat, europa.dat")
                                 .arg(paths.dataDir));
    }

    MainWindow window;
    window.show();
    return app.exec();
}

} // namespace zenta
