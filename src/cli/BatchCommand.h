#pragma once

#include <QJsonObject>

namespace zenta {

class CliContext;
struct RadixFix;

// "chart --batch FILE|-": one JSON chart per record of an AAF, CSV or JSON
// Lines file, as JSON Lines in input order, computed on several threads.
namespace BatchCommand {

int run(CliContext &ctx);

// The birth data a chart was computed from, as every chart's JSON echoes it.
QJsonObject inputJson(const RadixFix &person);

} // namespace BatchCommand

} // namespace zenta
