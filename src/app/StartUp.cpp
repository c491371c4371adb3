#include "StartUp.h"

#include "AppContext.h"
#include "AppLogging.h"
#include "Language.h"
#include "MainWindow.h"
#include "VelmoraVersion.h"
#include "ZentaFontProvider.h"

#include <QApplication>
#include <QLocale>
#include <QLoggingCategory>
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
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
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
    // A user directory that cannot be made says so below; its files then
    // need no second box.
    if (!paths.seedError.isEmpty() && paths.dataDirError.isEmpty()) {
        QMessageBox::warning(nullptr, QApplication::translate("StartUp", "Warnung"),
                             QApplication::translate("StartUp", "Nicht alle Daten-Dateien konnten nach\n%1\n"
                                                                "kopiert werden: %2")
                                 .arg(paths.dataDir, paths.seedError));
    }
    if (!paths.dataFound && !paths.dataDirError.isEmpty()) {
        QMessageBox::warning(nullptr, QApplication::translate("StartUp", "Warnung"), paths.dataDirError);
    } else if (!paths.dataFound) {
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

    // The one context of this run: the directories are decided here, each
    // file is read once, and the window and its dialogs share what was read.
    AppContext context;
    context.setEpheDir(paths.epheDir);

    // Searched now, so that the font's log line belongs to start-up.
    ZentaFontProvider::instance();

    context.setDataDir(paths.dataDir);
    context.loadSettings();
    context.loadColors();
    if (!context.optionsError().isEmpty()) {
        // The defaults are in force; the next save of the settings replaces
        // the damaged file, which the user should know before.
        QMessageBox::warning(nullptr, QApplication::translate("StartUp", "Warnung"),
                             QApplication::translate("StartUp", "%1\n\nEs gelten die Voreinstellungen; das nächste "
                                                                "Speichern der Einstellungen ersetzt die Datei.")
                                 .arg(context.optionsError()));
    }
    // The working place file is the place list of the whole run; without a
    // place in it the place search has nothing to offer.
    const int places = context.loadPlaces();
    if (places < 0 && context.places()->zoneFileFailed()) {
        // The place file is there; its zone companion is what failed.
        QMessageBox::warning(nullptr, QApplication::translate("StartUp", "Warnung"), context.getLastError());
    } else if (places <= 0) {
        QMessageBox::warning(nullptr, QApplication::translate("StartUp", "Warnung"),
                             QApplication::translate("StartUp", "Keine Orte-Datenbank gefunden in:\n%1\n\n"
                                                                "Erwartet: zentaorg.dat, zentager.dat, europa.dat")
                                 .arg(paths.dataDir));
    }
    // A person file that cannot be read is reported by the window.
    context.loadPersons();
    qCInfo(lcApp) << "Start - Daten:" << context.dataDir() << "Orte:" << context.places()->count()
                  << "Personen:" << context.persons()->count();

    MainWindow window(context);
    window.show();
    return app.exec();
}

} // namespace zenta
