#include "FixedStars.h"

#include "CalcLogging.h"
#include "SwissEph.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <swephexp.h>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(FixedStars)
};

const char CATALOGUE_FILE[] = "sefstars.txt";

// Field positions of a catalogue line: name, designation, frame, RA (3),
// declination (3), proper motion (2), radial velocity, parallax, magnitude.
constexpr int FIELD_NAME = 0;
constexpr int FIELD_KEY = 1;
constexpr int FIELD_MAGNITUDE = 13;

// A Bayer designation: Greek letter (two letters, optionally numbered, "ga-2")
// and constellation ("Vel"). The catalogue's points that are no star (the
// galactic poles, "Zero2000", "Test") carry other keys.
bool isStarKey(const QByteArray &key)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z]{2}(-[0-9])?[A-Z][A-Za-z]{2}$"));
    return pattern.match(QString::fromLatin1(key)).hasMatch();
}

struct Catalogue
{
    QList<CatalogueStar> stars;
    QString error;
};

Catalogue readCatalogue()
{
    Catalogue result;
    // The same directories the library searches: the thread's ephemeris
    // path (a list), then the system's files.
    QStringList dirs = swissEph()->getEphePath().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    dirs.append(QStringLiteral(VELMORA_SYSTEM_EPHE_DIR));
    for (const QString &dir : std::as_const(dirs)) {
        QFile file(QDir(dir).filePath(QString::fromLatin1(CATALOGUE_FILE)));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        result.stars = FixedStars::parseCatalogue(file.readAll());
        if (!result.stars.isEmpty()) {
            qCDebug(lcCalc) << "fixed star catalogue" << file.fileName() << result.stars.size() << "stars";
            return result;
        }
    }
    result.error = Text::tr("Kein Fixsternkatalog (%1) in %2 gefunden.")
                       .arg(QString::fromLatin1(CATALOGUE_FILE), dirs.join(QStringLiteral(", ")));
    qCWarning(lcCalc) << result.error;
    return result;
}

const Catalogue &processCatalogue()
{
    // Read once, by whichever thread asks first; a static local is
    // initialised exactly once even when threads ask at the same time.
    static const Catalogue catalogue = readCatalogue();
    return catalogue;
}

} // namespace

const QList<QByteArray> &FixedStars::behenianKeys()
{
    // Algol, Alcyone (Pleiades), Aldebaran, Capella, Sirius, Procyon,
    // Regulus, Alkaid, Algorab, Spica, Arcturus, Alphecca, Antares, Vega,
    // Deneb Algedi.
    static const QList<QByteArray> keys{"bePer", "etTau", "alTau", "alAur", "alCMa", "alCMi", "alLeo", "etUMa",
                                        "deCrv", "alVir", "alBoo", "alCrB", "alSco", "alLyr", "deCap"};
    return keys;
}

QList<CatalogueStar> FixedStars::parseCatalogue(const QByteArray &text)
{
    QList<CatalogueStar> stars;
    QSet<QByteArray> seen;
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() <= FIELD_MAGNITUDE)
            continue;
        const QByteArray key = fields.at(FIELD_KEY).trimmed();
        if (!isStarKey(key) || seen.contains(key))
            continue;
        bool ok = false;
        const double magnitude = fields.at(FIELD_MAGNITUDE).trimmed().toDouble(&ok);
        if (!ok)
            continue;
        const bool behenian = behenianKeys().contains(key);
        if (magnitude >= MAGNITUDE_LIMIT && !behenian)
            continue;
        seen.insert(key);
        stars.append({QString::fromUtf8(fields.at(FIELD_NAME).trimmed()), key, magnitude, behenian});
    }
    return stars;
}

const QList<CatalogueStar> &FixedStars::catalogue()
{
    return processCatalogue().stars;
}

QString FixedStars::catalogueError()
{
    return processCatalogue().error;
}

bool FixedStars::position(const CatalogueStar &star, double jdUt, double &longitude, double &latitude, QString *error)
{
    swissEph(); // the thread's library state, path included
    // A leading comma asks for the designation instead of the name.
    char name[SE_MAX_STNAME * 2 + 1] = {};
    const QByteArray request = ',' + star.key;
    qstrncpy(name, request.constData(), sizeof(name));
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    const int rc = swe_fixstar2_ut(name, jdUt, SEFLG_SWIEPH, xx, serr);
    if (rc < 0) {
        if (error)
            *error = Text::tr("Fixstern %1: %2").arg(star.name, QString::fromLocal8Bit(serr));
        return false;
    }
    longitude = xx[0];
    latitude = xx[1];
    return true;
}

} // namespace zenta
