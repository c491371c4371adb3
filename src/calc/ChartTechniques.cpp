#include "ChartTechniques.h"
#include "DateText.h"

#include "AspectRules.h"
#include "AuInit.h"
#include "CalcLogging.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "SwissEph.h"
#include "TechniqueNames.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <cmath>

namespace zenta {

namespace {

// The texts of this file share one translation context.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ChartTechniques)
};

constexpr double TROPICAL_YEAR_DAYS = 365.242199;
// The Sun's mean daily motion in right ascension, 0°59'08.33", taken as the
// arc per year of life by the Naibod key.
constexpr double NAIBOD_ARC_PER_YEAR = (59.0 + 8.33 / 60.0) / 60.0;
// Newton steps below this (in days, under a millisecond) end a return search,
// well inside the one second asked for.
constexpr double CROSSING_PRECISION_DAYS = 1e-8;
constexpr int CROSSING_MAX_STEPS = 60;
constexpr double MEAN_LUNAR_MONTH_DAYS = 27.321582; // sidereal-tropical return period of the Moon

} // namespace

Radix ChartResult::displayChart() const
{
    if (!twoRing)
        return chart;
    Radix shown = natal;
    shown.horoTyp = HoroTransit;
    shown.partner = QSharedPointer<Radix>::create(chart);
    ChartCalc::calcAngles(shown, shown.partner.data(), HoroTransit);
    // The ring aspects were decided with the transit table already.
    const int columns = shown.anzahl;
    shown.partnerAspekte = QList<qint8>(qMax(0, int(chart.anzahl) * columns), qint8(NO_ASPECT));
    for (const RingAspect &a : ringAspects) {
        if (a.natalBody < columns)
            shown.partnerAspekte[a.outerBody * columns + a.natalBody] = qint8(a.angle);
    }
    return shown;
}

double ChartTechniques::progressedJd(double birthJd, double targetJd)
{
    return birthJd + (targetJd - birthJd) / TROPICAL_YEAR_DAYS;
}

double ChartTechniques::midpoint(double a, double b)
{
    const double d = Calculations::minDist(a, b);
    // Exactly opposite points have two midpoints. The one ahead of the first
    // person's point in zodiac order is taken, so the result does not depend
    // on rounding inside minDist.
    if (std::fabs(d) >= 180.0)
        return Calculations::mod360(a + 90.0);
    return Calculations::mod360(a + d / 2.0);
}

double ChartTechniques::harmonicLongitude(double longitude, int harmonic)
{
    return Calculations::mod360(Calculations::mod360(longitude) * double(harmonic));
}

double ChartTechniques::midLongitude(double a, double b)
{
    const double d = Calculations::minDist(a, b);
    return Calculations::signedAngle(std::fabs(d) >= 180.0 ? a + 90.0 : a + d / 2.0);
}

int ChartTechniques::fail(int code, const QString &text)
{
    m_failure = text;
    // The caller reports the failure (message box, error line); the log only
    // keeps a trace of it.
    qCDebug(lcCalc, "ChartTechniques - %s", qUtf8Printable(text));
    return code;
}

int ChartTechniques::failChart(int code, const QString &housesText, bool forPartner)
{
    const QString reason = m_chartFailure;
    if ((code != ChartCalc::BodyFailed && code != ChartCalc::InvalidBirthData) || reason.isEmpty())
        return fail(code, housesText);
    return fail(code, forPartner ? Text::tr("Zweite Person: %1").arg(reason) : reason);
}

bool ChartTechniques::checkMoment(double jd)
{
    // The Sun is in every ephemeris file set; when it cannot be computed the
    // moment lies outside the installed files and every body would be lost.
    double lon = 0, lat = 0, dist = 0, speed = 0;
    return swissEph()->calcPlanet(0, jd, lon, lat, dist, speed);
}

void ChartTechniques::finishChart(Radix &chart, const AuInit &settings)
{
    // Every technique's chart stands alone: a birth chart's orbs.
    chart.horoTyp = HoroRadix;
    chart.partner.reset();
    ChartService::completeChart(chart, settings);
}

