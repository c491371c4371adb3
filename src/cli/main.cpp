#include "CliCommands.h"

#include <QCoreApplication>
#include <QLoggingCategory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2026.0.0.5"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    // The data layer's debug lines would mix with the output; warnings (a body
    // the ephemeris cannot compute) still reach stderr. QT_LOGGING_RULES can
    // switch the debug lines back on.
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.*.debug=false\nvelmora.*.info=false"));
    return zenta::runCli(QCoreApplication::arguments().mid(1));
}
