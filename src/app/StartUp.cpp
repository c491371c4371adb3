#include "StartUp.h"

#include "AppLogging.h"
#include "Language.h"
#include "LegacyIO.h"
#include "MainWindow.h"
#include "OrteDB.h"
#include "SwissEph.h"
#include "ZentaFontProvider.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace zenta {

int qMain(int argc, char **argv)
{
    // Velmora's own debug lines (every record a save writes, every load) are
    // for diagnosis; a user's terminal shows warnings only. QT_LOGGING_RULES
    // still switches them on.
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.*.debug=false"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral("2026.0.0.5"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    // Ties the window to the installed desktop entry (icon and name in task
    // bars; the application id on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("de.velmora.Velmora"));

    // The directories first (no window yet): the language choice is stored in
    // the data directory, and every warning below speaks that language.
    const ResourcePaths paths = locateResources(QCoreApplication::applicationDirPath());
    QTranslator ownTranslator;
    QTranslator qtTranslator;
    Language::install(Language::effective(Language::stored(paths.dataDir), QLocale::system()), ownTranslator,
                      qtTranslator);
    if (!paths.seedError.isEmpty()) {
        QMessageBox::warning(nullptr, QApplication::translate("StartUp", "Warnung"),
                             QApplication::translate("StartUp", "Nicht alle Daten-Dateien konnten nach\n%1\n"
                                                                "kopiert werden: %2")
                                 .arg(paths.dataDir, paths.seedError));
    }
    if (!paths.dataFound) {
        QMessageBox::warning(nullptr, QApplication::translate("StartUp", "Warnung"),
                             QApplication::translate("StartUp",
                                                     "Daten-Verzeichnis nicht gefunden:\n%1\n\n"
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

    // Searched now, so that the font's log line belongs to start-up.
    ZentaFontProvider::instance();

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
