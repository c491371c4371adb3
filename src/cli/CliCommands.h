#pragma once

#include <QtGlobal>

namespace zenta {

class CliContext;

// The subcommands of velmora-cli: name, the function that runs it (defined in
// the command's own source file) and a one-line summary for the help text.
// A new subcommand is one line here, plus its source file in CMakeLists.txt.
#define VELMORA_CLI_COMMANDS(X)                                                                                        \
    X("chart", runChartCommand, QT_TRANSLATE_NOOP("CliCommands", "Horoskop berechnen"))                                \
    X("transits", runTransitsCommand, QT_TRANSLATE_NOOP("CliCommands", "Transite über einen Zeitraum suchen"))         \
    X("persons", runPersonsCommand,                                                                                    \
      QT_TRANSLATE_NOOP("CliCommands", "Personen auflisten, importieren oder exportieren"))                            \
    X("places", runPlacesCommand, QT_TRANSLATE_NOOP("CliCommands", "Orte auflisten oder aus CSV importieren"))         \
    X("wheel", runWheelCommand, QT_TRANSLATE_NOOP("CliCommands", "Horoskop-Rad als PNG, SVG oder PDF zeichnen"))       \
    X("print", runPrintCommand, QT_TRANSLATE_NOOP("CliCommands", "Horoskop als PDF drucken"))                          \
    X("tz", runTzCommand, QT_TRANSLATE_NOOP("CliCommands", "Zeitzone und Sommerzeit einer Geburt prüfen"))             \
    X("map", runMapCommand, QT_TRANSLATE_NOOP("CliCommands", "Astro-Karte: Linien und Orte, als JSON oder Bild"))      \
    X("calendar", runCalendarCommand,                                                                                  \
      QT_TRANSLATE_NOOP("CliCommands", "Astrologischer Kalender: alle Zeiträume und Ereignisse"))

#define VELMORA_CLI_DECLARE(name, function, summary) int function(CliContext &ctx);
VELMORA_CLI_COMMANDS(VELMORA_CLI_DECLARE)
#undef VELMORA_CLI_DECLARE

struct CliCommand
{
    const char *name;
    int (*run)(CliContext &ctx);
    const char *summary;
};

// Runs velmora-cli on the program's arguments (without the program name) and
// returns the exit code: 0 success, 1 computation or file error, 2 usage error.
int runCli(const QStringList &arguments);

} // namespace zenta
