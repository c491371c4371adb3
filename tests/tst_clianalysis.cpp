// The chart analysis in velmora-cli's chart output: the JSON keys checked
// against the output's own aspects and the library called directly, and the
// German text sections.
#include "Radix.h"
#include "SwissEph.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <swephexp.h>

using namespace zenta;

namespace {

constexpr double DEGREE_TOLERANCE = 1e-6;

QByteArray runCli(const QStringList &args, int &exitCode)
{
    QProcess process;
    process.start(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli"), args);
    exitCode = -1;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    exitCode = process.exitCode();
    return process.readAllStandardOutput();
}

// The angles every pair of a pattern's bodies must stand in, sorted.
QList<int> pairAngles(const QString &type, int size)
{
    if (type == QLatin1String("grand-trine"))
        return {120, 120, 120};
    if (type == QLatin1String("t-square"))
        return {90, 90, 180};
    if (type == QLatin1String("grand-cross"))
        return {90, 90, 90, 90, 180, 180};
    if (type == QLatin1String("yod"))
        return {60, 150, 150};
    if (type == QLatin1String("kite"))
        return {60, 60, 120, 120, 120, 180};
    if (type == QLatin1String("mystic-rectangle"))
        return {60, 60, 120, 120, 180, 180};
    if (type == QLatin1String("stellium"))
        return QList<int>(size * (size - 1) / 2, 0);
    return {};
}

double separation(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

} // namespace

class TestCliAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void json_data();
    void json();
    void textSections();

private:
    QTemporaryDir m_data;
};

void TestCliAnalysis::initTestCase()
{
    QVERIFY(QFileInfo::exists(QStringLiteral(VELMORA_BINARY_DIR "/velmora-cli")));
    QVERIFY(m_data.isValid());
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
}

void TestCliAnalysis::json_data()
{
    QTest::addColumn<QStringList>("args");
    const QStringList munich{"--date", "1990-06-01", "--time", "14:30",   "--zone", "1",
                             "--dst",  "1",          "--lon",  "11.5755", "--lat",  "48.1374"};
    QTest::newRow("radix") << munich;
    QTest::newRow("polar birth") << QStringList{"--date", "1985-12-21", "--time",  "11:00", "--zone",
                                                "1",      "--lon",      "18.9553", "--lat", "69.6492"};
    QTest::newRow("progression") << munich + QStringList{"--technique", "progression", "--target", "2020-01-01"};
}

void TestCliAnalysis::json()
{
    QFETCH(QStringList, args);
    int exitCode = 0;
    const QByteArray out = runCli(QStringList{"chart", "--json", "--data", m_data.path()} + args, exitCode);
    QCOMPARE(exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(out).object();
    QVERIFY(!root.isEmpty());

    // Each body: declination as the library gives it in equatorial coordinates.
    const QJsonArray bodies = root.value("bodies").toArray();
    QCOMPARE(bodies.size(), BODY_COUNT);
    const double jd = root.value("jd").toDouble();
    const double obliquity = root.value("obliquity").toDouble();
    for (const QJsonValue &v : bodies) {
        const QJsonObject body = v.toObject();
        for (const char *key : {"latitude", "speed", "declination"})
            QVERIFY2(body.value(key).isDouble(), key);
        QVERIFY(body.value("outOfBounds").isBool());
        QCOMPARE(body.value("outOfBounds").toBool(), std::fabs(body.value("declination").toDouble()) > obliquity);
        if (!root.contains("technique") || root.value("technique").toObject().value("name") == "radix") {
            double xx[6] = {};
            char serr[AS_MAXCH] = {};
            const int planet = SwissEph::toSwissEphPlanet(body.value("index").toInt());
            QVERIFY(swe_calc_ut(jd, planet, SEFLG_SWIEPH | SEFLG_EQUATORIAL, xx, serr) >= 0);
            QVERIFY2(std::fabs(xx[1] - body.value("declination").toDouble()) < DEGREE_TOLERANCE,
                     qPrintable(body.value("name").toString()));
        }
    }

    // Each pattern's pairs stand in the aspects the output lists.
    QHash<QPair<int, int>, int> aspects;
    for (const QJsonValue &v : root.value("aspects").toArray()) {
        const QJsonObject a = v.toObject();
        aspects.insert({a.value("body1").toInt(), a.value("body2").toInt()}, a.value("angle").toInt());
    }
    const QJsonArray patterns = root.value("patterns").toArray();
    for (int p = 0; p < patterns.size(); ++p) {
        const QJsonObject pattern = patterns.at(p).toObject();
        const QString type = pattern.value("type").toString();
        QList<int> members;
        for (const QJsonValue &b : pattern.value("bodies").toArray())
            members.append(b.toInt());
        QVERIFY(std::is_sorted(members.cbegin(), members.cend()));
        QList<int> angles;
        for (int i = 0; i < members.size(); ++i)
            for (int j = i + 1; j < members.size(); ++j)
                angles.append(aspects.value({members.at(i), members.at(j)}, -1));
        std::sort(angles.begin(), angles.end());
        QCOMPARE(angles, pairAngles(type, int(members.size())));
        const QJsonValue partOf = pattern.value("partOf");
        QVERIFY(partOf.isNull() || partOf.isDouble());
        if (partOf.isDouble()) {
            const QJsonObject outer = patterns.at(partOf.toInt()).toObject();
            QVERIFY(outer.value("type") != type);
            const QJsonArray outerBodies = outer.value("bodies").toArray();
            for (int b : members)
                QVERIFY(outerBodies.contains(b));
        }
    }

    const QJsonArray dignities = root.value("dignities").toArray();
    QCOMPARE(dignities.size(), 10);
    for (const QJsonValue &v : dignities) {
        const QString dignity = v.toObject().value("dignity").toString();
        QVERIFY2(QStringList({"domicile", "exaltation", "detriment", "fall", "peregrine"}).contains(dignity),
                 qPrintable(dignity));
    }
    QVERIFY(root.value("finalDispositor").isNull() || root.value("finalDispositor").isDouble());
    QVERIFY(root.value("mutualReceptions").isArray());
    for (const QJsonValue &v : root.value("parallels").toArray()) {
        const QJsonObject p = v.toObject();
        const double d1 = bodies.at(p.value("body1").toInt()).toObject().value("declination").toDouble();
        const double d2 = bodies.at(p.value("body2").toInt()).toObject().value("declination").toDouble();
        const bool parallel = p.value("kind") == QLatin1String("parallel");
        QVERIFY(parallel || p.value("kind") == QLatin1String("contraparallel"));
        QVERIFY(std::fabs((parallel ? std::fabs(d1 - d2) : std::fabs(d1 + d2)) - p.value("orb").toDouble()) < 1e-9);
        QVERIFY(p.value("orb").toDouble() <= 1.0);
    }

    const QJsonObject lots = root.value("lots").toObject();
    QVERIFY(lots.value("sect") == QLatin1String("day") || lots.value("sect") == QLatin1String("night"));
    QVERIFY(lots.value("fortune").isDouble() && lots.value("spirit").isDouble());

    // Each star contact: the star's longitude within the default orb of the point it names.
    const QJsonArray stars = root.value("fixedStars").toArray();
    for (const QJsonValue &v : stars) {
        const QJsonObject star = v.toObject();
        QVERIFY(!star.value("name").toString().isEmpty());
        QVERIFY(star.value("magnitude").toDouble() < 3.0);
        const QJsonArray contacts = star.value("conjunctions").toArray();
        QVERIFY(!contacts.isEmpty());
        for (const QJsonValue &c : contacts) {
            const QJsonValue object = c.toObject().value("object");
            double point = 0.0;
            if (object == QLatin1String("asc"))
                point = root.value("asc").toDouble();
            else if (object == QLatin1String("mc"))
                point = root.value("mc").toDouble();
            else
                point = bodies.at(object.toInt()).toObject().value("longitude").toDouble();
            const double orb = separation(star.value("longitude").toDouble(), point);
            QVERIFY(std::fabs(orb - c.toObject().value("orb").toDouble()) < 1e-9);
            QVERIFY(orb <= 1.0);
        }
    }
}

void TestCliAnalysis::textSections()
{
    int exitCode = 0;
    const QString out =
        QString::fromUtf8(runCli({"chart", "--data", m_data.path(), "--date", "1990-06-01", "--time", "14:30", "--zone",
                                  "1", "--dst", "1", "--lon", "11.5755", "--lat", "48.1374"},
                                 exitCode));
    QCOMPARE(exitCode, 0);
    for (const char *heading : {"\nFiguren:\n  Mystisches Rechteck", "\nDeklinationen (Schiefe der Ekliptik",
                                "\nParallelen:\n", "\nWürden und Dispositoren:\n  Sonne",
                                "Enddispositor:", "\nLose (Taghoroskop):\n  Glückspunkt", "\nFixsterne:\n"})
        QVERIFY2(out.contains(QString::fromUtf8(heading)), heading);
}

QTEST_GUILESS_MAIN(TestCliAnalysis)
#include "tst_clianalysis.moc"
