#include "SwissEph.h"
#include "DateText.h"

#include "Names.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <QMutex>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <swephexp.h>

namespace zenta {

namespace {
constexpr int BODY_MAP[BODY_COUNT] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,      SE_JUPITER,
                                      SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_TRUE_NODE, SE_MEAN_APOG,
                                      SE_CHIRON, SE_CERES,  SE_PALLAS,  SE_JUNO,  SE_VESTA};
// By stored code: 3 is equal houses from the MC ('D'), 10 the Neo-Porphyry of
// Pullen's sinusoidal delta ('L'); 13, "no houses", draws equal ones.
constexpr char HOUSE_LETTERS[] = "KPEDWTCXROLMBE";

// The first fallback of any thread; the flag spares the computing threads the
// lock once it is set.
std::atomic<bool> fellBack{false};
QMutex fallbackMutex;
QString fallbackText;

// Set while a thread probes the limits of the files: those probes are no
// computation of the user's.
thread_local bool probing = false;

// Called with the flags the library returned for a body it did compute.
void noteFallback(int32 returned, int index, double jdUt, const char *serr)
{
    if ((returned & SEFLG_SWIEPH) != 0 || probing || fellBack.load(std::memory_order_relaxed))
        return;
    const QMutexLocker lock(&fallbackMutex);
    if (fellBack.load())
        return;
    const SwissEph::CalendarDay day = SwissEph::calendarDay(jdUt);
    // The library's note names the missing file ("SwissEph file 'sepl_18.se1'
    // not found in PATH ..."); its first line is all that matters.
    QString note = QString::fromLatin1(serr, qsizetype(strnlen(serr, AS_MAXCH))).section(QLatin1Char('\n'), 0, 0);
    note = note.trimmed();
    fallbackText =
        QCoreApplication::translate("SwissEph", "Ephemeriden-Datei fehlt: %1 am %2.%3.%4 wurde mit der "
                                                "eingebauten, weniger genauen Näherung (Moshier) berechnet (%5)")
            .arg(Names::body(index))
            .arg(day.day)
            .arg(day.month)
            .arg(day.year)
            .arg(note);
    fellBack.store(true);
}
} // namespace

QString SwissEph::fallbackWarning()
{
    if (!fellBack.load())
        return QString();
    const QMutexLocker lock(&fallbackMutex);
    return fallbackText;
}

void SwissEph::resetFallbackWarning()
{
    const QMutexLocker lock(&fallbackMutex);
    fallbackText.clear();
    fellBack.store(false);
}

SwissEph *swissEph()
{
    // Debian's libswe keeps its state (path, open files, caches) per thread, and
    // so does the adapter with its path and last error: one instance per
    // thread, created on the thread's first use. It stays an accessor rather
    // than an object handed down because every computation of this library,
    // down to one body position, would need it as a parameter, and a worker
    // thread needs its own instance anyway.
    // The path is decided once, by the application context (AppContext in
    // the file layer, which this layer cannot see), and handed to the thread
    // that computes charts. Every other thread that computes is started by
    // a ComputeThread (ComputeThread.h) with that configuration
    // as a value, and applies it before its first computation; the instance
    // of a thread closes that thread's files when it ends.
    static thread_local SwissEph instance;
    return &instance;
}

namespace {
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString libraryText(const char *serr)
{
    return QString::fromLatin1(serr, qsizetype(strnlen(serr, AS_MAXCH)));
}
} // namespace

SwissEph::SwissEph() = default;

SwissEph::~SwissEph()
{
    swe_close();
}

void SwissEph::apply(const EphemerisConfig &config)
{
    setZodiac(config.zodiac, config.ayanamsa);
    if (m_pathSet && m_ephePath == config.path)
        return;
    setEphePath(config.path);
}

void SwissEph::setZodiac(Zodiac zodiac, int ayanamsa)
{
    if (ayanamsa < 0 || ayanamsa >= SE_NSIDM_PREDEF)
        ayanamsa = SE_SIDM_FAGAN_BRADLEY;
    m_zodiac = zodiac;
    m_ayanamsa = ayanamsa;
    // Set on every call, also unchanged: the setting is the library's
    // per-thread state, and a caller may have changed it behind this object.
    swe_set_sid_mode(zodiac == Zodiac::Sidereal ? ayanamsa : SE_SIDM_FAGAN_BRADLEY, 0, 0);
}

int SwissEph::zodiacFlags() const
{
    return m_zodiac == Zodiac::Sidereal ? SEFLG_SIDEREAL : 0;
}

double SwissEph::ayanamsaValue(double jdUt) const
{
    return ayanamsaValue(jdUt, m_ayanamsa);
}

