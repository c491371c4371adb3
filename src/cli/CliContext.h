#pragma once

#include "AppContext.h"
#include "CliArgs.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

class QJsonDocument;

namespace zenta {

struct AuInit;

// Everything one run of a subcommand shares: its parsed options, the
// application context (data and ephemeris directories, settings, databases),
// the output streams and the exit code.
//
// Errors are recorded, not thrown: the first one is printed as a single German
// line on stderr and fixes the exit code (1 for a computation or file error, 2
// for a usage error); later ones are dropped so stderr never holds more than
// that one line.
class CliContext
{
public:
    enum ExitCode { Ok = 0, Failure = 1, UsageError = 2 };
    // Returned by the steps of a command when the command goes on.
    static constexpr int Continue = -1;

    CliContext(const QString &command, const QStringList &arguments);

    // What a subcommand does with plain (positional) arguments: most take
    // none, so one is reported as unexpected; a command with verbs of its own
    // ("places import FILE") takes them and checks them itself.
    enum Positional { NoPositional, OwnPositional };

    // Parses the subcommand's own options together with the global ones
    // (--data, --ephe, --json, --lang, --help). Returns Continue, or the exit
    // code to stop with: 0 after printing the help text, 2 on a usage error
    // (with NoPositional also for a plain argument), 1 when a directory named
    // by --data or --ephe does not exist.
    int parseOptions(const QList<CliOption> &options, const QString &usage, Positional positional = NoPositional);

    QString command() const { return m_command; }
    bool json() const { return m_json; }
    bool has(const QString &name) const { return m_args.has(name); }
    QString value(const QString &name) const { return m_args.value(name); }
    QStringList positional() const { return m_args.positional(); }

    // Typed option values. An absent option gives the fallback (or an invalid
    // date or time); an unreadable or out-of-range one records a usage error.
    double number(const QString &name, double min, double max, double fallback);
    int integer(const QString &name, int min, int max, int fallback);
    QDate date(const QString &name);
    QTime time(const QString &name);
    // "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM"; the time is 12:00 when omitted.
    bool dateTime(const QString &name, QDate &date, QTime &time);

    // The one way a command reports a problem: records the error, prints it
    // as the single stderr line and returns the exit code to stop with.
    // A usage error names the help call that explains the command.
    int usageError(const QString &message);
    int failure(const QString &message);
    // Usage errors several commands share, worded once.
    int unexpectedArgument(const QString &argument);
    int emptySearchText(const QString &option);
    // A chart computation failed: "Fehler bei der Berechnung ...: <reason>"
    // naming what failed, with the German reason the computation gave; exit 1.
    enum FailedPart { Chart, PartnerChart, BaseChart, TransitSearch };
    int calculationFailure(FailedPart part, const QString &reason);
    bool failed() const { return m_exitCode != Ok; }
    int exitCode() const { return m_exitCode; }

    QString dataDir() const { return m_dataDir; }
    QString epheDir() const { return m_epheDir; }
    // Records a failure and returns false when the data directory is missing.
    bool requireDataDir();
    // Hands the ephemeris directory to the library; a missing directory is a
    // failure, because the bodies beyond the planets would silently be lost.
    bool prepareEphemeris();
    // Reads the settings into the context's record, app().settings(), as the
    // program reads them: "zentaini.dat", else the default orbs of
    // "default.dat", else the built-in defaults. Reads, never writes. A
    // settings file that exists but cannot be read (a device, a directory, too
    // large) is a failure, recorded here; returns false then. The commands
    // compute with that record; one that changed settings for its run only
    // would take a copy.
    bool loadSettings();
    // --minor-aspects: switches the four minor aspect kinds on for this call
    // (loadSettings applies it), for the commands that compute a chart.
    static CliOption minorAspectsOption();
    // Its line for a command's help.
    static QString minorAspectsHelp();
    // The screen and print colour tables of "default.dat" into the context's
    // settings record, with the same failure rule as loadSettings.
    bool loadColors();
    // The person file of the data directory, read on the first call; null
    // (with the failure recorded) when the data directory is missing or the
    // file exists but cannot be read. A missing file is an empty database.
    PersonDB *persons();

    // The context of this run; its directories are those of parseOptions().
    AppContext &app() { return m_app; }

    // stdout, UTF-8. The text gets a final line feed when it lacks one.
    void print(const QString &text);
    // An object gets the run's warnings() as its "warnings" entry.
    void printJson(const QJsonDocument &document);
    // Every byte of stdout goes through here. A failed write (a full disk,
    // the file-size limit, a reader that closed the pipe) is recorded as the
    // command's failure, once, with the reason; from then on nothing more is
    // written and outputFailed() tells a streaming command to stop.
    // writeOutput leaves the bytes in stdout's buffer; flushOutput hands
    // them on and is where a late error shows.
    bool writeOutput(const char *bytes, qsizetype size);
    bool writeOutput(const QByteArray &bytes) { return writeOutput(bytes.constData(), bytes.size()); }
    bool flushOutput();
    bool outputFailed() const { return m_outputFailed; }
    // What the run computed less well than asked without failing (the
    // ephemeris library fell back to its built-in theory), one sentence each.
    static QStringList warnings();
    // Writes every warning as one stderr line, once per run.
    void reportWarnings();
    // stderr, one line: something the user should know about a run that
    // still succeeds (which place a search took).
    void note(const QString &text);
    // stderr, no line feed added: for the progress indicator only.
    void printProgress(const QString &text);
    static bool stderrIsTerminal();

private:
    void report(int code, const QString &message);
    bool outputError(int errorNumber);

    QString m_command;
    QStringList m_arguments;
    CliArgs m_args;
    bool m_json = false;
    int m_exitCode = Ok;
    QString m_dataDir;
    // Why the user's data directory could not be made, when that is the cause.
    QString m_dataDirError;
    QString m_epheDir;
    bool m_dataFound = false;
    bool m_epheFound = false;
    bool m_personsRead = false;
    bool m_outputFailed = false;
    bool m_warned = false;
    AppContext m_app;
};

} // namespace zenta
