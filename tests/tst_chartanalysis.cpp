// The chart analysis: aspect patterns on constructed charts, declinations and
// fixed star positions against swetest (Debian package "swetest", 2.10.03),
// dignities against the classical table written out by hand, dispositor
// chains, the day/night rule and the lots.
#include "AspectRules.h"
#include "Calculations.h"
#include "ChartAnalysis.h"
#include "ChartCalc.h"
#include "FixedStars.h"
#include "SwissEph.h"
#include "SyntheticChart.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <cmath>
#include <swephexp.h>

using namespace zenta;

namespace {

constexpr double DEGREE_TOLERANCE = 1e-5; // swetest prints 7 decimals
constexpr double SPEED_TOLERANCE = 1e-5;
constexpr double TEST_ORB = 6.0;

// A chart whose first positions.size() bodies stand at the given longitudes
// and aspect each other within TEST_ORB by the first kind in table order;
// every other body takes part in no aspect.
Radix constructedChart(const QList<double> &positions)
{
    Radix chart = syntheticChart(positions);
    for (int i = 0; i < positions.size(); ++i)
        for (int j = i + 1; j < positions.size(); ++j)
            setAspect(chart, i, j,
                      AspectRules::firstWithinOrb(Calculations::separation(positions.at(i), positions.at(j)),
                                                  [](int) { return TEST_ORB; }));
    return chart;
}

QString describe(const AspectPattern &p)
{
    static const char *const ids[PATTERN_TYPE_COUNT] = {"trine", "tsquare",   "cross",   "yod",
                                                        "kite",  "rectangle", "stellium"};
    QStringList bodies;
    for (int b : p.bodies)
        bodies.append(QString::number(b));
    QString text = QStringLiteral("%1:%2").arg(QString::fromLatin1(ids[int(p.type)]), bodies.join(QLatin1Char(',')));
    if (p.partOf >= 0)
        text += QStringLiteral(">%1").arg(p.partOf);
    return text;
}

Dignity dignityLetter(QChar c)
{
    switch (c.toLatin1()) {
    case 'D': return Dignity::Domicile;
    case 'E': return Dignity::Exaltation;
    case 'X': return Dignity::Detriment;
    case 'F': return Dignity::Fall;
    default: return Dignity::Peregrine;
    }
}

// Sign midpoints: 15° of each sign.
double inSign(int sign)
{
    return sign * 30.0 + 15.0;
}

} // namespace

class TestChartAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void patterns_data();
    void patterns();
    void parallels_data();
    void parallels();
    void declinationsAgainstSwetest();
    void dignities_data();
    void dignities();
    void dispositorChains_data();
    void dispositorChains();
    void dayOrNight_data();
    void dayOrNight();
    void dayOrNightAtPolarLatitude();
    void lots_data();
    void lots();
    void catalogueParsing();
    void processCatalogue();
    void starsAgainstSwetest();
    void starContacts_data();
    void starContacts();
    void siderealChartSameSky();

private:
    // swetest's output lines "label, v1, v2, ..." by label.
    QMap<QString, QList<double>> swetest(const QStringList &args);
    QString m_swetest;
};

void TestChartAnalysis::initTestCase()
{
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
    m_swetest = QStandardPaths::findExecutable(QStringLiteral("swetest"));
}

QMap<QString, QList<double>> TestChartAnalysis::swetest(const QStringList &args)
{
    QMap<QString, QList<double>> values;
    QProcess process;
    process.start(m_swetest, args + QStringList{QStringLiteral("-g,"), QStringLiteral("-head"),
                                                QStringLiteral("-edir" VELMORA_EPHE_DIR)});
    if (!process.waitForFinished(30000))
        return values;
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() < 2)
            continue;
        QList<double> numbers;
        // A star's label is "name,designation": the numbers are the fields
        // that read as numbers.
        QString label;
        for (const QString &f : std::as_const(fields)) {
            bool ok = false;
            const double v = f.trimmed().toDouble(&ok);
            if (ok)
                numbers.append(v);
            else if (numbers.isEmpty())
                label += f.trimmed() + QLatin1Char(',');
        }
        label.chop(1);
        values.insert(label, numbers);
    }
    return values;
}

