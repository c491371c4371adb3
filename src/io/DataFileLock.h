#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace zenta {

// Keeps a second program (the window and velmora-cli, or two windows) out of
// a data file while this one reads it, applies its change and writes it back.
// The lock is a file beside the data file ("zentanam.dat.lock"); a lock left
// behind by a program that ended without removing it (crash, power loss) is
// taken over. Held until the object is destroyed.
class DataFileLock
{
public:
    // How long a save waits for the other program; a load-modify-save holds
    // the lock for milliseconds, so running out of it means something hangs.
    static constexpr int WaitMs = 20000;

    explicit DataFileLock(const QString &dataFile);
    ~DataFileLock();
    DataFileLock(const DataFileLock &) = delete;
    DataFileLock &operator=(const DataFileLock &) = delete;

    // False with one German sentence in *error when the lock could not be
    // taken in WaitMs (or in waitMs, when given) or cannot be created at all.
    bool lock(QString *error, int waitMs = WaitMs);
    static QString lockPath(const QString &dataFile);

private:
    QString m_dataFile;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace zenta
