#include "CliContext.h"

#include "AuInit.h"
#include "ChartCalc.h"
#include "EchoText.h"
#include "Language.h"
#include "ResourcePaths.h"
#include "SafeFile.h"
#include "SwissEph.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <stdio_ext.h>
#include <unistd.h>

namespace zenta {

namespace {

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CliContext)
};

void writeTo(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

CliContext::CliContext(const QString &command, const QStringList &arguments)
    : m_command(command)
    , m_arguments(arguments)
{}

int CliContext::parseOptions(const QList<CliOption> &options, const QString &usage, Positional positional)
{
    QList<CliOption> known = options;
    known.append({QStringLiteral("data"), true});
    known.append({QStringLiteral("ephe"), true});
    known.append({QStringLiteral("json"), false});
    // Read by main() before the command runs; checked here.
    known.append({QStringLiteral("lang"), true});
    known.append({QStringLiteral("help"), false});
    if (!m_args.parse(m_arguments, known))
        return usageError(m_args.error());
    if (m_args.has(QStringLiteral("help"))) {
        print(usage);
        return Ok;
    }
    m_json = m_args.has(QStringLiteral("json"));
    if (m_args.has(QStringLiteral("lang")) && Language::normalise(m_args.value(QStringLiteral("lang"))).isEmpty())
        return usageError(
            Text::tr("Ungültige Sprache für --lang: „%1“ (erlaubt: de, en)").arg(m_args.value(QStringLiteral("lang"))));

    const ResourcePaths found = locateResources(QCoreApplication::applicationDirPath());
    if (m_args.has(QStringLiteral("data"))) {
        m_dataDir = m_args.value(QStringLiteral("data"));
        m_dataFound = !m_dataDir.isEmpty() && QDir(m_dataDir).exists();
    } else {
        m_dataDir = found.dataDir;
        m_dataFound = found.dataFound;
        m_dataDirError = found.dataDirError;
    }
    if (m_args.has(QStringLiteral("ephe"))) {
        m_epheDir = m_args.value(QStringLiteral("ephe"));
        m_epheFound = !m_epheDir.isEmpty() && QDir(m_epheDir).exists();
    } else {
        m_epheDir = found.epheDir;
        m_epheFound = found.epheFound;
    }
    m_app.setDataDir(m_dataDir);
    // A directory the user named but that does not exist is a typo to report,
    // not a reason to fall back to the built-in settings.
    if (m_args.has(QStringLiteral("data")) && !requireDataDir())
        return m_exitCode;
    if (m_args.has(QStringLiteral("ephe")) && !m_epheFound)
        return failure(Text::tr("Ephemeriden-Verzeichnis nicht gefunden: %1").arg(m_epheDir));
    if (positional == NoPositional && !m_args.positional().isEmpty())
        return unexpectedArgument(m_args.positional().first());
    return Continue;
}

double CliContext::number(const QString &name, double min, double max, double fallback)
{
    if (!has(name))
        return fallback;
    const QString text = value(name).trimmed();
    bool ok = false;
    // A decimal comma is what a German user types; accept it beside the point.
    QString normalised = text;
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = normalised.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < min || v > max) {
        usageError(Text::tr("Ungültiger Wert für --%1: „%2“ (erlaubt: Zahl von %3 bis %4)")
                       .arg(name, text, QString::number(min), QString::number(max)));
        return fallback;
    }
    return v;
}

int CliContext::integer(const QString &name, int min, int max, int fallback)
{
    if (!has(name))
        return fallback;
    const QString text = value(name).trimmed();
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < min || v > max) {
        usageError(Text::tr("Ungültiger Wert für --%1: „%2“ (erlaubt: ganze Zahl von %3 bis %4)")
                       .arg(name, text, QString::number(min), QString::number(max)));
        return fallback;
    }
    return v;
}

QDate CliContext::date(const QString &name)
{
    if (!has(name))
        return QDate();
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QString text = value(name).trimmed();
    const QRegularExpressionMatch m = pattern.match(text);
    const QDate d = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
    if (!d.isValid())
        usageError(Text::tr("Ungültiges Datum für --%1: „%2“ (erwartet JJJJ-MM-TT)").arg(name, text));
    return d;
}

QTime CliContext::time(const QString &name)
{
    if (!has(name))
        return QTime();
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QString text = value(name).trimmed();
    const QRegularExpressionMatch m = pattern.match(text);
    const QTime t = m.hasMatch() ? QTime(m.captured(1).toInt(), m.captured(2).toInt()) : QTime();
    if (!t.isValid())
        usageError(Text::tr("Ungültige Uhrzeit für --%1: „%2“ (erwartet HH:MM von 00:00 bis 23:59)").arg(name, text));
    return t;
}

bool CliContext::dateTime(const QString &name, QDate &date, QTime &time)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{1,2}):(\\d{2}))?$"));
    const QString text = value(name).trimmed();
    const QRegularExpressionMatch m = pattern.match(text);
    if (m.hasMatch()) {
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        time = m.captured(4).isEmpty() ? QTime(12, 0) : QTime(m.captured(4).toInt(), m.captured(5).toInt());
    }
    if (!m.hasMatch() || !date.isValid() || !time.isValid()) {
        usageError(Text::tr("Ungültiger Zeitpunkt für --%1: „%2“ (erwartet JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM)")
                       .arg(name, text));
        return false;
    }
    return true;
}

void CliContext::report(int code, const QString &message)
{
    if (m_exitCode != Ok)
        return;
    m_exitCode = code;
    // The program's own messages ("Fehler bei der Berechnung ...") need no second "Fehler".
    const QString text = message.startsWith(Text::tr("Fehler")) ? message : Text::tr("Fehler: %1").arg(message);
    // Many messages echo what the user typed or a file held; whatever that
    // was, the error stays the one line a script reads.
    const QString line = echoText(text);
    writeTo(stderr, (line + QLatin1Char('\n')).toUtf8());
}