void TestChartAnalysis::patterns_data()
{
    QTest::addColumn<QList<double>>("positions");
    QTest::addColumn<QStringList>("expected");

    // Aries 28°, Virgo 2°, Sagittarius 28°: trines across the element.
    QTest::newRow("grand trine out of sign") << QList<double>{28, 152, 268} << QStringList{"trine:0,1,2"};
    QTest::newRow("grand trine one side beyond the orb") << QList<double>{0, 120, 247} << QStringList{};
    QTest::newRow("t-square") << QList<double>{10, 190, 100} << QStringList{"tsquare:0,1,2"};
    QTest::newRow("t-square out of sign") << QList<double>{29, 211, 120} << QStringList{"tsquare:0,1,2"};
    QTest::newRow("grand cross holds four t-squares")
        << QList<double>{10, 190, 100, 280}
        << QStringList{"tsquare:0,1,2>4", "tsquare:0,1,3>4", "tsquare:0,2,3>4", "tsquare:1,2,3>4", "cross:0,1,2,3"};
    QTest::newRow("yod") << QList<double>{0, 60, 210} << QStringList{"yod:0,1,2"};
    QTest::newRow("kite holds its grand trine")
        << QList<double>{0, 120, 240, 180} << QStringList{"trine:0,1,2>1", "kite:0,1,2,3"};
    QTest::newRow("mystic rectangle") << QList<double>{0, 60, 180, 240} << QStringList{"rectangle:0,1,2,3"};
    QTest::newRow("overlapping stellia") << QList<double>{10, 13, 16, 19}
                                         << QStringList{"stellium:0,1,2", "stellium:1,2,3"};
    QTest::newRow("two conjunct bodies are no stellium") << QList<double>{10, 12} << QStringList{};
    QTest::newRow("stellium across Pisces and Aries") << QList<double>{357, 359, 2} << QStringList{"stellium:0,1,2"};
}

void TestChartAnalysis::patterns()
{
    QFETCH(QList<double>, positions);
    QFETCH(QStringList, expected);
    QStringList found;
    for (const AspectPattern &p : Analysis::findPatterns(constructedChart(positions)))
        found.append(describe(p));
    QCOMPARE(found, expected);
}

void TestChartAnalysis::parallels_data()
{
    QTest::addColumn<QList<double>>("declinations");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("parallel") << QList<double>{12.0, 12.4, -3.0} << QStringList{"0-1 p 0.4"};
    QTest::newRow("contraparallel") << QList<double>{20.0, -3.0, -20.7} << QStringList{"0-2 c 0.7"};
    QTest::newRow("orb limit holds") << QList<double>{5.0, 6.0} << QStringList{"0-1 p 1"};
    QTest::newRow("just beyond the orb") << QList<double>{5.0, 6.01} << QStringList{};
    QTest::newRow("near the equator the closer kind counts")
        << QList<double>{0.3, -0.2, 0.35} << QStringList{"0-1 c 0.1", "0-2 p 0.05", "1-2 c 0.15"};
}

void TestChartAnalysis::parallels()
{
    QFETCH(QList<double>, declinations);
    QFETCH(QStringList, expected);
    QList<Declination> rows;
    for (double d : declinations) {
        Declination row;
        row.declination = d;
        rows.append(row);
    }
    QStringList found;
    for (const Parallel &p : Analysis::findParallels(rows, 1.0))
        found.append(QStringLiteral("%1-%2 %3 %4")
                         .arg(p.body1)
                         .arg(p.body2)
                         .arg(p.kind == ParallelKind::Parallel ? 'p' : 'c')
                         .arg(std::round(p.orb * 1e6) / 1e6));
    QCOMPARE(found, expected);
}

