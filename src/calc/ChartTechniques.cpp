#include "ChartTechniques.h"

#include "AspektAnzeige.h"
#include "AuInit.h"
#include "CalcLogging.h"
#include "Calculations.h"
#include "ChartCalc.h"
#include "Names.h"
#include "Orben.h"
#include "SwissEph.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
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
// Orbs between the rings where the orb table has no entry, by aspect index.
constexpr float RING_FALLBACK_ORBS[ASPECT_KINDS] = {8, 2, 4, 6, 6, 2, 8};
// Orbs that name the aspect of a pair picked by hand, by aspect index.
constexpr double FIXED_ORBS[ASPECT_KINDS] = {10, 5, 8, 10, 10, 5, 10};

const char *const TECHNIQUE_IDS[TECHNIQUE_COUNT] = {"radix",        "progression", "solar-arc", "solar-return",
                                                    "lunar-return", "composite",   "davison"};

// Clock fields of a person for a moment, in standard time of the given zone.
void setClock(RadixFix &fix, double jd, double zone)
{
    int year = 0, month = 0, day = 0;
    double hours = 0.0;
    ChartTechniques::fromJulianDay(jd + zone / 24.0, year, month, day, hours);
    fix.jahr = qint16(year);
    fix.monat = qint16(month);
    fix.tag = qint16(day);
    fix.zeit = hours;
    fix.zeitzone = float(zone);
    fix.sommerzeit = 0.0;
}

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

QString ChartTechniques::techniqueId(Technique technique)
{
    const int i = int(technique);
    return i >= 0 && i < TECHNIQUE_COUNT ? QLatin1String(TECHNIQUE_IDS[i]) : QString();
}

bool ChartTechniques::techniqueFromId(const QString &id, Technique &technique)
{
    for (int i = 0; i < TECHNIQUE_COUNT; ++i) {
        if (id == QLatin1String(TECHNIQUE_IDS[i])) {
            technique = Technique(i);
            return true;
        }
    }
    return false;
}

QString ChartTechniques::techniqueName(Technique technique)
{
    const int i = int(technique);
    return i >= 0 && i < TECHNIQUE_COUNT ? Names::technique(i) : QString();
}