int ChartTechniques::computeNatal(const RadixFix &person, int hausSystem, const AuInit &settings, Radix &chart,
                                  bool forPartner)
{
    chart = Radix();
    chart.fix = person;
    chart.hausSystem = quint8(hausSystem);
    // Damaged birth data says so before its moment is judged: an impossible
    // clock time has no moment that could lie outside the files.
    const QString invalid = person.birthDataError();
    if (!invalid.isEmpty()) {
        m_chartFailure = invalid;
        return failChart(ChartCalc::InvalidBirthData, QString(), forPartner);
    }
    const double jd = TimeScale::julianDay(person);
    if (!checkMoment(jd)) {
        return fail(OutsideEphemeris,
                    (forPartner
                         ? Text::tr("Das Geburtsdatum der zweiten Person (%1) liegt außerhalb der Ephemeriden-Dateien")
                         : Text::tr("Das Geburtsdatum (%1) liegt außerhalb der Ephemeriden-Dateien"))
                        .arg(TimeScale::isoText(jd).left(10)));
    }
    const int rc = ChartCalc::calculateAt(chart, jd, HoroRadix, &m_chartFailure);
    if (rc != ChartCalc::Ok) {
        return failChart(rc,
                         forPartner
                             ? Text::tr("Die Häuserspitzen der zweiten Person lassen sich für ihren Ort und dieses "
                                        "Häusersystem nicht berechnen")
                             : Text::tr("Die Häuserspitzen lassen sich für diesen Ort und dieses Häusersystem nicht "
                                        "berechnen"),
                         forPartner);
    }
    finishChart(chart, settings);
    return Ok;
}

CalcStatus ChartTechniques::compute(const ChartRequest &request, const AuInit &settings, ChartResult &result)
{
    m_failure.clear();
    m_chartFailure.clear();
    const int code = computeTechnique(request, settings, result);
    return code == Ok ? CalcStatus{} : CalcStatus::failure(code, m_failure);
}

int ChartTechniques::computeTechnique(const ChartRequest &request, const AuInit &settings, ChartResult &result)
{
    result = ChartResult();
    result.technique = request.technique;
    swissEph()->setZodiac(settings.options.zodiac, settings.options.ayanamsa);
    if (needsPartner(request.technique) && !request.hasPartner) {
        return fail(MissingPartner,
                    Text::tr("%1 braucht eine zweite Person").arg(TechniqueNames::name(request.technique)));
    }
    int rc = computeNatal(request.person, request.hausSystem, settings, result.natal, false);
    if (rc != Ok)
        return rc;
    switch (request.technique) {
    case Technique::Progression: rc = progression(request, settings, result); break;
    case Technique::SolarArc: rc = solarArc(request, settings, result); break;
    case Technique::SolarReturn: rc = solarReturn(request, settings, result); break;
    case Technique::LunarReturn: rc = lunarReturn(request, settings, result); break;
    case Technique::Composite: rc = composite(request, settings, result); break;
    case Technique::Davison: rc = davison(request, settings, result); break;
    case Technique::Relocation: rc = relocation(request, settings, result); break;
    case Technique::Harmonic: rc = harmonic(request, settings, result); break;
    case Technique::Radix:
        result.chart = result.natal;
        result.jd = result.natal.jd;
        rc = Ok;
        break;
    }
    if (rc != Ok)
        return rc;
    result.twoRing = isTwoRing(request.technique);
    if (result.twoRing)
        result.ringAspects = AspectRules::ringAspects(result.chart, result.natal, settings.orbenTransit,
                                                      AspectRules::minorOrbs(settings.options));
    return Ok;
}