void TestChartAnalysis::declinationsAgainstSwetest()
{
    if (m_swetest.isEmpty())
        QSKIP("swetest is not installed (Debian package \"swetest\"); nothing to compare against");
    // 8 March 2006, 0h UT: the Moon near the major standstill, out of bounds.
    const double jd = 2453802.5;
    Radix chart;
    chart.fix.laenge = 11.5755;
    chart.fix.breite = 48.1374;
    QCOMPARE(ChartCalc::calculateAt(chart, jd, HoroRadix), int(ChartCalc::Ok));
    const ChartAnalysis analysis = analyse(chart, ChartOptions(), AnalysisScope::WithoutFixedStars);
    QCOMPARE(analysis.declinations.size(), qsizetype(BODY_COUNT));

    const QMap<QString, QList<double>> bodies =
        swetest({QStringLiteral("-bj%1").arg(jd, 0, 'f', 6), QStringLiteral("-ut"),
                 QStringLiteral("-p0123456789tADFGHI"), QStringLiteral("-fPlbsd")});
    // The true obliquity from swetest's header: "Epsilon (t/m)  23°26'27.9912 ...".
    QProcess header;
    header.start(m_swetest, {QStringLiteral("-bj%1").arg(jd, 0, 'f', 6), QStringLiteral("-ut"), QStringLiteral("-pe"),
                             QStringLiteral("-edir" VELMORA_EPHE_DIR)});
    QVERIFY(header.waitForFinished(30000));
    static const QRegularExpression epsLine(QStringLiteral("Epsilon \\(t/m\\)\\s+(\\d+)\\D+(\\d+)'\\s*([\\d.]+)"));
    const QRegularExpressionMatch eps = epsLine.match(QString::fromUtf8(header.readAllStandardOutput()));
    QVERIFY(eps.hasMatch());
    const double obliquity =
        eps.captured(1).toDouble() + eps.captured(2).toDouble() / 60.0 + eps.captured(3).toDouble() / 3600.0;
    QVERIFY2(bodies.size() == BODY_COUNT, "swetest printed another number of bodies");
    QVERIFY(std::fabs(obliquity - analysis.obliquity) < DEGREE_TOLERANCE);

    int outOfBounds = 0;
    // The library's own names of the bodies, as swetest labels its lines.
    static const char *const labels[BODY_COUNT] = {"Sun",    "Moon",   "Mercury", "Venus", "Mars",      "Jupiter",
                                                   "Saturn", "Uranus", "Neptune", "Pluto", "true Node", "mean Apogee",
                                                   "Chiron", "Ceres",  "Pallas",  "Juno",  "Vesta"};
    for (int i = 0; i < BODY_COUNT; ++i) {
        const QList<double> v = bodies.value(QString::fromLatin1(labels[i]));
        QVERIFY2(v.size() == 4, labels[i]);
        const Declination &row = analysis.declinations.at(i);
        QVERIFY2(std::fabs(row.latitude - v.at(1)) < DEGREE_TOLERANCE, labels[i]);
        QVERIFY2(std::fabs(row.speed - v.at(2)) < SPEED_TOLERANCE, labels[i]);
        QVERIFY2(std::fabs(row.declination - v.at(3)) < DEGREE_TOLERANCE,
                 qPrintable(QStringLiteral("%1: %2, swetest %3").arg(labels[i]).arg(row.declination).arg(v.at(3))));
        QCOMPARE(row.outOfBounds, std::fabs(v.at(3)) > obliquity);
        outOfBounds += row.outOfBounds ? 1 : 0;
    }
    QVERIFY(analysis.declinations.at(1).outOfBounds); // the Moon at 28.7°
    QVERIFY(outOfBounds < BODY_COUNT);
}

