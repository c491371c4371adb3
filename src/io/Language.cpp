#include "Language.h"

#include "AtomicFile.h"
#include "IoLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
    const QString lower = code.trimmed().toLower();
    if (lower == QLatin1String(GERMAN) || lower == QLatin1String(ENGLISH))
        return lower;
    return QString();
}

QString stored(const QString &dataDir)
{
    QFile file(QDir(dataDir).filePath(QLatin1String(FILE_NAME)));
    if (!file.open(QIODevice::ReadOnly))
        return QLatin1String(SYSTEM);
    // A few bytes are all a valid file holds; a huge or foreign file is ignored.
    const QList<QByteArray> lines = file.read(4096).split('\n');
    for (const QByteArray &line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith(KEY)) {
            const QString code = normalise(QString::fromLatin1(trimmed.mid(qstrlen(KEY))));
            return code.isEmpty() ? QLatin1String(SYSTEM) : code;
        }
    }
    return QLatin1String(SYSTEM);
}

bool store(const QString &dataDir, const QString &choice, QString *error)
{
    const QString code = normalise(choice).isEmpty() ? QLatin1String(SYSTEM) : normalise(choice);
    const QString path = QDir(dataDir).filePath(QLatin1String(FILE_NAME));
    if (!AtomicFile::write(path, QByteArray(KEY) + code.toLatin1() + '\n')) {
        qCWarning(lcIo) << "Language - nicht gespeichert:" << path;
        if (error)
            *error = QCoreApplication::translate("Language", "Die Datei %1 konnte nicht geschrieben werden.")
                         .arg(QDir::toNativeSeparators(path));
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