int ChartTechniques::progression(const ChartRequest &request, const AuInit &settings, ChartResult &result)
{
    const Radix &natal = result.natal;
    const double jd = progressedJd(natal.jd, request.targetJd);
    if (!checkMoment(jd) || !checkMoment(request.targetJd)) {
        return fail(OutsideEphemeris, Text::tr("Das Zieldatum %1 liegt außerhalb der Ephemeriden-Dateien")
                                          .arg(TimeScale::isoText(request.targetJd).left(10)));
    }
    Radix &prog = result.chart;
    prog = Radix();
    prog.fix = request.person;
    prog.hausSystem = quint8(request.hausSystem);
    int rc = ChartCalc::calculateAt(prog, jd, HoroTransit, &m_chartFailure);
    if (rc != ChartCalc::Ok)
        return failChart(
            rc, Text::tr("Die Häuserspitzen lassen sich für diesen Ort und dieses Häusersystem nicht berechnen"));
    TimeScale::setStandardClock(prog.fix, jd, request.person.zeitzone + request.person.sommerzeit);

    if (request.angles != ProgressedAngles::TrueProgressed) {
        double armcArc = 0.0;
        if (request.angles == ProgressedAngles::Naibod) {
            armcArc = NAIBOD_ARC_PER_YEAR * (request.targetJd - natal.jd) / TROPICAL_YEAR_DAYS;
        } else {
            double raNatal = 0.0, raProgressed = 0.0;
            QString error;
            if (!swissEph()->calcRightAscension(0, natal.jd, raNatal, &error) ||
                !swissEph()->calcRightAscension(0, jd, raProgressed, &error))
                return fail(OutsideEphemeris, error);
            armcArc = Calculations::minDist(raNatal, raProgressed);
        }
        const double armc = Calculations::mod360(natal.ramc + armcArc);
        // Cusps at the birth latitude with the obliquity of the progressed moment.
        if (!ChartCalc::calcHousesFromArmc(prog, armc, natal.geoBreite, prog.ekliptik))
            return fail(
                HousesFailed,
                Text::tr("Die Häuserspitzen lassen sich für diesen Ort und dieses Häusersystem nicht berechnen"));
        prog.ramc = prog.sternzeit = armc;
        ChartCalc::updateSignsAndHouses(prog);
    }
    finishChart(prog, settings);
    result.jd = jd;
    result.hasArc = true;
    result.arc = Calculations::minDist(natal.planetPos.at(0), prog.planetPos.at(0));
    return Ok;
}

int ChartTechniques::solarArc(const ChartRequest &request, const AuInit &settings, ChartResult &result)
{
    const Radix &natal = result.natal;
    const double jd = progressedJd(natal.jd, request.targetJd);
    double sun = 0, lat = 0, dist = 0, speed = 0;
    if (!checkMoment(request.targetJd) || !swissEph()->calcPlanet(0, jd, sun, lat, dist, speed)) {
        return fail(OutsideEphemeris, Text::tr("Das Zieldatum %1 liegt außerhalb der Ephemeriden-Dateien")
                                          .arg(TimeScale::isoText(request.targetJd).left(10)));
    }
    const double arc = Calculations::minDist(natal.planetPos.at(0), sun);
    Radix &directed = result.chart;
    directed = natal;
    directed.partner.reset();
    // Directed points have no motion of their own: no retrograde marks.
    for (int i = 0; i < directed.anzahl && i < directed.planetPos.size(); ++i) {
        directed.planetPos[i] = Calculations::mod360(natal.planetPos.at(i) + arc);
        directed.planetTyp[i] = qint16(PLANET_COMPUTED | PLANET_TRANSIT);
    }
    for (int h = 0; h < HOUSE_COUNT; ++h) {
        const double cusp = Calculations::mod360(natal.hausPos.at(h) + arc);
        directed.hausPos[h] = cusp;
        directed.hausPosRad[h] = cusp * M_PI / 180.0;
        directed.hausZeichen[h] = qint8(Calculations::getZeichen(cusp));
    }
    directed.asc = Calculations::mod360(natal.asc + arc);
    directed.mc = Calculations::mod360(natal.mc + arc);
    ChartCalc::updateSignsAndHouses(directed);
    TimeScale::setStandardClock(directed.fix, request.targetJd, request.person.zeitzone + request.person.sommerzeit);
    finishChart(directed, settings);
    result.jd = jd;
    result.hasArc = true;
    result.arc = arc;
    return Ok;
}

bool ChartTechniques::findCrossing(int body, double target, double start, double &jd)
{
    double x = start;
    for (int step = 0; step < CROSSING_MAX_STEPS; ++step) {
        double lon = 0, lat = 0, dist = 0, speed = 0;
        // Sun and Moon never move backwards, so Newton's step is always defined.
        if (!swissEph()->calcPlanet(body, x, lon, lat, dist, speed) || speed <= 0.0)
            return false;
        const double dx = Calculations::minDist(lon, target) / speed;
        x += dx;
        if (std::fabs(dx) < CROSSING_PRECISION_DAYS) {
            jd = x;
            return true;
        }
    }
    return false;
}

