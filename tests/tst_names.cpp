// The table of names: every name exists in German and English, no two names
// of one kind read alike, and the translation context the code asks in is
// the one the translation file holds.
#include "ChartTechniques.h"
#include "Language.h"
#include "Names.h"
#include "Radix.h"
#include "TechniqueNames.h"

#include <QSet>
#include <QTranslator>
#include <QtTest>

using namespace zenta;

Q_DECLARE_METATYPE(zenta::Names::Kind)

class TestNames : public QObject
{
    Q_OBJECT

private slots:
    void everyName_data();
    void everyName();
    void englishNames_data();
    void englishNames();
    void outOfRange_data();
    void outOfRange();
    void aspectKind_data();
    void aspectKind();
    void withSymbol_data();
    void withSymbol();
    void angles_data();
    void angles();
    void techniqueSpelling_data();
    void techniqueSpelling();

private:
    // The names of one kind in the installed language.
    static QStringList namesOf(Names::Kind kind);
};

QStringList TestNames::namesOf(Names::Kind kind)
{
    QStringList names;
    for (int i = 0; i < Names::count(kind); ++i)
        names.append(Names::name(kind, i));
    return names;
}

void TestNames::everyName_data()
{
    QTest::addColumn<Names::Kind>("kind");
    QTest::addColumn<int>("count");
    QTest::newRow("bodies") << Names::Body << BODY_COUNT;
    QTest::newRow("signs") << Names::Sign << SIGN_COUNT;
    QTest::newRow("aspects, the minor kinds included") << Names::Aspect << ALL_ASPECT_KINDS;
    QTest::newRow("houses") << Names::House << HOUSE_COUNT;
    QTest::newRow("house systems") << Names::HouseSystem << HOUSE_SYSTEM_COUNT;
    QTest::newRow("house systems, short") << Names::HouseSystemShort << HOUSE_SYSTEM_COUNT;
    QTest::newRow("angles") << Names::Angle << 4;
    QTest::newRow("chart types") << Names::ChartType << 6;
    QTest::newRow("chart techniques") << Names::ChartTechnique << TECHNIQUE_COUNT;
}

