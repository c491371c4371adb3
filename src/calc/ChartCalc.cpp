#include "ChartCalc.h"
#include "DateText.h"

#include "AspectRules.h"
#include "AuInit.h"
#include "CalcLogging.h"
#include "Calculations.h"
#include "Names.h"
#include "Orben.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <cmath>

namespace zenta {

namespace {
constexpr double DEG_TO_RAD = M_PI / 180.0;

QString bodyFailure(int body, const Radix &chart)
{
    // The person's date when the chart is computed for it, else the day of
    // the moment asked for (a chart for another moment than the birth).
    const bool ownMoment = chart.jd == TimeScale::julianDay(chart.fix);
    const QString date = ownMoment ? SwissEph::dayText({chart.fix.tag, chart.fix.monat, chart.fix.jahr}) : QString();
    return swissEph()->bodyFailure(body, chart.jd, date);
}

void setReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

} // namespace

QString ChartCalc::housesFailure()
{
    return QCoreApplication::translate("ChartCalc",
                                       "Die Häuserspitzen lassen sich für diesen Ort und dieses Häusersystem nicht "
                                       "berechnen");
}

QString ChartCalc::failureMessage(const QString &reason)
{
    return QCoreApplication::translate("ChartCalc", "Fehler bei der Berechnung: %1").arg(reason);
}

int ChartCalc::calculate(Radix &chart, Radix * /*partner*/, int type, QString *reason)
{
    return calculateAt(chart, TimeScale::julianDay(chart.fix), type, reason);
}

int ChartCalc::calculateAt(Radix &chart, double jdUt, int type, QString *reason)
{
    // Damaged stored values are refused before they reach the library: a
    // huge longitude or an impossible date has no meaningful chart.
    const QString invalid = chart.fix.birthDataError();
    if (!invalid.isEmpty()) {
        setReason(reason, invalid);
        return InvalidBirthData;
    }
    chart.jd = jdUt;
    markZodiac(chart);
    // The transit search runs this once per step, so the ephemeris work is
    // ordered for the library's caches; every value is a function of the moment
    // alone, so the result is that of variables, houses, bodies in turn:
    // - the obliquity is asked for after the bodies, whose computation leaves
    //   the obliquity and nutation of this moment in the library's cache;
    // - the retrograde bit takes the speed the position call returned instead
    //   of a second, identical call per body.
    chart.geoBreite = chart.fix.breite;
    const int rc = calcHouses(chart);
    if (rc != Ok) {
        calcVariables(chart);
        setReason(reason, housesFailure());
        return rc;
    }
    double speeds[BODY_COUNT] = {};
    bool computed[BODY_COUNT] = {};
    calcPlanets(chart, speeds, computed);
    const int n = qMin<int>(BODY_COUNT, qMin<int>(chart.anzahl, int(chart.planetPos.size())));
    for (int i = 0; i < n; ++i) {
        if (!computed[i]) {
            // One message for the first body, not a log line per body and step.
            setReason(reason, bodyFailure(i, chart));
            qCDebug(lcCalc, "Planet %d konnte nicht berechnet werden", i);
            calcVariables(chart);
            return BodyFailed;
        }
    }
    calcVariables(chart);
    applyPlanetType(chart, type, speeds, computed);
    calcQualities(chart);
    return Ok;
}

void ChartCalc::calcVariables(Radix &chart)
{
    SwissEph *eph = swissEph();
    chart.geoBreite = chart.fix.breite;
    chart.deltaT = eph->calcDeltaT(chart.jd);
    double nutation[4];
    if (eph->calcEclipticNutation(chart.jd, nutation)) {
        chart.ekliptik = nutation[0];
        chart.sternzeit = chart.ramc = eph->calcSiderealTime(chart.jd, chart.fix.laenge, nutation);
    } else {
        chart.ekliptik = SwissEph::FALLBACK_OBLIQUITY;
        chart.sternzeit = chart.ramc = eph->calcSiderealTime(chart.jd, chart.fix.laenge);
    }
}

int ChartCalc::calcHouses(Radix &chart)
{
    double cusps[13] = {};
    double angles[10] = {};
    chart.hausFallback = false;
    SwissEph *eph = swissEph();
    if (!eph->calcHouses(chart.jd, chart.geoBreite, chart.fix.laenge, chart.hausSystem, cusps, angles)) {
        if (chart.hausSystem == HOUSE_SYSTEM_PORPHYRY ||
            !eph->calcHouses(chart.jd, chart.geoBreite, chart.fix.laenge, HOUSE_SYSTEM_PORPHYRY, cusps, angles))
            return HousesFailed;
        chart.hausFallback = true;
        qCDebug(lcCalc, "Häusersystem %d hat bei Breite %f keine Spitzen: Porphyry", int(chart.hausSystem),
                chart.geoBreite);
    }
    setCusps(chart, cusps, angles);
    return Ok;
}

QString ChartCalc::houseSystemText(const Radix &chart)
{
    if (!chart.hausFallback)
        return Names::houseSystem(chart.hausSystem);
    return QCoreApplication::translate("ChartCalc", "%1 (%2: keine Häuser für diese Breite)")
        .arg(Names::houseSystem(HOUSE_SYSTEM_PORPHYRY), Names::houseSystem(chart.hausSystem));
}

void ChartCalc::markZodiac(Radix &chart)
{
    const SwissEph *eph = swissEph();
    chart.sidereal = eph->zodiac() == Zodiac::Sidereal;
    chart.ayanamsa = chart.sidereal ? eph->ayanamsa() : 0;
    chart.ayanamsaValue = chart.sidereal ? eph->ayanamsaValue(chart.jd) : 0.0;
}

bool ChartCalc::calcHousesFromArmc(Radix &chart, double armc, double latitude, double obliquity)
{
    double cusps[13] = {};
    double angles[10] = {};
    chart.hausFallback = false;
    SwissEph *eph = swissEph();
    if (!eph->calcHousesArmc(armc, latitude, obliquity, chart.hausSystem, cusps, angles)) {
        if (chart.hausSystem == HOUSE_SYSTEM_PORPHYRY ||
            !eph->calcHousesArmc(armc, latitude, obliquity, HOUSE_SYSTEM_PORPHYRY, cusps, angles))
            return false;
        chart.hausFallback = true;
    }
    // The library measures sidereal cusps as the tropical ones less the
    // ayanamsa of the moment; a derived meridian has no call of its own for it.
    if (eph->zodiac() == Zodiac::Sidereal) {
        const double ayanamsa = eph->ayanamsaValue(chart.jd);
        for (int i = 1; i <= HOUSE_COUNT; ++i)
            cusps[i] = Calculations::mod360(cusps[i] - ayanamsa);
        for (int i = 0; i < 2; ++i)
            angles[i] = Calculations::mod360(angles[i] - ayanamsa);
    }
    setCusps(chart, cusps, angles);
    return true;
}

void ChartCalc::setCusps(Radix &chart, const double *cusps, const double *angles)
{
    for (int h = 0; h < HOUSE_COUNT; ++h) {
        chart.hausPos[h] = cusps[h + 1];
        chart.hausPosRad[h] = cusps[h + 1] * DEG_TO_RAD;
        chart.hausZeichen[h] = qint8(Calculations::getZeichen(cusps[h + 1]));
    }
    chart.mc = angles[1];
    chart.asc = angles[0];
}

void ChartCalc::updateSignsAndHouses(Radix &chart)
{
    const int n = qMin<int>(chart.anzahl, int(chart.planetPos.size()));
    for (int i = 0; i < n; ++i) {
        const double lon = chart.planetPos.at(i);
        chart.planetPosRad[i] = lon * DEG_TO_RAD;
        chart.planetZeichen[i] = qint8(Calculations::getZeichen(lon));
        chart.planetHaus[i] = qint8(houseOf(chart, lon));
    }
    calcQualities(chart);
}

int ChartCalc::houseOf(const Radix &chart, double longitude)
{
    const double x = Calculations::mod360(longitude);
    for (int h = 0; h < HOUSE_COUNT; ++h) {
        const double a = chart.hausPos.at(h);
        const double b = chart.hausPos.at((h + 1) % HOUSE_COUNT);
        if (a <= b) {
            if (a <= x && x < b)
                return h;
        } else if (x >= a || x < b) {
            return h;
        }
    }
    return 0;
}

void ChartCalc::calcPlanets(Radix &chart)
{
    double speeds[BODY_COUNT] = {};
    bool computed[BODY_COUNT] = {};
    calcPlanets(chart, speeds, computed);
    const int n = qMin<int>(BODY_COUNT, qMin<int>(chart.anzahl, int(chart.planetPos.size())));
    for (int i = 0; i < n; ++i) {
        if (!computed[i])
            qCWarning(lcCalc, "Planet %d konnte nicht berechnet werden", i);
    }
}

void ChartCalc::calcPlanets(Radix &chart, double *speeds, bool *computed)
{
    SwissEph *eph = swissEph();
    const int n = qMin<int>(chart.anzahl, int(chart.planetPos.size()));
    for (int i = 0; i < n; ++i) {
        double lon = 0, lat = 0, dist = 0, speed = 0;
        const bool ok = eph->calcPlanet(i, chart.jd, lon, lat, dist, speed);
        if (i < BODY_COUNT) {
            speeds[i] = speed;
            computed[i] = ok;
        }
        if (ok) {
            chart.planetPos[i] = lon;
            chart.planetPosRad[i] = lon * DEG_TO_RAD;
            chart.planetZeichen[i] = qint8(Calculations::getZeichen(lon));
            if (speed < 0.0)
                chart.planetTyp[i] = qint16(chart.planetTyp[i] | PLANET_RETROGRADE);
            chart.planetHaus[i] = qint8(houseOf(chart, lon));
            if (i < chart.planetBreite.size() && i < chart.planetSpeed.size()) {
                chart.planetBreite[i] = lat;
                chart.planetSpeed[i] = speed;
            }
        } else {
            if (i < chart.planetBreite.size() && i < chart.planetSpeed.size()) {
                chart.planetBreite[i] = 0.0;
                chart.planetSpeed[i] = 0.0;
            }
            chart.planetPos[i] = 0.0;
            chart.planetPosRad[i] = 0.0;
            chart.planetZeichen[i] = 0;
            chart.planetHaus[i] = 0;
        }
    }
}

void ChartCalc::setPlanetType(Radix &chart, int type)
{
    SwissEph *eph = swissEph();
    const int n = qMin<int>(chart.anzahl, int(chart.planetTyp.size()));
    for (int i = 0; i < n; ++i) {
        qint16 flags = PLANET_COMPUTED;
        if (eph->isRetrograde(i, chart.jd))
            flags |= PLANET_RETROGRADE;
        if (type == HoroSynastrie)
            flags |= PLANET_SYNASTRIE;
        else if (type == HoroTransit)
            flags |= PLANET_TRANSIT;
        chart.planetTyp[i] = flags;
    }
}

void ChartCalc::applyPlanetType(Radix &chart, int type, const double *speeds, const bool *computed)
{
    const int n = qMin<int>(chart.anzahl, int(chart.planetTyp.size()));
    for (int i = 0; i < n; ++i) {
        qint16 flags = PLANET_COMPUTED;
        if (i < BODY_COUNT && computed[i] && speeds[i] < 0.0)
            flags |= PLANET_RETROGRADE;
        if (type == HoroSynastrie)
            flags |= PLANET_SYNASTRIE;
        else if (type == HoroTransit)
            flags |= PLANET_TRANSIT;
        chart.planetTyp[i] = flags;
    }
}

void ChartCalc::calcQualities(Radix &chart)
{
    chart.anzErde = chart.anzWasser = chart.anzFeuer = chart.anzLuft = 0;
    chart.anzKardinal = chart.anzFix = chart.anzBeweglich = 0;
    chart.anzWeiblich = chart.anzMaennlich = 0;
    const int n = qMin<int>(chart.anzahl, int(chart.planetZeichen.size()));
    for (int i = 0; i < n; ++i) {
        // NOLINTNEXTLINE(bugprone-signed-char-misuse): a sign index 0..11 kept in qint8, not a character
        const int s = chart.planetZeichen.at(i);
        switch (((s % 4) + 4) % 4) {
        case 0: ++chart.anzFeuer; break;
        case 1: ++chart.anzErde; break;
        case 2: ++chart.anzLuft; break;
        default: ++chart.anzWasser; break;
        }
        switch (((s % 3) + 3) % 3) {
        case 0: ++chart.anzKardinal; break;
        case 1: ++chart.anzFix; break;
        default: ++chart.anzBeweglich; break;
        }
        if (s % 2 == 0)
            ++chart.anzMaennlich;
        else
            ++chart.anzWeiblich;
    }
}

void ChartCalc::calcAspects(Radix &chart, const QList<float> &orbs, const AspectRules::MinorOrbs &minor)
{
    const int n = chart.anzahl;
    if (n <= 1 || chart.planetAspekte.size() < n * n || chart.planetWinkel.size() < n * n)
        return;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const double d = std::fabs(Calculations::minDist(chart.planetPos.at(i), chart.planetPos.at(j)));
            const int found = AspectRules::firstWithinOrb(
                d, [&](int k) { return Orben::natalOrb(orbs, k, i, j); }, minor);
            const qint8 code = qint8(found);
            const double winkel = found == NO_ASPECT ? 0.0 : d;
            chart.planetAspekte[i * n + j] = code;
            chart.planetWinkel[i * n + j] = winkel;
            chart.planetAspekte[j * n + i] = code;
            chart.planetWinkel[j * n + i] = winkel;
        }
    }
}

