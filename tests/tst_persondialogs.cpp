// Person, place and person-search dialogs driven as a user would: fields
// filled, buttons pressed, message boxes answered; then the records and the
// databases in a temporary data directory are checked.
#include "AuInit.h"
#include "Language.h"
#include "OrtDialog.h"
#include "OrtDuplikatDialog.h"
#include "OrtSearchDialog.h"
#include "OrteDB.h"
#include "PersonDB.h"
#include "PersonDialog.h"
#include "PersonSearchDialog.h"
#include "Radix.h"
#include "SafeFile.h"
#include "SwissEph.h"

#include "ModalWatcher.h"

#include <QApplication>
#include <QCalendar>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTranslator>

#include <cmath>
#include <functional>
#include <memory>

using namespace zenta;

namespace {

// Records the text of the next message box and closes it with its default or
// escape button.
void closeNextMessage(QString *text, QWidget *outer)
{
    answerNext<QMessageBox>(
        [text](QMessageBox *box) {
            *text = box->text();
            box->done(QMessageBox::Ok);
        },
        outer);
}

template<typename T> T *child(QWidget *parent, const char *name)
{
    T *w = parent->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

void click(QWidget *parent, const char *name)
{
    child<QPushButton>(parent, name)->click();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void showAndWait(QWidget *w)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

Orte place(const QString &name, const QString &land, double laenge, double breite, float zone)
{
    Orte o;
    o.aktiv = true;
    o.name = name;
    o.land = land;
    o.laenge = laenge;
    o.breite = breite;
    o.zeitzone = zone;
    return o;
}

Radix person(const QString &vorname, const QString &name, int tag, int monat, int jahr)
{
    Radix r;
    r.fix.vorname = vorname;
    r.fix.name = name;
    r.fix.tag = qint16(tag);
    r.fix.monat = qint16(monat);
    r.fix.jahr = qint16(jahr);
    return r;
}

} // namespace

class TestPersonDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // PersonDialog
    void extrasStoredAndShown();
    void okStoresPerson_data();
    void okStoresPerson();
    void missingNamesRefused_data();
    void missingNamesRefused();
    void unstorableCharactersRefused_data();
    void unstorableCharactersRefused();
    void fieldsLimitedToFileCapacity();
    void samePersonUpdatesStoredOne();
    void timeRoundTrip();
    void historicalAndDamagedDates();
    void placeSearchFillsPlaceFields();
    void personSearchFillsFormOnly();
    void berechnenComputesAndStores();
    void berechnenFailureKeepsDialogOpen();
    void saveFailureIsReported_data();
    void saveFailureIsReported();
    void germanEntry_data();
    void germanEntry();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void modeShown();
    void placeSearchFromForm();

    // OrtDialog and OrtDuplikatDialog
    void newPlaceStored();
    void placeValidation_data();
    void placeValidation();
    void duplicatePlace_data();
    void duplicatePlace();

    // OrtSearchDialog
    void placeSearchLists();
    void placeSearchOkAndDoubleClick();
    void placeSearchReturnTakesTheCityMeant_data();
    void placeSearchReturnTakesTheCityMeant();

    // PersonSearchDialog
    void personItemText();
    void damagedPersonMarked();
    void personSearchLists();
    void personSearchSelects();
    void personSearchReturn();
    void personDelete_data();
    void personDelete();
    void personVanishedShowsError();

    // Zone, summer time and calendar
    void zoneFilledAndExplained_data();
    void zoneFilledAndExplained();
    void storedOffsetsAreKept();
    void storedModeFollowsOrigin_data();
    void storedModeFollowsOrigin();
    void manualChangeIsAsked_data();
    void manualChangeIsAsked();
    void differenceReadableAtDefaultSize_data();
    void differenceReadableAtDefaultSize();
    void unclearHourIsAsked_data();
    void unclearHourIsAsked();
    void julianDateEntry();
    void newPlaceGetsNearestZone();
    void unreadableCompanionIsNotSavedOver();
    void placeOfAnotherProgramIsKept();

    // All dialogs of this family
    void textsFitAndShots_data();
    void textsFitAndShots();

private:
    void makePlaces(const QList<Orte> &list);
    void pickPlace(PersonDialog &dlg, const QString &text);
    void storePersons(const QList<Radix> &list);
    QString dataDir() const { return m_dir->path(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PersonDB> m_persons;
    std::unique_ptr<OrteDB> m_places;
    AuInit m_settings;
};

void TestPersonDialogs::initTestCase()
{
    // The databases' own log lines are tested with them; here they are noise.
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.io.debug=false"));
}

void TestPersonDialogs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_persons = std::make_unique<PersonDB>();
    QCOMPARE(m_persons->load(dataDir()), 0);
    m_places = std::make_unique<OrteDB>();
    makePlaces({});
    m_settings = AuInit();
}

void TestPersonDialogs::cleanup()
{
    // Close what a failed test left open before the next one starts.
    while (QWidget *w = QApplication::activeModalWidget())
        w->close();
    m_places.reset();
    m_persons.reset();
    m_dir.reset();
}

void TestPersonDialogs::makePlaces(const QList<Orte> &list)
{
    const QString path = dataDir() + QStringLiteral("/zentager.dat");
    OrteDB writer;
    for (const Orte &o : list)
        writer.add(o);
    QVERIFY(writer.save(path));
    QCOMPARE(m_places->load(path), int(list.size()));
}

void TestPersonDialogs::storePersons(const QList<Radix> &list)
{
    for (const Radix &r : list)
        m_persons->add(r);
    QVERIFY(m_persons->save());
}

// ---------------------------------------------------------------- PersonDialog

void TestPersonDialogs::okStoresPerson_data()
{
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<QString>("name");

    QTest::newRow("only first name") << QStringLiteral("Anna") << QString();
    QTest::newRow("only surname") << QString() << QStringLiteral("Muster");
    QTest::newRow("surname of blanks counts") << QString() << QStringLiteral("  ");
    QTest::newRow("umlauts are Latin-1") << QStringLiteral("Jürgen") << QStringLiteral("Größe");
}

void TestPersonDialogs::okStoresPerson()
{
    QFETCH(QString, vorname);
    QFETCH(QString, name);

    Radix chart;
    m_settings.hausSystem = 0;
    m_settings.horoTyp = 1;
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    child<QLineEdit>(&dlg, "vornameEdit")->setText(vorname);
    child<QLineEdit>(&dlg, "nameEdit")->setText(name);
    child<QDateEdit>(&dlg, "datumEdit")->setDate(QDate(1960, 3, 5));
    QTest::ignoreMessage(QtDebugMsg, "PersonDialog::onAccept() - AUFGERUFEN");
    QTest::ignoreMessage(
        QtDebugMsg,
        qPrintable(QStringLiteral("PersonDialog::onAccept() - Speichere Person: %1 %2").arg(vorname, name)));
    QTest::ignoreMessage(QtDebugMsg, "PersonDialog::onAccept() - Index: 0, Gespeichert: ja");
    click(&dlg, "okButton");

    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(!dlg.isCalculated());
    QCOMPARE(chart.fix.vorname, vorname);
    QCOMPARE(chart.fix.name, name); // taken as typed, not trimmed
    QCOMPARE(int(chart.hausSystem), 0);
    QCOMPARE(int(chart.horoTyp), 1);

    // What the file holds, read back by a database of its own.
    PersonDB reread;
    QCOMPARE(reread.load(dataDir()), 1);
    const RadixFix stored = reread.getAll().constFirst();
    QCOMPARE(stored.vorname, vorname);
    QCOMPARE(stored.name, name);
    QCOMPARE(int(stored.tag), 5);
    QCOMPARE(int(stored.monat), 3);
    QCOMPARE(int(stored.jahr), 1960);
}

// Notes, source, rating and kind go to the companion file and come back in
// the dialog and in the person list.
void TestPersonDialogs::extrasStoredAndShown()
{
    Radix chart;
    {
        PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
        showAndWait(&dlg);
        child<QLineEdit>(&dlg, "vornameEdit")->setText(QStringLiteral("Anna"));
        child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("Muster"));
        child<QDateEdit>(&dlg, "datumEdit")->setDate(QDate(1960, 3, 5));
        child<QComboBox>(&dlg, "artCombo")->setCurrentIndex(1);
        child<QLineEdit>(&dlg, "quelleEdit")->setText(QStringLiteral("Geburtsurkunde"));
        auto *rating = child<QComboBox>(&dlg, "bewertungCombo");
        rating->setCurrentIndex(rating->findText(QStringLiteral("AA")));
        child<QPlainTextEdit>(&dlg, "notizenEdit")->setPlainText(QStringLiteral("erste Zeile\nzweite Zeile"));
        QTest::ignoreMessage(QtDebugMsg, "PersonDialog::onAccept() - AUFGERUFEN");
        QTest::ignoreMessage(QtDebugMsg, "PersonDialog::onAccept() - Speichere Person: Anna Muster");
        QTest::ignoreMessage(QtDebugMsg, "PersonDialog::onAccept() - Index: 0, Gespeichert: ja");
        click(&dlg, "okButton");
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    PersonDB reread;
    QCOMPARE(reread.load(dataDir()), 1);
    const RadixFix stored = reread.getAll().constFirst();
    QCOMPARE(stored.kind, QStringLiteral("event"));
    QCOMPARE(stored.source, QStringLiteral("Geburtsurkunde"));
    QCOMPARE(stored.rating, QStringLiteral("AA"));
    QCOMPARE(stored.notiz, QStringLiteral("erste Zeile\nzweite Zeile"));

    Radix again;
    again.fix = stored;
    PersonDialog shown(nullptr, m_settings, again, m_persons.get(), m_places.get());
    QCOMPARE(child<QComboBox>(&shown, "artCombo")->currentIndex(), 1);
    QCOMPARE(child<QLineEdit>(&shown, "quelleEdit")->text(), QStringLiteral("Geburtsurkunde"));
    QCOMPARE(child<QComboBox>(&shown, "bewertungCombo")->currentText(), QStringLiteral("AA"));
    QCOMPARE(child<QPlainTextEdit>(&shown, "notizenEdit")->toPlainText(), QStringLiteral("erste Zeile\nzweite Zeile"));

    PersonSearchDialog list(nullptr, m_persons.get());
    auto *items = child<QListWidget>(&list, "personList");
    QCOMPARE(items->count(), 1);
    QCOMPARE(items->item(0)->text(), QStringLiteral("Muster, Anna (05.03.1960) [AA]"));
    QCOMPARE(items->item(0)->toolTip(), QStringLiteral("Quelle: Geburtsurkunde"));
}

void TestPersonDialogs::missingNamesRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("OK") << QStringLiteral("okButton");
    QTest::newRow("Berechnen") << QStringLiteral("berechnenButton");
}

void TestPersonDialogs::missingNamesRefused()
{
    QFETCH(QString, button);

    Radix chart;
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    QTest::keyClicks(child<QLineEdit>(&dlg, "berufEdit"), QStringLiteral("Lehrer"));
    QString message;
    closeNextMessage(&message, &dlg);
    if (button == QLatin1String("okButton")) {
        QTest::ignoreMessage(QtDebugMsg, "PersonDialog::onAccept() - AUFGERUFEN");
        QTest::ignoreMessage(QtDebugMsg, "PersonDialog::onAccept() - Validierung fehlgeschlagen");
    }
    child<QPushButton>(&dlg, qPrintable(button))->click();

    QCOMPARE(message, QStringLiteral("Bitte Name oder Vorname eingeben."));
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.focusWidget(), child<QLineEdit>(&dlg, "nameEdit"));
    QCOMPARE(m_persons->count(), 0);
    QVERIFY(chart.fix.beruf.isEmpty()); // the record is untouched
}