double SwissEph::ayanamsaValue(double jdUt, int ayanamsa) const
{
    if (ayanamsa < 0 || ayanamsa >= SE_NSIDM_PREDEF)
        return -1.0;
    char serr[AS_MAXCH];
    serr[0] = 0;
    double value = 0.0;
    swe_set_sid_mode(ayanamsa, 0, 0);
    const int32 rc = swe_get_ayanamsa_ex_ut(jdUt, SEFLG_SWIEPH, &value, serr);
    swe_set_sid_mode(m_zodiac == Zodiac::Sidereal ? m_ayanamsa : SE_SIDM_FAGAN_BRADLEY, 0, 0);
    return rc < 0 ? -1.0 : value;
}

bool SwissEph::calcUranian(int index, double jdUt, double &longitude, QString *error)
{
    if (index < 0 || index >= URANIAN_COUNT) {
        setError(error, QCoreApplication::translate("SwissEph", "Unbekannter Planet: %1").arg(index));
        return false;
    }
    double xx[6] = {0, 0, 0, 0, 0, 0};
    char serr[AS_MAXCH];
    serr[0] = 0;
    const int32 rc = swe_calc_ut(jdUt, SE_CUPIDO + index, SEFLG_SWIEPH | zodiacFlags(), xx, serr);
    if (rc < 0) {
        setError(error, libraryText(serr));
        return false;
    }
    longitude = xx[0];
    return true;
}

void SwissEph::setEphePath(const QString &path)
{
    m_ephePath = path;
    m_pathSet = true;
    const QByteArray local = path.toLocal8Bit();
    swe_set_ephe_path(local.constData());
    for (Range &range : m_ranges)
        range = Range();
}

int SwissEph::toSwissEphPlanet(int index)
{
    return index >= 0 && index < BODY_COUNT ? BODY_MAP[index] : -1;
}

char SwissEph::houseSysToChar(int code)
{
    return code >= 0 && code <= 13 ? HOUSE_LETTERS[code] : 'P';
}

bool SwissEph::calcPlanet(int index, double jdUt, double &longitude, double &latitude, double &distance, double &speed,
                          QString *error)
{
    const int body = toSwissEphPlanet(index);
    if (body < 0) {
        setError(error, QCoreApplication::translate("SwissEph", "Unbekannter Planet: %1").arg(index));
        return false;
    }
    double xx[6] = {0, 0, 0, 0, 0, 0};
    char serr[AS_MAXCH];
    serr[0] = 0;
    const int32 rc = swe_calc_ut(jdUt, body, SEFLG_SWIEPH | SEFLG_SPEED | zodiacFlags(), xx, serr);
    if (rc >= 0) {
        noteFallback(rc, index, jdUt, serr);
        longitude = xx[0];
        latitude = xx[1];
        distance = xx[2];
        speed = xx[3];
        return true;
    }
    setError(error, libraryText(serr));
    return false;
}

bool SwissEph::nutationInLongitude(double jdUt, double &value, double &rate)
{
    // Six-point Lagrange interpolation on whole days: the shortest terms of
    // the nutation with any weight (5.6 to 13.7 days) are met to about 1e-5
    // arc seconds, a hundredth of a second of time for the slowest body.
    constexpr int POINTS = 6;
    constexpr int BEFORE = 2; // whole days before the one of jdUt
    constexpr int SPAN = 1024;
    constexpr int HALF_SPAN = 512;
    const double base = std::floor(jdUt) - BEFORE;
    if (!std::isfinite(base))
        return false;
    if (m_nutation.empty() || base < m_nutationFirst || base + POINTS > m_nutationFirst + SPAN) {
        m_nutationFirst = base - HALF_SPAN;
        m_nutation.assign(SPAN, std::numeric_limits<double>::quiet_NaN());
    }
    double y[POINTS];
    for (int k = 0; k < POINTS; ++k) {
        double &slot = m_nutation[size_t(base - m_nutationFirst) + size_t(k)];
        if (std::isnan(slot)) {
            double values[4];
            if (!calcEclipticNutation(base + k, values))
                return false;
            slot = values[2];
        }
        y[k] = slot;
    }
    const double x = jdUt - base;
    value = 0.0;
    rate = 0.0;
    for (int j = 0; j < POINTS; ++j) {
        double weight = 1.0;
        double slope = 0.0;
        for (int m = 0; m < POINTS; ++m) {
            if (m == j)
                continue;
            // d/dx of the product, accumulated term by term.
            double term = 1.0 / (j - m);
            for (int n = 0; n < POINTS; ++n)
                if (n != j && n != m)
                    term *= (x - n) / (j - n);
            slope += term;
            weight *= (x - m) / (j - m);
        }
        value += weight * y[j];
        rate += slope * y[j];
    }
    return true;
}