void TestNames::everyName()
{
    QFETCH(Names::Kind, kind);
    QFETCH(int, count);
    QCOMPARE(Names::count(kind), count);

    // German, the source language: the name is the source text itself.
    const QStringList german = namesOf(kind);
    for (int i = 0; i < count; ++i) {
        QVERIFY2(!german.at(i).trimmed().isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(german.at(i), QString::fromUtf8(Names::source(kind, i)));
    }
    QCOMPARE(QSet<QString>(german.begin(), german.end()).size(), count);

    // English: each source text is found in the context the code asks in (a
    // translator answers an empty string for a context it does not hold), and
    // the English names stay apart as well.
    QTranslator own;
    QTranslator qt;
    QVERIFY(Language::install(QStringLiteral("en"), own, qt));
    for (int i = 0; i < count; ++i) {
        const QString found = own.translate(Names::CONTEXT, Names::source(kind, i));
        QVERIFY2(!found.trimmed().isEmpty(), Names::source(kind, i));
    }
    const QStringList english = namesOf(kind);
    QCoreApplication::removeTranslator(&own);
    for (int i = 0; i < count; ++i)
        QVERIFY2(!english.at(i).trimmed().isEmpty(), qPrintable(german.at(i)));
    QCOMPARE(QSet<QString>(english.begin(), english.end()).size(), count);
    // Removing the translator brings the German back.
    QCOMPARE(namesOf(kind), german);
}

void TestNames::englishNames_data()
{
    // Names whose English differs from the German; a row shifted in the table
    // or in the translation file shows here.
    QTest::addColumn<Names::Kind>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("first body") << Names::Body << 0 << "Sonne"
                                << "Sun";
    QTest::newRow("lunar node") << Names::Body << 10 << "Mondknoten"
                                << "North Node";
    QTest::newRow("last planet") << Names::Body << 8 << "Neptun"
                                 << "Neptune";
    QTest::newRow("first sign") << Names::Sign << 0 << "Widder"
                                << "Aries";
    QTest::newRow("last sign") << Names::Sign << 11 << "Fische"
                               << "Pisces";
    QTest::newRow("30 degrees") << Names::Aspect << 1 << "Halbsextil"
                                << "Semi-sextile";
    QTest::newRow("120 degrees") << Names::Aspect << 4 << "Trigon"
                                 << "Trine";
    QTest::newRow("house 1") << Names::House << 0 << "Haus 1 (ASC)"
                             << "House 1 (ASC)";
    QTest::newRow("house 7") << Names::House << 6 << "Haus 7 (DSC)"
                             << "House 7 (DSC)";
    QTest::newRow("house 12") << Names::House << 11 << "Haus 12"
                              << "House 12";
    QTest::newRow("equal houses") << Names::HouseSystem << 2 << "Äqual (ASC)"
                                  << "Equal (ASC)";
    QTest::newRow("whole sign") << Names::HouseSystem << 4 << "Ganze Zeichen"
                                << "Whole Sign";
    QTest::newRow("no houses") << Names::HouseSystem << 13 << "Keine Häuser"
                               << "No houses";
    QTest::newRow("whole sign, short") << Names::HouseSystemShort << 4 << "Ganze Z."
                                       << "Whole";
    QTest::newRow("no houses, short") << Names::HouseSystemShort << 13 << "Keine Häuser"
                                      << "No houses";
    QTest::newRow("birth chart") << Names::ChartType << int(HoroRadix) << "Radix"
                                 << "Natal chart";
    QTest::newRow("synastry") << Names::ChartType << int(HoroSynastrie) << "Synastrie"
                              << "Synastry";
    QTest::newRow("older code 5") << Names::ChartType << 5 << "Direkt"
                                  << "Direct";
    QTest::newRow("radix technique") << Names::ChartTechnique << int(Technique::Radix) << "Radix"
                                     << "Natal chart";
    QTest::newRow("progression") << Names::ChartTechnique << int(Technique::Progression) << "Sekundärprogression"
                                 << "Secondary Progression";
    QTest::newRow("solar return") << Names::ChartTechnique << int(Technique::SolarReturn) << "Solar"
                                  << "Solar Return";
    QTest::newRow("davison") << Names::ChartTechnique << int(Technique::Davison) << "Davison"
                             << "Davison";
}

void TestNames::englishNames()
{
    QFETCH(Names::Kind, kind);
    QFETCH(int, index);
    QFETCH(QString, german);
    QFETCH(QString, english);
    QCOMPARE(Names::name(kind, index), german);
    QTranslator own;
    QTranslator qt;
    QVERIFY(Language::install(QStringLiteral("en"), own, qt));
    const QString translated = Names::name(kind, index);
    QCoreApplication::removeTranslator(&own);
    QCOMPARE(translated, english);
}

void TestNames::outOfRange_data()
{
    QTest::addColumn<Names::Kind>("kind");
    QTest::addColumn<int>("index");
    QTest::newRow("body -1") << Names::Body << -1;
    QTest::newRow("body after the asteroids") << Names::Body << BODY_COUNT;
    QTest::newRow("sign 12") << Names::Sign << SIGN_COUNT;
    QTest::newRow("aspect kind 11") << Names::Aspect << ALL_ASPECT_KINDS;
    QTest::newRow("house 13") << Names::House << HOUSE_COUNT;
    QTest::newRow("house system 14") << Names::HouseSystem << HOUSE_SYSTEM_COUNT;
    QTest::newRow("house system -1, short") << Names::HouseSystemShort << -1;
    QTest::newRow("stored code far out") << Names::HouseSystem << 32767;
    QTest::newRow("angle 4") << Names::Angle << 4;
    QTest::newRow("chart type 6") << Names::ChartType << 6;
    QTest::newRow("chart type 255") << Names::ChartType << 255;
    QTest::newRow("technique after Davison") << Names::ChartTechnique << TECHNIQUE_COUNT;
}

void TestNames::outOfRange()
{
    // A damaged chart must not read beyond a table; the callers show their own fallback.
    QFETCH(Names::Kind, kind);
    QFETCH(int, index);
    QVERIFY(Names::source(kind, index) == nullptr);
    QVERIFY(Names::name(kind, index).isNull());
}

void TestNames::aspectKind_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("conjunction") << 0 << 0 << "Konjunktion";
    QTest::newRow("sextile") << 60 << 2 << "Sextil";
    QTest::newRow("quincunx") << 150 << 5 << "Quincunx";
    QTest::newRow("opposition") << 180 << 6 << "Opposition";
    QTest::newRow("semi-square") << 45 << 7 << "Halbquadrat";
    QTest::newRow("sesquiquadrate") << 135 << 8 << "Anderthalbquadrat";
    QTest::newRow("quintile") << 72 << 9 << "Quintil";
    QTest::newRow("biquintile") << 144 << 10 << "Biquintil";
    QTest::newRow("no aspect: 36") << 36 << -1 << QString();
    QTest::newRow("no aspect: -30") << -30 << -1 << QString();
    QTest::newRow("no aspect: 360") << 360 << -1 << QString();
}

