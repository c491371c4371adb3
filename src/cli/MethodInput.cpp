#include "MethodInput.h"

#include "AuInit.h"
#include "ChartTechniques.h"
#include "CliContext.h"
#include "Midpoints.h"
#include "Radix.h"
#include "ZodiacNames.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonValue>

namespace zenta::MethodInput {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(MethodInput)
};

QJsonValue pointJson(const MidpointPoint &point)
{
    return point.body >= 0 ? QJsonValue(point.body) : QJsonValue(point.key);
}

} // namespace

QList<CliOption> options()
{
    return {{QStringLiteral("zodiac")},           {QStringLiteral("ayanamsa")}, {QStringLiteral("uranian"), false},
            {QStringLiteral("midpoints"), false}, {QStringLiteral("dial")},     {QStringLiteral("midpoint-orb")}};
}

QString help()
{
    return Text::tr("Methoden (nur für diesen Aufruf, die Einstellungen bleiben):\n"
                    "  --zodiac tropical|sidereal\n"
                    "                        Tierkreis: tropisch oder siderisch\n"
                    "  --ayanamsa NAME       siderisch: das Ayanamsa, z. B. fagan-bradley (Voreinstellung), lahiri,\n"
                    "                        raman, krishnamurti, true-citra (ein unbekannter Name nennt alle)\n"
                    "  --uranian             mit den acht transneptunischen Punkten\n"
                    "  --midpoints           JSON: Halbsummen und Halbsummenbäume\n"
                    "  --dial 90|45|22.5|360 Größe der Scheibe der Halbsummen (Voreinstellung 90)\n"
                    "  --midpoint-orb GRAD   Orbis der Halbsummenbäume (Voreinstellung 1,5)\n\n");
}

bool read(CliContext &ctx, ChartOptions &options)
{
    if (ctx.has(QStringLiteral("zodiac"))) {
        const QString zodiac = ctx.value(QStringLiteral("zodiac")).trimmed().toLower();
        if (zodiac == ZodiacNames::zodiacId(false))
            options.zodiac = Zodiac::Tropical;
        else if (zodiac == ZodiacNames::zodiacId(true))
            options.zodiac = Zodiac::Sidereal;
        else {
            ctx.usageError(Text::tr("--zodiac: \"%1\" ist weder tropical noch sidereal").arg(zodiac));
            return false;
        }
    }
    if (ctx.has(QStringLiteral("ayanamsa"))) {
        int ayanamsa = 0;
        const QString id = ctx.value(QStringLiteral("ayanamsa"));
        if (!ZodiacNames::ayanamsaFromId(id, ayanamsa)) {
            ctx.usageError(Text::tr("--ayanamsa: \"%1\" ist unbekannt; bekannt sind: %2")
                               .arg(id, ZodiacNames::ayanamsaIds().join(QStringLiteral(", "))));
            return false;
        }
        options.ayanamsa = ayanamsa;
        // An ayanamsa asks for the sidereal zodiac unless --zodiac says otherwise.
        if (!ctx.has(QStringLiteral("zodiac")))
            options.zodiac = Zodiac::Sidereal;
    }
    if (ctx.has(QStringLiteral("uranian")))
        options.uranian = true;
    if (ctx.has(QStringLiteral("dial"))) {
        const double size = ctx.number(QStringLiteral("dial"), 0.0, 360.0, options.dialSize);
        if (ctx.failed())
            return false;
        if (!Midpoints::isDialSize(size)) {
            ctx.usageError(Text::tr("--dial: erlaubt sind 90, 45, 22.5 und 360"));
            return false;
        }
        options.dialSize = size;
    }
    if (ctx.has(QStringLiteral("midpoint-orb"))) {
        options.midpointOrb = ctx.number(QStringLiteral("midpoint-orb"), 0.0, MAX_OPTION_ORB, options.midpointOrb);
        if (ctx.failed())
            return false;
    }
    return true;
}

QJsonObject zodiacJson(const Radix &chart)
{
    return {{QStringLiteral("type"), ZodiacNames::zodiacId(chart.sidereal)},
            {QStringLiteral("ayanamsa"),
             chart.sidereal ? QJsonValue(ZodiacNames::ayanamsaId(chart.ayanamsa)) : QJsonValue()},
            {QStringLiteral("value"), chart.sidereal ? QJsonValue(chart.ayanamsaValue) : QJsonValue()}};
}

bool uranianLongitudes(CliContext &ctx, const ChartResult &result, QList<double> &longitudes)
{
    longitudes.clear();
    // A composite has no moment and gets none.
    if (!result.hasMoment)
        return true;
    QString error;
    if (!UranianPoints::compute(result.jd, result.harmonic, longitudes, &error)) {
        ctx.calculationFailure(CliContext::Chart, error);
        return false;
    }
    return true;
}

bool addJson(CliContext &ctx, const ChartResult &result, const ChartOptions &options, QJsonObject &root)
{
    QList<double> uranian;
    if (options.uranian) {
        if (!uranianLongitudes(ctx, result, uranian))
            return false;
        QJsonArray list;
        for (int i = 0; i < uranian.size(); ++i)
            list.append(QJsonObject{{QStringLiteral("name"), UranianPoints::id(i)},
                                    {QStringLiteral("longitude"), uranian.at(i)}});
        root.insert(QStringLiteral("uranian"), list);
    }
    if (!ctx.has(QStringLiteral("midpoints")))
        return true;
    const QList<MidpointPoint> points = Midpoints::points(result.chart, uranian);
    QJsonArray midpoints;
    for (const Midpoint &m : Midpoints::list(points, options.dialSize))
        midpoints.append(QJsonObject{{QStringLiteral("a"), pointJson(points.at(m.a))},
                                     {QStringLiteral("b"), pointJson(points.at(m.b))},
                                     {QStringLiteral("longitude"), m.longitude}});
    root.insert(QStringLiteral("midpoints"), midpoints);
    root.insert(QStringLiteral("dial"), options.dialSize);
    QJsonArray trees;
    for (const MidpointTree &tree : Midpoints::trees(points, options.dialSize, options.midpointOrb)) {
        QJsonArray hits;
        for (const TreeHit &hit : tree.hits)
            hits.append(QJsonObject{{QStringLiteral("a"), pointJson(points.at(hit.a))},
                                    {QStringLiteral("b"), pointJson(points.at(hit.b))},
                                    {QStringLiteral("orb"), hit.orb}});
        trees.append(
            QJsonObject{{QStringLiteral("object"), pointJson(points.at(tree.point))}, {QStringLiteral("hits"), hits}});
    }
    root.insert(QStringLiteral("trees"), trees);
    return true;
}

} // namespace zenta::MethodInput