void ChartCalc::calcAngles(Radix &chart, const Radix *partner, int type)
{
    const int n = chart.anzahl;
    if (n < 1 || chart.planetWinkel.size() < n * n || chart.hausWinkel.size() < n * HOUSE_COUNT)
        return;
    const bool againstPartner = partner && type == HoroTransit && partner->planetPos.size() >= n;
    const QList<double> &other = againstPartner ? partner->planetPos : chart.planetPos;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            chart.planetWinkel[i * n + j] = std::fabs(Calculations::minDist(chart.planetPos.at(i), other.at(j)));
    for (int i = 0; i < n; ++i)
        for (int h = 0; h < HOUSE_COUNT; ++h)
            chart.hausWinkel[i * HOUSE_COUNT + h] =
                std::fabs(Calculations::minDist(chart.planetPos.at(i), chart.hausPos.at(h)));
}

void ChartCalc::calcHouseAspects(Radix &chart, const QList<float> &orbs, short flags,
                                 const AspectRules::MinorOrbs &minor)
{
    if (!(flags & ASPEKT_HAEUSER)) {
        chart.hausAspekte.fill(qint8(NO_ASPECT));
        return;
    }
    const int n = chart.anzahl;
    for (int i = 0; i < n; ++i) {
        for (int h = 0; h < HOUSE_COUNT; ++h) {
            const int idx = i * HOUSE_COUNT + h;
            if (idx >= chart.hausAspekte.size() || idx >= chart.hausWinkel.size())
                continue;
            const double d = std::fabs(Calculations::minDist(chart.planetPos.at(i), chart.hausPos.at(h)));
            // A kind switched off is not looked for at the cusps.
            const int found = AspectRules::firstWithinOrb(
                d,
                [&](int k) {
                    return AspectRules::kindSwitchedOn(flags, ASPECT_ANGLES[k]) ? Orben::houseOrb(orbs, k, i, h)
                                                                                : -1.0f;
                },
                minor);
            chart.hausAspekte[idx] = qint8(found);
            chart.hausWinkel[idx] = found == NO_ASPECT ? 0.0 : d;
        }
    }
}

} // namespace zenta