void TestNames::aspectKind()
{
    QFETCH(int, angle);
    QFETCH(int, kind);
    QFETCH(QString, name);
    QCOMPARE(Names::aspectKind(angle), kind);
    QCOMPARE(Names::aspectAt(angle), name);
}

void TestNames::withSymbol_data()
{
    QTest::addColumn<int>("body");
    QTest::addColumn<QString>("text");
    QTest::newRow("sun") << 0 << "☉ Sonne";
    QTest::newRow("pluto") << 9 << "♇ Pluto";
    QTest::newRow("lunar node") << 10 << "☊ Mondknoten";
    QTest::newRow("lilith") << 11 << "⚸ Lilith";
    QTest::newRow("chiron") << 12 << "⚷ Chiron";
    QTest::newRow("vesta") << 16 << "⚶ Vesta";
    QTest::newRow("beyond") << 17 << QString();
}

void TestNames::withSymbol()
{
    QFETCH(int, body);
    QFETCH(QString, text);
    QCOMPARE(Names::bodyWithSymbol(body), text);
}

void TestNames::angles_data()
{
    QTest::addColumn<int>("house");
    QTest::addColumn<QString>("angle");
    QTest::newRow("ascendant") << 0 << "ASC";
    QTest::newRow("imum coeli") << 3 << "IC";
    QTest::newRow("descendant") << 6 << "DSC";
    QTest::newRow("medium coeli") << 9 << "MC";
    QTest::newRow("house 2") << 1 << QString();
    QTest::newRow("house 12") << 11 << QString();
    QTest::newRow("13th cusp, a multiple of 3") << HOUSE_COUNT << QString();
    QTest::newRow("negative, a multiple of 3") << -3 << QString();
}

void TestNames::angles()
{
    // The angle of a cusp and the house it opens are spelled alike, in German
    // and in English: "ASC" and "Haus 1 (ASC)", never "AC" in one of them.
    QFETCH(int, house);
    QFETCH(QString, angle);
    QCOMPARE(Names::angle(house), angle);
    if (angle.isEmpty())
        return;
    QVERIFY2(Names::house(house).endsWith(QStringLiteral("(%1)").arg(angle)), qPrintable(Names::house(house)));
    QTranslator own;
    QTranslator qt;
    QVERIFY(Language::install(QStringLiteral("en"), own, qt));
    const QString english = Names::angle(house);
    const QString englishHouse = Names::house(house);
    QCoreApplication::removeTranslator(&own);
    QVERIFY(!english.isEmpty());
    QVERIFY2(englishHouse.endsWith(QStringLiteral("(%1)").arg(english)), qPrintable(englishHouse));
}

void TestNames::techniqueSpelling_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << QString();
    QTest::newRow("English") << QStringLiteral("en");
}

void TestNames::techniqueSpelling()
{
    // A technique that is also a chart type reads the same in both lists, and
    // the technique names the calculation reports are the ones of the table.
    QFETCH(QString, language);
    QTranslator own;
    QTranslator qt;
    if (!language.isEmpty())
        QVERIFY(Language::install(language, own, qt));
    const QString radix = Names::technique(int(Technique::Radix));
    const QString composite = Names::technique(int(Technique::Composite));
    const QString radixType = Names::chartType(HoroRadix);
    const QString compositeType = Names::chartType(3);
    QStringList reported;
    for (int t = 0; t < TECHNIQUE_COUNT; ++t)
        reported.append(TechniqueNames::name(Technique(t)) + QLatin1Char('|') + Names::technique(t));
    QCoreApplication::removeTranslator(&own);
    QCOMPARE(radix, radixType);
    QCOMPARE(composite, compositeType);
    for (const QString &pair : reported) {
        const QStringList both = pair.split(QLatin1Char('|'));
        QCOMPARE(both.at(0), both.at(1));
    }
}

QTEST_GUILESS_MAIN(TestNames)
#include "tst_names.moc"
