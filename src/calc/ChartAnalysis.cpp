#include "ChartAnalysis.h"

#include "Calculations.h"
#include "ChartCalc.h"
#include "FixedStars.h"

#include <algorithm>
#include <cmath>

namespace zenta {

namespace {

constexpr int CONJUNCTION = 0;
constexpr int SEXTILE = 60;
constexpr int SQUARE = 90;
constexpr int TRINE = 120;
constexpr int QUINCUNX = 150;
constexpr int OPPOSITION = 180;

constexpr int SUN = 0;
constexpr int MOON = 1;
constexpr int MERCURY = 2;
constexpr int VENUS = 3;
constexpr int MARS = 4;
constexpr int JUPITER = 5;
constexpr int SATURN = 6;
constexpr int URANUS = 7;
constexpr int NEPTUNE = 8;
constexpr int PLUTO = 9;

constexpr double DEG = M_PI / 180.0;

// The chart's aspect matrix, read once into a plain table.
class AspectTable
{
public:
    explicit AspectTable(const Radix &chart)
        : m_n(std::min<int>(chart.anzahl, BODY_COUNT))
    {
        for (int i = 0; i < m_n; ++i)
            for (int j = 0; j < m_n; ++j)
                m_code[i][j] = i == j ? NO_ASPECT : chart.planetAspekt(i, j);
    }
    int size() const { return m_n; }
    bool is(int a, int b, int code) const { return m_code[a][b] == code; }

private:
    int m_n;
    int m_code[BODY_COUNT][BODY_COUNT] = {};
};

void addPattern(QList<AspectPattern> &list, PatternType type, QList<int> bodies)
{
    std::sort(bodies.begin(), bodies.end());
    for (const AspectPattern &p : std::as_const(list))
        if (p.type == type && p.bodies == bodies)
            return;
    list.append({type, bodies, -1});
}

// Maximal sets of mutually conjunct bodies (Bron-Kerbosch without pivot: at
// most seventeen bodies).
void conjunctionCliques(const AspectTable &t, const QList<int> &r, QList<int> p, QList<int> x, QList<QList<int>> &out)
{
    if (p.isEmpty() && x.isEmpty()) {
        if (r.size() >= 3)
            out.append(r);
        return;
    }
    while (!p.isEmpty()) {
        const int v = p.takeFirst();
        QList<int> r2 = r;
        r2.append(v);
        QList<int> p2, x2;
        for (int u : std::as_const(p))
            if (t.is(u, v, CONJUNCTION))
                p2.append(u);
        for (int u : std::as_const(x))
            if (t.is(u, v, CONJUNCTION))
                x2.append(u);
        conjunctionCliques(t, r2, p2, x2, out);
        x.append(v);
    }
}

int typeRank(PatternType t)
{
    return int(t);
}

} // namespace

QList<AspectPattern> Analysis::findPatterns(const Radix &chart)
{
    const AspectTable t(chart);
    const int n = t.size();
    QList<AspectPattern> found;

    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            for (int c = b + 1; c < n; ++c) {
                if (t.is(a, b, TRINE) && t.is(b, c, TRINE) && t.is(a, c, TRINE))
                    addPattern(found, PatternType::GrandTrine, {a, b, c});
            }
        }
    }
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            const bool opposition = t.is(a, b, OPPOSITION);
            const bool sextile = t.is(a, b, SEXTILE);
            if (!opposition && !sextile)
                continue;
            for (int c = 0; c < n; ++c) {
                if (c == a || c == b)
                    continue;
                if (opposition && t.is(a, c, SQUARE) && t.is(b, c, SQUARE))
                    addPattern(found, PatternType::TSquare, {a, b, c});
                if (sextile && t.is(a, c, QUINCUNX) && t.is(b, c, QUINCUNX))
                    addPattern(found, PatternType::Yod, {a, b, c});
            }
        }
    }
    // Two oppositions a-b and c-d.
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (!t.is(a, b, OPPOSITION))
                continue;
            for (int c = a + 1; c < n; ++c) {
                for (int d = c + 1; d < n; ++d) {
                    if (c == b || d == b || !t.is(c, d, OPPOSITION))
                        continue;
                    if (t.is(a, c, SQUARE) && t.is(a, d, SQUARE) && t.is(b, c, SQUARE) && t.is(b, d, SQUARE))
                        addPattern(found, PatternType::GrandCross, {a, b, c, d});
                    // The cross pairs fall into two matchings, a-c/b-d and
                    // a-d/b-c: one of them all sextiles, the other all trines.
                    const bool sextilesAcBd = t.is(a, c, SEXTILE) && t.is(b, d, SEXTILE);
                    const bool trinesAdBc = t.is(a, d, TRINE) && t.is(b, c, TRINE);
                    const bool sextilesAdBc = t.is(a, d, SEXTILE) && t.is(b, c, SEXTILE);
                    const bool trinesAcBd = t.is(a, c, TRINE) && t.is(b, d, TRINE);
                    if ((sextilesAcBd && trinesAdBc) || (sextilesAdBc && trinesAcBd))
                        addPattern(found, PatternType::MysticRectangle, {a, b, c, d});
                }
            }
        }
    }
    // A kite: a grand trine and a fourth body opposite one corner and
    // sextile the other two.
    const QList<AspectPattern> trines = found;
    for (const AspectPattern &trine : trines) {
        if (trine.type != PatternType::GrandTrine)
            continue;
        for (int k = 0; k < 3; ++k) {
            const int apex = trine.bodies.at(k);
            const int o1 = trine.bodies.at((k + 1) % 3);
            const int o2 = trine.bodies.at((k + 2) % 3);
            for (int d = 0; d < n; ++d) {
                if (t.is(d, apex, OPPOSITION) && t.is(d, o1, SEXTILE) && t.is(d, o2, SEXTILE))
                    addPattern(found, PatternType::Kite, {apex, o1, o2, d});
            }
        }
    }
    QList<QList<int>> cliques;
    QList<int> all;
    for (int i = 0; i < n; ++i)
        all.append(i);
    conjunctionCliques(t, {}, all, {}, cliques);
    for (const QList<int> &clique : std::as_const(cliques))
        addPattern(found, PatternType::Stellium, clique);

    std::stable_sort(found.begin(), found.end(), [](const AspectPattern &x, const AspectPattern &y) {
        if (x.type != y.type)
            return typeRank(x.type) < typeRank(y.type);
        return x.bodies < y.bodies;
    });
    // A pattern inside a larger one of another type points to the first
    // such (the T-squares of a grand cross, the grand trine of a kite).
    for (int i = 0; i < found.size(); ++i) {
        for (int j = 0; j < found.size(); ++j) {
            const AspectPattern &outer = found.at(j);
            if (outer.type == found.at(i).type || outer.bodies.size() <= found.at(i).bodies.size())
                continue;
            const bool inside = std::all_of(found.at(i).bodies.cbegin(), found.at(i).bodies.cend(),
                                            [&outer](int b) { return outer.bodies.contains(b); });
            if (inside) {
                found[i].partOf = j;
                break;
            }
        }
    }
    return found;
}

