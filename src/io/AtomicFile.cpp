#include "AtomicFile.h"

#include <QSaveFile>

namespace zenta {

bool AtomicFile::write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile::commit does not see an error of the final buffer flush, so
    // the flush is done and checked here: a short write must not replace the
    // old file.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace zenta
