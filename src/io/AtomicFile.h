#pragma once

#include <QByteArray>
#include <QString>

namespace zenta {

// Replaces a file as a whole or not at all: the bytes go to a temporary file
// beside it, which takes the file's place only after every byte was written.
// A full disk, a crash or a missing write permission leaves the old file as
// it was.
class AtomicFile
{
public:
    static bool write(const QString &path, const QByteArray &bytes);
};

} // namespace zenta
