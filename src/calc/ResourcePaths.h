#pragma once

#include <QString>

namespace zenta {

// Where the data and ephemeris directories were found (or assumed). Shared by
// the GUI start-up and velmora-cli, so both programs look in the same places.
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

} // namespace zenta
