#include "AuInit.h"
#include "EchoText.h"
#include "Orben.h"
#include "Orte.h"
#include "Radix.h"

#include <QtTest>

using namespace zenta;

class TestModel : public QObject
{
    Q_OBJECT

private slots:
    void newChartHasSeventeenBodies();
    void clearKeepsSizesAndPartner();
    void copiedPartnerIsShared();
    void aspectCodesReadUnsigned_data();
    void aspectCodesReadUnsigned();
    void clearedChartsShareTheirEmptyLists();
    void defaultSettings();
    void initOrbenRestoresEmptiedTables();
    void initDefaultColorsResetsTables();
    void orbLookup_data();
    void orbLookup();
    void fallbackOrbs();
    void personAndPlaceDefaults();
    void legacyHeads();
    void echoTextEscapesControls_data();
    void echoTextEscapesControls();
};

void TestModel::newChartHasSeventeenBodies()
{
    const Radix r;
    // The person and settings files are laid out for seventeen bodies; every
    // other count follows BODY_COUNT, so this is the one place that pins it.
    QCOMPARE(r.anzahl, qint16(17));
    QCOMPARE(r.planetPos.size(), BODY_COUNT);
    QCOMPARE(r.planetPosRad.size(), BODY_COUNT);
    QCOMPARE(r.planetZeichen.size(), BODY_COUNT);
    QCOMPARE(r.planetHaus.size(), BODY_COUNT);
    QCOMPARE(r.hausZeichen.size(), 12);
    QCOMPARE(r.hausPos.size(), 13);
    QCOMPARE(r.hausPosRad.size(), 13);
    QCOMPARE(r.planetAspekte.size(), BODY_COUNT * BODY_COUNT);
    QCOMPARE(r.planetWinkel.size(), BODY_COUNT * BODY_COUNT);
    QCOMPARE(r.hausAspekte.size(), BODY_COUNT * HOUSE_COUNT);
    QCOMPARE(r.hausWinkel.size(), BODY_COUNT * HOUSE_COUNT);
    QCOMPARE(r.planetTyp, QList<qint16>(BODY_COUNT, 1));
    QCOMPARE(r.hausSystem, quint8(1));
    QCOMPARE(r.horoTyp, quint8(0));
    QCOMPARE(r.fix.tag, qint16(1));
    QCOMPARE(r.fix.monat, qint16(1));
    QCOMPARE(r.fix.jahr, qint16(2000));
    QVERIFY(!r.fix.aktiv);
    QVERIFY(r.partner.isNull());
}

void TestModel::clearKeepsSizesAndPartner()
{
    Radix r;
    r.fix.name = QStringLiteral("Muster");
    r.fix.tag = 24;
    r.planetPos[3] = 123.4;
    r.hausPos[12] = 7.0;
    r.planetAspekte[5] = qint8(150);
    r.planetTyp[2] = 0x000B;
    r.anzFeuer = 5;
    r.jd = 2451545.0;
    r.hausSystem = 8;
    r.horoTyp = 2;
    r.partner = QSharedPointer<Radix>::create();

    const QSharedPointer<Radix> partner = r.partner;
    r.clear();

    QCOMPARE(r.planetPos.size(), BODY_COUNT);
    QCOMPARE(r.hausPos.size(), 13);
    QCOMPARE(r.planetAspekte.size(), BODY_COUNT * BODY_COUNT);
    QCOMPARE(r.planetPos[3], 0.0);
    QCOMPARE(r.hausPos[12], 0.0);
    // A cleared chart holds conjunction codes, not "no aspect".
    QCOMPARE(r.planetAspekt(0, 5), 0);
    QCOMPARE(r.planetTyp[2], qint16(1));
    QCOMPARE(r.anzFeuer, qint16(0));
    QCOMPARE(r.jd, 0.0);
    QCOMPARE(r.hausSystem, quint8(1));
    QCOMPARE(r.horoTyp, quint8(0));
    QVERIFY(r.fix.name.isEmpty());
    QCOMPARE(r.fix.jahr, qint16(2000));
    QCOMPARE(r.partner, partner);
}