double Analysis::declination(double longitude, double latitude, double obliquity)
{
    const double s = std::sin(latitude * DEG) * std::cos(obliquity * DEG) +
                     std::cos(latitude * DEG) * std::sin(obliquity * DEG) * std::sin(longitude * DEG);
    return std::asin(std::clamp(s, -1.0, 1.0)) / DEG;
}

QList<Parallel> Analysis::findParallels(const QList<Declination> &rows, double orb)
{
    QList<Parallel> list;
    for (int i = 0; i < rows.size(); ++i) {
        for (int j = i + 1; j < rows.size(); ++j) {
            const double a = rows.at(i).declination;
            const double b = rows.at(j).declination;
            const double parallel = std::fabs(a - b);
            const double contra = std::fabs(a + b);
            // Near the equator a pair can be both; it counts as the closer one.
            if (parallel <= orb && parallel <= contra)
                list.append({i, j, ParallelKind::Parallel, parallel});
            else if (contra <= orb)
                list.append({i, j, ParallelKind::Contraparallel, contra});
        }
    }
    return list;
}

int Analysis::ruler(int sign, Rulership rulership)
{
    const bool modern = rulership == Rulership::Modern;
    switch (((sign % SIGN_COUNT) + SIGN_COUNT) % SIGN_COUNT) {
    case 0: return MARS;
    case 1: return VENUS;
    case 2: return MERCURY;
    case 3: return MOON;
    case 4: return SUN;
    case 5: return MERCURY;
    case 6: return VENUS;
    case 7: return modern ? PLUTO : MARS;
    case 8: return JUPITER;
    case 9: return SATURN;
    case 10: return modern ? URANUS : SATURN;
    default: return modern ? NEPTUNE : JUPITER;
    }
}

