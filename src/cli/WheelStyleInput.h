#pragma once

#include <QString>
#include <QtGlobal>

namespace zenta {

class CliContext;

// The wheel styles on the command line, "--wheel-style modern|classic|contrast"
// (not "--style", which Qt's own options take), for every command that draws
// a wheel.
namespace WheelStyleInput {

bool fromId(const QString &id, qint16 &style);
QString id(qint16 style);
// The style asked for, else the modern one, as a new installation shows it;
// false after a usage error for an unknown name.
bool read(CliContext &ctx, qint16 &style);

} // namespace WheelStyleInput
} // namespace zenta