void TestPersonDialogs::unstorableCharactersRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("Polish first name") << QStringLiteral("vornameEdit") << QStringLiteral("Łukasz")
                                       << QStringLiteral("Ł");
    QTest::newRow("Vietnamese surname") << QStringLiteral("nameEdit") << QStringLiteral("Nguyễn")
                                        << QStringLiteral("ễ");
    QTest::newRow("euro sign in occupation")
        << QStringLiteral("berufEdit") << QStringLiteral("Händler €€") << QStringLiteral("€");
    QTest::newRow("place outside Latin-1")
        << QStringLiteral("ortEdit") << QStringLiteral("Łódź") << QStringLiteral("Łź");
    QTest::newRow("emoji is one character")
        << QStringLiteral("nameEdit") << QStringLiteral("Stern ★🌟") << QStringLiteral("★🌟");
}

void TestPersonDialogs::unstorableCharactersRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, shown);

    Radix chart;
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    QTest::keyClicks(child<QLineEdit>(&dlg, "vornameEdit"), QStringLiteral("Eva"));
    auto *edit = child<QLineEdit>(&dlg, qPrintable(field));
    edit->setText(text);
    QString message;
    closeNextMessage(&message, &dlg);
    click(&dlg, "okButton");

    QVERIFY2(message.contains(QStringLiteral("nicht gespeichert werden")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral(": ") + shown + QLatin1Char('\n')), qPrintable(message));
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.focusWidget(), edit);
    QCOMPARE(m_persons->count(), 0);
}

void TestPersonDialogs::fieldsLimitedToFileCapacity()
{
    Radix chart;
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    const QString longText(120, QLatin1Char('x'));
    for (const char *name : {"vornameEdit", "nameEdit", "berufEdit", "ortEdit"}) {
        auto *edit = child<QLineEdit>(&dlg, name);
        QTest::keyClicks(edit, longText);
        QCOMPARE(edit->text().size(), PersonDB::MaxStringBytes);
    }
    auto *land = child<QLineEdit>(&dlg, "landEdit");
    QTest::keyClicks(land, QStringLiteral("DEUT"));
    QCOMPARE(land->text(), QStringLiteral("DEU"));
    click(&dlg, "okButton");

    // 99 bytes is the longest string the reader takes back.
    PersonDB reread;
    QCOMPARE(reread.load(dataDir()), 1);
    const RadixFix stored = reread.getAll().constFirst();
    QCOMPARE(stored.name, QString(99, QLatin1Char('x')));
    QCOMPARE(stored.vorname, QString(99, QLatin1Char('x')));
    QCOMPARE(stored.beruf, QString(99, QLatin1Char('x')));
    QCOMPARE(stored.ort, QString(99, QLatin1Char('x')));
    QCOMPARE(stored.land, QStringLiteral("DEU"));
}

void TestPersonDialogs::samePersonUpdatesStoredOne()
{
    Radix old = person(QStringLiteral("Anna"), QStringLiteral("Muster"), 5, 3, 1960);
    old.fix.beruf = QStringLiteral("Lehrerin");
    storePersons({old, person(QStringLiteral("Bert"), QStringLiteral("Beispiel"), 1, 1, 1970)});

    struct Case
    {
        QString name;
        int expectedCount;
    } cases[] = {{QStringLiteral("Muster"), 2}, {QStringLiteral("MUSTER"), 3}};
    for (const Case &c : cases) {
        Radix chart = person(QStringLiteral("Anna"), c.name, 5, 3, 1960);
        PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
        showAndWait(&dlg);
        child<QLineEdit>(&dlg, "berufEdit")->setText(QStringLiteral("Ärztin"));
        // Only the stored Muster is asked about; MUSTER is a new person.
        QString question;
        if (c.expectedCount == 2) {
            answerNext<QMessageBox>(
                [&question](QMessageBox *box) {
                    question = box->text();
                    box->done(QMessageBox::Yes);
                },
                &dlg);
        }
        click(&dlg, "okButton");
        QCOMPARE(m_persons->count(), c.expectedCount);
        if (c.expectedCount == 2)
            QCOMPARE(question, QStringLiteral("„Anna Muster, geboren am 05.03.1960“ ist bereits gespeichert. "
                                              "Änderungen übernehmen?"));
    }
    PersonDB reread;
    QCOMPARE(reread.load(dataDir()), 3);
    const QList<RadixFix> muster = reread.search(QStringLiteral("muster"), 10);
    QCOMPARE(muster.size(), 2);
    for (const RadixFix &p : muster)
        QCOMPARE(p.beruf, QStringLiteral("Ärztin")); // the stored Muster was updated, MUSTER is new
}

void TestPersonDialogs::timeRoundTrip()
{
    Radix chart;
    {
        PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
        showAndWait(&dlg);
        child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("Zeit"));
        child<QTimeEdit>(&dlg, "zeitEdit")->setTime(QTime(14, 30));
        child<QDoubleSpinBox>(&dlg, "sommerzeitSpin")->setValue(1.0);
        click(&dlg, "okButton");
    }
    QCOMPARE(chart.fix.zeit, 14.5);
    QCOMPARE(chart.fix.sommerzeit, 1.0);

    PersonDialog again(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    QCOMPARE(child<QTimeEdit>(&again, "zeitEdit")->time(), QTime(14, 30));
    QCOMPARE(child<QTimeEdit>(&again, "zeitEdit")->displayFormat(), QStringLiteral("HH:mm"));
    QCOMPARE(child<QLineEdit>(&again, "nameEdit")->text(), QStringLiteral("Zeit"));
}

void TestPersonDialogs::historicalAndDamagedDates()
{
    // A birth in 1564 must survive the form: the date edit's own minimum
    // (1752) would otherwise move it.
    Radix galilei = person(QStringLiteral("Galileo"), QStringLiteral("Galilei"), 15, 2, 1564);
    {
        PersonDialog dlg(nullptr, m_settings, galilei, m_persons.get(), m_places.get());
        showAndWait(&dlg);
        click(&dlg, "okButton");
    }
    QCOMPARE(int(galilei.fix.jahr), 1564);
    QCOMPARE(int(galilei.fix.monat), 2);
    QCOMPARE(int(galilei.fix.tag), 15);

    // A damaged record whose date cannot exist is reported, not replaced.
    Radix damaged = person(QStringLiteral("Kaputt"), QStringLiteral("Datum"), 0, 13, 1980);
    PersonDialog dlg(nullptr, m_settings, damaged, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    QString message;
    closeNextMessage(&message, &dlg);
    click(&dlg, "okButton");
    QCOMPARE(message, QStringLiteral("Ungültiges Datum."));
    QCOMPARE(dlg.focusWidget(), child<QDateEdit>(&dlg, "datumEdit"));
    QCOMPARE(m_persons->count(), 1);

    // Picking a date clears the complaint.
    child<QDateEdit>(&dlg, "datumEdit")->setDate(QDate(1980, 12, 1));
    click(&dlg, "okButton");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(int(damaged.fix.monat), 12);
}

void TestPersonDialogs::placeSearchFillsPlaceFields()
{
    makePlaces({place(QStringLiteral("Zürich"), QStringLiteral("CH"), 8.55, 47.3667, 1.0f),
                place(QStringLiteral("Kathmandu"), QStringLiteral("NP"), 85.3167, 27.7167, 5.75f)});
    Radix chart;
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("Sherpa"));
    child<QDoubleSpinBox>(&dlg, "sommerzeitSpin")->setValue(1.0);

    answerNext<OrtSearchDialog>(
        [](OrtSearchDialog *search) {
            QTest::keyClicks(child<QLineEdit>(search, "searchEdit"), QStringLiteral("kat"));
            auto *list = child<QListWidget>(search, "ortList");
            list->setCurrentRow(0);
            click(search, "okButton");
        },
        &dlg);
    click(&dlg, "ortSuchenButton");

    QCOMPARE(child<QLineEdit>(&dlg, "ortEdit")->text(), QStringLiteral("Kathmandu"));
    QCOMPARE(child<QLineEdit>(&dlg, "landEdit")->text(), QStringLiteral("NP"));
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "laengeSpin")->value(), 85.3167);
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "breiteSpin")->value(), 27.7167);
    // A quarter-hour zone arrives whole, not rounded to 5.8.
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "zeitzoneSpin")->value(), 5.75);
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "sommerzeitSpin")->value(), 1.0);
    QVERIFY(chart.fix.ort.isEmpty()); // the record changes only on OK

    click(&dlg, "okButton");
    QCOMPARE(chart.fix.zeitzone, 5.75f);
    QCOMPARE(chart.fix.ort, QStringLiteral("Kathmandu"));
}

