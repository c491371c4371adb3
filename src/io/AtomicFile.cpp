#include "AtomicFile.h"

#include "SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <memory>
#include <vector>

namespace zenta {

namespace {

bool fail(QString *error, const QString &path, int err, const QString &fallback)
{
    if (error) {
        *error = QCoreApplication::translate("AtomicFile", "Kann Datei nicht schreiben: %1 (%2)")
                     .arg(path, err != 0 ? SafeFile::systemError(err) : fallback);
    }
    return false;
}

} // namespace

bool AtomicFile::write(const QString &path, const QByteArray &bytes, QString *error)
{
    if (!SafeFile::checkDataTarget(path, error))
        return false;
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, path, errno, file.errorString());
    // QSaveFile::commit does not see an error of the final buffer flush, so
    // the flush is done and checked here: a short write must not replace the
    // old file.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const int err = errno;
        file.cancelWriting();
        return fail(error, path, err, file.errorString());
    }
    errno = 0;
    if (!file.commit())
        return fail(error, path, errno, file.errorString());
    return true;
}

bool AtomicFile::writeAll(const QList<Part> &parts, QString *error)
{
    for (const Part &part : parts) {
        if (!SafeFile::checkDataTarget(part.path, error))
            return false;
    }
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (const Part &part : parts) {
        auto file = std::make_unique<QSaveFile>(part.path);
        errno = 0;
        if (!file->open(QIODevice::WriteOnly))
            return fail(error, part.path, errno, file->errorString());
        errno = 0;
        if (file->write(part.bytes) != part.bytes.size() || !file->flush() || file->error() != QFileDevice::NoError) {
            const int err = errno;
            file->cancelWriting();
            return fail(error, part.path, err, file->errorString());
        }
        files.push_back(std::move(file));
    }
    // The unique_ptrs of files not committed cancel them (QSaveFile removes
    // its temporary file when destroyed uncommitted).
    for (size_t i = 0; i < files.size(); ++i) {
        errno = 0;
        if (files[i]->commit())
            continue;
        const int err = errno;
        const QString reason = files[i]->errorString();
        for (size_t k = 0; k < i; ++k) {
            const Part &done = parts.at(qsizetype(k));
            if (done.previous)
                write(done.path, *done.previous);
            else
                QFile::remove(done.path);
        }
        return fail(error, parts.at(qsizetype(i)).path, err, reason);
    }
    return true;
}

} // namespace zenta
