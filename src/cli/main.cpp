#include "CliCommands.h"
#include "Language.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>

int main(int argc, char **argv)
{
    // Drawing the wheel or the printout needs fonts and painting, that is a GUI application;
    // the offscreen platform lets it run without a display. Every other
    // command stays a plain console program.
    const bool gui = argc > 1 && (qstrcmp(argv[1], "wheel") == 0 || qstrcmp(argv[1], "print") == 0);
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
    QCoreApplication::setApplicationVersion(QStringLiteral("2026.0.0.5"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    // stderr carries one error line, written by the command itself; the data
    // layer's log lines would repeat or bury it. The computation's warnings (a
    // body the ephemeris cannot compute) still reach stderr, since the output
    // lacks that body then. QT_LOGGING_RULES can switch the rest back on.
    QLoggingCategory::setFilterRules(
        QStringLiteral("velmora.*.debug=false\nvelmora.*.info=false\nvelmora.io.warning=false\n"
                       "velmora.chart.warning=false"));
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