bool SwissEph::calcPlanetTrack(int index, double jdUt, double &longitude, double &latitude, double &speed,
                               QString *error)
{
    const int body = toSwissEphPlanet(index);
    if (body < 0) {
        setError(error, QCoreApplication::translate("SwissEph", "Unbekannter Planet: %1").arg(index));
        return false;
    }
    double xx[6] = {0, 0, 0, 0, 0, 0};
    char serr[AS_MAXCH];
    serr[0] = 0;
    const int32 rc = swe_calc_ut(jdUt, body, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_NONUT | zodiacFlags(), xx, serr);
    if (rc < 0) {
        setError(error, libraryText(serr));
        return false;
    }
    noteFallback(rc, index, jdUt, serr);
    double nutation = 0.0, nutationRate = 0.0;
    if (m_zodiac != Zodiac::Sidereal && !nutationInLongitude(jdUt, nutation, nutationRate)) {
        setError(error, QCoreApplication::translate("SwissEph", "Nutation nicht berechenbar"));
        return false;
    }
    longitude = xx[0] + nutation;
    if (longitude >= 360.0)
        longitude -= 360.0;
    else if (longitude < 0.0)
        longitude += 360.0;
    latitude = xx[1];
    speed = xx[3] + nutationRate;
    return true;
}

namespace {
SwissEph::CalendarDay dayOfJulianDay(double jd)
{
    return SwissEph::calendarDay(jd);
}
} // namespace

SwissEph::CalendarDay SwissEph::calendarDay(double jdUt)
{
    CalendarDay d;
    double hours = 0.0;
    TimeScale::fromJulianDay(jdUt, d.year, d.month, d.day, hours);
    return d;
}

QString SwissEph::dayText(const CalendarDay &day)
{
    return DateText::date(day.day, day.month, day.year);
}

QString SwissEph::bodyFailure(int index, double jdUt, const QString &day)
{
    const QString name = Names::body(index);
    const QString date = day.isEmpty() ? dayText(calendarDay(jdUt)) : day;
    CalendarDay first, last;
    if (!supportedRange(index, first, last))
        return QCoreApplication::translate("ChartCalc", "%1 lässt sich mit den installierten Ephemeriden nicht "
                                                        "berechnen (Datum %2)")
            .arg(name, date);
    return QCoreApplication::translate("ChartCalc", "%1 lässt sich für den %2 nicht berechnen; die installierten "
                                                    "Ephemeriden reichen für %1 vom %3 bis %4")
        .arg(name, date, dayText(first), dayText(last));
}

bool SwissEph::supportedRange(int index, CalendarDay &first, CalendarDay &last)
{
    if (toSwissEphPlanet(index) < 0)
        return false;
    Range &range = m_ranges[index];
    if (!range.known) {
        // J2000 lies inside every ephemeris file set; the limits are searched
        // to about a minute between it and moments far beyond any ephemeris
        // (about 270,000 years away). A body computable even there keeps that
        // limit.
        constexpr double INSIDE = 2451545.0;
        constexpr double FAR = 1e8;
        double lon = 0, lat = 0, dist = 0, speed = 0;
        range.known = true;
        probing = true;
        range.computable = calcPlanet(index, INSIDE, lon, lat, dist, speed);
        if (range.computable) {
            double limits[2];
            for (int side = 0; side < 2; ++side) {
                double ok = INSIDE;
                double bad = side == 0 ? INSIDE - FAR : INSIDE + FAR;
                if (calcPlanet(index, bad, lon, lat, dist, speed)) {
                    limits[side] = bad;
                    continue;
                }
                while (std::fabs(bad - ok) > 1e-3) {
                    const double mid = (ok + bad) / 2.0;
                    (calcPlanet(index, mid, lon, lat, dist, speed) ? ok : bad) = mid;
                }
                limits[side] = ok;
            }
            range.first = dayOfJulianDay(limits[0]);
            range.last = dayOfJulianDay(limits[1]);
        }
        probing = false;
    }
    first = range.first;
    last = range.last;
    return range.computable;
}

double SwissEph::calcPlanetLongitude(int index, double jdUt)
{
    double lon = 0, lat = 0, dist = 0, speed = 0;
    return calcPlanet(index, jdUt, lon, lat, dist, speed) ? lon : -1.0;
}

bool SwissEph::isRetrograde(int index, double jdUt)
{
    double lon = 0, lat = 0, dist = 0, speed = 0;
    return calcPlanet(index, jdUt, lon, lat, dist, speed) && speed < 0.0;
}

bool SwissEph::calcHouses(double jdUt, double latitude, double longitude, int houseSystem, double *cusps,
                          double *angles)
{
    const char letter = houseSysToChar(houseSystem);
    const int rc = swe_houses_ex(jdUt, SEFLG_SWIEPH | zodiacFlags(), latitude, longitude, letter, cusps, angles);
    if (rc < 0) {
        // The house function hands back no text of its own; the caller names
        // the place and the house system.
        return false;
    }
    return true;
}

