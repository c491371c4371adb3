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
    // The data directory is the user's own (an installed program), filled
    // from seedDir; seeded counts the files copied by this call.
    bool userData = false;
    QString seedDir;
    int seeded = 0;
    // Files of seedDir that could not be copied (disk full, no permission, a
    // link or special file at the name in the user's directory).
    QString seedError;
    // Why the user's data directory could not be made (a file on the way,
    // no permission), one German sentence; empty otherwise.
    QString dataDirError;
};

// What the search looks at; locateResources(programDir) fills it from the
// running process, tests give their own directories.
struct ResourceSearch
{
    QString programDir;
    // The user's data directory (QStandardPaths::AppDataLocation).
    QString userDataDir;
    // The data an installation brings: PREFIX/share/velmora/data, found
    // relative to PREFIX/bin so that a DESTDIR-staged copy works too.
    QString installedDataDir;
    // SE_EPHE_PATH, empty when unset.
    QString epheEnvironment;
    // Debian's ephemeris files (libswe's pkg-config "ephedir").
    QString systemEpheDir;
};

// Data directory, in this order:
//  1. "data" beside the program, then "../data": used as it is (build tree,
//     portable copy).
//  2. The user's data directory, when an installation's data directory exists
//     or the user's directory already does: created if missing and seeded with
//     every file of the installation's data directory it does not hold yet.
//     Nothing is ever written into the installation.
//  3. Otherwise not found; dataDir is the "../data" fallback, unnormalised
//     ("<dir>/../data"), as the warnings show it.
// Ephemeris directory, in this order: SE_EPHE_PATH when set (the library reads
// that variable in preference to any path the program hands it, so it is the
// directory in use), "swisseph/ephe" beside the program, "../swisseph/ephe",
// "../swisseph/src/ephe", the system directory. When none exists, epheDir is
// the "../swisseph/ephe" fallback.
ResourcePaths locateResources(const ResourceSearch &search);
ResourcePaths locateResources(const QString &programDir);

// Copies every regular file of "from" that "to" lacks (creating "to"), never
// replacing a file that is there; counts the copies. Copies go through a
// temporary name, so an interrupted copy never leaves a half file that a later
// start would take for the user's own. Nothing is written through a link: a
// link (dangling or not) or a special file at a name is left alone and
// reported. On failure, error names the files.
int seedDataDir(const QString &from, const QString &to, QString *error = nullptr);

} // namespace zenta
