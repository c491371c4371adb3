// Dates in the UI language: the formats come from the translation, so the
// English rows run with the program's English translation installed.

#include "DateText.h"
#include "Language.h"

#include <QTest>
#include <QTranslator>

using namespace zenta;

namespace {

// Installs the language's translation for the lifetime of the object
// (German is the source language: nothing to install).
class LanguageScope
{
public:
    explicit LanguageScope(const QString &language)
    {
        if (language != QLatin1String(Language::GERMAN))
            m_installed = Language::install(language, m_own, m_qt);
        else
            m_installed = true;
    }
    bool installed() const { return m_installed; }

private:
    QTranslator m_own;
    QTranslator m_qt;
    bool m_installed = false;
};

} // namespace

class TestDateText : public QObject
{
    Q_OBJECT

private slots:
    void recordDate_data();
    void recordDate();
    void julianCalendar_data();
    void julianCalendar();
    void moments_data();
    void moments();
    void parse_data();
    void parse();
    void shortYear_data();
    void shortYear();
};

void TestDateText::recordDate_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("text");

    QTest::newRow("de two-digit fields") << "de" << 31 << 12 << 2024 << "31.12.2024";
    QTest::newRow("en two-digit fields") << "en" << 31 << 12 << 2024 << "2024-12-31";
    QTest::newRow("de leading zeros") << "de" << 5 << 3 << 812 << "05.03.0812";
    QTest::newRow("en leading zeros") << "en" << 5 << 3 << 812 << "0812-03-05";
    QTest::newRow("de five-digit year is not cut") << "de" << 1 << 1 << 10000 << "01.01.10000";
    // A record's fields as stored, even where the Gregorian calendar has no such day.
    QTest::newRow("de zero day") << "de" << 0 << 1 << 2000 << "00.01.2000";
    QTest::newRow("en zero day") << "en" << 0 << 1 << 2000 << "2000-01-00";
    QTest::newRow("de Julian leap day") << "de" << 29 << 2 << 1700 << "29.02.1700";
    QTest::newRow("en Julian leap day") << "en" << 29 << 2 << 1700 << "1700-02-29";
}

void TestDateText::recordDate()
{
    QFETCH(QString, language);
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QString, text);
    const LanguageScope scope(language);
    QVERIFY(scope.installed());
    QCOMPARE(DateText::date(day, month, year), text);
}

void TestDateText::julianCalendar_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QDate>("gregorian");
    QTest::addColumn<QString>("julian");
    // Published concordance: from 1 March 1700 (Julian) the calendars are 11
    // days apart, before it 10; Gregorian 1700-03-11 is Julian 29 February.
    QTest::newRow("de Julian leap day of 1700") << "de" << QDate(1700, 3, 11) << "29.02.1700";
    QTest::newRow("en Julian leap day of 1700") << "en" << QDate(1700, 3, 11) << "1700-02-29";
    QTest::newRow("de first Gregorian day") << "de" << QDate(1582, 10, 15) << "05.10.1582";
}

void TestDateText::julianCalendar()
{
    QFETCH(QString, language);
    QFETCH(QDate, gregorian);
    QFETCH(QString, julian);
    const LanguageScope scope(language);
    QVERIFY(scope.installed());
    const QCalendar calendar(QCalendar::System::Julian);
    QCOMPARE(DateText::date(gregorian, calendar), julian);
    // Typed back in the same calendar, the text is the same day.
    QCOMPARE(DateText::parse(julian, calendar), gregorian);
}

void TestDateText::moments_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("dayMonth");
    QTest::addColumn<QString>("monthYear");
    QTest::newRow("de") << "de"
                        << "05.06.2025 04:03"
                        << "05.06.2025 04:03:02"
                        << "05.06."
                        << "06.2025";
    QTest::newRow("en") << "en"
                        << "2025-06-05 04:03"
                        << "2025-06-05 04:03:02"
                        << "06-05"
                        << "2025-06";
}

