#pragma once

#include "BirthTimeZone.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace zenta {

struct RadixFix;

// The decisions about a birth's zone and summer time, shared by the person
// dialog and velmora-cli, so that both take the same ones:
//  - automatic mode: the offsets are computed from the IANA zone for the local
//    birth time and recomputed whenever date, time, longitude or zone change;
//  - manual mode: the typed offsets stay; a difference from the computed ones
//    is only pointed out, and after a change of date, time or place the user
//    is to be asked whether to recompute;
//  - a local time that was skipped or repeated is never resolved silently: it
//    waits for choose().
// A stored person comes back in automatic mode exactly when its offsets are
// what its zone gives; a new person starts in automatic mode.
class BirthTimeModel
{
public:
    enum class State {
        NoZone,    // no zone id: nothing to compute from
        Failed,    // unknown zone or input that cannot be resolved
        Resolved,  // computed() holds the zone's offsets
        Ambiguous, // skipped or repeated hour: candidates() holds both
    };

    // A new person: automatic mode, no zone.
    BirthTimeModel();

    // Takes a stored person over. zoneId stands in for the record's own when
    // that is empty (a stored record keeps no id; its place gives one). The
    // mode follows the origin of the stored offsets; a skipped or repeated
    // hour that was chosen once stays chosen (manual). Clears the change mark.
    void load(const RadixFix &fix, const QString &zoneId);

    // The inputs the offsets depend on. A value that differs from the one
    // held recomputes and marks the birth data as changed.
    void setDate(const QDate &gregorian);
    void setTime(const QTime &time);
    void setLongitude(double degrees);
    void setZoneId(const QString &tzId);
    // Place data that do not change the offsets but are part of the place:
    // in manual mode their change asks as well.
    void notePlaceChanged();
    // The offsets as typed (manual mode); ignored for the result in automatic
    // mode while the zone resolves.
    void setManualOffsets(double zone, double dst);

    void setAutomatic(bool on);
    bool isAutomatic() const { return m_automatic; }

    QString zoneId() const { return m_zoneId; }
    State state() const { return m_state; }
    // The resolution's code (BirthTimeZone::Code) and its German reason.
    int code() const { return m_code; }
    QString errorText() const { return m_error; }
    // What the zone gives for the birth; valid in state Resolved.
    BirthOffset computed() const { return m_computed; }
    // Before and after the change, in state Ambiguous.
    QList<BirthOffset> candidates() const { return m_candidates; }

    // Resolves a skipped or repeated hour to the offset before (Earlier) or
    // after (Later) the change; false when there is nothing to choose.
    bool choose(BirthTimeZone::Choice choice);

    // The offsets a save stores: in automatic mode the computed ones exactly
    // (local mean time has seconds no field shows), else the typed ones.
    // In automatic mode without a result the typed ones stand.
    BirthOffset effective() const;
    // Whether the automatic result is in effect.
    bool usesComputed() const { return m_automatic && m_state == State::Resolved; }
    // In manual mode: the typed offsets differ from the computed ones by more
    // than the fields round.
    bool manualDiffers() const;

    // Date, time or place changed since load() or the last keep().
    bool birthDataChanged() const { return m_changed; }
    // Manual mode, the birth data changed and the zone now gives other
    // offsets (or an unclear hour): the user is to be asked whether to
    // recompute.
    bool needsRecomputeQuestion() const;
    // The user keeps the typed offsets: no question until the next change.
    void keepManual() { m_changed = false; }

private:
    void recompute();
    void markChanged();

    QDate m_date;
    QTime m_time;
    double m_longitude = 0.0;
    QString m_zoneId;
    double m_manualZone = 0.0;
    double m_manualDst = 0.0;
    bool m_automatic = true;
    bool m_changed = false;
    bool m_loading = false;

    State m_state = State::NoZone;
    int m_code = BirthTimeZone::UnknownZone;
    QString m_error;
    BirthOffset m_computed;
    QList<BirthOffset> m_candidates;
};

} // namespace zenta