void TestChartAnalysis::dignities_data()
{
    QTest::addColumn<int>("body");
    QTest::addColumn<int>("rulership");
    QTest::addColumn<QString>("bySign"); // Aries .. Pisces: D domicile, E exaltation, X detriment, F fall, P peregrine

    const int modern = int(Rulership::Modern);
    const int traditional = int(Rulership::Traditional);
    for (int mode : {modern, traditional}) {
        const char *m = mode == modern ? "modern" : "traditional";
        QTest::addRow("Sun %s", m) << 0 << mode << "EPPPDPFPPPXP";
        QTest::addRow("Moon %s", m) << 1 << mode << "PEPDPPPFPXPP";
        QTest::addRow("Mercury %s", m) << 2 << mode << "PPDPPDPPXPPX";
        QTest::addRow("Venus %s", m) << 3 << mode << "XDPPPFDXPPPE";
    }
    // Modern: Scorpio is Pluto's, so Mars is no longer in detriment in Taurus.
    QTest::newRow("Mars modern") << 4 << modern << "DPPFPPXPPEPP";
    QTest::newRow("Mars traditional") << 4 << traditional << "DXPFPPXDPEPP";
    QTest::newRow("Jupiter modern") << 5 << modern << "PPXEPPPPDFPP";
    QTest::newRow("Jupiter traditional") << 5 << traditional << "PPXEPXPPDFPD";
    QTest::newRow("Saturn modern") << 6 << modern << "FPPXPPEPPDPP";
    QTest::newRow("Saturn traditional") << 6 << traditional << "FPPXXPEPPDDP";
    QTest::newRow("Uranus modern") << 7 << modern << "PPPPXPPPPPDP";
    QTest::newRow("Uranus traditional") << 7 << traditional << "PPPPPPPPPPPP";
    QTest::newRow("Neptune modern") << 8 << modern << "PPPPPXPPPPPD";
    QTest::newRow("Neptune traditional") << 8 << traditional << "PPPPPPPPPPPP";
    QTest::newRow("Pluto modern") << 9 << modern << "PXPPPPPDPPPP";
    QTest::newRow("Pluto traditional") << 9 << traditional << "PPPPPPPPPPPP";
}

void TestChartAnalysis::dignities()
{
    QFETCH(int, body);
    QFETCH(int, rulership);
    QFETCH(QString, bySign);
    for (int sign = 0; sign < SIGN_COUNT; ++sign)
        QVERIFY2(Analysis::dignity(body, sign, Rulership(rulership)) == dignityLetter(bySign.at(sign)),
                 qPrintable(QStringLiteral("sign %1").arg(sign)));
}

void TestChartAnalysis::dispositorChains_data()
{
    QTest::addColumn<QList<int>>("signs"); // of Sun .. Pluto
    QTest::addColumn<int>("rulership");
    QTest::addColumn<QList<int>>("dispositors");
    QTest::addColumn<int>("finalDispositor");
    QTest::addColumn<QString>("receptions");

    const int modern = int(Rulership::Modern);
    const int traditional = int(Rulership::Traditional);
    // Sun in Leo at home; Moon in Leo, Mercury in Cancer, Venus in Gemini,
    // Mars in Libra, Jupiter in Aries, Saturn in Sagittarius, Uranus in
    // Capricorn, Neptune in Aquarius, Pluto in Pisces: one chain to the Sun.
    QTest::newRow("one chain ends in the Sun")
        << QList<int>{4, 4, 3, 2, 6, 0, 8, 9, 10, 11} << modern << QList<int>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8} << 0 << "";
    // Sun in Taurus, Venus in Leo: each in the other's sign; everybody else in Leo.
    QTest::newRow("mutual reception, no final dispositor") << QList<int>{1, 4, 4, 4, 4, 4, 4, 4, 4, 4} << modern
                                                           << QList<int>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0} << -1 << "0-3";
    QTest::newRow("two bodies at home") << QList<int>{4, 3, 4, 4, 4, 4, 4, 4, 4, 4} << modern
                                        << QList<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0} << -1 << "";
    // Pluto in Scorpio: at home in the modern scheme, Mars's in the old one.
    // Mars in Scorpio with it: traditionally Mars is the final dispositor.
    QTest::newRow("Scorpio modern") << QList<int>{7, 7, 7, 7, 7, 7, 7, 7, 7, 7} << modern
                                    << QList<int>{9, 9, 9, 9, 9, 9, 9, 9, 9, 9} << 9 << "";
    QTest::newRow("Scorpio traditional") << QList<int>{7, 7, 7, 7, 7, 7, 7, 7, 7, 7} << traditional
                                         << QList<int>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4} << 4 << "";
    // Jupiter in Pisces, Neptune in Sagittarius: a reception only in the modern scheme.
    QTest::newRow("Jupiter and Neptune modern") << QList<int>{4, 4, 4, 4, 4, 11, 4, 4, 8, 4} << modern
                                                << QList<int>{0, 0, 0, 0, 0, 8, 0, 0, 5, 0} << -1 << "5-8";
    QTest::newRow("Jupiter and Neptune traditional") << QList<int>{4, 4, 4, 4, 4, 11, 4, 4, 8, 4} << traditional
                                                     << QList<int>{0, 0, 0, 0, 0, 5, 0, 0, 5, 0} << -1 << "";
}

