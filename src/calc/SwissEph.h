#pragma once

#include "ChartOptions.h"
#include "Radix.h"

#include <QString>
#include <vector>

namespace zenta {

// The ephemeris configuration of a run as a value. The application context
// decides it once; every thread that computes is handed it explicitly (see
// ComputeThread.h) and applies it to its own library state, because the
// library keeps that state per thread.
struct EphemerisConfig
{
    QString path; // the directory of the ephemeris files; empty: the library's default
    // The zodiac every longitude is measured in. The library keeps the
    // ayanamsa per thread too, so a worker that is not handed it would
    // compute tropical positions in a sidereal chart.
    Zodiac zodiac = Zodiac::Tropical;
    int ayanamsa = 0; // the library's ayanamsa number, used when sidereal

    bool operator==(const EphemerisConfig &other) const
    {
        return path == other.path && zodiac == other.zodiac && ayanamsa == other.ayanamsa;
    }
    bool operator!=(const EphemerisConfig &other) const { return !(*this == other); }
};

// The only bridge to the Swiss Ephemeris library. The library keeps its state
// (ephemeris path, open files) per thread, hence one instance per thread,
// reached through swissEph(). Which directory it reads is decided by the
// application context; see swissEph().
class SwissEph
{
public:
    SwissEph();
    ~SwissEph();
    SwissEph(const SwissEph &) = delete;
    SwissEph &operator=(const SwissEph &) = delete;

    void setEphePath(const QString &path);
    QString getEphePath() const { return m_ephePath; }
    // Makes this thread compute with config. A thread that already computes
    // with exactly that configuration keeps its open files.
    void apply(const EphemerisConfig &config);
    // The configuration this thread computes with.
    EphemerisConfig config() const { return {m_ephePath, m_zodiac, m_ayanamsa}; }
    // Makes this thread measure longitudes (bodies, cusps, ASC, MC) in the
    // given zodiac; the ayanamsa counts only for the sidereal one.
    void setZodiac(Zodiac zodiac, int ayanamsa);
    Zodiac zodiac() const { return m_zodiac; }
    int ayanamsa() const { return m_ayanamsa; }
    // The ayanamsa's value at a moment (degrees), of this thread's ayanamsa
    // or of the one given; -1 when the library cannot compute it.
    double ayanamsaValue(double jdUt) const;
    double ayanamsaValue(double jdUt, int ayanamsa) const;

    // The library's fictitious bodies 40..47, the eight Uranian points
    // (Cupido .. Poseidon), by index 0..7, in this thread's zodiac.
    static constexpr int URANIAN_COUNT = 8;
    bool calcUranian(int index, double jdUt, double &longitude, QString *error = nullptr);

    // False when the library cannot compute the body at that moment; error,
    // when given, then receives the library's own words.
    bool calcPlanet(int index, double jdUt, double &longitude, double &latitude, double &distance, double &speed,
                    QString *error = nullptr);
    // The same longitude and speed as calcPlanet (to about 1e-12 degrees) at
    // about half its cost, for the scans that ask for thousands of moments:
    // the library computes the body without nutation, which is most of the
    // work of a position at a new moment, and the nutation in longitude
    // (the ecliptic does not nutate, so it simply adds) is interpolated from
    // a table of whole days this thread keeps. In a sidereal zodiac the
    // library leaves the nutation out anyway.
    bool calcPlanetTrack(int index, double jdUt, double &longitude, double &latitude, double &speed,
                         QString *error = nullptr);
    double calcPlanetLongitude(int index, double jdUt);
    bool isRetrograde(int index, double jdUt);
    bool calcHouses(double jdUt, double latitude, double longitude, int houseSystem, double *cusps, double *angles);
    double calcSiderealTime(double jdUt, double longitude);
    double calcObliquity(double jdUt);
    // Obliquity and nutation in one library call: values[0] true obliquity,
    // [1] mean obliquity, [2] nutation in longitude, [3] nutation in obliquity
    // (degrees). False when the library cannot compute them.
    bool calcEclipticNutation(double jdUt, double *values);
    // The same local sidereal time as calcSiderealTime, from obliquity and
    // nutation the caller already has (mean obliquity + nutation in obliquity,
    // nutation in longitude, as calcEclipticNutation gives them); the library
    // then skips computing them a second time. Bit for bit the same result.
    double calcSiderealTime(double jdUt, double longitude, const double *eclipticNutation);
    double calcDeltaT(double jdUt);
    // Right ascension of a body (index 0..16) in degrees, apparent geocentric
    // equatorial position of date. False when the library cannot compute it.
    bool calcRightAscension(int index, double jdUt, double &rightAscension, QString *error = nullptr);
    // Right ascension and declination of a body the same way, degrees.
    bool calcEquatorial(int index, double jdUt, double &rightAscension, double &declination, QString *error = nullptr);
    // House cusps from a given RAMC instead of a moment and place: for charts
    // whose meridian is derived (directed, composite) rather than observed.
    bool calcHousesArmc(double armc, double latitude, double obliquity, int houseSystem, double *cusps, double *angles);

