#include "ResourcePaths.h"

#include "CalcLogging.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef VELMORA_RELATIVE_DATA_DIR
#define VELMORA_RELATIVE_DATA_DIR "../share/velmora/data"
#endif
#ifndef VELMORA_SYSTEM_EPHE_DIR
#define VELMORA_SYSTEM_EPHE_DIR "/usr/share/libswe/ephe"
#endif

namespace zenta {

namespace {

// Copies from into a new file at partial, created here and now (never an
// existing one, never through a link), and gives it the user's permissions:
// the installed files are read-only, the user's copies are theirs to change.
bool copyToNewFile(const QString &from, const QString &partial)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const int fd =
        ::open(QFile::encodeName(partial).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    QFile target;
    if (!target.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    char buffer[65536];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (target.write(buffer, n) != n)
            return false;
    }
    return target.flush() && target.error() == QFileDevice::NoError;
}

// Gives partial the name target unless something is there by now, be it a
// dangling link: the copy never replaces or writes through anything.
bool renameNoReplace(const QString &partial, const QString &target)
{
    const QByteArray from = QFile::encodeName(partial);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that rename: a hard link fails on any entry
    // at the target as well.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

// QDir::mkpath without its reason: the first directory of the path that
// cannot be made, and why.
bool makePath(const QString &dir, QString *error)
{
    const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;
    for (const QString &part : parts) {
        current += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(current);
        if (::mkdir(native.constData(), 0700) == 0)
            continue;
        const int err = errno;
        struct stat st;
        if (err == EEXIST && ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        if (error)
            *error =
                QCoreApplication::translate("ResourcePaths", "Daten-Verzeichnis %1 kann nicht angelegt werden: %2 (%3)")
                    .arg(dir, current,
                         err == EEXIST ? QCoreApplication::translate("ResourcePaths", "kein Verzeichnis")
                                       : SafeFile::systemError(err));
        return false;
    }
    return true;
}

} // namespace

int seedDataDir(const QString &from, const QString &to, QString *error)
{
    QStringList failed;
    int copied = 0;
    QString makeError;
    if (!makePath(to, &makeError)) {
        failed.append(makeError);
    } else {
        const QFileInfoList files = QDir(from).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &file : files) {
            const QString target = QDir(to).filePath(file.fileName());
            struct stat st;
            if (::lstat(QFile::encodeName(target).constData(), &st) == 0) {
                // The user's own file stays. A link (dangling or not) or a
                // special file where a data file belongs is reported: a copy
                // through it would land outside the data directory.
                if (S_ISLNK(st.st_mode))
                    failed.append(QCoreApplication::translate("ResourcePaths", "%1 (eine symbolische Verknüpfung)")
                                      .arg(file.fileName()));
                else if (!S_ISREG(st.st_mode))
                    failed.append(
                        QCoreApplication::translate("ResourcePaths", "%1 (keine normale Datei)").arg(file.fileName()));
                continue;
            }
            const QString partial = target + QStringLiteral(".part");
            // Left by an interrupted start; unlink removes a link itself, not its target.
            ::unlink(QFile::encodeName(partial).constData());
            if (!copyToNewFile(file.filePath(), partial) || !renameNoReplace(partial, target)) {
                ::unlink(QFile::encodeName(partial).constData());
                failed.append(file.fileName());
                continue;
            }
            ++copied;
        }
    }
    if (!failed.isEmpty()) {
        qCWarning(lcCalc) << "ResourcePaths - nicht kopiert nach" << to << ":" << failed;
        if (error)
            *error = failed.join(QStringLiteral(", "));
    }
    return copied;
}

ResourcePaths locateResources(const ResourceSearch &search)
{
    ResourcePaths paths;
    const QString &programDir = search.programDir;
    paths.dataDir = programDir + QStringLiteral("/data");
    paths.dataFound = QDir(paths.dataDir).exists();
    if (!paths.dataFound) {
        paths.dataDir = QDir(programDir).filePath(QStringLiteral("../data"));
        paths.dataFound = QDir(paths.dataDir).exists();
    }
    if (!paths.dataFound && !search.userDataDir.isEmpty()) {
        const bool installed = !search.installedDataDir.isEmpty() && QDir(search.installedDataDir).exists();
        if (installed || QDir(search.userDataDir).exists()) {
            paths.userData = true;
            paths.dataDir = search.userDataDir;
            if (installed) {
                paths.seedDir = QDir::cleanPath(search.installedDataDir);
                paths.seeded = seedDataDir(paths.seedDir, paths.dataDir, &paths.seedError);
                if (paths.seeded > 0)
                    qCInfo(lcCalc) << "ResourcePaths -" << paths.seeded << "Dateien aus" << paths.seedDir << "nach"
                                   << paths.dataDir << "kopiert";
            }
            paths.dataFound = QDir(paths.dataDir).exists();
            if (!paths.dataFound)
                makePath(paths.dataDir, &paths.dataDirError);
        }
    }

    if (!search.epheEnvironment.isEmpty()) {
        paths.epheDir = search.epheEnvironment;
        // The variable may list several directories; one that exists is enough.
        const QStringList parts = search.epheEnvironment.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        for (const QString &part : parts)
            paths.epheFound = paths.epheFound || QDir(part).exists();
        return paths;
    }
    const QString beside = programDir + QStringLiteral("/swisseph/ephe");
    const QString above = QDir(programDir).filePath(QStringLiteral("../swisseph/ephe"));
    // The library's own source tree next to the build directory.
    const QString sourceTree = QDir(programDir).filePath(QStringLiteral("../swisseph/src/ephe"));
    for (const QString &candidate : {beside, above, sourceTree, search.systemEpheDir}) {
        if (!candidate.isEmpty() && QDir(candidate).exists()) {
            paths.epheDir = candidate;
            paths.epheFound = true;
            return paths;
        }
    }
    paths.epheDir = above;
    return paths;
}

ResourcePaths locateResources(const QString &programDir)
{
    ResourceSearch search;
    search.programDir = programDir;
    search.userDataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    search.installedDataDir = QDir(programDir).filePath(QStringLiteral(VELMORA_RELATIVE_DATA_DIR));
    search.epheEnvironment = qEnvironmentVariable("SE_EPHE_PATH");
    search.systemEpheDir = QStringLiteral(VELMORA_SYSTEM_EPHE_DIR);
    return locateResources(search);
}

} // namespace zenta