void TestChartAnalysis::dispositorChains()
{
    QFETCH(QList<int>, signs);
    QFETCH(int, rulership);
    QFETCH(QList<int>, dispositors);
    QFETCH(int, finalDispositor);
    QFETCH(QString, receptions);

    QList<double> positions;
    for (int s : signs)
        positions.append(inSign(s));
    ChartOptions options;
    options.rulership = Rulership(rulership);
    const ChartAnalysis analysis = analyse(syntheticChart(positions), options, AnalysisScope::WithoutFixedStars);
    QList<int> found;
    for (const DignityRow &row : analysis.dignities)
        found.append(row.dispositor);
    QCOMPARE(found, dispositors);
    QCOMPARE(analysis.finalDispositor, finalDispositor);
    QStringList pairs;
    for (const auto &p : analysis.mutualReceptions)
        pairs.append(QStringLiteral("%1-%2").arg(p.first).arg(p.second));
    QCOMPARE(pairs.join(QLatin1Char(' ')), receptions);
}

void TestChartAnalysis::dayOrNight_data()
{
    QTest::addColumn<double>("sun");
    QTest::addColumn<double>("asc");
    QTest::addColumn<double>("mc");
    QTest::addColumn<bool>("mcAbove");
    QTest::addColumn<bool>("day");

    QTest::newRow("Sun just above the ascendant") << 99.99 << 100.0 << 10.0 << true << true;
    QTest::newRow("Sun just below the ascendant") << 100.01 << 100.0 << 10.0 << true << false;
    QTest::newRow("Sun on the ascendant") << 100.0 << 100.0 << 10.0 << true << false;
    QTest::newRow("Sun just above the descendant") << 280.01 << 100.0 << 10.0 << true << true;
    QTest::newRow("Sun just below the descendant") << 279.99 << 100.0 << 10.0 << true << false;
    QTest::newRow("Sun on the MC") << 10.0 << 100.0 << 10.0 << true << true;
    QTest::newRow("Sun on the IC") << 190.0 << 100.0 << 10.0 << true << false;
    QTest::newRow("across 0 Aries") << 359.5 << 0.2 << 270.0 << true << true;
    // Inside the polar circles the MC can fall on the other half of the
    // count, and it can culminate below the horizon.
    QTest::newRow("MC on the lower half, Sun beside it") << 120.0 << 100.0 << 150.0 << true << true;
    QTest::newRow("MC on the lower half, Sun opposite") << 300.0 << 100.0 << 150.0 << true << false;
    QTest::newRow("MC below the horizon, Sun beside it") << 20.0 << 100.0 << 10.0 << false << false;
    QTest::newRow("MC below the horizon, Sun opposite") << 200.0 << 100.0 << 10.0 << false << true;
}

void TestChartAnalysis::dayOrNight()
{
    QFETCH(double, sun);
    QFETCH(double, asc);
    QFETCH(double, mc);
    QFETCH(bool, mcAbove);
    QFETCH(bool, day);
    QCOMPARE(Analysis::isDayChart(sun, asc, mc, mcAbove), day);
}

