#include "BirthTimeZone.h"
#include "DateText.h"

#include "CalcLogging.h"
#include "Calculations.h"
#include "EchoText.h"
#include "TimeScale.h"

#include <QCalendar>
#include <QCoreApplication>
#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zenta {

namespace {

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(BirthTimeZone)
};

// tz gives every change of a zone; two days on each side of a local time hold
// every change that can make that clock time skipped or repeated.
constexpr qint64 SEARCH_WINDOW = 2 * 86400;

// German names of the abbreviations a German-speaking user expects.
QString germanAbbreviation(const QString &abbreviation)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("CET"), QStringLiteral("MEZ")},    {QStringLiteral("CEST"), QStringLiteral("MESZ")},
        {QStringLiteral("CEMT"), QStringLiteral("MEHSZ")}, {QStringLiteral("EET"), QStringLiteral("OEZ")},
        {QStringLiteral("EEST"), QStringLiteral("OESZ")},  {QStringLiteral("WET"), QStringLiteral("WEZ")},
        {QStringLiteral("WEST"), QStringLiteral("WESZ")},
    };
    return names.value(abbreviation, abbreviation);
}

QString longitudeText(double laenge)
{
    const double a = std::fabs(laenge);
    int deg = int(a);
    int min = int(std::lround((a - deg) * 60.0));
    if (min == 60) {
        ++deg;
        min = 0;
    }
    return QStringLiteral("%1°%2' %3")
        .arg(deg)
        .arg(min, 2, 10, QLatin1Char('0'))
        .arg(laenge < 0 ? Text::tr("West") : Text::tr("Ost"));
}

} // namespace

qint64 BirthOffset::totalSeconds() const
{
    return std::llround(totalHours() * 3600.0);
}

QString BirthOffset::describe() const
{
    switch (source) {
    case OffsetSource::Manual: return Text::tr("von Hand eingegeben");
    case OffsetSource::Lmt: return Text::tr("Ortszeit von %1").arg(longitudeText(laenge));
    case OffsetSource::Tz: break;
    }
    // The German names only where the program speaks German; tz's own otherwise.
    const bool german = BirthTimeZone::numberLocale().language() == QLocale::German;
    const QString abbr = german ? germanAbbreviation(abbreviation) : abbreviation;
    QString kind;
    if (sommerzeit >= 1.5)
        kind = Text::tr("doppelte Sommerzeit");
    else if (sommerzeit > 0.0)
        kind = Text::tr("Sommerzeit");
    else
        kind = Text::tr("Normalzeit");
    return abbr.isEmpty() ? Text::tr("%1, %2").arg(tzId, kind) : Text::tr("%1, %2 (%3)").arg(tzId, kind, abbr);
}

BirthTimeZone::BirthTimeZone(const QString &tzId)
    : m_id(tzId.trimmed())
{
    m_valid = isKnownId(m_id);
}

bool BirthTimeZone::isKnownId(const QString &tzId)
{
    if (tzId.isEmpty())
        return false;
    static QHash<QString, bool> known;
    auto it = known.constFind(tzId);
    if (it != known.constEnd())
        return *it;
    const bool ok = QTimeZone::isTimeZoneIdAvailable(tzId.toUtf8()) && QTimeZone(tzId.toUtf8()).isValid();
    known.insert(tzId, ok);
    return ok;
}

QStringList BirthTimeZone::availableIds()
{
    QStringList ids;
    const QList<QByteArray> raw = QTimeZone::availableTimeZoneIds();
    for (const QByteArray &id : raw) {
        // Only region ids ("Europe/Berlin"): the bare abbreviation zones and the
        // fixed "UTC+01:00" forms tell the user nothing about a place.
        if (id.contains('/') && !id.startsWith("Etc/"))
            ids.append(QString::fromUtf8(id));
    }
    ids.sort();
    return ids;
}

