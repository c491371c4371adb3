#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace zenta {

// One star of the catalogue the analysis looks at.
struct CatalogueStar
{
    QString name;   // traditional name, as the catalogue's first line of the star gives it
    QByteArray key; // Bayer designation ("alTau"): what the library is asked for
    double magnitude = 0.0;
    bool behenian = false;
};

// The stars of the ephemeris library's catalogue (sefstars.txt) brighter
// than magnitude 2.0 plus the fifteen Behenian stars, read once per process.
namespace FixedStars {

constexpr double MAGNITUDE_LIMIT = 2.0;

// The stars a catalogue text names, each once (the file lists many stars
// again under their Indian or other names), in the file's order. Entries
// that are no star (the galactic poles, test points) are left out.
QList<CatalogueStar> parseCatalogue(const QByteArray &text);

// The Bayer designations of the fifteen Behenian stars.
const QList<QByteArray> &behenianKeys();

// The catalogue of this process, read the first time it is asked for from
// the ephemeris directory of the calling thread or the system's. Empty,
// with error() saying why, when no file could be read.
const QList<CatalogueStar> &catalogue();
QString catalogueError();

// Position of date (ecliptic longitude and latitude, degrees) of a star at a
// moment (Julian day, universal time) from the library, computed on the
// calling thread. False, with the library's words in error, when it fails.
bool position(const CatalogueStar &star, double jdUt, double &longitude, double &latitude, QString *error = nullptr);

} // namespace FixedStars

} // namespace zenta