void TestDateText::moments()
{
    QFETCH(QString, language);
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QString, dayMonth);
    QFETCH(QString, monthYear);
    const LanguageScope scope(language);
    QVERIFY(scope.installed());
    const QDateTime moment(QDate(2025, 6, 5), QTime(4, 3, 2), Qt::UTC);
    QCOMPARE(DateText::dateTime(moment), minutes);
    QCOMPARE(DateText::dateTimeSeconds(moment), seconds);
    QCOMPARE(moment.date().toString(DateText::dayMonthFormat()), dayMonth);
    QCOMPARE(moment.date().toString(DateText::monthYearFormat()), monthYear);
}

void TestDateText::parse_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected"); // invalid: refused

    const QDate june15(2025, 6, 15);
    QTest::newRow("de dotted") << "de"
                               << "15.06.2025" << june15;
    QTest::newRow("de one-digit day and month") << "de"
                                                << "1.6.2025" << QDate(2025, 6, 1);
    QTest::newRow("de digits only") << "de"
                                    << "15062025" << june15;
    QTest::newRow("de blanks around") << "de"
                                      << " 15.06.2025 " << june15;
    QTest::newRow("de ISO is not German") << "de"
                                          << "2025-06-15" << QDate();
    QTest::newRow("de 31 June does not exist") << "de"
                                               << "31.06.2025" << QDate();
    QTest::newRow("de two-digit year") << "de"
                                       << "15.06.25" << QDate();
    QTest::newRow("de slashes") << "de"
                                << "15/06/2025" << QDate();
    QTest::newRow("en ISO") << "en"
                            << "2025-06-15" << june15;
    QTest::newRow("en one-digit month and day") << "en"
                                                << "2025-6-1" << QDate(2025, 6, 1);
    QTest::newRow("en digits only, year first") << "en"
                                                << "20250615" << june15;
    QTest::newRow("en German dotted date") << "en"
                                           << "15.06.2025" << june15;
    QTest::newRow("en German digits are not guessed") << "en"
                                                      << "15062025" << QDate();
    QTest::newRow("en American order refused") << "en"
                                               << "06/15/2025" << QDate();
    QTest::newRow("en 29 February of a common year") << "en"
                                                     << "2025-02-29" << QDate();
    QTest::newRow("en leap day") << "en"
                                 << "2024-02-29" << QDate(2024, 2, 29);
    QTest::newRow("en two-digit year") << "en"
                                       << "25-06-15" << QDate();
}

void TestDateText::parse()
{
    QFETCH(QString, language);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    const LanguageScope scope(language);
    QVERIFY(scope.installed());
    QCOMPARE(DateText::parse(typed), expected);
    if (expected.isValid())
        QCOMPARE(DateText::parse(DateText::date(expected)), expected); // what is shown reads back
}

void TestDateText::shortYear_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("shortYear");
    QTest::addColumn<bool>("dateShape");
    QTest::newRow("de two-digit year") << "de"
                                       << "15.06.25" << true << true;
    QTest::newRow("de full date") << "de"
                                  << "15.06.2025" << false << true;
    QTest::newRow("de day that does not exist") << "de"
                                                << "31.06.2025" << false << true;
    QTest::newRow("de no date") << "de"
                                << "Juni" << false << false;
    QTest::newRow("en two-digit year") << "en"
                                       << "25-06-15" << true << true;
    QTest::newRow("en German two-digit year") << "en"
                                              << "15.06.25" << true << true;
    QTest::newRow("en full date") << "en"
                                  << "2025-06-15" << false << true;
    QTest::newRow("en no date") << "en"
                                << "June" << false << false;
}

void TestDateText::shortYear()
{
    QFETCH(QString, language);
    QFETCH(QString, typed);
    QFETCH(bool, shortYear);
    QFETCH(bool, dateShape);
    const LanguageScope scope(language);
    QVERIFY(scope.installed());
    QCOMPARE(DateText::hasShortYear(typed), shortYear);
    QCOMPARE(DateText::looksLikeDate(typed), dateShape);
}

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_datetext.moc"