void TestPersonDialogs::personSearchFillsFormOnly()
{
    Radix stored = person(QStringLiteral("Anna"), QStringLiteral("Muster"), 5, 3, 1960);
    stored.fix.beruf = QStringLiteral("Ärztin");
    stored.fix.ort = QStringLiteral("Bern");
    stored.fix.land = QStringLiteral("CH");
    stored.fix.zeit = 8.25;
    stored.fix.sommerzeit = 0.0;
    stored.fix.zeitzone = 1.0f;
    stored.fix.laenge = 7.4474;
    stored.fix.breite = 46.948;
    storePersons({stored});

    Radix chart;
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    answerNext<PersonSearchDialog>(
        [](PersonSearchDialog *search) {
            child<QListWidget>(search, "personList")->setCurrentRow(0);
            click(search, "okButton");
        },
        &dlg);
    click(&dlg, "namenSuchenButton");

    QCOMPARE(child<QLineEdit>(&dlg, "vornameEdit")->text(), QStringLiteral("Anna"));
    QCOMPARE(child<QLineEdit>(&dlg, "nameEdit")->text(), QStringLiteral("Muster"));
    QCOMPARE(child<QLineEdit>(&dlg, "berufEdit")->text(), QStringLiteral("Ärztin"));
    QCOMPARE(child<QLineEdit>(&dlg, "ortEdit")->text(), QStringLiteral("Bern"));
    QCOMPARE(child<QLineEdit>(&dlg, "landEdit")->text(), QStringLiteral("CH"));
    QCOMPARE(child<QDateEdit>(&dlg, "datumEdit")->date(), QDate(1960, 3, 5));
    QCOMPARE(child<QTimeEdit>(&dlg, "zeitEdit")->time(), QTime(8, 15));
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "laengeSpin")->value(), 7.4474);
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "breiteSpin")->value(), 46.948);
    QVERIFY(chart.fix.name.isEmpty());

    dlg.reject();
    QVERIFY(chart.fix.name.isEmpty());
}

void TestPersonDialogs::berechnenComputesAndStores()
{
    if (!QFileInfo::exists(QStringLiteral(VELMORA_EPHE_DIR "/sepl_18.se1")))
        QSKIP("the Swiss Ephemeris files are not installed (libswe-data)");
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));

    Radix chart;
    m_settings.hausSystem = 0; // Koch
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    child<QLineEdit>(&dlg, "vornameEdit")->setText(QStringLiteral("Anna"));
    child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("Muster"));
    child<QDateEdit>(&dlg, "datumEdit")->setDate(QDate(1990, 6, 15));
    child<QTimeEdit>(&dlg, "zeitEdit")->setTime(QTime(14, 30));
    child<QDoubleSpinBox>(&dlg, "sommerzeitSpin")->setValue(1.0);
    child<QDoubleSpinBox>(&dlg, "zeitzoneSpin")->setValue(1.0);
    child<QDoubleSpinBox>(&dlg, "laengeSpin")->setValue(11.5667);
    child<QDoubleSpinBox>(&dlg, "breiteSpin")->setValue(48.1333);
    click(&dlg, "berechnenButton");

    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(dlg.isCalculated());
    QCOMPARE(int(chart.hausSystem), 0);
    // 15 June 1990, 12:30 UT: the Sun stands in Gemini, near 24°.
    QVERIFY2(chart.planetPos[0] > 83.0 && chart.planetPos[0] < 85.0, qPrintable(QString::number(chart.planetPos[0])));
    QVERIFY(chart.jd > 2448000.0);
    QCOMPARE(m_persons->count(), 1);
    PersonDB reread;
    QCOMPARE(reread.load(dataDir()), 1);
    QCOMPARE(reread.getAll().constFirst().zeit, 14.5);
}

void TestPersonDialogs::berechnenFailureKeepsDialogOpen()
{
    if (!QFileInfo::exists(QStringLiteral(VELMORA_EPHE_DIR "/sepl_18.se1")))
        QSKIP("the Swiss Ephemeris files are not installed (libswe-data)");
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));

    Radix chart;
    m_settings.hausSystem = 1; // Placidus fails inside the polar circle
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("Polar"));
    child<QDateEdit>(&dlg, "datumEdit")->setDate(QDate(1990, 12, 21));
    child<QDoubleSpinBox>(&dlg, "laengeSpin")->setValue(18.9);
    child<QDoubleSpinBox>(&dlg, "breiteSpin")->setValue(78.2);
    // Placidus has no cusps inside the polar circle: the chart is computed
    // with Porphyry's instead of failing.
    click(&dlg, "berechnenButton");
    QVERIFY(dlg.isCalculated());
    QVERIFY(chart.hausFallback);
    QCOMPARE(child<QLineEdit>(&dlg, "nameEdit")->text(), QStringLiteral("Polar"));
}

void TestPersonDialogs::saveFailureIsReported_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("OK keeps the dialog open") << QStringLiteral("okButton");
    QTest::newRow("Berechnen shows the chart") << QStringLiteral("berechnenButton");
}

// Before: a person file that could not be written looked like a successful
// save. A directory in the file's place fails the save for root as well.
void TestPersonDialogs::saveFailureIsReported()
{
    QFETCH(QString, button);
    if (button == QLatin1String("berechnenButton")) {
        if (!QFileInfo::exists(QStringLiteral(VELMORA_EPHE_DIR "/sepl_18.se1")))
            QSKIP("the Swiss Ephemeris files are not installed (libswe-data)");
        swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
    }
    const QString file = dataDir() + QStringLiteral("/zentanam.dat");
    QVERIFY(QDir().mkpath(file));

    Radix chart;
    m_settings.hausSystem = 2;
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("Voll"));
    child<QDateEdit>(&dlg, "datumEdit")->setDate(QDate(1990, 6, 1));
    QString message;
    closeNextMessage(&message, &dlg);
    click(&dlg, qPrintable(button));

    QVERIFY2(message.startsWith(QStringLiteral("Die Person konnte nicht gespeichert werden:\nKann Datei nicht "
                                               "schreiben: %1 (")
                                    .arg(file)),
             qPrintable(message));
    QVERIFY(QFileInfo(file).isDir());
    QVERIFY(m_persons->isModified());
    if (button == QLatin1String("okButton")) {
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.result() != QDialog::Accepted);
    } else {
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(dlg.isCalculated());
    }
}

void TestPersonDialogs::germanEntry_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // the record's field afterwards
    QTest::addColumn<QString>("warning"); // empty: accepted

    QTest::newRow("Länge with comma") << "laengeSpin"
                                      << "9,99"
                                      << "9.99" << QString();
    QTest::newRow("Länge with point") << "laengeSpin"
                                      << "-9.5"
                                      << "-9.5" << QString();
    QTest::newRow("Breite with comma") << "breiteSpin"
                                       << "47,3667"
                                       << "47.3667" << QString();
    QTest::newRow("Zeitzone half hour") << "zeitzoneSpin"
                                        << "5,5"
                                        << "5.5" << QString();
    QTest::newRow("Sommerzeit") << "sommerzeitSpin"
                                << "1"
                                << "1" << QString();
    QTest::newRow("date over the selection") << "datumEdit"
                                             << "15.06.1985"
                                             << "15.6.1985" << QString();
    QTest::newRow("time over the selection") << "zeitEdit"
                                             << "14:30"
                                             << "14.5" << QString();
    QTest::newRow("Länge out of range") << "laengeSpin"
                                        << "200" << QString()
                                        << "„Länge“: Bitte einen Wert von -180,0000 bis 180,0000 eingeben.";
    QTest::newRow("Zeitzone beyond its decimals")
        << "zeitzoneSpin"
        << "5,555" << QString() << "„Zeitzone“: Bitte höchstens 2 Nachkommastellen eingeben.";
    QTest::newRow("Sommerzeit no number") << "sommerzeitSpin"
                                          << "eins" << QString()
                                          << "„Sommerzeit“: „eins“ ist keine Zahl. Bitte mit Komma oder Punkt "
                                             "eingeben, z. B. 9,75.";
    QTest::newRow("31 June") << "datumEdit"
                             << "31.06.1985" << QString() << "„Datum“: Den 31.06.1985 gibt es nicht.";
    QTest::newRow("year 1") << "datumEdit"
                            << "15.06.1" << QString() << "„Datum“: Bitte das Jahr vierstellig eingeben (TT.MM.JJJJ).";
}

void TestPersonDialogs::germanEntry()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, warning);

    // A system whose locale reads "9,99" as 999.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Radix chart = person(QStringLiteral("Anna"), QStringLiteral("Zahl"), 1, 1, 2000);
    chart.fix.laenge = 1.0;
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    QApplication::setActiveWindow(&dlg);
    auto *input = child<QAbstractSpinBox>(&dlg, qPrintable(field));
    input->setFocus();
    input->selectAll();
    QTest::keyClicks(input, typed);

    QString message;
    if (!warning.isEmpty())
        closeNextMessage(&message, &dlg);
    click(&dlg, "okButton");
    QLocale::setDefault(QLocale::system());

    if (!warning.isEmpty()) {
        QCOMPARE(message, warning);
        QVERIFY(dlg.isVisible()); // refused, not clamped
        QCOMPARE(dlg.focusWidget(), input);
        QCOMPARE(input->text().remove(input->property("suffix").toString()), typed);
        QCOMPARE(m_persons->count(), 0);
        QCOMPARE(chart.fix.laenge, 1.0);
        return;
    }
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    const RadixFix &fix = chart.fix;
    const QMap<QString, QString> record = {
        {QStringLiteral("laengeSpin"), QString::number(fix.laenge)},
        {QStringLiteral("breiteSpin"), QString::number(fix.breite)},
        {QStringLiteral("zeitzoneSpin"), QString::number(fix.zeitzone)},
        {QStringLiteral("sommerzeitSpin"), QString::number(fix.sommerzeit)},
        {QStringLiteral("datumEdit"), QStringLiteral("%1.%2.%3").arg(fix.tag).arg(fix.monat).arg(fix.jahr)},
        {QStringLiteral("zeitEdit"), QString::number(fix.zeit)}};
    QCOMPARE(record.value(field), stored);
}

void TestPersonDialogs::overwriteQuestion_data()
{
    QTest::addColumn<QString>("beruf");
    QTest::addColumn<double>("laenge");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<QString>("storedBeruf");

    QTest::newRow("unchanged: no question") << "Lehrerin" << 8.5556 << "okButton" << 0 << "Lehrerin";
    QTest::newRow("changed, Yes") << "Ärztin" << 8.5556 << "okButton" << int(QMessageBox::Yes) << "Ärztin";
    QTest::newRow("changed, No") << "Ärztin" << 8.5556 << "okButton" << int(QMessageBox::No) << "Lehrerin";
    QTest::newRow("coordinate changed, No") << "Lehrerin" << 9.0 << "okButton" << int(QMessageBox::No) << "Lehrerin";
    QTest::newRow("Berechnen changed, No")
        << "Ärztin" << 8.5556 << "berechnenButton" << int(QMessageBox::No) << "Lehrerin";
}

