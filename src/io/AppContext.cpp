#include "AppContext.h"

#include "ChartOptionsFile.h"

#include "IoLogging.h"
#include "SwissEph.h"

#include <QDir>

namespace zenta {

AppContext::AppContext(QObject *parent)
    : QObject(parent)
{}

AppContext::~AppContext() = default;

void AppContext::setDataDir(const QString &dir)
{
    m_dataDir = dir;
    m_legacyIO.setDataPath(dir);
}

void AppContext::setEpheDir(const QString &dir)
{
    m_epheDir = dir;
    swissEph()->setEphePath(dir);
}

bool AppContext::loadSettings()
{
    if (m_legacyIO.readIni(m_settings) != 1) {
        m_lastError = m_legacyIO.getLastError();
        qCWarning(lcIo) << "AppContext - Einstellungen nicht gelesen:" << m_lastError;
        return false;
    }
    return loadOptions();
}

bool AppContext::loadOptions()
{
    m_optionsError.clear();
    QString warning;
    if (!ChartOptionsFile::read(optionsPath(), m_settings.options, &m_optionsError, &warning)) {
        m_lastError = m_optionsError;
        qCWarning(lcIo) << "AppContext - Methoden-Einstellungen nicht gelesen:" << m_optionsError;
        return false;
    }
    if (!warning.isEmpty())
        qCWarning(lcIo) << "AppContext - Methoden-Einstellungen:" << warning;
    swissEph()->setZodiac(m_settings.options.zodiac, m_settings.options.ayanamsa);
    return true;
}

QString AppContext::optionsPath() const
{
    return QDir(m_dataDir).filePath(ChartOptionsFile::fileName());
}

bool AppContext::loadColors()
{
    if (m_legacyIO.readColors(m_settings) == 1)
        return true;
    m_lastError = m_legacyIO.getLastError();
    qCWarning(lcIo) << "AppContext - Farben nicht gelesen:" << m_lastError;
    return false;
}

bool AppContext::saveSettings()
{
    bool ok = true;
    if (m_legacyIO.writeIni(m_settings) != 1) {
        m_lastError = m_legacyIO.getLastError();
        qCWarning(lcIo) << "AppContext - Einstellungen nicht gespeichert:" << m_lastError;
        ok = false;
    }
    if (m_legacyIO.writeColors(m_settings) != 1) {
        m_lastError = m_legacyIO.getLastError();
        qCWarning(lcIo) << "AppContext - Farben nicht gespeichert:" << m_lastError;
        ok = false;
    }
    QString error;
    if (!ChartOptionsFile::write(optionsPath(), m_settings.options, &error)) {
        m_lastError = error;
        ok = false;
    }
    return ok;
}

int AppContext::loadPlaces()
{
    // Only the working file: it is what the place dialogs show and where new
    // places go. The other two place files serve the command-line lookups,
    // which read them on their own (OrteDB::loadAll).
    const int count = m_places.load(QDir(m_dataDir).filePath(QLatin1String(WorkingPlaceFile)));
    if (count < 0) {
        m_lastError = m_places.getLastError();
        qCWarning(lcIo) << "AppContext - Orte nicht geladen:" << m_lastError;
    }
    return count;
}

int AppContext::loadPersons()
{
    const int count = m_persons.load(m_dataDir);
    m_personLoadError.clear();
    if (count < 0) {
        m_lastError = m_persons.getLastError();
        m_personLoadError = m_lastError;
        qCWarning(lcIo) << "AppContext - Personen nicht geladen:" << m_lastError;
    }
    return count;
}

void AppContext::announceSettingsChanged()
{
    swissEph()->setZodiac(m_settings.options.zodiac, m_settings.options.ayanamsa);
    emit settingsChanged();
}

} // namespace zenta
