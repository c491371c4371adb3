#pragma once

#include <QByteArray>
#include <QString>

namespace zenta {

// Replaces a file of the data directory as a whole or not at all: the bytes
// go to a temporary file beside it, which takes the file's place only after
// every byte was written. A full disk, a crash or a missing write permission
// leaves the old file as it was. A symbolic link or anything but a regular
// file at path is refused (SafeFile::checkDataTarget): a save must neither
// reach through a link out of the data directory nor replace a device node.
class AtomicFile
{
public:
    // On failure *error (when given) holds one German sentence with the path
    // and the reason.
    static bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);
};

} // namespace zenta
