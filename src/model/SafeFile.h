#pragma once

#include <QByteArray>
#include <QString>

namespace zenta {

// Checked access to the files the program reads and replaces. A data file is
// read only when it is a regular file of a sane size, so that a FIFO does not
// hang the program, a link to /dev/zero does not eat the memory and a damaged
// multi-gigabyte file is not read whole. A file of the data directory is
// replaced only when it is a regular file and not a symbolic link, so that a
// save never reaches outside the directory or replaces a device node.
class SafeFile
{
public:
    enum ReadResult { Read = 1, Missing = 0, Failed = -1 };

    // Largest file each reader accepts. The real files are far smaller (a
    // place file of all Europe is under 1 MB, the settings files a few KB);
    // the limits leave room for much larger collections and still keep a
    // damaged file from filling the memory.
    static constexpr qint64 MaxPersonFileBytes = 64 * 1024 * 1024;
    static constexpr qint64 MaxPlaceFileBytes = 64 * 1024 * 1024;
    static constexpr qint64 MaxSettingsFileBytes = 1024 * 1024;
    static constexpr qint64 MaxCsvFileBytes = 64 * 1024 * 1024;

    // Reads the whole file. Missing: there is no file at path, nor can there
    // be one (a part of the path is a regular file); bytes and
    // error stay untouched. Failed: the path names something that is not a
    // regular file (directory, FIFO, device, socket), cannot be opened (no
    // permission, a symlink loop, an unreadable directory on the way), cannot
    // be read, or is larger than maxBytes; *error then holds one German
    // sentence beginning "Kann Datei nicht öffnen: <path>" or "Datei zu groß: <path>".
    static ReadResult read(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error);

    // Whether a file of the data directory may be replaced at path: nothing
    // is there yet, or a regular file that is not a symbolic link.
    static bool checkDataTarget(const QString &path, QString *error);

    // Whether an exported picture or printout may be written to path: nothing
    // is there yet, or a regular file (a link to one is followed and its
    // target replaced). Devices, FIFOs, directories and dangling links are
    // refused rather than written through: replacing them with a regular file
    // (what an atomic save does) would destroy them, and writing into them
    // directly is no export a user can check afterwards.
    static bool checkExportTarget(const QString &path, QString *error);

    // Replaces the export target with bytes as a whole or not at all, after
    // checkExportTarget. On failure the previous file is untouched and *error
    // holds one German sentence with the system's reason.
    static bool writeExport(const QString &path, const QByteArray &bytes, QString *error);

    // The reason of a failed system call, in German for the common causes.
    static QString systemError(int errorNumber);
};

} // namespace zenta
