#include "DataFileLock.h"

#include "SafeFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <cerrno>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(DataFileLock)
};

// A lock older than this whose owner cannot be asked (another host) counts as
// left behind; one of a process of this host that no longer runs is taken
// over at once (QLockFile checks the process).
constexpr int STALE_MS = 60000;
constexpr int RETRY_MS = 10;

} // namespace

DataFileLock::DataFileLock(const QString &dataFile)
    : m_dataFile(dataFile)
{}

DataFileLock::~DataFileLock() = default;

QString DataFileLock::lockPath(const QString &dataFile)
{
    return dataFile + QLatin1String(".lock");
}

bool DataFileLock::lock(QString *error, int waitMs)
{
    const QString path = lockPath(m_dataFile);
    m_lock = std::make_unique<QLockFile>(path);
    m_lock->setStaleLockTime(STALE_MS);
    // Asked again every few milliseconds rather than with QLockFile's
    // growing pauses: with many programs waiting, a pause of seconds lets the
    // others pass again and again until the wait runs out.
    const QDeadlineTimer deadline(waitMs);
    int err = 0;
    for (;;) {
        errno = 0;
        if (m_lock->tryLock(0))
            return true;
        err = errno;
        if (m_lock->error() != QLockFile::LockFailedError || deadline.hasExpired())
            break;
        QThread::msleep(RETRY_MS);
    }
    QString text;
    if (m_lock->error() == QLockFile::LockFailedError) {
        text = Text::tr("Die Datei %1 wird gerade von einem anderen Programm gespeichert; bitte später noch einmal "
                        "versuchen (Sperrdatei %2)")
                   .arg(m_dataFile, path);
    } else if (err != 0) {
        text = Text::tr("Kann Datei nicht schreiben: %1 (die Sperrdatei %2 lässt sich nicht anlegen: %3)")
                   .arg(m_dataFile, path, SafeFile::systemError(err));
    } else {
        text = Text::tr("Kann Datei nicht schreiben: %1 (die Sperrdatei %2 lässt sich nicht anlegen)")
                   .arg(m_dataFile, path);
    }
    if (error)
        *error = text;
    m_lock.reset();
    return false;
}

} // namespace zenta
