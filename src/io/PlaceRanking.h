#pragma once

#include <QString>
#include <QStringList>

namespace zenta {

// How a typed place name is compared with the names of a place, and which of
// several hits comes first. The place search of the window and the birth-place
// lookup of velmora-cli both rank through OrteDB::find, which uses these rules:
// a user who types "Mün", "Muenchen", "Munchen" or "Munich" means München, and
// "Frankfurt" means the large city, not the first name in alphabetical order.
namespace PlaceRanking {

// How well a place matches the typed text; a smaller value ranks first.
enum class Match {
    // The typed text is the place's name or one of its other names.
    Exact = 0,
    // The place's own name begins with the typed text.
    NamePrefix = 1,
    // One of its other names (Munich, Moscow) begins with the typed text.
    OtherNamePrefix = 2,
    None = 3,
};

// The form names are compared in: lower case, accents and umlauts reduced to
// their base letter (München -> munchen), ß -> ss, æ -> ae, ø -> o, œ -> oe,
// ł -> l, hyphens as blanks, blanks collapsed. Typed text is folded the same.
QString fold(const QString &name);

// The forms a name is found by: its fold and, for a name with umlauts, the
// German transliteration as well (München -> munchen, muenchen). Never empty
// for a name that is not blank; no form twice.
QStringList keys(const QString &name);

// How the folded typed text matches a place with these name keys and keys of
// its other names.
Match match(const QString &folded, const QStringList &nameKeys, const QStringList &otherKeys);

// True when a hit of this match and population ranks before the other: the
// better match first, then the larger place. Ties are left to the caller
// (alphabetical order there).
inline bool ranksBefore(Match a, qint64 populationA, Match b, qint64 populationB)
{
    if (a != b)
        return int(a) < int(b);
    return populationA > populationB;
}

} // namespace PlaceRanking

} // namespace zenta
