#pragma once

#include <QJsonObject>
#include <QString>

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
// QSettings INI file (written atomically through a temporary file); it also
// holds the wheel style, which zentaini.dat has no room for. A data directory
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
// that is no description.
QString toText(const QJsonObject &description);
QJsonObject fromText(const QString &text);

} // namespace ChartSession
} // namespace zenta