void TestPersonDialogs::overwriteQuestion()
{
    QFETCH(QString, beruf);
    QFETCH(double, laenge);
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(QString, storedBeruf);

    Radix old = person(QStringLiteral("Anna"), QStringLiteral("Muster"), 5, 3, 1960);
    old.fix.beruf = QStringLiteral("Lehrerin");
    // More decimals than the form shows: its rounding alone is no change.
    old.fix.laenge = 8.55555;
    old.fix.zeitzone = 1.0f;
    storePersons({old});

    Radix chart = person(QStringLiteral("Anna"), QStringLiteral("Muster"), 5, 3, 1960);
    chart.fix.zeitzone = 1.0f;
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    child<QLineEdit>(&dlg, "berufEdit")->setText(beruf);
    child<QDoubleSpinBox>(&dlg, "laengeSpin")->setValue(laenge);

    // Answers a question of this dialog, if one comes; the watcher ends with
    // the click, so it cannot answer another test's box.
    bool asked = false;
    bool noDefault = false;
    QString details;
    {
        ModalWatcher answerer([&](QWidget *modal, SeenModal &) {
            auto *box = static_cast<QMessageBox *>(modal);
            asked = true;
            details = box->informativeText();
            noDefault = box->defaultButton() == box->button(QMessageBox::No);
            box->done(answer ? answer : int(QMessageBox::No));
            return true;
        });
        // The form itself, modal again once the box is gone, is left alone.
        answerer.setFilter(
            [&dlg](QWidget *modal) { return qobject_cast<QMessageBox *>(modal) && modal->parent() == &dlg; });
        click(&dlg, qPrintable(button));
    }

    QCOMPARE(asked, answer != 0);
    QCOMPARE(noDefault, asked); // Return alone never overwrites
    if (beruf != QLatin1String("Lehrerin") && asked)
        QVERIFY2(details.contains(QStringLiteral("Beruf: „Lehrerin“ → „Ärztin“")), qPrintable(details));
    if (laenge == 9.0)
        QVERIFY2(details.contains(QStringLiteral("Länge: 8,5556° → 9,0000°")), qPrintable(details));
    const bool refused = answer == int(QMessageBox::No);
    QCOMPARE(dlg.isVisible(), refused);
    if (refused)
        QVERIFY(chart.fix.beruf.isEmpty()); // the record stays as it was, too
    QCOMPARE(m_persons->count(), 1);
    PersonDB reread;
    QCOMPARE(reread.load(dataDir()), 1);
    QCOMPARE(reread.getAll().constFirst().beruf, storedBeruf);
}

void TestPersonDialogs::modeShown()
{
    storePersons({person(QStringLiteral("Anna"), QStringLiteral("Muster"), 5, 3, 1960)});
    Radix chart;
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    auto *mode = child<QLabel>(&dlg, "modusLabel");
    QVERIFY2(mode->text().startsWith(QStringLiteral("Neue Person")), qPrintable(mode->text()));

    child<QLineEdit>(&dlg, "vornameEdit")->setText(QStringLiteral("Anna"));
    child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("Muster"));
    QVERIFY(mode->text().startsWith(QStringLiteral("Neue Person"))); // not yet the birth date
    child<QDateEdit>(&dlg, "datumEdit")->setDate(QDate(1960, 3, 5));
    QCOMPARE(mode->text(),
             QStringLiteral("Gespeicherte Person: „OK“ ändert den Eintrag Anna Muster, geboren am 05.03.1960."));
    child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("Musterfrau"));
    QVERIFY(mode->text().startsWith(QStringLiteral("Neue Person")));

    // Opened on a stored person, it says so at once.
    Radix stored = person(QStringLiteral("Anna"), QStringLiteral("Muster"), 5, 3, 1960);
    PersonDialog again(nullptr, m_settings, stored, m_persons.get(), m_places.get());
    QVERIFY(child<QLabel>(&again, "modusLabel")->text().startsWith(QStringLiteral("Gespeicherte Person")));
}

void TestPersonDialogs::placeSearchFromForm()
{
    // More than a search's worth of longer names first in the file, the exact
    // name last: it must still be offered, and first.
    QList<Orte> list;
    for (int i = 0; i < 120; ++i)
        list.append(
            place(QStringLiteral("Bernau %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("D"), 13.5, 52.7, 1.0f));
    list.append(place(QStringLiteral("Bern"), QStringLiteral("CH"), 7.4474, 46.948, 1.0f));
    list.append(place(QStringLiteral("Lima"), QStringLiteral("PE"), -77.0428, -12.0464, -5.0f));
    makePlaces(list);

    Radix chart;
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    child<QLineEdit>(&dlg, "ortEdit")->setText(QStringLiteral("bern"));

    QString searchText;
    QString firstHit;
    int hits = 0;
    answerNext<OrtSearchDialog>(
        [&](OrtSearchDialog *search) {
            auto *edit = child<QLineEdit>(search, "searchEdit");
            auto *items = child<QListWidget>(search, "ortList");
            searchText = edit->text();
            hits = items->count();
            firstHit = items->currentItem() ? items->currentItem()->text() : QString();
            QTest::keyClick(edit, Qt::Key_Return); // takes the selected first hit
        },
        &dlg);
    click(&dlg, "ortSuchenButton");
    QCOMPARE(searchText, QStringLiteral("bern"));
    QCOMPARE(hits, 100);
    QCOMPARE(firstHit, QStringLiteral("Bern (CH)   46,9480° N, 7,4474° O"));
    QCOMPARE(child<QLineEdit>(&dlg, "ortEdit")->text(), QStringLiteral("Bern"));
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "laengeSpin")->value(), 7.4474);

    // Down in the search field walks the hits; south and west are named.
    QString taken;
    answerNext<OrtSearchDialog>(
        [&](OrtSearchDialog *search) {
            auto *edit = child<QLineEdit>(search, "searchEdit");
            QTest::keyClicks(edit, QStringLiteral("l"));
            QTest::keyClick(edit, Qt::Key_Down);
            QTest::keyClick(edit, Qt::Key_Up);
            taken = child<QListWidget>(search, "ortList")->currentItem()->text();
            QTest::keyClick(edit, Qt::Key_Return);
        },
        &dlg);
    click(&dlg, "ortSuchenButton");
    QCOMPARE(taken, QStringLiteral("Lima (PE)   12,0464° S, 77,0428° W"));
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "breiteSpin")->value(), -12.0464);
}

// ------------------------------------------------------- OrtDialog, duplicates

void TestPersonDialogs::newPlaceStored()
{
    makePlaces({place(QStringLiteral("Bern"), QStringLiteral("CH"), 7.4474, 46.948, 1.0f)});
    OrtDialog dlg(nullptr, m_places.get());
    showAndWait(&dlg);
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "zeitzoneSpin")->value(), 1.0);
    QTest::keyClicks(child<QLineEdit>(&dlg, "nameEdit"), QStringLiteral("  Basel "));
    QTest::keyClicks(child<QLineEdit>(&dlg, "landEdit"), QStringLiteral("ch"));
    child<QDoubleSpinBox>(&dlg, "laengeSpin")->setValue(7.5886);
    child<QDoubleSpinBox>(&dlg, "breiteSpin")->setValue(47.5596);
    click(&dlg, "speichernButton");

    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.getOrt().name, QStringLiteral("Basel"));
    QCOMPARE(dlg.getOrt().index, 1);
    OrteDB reread;
    QCOMPARE(reread.load(dataDir() + QStringLiteral("/zentager.dat")), 2);
    const Orte basel = reread.getByIndex(1);
    QCOMPARE(basel.name, QStringLiteral("Basel"));
    QCOMPARE(basel.land, QStringLiteral("CH"));
    QCOMPARE(basel.laenge, 7.5886);
    QCOMPARE(basel.breite, 47.5596);
    QCOMPARE(basel.zeitzone, 1.0f);
}

void TestPersonDialogs::placeValidation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("land");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    QTest::newRow("empty name") << QString() << QStringLiteral("D") << QStringLiteral("Bitte Ortsnamen eingeben.")
                                << QStringLiteral("nameEdit");
    QTest::newRow("name of blanks") << QStringLiteral("   ") << QStringLiteral("D")
                                    << QStringLiteral("Bitte Ortsnamen eingeben.") << QStringLiteral("nameEdit");
    QTest::newRow("country of blanks") << QStringLiteral("Bonn") << QStringLiteral("  ")
                                       << QStringLiteral("Bitte Länderkürzel eingeben (z.B. D, A, CH).")
                                       << QStringLiteral("landEdit");
    QTest::newRow("name outside Latin-1")
        << QStringLiteral("Łódź") << QStringLiteral("PL")
        << QStringLiteral("Das Feld „Ortsname“ enthält Zeichen, die in den Datendateien nicht gespeichert werden "
                          "können: Łź\n\nBitte ersetzen Sie diese Zeichen.")
        << QStringLiteral("nameEdit");
}

void TestPersonDialogs::placeValidation()
{
    QFETCH(QString, name);
    QFETCH(QString, land);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    OrtDialog dlg(nullptr, m_places.get());
    showAndWait(&dlg);
    child<QLineEdit>(&dlg, "nameEdit")->setText(name);
    child<QLineEdit>(&dlg, "landEdit")->setText(land);
    QString shown;
    closeNextMessage(&shown, &dlg);
    click(&dlg, "speichernButton");

    QCOMPARE(shown, message);
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.focusWidget(), child<QLineEdit>(&dlg, qPrintable(focus)));
    QCOMPARE(m_places->count(), 0);
}

void TestPersonDialogs::duplicatePlace_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Vorhandenen nutzen") << QStringLiteral("nutzenButton") << true;
    QTest::newRow("Abbrechen") << QStringLiteral("abbrechenButton") << false;
}

