#include "AnalysisOutput.h"

#include "AnalysisNames.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "CliFormat.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <cmath>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(AnalysisOutput)
};

QJsonValue indexOrNull(int index)
{
    return index >= 0 ? QJsonValue(index) : QJsonValue();
}

QString bodyList(const QList<int> &bodies)
{
    QStringList names;
    for (int b : bodies)
        names.append(CliFormat::bodyName(b));
    return names.join(QStringLiteral(", "));
}

QString objectName(int object)
{
    if (object == STAR_OBJECT_ASC)
        return Text::tr("Aszendent");
    if (object == STAR_OBJECT_MC)
        return Text::tr("Medium Coeli");
    return CliFormat::bodyName(object);
}

// A lot's line: longitude in its sign and the house it falls in.
QString lotLine(const QString &name, double longitude, const Radix &chart)
{
    return QStringLiteral("  %1 %2 %3\n")
        .arg(name, -11)
        .arg(CliFormat::longitude(longitude), -24)
        .arg(Text::tr("Haus %1").arg(ChartCalc::houseOf(chart, longitude) + 1));
}

} // namespace

void AnalysisOutput::addJson(QJsonObject &root, const ChartAnalysis &analysis)
{
    QJsonArray bodies = root.value(QStringLiteral("bodies")).toArray();
    for (int i = 0; i < bodies.size() && i < analysis.declinations.size(); ++i) {
        QJsonObject body = bodies.at(i).toObject();
        const Declination &row = analysis.declinations.at(i);
        body.insert(QStringLiteral("latitude"), row.latitude);
        body.insert(QStringLiteral("speed"), row.speed);
        body.insert(QStringLiteral("declination"), row.declination);
        body.insert(QStringLiteral("outOfBounds"), row.outOfBounds);
        bodies[i] = body;
    }
    root.insert(QStringLiteral("bodies"), bodies);

    QJsonArray patterns;
    for (const AspectPattern &p : analysis.patterns) {
        QJsonArray members;
        for (int b : p.bodies)
            members.append(b);
        patterns.append(QJsonObject{{QStringLiteral("type"), AnalysisNames::patternId(p.type)},
                                    {QStringLiteral("bodies"), members},
                                    {QStringLiteral("partOf"), indexOrNull(p.partOf)}});
    }
    root.insert(QStringLiteral("patterns"), patterns);

    QJsonArray parallels;
    for (const Parallel &p : analysis.parallels)
        parallels.append(QJsonObject{{QStringLiteral("body1"), p.body1},
                                     {QStringLiteral("body2"), p.body2},
                                     {QStringLiteral("kind"), AnalysisNames::parallelId(p.kind)},
                                     {QStringLiteral("orb"), p.orb}});
    root.insert(QStringLiteral("parallels"), parallels);

    QJsonArray dignities;
    for (const DignityRow &d : analysis.dignities)
        dignities.append(QJsonObject{{QStringLiteral("body"), d.body},
                                     {QStringLiteral("dignity"), AnalysisNames::dignityId(d.dignity)},
                                     {QStringLiteral("dispositor"), d.dispositor}});
    root.insert(QStringLiteral("dignities"), dignities);
    root.insert(QStringLiteral("finalDispositor"), indexOrNull(analysis.finalDispositor));
    QJsonArray receptions;
    for (const auto &r : analysis.mutualReceptions)
        receptions.append(QJsonArray{r.first, r.second});
    root.insert(QStringLiteral("mutualReceptions"), receptions);

    root.insert(QStringLiteral("lots"), QJsonObject{{QStringLiteral("sect"), AnalysisNames::sectId(analysis.lots.day)},
                                                    {QStringLiteral("fortune"), analysis.lots.fortune},
                                                    {QStringLiteral("spirit"), analysis.lots.spirit}});

    QJsonArray stars;
    for (const FixedStarHit &star : analysis.fixedStars) {
        QJsonArray contacts;
        for (const StarContact &c : star.contacts) {
            QJsonValue object = c.object;
            if (c.object == STAR_OBJECT_ASC)
                object = QStringLiteral("asc");
            else if (c.object == STAR_OBJECT_MC)
                object = QStringLiteral("mc");
            contacts.append(QJsonObject{{QStringLiteral("object"), object}, {QStringLiteral("orb"), c.orb}});
        }
        stars.append(QJsonObject{{QStringLiteral("name"), star.name},
                                 {QStringLiteral("longitude"), star.longitude},
                                 {QStringLiteral("latitude"), star.latitude},
                                 {QStringLiteral("magnitude"), star.magnitude},
                                 {QStringLiteral("conjunctions"), contacts}});
    }
    root.insert(QStringLiteral("fixedStars"), stars);
}

