// The translations stay complete, the built-in English texts load, and the
// language follows the locale or the stored choice.
#include "Language.h"

#include <QXmlStreamReader>
#include <QtTest>

using namespace zenta;

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void tsFileComplete_data();
    void tsFileComplete();
    void englishBuiltIn();
    void languageForLocale_data();
    void languageForLocale();
    void storedChoice_data();
    void storedChoice();
    void storeFailure();
};

void TestTranslations::tsFileComplete_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(VELMORA_SOURCE_DIR "/translations"));
    const QStringList files = dir.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
    QVERIFY2(!files.isEmpty(), "no .ts files in translations/");
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << dir.filePath(file);
}

void TestTranslations::tsFileComplete()
{
    // Every message translated, none left over from texts the code no longer
    // has, and every %1..%9 of the German text kept, so a translated message
    // never loses a number or a name. After new texts were added:
    // scripts/update-translations.sh, then translate the unfinished entries.
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    QStringList problems;
    int messages = 0;
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            const QString where = context + QStringLiteral(": ") + source.left(60);
            if (!type.isEmpty())
                problems.append(type + QStringLiteral(" - ") + where);
            else if (text.isEmpty())
                problems.append(QStringLiteral("empty - ") + where);
            QRegularExpressionMatchIterator it = placeholder.globalMatch(source);
            while (it.hasNext()) {
                const QString marker = it.next().captured();
                if (!text.contains(marker) && type.isEmpty())
                    problems.append(QStringLiteral("%1 missing - ").arg(marker) + where);
            }
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(messages > 0);
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 of %2 messages:\n").arg(problems.size()).arg(messages) +
                                            problems.join(QLatin1Char('\n'))));
}

void TestTranslations::englishBuiltIn()
{
    QTranslator own;
    QTranslator qt;
    QVERIFY(Language::install(QStringLiteral("en"), own, qt));
    QCOMPARE(QCoreApplication::translate("zenta::MainWindow", "&Datei"), QStringLiteral("&File"));
    QCOMPARE(QCoreApplication::translate("Names", "Konjunktion"), QStringLiteral("Conjunction"));
    QCoreApplication::removeTranslator(&own);
    QCOMPARE(QCoreApplication::translate("zenta::MainWindow", "&Datei"), QStringLiteral("&Datei"));
}

void TestTranslations::languageForLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("en_US") << "en_US"
                           << "en";
    QTest::newRow("en_GB") << "en_GB"
                           << "en";
    QTest::newRow("en") << "en"
                        << "en";
    QTest::newRow("de_DE") << "de_DE"
                           << "de";
    QTest::newRow("de_AT") << "de_AT"
                           << "de";
    QTest::newRow("fr_FR") << "fr_FR"
                           << "de";
    QTest::newRow("C") << "C"
                       << "de";
}

void TestTranslations::languageForLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QCOMPARE(Language::forLocale(QLocale(locale)), language);
    // With no stored choice the locale decides; a stored one wins.
    QCOMPARE(Language::effective(QStringLiteral("system"), QLocale(locale)), language);
    QCOMPARE(Language::effective(QStringLiteral("de"), QLocale(locale)), QStringLiteral("de"));
    QCOMPARE(Language::effective(QStringLiteral("EN"), QLocale(locale)), QStringLiteral("en"));
}

void TestTranslations::storedChoice_data()
{
    QTest::addColumn<QByteArray>("content"); // of velmora.conf; "-" for no file
    QTest::addColumn<QString>("stored");
    QTest::newRow("no file") << QByteArray("-") << "system";
    QTest::newRow("english") << QByteArray("language=en\n") << "en";
    QTest::newRow("german, spaces, CRLF") << QByteArray("  language=de \r\n") << "de";
    QTest::newRow("system") << QByteArray("language=system\n") << "system";
    QTest::newRow("unknown language") << QByteArray("language=fr\n") << "system";
    QTest::newRow("other lines first") << QByteArray("# Velmora\nlanguage=en\n") << "en";
    QTest::newRow("binary junk") << QByteArray("\x00\xff\x13language", 11) << "system";
}

void TestTranslations::storedChoice()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, stored);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (content != "-") {
        QFile file(dir.filePath(QStringLiteral("velmora.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QCOMPARE(Language::stored(dir.path()), stored);

    // What is stored reads back, and a choice that is no language is "system".
    for (const QString &choice : {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("system")}) {
        QVERIFY(Language::store(dir.path(), choice));
        QCOMPARE(Language::stored(dir.path()), choice);
    }
    QVERIFY(Language::store(dir.path(), QStringLiteral("xx")));
    QCOMPARE(Language::stored(dir.path()), QStringLiteral("system"));
}

void TestTranslations::storeFailure()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("fehlt"));
    QString error;
    QVERIFY(!Language::store(missing, QStringLiteral("en"), &error));
    QVERIFY2(error.contains(QStringLiteral("velmora.conf")), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
