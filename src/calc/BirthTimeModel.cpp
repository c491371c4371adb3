#include "BirthTimeModel.h"

#include "Calculations.h"
#include "RadixFix.h"

#include <cmath>

namespace zenta {

namespace {
// Typed offsets within this of the computed ones are the same: the offset
// fields show two decimals, so local mean time (+0:39:58) typed as 0,67 h
// is no difference.
constexpr double OFFSET_MATCH_HOURS = 0.01;
} // namespace

BirthTimeModel::BirthTimeModel()
{
    recompute();
}

void BirthTimeModel::load(const RadixFix &fix, const QString &zoneId)
{
    m_loading = true;
    m_date = QDate(fix.jahr, fix.monat, fix.tag);
    short hours = 0;
    short minutes = 0;
    if (std::isfinite(fix.zeit))
        Calculations::decimalToTime(fix.zeit, hours, minutes);
    m_time = QTime(hours % 24, minutes);
    m_longitude = fix.laenge;
    m_zoneId = fix.zoneId.isEmpty() ? zoneId.trimmed() : fix.zoneId.trimmed();
    m_manualZone = double(fix.zeitzone);
    m_manualDst = fix.sommerzeit;
    // Offsets that are what the zone gives for this birth were computed: the
    // person comes back in automatic mode, so that a changed date, time or
    // place recomputes them. Other offsets were typed and stay as they are.
    RadixFix zoned = fix;
    zoned.zoneId = m_zoneId;
    const bool isNew = fix.vorname.isEmpty() && fix.name.isEmpty() && fix.ort.isEmpty();
    m_automatic = isNew || BirthTimeZone::originOf(zoned).source != OffsetSource::Manual;
    recompute();
    // A skipped or repeated hour stays as chosen, without asking again.
    if (!isNew && m_state == State::Ambiguous)
        m_automatic = false;
    m_changed = false;
    m_loading = false;
}

void BirthTimeModel::setDate(const QDate &gregorian)
{
    if (gregorian == m_date)
        return;
    m_date = gregorian;
    markChanged();
    recompute();
}

void BirthTimeModel::setTime(const QTime &time)
{
    const QTime minute(time.hour(), time.minute());
    if (minute == m_time)
        return;
    m_time = minute;
    markChanged();
    recompute();
}

void BirthTimeModel::setLongitude(double degrees)
{
    if (degrees == m_longitude)
        return;
    m_longitude = degrees;
    markChanged();
    recompute();
}

void BirthTimeModel::setZoneId(const QString &tzId)
{
    const QString id = tzId.trimmed();
    if (id == m_zoneId)
        return;
    m_zoneId = id;
    markChanged();
    recompute();
}

void BirthTimeModel::notePlaceChanged()
{
    markChanged();
}

void BirthTimeModel::setManualOffsets(double zone, double dst)
{
    m_manualZone = zone;
    m_manualDst = dst;
}

void BirthTimeModel::setAutomatic(bool on)
{
    if (on == m_automatic)
        return;
    // Leaving automatic mode, the offsets shown so far become the typed ones.
    if (!on && usesComputed()) {
        m_manualZone = m_computed.zeitzone;
        m_manualDst = m_computed.sommerzeit;
    }
    m_automatic = on;
}

void BirthTimeModel::markChanged()
{
    if (!m_loading)
        m_changed = true;
}

void BirthTimeModel::recompute()
{
    m_computed = BirthOffset();
    m_candidates.clear();
    m_error.clear();
    if (m_zoneId.isEmpty()) {
        m_state = State::NoZone;
        m_code = BirthTimeZone::UnknownZone;
        return;
    }
    BirthTimeZone zone(m_zoneId);
    const BirthTimeZone::Resolution resolved =
        zone.resolve(m_date, m_time, m_longitude, BirthTimeZone::Choice::None, m_computed);
    m_code = resolved.code;
    m_error = resolved.reason;
    if (m_code == BirthTimeZone::Ok) {
        m_state = State::Resolved;
    } else if (m_code == BirthTimeZone::Skipped || m_code == BirthTimeZone::Repeated) {
        m_state = State::Ambiguous;
        m_candidates = resolved.candidates;
    } else {
        m_state = State::Failed;
    }
}

bool BirthTimeModel::choose(BirthTimeZone::Choice choice)
{
    if (m_state != State::Ambiguous || m_candidates.size() < 2 || choice == BirthTimeZone::Choice::None)
        return false;
    m_computed = m_candidates.at(choice == BirthTimeZone::Choice::Earlier ? 0 : 1);
    m_state = State::Resolved;
    m_code = BirthTimeZone::Ok;
    m_error.clear();
    m_candidates.clear();
    return true;
}

BirthOffset BirthTimeModel::effective() const
{
    if (usesComputed())
        return m_computed;
    BirthOffset typed;
    typed.zeitzone = m_manualZone;
    typed.sommerzeit = m_manualDst;
    typed.laenge = m_longitude;
    return typed;
}

bool BirthTimeModel::manualDiffers() const
{
    if (m_automatic || m_state != State::Resolved)
        return false;
    return std::fabs(m_manualZone - m_computed.zeitzone) > OFFSET_MATCH_HOURS ||
           std::fabs(m_manualDst - m_computed.sommerzeit) > OFFSET_MATCH_HOURS;
}

bool BirthTimeModel::needsRecomputeQuestion() const
{
    if (m_automatic || !m_changed)
        return false;
    return m_state == State::Ambiguous || manualDiffers();
}

} // namespace zenta
