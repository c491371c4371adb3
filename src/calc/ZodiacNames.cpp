#include "ZodiacNames.h"

#include "Radix.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>
#include <swephexp.h>

namespace zenta::ZodiacNames {

int ayanamsaCount()
{
    return SE_NSIDM_PREDEF;
}

QString ayanamsaName(int ayanamsa)
{
    if (ayanamsa < 0 || ayanamsa >= SE_NSIDM_PREDEF)
        return QString();
    const char *name = swe_get_ayanamsa_name(ayanamsa);
    return name ? QString::fromLatin1(name) : QString();
}

QString ayanamsaId(int ayanamsa)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    QString id = ayanamsaName(ayanamsa).toLower();
    id.replace(others, QStringLiteral("-"));
    while (id.startsWith(QLatin1Char('-')))
        id.remove(0, 1);
    while (id.endsWith(QLatin1Char('-')))
        id.chop(1);
    return id;
}

QStringList ayanamsaIds()
{
    QStringList ids;
    for (int i = 0; i < ayanamsaCount(); ++i)
        ids << ayanamsaId(i);
    return ids;
}

bool ayanamsaFromId(const QString &id, int &ayanamsa)
{
    const QString wanted = id.trimmed().toLower();
    for (int i = 0; i < ayanamsaCount(); ++i) {
        if (!wanted.isEmpty() && ayanamsaId(i) == wanted) {
            ayanamsa = i;
            return true;
        }
    }
    return false;
}

QString zodiacId(bool sidereal)
{
    return sidereal ? QStringLiteral("sidereal") : QStringLiteral("tropical");
}

QString chartZodiacText(const Radix &chart)
{
    if (!chart.sidereal)
        return QCoreApplication::translate("ZodiacNames", "tropisch");
    // Whole seconds of arc, rounded once so that 59.9" never shows as 60".
    const long seconds = std::lround(std::fabs(chart.ayanamsaValue) * 3600.0);
    const QString value = QStringLiteral("%1°%2'%3\"")
                              .arg(seconds / 3600)
                              .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                              .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return QCoreApplication::translate("ZodiacNames", "siderisch (%1 %2)").arg(ayanamsaName(chart.ayanamsa), value);
}

} // namespace zenta::ZodiacNames
