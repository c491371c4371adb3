#include "CliCommands.h"

#include <QCoreApplication>
#include <QLoggingCategory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2026.0.0.5"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    // stderr carries one error line, written by the command itself; the data
    // layer's log lines would repeat or bury it. The computation's warnings (a
    // body the ephemeris cannot compute) still reach stderr, since the output
    // lacks that body then. QT_LOGGING_RULES can switch the rest back on.
    QLoggingCategory::setFilterRules(
        QStringLiteral("velmora.*.debug=false\nvelmora.*.info=false\nvelmora.io.warning=false"));
    return zenta::runCli(QCoreApplication::arguments().mid(1));
}
