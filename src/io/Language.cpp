#include "Language.h"

#include "AtomicFile.h"
#include "IoLogging.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zenta {

namespace Language {

namespace {

const char *const FILE_NAME = "velmora.conf";
const char *const KEY = "language=";

} // namespace

QString forLocale(const QLocale &locale)
{
    return QLatin1String(locale.language() == QLocale::English ? ENGLISH : GERMAN);
}

QString normalise(const QString &code)
{
    QString lower = code.trimmed().toLower();
    if (lower == QLatin1String(GERMAN) || lower == QLatin1String(ENGLISH))
        return lower;
    return QString();
}

QString stored(const QString &dataDir)
{
    // Read like every data file: a FIFO at the name must not stop the start
    // before the window appears, and a huge file is not read whole.
    const QString path = QDir(dataDir).filePath(QLatin1String(FILE_NAME));
    QByteArray bytes;
    QString error;
    const SafeFile::ReadResult read = SafeFile::read(path, MaxFileBytes, bytes, &error);
    if (read == SafeFile::Failed)
        qCWarning(lcIo) << "Language -" << error;
    if (read != SafeFile::Read)
        return QLatin1String(SYSTEM);
    const QList<QByteArray> lines = bytes.split('\n');
    for (const QByteArray &line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith(KEY)) {
            const QString code = normalise(QString::fromLatin1(trimmed.mid(qsizetype(qstrlen(KEY)))));
            return code.isEmpty() ? QLatin1String(SYSTEM) : code;
        }
    }
    return QLatin1String(SYSTEM);
}

bool store(const QString &dataDir, const QString &choice, QString *error)
{
    const QString code = normalise(choice).isEmpty() ? QLatin1String(SYSTEM) : normalise(choice);
    const QString path = QDir(dataDir).filePath(QLatin1String(FILE_NAME));
    QString reason;
    // AtomicFile refuses a link or anything but a regular file at the name.
    if (!AtomicFile::write(path, QByteArray(KEY) + code.toLatin1() + '\n', &reason)) {
        qCWarning(lcIo) << "Language - nicht gespeichert:" << reason;
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

QString effective(const QString &choice, const QLocale &systemLocale)
{
    const QString code = normalise(choice);
    return code.isEmpty() ? forLocale(systemLocale) : code;
}

bool install(const QString &language, QTranslator &own, QTranslator &qt)
{
    bool ok = true;
    if (language == QLatin1String(ENGLISH)) {
        // Built into the program by the build (translations/velmora_en.ts).
        if (own.load(QStringLiteral(":/i18n/velmora_en.qm")))
            QCoreApplication::installTranslator(&own);
        else {
            qCWarning(lcIo) << "Language - Übersetzung velmora_en fehlt";
            ok = false;
        }
        // Qt's own texts are English in the source; nothing to load.
        return ok;
    }
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (qt.load(QStringLiteral("qtbase_") + language, dir)) {
        QCoreApplication::installTranslator(&qt);
    } else {
        qCWarning(lcIo) << "Language - Qt-Übersetzung qtbase_" + language + " nicht gefunden in" << dir;
        ok = false;
    }
    return ok;
}

} // namespace Language

} // namespace zenta