QString ChartTechniques::chartTitle(const ChartRequest &request, const ChartResult &result)
{
    auto nameOf = [](const RadixFix &person) {
        const QString name =
            QStringList{person.vorname.trimmed(), person.name.trimmed()}.join(QLatin1Char(' ')).trimmed();
        return name.isEmpty() ? Names::chartType(HoroRadix) : name;
    };
    auto dateOf = [](int day, int month, int year) {
        return QStringLiteral("%1.%2.%3")
            .arg(day, 2, 10, QLatin1Char('0'))
            .arg(month, 2, 10, QLatin1Char('0'))
            .arg(year, 4, 10, QLatin1Char('0'));
    };
    const QString name = techniqueName(request.technique);
    const QString person = nameOf(request.person);
    switch (request.technique) {
    case Technique::Progression:
    case Technique::SolarArc: {
        // The target date in the standard time of the birth place.
        int year = 0, month = 0, day = 0;
        double hours = 0.0;
        fromJulianDay(request.targetJd + request.person.zeitzone / 24.0, year, month, day, hours);
        return Text::tr("%1: %2 (%3)").arg(name, person, dateOf(day, month, year));
    }
    case Technique::SolarReturn:
    case Technique::LunarReturn:
        return Text::tr("%1: %2 (%3)").arg(name, person, dateOf(result.chart.fix.tag, result.chart.fix.monat, result.chart.fix.jahr));
    case Technique::Composite: return Text::tr("%1: %2 / %3").arg(name, person, nameOf(request.partner));
    case Technique::Davison:
        return Text::tr("%1: %2 / %3 (%4)")
            .arg(name, person, nameOf(request.partner),
                 dateOf(result.chart.fix.tag, result.chart.fix.monat, result.chart.fix.jahr));
    case Technique::Radix: break;
    }
    return person;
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

double ChartTechniques::midLongitude(double a, double b)
{
    const double d = Calculations::minDist(a, b);
    double m = std::fabs(d) >= 180.0 ? a + 90.0 : a + d / 2.0;
    while (m > 180.0)
        m -= 360.0;
    while (m <= -180.0)
        m += 360.0;
    return m;
}

int ChartTechniques::ringAspect(double outerLongitude, double natalLongitude, const QList<float> &orbs, int outerBody,
                                int natalBody, double *separation)
{
    const double d = std::fabs(Calculations::minDist(outerLongitude, natalLongitude));
    if (separation)
        *separation = d;
    return AspektAnzeige::firstWithinOrb(
        d, [&](int m) { return Orben::partnerOrb(orbs, m, outerBody, natalBody, RING_FALLBACK_ORBS[m]); });
}

int ChartTechniques::fixedOrbAspect(double separation)
{
    return AspektAnzeige::firstWithinOrb(separation, [](int m) { return FIXED_ORBS[m]; });
}

const QList<float> &ChartTechniques::aspectOrbs(int chartType, bool withPartner, const AuInit &settings)
{
    if (withPartner && chartType == HoroSynastrie)
        return settings.orbenSynastrie;
    if (withPartner && chartType == HoroTransit)
        return settings.orbenTransit;
    return settings.orbenRadix;
}

const QList<float> &ChartTechniques::houseOrbs(int chartType, bool withPartner, const AuInit &settings)
{
    // A synastry's bodies keep the synastry tables for their own aspects,
    // their cusp aspects included; every other chart measures its cusps with
    // the birth-chart table.
    if (withPartner && chartType == HoroSynastrie)
        return settings.orbenSynastrieHaus;
    return settings.orbenRadixHaus;
}

const QList<float> &ChartTechniques::partnerOrbs(int chartType, const AuInit &settings)
{
    return chartType == HoroSynastrie ? settings.orbenSynastrie : settings.orbenTransit;
}

int ChartTechniques::calculationType(int chartType, bool withPartner)
{
    if (withPartner && chartType == HoroTransit)
        return HoroRadix;
    return chartType;
}

int ChartTechniques::partnerAspect(const Radix &chart, const Radix &partner, const AuInit &settings, int partnerBody,
                                   int chartBody)
{
    return ringAspect(partner.planetPos.at(partnerBody), chart.planetPos.at(chartBody),
                      partnerOrbs(chart.horoTyp, settings), partnerBody, chartBody);
}

bool ChartTechniques::partnerAspectApplying(const Radix &chart, int partnerBody, int chartBody, int angle)
{
    const Radix &partner = *chart.partner;
    const bool chartMoves = chart.horoTyp == HoroSynastrie;
    return AspektAnzeige::applying(partner.planetPos.at(partnerBody), partner.planetSpeed.value(partnerBody),
                                   chart.planetPos.at(chartBody),
                                   chartMoves ? chart.planetSpeed.value(chartBody) : 0.0, angle);
}

ChartRequest ChartTechniques::requestOf(const Radix &chart)
{
    ChartRequest request;
    request.chartType = chart.horoTyp;
    request.person = chart.fix;
    request.hausSystem = chart.hausSystem;
    request.partnerChart = chart.partner;
    return request;
}

ChartTechniques::TransitSearchOrbs ChartTechniques::transitSearchOrbs(const AuInit &settings)
{
    return {settings.orbenTransit, settings.orbenTransitHaus};
}

void ChartTechniques::setPartnerAspects(Radix &chart, const AuInit &settings)
{
    chart.partnerAspekte.clear();
    if (chart.partner.isNull())
        return;
    const Radix &partner = *chart.partner;
    const int columns = chart.anzahl;
    const int rows = qMax<int>(0, partner.anzahl);
    chart.partnerAspekte = QList<qint8>(rows * qMax(0, columns), qint8(NO_ASPECT));
    const int chartCount = qMin<int>(columns, chart.planetPos.size());
    const int partnerCount = qMin<int>(rows, partner.planetPos.size());
    for (int i = 0; i < partnerCount; ++i) {
        for (int j = 0; j < chartCount; ++j)
            chart.partnerAspekte[i * columns + j] = qint8(partnerAspect(chart, partner, settings, i, j));
    }
}

void ChartTechniques::completeChart(Radix &chart, const AuInit &settings)
{
    const bool withPartner = !chart.partner.isNull();
    ChartCalc::calcAspects(chart, aspectOrbs(chart.horoTyp, withPartner, settings));
    ChartCalc::calcAngles(chart, chart.partner.data(), chart.horoTyp);
    ChartCalc::calcHouseAspects(chart, houseOrbs(chart.horoTyp, withPartner, settings), settings.aspektFlags);
    setPartnerAspects(chart, settings);
}

int ChartTechniques::computeChart(const ChartRequest &request, const AuInit &settings, Radix &chart)
{
    m_failedOnPartner = false;
    m_lastError.clear();
    const int type = request.chartType;
    QSharedPointer<Radix> partner = request.partnerChart;
    if (!partner && request.hasPartner && (type == HoroSynastrie || type == HoroTransit)) {
        partner = QSharedPointer<Radix>::create();
        partner->fix = request.partner;
        partner->hausSystem = quint8(request.hausSystem);
        partner->horoTyp = quint8(type);
        const int rc = ChartCalc::calculate(*partner, nullptr, type, &m_chartFailure);
        if (rc != ChartCalc::Ok) {
            m_failedOnPartner = true;
            m_lastError = m_chartFailure;
            return rc;
        }
        // A synastry partner is a birth chart with aspects of its own; a
        // transit chart only lends its positions.
        if (type == HoroSynastrie)
            ChartCalc::calcAspects(*partner, settings.orbenSynastrie);
    }
    chart.fix = request.person;
    chart.hausSystem = quint8(request.hausSystem);
    chart.partner = partner;
    chart.horoTyp = quint8(type);
    const int rc =
        ChartCalc::calculate(chart, partner.data(), calculationType(type, !partner.isNull()), &m_chartFailure);
    if (rc != ChartCalc::Ok) {
        m_lastError = m_chartFailure;
        return rc;
    }
    completeChart(chart, settings);
    return ChartCalc::Ok;
}

QList<RingAspect> ChartTechniques::ringAspects(const Radix &outer, const Radix &natal, const QList<float> &orbs)
{
    QList<RingAspect> aspects;
    const int outerCount = qMin<int>(outer.anzahl, outer.planetPos.size());
    const int natalCount = qMin<int>(natal.anzahl, natal.planetPos.size());
    for (int i = 0; i < outerCount; ++i) {
        for (int j = 0; j < natalCount; ++j) {
            double d = 0.0;
            const int code = ringAspect(outer.planetPos.at(i), natal.planetPos.at(j), orbs, i, j, &d);
            if (code != NO_ASPECT)
                aspects.append({i, j, code, d});
        }
    }
    return aspects;
}

double ChartTechniques::julianDay(int year, int month, int day, double hours)
{
    return Calculations::julianDay(short(day), short(month), short(year), hours, true);
}

void ChartTechniques::fromJulianDay(double jd, int &year, int &month, int &day, double &hours)
{
    const double dayNumber = std::floor(jd + 0.5);
    const QDate date = QDate::fromJulianDay(qint64(dayNumber));
    year = date.year();
    month = date.month();
    day = date.day();
    hours = (jd + 0.5 - dayNumber) * 24.0;
}

QString ChartTechniques::placeText(const RadixFix &fix)
{
    QString name = fix.ort.trimmed();
    if (!fix.land.trimmed().isEmpty())
        name += QStringLiteral(" (%1)").arg(fix.land.trimmed());
    const QLocale locale;
    const QString coordinates =
        Text::tr("%1° %2, %3° %4")
            .arg(locale.toString(std::fabs(fix.laenge), 'f', 4), fix.laenge < 0 ? Text::tr("W") : Text::tr("O"),
                 locale.toString(std::fabs(fix.breite), 'f', 4), fix.breite < 0 ? Text::tr("S") : Text::tr("N"));
    return name.isEmpty() ? coordinates : name + QStringLiteral(", ") + coordinates;
}

QString ChartTechniques::returnPlaceNote(const ChartRequest &request, const ChartResult &result)
{
    if (request.technique != Technique::SolarReturn && request.technique != Technique::LunarReturn)
        return QString();
    return Text::tr("Ort der Wiederkehr: %1").arg(placeText(result.chart.fix));
}

QString ChartTechniques::utcText(double jd)
{
    const qint64 seconds = qint64(std::llround((jd + 0.5) * 86400.0));
    qint64 dayNumber = seconds / 86400;
    qint64 rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --dayNumber;
    }
    const QDate date = QDate::fromJulianDay(dayNumber);
    return QStringLiteral("%1-%2-%3T%4:%5:%6Z")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(rest / 3600, 2, 10, QLatin1Char('0'))
        .arg((rest / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(rest % 60, 2, 10, QLatin1Char('0'));
}

int ChartTechniques::fail(int code, const QString &text)
{
    m_lastError = text;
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
    completeChart(chart, settings);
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
    const double jd = julianDay(person.jahr, person.monat, person.tag, ChartCalc::universalHours(chart));
    if (!checkMoment(jd)) {
        return fail(OutsideEphemeris,
                    (forPartner
                         ? Text::tr("Das Geburtsdatum der zweiten Person (%1) liegt außerhalb der Ephemeriden-Dateien")
                         : Text::tr("Das Geburtsdatum (%1) liegt außerhalb der Ephemeriden-Dateien"))
                        .arg(utcText(jd).left(10)));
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

int ChartTechniques::compute(const ChartRequest &request, const AuInit &settings, ChartResult &result)
{
    m_lastError.clear();
    result = ChartResult();
    result.technique = request.technique;
    if (needsPartner(request.technique) && !request.hasPartner) {
        return fail(MissingPartner,
                    Text::tr("%1 braucht eine zweite Person").arg(techniqueName(request.technique)));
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
        result.ringAspects = ringAspects(result.chart, result.natal, settings.orbenTransit);
    return Ok;
}

int ChartTechniques::progression(const ChartRequest &request, const AuInit &settings, ChartResult &result)
{
    const Radix &natal = result.natal;
    const double jd = progressedJd(natal.jd, request.targetJd);
    if (!checkMoment(jd) || !checkMoment(request.targetJd)) {
        return fail(OutsideEphemeris, Text::tr("Das Zieldatum %1 liegt außerhalb der Ephemeriden-Dateien")
                                          .arg(utcText(request.targetJd).left(10)));
    }
    Radix &prog = result.chart;
    prog = Radix();
    prog.fix = request.person;
    prog.hausSystem = quint8(request.hausSystem);
    int rc = ChartCalc::calculateAt(prog, jd, HoroTransit, &m_chartFailure);
    if (rc != ChartCalc::Ok)
        return failChart(rc, Text::tr("Die Häuserspitzen lassen sich für diesen Ort und dieses Häusersystem nicht berechnen"));
    setClock(prog.fix, jd, request.person.zeitzone + request.person.sommerzeit);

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
            return fail(HousesFailed,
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
                                          .arg(utcText(request.targetJd).left(10)));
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
    setClock(directed.fix, request.targetJd, request.person.zeitzone + request.person.sommerzeit);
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

int ChartTechniques::returnChart(const ChartRequest &request, const AuInit &settings, double jd,
                                 ChartResult &result)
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
    setClock(chart.fix, jd, zone);
    const int rc = ChartCalc::calculateAt(chart, jd, HoroRadix, &m_chartFailure);
    if (rc != ChartCalc::Ok)
        return failChart(rc, Text::tr("Die Häuserspitzen lassen sich für diesen Ort und dieses Häusersystem nicht berechnen"));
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
        julianDay(request.year, natal.fix.monat, natal.fix.tag, ChartCalc::universalHours(natal));
    if (!checkMoment(birthday))
        return fail(OutsideEphemeris, Text::tr("Das Jahr %1 liegt außerhalb der Ephemeriden-Dateien").arg(request.year));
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
        return fail(OutsideEphemeris,
                    Text::tr("Das Datum %1 liegt außerhalb der Ephemeriden-Dateien").arg(utcText(start).left(10)));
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
    return fail(ReturnNotFound,
                Text::tr("Die Lunar-Wiederkehr nach dem %1 wurde nicht gefunden").arg(utcText(start).left(10)));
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
    setClock(chart.fix, jd, 0.0);
    const int code = ChartCalc::calculateAt(chart, jd, HoroRadix, &m_chartFailure);
    if (code != ChartCalc::Ok)
        return failChart(code, Text::tr("Die Häuserspitzen des Davison-Horoskops lassen sich für den mittleren Ort und dieses "
                             "Häusersystem nicht berechnen"));
    finishChart(chart, settings);
    result.jd = jd;
    return Ok;
}

} // namespace zenta
