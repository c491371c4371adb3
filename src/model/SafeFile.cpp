#include "SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zenta {

namespace {

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(SafeFile)
};

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return Text::tr("ein Verzeichnis");
    if (S_ISFIFO(mode))
        return Text::tr("eine FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Text::tr("ein Gerät");
    if (S_ISSOCK(mode))
        return Text::tr("ein Socket");
    // Every caller adds "keine normale Datei" itself; saying it here too
    // would put it twice into the message.
    return Text::tr("ein Eintrag unbekannter Art");
}

} // namespace

QString SafeFile::systemError(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC: return Text::tr("kein Speicherplatz mehr auf dem Datenträger");
    case EFBIG: return Text::tr("Datei zu groß für das Dateisystem oder das Limit des Prozesses");
    case EDQUOT: return Text::tr("Speicherkontingent erschöpft");
    case EACCES:
    case EPERM: return Text::tr("keine Berechtigung");
    case EROFS: return Text::tr("Dateisystem nur lesbar");
    case ENOENT: return Text::tr("nicht vorhanden");
    case ENOTDIR: return Text::tr("ein Teil des Pfads ist kein Verzeichnis");
    case EISDIR: return Text::tr("ein Verzeichnis");
    case ELOOP: return Text::tr("zu viele symbolische Verknüpfungen (Schleife)");
    case EIO: return Text::tr("Ein-/Ausgabefehler");
    case EPIPE: return Text::tr("der Empfänger hat die Pipe geschlossen");
    case ENAMETOOLONG: return Text::tr("Dateiname zu lang");
    default: return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

SafeFile::ReadResult SafeFile::read(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for
    // ever; it changes nothing for a regular file.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        // A path below a regular file cannot hold a file either.
        if (err == ENOENT || err == ENOTDIR)
            return Missing;
        setError(error, Text::tr("Kann Datei nicht öffnen: %1 (%2)").arg(path, systemError(err)));
        return Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        setError(error, Text::tr("Kann Datei nicht öffnen: %1 (%2)").arg(path, systemError(err)));
        return Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        setError(error,
                 Text::tr("Kann Datei nicht öffnen: %1 (%2, keine normale Datei)").arg(path, kindOf(st.st_mode)));
        return Failed;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        setError(error, Text::tr("Datei zu groß: %1 (%2 Bytes, höchstens %3 Bytes erlaubt)")
                            .arg(path)
                            .arg(qint64(st.st_size))
                            .arg(maxBytes));
        return Failed;
    }
    // The file may still grow while it is read; never read past the limit.
    QByteArray data(qsizetype(st.st_size), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == data.size()) {
            if (total > maxBytes)
                break;
            data.resize(qsizetype(qMin<qint64>(maxBytes + 1, total + 65536)));
        }
        const ssize_t n = ::read(fd, data.data() + total, size_t(data.size() - total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            setError(error, Text::tr("Kann Datei nicht lesen: %1 (%2)").arg(path, systemError(err)));
            return Failed;
        }
        if (n == 0)
            break;
        total += n;
    }
    ::close(fd);
    if (total > maxBytes) {
        setError(error, Text::tr("Datei zu groß: %1 (mehr als %2 Bytes)").arg(path).arg(maxBytes));
        return Failed;
    }
    data.truncate(qsizetype(total));
    bytes = data;
    return Read;
}

bool SafeFile::checkDataTarget(const QString &path, QString *error)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        const int err = errno;
        if (err == ENOENT)
            return true;
        setError(error, Text::tr("Kann Datei nicht schreiben: %1 (%2)").arg(path, systemError(err)));
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        setError(error,
                 Text::tr("Kann Datei nicht schreiben: %1 (eine symbolische Verknüpfung; sie wird nicht ersetzt)")
                     .arg(path));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        setError(error,
                 Text::tr("Kann Datei nicht schreiben: %1 (%2, keine normale Datei)").arg(path, kindOf(st.st_mode)));
        return false;
    }
    return true;
}

bool SafeFile::checkExportTarget(const QString &path, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::lstat(native.constData(), &st) != 0) {
        const int err = errno;
        if (err == ENOENT)
            return true;
        setError(error, Text::tr("Datei kann nicht geschrieben werden: %1 (%2)").arg(path, systemError(err)));
        return false;
    }
    if (S_ISLNK(st.st_mode) && ::stat(native.constData(), &st) != 0) {
        const int err = errno;
        setError(error, Text::tr("Datei kann nicht geschrieben werden: %1 (eine symbolische Verknüpfung ins Leere: %2)")
                            .arg(path, systemError(err)));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        setError(error, Text::tr("Datei kann nicht geschrieben werden: %1 ist %2, keine normale Datei")
                            .arg(path, kindOf(st.st_mode)));
        return false;
    }
    return true;
}

bool SafeFile::writeExport(const QString &path, const QByteArray &bytes, QString *error)
{
    if (!checkExportTarget(path, error))
        return false;
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const int err = errno;
        setError(error, Text::tr("Datei kann nicht geschrieben werden: %1 (%2)")
                            .arg(path, err != 0 ? systemError(err) : file.errorString()));
        return false;
    }
    // The flush is checked here: a write error of the last buffer must not
    // be reported as success, and errno still holds its cause.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        const int err = errno;
        file.cancelWriting();
        setError(error, Text::tr("Datei kann nicht geschrieben werden: %1 (%2)")
                            .arg(path, err != 0 ? systemError(err) : file.errorString()));
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        const int err = errno;
        setError(error, Text::tr("Datei kann nicht geschrieben werden: %1 (%2)")
                            .arg(path, err != 0 ? systemError(err) : file.errorString()));
        return false;
    }
    return true;
}

} // namespace zenta