Dignity Analysis::dignity(int body, int sign, Rulership rulership)
{
    // Exaltation sign of Sun .. Saturn; the modern planets have none.
    static const int EXALTATION[7] = {0, 1, 5, 11, 9, 3, 6};
    const int s = ((sign % SIGN_COUNT) + SIGN_COUNT) % SIGN_COUNT;
    const int opposite = (s + 6) % SIGN_COUNT;
    // Mercury is at home and exalted in Virgo, in detriment and fall in
    // Pisces: the order below decides, home before exaltation, detriment
    // before fall.
    if (ruler(s, rulership) == body)
        return Dignity::Domicile;
    if (body >= SUN && body <= SATURN && EXALTATION[body] == s)
        return Dignity::Exaltation;
    if (ruler(opposite, rulership) == body)
        return Dignity::Detriment;
    if (body >= SUN && body <= SATURN && EXALTATION[body] == opposite)
        return Dignity::Fall;
    return Dignity::Peregrine;
}

int Analysis::finalDispositor(const QList<int> &dispositors)
{
    const int n = int(dispositors.size());
    int candidate = -1;
    for (int i = 0; i < n; ++i) {
        if (dispositors.at(i) != i)
            continue;
        if (candidate >= 0)
            return -1; // two bodies at home: two chains' ends
        candidate = i;
    }
    if (candidate < 0)
        return -1;
    for (int i = 0; i < n; ++i) {
        int b = i;
        for (int step = 0; step <= n && b != candidate; ++step) {
            b = dispositors.at(b);
            if (b < 0 || b >= n)
                return -1;
        }
        if (b != candidate)
            return -1; // this chain ends in a loop of mutual rulers
    }
    return candidate;
}

QList<QPair<int, int>> Analysis::mutualReceptions(const QList<int> &dispositors)
{
    QList<QPair<int, int>> list;
    for (int a = 0; a < dispositors.size(); ++a) {
        const int b = dispositors.at(a);
        if (b > a && b < dispositors.size() && dispositors.at(b) == a)
            list.append({a, b});
    }
    return list;
}

bool Analysis::mcAboveHorizon(double mc, double latitude, double obliquity)
{
    // The MC culminates: its altitude is 90° less the distance of its
    // declination from the latitude.
    return std::fabs(latitude - declination(mc, 0.0, obliquity)) < 90.0;
}

bool Analysis::isDayChart(double sun, double asc, double mc, bool mcAbove)
{
    // Ecliptic longitude runs from the ASC down through the IC to the DSC
    // (0..180 past the ASC) and back up to the ASC; the half that holds the
    // MC is the upper one. Inside the polar circles the library may give an
    // ASC and MC whose count says otherwise, and the MC itself can stand
    // below the horizon: then the MC's half is the lower one.
    const double s = Calculations::mod360(sun - asc);
    const double m = Calculations::mod360(mc - asc);
    const bool sunAboveCount = s > 180.0;
    const bool mcAboveCount = m > 180.0 || m == 0.0;
    if (s == 0.0 || s == 180.0)
        return false; // on the horizon
    const bool sunWithMc = sunAboveCount == mcAboveCount;
    return sunWithMc == mcAbove;
}