void TestModel::copiedPartnerIsShared()
{
    Radix synastry;
    synastry.partner = QSharedPointer<Radix>::create();
    synastry.partner->fix.name = QStringLiteral("Partner");

    Radix copy = synastry;
    QCOMPARE(copy.partner.data(), synastry.partner.data());
    copy.partner.reset();
    QVERIFY(!synastry.partner.isNull());
    QCOMPARE(synastry.partner->fix.name, QStringLiteral("Partner"));

    // Lists of a copy detach on write and leave the original alone.
    Radix other = synastry;
    other.planetPos[0] = 42.0;
    QCOMPARE(synastry.planetPos[0], 0.0);
}

void TestModel::aspectCodesReadUnsigned_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("conjunction") << 0;
    QTest::newRow("trine") << 120;
    QTest::newRow("quincunx above 127") << 150;
    QTest::newRow("opposition above 127") << 180;
    QTest::newRow("no aspect") << 255;
}

void TestModel::aspectCodesReadUnsigned()
{
    QFETCH(int, code);
    Radix r;
    r.planetAspekte[1 * BODY_COUNT + 2] = qint8(code);
    r.hausAspekte[1 * 12 + 3] = qint8(code);
    QCOMPARE(r.planetAspekt(1, 2), code);
    QCOMPARE(r.hausAspekt(1, 3), code);
}

void TestModel::clearedChartsShareTheirEmptyLists()
{
    // Kept transit charts rely on this for their memory footprint.
    Radix a;
    Radix b;
    QCOMPARE(a.planetWinkel.constData(), b.planetWinkel.constData());
    QCOMPARE(a.hausWinkel.constData(), b.hausWinkel.constData());
    a.planetWinkel[0] = 1.0;
    QCOMPARE(b.planetWinkel.at(0), 0.0);
    a.clear();
    QCOMPARE(a.planetWinkel.constData(), b.planetWinkel.constData());
}

void TestModel::defaultSettings()
{
    const AuInit ini;
    QCOMPARE(ini.hausSystem, qint16(1));
    QCOMPARE(ini.horoTyp, qint16(0));
    QCOMPARE(ini.reserve, qint16(1));
    QCOMPARE(ini.aspektFlags, qint16(0x001F));
    QCOMPARE(ini.teilungFlags, qint16(0));
    QCOMPARE(ini.orbenRadix, QList<float>(2023, 2.5f));
    QCOMPARE(ini.orbenRadixHaus, QList<float>(1428, 0.2f));
    QCOMPARE(ini.orbenTransit, QList<float>(2023, 0.8f));
    QCOMPARE(ini.orbenTransitHaus, QList<float>(1428, 0.15f));
    QCOMPARE(ini.orbenSynastrie, QList<float>(2023, 2.0f));
    QCOMPARE(ini.orbenSynastrieHaus, QList<float>(1428, 0.15f));
    QCOMPARE(ini.planetFarben.size(), BODY_COUNT);
    QCOMPARE(ini.aspektFarben.size(), 12);
    QCOMPARE(ini.planetFarben[0], QColor(255, 200, 0));
    QCOMPARE(ini.planetFarben[1], QColor(255, 255, 255));
    QCOMPARE(ini.planetFarben[9], QColor(128, 0, 0));
    QCOMPARE(ini.planetFarben[16], QColor(128, 128, 128));
    QCOMPARE(ini.aspektFarben[6], QColor(128, 0, 128));
    QCOMPARE(ini.aspektFarben[11], QColor(128, 128, 128));
    QVERIFY(ini.transitZeit.isEmpty());
}

void TestModel::initOrbenRestoresEmptiedTables()
{
    AuInit ini;
    ini.orbenRadix.clear();
    ini.orbenTransitHaus.clear();
    ini.orbenSynastrie[17] = 9.0f;
    ini.initOrben();
    QCOMPARE(ini.orbenRadix, QList<float>(2023, 2.5f));
    QCOMPARE(ini.orbenTransitHaus, QList<float>(1428, 0.15f));
    QCOMPARE(ini.orbenSynastrie[17], 2.0f);
}

