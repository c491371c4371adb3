#pragma once

#include "AuInit.h"
#include "LegacyIO.h"
#include "OrteDB.h"
#include "PersonDB.h"
#include "SwissEph.h"

#include <QObject>
#include <QString>

namespace zenta {

// What one run of a program shares: the data and ephemeris directories, the
// working settings record, the person and place databases and the reader and
// writer of the settings files. main() creates one and hands it to the
// windows, dialogs and commands; nothing else creates its own, so each file is
// read once and every part sees the same records.
//
// The colour tables are part of the settings record; the context reads and
// writes them together with it.
class AppContext : public QObject
{
    Q_OBJECT

public:
    // The place file the program works with: the place dialogs search it and
    // new places are saved into it.
    static constexpr const char *WorkingPlaceFile = "zentager.dat";

    explicit AppContext(QObject *parent = nullptr);
    ~AppContext() override;
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    // The directory of the settings, person and place files; the settings
    // reader gets it here and nowhere else.
    void setDataDir(const QString &dir);
    QString dataDir() const { return m_dataDir; }

    // The one place that decides the ephemeris directory. It is handed to the
    // library of the calling thread at once: the library keeps its path per
    // thread, so this is called on the thread that computes charts (the GUI
    // thread, the command-line thread), once. Every other thread that
    // computes is handed ephemeris() when it is started (ComputeThread.h).
    void setEpheDir(const QString &dir);
    QString epheDir() const { return m_epheDir; }
    // With the zodiac of settings().options, which worker threads must share.
    EphemerisConfig ephemeris() const { return {m_epheDir, m_settings.options.zodiac, m_settings.options.ayanamsa}; }

    // The settings record ("zentaini.dat", else the default orbs of
    // "default.dat", else the built-in defaults). False with the reader's
    // error in getLastError() when a file exists but cannot be read.
    bool loadSettings();
    // The settings of the newer chart methods (settings().options) from
    // their own file, velmora-options.json (ChartOptionsFile.h); part of
    // loadSettings(). A damaged file leaves the defaults in force and its
    // reason in optionsError(), so that the window can say why before a save
    // replaces the file.
    bool loadOptions();
    QString optionsError() const { return m_optionsError; }
    QString optionsPath() const;
    // The colour block of "default.dat" into the settings record; same rule.
    bool loadColors();
    // Writes the settings record, the colour tables and the chart-method
    // settings; false with the writer's error when any could not be written.
    bool saveSettings();
    // The working place file of the data directory: the number of places, or
    // -1 when the file exists but cannot be read.
    int loadPlaces();
    // The person file of the data directory: the number of persons (0 for a
    // missing file), or -1 when it exists but cannot be read.
    int loadPersons();
    // Why the last loadPersons() failed; empty when it succeeded.
    QString personLoadError() const { return m_personLoadError; }

    AuInit &settings() { return m_settings; }
    const AuInit &settings() const { return m_settings; }
    PersonDB *persons() { return &m_persons; }
    OrteDB *places() { return &m_places; }
    LegacyIO *settingsFiles() { return &m_legacyIO; }

    // Called by whoever changed settings() (a settings dialog, the chart type
    // dialog): tells every view that shows something derived from them.
    void announceSettingsChanged();

    QString getLastError() const { return m_lastError; }

signals:
    void settingsChanged();

private:
    QString m_dataDir;
    QString m_epheDir;
    AuInit m_settings;
    LegacyIO m_legacyIO;
    PersonDB m_persons;
    OrteDB m_places;
    QString m_lastError;
    QString m_personLoadError;
    QString m_optionsError;
};

} // namespace zenta
