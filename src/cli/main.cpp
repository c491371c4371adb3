#include "CliCommands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <memory>

int main(int argc, char **argv)
{
    // Drawing the wheel or the printout needs fonts and painting, that is a GUI application;
    // the offscreen platform lets it run without a display. Every other
    // command stays a plain console program.
    const bool gui = argc > 1 && (qstrcmp(argv[1], "wheel") == 0 || qstrcmp(argv[1], "print") == 0);
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    return zenta::runCli(QCoreApplication::arguments().mid(1));
}