void TestModel::initDefaultColorsResetsTables()
{
    AuInit ini;
    QCOMPARE(ini.bildschirmFarben.size(), COLOR_SLOTS);
    QCOMPARE(ini.druckFarben.size(), COLOR_SLOTS);
    ini.bildschirmFarben[0] = QColor(1, 2, 3);
    ini.druckFarben[0] = QColor(4, 5, 6);
    ini.druckFarben[27] = QColor(7, 8, 9);
    ini.druckFarben.resize(3);
    ini.planetFarben[2] = QColor(10, 20, 30);
    ini.initDefaultColors();
    QCOMPARE(ini.bildschirmFarben[0], QColor(192, 192, 192));
    QCOMPARE(ini.druckFarben[0], QColor(255, 255, 255));
    QCOMPARE(ini.bildschirmFarben[27], QColor(0, 0, 128));
    QCOMPARE(ini.druckFarben[27], QColor(255, 255, 255));
    for (int i = 0; i < COLOR_SLOTS; ++i) {
        QCOMPARE(ini.bildschirmFarben[i], sColorDefault[i]);
        QCOMPARE(ini.druckFarben[i], pColorDefault[i]);
    }
    // The planet colours are no part of the two tables.
    QCOMPARE(ini.planetFarben[2], QColor(10, 20, 30));
}

void TestModel::orbLookup_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("aspect");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expectedIndex"); // -1: fallback

    QTest::newRow("natal lower index first") << "natal" << 0 << 0 << 2 << 2;
    QTest::newRow("natal order does not matter") << "natal" << 0 << 2 << 0 << 2;
    QTest::newRow("natal opposition Moon-Chiron")
        << "natal" << 6 << 12 << 1 << 6 * BODY_COUNT * BODY_COUNT + 1 * BODY_COUNT + 12;
    QTest::newRow("partner body first") << "partner" << 3 << 6 << 0 << 3 * BODY_COUNT * BODY_COUNT + 6 * BODY_COUNT + 0;
    QTest::newRow("partner reversed is another cell")
        << "partner" << 3 << 0 << 6 << 3 * BODY_COUNT * BODY_COUNT + 0 * BODY_COUNT + 6;
    QTest::newRow("house body row, house column")
        << "house" << 4 << 16 << 11 << 4 * BODY_COUNT * HOUSE_COUNT + 16 * HOUSE_COUNT + 11;
    QTest::newRow("aspect 7 outside") << "partner" << 7 << 0 << 0 << -1;
    QTest::newRow("body 17 outside") << "natal" << 0 << BODY_COUNT << 0 << -1;
    QTest::newRow("house 12 outside") << "house" << 0 << 0 << 12 << -1;
}

void TestModel::orbLookup()
{
    QFETCH(QString, kind);
    QFETCH(int, aspect);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expectedIndex);

    const int size = kind == QLatin1String("house") ? HOUSE_ORB_COUNT : PLANET_ORB_COUNT;
    QList<float> table(size);
    for (int i = 0; i < size; ++i)
        table[i] = float(i);

    float orb = 0;
    if (kind == QLatin1String("natal"))
        orb = Orben::natalOrb(table, aspect, a, b);
    else if (kind == QLatin1String("partner"))
        orb = Orben::partnerOrb(table, aspect, a, b);
    else
        orb = Orben::houseOrb(table, aspect, a, b);
    QCOMPARE(orb, expectedIndex < 0 ? Orben::fallbackOrb(aspect) : float(expectedIndex));

    // A short table falls back instead of reading past its end.
    const QList<float> shortTable(10, 1.0f);
    if (expectedIndex >= 10 || expectedIndex < 0) {
        const float fb = kind == QLatin1String("house")   ? Orben::houseOrb(shortTable, aspect, a, b)
                         : kind == QLatin1String("natal") ? Orben::natalOrb(shortTable, aspect, a, b)
                                                          : Orben::partnerOrb(shortTable, aspect, a, b);
        QCOMPARE(fb, Orben::fallbackOrb(aspect));
    }
}

void TestModel::fallbackOrbs()
{
    // The fallback is one orb per aspect kind, the same for every table: the
    // major kinds wide, the minor ones narrow, and never wider than an aspect
    // kind's distance to its neighbours allows without overlap (30 degrees),
    // so a separation names at most one kind.
    for (int k = 0; k < ASPECT_KINDS; ++k) {
        const float orb = Orben::fallbackOrb(k);
        QVERIFY2(orb > 0.0f, qPrintable(QString::number(k)));
        if (k + 1 < ASPECT_KINDS)
            QVERIFY(orb + Orben::fallbackOrb(k + 1) < float(ASPECT_ANGLES[k + 1] - ASPECT_ANGLES[k]));
        const bool major = ASPECT_ANGLES[k] % 60 == 0 || ASPECT_ANGLES[k] == 90;
        QVERIFY2(major == (orb >= 4.0f), qPrintable(QString::number(k)));
    }
    QCOMPARE(Orben::fallbackOrb(-1), -1.0f);
    QCOMPARE(Orben::fallbackOrb(ASPECT_KINDS), -1.0f);
    // A kind outside the table never matches, even for an empty table.
    QVERIFY(Orben::partnerOrb({}, ASPECT_KINDS, 0, 0) < 0.0f);
}

