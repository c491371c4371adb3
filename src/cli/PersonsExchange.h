#pragma once

#include "CliArgs.h"

#include <QList>
#include <QString>

namespace zenta {

class CliContext;

// "persons import FILE" and "persons export": the person file to and from
// AAF, CSV and JSON.
namespace PersonsExchange {

// The options the two verbs add to "persons".
QList<CliOption> options();
QString help();
int runImport(CliContext &ctx);
int runExport(CliContext &ctx);

} // namespace PersonsExchange

} // namespace zenta
