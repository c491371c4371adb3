#include "ResourcePaths.h"

#include "CalcLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef VELMORA_RELATIVE_DATA_DIR
#define VELMORA_RELATIVE_DATA_DIR "../share/velmora/data"
#endif
#ifndef VELMORA_SYSTEM_EPHE_DIR
#define VELMORA_SYSTEM_EPHE_DIR "/usr/share/libswe/ephe"
#endif

namespace zenta {

int seedDataDir(const QString &from, const QString &to, QString *error)
{
    QStringList failed;
    int copied = 0;
    if (!QDir().mkpath(to)) {
        failed.append(to);
    } else {
        const QFileInfoList files = QDir(from).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &file : files) {
            const QString target = QDir(to).filePath(file.fileName());
            if (QFileInfo::exists(target))
                continue;
            const QString partial = target + QStringLiteral(".part");
            QFile::remove(partial);
            if (!QFile::copy(file.filePath(), partial) || !QFile::rename(partial, target)) {
                QFile::remove(partial);
                failed.append(file.fileName());
                continue;
            }
            // The installed files are read-only; the user's copies are theirs to change.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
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
