#pragma once

#include "AuInit.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zenta {

class Radix;
struct AuInit;
struct ChartRequest;
struct ChartResult;

// Charts as the session and the "Zuletzt geöffnet" list keep them: the birth
// data of the person (and of the second person, or the transit moment) with
// chart type and house system, enough to compute the chart again. Positions
// are not kept: a chart comes back computed by the same rules as when it was
// opened, with the orbs in force at that time of the restart.
//
// Where it lives: the companion file "velmora.ini" in the data directory,
// beside the legacy files, whose layout stays exactly as it is. It is a
// QSettings INI file; it also holds the wheel style, which zentaini.dat has
// no room for. It is read and written by the rules of every data file (see
// readFile and writeFile), never by QSettings on the file itself. A data directory
// moved to another machine takes its open charts with it; deleting the file
// only forgets them.
namespace ChartSession {

// File name of the companion file inside the data directory.
QString fileName();

// Birth chart, synastry and transit charts; other kinds are not kept.
bool canDescribe(const Radix &chart);
QJsonObject describe(const Radix &chart);

// Computes the chart a description names. False, with a German text in
// *error, when the description is damaged or the computation fails.
bool rebuild(const QJsonObject &description, const AuInit &settings, Radix &chart, QString *error);

// A technique chart (progression, solar arc, a return, composite, Davison):
// its request, from which the chart is computed again.
QJsonObject describeTechnique(const ChartRequest &request);
bool isTechnique(const QJsonObject &description);
// Computes the technique chart a description names. False, with a German text
// in *error, when the description is damaged or the computation fails.
bool rebuildTechnique(const QJsonObject &description, const AuInit &settings, ChartRequest &request,
                      ChartResult &result, QString *error);

// Compact one-line text of a description, and back; an empty object for text
// that is no description, or longer than MaxDescriptionChars.
QString toText(const QJsonObject &description);
QJsonObject fromText(const QString &text);

// A description holds two persons' birth data, whose texts are at most
// PersonDB::MaxRecordStringBytes long each; anything longer is no description
// and is dropped before it is parsed.
inline constexpr int MaxDescriptionChars = 16 * 1024;

// The keys and values of the session file at path (QSettings INI format).
// The file is read as every data file is (SafeFile::read): a FIFO, device or
// directory at the name, or a file larger than SafeFile::MaxSettingsFileBytes,
// is not read; false then with the reason in *error. No file is an empty
// session (true).
bool readFile(const QString &path, QVariantMap &values, QString *error);
// Writes values over the keys of the file at path, keeping its other keys,
// through AtomicFile: a link or a special file at the name is refused, and a
// failed write leaves the old file as it was. A file that could not be read
// (too large, damaged) is replaced: it holds nothing but a former session.
bool writeFile(const QString &path, const QVariantMap &values, QString *error);

// The session the companion file keeps: the open chart tabs in their order,
// which of them is current, the recently opened charts and the wheel style.
struct State
{
    // False when the file holds no session (no file, or no keys): nothing
    // of the program's state is to be taken from it then.
    bool stored = false;
    // One description per tab; an entry that is no description stays empty,
    // so that current keeps its place.
    QList<QJsonObject> tabs;
    int current = -1;
    QList<QJsonObject> recent; // most recent first, at most MaxRecent
    // A new installation (no session yet) starts in the modern look; a stored
    // session keeps the look it names, and one written before there was a
    // choice keeps the classic look.
    int wheelStyle = RADIX_STIL_MODERN;
};

inline constexpr int MaxRecent = 10;

// The description of an open chart: its technique request when it has one,
// else the chart; an empty object for a chart that is not kept.
QJsonObject describeTab(const Radix &chart, const ChartRequest *technique);

// The session of the companion file at path. False, with the reason in
// *error, when the file cannot be read (see readFile); state stays empty.
bool load(const QString &path, State &state, QString *error);
// Writes state into the companion file at path (see writeFile).
bool save(const QString &path, const State &state, QString *error);

// Puts chart first in recent, once, keeping at most MaxRecent entries; a
// chart that cannot be described is left out.
void remember(QList<QJsonObject> &recent, const Radix &chart);
// The menu titles of recent: who, and for a synastry the second person, for
// a transit the transit date.
QStringList recentTitles(const QList<QJsonObject> &recent);

} // namespace ChartSession
} // namespace zenta