int CliContext::usageError(const QString &message)
{
    const QString help = m_command.isEmpty() ? QStringLiteral("velmora-cli --help")
                                             : QStringLiteral("velmora-cli %1 --help").arg(m_command);
    report(UsageError, Text::tr("%1; Hilfe: %2").arg(message, help));
    return UsageError;
}

int CliContext::failure(const QString &message)
{
    report(Failure, message);
    return Failure;
}

int CliContext::unexpectedArgument(const QString &argument)
{
    return usageError(Text::tr("Unerwartetes Argument: „%1“").arg(argument));
}

int CliContext::emptySearchText(const QString &option)
{
    return usageError(Text::tr("Die Option --%1 braucht einen Suchtext").arg(option));
}

int CliContext::calculationFailure(FailedPart part, const QString &reason)
{
    switch (part) {
    case Chart: break;
    case PartnerChart: return failure(Text::tr("Fehler bei der Berechnung der zweiten Person: %1").arg(reason));
    case BaseChart: return failure(Text::tr("Fehler bei der Berechnung des Basis-Radix: %1").arg(reason));
    case TransitSearch: return failure(Text::tr("Fehler bei der Transit-Berechnung: %1").arg(reason));
    }
    return failure(ChartCalc::failureMessage(reason));
}

bool CliContext::requireDataDir()
{
    if (m_dataFound)
        return true;
    if (!m_dataDirError.isEmpty()) {
        failure(m_dataDirError);
        return false;
    }
    failure(Text::tr("Daten-Verzeichnis nicht gefunden: %1").arg(m_dataDir));
    return false;
}

bool CliContext::prepareEphemeris()
{
    if (!m_epheFound) {
        failure(Text::tr("Ephemeriden-Verzeichnis nicht gefunden: %1").arg(m_epheDir));
        return false;
    }
    m_app.setEpheDir(m_epheDir);
    return true;
}

bool CliContext::loadSettings()
{
    if (!m_app.loadSettings()) {
        failure(m_app.getLastError());
        return false;
    }
    // For this call only: the record is never written back.
    if (m_args.has(minorAspectsOption().name)) {
        for (MinorAspectSetting &minor : m_app.settings().options.minorAspects)
            minor.enabled = true;
    }
    return true;
}

CliOption CliContext::minorAspectsOption()
{
    return {QStringLiteral("minor-aspects"), false};
}

QString CliContext::minorAspectsHelp()
{
    return Text::tr("  --minor-aspects       auch die kleinen Aspekte (Halbquadrat 45°, Anderthalbquadrat 135°,\n"
                    "                        Quintil 72°, Biquintil 144°) mit ihren Orben der Einstellungen,\n"
                    "                        nur für diesen Aufruf\n\n");
}

bool CliContext::loadColors()
{
    if (!m_app.loadColors()) {
        failure(m_app.getLastError());
        return false;
    }
    return true;
}

PersonDB *CliContext::persons()
{
    if (!requireDataDir())
        return nullptr;
    if (!m_personsRead) {
        m_personsRead = true;
        m_app.loadPersons();
    }
    if (!m_app.personLoadError().isEmpty()) {
        failure(m_app.personLoadError());
        return nullptr;
    }
    return m_app.persons();
}

bool CliContext::outputError(int errorNumber)
{
    m_outputFailed = true;
    // What is still in the buffer would only fail again at exit.
    __fpurge(stdout);
    failure(Text::tr("Die Ausgabe kann nicht geschrieben werden: %1").arg(SafeFile::systemError(errorNumber)));
    return false;
}

bool CliContext::writeOutput(const char *bytes, qsizetype size)
{
    if (m_outputFailed)
        return false;
    errno = 0;
    if (size > 0 && std::fwrite(bytes, 1, size_t(size), stdout) != size_t(size))
        return outputError(errno != 0 ? errno : EIO);
    return true;
}

bool CliContext::flushOutput()
{
    if (m_outputFailed)
        return false;
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return outputError(errno != 0 ? errno : EIO);
    return true;
}

void CliContext::print(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.endsWith('\n'))
        bytes.append('\n');
    if (writeOutput(bytes))
        flushOutput();
}

void CliContext::printJson(const QJsonDocument &document)
{
    QJsonDocument out = document;
    const QStringList notes = warnings();
    if (document.isObject() && !notes.isEmpty()) {
        QJsonObject object = document.object();
        object.insert(QStringLiteral("warnings"), QJsonArray::fromStringList(notes));
        out = QJsonDocument(object);
    }
    if (writeOutput(out.toJson(QJsonDocument::Indented)))
        flushOutput();
}

QStringList CliContext::warnings()
{
    const QString fallback = SwissEph::fallbackWarning();
    return fallback.isEmpty() ? QStringList() : QStringList{fallback};
}

void CliContext::reportWarnings()
{
    if (m_warned)
        return;
    m_warned = true;
    for (const QString &note : warnings())
        writeTo(stderr, Text::tr("Warnung: %1\n").arg(note).toUtf8());
}

void CliContext::note(const QString &text)
{
    writeTo(stderr, Text::tr("Hinweis: %1\n").arg(echoText(text)).toUtf8());
}

void CliContext::printProgress(const QString &text)
{
    writeTo(stderr, text.toUtf8());
}

bool CliContext::stderrIsTerminal()
{
    return isatty(fileno(stderr)) != 0;
}

} // namespace zenta