int ChartTechniques::returnChart(const ChartRequest &request, const AuInit &settings, double jd, ChartResult &result)
{
    Radix &chart = result.chart;
    chart = Radix();
    chart.fix = request.person;
    chart.hausSystem = quint8(request.hausSystem);
    double zone = request.person.zeitzone;
    if (request.returnAtOtherPlace) {
        chart.fix.laenge = request.returnLon;
        chart.fix.breite = request.returnLat;
        chart.fix.ort = request.returnPlace;
        chart.fix.land = request.returnLand;
        zone = request.returnZone;
    }
    // The return chart shows its moment in the standard time of its place; the
    // summer time of the birth does not hold at the return.
    TimeScale::setStandardClock(chart.fix, jd, zone);
    const int rc = ChartCalc::calculateAt(chart, jd, HoroRadix, &m_chartFailure);
    if (rc != ChartCalc::Ok)
        return failChart(
            rc, Text::tr("Die Häuserspitzen lassen sich für diesen Ort und dieses Häusersystem nicht berechnen"));
    finishChart(chart, settings);
    result.jd = jd;
    return Ok;
}

int ChartTechniques::solarReturn(const ChartRequest &request, const AuInit &settings, ChartResult &result)
{
    const Radix &natal = result.natal;
    // The return of a year is the one nearest to that year's birthday (same
    // calendar date and universal time as the birth). It can fall on the day
    // before or after, across New Year for a birth at the end of December,
    // but every year has exactly one.
    const double birthday =
        TimeScale::julianDay(request.year, natal.fix.monat, natal.fix.tag, TimeScale::universalHours(natal.fix));
    if (!checkMoment(birthday))
        return fail(OutsideEphemeris,
                    Text::tr("Das Jahr %1 liegt außerhalb der Ephemeriden-Dateien").arg(request.year));
    double jd = 0.0;
    if (!findCrossing(0, natal.planetPos.at(0), birthday, jd))
        return fail(ReturnNotFound, Text::tr("Die Solar-Wiederkehr %1 wurde nicht gefunden").arg(request.year));
    return returnChart(request, settings, jd, result);
}

int ChartTechniques::lunarReturn(const ChartRequest &request, const AuInit &settings, ChartResult &result)
{
    const double target = result.natal.planetPos.at(1);
    const double start = request.targetJd;
    double lon = 0, lat = 0, dist = 0, speed = 0;
    if (!swissEph()->calcPlanet(1, start, lon, lat, dist, speed) || speed <= 0.0) {
        return fail(
            OutsideEphemeris,
            Text::tr("Das Datum %1 liegt außerhalb der Ephemeriden-Dateien").arg(TimeScale::isoText(start).left(10)));
    }
    // First guess from the Moon's present speed, then Newton; a guess that
    // lands on the return before the start or on the one after the next is
    // moved by a month.
    double guess = start + Calculations::mod360(target - lon) / speed;
    double jd = 0.0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (!findCrossing(1, target, guess, jd))
            break;
        if (jd <= start)
            guess = jd + MEAN_LUNAR_MONTH_DAYS;
        else if (jd > start + MEAN_LUNAR_MONTH_DAYS + 2.0 && jd - MEAN_LUNAR_MONTH_DAYS > start)
            guess = jd - MEAN_LUNAR_MONTH_DAYS;
        else
            return returnChart(request, settings, jd, result);
    }
    return fail(
        ReturnNotFound,
        Text::tr("Die Lunar-Wiederkehr nach dem %1 wurde nicht gefunden").arg(TimeScale::isoText(start).left(10)));
}

int ChartTechniques::composite(const ChartRequest &request, const AuInit &settings, ChartResult &result)
{
    Radix partner;
    const int rc = computeNatal(request.partner, request.hausSystem, settings, partner, true);
    if (rc != Ok)
        return rc;
    const Radix &first = result.natal;
    Radix &comp = result.chart;
    comp = first;
    comp.partner.reset();
    for (int i = 0; i < comp.anzahl && i < comp.planetPos.size(); ++i) {
        comp.planetPos[i] = midpoint(first.planetPos.at(i), partner.planetPos.at(i));
        comp.planetTyp[i] = PLANET_COMPUTED;
    }
    const double armc = midpoint(first.ramc, partner.ramc);
    const double latitude = (first.geoBreite + partner.geoBreite) / 2.0;
    const double obliquity = (first.ekliptik + partner.ekliptik) / 2.0;
    // A sidereal composite's cusps take the ayanamsa of the moment between
    // the two births, as its bodies are the means of both.
    comp.jd = (first.jd + partner.jd) / 2.0;
    ChartCalc::markZodiac(comp);
    if (!ChartCalc::calcHousesFromArmc(comp, armc, latitude, obliquity))
        return fail(HousesFailed, Text::tr("Die Häuserspitzen des Composits lassen sich für die mittlere Breite und "
                                           "dieses Häusersystem nicht berechnen"));
    // A composite has no moment: the fields of one are left empty.
    comp.jd = 0.0;
    comp.deltaT = 0.0;
    comp.ramc = comp.sternzeit = armc;
    comp.ekliptik = obliquity;
    comp.geoBreite = latitude;
    comp.fix.breite = latitude;
    comp.fix.laenge = midLongitude(first.fix.laenge, partner.fix.laenge);
    comp.fix.ort.clear();
    comp.fix.land.clear();
    ChartCalc::updateSignsAndHouses(comp);
    finishChart(comp, settings);
    result.hasMoment = false;
    result.jd = 0.0;
    return Ok;
}