namespace {
double localSiderealDegrees(double greenwichHours, double longitude)
{
    // One day off is all that a valid longitude can give; anything further
    // (a damaged stored longitude) is reduced by the remainder, in constant
    // time, instead of one day at a time.
    double t = greenwichHours + longitude / 15.0;
    if (t >= 24.0) {
        t -= 24.0;
        if (t >= 24.0)
            t = std::fmod(t, 24.0);
    } else if (t < 0.0) {
        t += 24.0;
        if (t < 0.0) {
            t = std::fmod(t, 24.0) + 24.0;
            if (t >= 24.0)
                t = 0.0;
        }
    }
    return t * 15.0;
}
} // namespace

double SwissEph::calcSiderealTime(double jdUt, double longitude)
{
    return localSiderealDegrees(swe_sidtime(jdUt), longitude);
}

double SwissEph::calcSiderealTime(double jdUt, double longitude, const double *eclipticNutation)
{
    // swe_sidtime() computes mean obliquity and nutation itself and adds them
    // in exactly this form before calling swe_sidtime0().
    const double trueObliquity = eclipticNutation[1] + eclipticNutation[3];
    return localSiderealDegrees(swe_sidtime0(jdUt, trueObliquity, eclipticNutation[2]), longitude);
}

bool SwissEph::calcEclipticNutation(double jdUt, double *values)
{
    double xx[6] = {0, 0, 0, 0, 0, 0};
    char serr[AS_MAXCH];
    serr[0] = 0;
    if (swe_calc_ut(jdUt, SE_ECL_NUT, 0, xx, serr) < 0)
        return false;
    for (int i = 0; i < 4; ++i)
        values[i] = xx[i];
    return true;
}

double SwissEph::calcObliquity(double jdUt)
{
    double values[4];
    return calcEclipticNutation(jdUt, values) ? values[0] : FALLBACK_OBLIQUITY;
}

double SwissEph::calcDeltaT(double jdUt)
{
    return swe_deltat(jdUt);
}

bool SwissEph::calcRightAscension(int index, double jdUt, double &rightAscension, QString *error)
{
    double declination = 0.0;
    return calcEquatorial(index, jdUt, rightAscension, declination, error);
}

bool SwissEph::calcEquatorial(int index, double jdUt, double &rightAscension, double &declination, QString *error)
{
    const int body = toSwissEphPlanet(index);
    if (body < 0) {
        setError(error, QCoreApplication::translate("SwissEph", "Unbekannter Planet: %1").arg(index));
        return false;
    }
    double xx[6] = {0, 0, 0, 0, 0, 0};
    char serr[AS_MAXCH];
    serr[0] = 0;
    const int32 rc = swe_calc_ut(jdUt, body, SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, serr);
    if (rc < 0) {
        setError(error, libraryText(serr));
        return false;
    }
    noteFallback(rc, index, jdUt, serr);
    rightAscension = xx[0];
    declination = xx[1];
    return true;
}

bool SwissEph::calcHousesArmc(double armc, double latitude, double obliquity, int houseSystem, double *cusps,
                              double *angles)
{
    const int rc = swe_houses_armc(armc, latitude, obliquity, houseSysToChar(houseSystem), cusps, angles);
    return rc >= 0;
}

bool SwissEph::nextSolarEclipse(double jdUt, double &maximum, EclipseKind &kind, QString *error)
{
    double tret[10] = {};
    char serr[AS_MAXCH];
    serr[0] = 0;
    const int32 flags = swe_sol_eclipse_when_glob(jdUt, SEFLG_SWIEPH, 0, tret, 0, serr);
    if (flags <= 0) {
        setError(error, libraryText(serr));
        return false;
    }
    maximum = tret[0];
    if (flags & SE_ECL_ANNULAR_TOTAL)
        kind = EclipseHybrid;
    else if (flags & SE_ECL_TOTAL)
        kind = EclipseTotal;
    else if (flags & SE_ECL_ANNULAR)
        kind = EclipseAnnular;
    else
        kind = EclipsePartial;
    return true;
}

bool SwissEph::nextLunarEclipse(double jdUt, double &maximum, EclipseKind &kind, QString *error)
{
    double tret[10] = {};
    char serr[AS_MAXCH];
    serr[0] = 0;
    const int32 flags = swe_lun_eclipse_when(jdUt, SEFLG_SWIEPH, 0, tret, 0, serr);
    if (flags <= 0) {
        setError(error, libraryText(serr));
        return false;
    }
    maximum = tret[0];
    if (flags & SE_ECL_TOTAL)
        kind = EclipseTotal;
    else if (flags & SE_ECL_PARTIAL)
        kind = EclipsePartial;
    else
        kind = EclipsePenumbral;
    return true;
}

} // namespace zenta
