#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

// The readers work on files, so every input is written to a file in one
// temporary directory per process, and the reader is run on that file.
namespace fuzz {

// In memory where possible: every save ends with an fsync, which on a disk
// would slow the run down to a few dozen inputs a second.
inline QTemporaryDir &workDir()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/velmora-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/velmora-fuzz-XXXXXX"));
    return dir;
}

inline QString prepare(const uint8_t *data, size_t size, const char *fileName)
{
    // One debug line per load would slow the run down to nothing.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("velmora.io.debug=false\nvelmora.io.warning=false"));
        return true;
    }();
    (void)quiet;
    if (!workDir().isValid())
        std::abort();
    const QString path = workDir().filePath(QLatin1String(fileName));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

inline QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A broken invariant is a finding: crash so that libFuzzer keeps the input.
inline void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

} // namespace fuzz
