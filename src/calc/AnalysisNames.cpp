#include "AnalysisNames.h"

#include <QCoreApplication>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(AnalysisNames)
};

} // namespace

QString AnalysisNames::patternId(PatternType type)
{
    switch (type) {
    case PatternType::GrandTrine: return QStringLiteral("grand-trine");
    case PatternType::TSquare: return QStringLiteral("t-square");
    case PatternType::GrandCross: return QStringLiteral("grand-cross");
    case PatternType::Yod: return QStringLiteral("yod");
    case PatternType::Kite: return QStringLiteral("kite");
    case PatternType::MysticRectangle: return QStringLiteral("mystic-rectangle");
    case PatternType::Stellium: return QStringLiteral("stellium");
    }
    return QString();
}

QString AnalysisNames::patternName(PatternType type)
{
    switch (type) {
    case PatternType::GrandTrine: return Text::tr("Großes Trigon");
    case PatternType::TSquare: return Text::tr("T-Quadrat");
    case PatternType::GrandCross: return Text::tr("Großes Kreuz");
    case PatternType::Yod: return Text::tr("Yod");
    case PatternType::Kite: return Text::tr("Drachen");
    case PatternType::MysticRectangle: return Text::tr("Mystisches Rechteck");
    case PatternType::Stellium: return Text::tr("Stellium");
    }
    return QString();
}

QString AnalysisNames::parallelId(ParallelKind kind)
{
    return kind == ParallelKind::Parallel ? QStringLiteral("parallel") : QStringLiteral("contraparallel");
}

QString AnalysisNames::parallelName(ParallelKind kind)
{
    return kind == ParallelKind::Parallel ? Text::tr("Parallel") : Text::tr("Kontraparallel");
}

QString AnalysisNames::dignityId(Dignity dignity)
{
    switch (dignity) {
    case Dignity::Domicile: return QStringLiteral("domicile");
    case Dignity::Exaltation: return QStringLiteral("exaltation");
    case Dignity::Detriment: return QStringLiteral("detriment");
    case Dignity::Fall: return QStringLiteral("fall");
    case Dignity::Peregrine: return QStringLiteral("peregrine");
    }
    return QString();
}

QString AnalysisNames::dignityName(Dignity dignity)
{
    switch (dignity) {
    case Dignity::Domicile: return Text::tr("Domizil");
    case Dignity::Exaltation: return Text::tr("Erhöhung");
    case Dignity::Detriment: return Text::tr("Exil");
    case Dignity::Fall: return Text::tr("Fall");
    case Dignity::Peregrine: return Text::tr("peregrin");
    }
    return QString();
}

QString AnalysisNames::sectId(bool day)
{
    return day ? QStringLiteral("day") : QStringLiteral("night");
}

QString AnalysisNames::sectName(bool day)
{
    return day ? Text::tr("Taghoroskop") : Text::tr("Nachthoroskop");
}

QString AnalysisNames::fortuneName()
{
    return Text::tr("Glückspunkt");
}

QString AnalysisNames::spiritName()
{
    return Text::tr("Geistpunkt");
}

QString AnalysisNames::outOfBoundsName()
{
    return Text::tr("außerhalb der Grenzen");
}

} // namespace zenta