int ChartTechniques::davison(const ChartRequest &request, const AuInit &settings, ChartResult &result)
{
    Radix partner;
    const int rc = computeNatal(request.partner, request.hausSystem, settings, partner, true);
    if (rc != Ok)
        return rc;
    const Radix &first = result.natal;
    const double jd = (first.jd + partner.jd) / 2.0;
    Radix &chart = result.chart;
    chart = Radix();
    chart.fix = request.person;
    chart.hausSystem = quint8(request.hausSystem);
    chart.fix.breite = (first.fix.breite + partner.fix.breite) / 2.0;
    chart.fix.laenge = midLongitude(first.fix.laenge, partner.fix.laenge);
    chart.fix.ort.clear();
    chart.fix.land.clear();
    // The place between the two has no clock of its own: universal time.
    TimeScale::setStandardClock(chart.fix, jd, 0.0);
    const int code = ChartCalc::calculateAt(chart, jd, HoroRadix, &m_chartFailure);
    if (code != ChartCalc::Ok)
        return failChart(
            code, Text::tr("Die Häuserspitzen des Davison-Horoskops lassen sich für den mittleren Ort und dieses "
                           "Häusersystem nicht berechnen"));
    finishChart(chart, settings);
    result.jd = jd;
    return Ok;
}

int ChartTechniques::relocation(const ChartRequest &request, const AuInit &settings, ChartResult &result)
{
    if (!request.returnAtOtherPlace)
        return fail(MissingPlace, Text::tr("Für das Relocation-Horoskop fehlt der Ort"));
    // The bodies of the birth moment; only the houses and angles belong to
    // the other place, whose standard clock shows the same universal time.
    return returnChart(request, settings, result.natal.jd, result);
}

int ChartTechniques::harmonic(const ChartRequest &request, const AuInit &settings, ChartResult &result)
{
    const int n = request.harmonic;
    if (n < MIN_HARMONIC || n > MAX_HARMONIC)
        return fail(InvalidHarmonic, Text::tr("Die Harmonische muss zwischen %1 und %2 liegen, nicht %3")
                                         .arg(MIN_HARMONIC)
                                         .arg(MAX_HARMONIC)
                                         .arg(n));
    Radix &chart = result.chart;
    chart = result.natal;
    chart.partner.reset();
    for (int i = 0; i < chart.anzahl && i < chart.planetPos.size(); ++i)
        chart.planetPos[i] = harmonicLongitude(chart.planetPos.at(i), n);
    chart.asc = harmonicLongitude(chart.asc, n);
    chart.mc = harmonicLongitude(chart.mc, n);
    // N times the cusps of a quadrant system would fold them over each other;
    // the harmonic chart takes equal houses from its own ascendant.
    chart.hausSystem = HOUSE_SYSTEM_EQUAL;
    chart.hausFallback = false;
    double cusps[HOUSE_COUNT + 1] = {};
    const double angles[2] = {chart.asc, chart.mc};
    for (int h = 0; h < HOUSE_COUNT; ++h)
        cusps[h + 1] = Calculations::mod360(chart.asc + 30.0 * h);
    ChartCalc::setCusps(chart, cusps, angles);
    ChartCalc::updateSignsAndHouses(chart);
    finishChart(chart, settings);
    result.jd = result.natal.jd;
    result.harmonic = n;
    return Ok;
}

} // namespace zenta
