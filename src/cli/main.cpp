#include "CliCommands.h"
#include "Language.h"
#include "VelmoraVersion.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTranslator>
#include <csignal>
#include <memory>

int main(int argc, char **argv)
{
    // Output past the file-size limit is a write error the command reports
    // with its one error line and exit code 1, rather than a signal that
    // ends the process without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // Drawing the wheel or the printout needs fonts and painting, that is a GUI application;
    // the offscreen platform lets it run without a display. Every other
    // command stays a plain console program.
    const bool gui =
        argc > 1 && (qstrcmp(argv[1], "wheel") == 0 || qstrcmp(argv[1], "print") == 0 || qstrcmp(argv[1], "map") == 0);
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session (cron, ssh, CI) Qt warns on stderr that it has no
    // runtime directory; a private one for this run keeps stderr to our own
    // single error line.
    QTemporaryDir runtimeDir;
    if (gui && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    std::unique_ptr<QCoreApplication> application(gui ? new QGuiApplication(argc, argv)
                                                      : new QCoreApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    // stderr carries one error line, written by the command itself. Log lines
    // of the data layer, of Qt or of a library Qt loads (an image encoder, a
    // sequential-device warning) would repeat or bury it, and every failure a
    // command can meet is reported by that line. QT_LOGGING_RULES switches
    // any of them back on for a diagnosis.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false\n*.critical=false"));
    // "--lang de|en" anywhere on the line, else the system locale. The option
    // is looked for here, before any text is written; the command's own
    // parser accepts it and reports a value that is neither.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QString language;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--lang") && i + 1 < arguments.size())
            language = arguments.at(i + 1);
        else if (arguments.at(i).startsWith(QLatin1String("--lang=")))
            language = arguments.at(i).mid(7);
    }
    QTranslator ownTranslator;
    QTranslator qtTranslator;
    zenta::Language::install(zenta::Language::effective(language, QLocale::system()), ownTranslator, qtTranslator);
    return zenta::runCli(arguments);
}
