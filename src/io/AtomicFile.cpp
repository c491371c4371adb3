#include "AtomicFile.h"

#include "SafeFile.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <cerrno>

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

} // namespace zenta
