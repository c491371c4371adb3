#include "ResourcePaths.h"

#include <QDir>

namespace zenta {

ResourcePaths locateResources(const QString &programDir)
{
    ResourcePaths paths;
    paths.dataDir = programDir + QStringLiteral("/data");
    paths.dataFound = QDir(paths.dataDir).exists();
    if (!paths.dataFound) {
        paths.dataDir = QDir(programDir).filePath(QStringLiteral("../data"));
        paths.dataFound = QDir(paths.dataDir).exists();
    }
    paths.epheDir = programDir + QStringLiteral("/swisseph/ephe");
    paths.epheFound = QDir(paths.epheDir).exists();
    if (!paths.epheFound) {
        paths.epheDir = QDir(programDir).filePath(QStringLiteral("../swisseph/ephe"));
        paths.epheFound = QDir(paths.epheDir).exists();
    }
    return paths;
}

} // namespace zenta