Lots Analysis::lots(double asc, double sun, double moon, double mc, bool mcAbove)
{
    Lots l;
    l.day = isDayChart(sun, asc, mc, mcAbove);
    const double fortune = l.day ? asc + moon - sun : asc + sun - moon;
    const double spirit = l.day ? asc + sun - moon : asc + moon - sun;
    l.fortune = Calculations::mod360(fortune);
    l.spirit = Calculations::mod360(spirit);
    return l;
}

ChartAnalysis analyse(const Radix &chart, const ChartOptions &options, AnalysisScope scope)
{
    ChartAnalysis result;
    const int n = std::min<int>(chart.anzahl, int(chart.planetPos.size()));
    result.patterns = Analysis::findPatterns(chart);

    // Declination belongs to the equator, not to a zodiac: a sidereal
    // longitude is turned back into the tropical one first. The ayanamsa is
    // the chart's own, of its moment.
    const double toTropical = chart.sidereal ? chart.ayanamsaValue : 0.0;
    result.obliquity = chart.ekliptik;
    result.declinations.reserve(n);
    for (int i = 0; i < n; ++i) {
        Declination row;
        row.latitude = chart.planetBreite.value(i);
        row.speed = chart.planetSpeed.value(i);
        row.declination = Analysis::declination(Calculations::mod360(chart.planetPos.at(i) + toTropical), row.latitude,
                                                chart.ekliptik);
        row.outOfBounds = std::fabs(row.declination) > chart.ekliptik;
        result.declinations.append(row);
    }
    result.parallels = Analysis::findParallels(result.declinations, options.parallelOrb);

    if (n >= DIGNITY_BODY_COUNT) {
        QList<int> dispositors;
        for (int i = 0; i < DIGNITY_BODY_COUNT; ++i) {
            const int sign = Calculations::getZeichen(chart.planetPos.at(i));
            const int dispositor = Analysis::ruler(sign, options.rulership);
            dispositors.append(dispositor);
            result.dignities.append({i, Analysis::dignity(i, sign, options.rulership), dispositor});
        }
        result.finalDispositor = Analysis::finalDispositor(dispositors);
        result.mutualReceptions = Analysis::mutualReceptions(dispositors);
    }
    if (n > MOON)
        result.lots = Analysis::lots(
            chart.asc, chart.planetPos.at(SUN), chart.planetPos.at(MOON), chart.mc,
            Analysis::mcAboveHorizon(Calculations::mod360(chart.mc + toTropical), chart.geoBreite, chart.ekliptik));

    if (scope == AnalysisScope::WithoutFixedStars)
        return result;
    const QList<CatalogueStar> &stars = FixedStars::catalogue();
    if (stars.isEmpty()) {
        result.fixedStarError = FixedStars::catalogueError();
        return result;
    }
    const double orb = std::clamp(options.fixedStarOrb, 0.0, MAX_FIXED_STAR_ORB);
    for (const CatalogueStar &star : stars) {
        FixedStarHit hit;
        QString error;
        if (!FixedStars::position(star, chart.jd, hit.longitude, hit.latitude, &error)) {
            if (result.fixedStarError.isEmpty())
                result.fixedStarError = error;
            continue;
        }
        // The catalogue gives tropical positions; a sidereal chart's points
        // and the star it lists are in its own zodiac.
        hit.longitude = Calculations::mod360(hit.longitude - toTropical);
        for (int i = 0; i < n; ++i) {
            const double d = Calculations::separation(hit.longitude, chart.planetPos.at(i));
            if (d <= orb)
                hit.contacts.append({i, d});
        }
        const double toAsc = Calculations::separation(hit.longitude, chart.asc);
        if (toAsc <= orb)
            hit.contacts.append({STAR_OBJECT_ASC, toAsc});
        const double toMc = Calculations::separation(hit.longitude, chart.mc);
        if (toMc <= orb)
            hit.contacts.append({STAR_OBJECT_MC, toMc});
        if (hit.contacts.isEmpty())
            continue;
        hit.name = star.name;
        hit.magnitude = star.magnitude;
        result.fixedStars.append(hit);
    }
    return result;
}

} // namespace zenta