void TestPersonDialogs::duplicatePlace()
{
    QFETCH(QString, answer);
    QFETCH(bool, accepted);

    makePlaces({place(QStringLiteral("Bern"), QStringLiteral("CH"), 7.4474, 46.948, 1.0f),
                place(QStringLiteral("Zürich"), QStringLiteral("CH"), 8.25, 47.5, 1.0f)});
    const QByteArray before = [this] {
        QFile f(dataDir() + QStringLiteral("/zentager.dat"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    OrtDialog dlg(nullptr, m_places.get());
    showAndWait(&dlg);
    child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("ZÜRICH"));
    child<QLineEdit>(&dlg, "landEdit")->setText(QStringLiteral("CH"));
    QString title;
    QString listed;
    answerNext<OrtDuplikatDialog>(
        [&](OrtDuplikatDialog *dup) {
            title = dup->windowTitle();
            listed = child<QListWidget>(dup, "ortList")->currentItem()->text();
            click(dup, qPrintable(answer));
        },
        &dlg);
    click(&dlg, "speichernButton");

    QCOMPARE(title, QStringLiteral("Ort bereits vorhanden"));
    QCOMPARE(listed, QStringLiteral("Zürich (CH)  Läng: 8.2500  Breit: 47.5000  Zone: 1.0"));
    QCOMPARE(m_places->count(), 2); // nothing stored either way
    QFile f(dataDir() + QStringLiteral("/zentager.dat"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    if (accepted) {
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.getOrt().name, QStringLiteral("Zürich"));
        QCOMPARE(dlg.getOrt().index, 1);
    } else {
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.focusWidget(), child<QLineEdit>(&dlg, "nameEdit"));
    }
}

// ------------------------------------------------------------ OrtSearchDialog

void TestPersonDialogs::placeSearchLists()
{
    QList<Orte> list;
    for (int i = 0; i < 150; ++i)
        list.append(place(QStringLiteral("Platz %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("D"), 0, 0, 1));
    makePlaces(list);
    m_places->remove(3); // removed places are not offered

    OrtSearchDialog dlg(nullptr, m_places.get());
    showAndWait(&dlg);
    auto *search = child<QLineEdit>(&dlg, "searchEdit");
    auto *items = child<QListWidget>(&dlg, "ortList");
    QCOMPARE(items->count(), 99);
    QCOMPARE(items->item(0)->text(), QStringLiteral("Platz 000 (D)   0,0000° N, 0,0000° O"));
    QCOMPARE(items->item(3)->text(), QStringLiteral("Platz 004 (D)   0,0000° N, 0,0000° O"));
    QCOMPARE(items->item(3)->data(Qt::UserRole).toInt(), 4);

    QTest::keyClicks(search, QStringLiteral("pl"));
    QVERIFY(items->count() <= 100);
    QCOMPARE(items->count(), 99); // the first 100 matches, less the removed one
    QTest::keyClicks(search, QStringLiteral("atz 14"));
    QCOMPARE(items->count(), 10);
    QCOMPARE(items->item(0)->text(), QStringLiteral("Platz 140 (D)   0,0000° N, 0,0000° O"));
    search->setText(QStringLiteral("xyz"));
    QCOMPARE(items->count(), 0);
    search->clear();
    QCOMPARE(items->count(), 99);
}

void TestPersonDialogs::placeSearchOkAndDoubleClick()
{
    makePlaces({place(QStringLiteral("Mainz"), QStringLiteral("D"), 8.27, 50.0, 1.0f),
                place(QStringLiteral("München"), QStringLiteral("D"), 11.58, 48.14, 1.0f)});
    {
        OrtSearchDialog dlg(nullptr, m_places.get());
        showAndWait(&dlg);
        QVERIFY(!dlg.getSelectedOrt().aktiv);
        child<QLineEdit>(&dlg, "searchEdit")->setText(QStringLiteral("xyz"));
        click(&dlg, "okButton"); // nothing to choose: stays open
        QVERIFY(dlg.isVisible());
        child<QLineEdit>(&dlg, "searchEdit")->clear();
        child<QListWidget>(&dlg, "ortList")->setCurrentRow(1);
        click(&dlg, "okButton");
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.getSelectedOrt().name, QStringLiteral("München"));
        QCOMPARE(dlg.getSelectedOrt().laenge, 11.58);
    }
    OrtSearchDialog dlg(nullptr, m_places.get());
    showAndWait(&dlg);
    auto *items = child<QListWidget>(&dlg, "ortList");
    const QPoint at = items->visualItemRect(items->item(0)).center();
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(items->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.getSelectedOrt().name, QStringLiteral("Mainz"));
}

void TestPersonDialogs::placeSearchReturnTakesTheCityMeant_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("firstRow");
    // QTest types ASCII only; "Mun" finds the places beginning with "Mün".
    QTest::newRow("beginning: the largest place") << QStringLiteral("Mun") << QStringLiteral("München")
                                                  << QStringLiteral("München (DE)   48,1400° N, 11,5800° O");
    QTest::newRow("other name of both: the larger")
        << QStringLiteral("Frankfurt") << QStringLiteral("Frankfurt am Main")
        << QStringLiteral("Frankfurt am Main (DE)   50,1200° N, 8,6800° O");
    QTest::newRow("English name") << QStringLiteral("Munich") << QStringLiteral("München")
                                  << QStringLiteral("München (DE)   48,1400° N, 11,5800° O");
    QTest::newRow("German spelling without umlaut") << QStringLiteral("Muenchen") << QStringLiteral("München")
                                                    << QStringLiteral("München (DE)   48,1400° N, 11,5800° O");
}

// The user types a name and presses Return: the first row, preselected, is the
// place meant, not the first in alphabetical order.
void TestPersonDialogs::placeSearchReturnTakesTheCityMeant()
{
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    QFETCH(QString, firstRow);
    // The inhabitants and other names come from the name index beside the
    // place file, as with the bundled places.
    QFile index(dataDir() + QStringLiteral("/ortsnamen.idx"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("DE\t52.35000\t14.55000\t51691\t\tFrankfurt\n"
                "DE\t50.12000\t8.68000\t650000\t\tFrankfurt\n"
                "DE\t50.19000\t11.79000\t10000\n"
                "DE\t48.14000\t11.58000\t1260391\t\tMunich\n"
                "DE\t51.96000\t7.63000\t300000\n");
    index.close();
    makePlaces({place(QStringLiteral("Frankfurt (Oder)"), QStringLiteral("DE"), 14.55, 52.35, 1.0f),
                place(QStringLiteral("Frankfurt am Main"), QStringLiteral("DE"), 8.68, 50.12, 1.0f),
                place(QStringLiteral("Münchberg"), QStringLiteral("DE"), 11.79, 50.19, 1.0f),
                place(QStringLiteral("München"), QStringLiteral("DE"), 11.58, 48.14, 1.0f),
                place(QStringLiteral("Münster"), QStringLiteral("DE"), 7.63, 51.96, 1.0f)});
    OrtSearchDialog dlg(nullptr, m_places.get());
    showAndWait(&dlg);
    auto *search = child<QLineEdit>(&dlg, "searchEdit");
    QTest::keyClicks(search, typed);
    auto *items = child<QListWidget>(&dlg, "ortList");
    QVERIFY(items->count() > 0);
    QCOMPARE(items->currentRow(), 0);
    QCOMPARE(items->item(0)->text(), firstRow);
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.getSelectedOrt().name, taken);
}

// --------------------------------------------------------- PersonSearchDialog

void TestPersonDialogs::personItemText()
{
    storePersons({person(QStringLiteral("Anna"), QStringLiteral("Muster"), 5, 3, 1960),
                  person(QStringLiteral("Karl"), QStringLiteral("Alt"), 24, 12, 800)});
    PersonSearchDialog dlg(nullptr, m_persons.get());
    auto *items = child<QListWidget>(&dlg, "personList");
    QCOMPARE(items->count(), 2);
    QCOMPARE(items->item(0)->text(), QStringLiteral("Alt, Karl (24.12.0800)"));
    QCOMPARE(items->item(1)->text(), QStringLiteral("Muster, Anna (05.03.1960)"));
    QCOMPARE(items->item(1)->data(Qt::UserRole).toInt(), 0);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Person suchen"));
    QCOMPARE(dlg.size(), QSize(450, 400));
    QCOMPARE(child<QLineEdit>(&dlg, "searchEdit")->placeholderText(), QStringLiteral("Name oder Vorname eingeben..."));
}

// A record whose stored birth data cannot be computed stays in the list,
// marked, with the reason as its tooltip.
void TestPersonDialogs::damagedPersonMarked()
{
    Radix damaged = person(QStringLiteral("Weit"), QStringLiteral("Weg"), 1, 1, 1950);
    damaged.fix.laenge = 1e308;
    storePersons({person(QStringLiteral("Anna"), QStringLiteral("Muster"), 5, 3, 1960), damaged,
                  person(QStringLiteral("Eva"), QStringLiteral("Unmöglich"), 31, 2, 1970)});
    PersonSearchDialog dlg(nullptr, m_persons.get());
    auto *items = child<QListWidget>(&dlg, "personList");
    QCOMPARE(items->count(), 3);
    QCOMPARE(items->item(0)->text(), QStringLiteral("Muster, Anna (05.03.1960)"));
    QVERIFY(items->item(0)->toolTip().isEmpty());
    QCOMPARE(items->item(1)->text(), QStringLiteral("Unmöglich, Eva (31.02.1970) (beschädigt)"));
    QVERIFY(items->item(1)->toolTip().contains(QStringLiteral("Datum 31.02.1970")));
    QCOMPARE(items->item(2)->text(), QStringLiteral("Weg, Weit (01.01.1950) (beschädigt)"));
    QVERIFY(items->item(2)->toolTip().startsWith(QStringLiteral("Ungültige Geburtsdaten: Länge")));
}

void TestPersonDialogs::personSearchLists()
{
    QList<Radix> list;
    for (int i = 0; i < 150; ++i)
        list.append(person(QStringLiteral("Vorname%1").arg(i),
                           QStringLiteral("Person%1").arg(i, 3, 10, QLatin1Char('0')), 1, 1, 1950 + i % 50));
    list.append(person(QStringLiteral("Anna"), QStringLiteral("Zeller"), 1, 2, 1980));
    list.append(person(QStringLiteral("Berta"), QStringLiteral("ANNABERG"), 1, 2, 1981));
    list.append(person(QStringLiteral("Hannah"), QStringLiteral("Berg"), 1, 2, 1982));
    storePersons(list);

    PersonSearchDialog dlg(nullptr, m_persons.get());
    showAndWait(&dlg);
    auto *search = child<QLineEdit>(&dlg, "searchEdit");
    auto *items = child<QListWidget>(&dlg, "personList");
    QCOMPARE(dlg.focusWidget(), search);
    QCOMPARE(items->count(), 100);

    QTest::keyClicks(search, QStringLiteral("ann"));
    QStringList shown;
    for (int i = 0; i < items->count(); ++i)
        shown << items->item(i)->text();
    QCOMPARE(shown, QStringList(
                        {QStringLiteral("ANNABERG, Berta (01.02.1981)"), QStringLiteral("Zeller, Anna (01.02.1980)")}));

    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Backspace);
    QCOMPARE(items->count(), 153); // cleared by hand: all, no limit
}

void TestPersonDialogs::personSearchSelects()
{
    storePersons({person(QStringLiteral("Anna"), QStringLiteral("Muster"), 5, 3, 1960),
                  person(QStringLiteral("Bert"), QStringLiteral("Beispiel"), 1, 1, 1970)});
    {
        PersonSearchDialog dlg(nullptr, m_persons.get());
        showAndWait(&dlg);
        auto *ok = child<QPushButton>(&dlg, "okButton");
        auto *loeschen = child<QPushButton>(&dlg, "loeschenButton");
        // Without a hit there is nothing to take or delete.
        child<QLineEdit>(&dlg, "searchEdit")->setText(QStringLiteral("xyz"));
        QVERIFY(!ok->isEnabled());
        QVERIFY(!loeschen->isEnabled());
        QVERIFY(!dlg.hasSelection());
        child<QLineEdit>(&dlg, "searchEdit")->clear();
        QCOMPARE(int(dlg.getSelectedPerson().jahr), 2000);
        child<QListWidget>(&dlg, "personList")->setCurrentRow(1);
        QVERIFY(ok->isEnabled());
        QVERIFY(loeschen->isEnabled());
        ok->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(dlg.hasSelection());
        QCOMPARE(dlg.getSelectedPerson().name, QStringLiteral("Muster"));
    }
    PersonSearchDialog dlg(nullptr, m_persons.get());
    showAndWait(&dlg);
    auto *items = child<QListWidget>(&dlg, "personList");
    const QPoint at = items->visualItemRect(items->item(0)).center();
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(items->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.getSelectedPerson().name, QStringLiteral("Beispiel"));
}

void TestPersonDialogs::personSearchReturn()
{
    storePersons({person(QStringLiteral("Anna"), QStringLiteral("Muster"), 5, 3, 1960),
                  person(QStringLiteral("Bert"), QStringLiteral("Beispiel"), 1, 1, 1970),
                  person(QStringLiteral("Moritz"), QStringLiteral("Mai"), 2, 2, 1980)});
    struct Case
    {
        QString typed;
        int downs;
        QString expected;
    } cases[] = {{QString(), 0, QStringLiteral("Beispiel")},
                 {QStringLiteral("mu"), 0, QStringLiteral("Muster")},
                 {QStringLiteral("m"), 1, QStringLiteral("Muster")}};
    for (const Case &c : cases) {
        PersonSearchDialog dlg(nullptr, m_persons.get());
        showAndWait(&dlg);
        auto *search = child<QLineEdit>(&dlg, "searchEdit");
        QTest::keyClicks(search, c.typed);
        for (int i = 0; i < c.downs; ++i)
            QTest::keyClick(search, Qt::Key_Down);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.getSelectedPerson().name, c.expected);
    }
}

void TestPersonDialogs::personDelete_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Ja") << true;
    QTest::newRow("Nein") << false;
}

void TestPersonDialogs::personDelete()
{
    QFETCH(bool, yes);

    storePersons({person(QStringLiteral("<b>Fett</b>"), QStringLiteral("Muster"), 5, 3, 1960),
                  person(QStringLiteral("Bert"), QStringLiteral("Beispiel"), 1, 1, 1970)});
    PersonSearchDialog dlg(nullptr, m_persons.get());
    showAndWait(&dlg);
    auto *items = child<QListWidget>(&dlg, "personList");
    items->setCurrentRow(1);

    QString question;
    Qt::TextFormat format = Qt::AutoText;
    QString title;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString info;
    answerNext<QMessageBox>(
        [&](QMessageBox *box) {
            question = box->text();
            title = box->windowTitle();
            format = box->textFormat();
            defaultButton = box->standardButton(box->defaultButton());
            if (yes)
                closeNextMessage(&info, &dlg);
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        },
        &dlg);
    click(&dlg, "loeschenButton");

    QCOMPARE(title, QStringLiteral("Person löschen"));
    QCOMPARE(question, QStringLiteral("Möchten Sie 'Muster, <b>Fett</b> (05.03.1960)' wirklich löschen?"));
    QCOMPARE(format, Qt::PlainText); // the name's markup is shown, not applied
    QCOMPARE(defaultButton, QMessageBox::No);

    dlg.reject(); // "Abbrechen" keeps a deletion
    PersonDB reread;
    QCOMPARE(reread.load(dataDir()), yes ? 1 : 2);
    if (yes) {
        QCOMPARE(info, QStringLiteral("Person wurde gelöscht."));
        QCOMPARE(items->count(), 1);
        QCOMPARE(reread.getAll().constFirst().name, QStringLiteral("Beispiel"));
    } else {
        QVERIFY(info.isEmpty());
        QCOMPARE(items->count(), 2);
        QCOMPARE(m_persons->getAll().size(), 2);
    }
}

void TestPersonDialogs::personVanishedShowsError()
{
    storePersons({person(QStringLiteral("Anna"), QStringLiteral("Muster"), 5, 3, 1960)});
    PersonSearchDialog dlg(nullptr, m_persons.get());
    showAndWait(&dlg);
    child<QListWidget>(&dlg, "personList")->setCurrentRow(0);
    m_persons->remove(0); // removed behind the dialog's back
    QString message;
    closeNextMessage(&message, &dlg);
    click(&dlg, "okButton");
    QCOMPARE(message, QStringLiteral("Person nicht gefunden."));
    QVERIFY(dlg.isVisible());
    QVERIFY(!dlg.hasSelection());
}

// ------------------------------------------------------- zone and calendar

static Orte zonedPlace(const QString &name, const QString &land, double laenge, double breite, const QString &tzId)
{
    Orte o = place(name, land, laenge, breite, 1.0f);
    o.tzId = tzId;
    return o;
}

void TestPersonDialogs::pickPlace(PersonDialog &dlg, const QString &text)
{
    answerNext<OrtSearchDialog>(
        [text](OrtSearchDialog *search) {
            child<QLineEdit>(search, "searchEdit")->setText(text);
            child<QListWidget>(search, "ortList")->setCurrentRow(0);
            click(search, "okButton");
        },
        &dlg);
    click(&dlg, "ortSuchenButton");
}

// Expected offsets: tests/data/tz_cases.csv (Python zoneinfo).
void TestPersonDialogs::zoneFilledAndExplained_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("placeText");
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("dst");
    QTest::addColumn<QString>("why");

    QTest::newRow("Berlin June 1945") << QDate(1945, 6, 15) << QTime(12, 0) << "Berl" << 1.0 << 2.0
                                      << "Europe/Berlin, doppelte Sommerzeit (MEHSZ)";
    QTest::newRow("Berlin summer 1990") << QDate(1990, 7, 1) << QTime(12, 0) << "Berl" << 1.0 << 1.0
                                        << "Europe/Berlin, Sommerzeit (MESZ)";
    QTest::newRow("Zürich 1980, no summer time yet")
        << QDate(1980, 7, 1) << QTime(12, 0) << "Zür" << 1.0 << 0.0 << "Europe/Zurich, Normalzeit (MEZ)";
    QTest::newRow("Ulm 1879, local mean time") << QDate(1879, 3, 14) << QTime(11, 30) << "Ulm"
                                               << double(float(9.99155 / 15.0)) << 0.0 << "Ortszeit von 9°59' Ost";
}

