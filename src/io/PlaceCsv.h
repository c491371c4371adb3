#pragma once

#include <QString>

namespace zenta {

class OrteDB;

// Import of a gazetteer in CSV form into the place database.
//
// The file is UTF-8 with the header line "name,country,latitude,longitude,zone"
// and one place per line; fields are separated by commas and may be enclosed
// in double quotes (a doubled quote inside stands for one quote). latitude is
// north positive, longitude east positive, zone the standard time offset in
// hours east of Greenwich (no summer time). An optional sixth column "tz"
// holds the place's IANA time-zone id; a place without one gets the zone of
// the nearest place of zoneReference (the bundled places) of the same country,
// or, without a reference, of db itself (OrteDB::add).
//
// Every valid row is appended to db with OrteDB::add; the caller saves. A row
// is skipped (and counted in *skipped) when it has not five fields, a number
// does not parse or lies outside its range (latitude -90..90, longitude
// -180..180, zone -12..14), its name is empty or cannot be written in
// Latin-1 even after transliteration, or its name or country code holds a
// control character.
//
// A quote still open at the end of the file would have swallowed every row
// after it: the import is then refused as a whole (-1, nothing added) with the
// line of that quote in *error. The file must be a regular file of at most
// SafeFile::MaxCsvFileBytes.
//
// A row whose tz id QTimeZone does not know is skipped as well.
//
// Returns the number of places added, or -1 when the file cannot be read or
// its header is not the expected one (then *error says why in German).
int importPlacesCsv(const QString &csvPath, OrteDB &db, QString *error = nullptr, int *skipped = nullptr,
                    const OrteDB *zoneReference = nullptr);

// The place name in characters Latin-1 can hold: characters outside Latin-1
// are replaced by their base letter (Ł -> L, ő -> o, ș -> s) or a common
// transliteration (œ -> oe); returns an empty string when a character has
// none, so that no name is ever written with "?".
QString latin1PlaceName(const QString &name);

} // namespace zenta
