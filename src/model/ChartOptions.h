#pragma once

#include <array>

namespace zenta {

// The optional aspect kinds beyond the seven of the legacy orb tables. They
// have one orb each (not a table per body pair) and are off by default.
enum class MinorAspect { SemiSquare, Sesquiquadrate, Quintile, Biquintile };
constexpr int MINOR_ASPECT_COUNT = 4;

struct MinorAspectSetting
{
    bool enabled = false;
    double orb = 1.0;
};

// Which planets rule Scorpio, Aquarius and Pisces.
enum class Rulership { Modern, Traditional };

enum class Zodiac { Tropical, Sidereal };

// Settings of the chart methods that zentaini.dat has no room for. They live
// in a settings file of their own beside the legacy files
// (ChartOptionsFile in the io library), so the legacy files stay byte for
// byte as they are, and travel inside the settings record (AuInit::options)
// to everything that computes or shows a chart.
struct ChartOptions
{
    // Indexed by MinorAspect. Default orbs: semi-square and sesquiquadrate
    // 1.5°, quintile and biquintile 1°.
    std::array<MinorAspectSetting, MINOR_ASPECT_COUNT> minorAspects{
        {{false, 1.5}, {false, 1.5}, {false, 1.0}, {false, 1.0}}};

    // Orb of parallels and contraparallels of declination, degrees.
    double parallelOrb = 1.0;
    // Orb of a fixed star on a body, the ASC or the MC, degrees (at most 2).
    double fixedStarOrb = 1.0;
    Rulership rulership = Rulership::Modern;

    // Midpoints: the dial's size in degrees (90, 45, 22.5 or 360) and the
    // orb of a midpoint tree.
    double dialSize = 90.0;
    double midpointOrb = 1.5;
    // The eight Uranian points as optional points.
    bool uranian = false;

    Zodiac zodiac = Zodiac::Tropical;
    // The ephemeris library's ayanamsa number (SE_SIDM_*); 0 is Fagan-Bradley.
    int ayanamsa = 0;

    // The void-of-course Moon counts aspects to Uranus, Neptune and Pluto too.
    bool voidWithModernPlanets = true;
    // Orb of progressed and directed points to the natal points, degrees.
    double directionOrb = 1.0;

    // The astro-cartography lines with the body's own latitude (in mundo)
    // instead of on the ecliptic.
    bool mapInMundo = false;

    // An exported calendar shows each transit period as all-day events over
    // its days instead of a span from its begin to its end.
    bool calendarPeriodsAllDay = false;
};

// Limits the reader enforces and the dialogs offer.
constexpr double MAX_OPTION_ORB = 10.0;
constexpr double MAX_FIXED_STAR_ORB = 2.0;

} // namespace zenta