void TestPersonDialogs::zoneFilledAndExplained()
{
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QString, placeText);
    QFETCH(double, zone);
    QFETCH(double, dst);
    QFETCH(QString, why);
    makePlaces(
        {zonedPlace(QStringLiteral("Berlin"), QStringLiteral("DE"), 13.41053, 52.52437,
                    QStringLiteral("Europe/Berlin")),
         zonedPlace(QStringLiteral("Ulm"), QStringLiteral("DE"), 9.99155, 48.39841, QStringLiteral("Europe/Berlin")),
         zonedPlace(QStringLiteral("Zürich"), QStringLiteral("CH"), 8.55, 47.36667, QStringLiteral("Europe/Zurich"))});
    Radix chart;
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    // A new person starts in automatic mode; the offsets cannot be typed there.
    QVERIFY(child<QCheckBox>(&dlg, "autoCheck")->isChecked());
    QVERIFY(child<QDoubleSpinBox>(&dlg, "zeitzoneSpin")->isReadOnly());
    child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("Test"));
    child<QDateEdit>(&dlg, "datumEdit")->setDate(date);
    child<QTimeEdit>(&dlg, "zeitEdit")->setTime(time);
    pickPlace(dlg, placeText);

    QCOMPARE(dlg.zoneId(), m_places->search(placeText, 1).first().tzId);
    QCOMPARE(child<QLabel>(&dlg, "herkunftLabel")->text(), why);
    QVERIFY(std::fabs(child<QDoubleSpinBox>(&dlg, "zeitzoneSpin")->value() - zone) < 0.006);
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "sommerzeitSpin")->value(), dst);

    click(&dlg, "okButton");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Stored as computed, not as the spin box rounds local mean time (to
    // 0.01 h); the longitude itself passes the 4-decimal spin box.
    QVERIFY2(std::fabs(double(chart.fix.zeitzone) - zone) < 1e-5, qPrintable(QString::number(chart.fix.zeitzone)));
    QCOMPARE(chart.fix.sommerzeit, dst);
}

void TestPersonDialogs::storedOffsetsAreKept()
{
    makePlaces({zonedPlace(QStringLiteral("Berlin"), QStringLiteral("DE"), 13.41053, 52.52437,
                           QStringLiteral("Europe/Berlin"))});
    Radix chart = person(QStringLiteral("Alt"), QStringLiteral("Gespeichert"), 1, 7, 1990);
    chart.fix.ort = QStringLiteral("Berlin");
    chart.fix.land = QStringLiteral("DE");
    chart.fix.laenge = 13.41053;
    chart.fix.breite = 52.52437;
    chart.fix.zeit = 12.0;
    chart.fix.zeitzone = 1.0f;
    chart.fix.sommerzeit = 0.0; // should have been 1 in July 1990
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);

    QVERIFY(!child<QCheckBox>(&dlg, "autoCheck")->isChecked());
    QCOMPARE(dlg.zoneId(), QStringLiteral("Europe/Berlin"));
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "sommerzeitSpin")->value(), 0.0);
    QCOMPARE(child<QLabel>(&dlg, "herkunftLabel")->text(), QStringLiteral("von Hand eingegeben"));
    const QString hint = child<QLabel>(&dlg, "hinweisLabel")->text();
    QVERIFY2(hint.contains(QLatin1String("Abweichung")) && hint.contains(QLatin1String("Sommerzeit +1:00")),
             qPrintable(hint));

    // Switched to automatic, the computed values replace the stored ones.
    child<QCheckBox>(&dlg, "autoCheck")->setChecked(true);
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "sommerzeitSpin")->value(), 1.0);
    QVERIFY(child<QLabel>(&dlg, "hinweisLabel")->text().isEmpty());
    // And back to manual: the values stay and may be typed again.
    child<QCheckBox>(&dlg, "autoCheck")->setChecked(false);
    QVERIFY(!child<QDoubleSpinBox>(&dlg, "sommerzeitSpin")->isReadOnly());
    child<QDoubleSpinBox>(&dlg, "sommerzeitSpin")->setValue(0.0);
    click(&dlg, "okButton");
    QCOMPARE(chart.fix.sommerzeit, 0.0);
}

