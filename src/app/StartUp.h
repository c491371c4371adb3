#pragma once

#include <QString>

namespace zenta {

// Where start-up found (or assumed) the data and ephemeris directories.
struct ResourcePaths
{
    QString dataDir;
    QString epheDir;
    bool dataFound = false;
    bool epheFound = false;
};

// Looks for "data" and "swisseph/ephe" beside the program, then one level up.
// The fallbacks are kept unnormalised ("<dir>/../data"), as the warnings show them.
ResourcePaths locateResources(const QString &programDir);

int qMain(int argc, char **argv);

} // namespace zenta
