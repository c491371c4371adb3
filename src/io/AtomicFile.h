#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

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

    // One file of a group replaced together. previous is the file's content
    // now (nullopt: there is none); it is put back should a later file of the
    // group fail.
    struct Part
    {
        QString path;
        QByteArray bytes;
        std::optional<QByteArray> previous;
    };
    // Replaces files that belong together (a place file and its companion)
    // so that a failure leaves all of them as they were: every target is
    // checked before any is touched, every new content is written to its
    // temporary file before the first takes its place, and the files already
    // replaced get their previous content back when a later one fails.
    static bool writeAll(const QList<Part> &parts, QString *error = nullptr);
};

} // namespace zenta