namespace {

Radix berlinPerson(double zone, double dst)
{
    Radix chart = person(QStringLiteral("Alt"), QStringLiteral("Gespeichert"), 1, 7, 1990);
    chart.fix.ort = QStringLiteral("Berlin");
    chart.fix.land = QStringLiteral("DE");
    chart.fix.laenge = 13.41053;
    chart.fix.breite = 52.52437;
    chart.fix.zeit = 12.0;
    chart.fix.zeitzone = float(zone);
    chart.fix.sommerzeit = dst;
    return chart;
}

// Types a date over the whole text of the date field and leaves it, as a user does.
void typeDate(PersonDialog &dlg, const QString &text)
{
    auto *date = child<QDateEdit>(&dlg, "datumEdit");
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(date, text);
    QTest::keyClick(date, Qt::Key_Tab);
}

} // namespace

// A stored person comes back in automatic mode exactly when its offsets are
// what the zone gives (offsets from tests/data/tz_cases.csv, Python zoneinfo).
void TestPersonDialogs::storedModeFollowsOrigin_data()
{
    QTest::addColumn<double>("zone");
    QTest::addColumn<double>("dst");
    QTest::addColumn<bool>("automatic");
    QTest::newRow("computed summer time") << 1.0 << 1.0 << true;
    QTest::newRow("typed, summer time missing") << 1.0 << 0.0 << false;
    QTest::newRow("typed, another zone") << 2.0 << 0.0 << false;
}

void TestPersonDialogs::storedModeFollowsOrigin()
{
    QFETCH(double, zone);
    QFETCH(double, dst);
    QFETCH(bool, automatic);
    makePlaces({zonedPlace(QStringLiteral("Berlin"), QStringLiteral("DE"), 13.41053, 52.52437,
                           QStringLiteral("Europe/Berlin"))});
    Radix chart = berlinPerson(zone, dst);
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    QCOMPARE(child<QCheckBox>(&dlg, "autoCheck")->isChecked(), automatic);
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "sommerzeitSpin")->value(), dst);

    // A winter date typed over it: automatic mode recomputes without asking.
    if (!automatic)
        return;
    typeDate(dlg, QStringLiteral("15.01.1991"));
    QCOMPARE(child<QDoubleSpinBox>(&dlg, "sommerzeitSpin")->value(), 0.0);
    click(&dlg, "okButton");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(chart.fix.sommerzeit, 0.0);
    QCOMPARE(chart.fix.zoneId, QStringLiteral("Europe/Berlin"));
}

void TestPersonDialogs::manualChangeIsAsked_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("storedDst");
    // 15 July 1985 in Berlin: summer time +1 (tests/data/tz_cases.csv rules).
    QTest::newRow("recompute") << "recomputeButton" << true << 1.0;
    QTest::newRow("keep the typed values") << "keepButton" << true << 0.0;
    QTest::newRow("cancel keeps the form open") << "" << false << 0.0;
}

void TestPersonDialogs::manualChangeIsAsked()
{
    QFETCH(QString, answer);
    QFETCH(bool, accepted);
    QFETCH(double, storedDst);
    makePlaces({zonedPlace(QStringLiteral("Berlin"), QStringLiteral("DE"), 13.41053, 52.52437,
                           QStringLiteral("Europe/Berlin"))});
    Radix chart = berlinPerson(1.0, 0.0);
    chart.fix.monat = 1; // 1 January 1990 with summer time 0: typed, and right
    chart.fix.sommerzeit = 0.0;
    chart.fix.zeitzone = 1.5f; // but the zone was typed wrong
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    QVERIFY(!child<QCheckBox>(&dlg, "autoCheck")->isChecked());
    typeDate(dlg, QStringLiteral("15.07.1985"));

    QString question;
    answerNext<QMessageBox>(
        [&](QMessageBox *box) {
            question = box->text() + QLatin1Char(' ') + box->informativeText();
            if (answer.isEmpty())
                box->reject();
            else
                child<QPushButton>(box, qPrintable(answer))->click();
        },
        &dlg);
    click(&dlg, "okButton");
    QVERIFY2(question.contains(QLatin1String("Neu berechnen?")), qPrintable(question));
    QVERIFY2(question.contains(QLatin1String("Sommerzeit +1:00")), qPrintable(question));
    QCOMPARE(dlg.isVisible(), !accepted);
    if (!accepted) {
        QCOMPARE(chart.fix.monat, qint16(1)); // nothing stored
        return;
    }
    QCOMPARE(chart.fix.sommerzeit, storedDst);
    QCOMPARE(QDate(chart.fix.jahr, chart.fix.monat, chart.fix.tag), QDate(1985, 7, 15));
}

// The difference between typed and computed offsets is read without resizing
// the dialog: the label gets the height its wrapped text needs.
void TestPersonDialogs::differenceReadableAtDefaultSize_data()
{
    QTest::addColumn<bool>("openedWithTypedOffsets");
    QTest::addColumn<QString>("language");
    for (const char *language : {Language::GERMAN, Language::ENGLISH}) {
        QTest::addRow("offsets typed away while open, %s", language) << false << QString::fromLatin1(language);
        // July 1990 in Berlin had summer time +1 (tests/data/tz_cases.csv): a
        // stored 0 was typed, and the warning is there from the start.
        QTest::addRow("opened with typed offsets, %s", language) << true << QString::fromLatin1(language);
    }
}

void TestPersonDialogs::differenceReadableAtDefaultSize()
{
    QFETCH(bool, openedWithTypedOffsets);
    QFETCH(QString, language);
    QTranslator own;
    QTranslator qt;
    if (language != QLatin1String(Language::GERMAN))
        QVERIFY(Language::install(language, own, qt));
    makePlaces({zonedPlace(QStringLiteral("Berlin"), QStringLiteral("DE"), 13.41053, 52.52437,
                           QStringLiteral("Europe/Berlin"))});
    Radix chart = berlinPerson(1.0, openedWithTypedOffsets ? 0.0 : 1.0);
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    auto *hint = child<QLabel>(&dlg, "hinweisLabel");
    if (!openedWithTypedOffsets) {
        QVERIFY(hint->text().isEmpty());
        // Switched to manual and the summer time typed away: the warning
        // appears in the open dialog.
        child<QCheckBox>(&dlg, "autoCheck")->setChecked(false);
        child<QDoubleSpinBox>(&dlg, "sommerzeitSpin")->setValue(0.0);
    }
    QVERIFY(!hint->text().isEmpty());
    if (language == QLatin1String(Language::GERMAN))
        QVERIFY(hint->text().contains(QLatin1String("Abweichung")));
    QTRY_VERIFY(hint->isVisible());
    QTRY_VERIFY2(
        hint->height() >= hint->heightForWidth(hint->width()),
        qPrintable(
            QStringLiteral("%1 px high, needs %2").arg(hint->height()).arg(hint->heightForWidth(hint->width()))));
    const QRect inDialog(hint->mapTo(&dlg, QPoint(0, 0)), hint->size());
    QVERIFY(dlg.rect().contains(inDialog));
    // With the warning the dialog still fits a 1366x768 screen below its
    // title bar and above a desktop panel.
    constexpr int AvailableHeight = 768 - 32 - 40;
    QVERIFY2(dlg.height() <= AvailableHeight, qPrintable(QStringLiteral("%1 px high").arg(dlg.height())));
}

void TestPersonDialogs::unclearHourIsAsked_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("dst");
    QTest::addColumn<QString>("fragment");

    QTest::newRow("skipped hour, before the change") << QDate(2021, 3, 28) << "earlierButton" << 0.0 << "gab es nicht";
    QTest::newRow("skipped hour, after the change") << QDate(2021, 3, 28) << "laterButton" << 1.0 << "gab es nicht";
    QTest::newRow("repeated hour, the first") << QDate(2021, 10, 31) << "earlierButton" << 1.0 << "gab es zweimal";
    QTest::newRow("repeated hour, the second") << QDate(2021, 10, 31) << "laterButton" << 0.0 << "gab es zweimal";
    QTest::newRow("cancelled") << QDate(2021, 10, 31) << QString() << -1.0 << "gab es zweimal";
}

void TestPersonDialogs::unclearHourIsAsked()
{
    QFETCH(QDate, date);
    QFETCH(QString, button);
    QFETCH(double, dst);
    QFETCH(QString, fragment);
    makePlaces({zonedPlace(QStringLiteral("Berlin"), QStringLiteral("DE"), 13.41053, 52.52437,
                           QStringLiteral("Europe/Berlin"))});
    Radix chart;
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("Nacht"));
    pickPlace(dlg, QStringLiteral("Berlin"));
    child<QDateEdit>(&dlg, "datumEdit")->setDate(date);
    child<QTimeEdit>(&dlg, "zeitEdit")->setTime(QTime(2, 30));
    QVERIFY(child<QLabel>(&dlg, "herkunftLabel")->text().contains(fragment));

    QString asked;
    answerNext<QMessageBox>(
        [&asked, button](QMessageBox *box) {
            asked = box->text();
            if (button.isEmpty())
                box->reject();
            else
                child<QPushButton>(box, button.toLatin1().constData())->click();
        },
        &dlg);
    click(&dlg, "okButton");
    QVERIFY2(asked.contains(fragment) && asked.contains(QLatin1String("+1:00")) &&
                 asked.contains(QLatin1String("+2:00")),
             qPrintable(asked));
    if (button.isEmpty()) {
        // Nothing is resolved and nothing stored.
        QVERIFY(dlg.isVisible());
        QCOMPARE(m_persons->count(), 0);
        QVERIFY(chart.fix.name.isEmpty());
        return;
    }
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(chart.fix.zeitzone, 1.0f);
    QCOMPARE(chart.fix.sommerzeit, dst);
}