void TestChartAnalysis::dayOrNightAtPolarLatitude()
{
    // Tromsø (69.65° N), every hour through days of the polar night, the
    // midnight sun and the equinox: whenever the Sun stands clearly above
    // or below the horizon, the rule must agree with the library's own
    // altitude of the Sun's ecliptic point, also in the hours in which the
    // MC culminates below the horizon.
    int checked = 0;
    int mcBelow = 0;
    for (double jd : {2460300.5, 2460480.5, 2460390.5, 2460330.5, 2460270.5}) {
        for (int step = 0; step < 24; ++step) {
            Radix chart;
            chart.fix.laenge = 18.9553;
            chart.fix.breite = 69.6492;
            const double at = jd + step / 24.0;
            QCOMPARE(ChartCalc::calculateAt(chart, at, HoroRadix), int(ChartCalc::Ok));
            double geo[3] = {chart.fix.laenge, chart.fix.breite, 0.0};
            double sunPoint[3] = {chart.planetPos.at(0), 0.0, 1.0};
            double mcPoint[3] = {chart.mc, 0.0, 1.0};
            double sunHorizon[3] = {};
            double mcHorizon[3] = {};
            swe_azalt(at, SE_ECL2HOR, geo, 0.0, 0.0, sunPoint, sunHorizon);
            swe_azalt(at, SE_ECL2HOR, geo, 0.0, 0.0, mcPoint, mcHorizon);
            if (std::fabs(sunHorizon[1]) < 0.5 || std::fabs(mcHorizon[1]) < 0.05)
                continue;
            ++checked;
            const bool mcAbove = Analysis::mcAboveHorizon(chart.mc, chart.geoBreite, chart.ekliptik);
            QCOMPARE(mcAbove, mcHorizon[1] > 0.0);
            mcBelow += mcAbove ? 0 : 1;
            const Lots lots = analyse(chart, ChartOptions(), AnalysisScope::WithoutFixedStars).lots;
            QVERIFY2(lots.day == (sunHorizon[1] > 0.0),
                     qPrintable(QStringLiteral("jd %1: altitude %2, asc %3, mc %4, sun %5")
                                    .arg(at, 0, 'f', 3)
                                    .arg(sunHorizon[1])
                                    .arg(chart.asc)
                                    .arg(chart.mc)
                                    .arg(chart.planetPos.at(0))));
        }
    }
    QVERIFY(checked > 60);
    QVERIFY(mcBelow > 0);
}

void TestChartAnalysis::lots_data()
{
    QTest::addColumn<double>("asc");
    QTest::addColumn<double>("sun");
    QTest::addColumn<double>("moon");
    QTest::addColumn<double>("mc");
    QTest::addColumn<bool>("day");
    QTest::addColumn<double>("fortune");
    QTest::addColumn<double>("spirit");

    // Day: Fortune = ASC + Moon - Sun, Spirit = ASC + Sun - Moon; night the other way.
    QTest::newRow("day") << 100.0 << 40.0 << 70.0 << 10.0 << true << 130.0 << 70.0;
    QTest::newRow("night") << 100.0 << 160.0 << 70.0 << 10.0 << false << 190.0 << 10.0;
    QTest::newRow("wraps past 360") << 350.0 << 300.0 << 330.0 << 260.0 << true << 20.0 << 320.0;
}

void TestChartAnalysis::lots()
{
    QFETCH(double, asc);
    QFETCH(double, sun);
    QFETCH(double, moon);
    QFETCH(double, mc);
    QFETCH(bool, day);
    QFETCH(double, fortune);
    QFETCH(double, spirit);
    const Lots l = Analysis::lots(asc, sun, moon, mc);
    QCOMPARE(l.day, day);
    QVERIFY(std::fabs(l.fortune - fortune) < 1e-9);
    QVERIFY(std::fabs(l.spirit - spirit) < 1e-9);
}

void TestChartAnalysis::catalogueParsing()
{
    const QByteArray text = "# comment, with commas,,,,,,,,,,,,,,\n"
                            "Aldebaran  ,alTau,ICRS,04,35,55.2,+16,30,33.4,63.45,-188.94,54.26,48.94,0.86, 16,  629\n"
                            "Rohini  ,alTau,ICRS,04,35,55.2,+16,30,33.4,63.45,-188.94,54.26,48.94,0.86, 16,  629\n"
                            "Algol      ,bePer,ICRS,03,08,10.1,+40,57,20.3,2.99,-1.66,4,36.27,2.12, 40,  673\n"
                            "Faint      ,zeXyz,ICRS,03,08,10.1,+40,57,20.3,2.99,-1.66,4,36.27,2.00, 40,  673\n"
                            "Gal.Pole ,GPol,1950,12,49,0,27,24,0,0,0,0,0,0.0, 0,0\n"
                            "Suhail al Muhlif,ga-2Vel,ICRS,08,09,31.9,-47,20,11.7,-5.93,9.9,35,2.92,1.83,-46,  3\n"
                            "Broken,alXyz,ICRS\n";
    const QList<CatalogueStar> stars = FixedStars::parseCatalogue(text);
    QStringList names;
    for (const CatalogueStar &s : stars)
        names.append(QStringLiteral("%1 %2 %3%4")
                         .arg(s.name, QString::fromLatin1(s.key))
                         .arg(s.magnitude)
                         .arg(s.behenian ? QStringLiteral(" B") : QString()));
    QCOMPARE(names, (QStringList{"Aldebaran alTau 0.86 B", "Algol bePer 2.12 B", "Suhail al Muhlif ga-2Vel 1.83"}));
}

