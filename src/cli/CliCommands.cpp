#include "CliCommands.h"

#include "CliContext.h"
#include "VelmoraVersion.h"

#include <QCoreApplication>
#include <QStringList>
#include <iterator>

namespace zenta {

namespace {

#define VELMORA_CLI_ENTRY(name, function, summary) {name, function, summary},
const CliCommand COMMANDS[] = {VELMORA_CLI_COMMANDS(VELMORA_CLI_ENTRY)};
#undef VELMORA_CLI_ENTRY

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CliCommands)
};

QString commandList()
{
    QStringList names;
    for (const CliCommand &command : COMMANDS)
        names.append(QLatin1String(command.name));
    return names.join(QStringLiteral(", "));
}

QString usage()
{
    QString text =
        Text::tr("Aufruf: velmora-cli BEFEHL [OPTIONEN]\n\n"
                 "Velmora ohne Oberfläche: Horoskope und Transite berechnen, Personen und Orte auflisten.\n\n"
                 "Befehle:\n");
    for (const CliCommand &command : COMMANDS)
        text += QStringLiteral("  %1%2\n").arg(QLatin1String(command.name), -10).arg(Text::tr(command.summary));
    text += Text::tr("\nOptionen für jeden Befehl:\n"
                     "  --data VERZ    Daten-Verzeichnis (sonst \"data\" neben dem Programm, dann \"../data\",\n"
                     "                 sonst das Daten-Verzeichnis des Benutzers)\n"
                     "  --ephe VERZ    Ephemeriden-Verzeichnis (sonst SE_EPHE_PATH, \"swisseph/ephe\" neben\n"
                     "                 dem Programm, \"../swisseph/ephe\", /usr/share/libswe/ephe)\n"
                     "  --lang de|en   Sprache der Ausgabe (sonst die Systemsprache: Englisch für en*,\n"
                     "                 sonst Deutsch); JSON-Schlüssel bleiben gleich\n"
                     "  --json         Ausgabe als JSON (UTF-8) statt als Text\n"
                     "  --help         Hilfe zum Befehl\n\n"
                     "Die Optionen folgen dem Befehl in beliebiger Reihenfolge.\n"
                     "Rückgabewert: 0 Erfolg, 1 Berechnungs- oder Dateifehler, 2 Aufruffehler.\n");
    return text;
}

} // namespace

int runCli(const QStringList &arguments)
{
    if (arguments.isEmpty()) {
        CliContext ctx(QString(), {});
        return ctx.usageError(Text::tr("Kein Befehl angegeben (Befehle: %1)").arg(commandList()));
    }
    const QString &name = arguments.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        CliContext ctx(QString(), {});
        ctx.print(usage());
        return ctx.exitCode();
    }
    if (name == QLatin1String("--version")) {
        CliContext ctx(QString(), {});
        ctx.print(QStringLiteral("velmora-cli " VELMORA_VERSION));
        return ctx.exitCode();
    }
    for (const CliCommand &command : COMMANDS) {
        if (name == QLatin1String(command.name)) {
            CliContext ctx(name, arguments.mid(1));
            const int rc = command.run(ctx);
            // A failed run has its one error line; a result that was written
            // gets the warnings about how it was computed.
            if (!ctx.failed())
                ctx.reportWarnings();
            // A command that recorded an error exits with that error's code.
            return ctx.failed() ? ctx.exitCode() : rc;
        }
    }
    CliContext ctx(QString(), {});
    if (name.startsWith(QLatin1Char('-')))
        return ctx.usageError(
            Text::tr("Zuerst den Befehl angeben, dann die Optionen (Befehle: %1)").arg(commandList()));
    return ctx.usageError(Text::tr("Unbekannter Befehl: „%1“ (Befehle: %2)").arg(name, commandList()));
}

} // namespace zenta