    // A Gregorian calendar day, years counted astronomically (year 0 exists).
    struct CalendarDay
    {
        int day = 0;
        int month = 0;
        int year = 0;
    };

    // The first and last day on which the installed ephemeris computes a
    // body, found by bisection around J2000 (to about a minute) the first time
    // they are asked for and kept until the path changes. False when the body
    // cannot be computed even at J2000. Meant for the message of a failed
    // computation, not for a loop.
    bool supportedRange(int index, CalendarDay &first, CalendarDay &last);
    // The Gregorian day of a Julian day (universal time).
    static CalendarDay calendarDay(double jdUt);
    // The German sentence for a body that cannot be computed at a moment:
    // which body, which day, and the days the installed files cover for it.
    // The day is that of jdUt unless the caller names it (a birth chart names
    // the person's local date).
    QString bodyFailure(int index, double jdUt, const QString &day = QString());
    static QString dayText(const CalendarDay &day);

    // The library computes a body whose file is missing with its built-in,
    // less precise theory (Moshier) and says so only in the returned flags.
    // The first such computation of the run, in any thread, leaves one German
    // sentence here (body, date, missing file); the windows and velmora-cli
    // show it once as a warning. Empty while every body came from the files.
    static QString fallbackWarning();
    // Forgets the warning (for a new configuration, and for the tests).
    static void resetFallbackWarning();

    // Library body number for a body index 0..16, -1 for any other index.
    static int toSwissEphPlanet(int index);
    // Library house letter for a house-system code 0..13, 'P' for any other.
    static char houseSysToChar(int code);

    static constexpr double FALLBACK_OBLIQUITY = 23.44578889;

    // The kind of an eclipse, from the library's search.
    enum EclipseKind { EclipseTotal, EclipseAnnular, EclipseHybrid, EclipsePartial, EclipsePenumbral };
    // The next solar (anywhere on Earth) or lunar eclipse after jdUt: the
    // moment of greatest eclipse (UT) and its kind. False when the library
    // finds none; error then says why.
    bool nextSolarEclipse(double jdUt, double &maximum, EclipseKind &kind, QString *error = nullptr);
    bool nextLunarEclipse(double jdUt, double &maximum, EclipseKind &kind, QString *error = nullptr);

private:
    struct Range
    {
        bool known = false;
        bool computable = false;
        CalendarDay first;
        CalendarDay last;
    };

    // The flags every position call adds: the sidereal bit in a sidereal zodiac.
    int zodiacFlags() const;

    // The nutation in longitude and its rate (degrees, degrees per day) at a
    // moment, from the library's values at whole days around it.
    bool nutationInLongitude(double jdUt, double &value, double &rate);

    QString m_ephePath;
    bool m_pathSet = false;
    // Nutation in longitude at the whole days m_nutationFirst + k (NaN: not
    // yet asked for).
    double m_nutationFirst = 0.0;
    std::vector<double> m_nutation;
    Zodiac m_zodiac = Zodiac::Tropical;
    int m_ayanamsa = 0;
    Range m_ranges[BODY_COUNT];
};

SwissEph *swissEph();

} // namespace zenta