void TestChartAnalysis::processCatalogue()
{
    const QList<CatalogueStar> &stars = FixedStars::catalogue();
    if (stars.isEmpty())
        QSKIP("no sefstars.txt (Debian package swe-basic-data) in the ephemeris directory");
    QSet<QByteArray> keys;
    int behenian = 0;
    for (const CatalogueStar &s : stars) {
        QVERIFY2(!keys.contains(s.key), s.key.constData());
        keys.insert(s.key);
        QVERIFY2(s.magnitude < FixedStars::MAGNITUDE_LIMIT || s.behenian, s.key.constData());
        behenian += s.behenian ? 1 : 0;
    }
    QCOMPARE(behenian, 15);
    QVERIFY(keys.contains("alCMa") && keys.contains("alCar") && keys.contains("deCap"));
    // The same list for every caller: read once.
    QCOMPARE(&FixedStars::catalogue(), &stars);
}

void TestChartAnalysis::starsAgainstSwetest()
{
    if (m_swetest.isEmpty())
        QSKIP("swetest is not installed (Debian package \"swetest\"); nothing to compare against");
    const QList<CatalogueStar> &stars = FixedStars::catalogue();
    if (stars.isEmpty())
        QSKIP("no sefstars.txt (Debian package swe-basic-data) in the ephemeris directory");
    for (double jd : {2447949.0625, 2460676.5, 2415020.0}) {
        for (const CatalogueStar &star : stars) {
            if (!QByteArrayList{"alTau", "alLeo", "bePer", "etTau", "alCar", "deCap"}.contains(star.key))
                continue;
            double lon = 0.0, lat = 0.0;
            QVERIFY(FixedStars::position(star, jd, lon, lat));
            const QMap<QString, QList<double>> v =
                swetest({QStringLiteral("-bj%1").arg(jd, 0, 'f', 6), QStringLiteral("-ut"), QStringLiteral("-pf"),
                         QStringLiteral("-xf,%1").arg(QString::fromLatin1(star.key)), QStringLiteral("-fPlb")});
            QCOMPARE(v.size(), 1);
            const QList<double> swe = v.first();
            QVERIFY2(swe.size() == 2, star.key.constData());
            QVERIFY2(std::fabs(lon - swe.at(0)) < DEGREE_TOLERANCE,
                     qPrintable(QStringLiteral("%1: %2, swetest %3").arg(star.name).arg(lon).arg(swe.at(0))));
            QVERIFY2(std::fabs(lat - swe.at(1)) < DEGREE_TOLERANCE, star.key.constData());
        }
    }
}

void TestChartAnalysis::starContacts_data()
{
    QTest::addColumn<double>("offset"); // of the Sun from Regulus
    QTest::addColumn<double>("orb");
    QTest::addColumn<bool>("listed");

    QTest::newRow("inside the orb") << 0.5 << 1.0 << true;
    QTest::newRow("beyond the orb") << -1.01 << 1.0 << false;
    QTest::newRow("inside a wider orb") << -1.5 << 2.0 << true;
    QTest::newRow("the orb stops at two degrees") << 2.5 << 5.0 << false;
}