void TestPersonDialogs::julianDateEntry()
{
    Radix chart;
    PersonDialog dlg(nullptr, m_settings, chart, m_persons.get(), m_places.get());
    showAndWait(&dlg);
    child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("Luther"));
    auto *datum = child<QDateEdit>(&dlg, "datumEdit");
    auto *kalender = child<QComboBox>(&dlg, "kalenderCombo");
    datum->setDate(QDate(1990, 1, 1));
    QVERIFY(!kalender->isEnabled()); // offered before 1923 only
    datum->setDate(QDate(1483, 11, 10));
    QVERIFY(kalender->isEnabled());
    // Before 1582 the Julian date is shown beside the Gregorian one.
    QCOMPARE(child<QLabel>(&dlg, "kalenderLabel")->text(), QStringLiteral("julianisch: 01.11.1483"));

    // The typed numbers are read in the Julian calendar: 10.11.1483 julianisch.
    kalender->setCurrentIndex(1);
    QCOMPARE(datum->text(), QStringLiteral("10.11.1483"));
    QCOMPARE(datum->date(), QDate(1483, 11, 19));
    QCOMPARE(child<QLabel>(&dlg, "kalenderLabel")->text(),
             QStringLiteral("gregorianisch: 19.11.1483 (wird gespeichert)"));
    click(&dlg, "okButton");
    QCOMPARE(chart.fix.tag, qint16(19));
    QCOMPARE(chart.fix.monat, qint16(11));
    QCOMPARE(chart.fix.jahr, qint16(1483));

    // A day only the Julian calendar has: 29 February 1700.
    Radix second;
    PersonDialog again(nullptr, m_settings, second, m_persons.get(), m_places.get());
    showAndWait(&again);
    child<QLineEdit>(&again, "nameEdit")->setText(QStringLiteral("Schaltjahr"));
    child<QComboBox>(&again, "kalenderCombo")->setCurrentIndex(1);
    child<QDateEdit>(&again, "datumEdit")->setDate(QDate(1700, 2, 29, QCalendar(QCalendar::System::Julian)));
    click(&again, "okButton");
    QCOMPARE(QDate(second.fix.jahr, second.fix.monat, second.fix.tag), QDate(1700, 3, 11));
}

void TestPersonDialogs::newPlaceGetsNearestZone()
{
    makePlaces({zonedPlace(QStringLiteral("Berlin"), QStringLiteral("DE"), 13.41053, 52.52437,
                           QStringLiteral("Europe/Berlin")),
                zonedPlace(QStringLiteral("Basel"), QStringLiteral("CH"), 7.57327, 47.55839,
                           QStringLiteral("Europe/Zurich"))});
    OrtDialog dlg(nullptr, m_places.get());
    showAndWait(&dlg);
    child<QLineEdit>(&dlg, "nameEdit")->setText(QStringLiteral("Lörrach"));
    child<QDoubleSpinBox>(&dlg, "laengeSpin")->setValue(7.6614);
    child<QDoubleSpinBox>(&dlg, "breiteSpin")->setValue(47.6156);
    QTest::keyClicks(child<QLineEdit>(&dlg, "landEdit"), QStringLiteral("DE"));
    // Next to Basel, but German: the nearest German place's zone.
    auto *tz = child<QComboBox>(&dlg, "tzCombo");
    QCOMPARE(tz->currentText(), QStringLiteral("Europe/Berlin"));
    click(&dlg, "speichernButton");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    OrteDB reread;
    QCOMPARE(reread.load(dataDir() + QStringLiteral("/zentager.dat")), 3);
    QCOMPARE(reread.getByIndex(2).tzId, QStringLiteral("Europe/Berlin"));

    // Chosen by hand, the zone stays; an unknown one is refused.
    OrtDialog second(nullptr, m_places.get());
    showAndWait(&second);
    QTest::keyClicks(child<QLineEdit>(&second, "nameEdit"), QStringLiteral("Grenzort"));
    QTest::keyClicks(child<QLineEdit>(&second, "landEdit"), QStringLiteral("DE"));
    auto *tz2 = child<QComboBox>(&second, "tzCombo");
    tz2->lineEdit()->clear();
    QTest::keyClicks(tz2->lineEdit(), QStringLiteral("Europe/Atlantis"));
    child<QDoubleSpinBox>(&second, "laengeSpin")->setValue(8.0);
    QCOMPARE(tz2->currentText(), QStringLiteral("Europe/Atlantis"));
    QString message;
    closeNextMessage(&message, &second);
    click(&second, "speichernButton");
    QCOMPARE(message, QStringLiteral("Unbekannte Zeitzone: „Europe/Atlantis“"));
    QVERIFY(second.isVisible());
    QCOMPARE(m_places->count(), 3);
}

// Before: the oversized companion was replaced by a three-line file, after
// which every place had the new place's zone.
void TestPersonDialogs::unreadableCompanionIsNotSavedOver()
{
    makePlaces({zonedPlace(QStringLiteral("Berlin"), QStringLiteral("DE"), 13.41053, 52.52437,
                           QStringLiteral("Europe/Berlin"))});
    const QString zones = dataDir() + QStringLiteral("/zentager.tz");
    QFile big(zones);
    QVERIFY(big.resize(SafeFile::MaxPlaceFileBytes + 1));
    const QByteArray placeBytes = readAll(dataDir() + QStringLiteral("/zentager.dat"));
    OrtDialog dlg(nullptr, m_places.get());
    showAndWait(&dlg);
    QTest::keyClicks(child<QLineEdit>(&dlg, "nameEdit"), QStringLiteral("Potsdam"));
    QTest::keyClicks(child<QLineEdit>(&dlg, "landEdit"), QStringLiteral("DE"));
    QString message;
    closeNextMessage(&message, &dlg);
    click(&dlg, "speichernButton");
    QVERIFY2(message.startsWith(QStringLiteral("Der Ort konnte nicht gespeichert werden:\nDie Zeitzonen-Datei %1 "
                                               "konnte nicht gelesen werden und wird nicht überschrieben")
                                    .arg(zones)),
             qPrintable(message));
    QCOMPARE(QFileInfo(zones).size(), SafeFile::MaxPlaceFileBytes + 1);
    QCOMPARE(readAll(dataDir() + QStringLiteral("/zentager.dat")), placeBytes);
}

// velmora-cli (here a second database on the same file) adds a place while
// the place dialog is open; the dialog's save keeps it, and the dialog's
// place is where the file holds it.
void TestPersonDialogs::placeOfAnotherProgramIsKept()
{
    makePlaces({place(QStringLiteral("Bern"), QStringLiteral("CH"), 7.4474, 46.948, 1.0f)});
    const QString path = dataDir() + QStringLiteral("/zentager.dat");
    OrteDB other;
    QCOMPARE(other.load(path), 1);
    other.add(place(QStringLiteral("Chur"), QStringLiteral("CH"), 9.5327, 46.8499, 1.0f));
    QVERIFY(other.save());

    OrtDialog dlg(nullptr, m_places.get());
    showAndWait(&dlg);
    QTest::keyClicks(child<QLineEdit>(&dlg, "nameEdit"), QStringLiteral("Basel"));
    QTest::keyClicks(child<QLineEdit>(&dlg, "landEdit"), QStringLiteral("CH"));
    click(&dlg, "speichernButton");
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    OrteDB reread;
    QCOMPARE(reread.load(path), 3);
    QCOMPARE(reread.getByIndex(1).name, QStringLiteral("Chur"));
    QCOMPARE(reread.getByIndex(2).name, QStringLiteral("Basel"));
    QCOMPARE(dlg.getOrt().index, 2);
    QCOMPARE(m_places->getByName(QStringLiteral("Chur")).index, 1);
}

// ------------------------------------------------------------------ rendering

void TestPersonDialogs::textsFitAndShots_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("PersonDialog") << QStringLiteral("PersonDialog");
    QTest::newRow("OrtDialog") << QStringLiteral("OrtDialog");
    QTest::newRow("OrtDuplikatDialog") << QStringLiteral("OrtDuplikatDialog");
    QTest::newRow("OrtSearchDialog") << QStringLiteral("OrtSearchDialog");
    QTest::newRow("PersonSearchDialog") << QStringLiteral("PersonSearchDialog");
}

// Every label and button shows its whole text, and every child lies inside the
// dialog. With VELMORA_SHOT_DIR set, the dialog is also written there as PNG.
void TestPersonDialogs::textsFitAndShots()
{
    QFETCH(QString, which);
    makePlaces({place(QStringLiteral("Zürich"), QStringLiteral("CH"), 8.25, 47.5, 1.0f),
                place(QStringLiteral("Bern"), QStringLiteral("CH"), 7.4474, 46.948, 1.0f)});
    Radix anna = person(QStringLiteral("Anna"), QStringLiteral("Muster"), 5, 3, 1960);
    anna.fix.ort = QStringLiteral("Zürich");
    anna.fix.land = QStringLiteral("CH");
    storePersons({anna, person(QStringLiteral("Bert"), QStringLiteral("Beispiel"), 1, 1, 1970)});

    std::unique_ptr<QDialog> dlg;
    if (which == QLatin1String("PersonDialog"))
        dlg = std::make_unique<PersonDialog>(nullptr, m_settings, anna, m_persons.get(), m_places.get());
    else if (which == QLatin1String("OrtDialog"))
        dlg = std::make_unique<OrtDialog>(nullptr, m_places.get());
    else if (which == QLatin1String("OrtDuplikatDialog"))
        dlg = std::make_unique<OrtDuplikatDialog>(nullptr, m_places->getByIndex(0));
    else if (which == QLatin1String("OrtSearchDialog"))
        dlg = std::make_unique<OrtSearchDialog>(nullptr, m_places.get());
    else
        dlg = std::make_unique<PersonSearchDialog>(nullptr, m_persons.get());
    dlg->adjustSize();
    showAndWait(dlg.get());

    const QRect inside = dlg->rect();
    for (QWidget *w : dlg->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        const QRect r(w->mapTo(dlg.get(), QPoint(0, 0)), w->size());
        QVERIFY2(inside.contains(r), qPrintable(w->objectName() + QLatin1Char(' ') + w->metaObject()->className()));
        if (auto *label = qobject_cast<QLabel *>(w))
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        if (auto *button = qobject_cast<QPushButton *>(w)) {
            if (!button->text().isEmpty())
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        }
    }
    const QString shots = qEnvironmentVariable("VELMORA_SHOT_DIR");
    if (!shots.isEmpty())
        QVERIFY(dlg->grab().save(shots + QLatin1Char('/') + which + QStringLiteral(".png")));
}

QTEST_MAIN(TestPersonDialogs)
#include "tst_persondialogs.moc"