namespace {
// Stored offsets that lie this close to a computed one are that one: the
// dialog stores computed values exactly, local mean time in whole seconds.
constexpr double ORIGIN_MATCH_HOURS = 1.0 / 3600.0;

bool sameOffsets(const BirthOffset &computed, const RadixFix &fix)
{
    return std::fabs(computed.zeitzone - double(fix.zeitzone)) < ORIGIN_MATCH_HOURS &&
           std::fabs(computed.sommerzeit - fix.sommerzeit) < ORIGIN_MATCH_HOURS;
}
} // namespace

BirthOffset BirthTimeZone::originOf(const RadixFix &fix)
{
    BirthOffset origin;
    origin.zeitzone = double(fix.zeitzone);
    origin.sommerzeit = fix.sommerzeit;
    origin.laenge = fix.laenge;
    const QDate date(fix.jahr, fix.monat, fix.tag);
    BirthTimeZone zone(fix.zoneId);
    if (zone.isValid() && date.isValid() && std::isfinite(fix.zeit)) {
        short hours = 0;
        short minutes = 0;
        Calculations::decimalToTime(fix.zeit, hours, minutes);
        BirthOffset computed;
        const Resolution resolved = zone.resolve(date, QTime(hours % 24, minutes), fix.laenge, Choice::None, computed);
        QList<BirthOffset> candidates = resolved.candidates;
        if (resolved.code == Ok)
            candidates << computed;
        for (const BirthOffset &candidate : std::as_const(candidates)) {
            if (!sameOffsets(candidate, fix))
                continue;
            BirthOffset found = candidate;
            found.zeitzone = origin.zeitzone;
            found.sommerzeit = origin.sommerzeit;
            return found;
        }
    }
    // Without a zone, local mean time is still recognised by its number.
    BirthOffset lmt;
    lmt.zeitzone = fix.laenge / 15.0;
    if (std::isfinite(fix.laenge) && sameOffsets(lmt, fix)) {
        origin.source = OffsetSource::Lmt;
        origin.abbreviation = QStringLiteral("LMT");
    }
    return origin;
}