void TestChartAnalysis::starContacts()
{
    QFETCH(double, offset);
    QFETCH(double, orb);
    QFETCH(bool, listed);
    const QList<CatalogueStar> &stars = FixedStars::catalogue();
    if (stars.isEmpty())
        QSKIP("no sefstars.txt (Debian package swe-basic-data) in the ephemeris directory");
    const double jd = 2460676.5;
    const auto regulus =
        std::find_if(stars.cbegin(), stars.cend(), [](const CatalogueStar &s) { return s.key == "alLeo"; });
    QVERIFY(regulus != stars.cend());
    double lon = 0.0, lat = 0.0;
    QVERIFY(FixedStars::position(*regulus, jd, lon, lat));

    // Every other point far from any bright star's longitude would need a
    // search; instead only the Sun and the ASC are looked at for Regulus.
    Radix chart = syntheticChart({Calculations::mod360(lon + offset)});
    chart.jd = jd;
    chart.asc = Calculations::mod360(lon + 90.0);
    chart.mc = Calculations::mod360(lon + 10.0);
    ChartOptions options;
    options.fixedStarOrb = orb;
    const ChartAnalysis analysis = analyse(chart, options);
    QVERIFY(analysis.fixedStarError.isEmpty());
    const auto hit = std::find_if(analysis.fixedStars.cbegin(), analysis.fixedStars.cend(),
                                  [](const FixedStarHit &h) { return h.name == QStringLiteral("Regulus"); });
    bool sunListed = false;
    if (hit != analysis.fixedStars.cend()) {
        QCOMPARE(hit->magnitude, regulus->magnitude);
        for (const StarContact &c : hit->contacts) {
            QVERIFY(c.object != STAR_OBJECT_ASC);
            if (c.object == 0) {
                sunListed = true;
                QVERIFY(std::fabs(c.orb - std::fabs(offset)) < 1e-9);
            }
        }
    }
    QCOMPARE(sunListed, listed);
}

// A sidereal chart is the same sky in another zodiac: its declinations, day
// or night and the stars on its points are those of the tropical chart of the
// same moment, and a listed star stands at the sidereal longitude.
void TestChartAnalysis::siderealChartSameSky()
{
    const QList<CatalogueStar> &stars = FixedStars::catalogue();
    if (stars.isEmpty())
        QSKIP("no sefstars.txt (Debian package swe-basic-data) in the ephemeris directory");
    const double jd = 2460676.5;
    const auto regulus =
        std::find_if(stars.cbegin(), stars.cend(), [](const CatalogueStar &s) { return s.key == "alLeo"; });
    QVERIFY(regulus != stars.cend());
    double lon = 0.0, lat = 0.0;
    QVERIFY(FixedStars::position(*regulus, jd, lon, lat));

    Radix tropical = syntheticChart({Calculations::mod360(lon + 0.3), 95.0, 200.0});
    tropical.jd = jd;
    tropical.ekliptik = 23.44;
    tropical.geoBreite = 48.0;
    tropical.planetBreite = {0.0, 4.9, -1.2};
    tropical.asc = Calculations::mod360(lon + 100.0);
    tropical.mc = Calculations::mod360(lon + 10.0);
    // Lahiri's value at that moment, about 24.2°: any value shows the fault.
    const double ayanamsa = 24.2;
    Radix sidereal = tropical;
    sidereal.sidereal = true;
    sidereal.ayanamsa = 1;
    sidereal.ayanamsaValue = ayanamsa;
    for (double &p : sidereal.planetPos)
        p = Calculations::mod360(p - ayanamsa);
    sidereal.asc = Calculations::mod360(tropical.asc - ayanamsa);
    sidereal.mc = Calculations::mod360(tropical.mc - ayanamsa);

    const ChartAnalysis a = analyse(tropical, ChartOptions());
    const ChartAnalysis b = analyse(sidereal, ChartOptions());
    QCOMPARE(b.declinations.size(), a.declinations.size());
    for (int i = 0; i < a.declinations.size(); ++i)
        QVERIFY(std::fabs(a.declinations.at(i).declination - b.declinations.at(i).declination) < 1e-9);
    QCOMPARE(b.lots.day, a.lots.day);
    QCOMPARE(b.fixedStars.size(), a.fixedStars.size());
    const auto star = std::find_if(b.fixedStars.cbegin(), b.fixedStars.cend(),
                                   [](const FixedStarHit &h) { return h.name == QStringLiteral("Regulus"); });
    QVERIFY(star != b.fixedStars.cend());
    QVERIFY(std::fabs(Calculations::separation(star->longitude, Calculations::mod360(lon - ayanamsa))) < 1e-9);
    QVERIFY(!star->contacts.isEmpty());
    QVERIFY(std::fabs(star->contacts.first().orb - 0.3) < 1e-9);
}

QTEST_GUILESS_MAIN(TestChartAnalysis)
#include "tst_chartanalysis.moc"