void TestModel::personAndPlaceDefaults()
{
    const Orte o;
    QVERIFY(!o.aktiv);
    QCOMPARE(o.index, 0);
    QVERIFY(o.name.isEmpty());
    QCOMPARE(o.zeitzone, 0.0f);

    const RadixFix p;
    QVERIFY(!p.aktiv);
    QCOMPARE(p.tag, qint16(1));
    QCOMPARE(p.monat, qint16(1));
    QCOMPARE(p.jahr, qint16(2000));
    QCOMPARE(p.zeit, 0.0);
}

void TestModel::legacyHeads()
{
    RadixFix p;
    p.aktiv = true;
    p.index = 7;
    p.referenz = 99;
    p.notizOffset = 1234;
    p.vorname = QStringLiteral("Jörg");
    p.name = QStringLiteral("Müller");
    p.land = QStringLiteral("DEUX");
    p.zeitzone = 1.0f;
    p.tag = 3;
    const RadixFixLegacy head = p.toLegacy();
    QCOMPARE(head.aktiv, quint8(1));
    QCOMPARE(head.lenVorname, qint16(4));
    QCOMPARE(head.lenName, qint16(6));
    QCOMPARE(QByteArray(head.land, 4), QByteArray("DEUX"));
    const RadixFix back = RadixFix::fromLegacy(head);
    QCOMPARE(back.land, QStringLiteral("DEUX"));
    QCOMPARE(back.referenz, 99);
    QCOMPARE(back.notizOffset, 1234);
    QVERIFY(back.name.isEmpty());

    Orte o;
    o.aktiv = true;
    o.land = QStringLiteral("CHE");
    o.name = QStringLiteral("Zürich");
    const OrteLegacy ol = o.toLegacy();
    QCOMPARE(ol.headLength, qint16(34));
    QCOMPARE(ol.nameLength, qint16(6));
    QCOMPARE(QByteArray(ol.land, 3), QByteArray("CHE"));
    QCOMPARE(Orte::fromLegacy(ol, o.name).land, QStringLiteral("CHE"));
}

void TestModel::echoTextEscapesControls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("echoed");
    QTest::newRow("plain, umlauts and quotes kept")
        << QStringLiteral("Müller „Sohn“ \\ 1/2") << QStringLiteral("Müller „Sohn“ \\ 1/2");
    QTest::newRow("forged second line") << QStringLiteral("ann\nFehler: gefälscht")
                                        << QStringLiteral("ann\\nFehler: gefälscht");
    QTest::newRow("carriage return and tab") << QStringLiteral("a\r\tb") << QStringLiteral("a\\r\\tb");
    QTest::newRow("terminal escape") << QStringLiteral("\x1b[2Jx") << QStringLiteral("\\x1b[2Jx");
    QTest::newRow("NUL and DEL") << QString(QChar(0)) + QStringLiteral("a\x7f") << QStringLiteral("\\x00a\\x7f");
    QTest::newRow("C1 next line") << QStringLiteral("a") + QChar(0x85) + QStringLiteral("b")
                                  << QStringLiteral("a\\x85b");
    QTest::newRow("line and paragraph separators")
        << QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") + QChar(0x2029)
        << QStringLiteral("a\\u{2028}b\\u{2029}");
    QTest::newRow("bidirectional override")
        << QChar(0x202e) + QStringLiteral("txt.exe") << QStringLiteral("\\u{202e}txt.exe");
    QTest::newRow("no-break space and emoji kept")
        << QStringLiteral("a") + QChar(0xa0) + QStringLiteral("b \U0001F600")
        << QStringLiteral("a") + QChar(0xa0) + QStringLiteral("b \U0001F600");
}

void TestModel::echoTextEscapesControls()
{
    QFETCH(QString, text);
    QFETCH(QString, echoed);
    QCOMPARE(echoText(text), echoed);
    // Escaping twice changes nothing more: an echoed text holds no control.
    QCOMPARE(echoText(echoed), echoed);
}

QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