QLocale BirthTimeZone::numberLocale()
{
    // The same locale as the input fields: the numbers follow the program's
    // language, not the system locale.
    QLocale locale(
        QCoreApplication::translate("InputField", "de_DE", "locale of the numbers in input fields and lists"));
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QList<BirthTimeLine> BirthTimeZone::timeLines(const RadixFix &fix)
{
    const BirthOffset origin = originOf(fix);
    QList<BirthTimeLine> lines;
    lines.append({Text::tr("Zeitzone"), TimeScale::formatOffset(origin.zeitzone)});
    lines.append({Text::tr("Sommerzeit", "label of the summer-time row of the birth data"),
                  TimeScale::formatOffset(origin.sommerzeit)});
    // The origin on a row of its own: "Europe/Berlin, doppelte Sommerzeit (MEHSZ)"
    // beside the offset would be too long for the side panel.
    lines.append({Text::tr("Verschiebung gesamt"), TimeScale::formatOffset(origin.totalHours())});
    lines.append({Text::tr("Herkunft"), origin.describe()});
    // Universal time to the second: local mean time has seconds.
    const QDate date(fix.jahr, fix.monat, fix.tag);
    const qint64 localSeconds = std::llround(fix.zeit * 3600.0);
    if (date.isValid() && std::isfinite(fix.zeit) && std::isfinite(origin.totalHours())) {
        const QDateTime local(date, QTime(0, 0), Qt::UTC);
        const QDateTime ut = local.addSecs(localSeconds - origin.totalSeconds());
        lines.append({Text::tr("Weltzeit (UT)"),
                      ut.time().second() != 0 ? DateText::dateTimeSeconds(ut) : DateText::dateTime(ut)});
    }
    return lines;
}

QString BirthTimeZone::candidatesText(int code, const QList<BirthOffset> &candidates)
{
    if (candidates.size() < 2)
        return QString();
    const QString a = QStringLiteral("%1 (%2)").arg(TimeScale::formatOffset(candidates.at(0).totalHours()),
                                                    candidates.at(0).describe());
    const QString b = QStringLiteral("%1 (%2)").arg(TimeScale::formatOffset(candidates.at(1).totalHours()),
                                                    candidates.at(1).describe());
    if (code == Skipped)
        return Text::tr("Diese Uhrzeit gab es nicht: die Uhr wurde vorgestellt. Möglich sind die Verschiebung vor der "
                        "Umstellung %1 oder danach %2.")
            .arg(a, b);
    return Text::tr("Diese Uhrzeit gab es zweimal: die Uhr wurde zurückgestellt. Möglich sind die Verschiebung vor der "
                    "Umstellung %1 (die frühere Stunde) oder danach %2 (die spätere).")
        .arg(a, b);
}

BirthTimeZone::Data BirthTimeZone::dataAt(qint64 utcSecs, double laenge) const
{
    const QTimeZone zone(m_id.toUtf8());
    const QDateTime at = QDateTime::fromSecsSinceEpoch(utcSecs, Qt::UTC);
    QTimeZone::OffsetData od = zone.offsetData(at);
    if (od.offsetFromUtc == std::numeric_limits<int>::min() ||
        od.standardTimeOffset == std::numeric_limits<int>::min()) {
        // Zones that never changed their clock ("UTC", "UTC+14:00") have no
        // transition to report their offset by, and Qt answers offsetData()
        // with its "invalid" marker (INT_MIN seconds) for them; their fixed
        // offset comes through the plain accessors.
        od.offsetFromUtc = zone.offsetFromUtc(at);
        od.standardTimeOffset = zone.standardTimeOffset(at);
        od.abbreviation = zone.abbreviation(at);
    }
    Data d;
    d.abbreviation = od.abbreviation;
    if (od.abbreviation == QLatin1String("LMT")) {
        // tz's LMT is the mean time of the zone's main city; the birthplace kept
        // its own, longitude / 15 hours (Ulm 1879: +0:39:58, not Berlin's +0:53:28).
        d.lmt = true;
        d.offset = std::llround(laenge * 240.0);
        d.standard = d.offset;
    } else {
        d.offset = od.offsetFromUtc;
        d.standard = od.standardTimeOffset;
    }
    return d;
}

BirthOffset BirthTimeZone::toBirthOffset(const Data &d, double laenge) const
{
    BirthOffset o;
    o.tzId = m_id;
    o.abbreviation = d.abbreviation;
    o.laenge = laenge;
    if (d.lmt) {
        o.source = OffsetSource::Lmt;
        o.zeitzone = laenge / 15.0;
        o.sommerzeit = 0.0;
    } else {
        o.source = OffsetSource::Tz;
        o.zeitzone = double(d.standard) / 3600.0;
        o.sommerzeit = double(d.offset - d.standard) / 3600.0;
    }
    return o;
}

BirthTimeZone::Resolution BirthTimeZone::resolve(const QDate &date, const QTime &time, double laenge, Choice choice,
                                                 BirthOffset &out) const
{
    Resolution result;
    if (!m_valid) {
        result.code = UnknownZone;
        result.reason = Text::tr("Unbekannte Zeitzone: „%1“").arg(echoText(m_id));
        return result;
    }
    if (!date.isValid() || !time.isValid() || !std::isfinite(laenge) || laenge < -180.0 || laenge > 180.0) {
        result.code = InvalidInput;
        result.reason = Text::tr("Ungültiges Datum, Uhrzeit oder Länge");
        return result;
    }
    // The clock reading counted as if it were UTC; a moment t belongs to it
    // when t + offset(t) equals it.
    const qint64 local = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();

    // Every offset in force near that clock time: the one before the window
    // and the one after each change in it.
    QList<Data> offsets;
    offsets.append(dataAt(local - SEARCH_WINDOW, laenge));
    const QTimeZone zone(m_id.toUtf8());
    const auto changes = zone.transitions(QDateTime::fromSecsSinceEpoch(local - SEARCH_WINDOW, Qt::UTC),
                                          QDateTime::fromSecsSinceEpoch(local + SEARCH_WINDOW, Qt::UTC));
    QList<qint64> changeAt;
    for (const QTimeZone::OffsetData &change : changes) {
        const qint64 at = change.atUtc.toSecsSinceEpoch();
        changeAt.append(at);
        offsets.append(dataAt(at, laenge));
    }

    QList<qint64> moments;
    QList<Data> matches;
    for (const Data &d : std::as_const(offsets)) {
        const qint64 utc = local - d.offset;
        const Data there = dataAt(utc, laenge);
        if (there.offset == d.offset && !moments.contains(utc)) {
            moments.append(utc);
            matches.append(there);
        }
    }

    if (matches.size() == 1) {
        out = toBirthOffset(matches.first(), laenge);
        return result;
    }

    int code = Ok;
    Data before;
    Data after;
    if (matches.size() >= 2) {
        // Clock put back: the earlier moment is the one before the change.
        code = Repeated;
        const int first = moments.at(0) < moments.at(1) ? 0 : 1;
        before = matches.at(first);
        after = matches.at(1 - first);
    } else {
        // Clock put forward: the change whose skipped span holds the clock time.
        code = Skipped;
        bool found = false;
        for (qint64 at : std::as_const(changeAt)) {
            const Data b = dataAt(at - 1, laenge);
            const Data a = dataAt(at, laenge);
            if (local >= at + b.offset && local < at + a.offset) {
                before = b;
                after = a;
                found = true;
                break;
            }
        }
        if (!found) {
            // Can only happen if the tz data contradicts itself.
            result.code = InvalidInput;
            result.reason = Text::tr("Die Verschiebung für %1 %2 in %3 ist nicht bestimmbar")
                                .arg(DateText::date(date), time.toString(QStringLiteral("HH:mm")), echoText(m_id));
            qCWarning(lcCalc, "BirthTimeZone::resolve() - keine Lösung für %s", qUtf8Printable(m_id));
            return result;
        }
    }
    const QList<BirthOffset> candidates{toBirthOffset(before, laenge), toBirthOffset(after, laenge)};
    if (choice == Choice::Earlier) {
        out = candidates.at(0);
        return result;
    }
    if (choice == Choice::Later) {
        out = candidates.at(1);
        return result;
    }
    result.code = code;
    result.reason = candidatesText(code, candidates);
    result.candidates = candidates;
    return result;
}

QList<TzTransition> BirthTimeZone::transitions(const QDateTime &fromUtc, const QDateTime &toUtc) const
{
    QList<TzTransition> list;
    if (!m_valid)
        return list;
    const QTimeZone zone(m_id.toUtf8());
    const auto changes = zone.transitions(fromUtc, toUtc);
    for (const QTimeZone::OffsetData &change : changes) {
        TzTransition t;
        t.atUtc = change.atUtc;
        t.offsetSeconds = change.offsetFromUtc;
        t.standardSeconds = change.standardTimeOffset;
        t.abbreviation = change.abbreviation;
        list.append(t);
    }
    return list;
}

QList<TzTransition> BirthTimeZone::transitionsAround(const QDateTime &utc, int before, int after) const
{
    QList<TzTransition> list;
    if (!m_valid)
        return list;
    const QTimeZone zone(m_id.toUtf8());
    const auto toTransition = [](const QTimeZone::OffsetData &change) {
        TzTransition t;
        t.atUtc = change.atUtc;
        t.offsetSeconds = change.offsetFromUtc;
        t.standardSeconds = change.standardTimeOffset;
        t.abbreviation = change.abbreviation;
        return t;
    };
    // The change at the moment itself counts as before it.
    QDateTime at = utc.addSecs(1);
    for (int i = 0; i < before; ++i) {
        const QTimeZone::OffsetData change = zone.previousTransition(at);
        if (!change.atUtc.isValid())
            break;
        list.prepend(toTransition(change));
        at = change.atUtc;
    }
    at = utc.addSecs(1);
    for (int i = 0; i < after; ++i) {
        const QTimeZone::OffsetData change = zone.nextTransition(at);
        if (!change.atUtc.isValid())
            break;
        list.append(toTransition(change));
        at = change.atUtc;
    }
    return list;
}

} // namespace zenta