QString AnalysisOutput::toText(const ChartAnalysis &analysis, const Radix &chart)
{
    const QString none = Text::tr("  keine\n");
    QString text;

    text += Text::tr("\nFiguren:\n");
    for (const AspectPattern &p : analysis.patterns) {
        text += QStringLiteral("  %1 %2").arg(AnalysisNames::patternName(p.type), -20).arg(bodyList(p.bodies));
        if (p.partOf >= 0)
            text += Text::tr(" (Teil von: %1 %2)")
                        .arg(AnalysisNames::patternName(analysis.patterns.at(p.partOf).type),
                             bodyList(analysis.patterns.at(p.partOf).bodies));
        text += QLatin1Char('\n');
    }
    if (analysis.patterns.isEmpty())
        text += none;

    text += Text::tr("\nDeklinationen (Schiefe der Ekliptik %1°):\n").arg(CliFormat::number(analysis.obliquity, 4));
    for (int i = 0; i < analysis.declinations.size(); ++i) {
        const Declination &row = analysis.declinations.at(i);
        text += Text::tr("  %1 Breite %2° Geschwindigkeit %3°/Tag Deklination %4°%5\n")
                    .arg(CliFormat::bodyName(i), -11)
                    .arg(CliFormat::number(row.latitude, 4), 8)
                    .arg(CliFormat::number(row.speed, 4), 8)
                    .arg(CliFormat::number(row.declination, 4), 8)
                    .arg(row.outOfBounds ? QStringLiteral(" ") + AnalysisNames::outOfBoundsName() : QString());
    }
    text += Text::tr("\nParallelen:\n");
    for (const Parallel &p : analysis.parallels)
        text += Text::tr("  %1 %2 %3 Orbis %4°\n")
                    .arg(CliFormat::bodyName(p.body1), -11)
                    .arg(AnalysisNames::parallelName(p.kind), -15)
                    .arg(CliFormat::bodyName(p.body2), -11)
                    .arg(CliFormat::number(p.orb, 2));
    if (analysis.parallels.isEmpty())
        text += none;

    text += Text::tr("\nWürden und Dispositoren:\n");
    for (const DignityRow &d : analysis.dignities)
        text += Text::tr("  %1 %2 Dispositor %3\n")
                    .arg(CliFormat::bodyName(d.body), -11)
                    .arg(AnalysisNames::dignityName(d.dignity), -10)
                    .arg(CliFormat::bodyName(d.dispositor));
    text +=
        Text::tr("  Enddispositor: %1\n")
            .arg(analysis.finalDispositor >= 0 ? CliFormat::bodyName(analysis.finalDispositor) : Text::tr("keiner"));
    QStringList receptions;
    for (const auto &r : analysis.mutualReceptions)
        receptions.append(QStringLiteral("%1 – %2").arg(CliFormat::bodyName(r.first), CliFormat::bodyName(r.second)));
    text += Text::tr("  Gegenseitige Rezeption: %1\n")
                .arg(receptions.isEmpty() ? Text::tr("keine") : receptions.join(QStringLiteral(", ")));

    text += Text::tr("\nLose (%1):\n").arg(AnalysisNames::sectName(analysis.lots.day));
    text += lotLine(AnalysisNames::fortuneName(), analysis.lots.fortune, chart);
    text += lotLine(AnalysisNames::spiritName(), analysis.lots.spirit, chart);

    text += Text::tr("\nFixsterne:\n");
    for (const FixedStarHit &star : analysis.fixedStars) {
        QStringList contacts;
        for (const StarContact &c : star.contacts)
            contacts.append(Text::tr("%1 (Orbis %2°)").arg(objectName(c.object), CliFormat::number(c.orb, 2)));
        text += Text::tr("  %1 %2 Größe %3: %4\n")
                    .arg(star.name, -18)
                    .arg(CliFormat::longitude(star.longitude), -24)
                    .arg(CliFormat::number(star.magnitude, 2))
                    .arg(contacts.join(QStringLiteral(", ")));
    }
    if (!analysis.fixedStarError.isEmpty())
        text += QStringLiteral("  %1\n").arg(analysis.fixedStarError);
    else if (analysis.fixedStars.isEmpty())
        text += none;
    return text;
}

} // namespace zenta
