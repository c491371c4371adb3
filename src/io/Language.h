#pragma once

#include <QString>

class QLocale;
class QTranslator;

namespace zenta {

// The program's languages: German (the source language of every text) and
// English. Settings files, JSON keys and file formats never depend on it.
namespace Language {

inline constexpr const char *GERMAN = "de";
inline constexpr const char *ENGLISH = "en";
// The stored choice "follow the system".
inline constexpr const char *SYSTEM = "system";

// English for an English locale (en, en_GB, en_US, ...), German otherwise.
QString forLocale(const QLocale &locale);

// "de" or "en" for a valid code (case-insensitive), an empty string otherwise.
QString normalise(const QString &code);

// The choice stored in the data directory ("de", "en" or "system"; "system"
// when nothing valid is stored). The file is "velmora.conf", one line
// "language=CODE"; it is the program's own and none of the legacy files. It
// is read and replaced by the rules of every data file: a file that is no
// regular file or larger than MaxFileBytes is not read (the stored choice is
// then "system"), and a link or special file at the name is never written
// through; store() then fails with the reason in *error.
inline constexpr qint64 MaxFileBytes = 4096;
QString stored(const QString &dataDir);
bool store(const QString &dataDir, const QString &choice, QString *error = nullptr);

// The language to use: a stored "de"/"en", otherwise the system locale's.
QString effective(const QString &choice, const QLocale &systemLocale);

// Loads the program's translation for language (nothing for German, the
// source language) into own and Qt's own texts (qtbase_LANG.qm from Qt's
// translations directory) into qt, and installs both in the application.
// False when a file is missing; the program then shows German or Qt's
// English texts for the missing part.
bool install(const QString &language, QTranslator &own, QTranslator &qt);

} // namespace Language

} // namespace zenta
