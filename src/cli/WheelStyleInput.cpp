#include "WheelStyleInput.h"

#include "AuInit.h"
#include "CliContext.h"

#include <QCoreApplication>

namespace zenta::WheelStyleInput {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(WheelStyleInput)
};

const struct
{
    const char *id;
    qint16 style;
} WHEEL_STYLES[] = {
    {"modern", RADIX_STIL_MODERN}, {"classic", RADIX_STIL_KLASSISCH}, {"contrast", RADIX_STIL_KONTRAST}};

} // namespace

bool fromId(const QString &id, qint16 &style)
{
    for (const auto &entry : WHEEL_STYLES) {
        if (id.compare(QLatin1String(entry.id), Qt::CaseInsensitive) == 0) {
            style = entry.style;
            return true;
        }
    }
    return false;
}

QString id(qint16 style)
{
    for (const auto &entry : WHEEL_STYLES) {
        if (entry.style == style)
            return QLatin1String(entry.id);
    }
    return QStringLiteral("classic");
}

bool read(CliContext &ctx, qint16 &style)
{
    // The data directory holds no wheel style.
    style = RADIX_STIL_MODERN;
    const QString option = QStringLiteral("wheel-style");
    if (!ctx.has(option) || fromId(ctx.value(option), style))
        return true;
    ctx.usageError(Text::tr("Unbekannter Radstil: „%1“ (erlaubt: modern, classic, contrast)").arg(ctx.value(option)));
    return false;
}

} // namespace zenta::WheelStyleInput
