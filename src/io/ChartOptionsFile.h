#pragma once

#include "ChartOptions.h"

#include <QJsonObject>
#include <QString>

namespace zenta {

// The file of the chart-method settings (ChartOptions) in the data directory:
// "velmora-options.json", beside the legacy settings files, whose layout has
// no room for them. JSON, so that a newer version's keys survive an older
// one: writing replaces the keys this version knows and keeps all others.
// Enumerations are stored as lower-case English words ("modern",
// "sidereal"), never by the UI language.
//
// A value that is missing, of the wrong type or out of range keeps its
// default, so that one bad value does not cost the others; the reader then
// names it in *warning. A file that is not JSON at all is an error: it is
// not overwritten by the defaults without the user seeing why.
namespace ChartOptionsFile {

QString fileName();

// Missing file: the defaults, true. Unreadable or not a JSON object: false
// with a German reason in *error; options stay as they were.
bool read(const QString &path, ChartOptions &options, QString *error, QString *warning = nullptr);
// Through AtomicFile: a link or special file at path is refused, and a failed
// write leaves the previous file as it was.
bool write(const QString &path, const ChartOptions &options, QString *error);

// The JSON form, for the file and for velmora-cli's settings output.
QJsonObject toJson(const ChartOptions &options);
// Reads the keys of object over options; names the values it refused in
// *warning (German, one per line).
void fromJson(const QJsonObject &object, ChartOptions &options, QString *warning = nullptr);

} // namespace ChartOptionsFile
} // namespace zenta
