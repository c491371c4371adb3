// Transit dialog: layout and defaults, the place search, validation with its
// messages and focus, the progress range, the search under the progress
// dialog with cancel, the evaluation of the result and the default matrix.
#include "ModalWatcher.h"

#include "AuInit.h"
#include "ChartCalc.h"
#include "DisplayZone.h"
#include "OrtSearchDialog.h"
#include "OrteDB.h"
#include "Radix.h"
#include "SwissEph.h"
#include "TransitCalc.h"
#include "TransitDialog.h"
#include "TransitJob.h"
#include "TransitPeriods.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <cmath>

using namespace zenta;

namespace {

const QDate START(2024, 3, 1);

// An ephemeris directory other than the library's default: the planet and
// Moon files of the test ephemeris, linked, but no asteroid file, so Chiron
// cannot be computed there while the default directory computes it.
bool makeEphemerisWithoutChiron(const QTemporaryDir &dir)
{
    const QDir source(QStringLiteral(VELMORA_EPHE_DIR));
    for (const QString &name :
         source.entryList({QStringLiteral("sepl*.se1"), QStringLiteral("semo*.se1")}, QDir::Files)) {
        if (!QFile::link(source.absoluteFilePath(name), dir.filePath(name)))
            return false;
    }
    return true;
}

Radix birthChart(double breite = 52.5, int hausSystem = 1)
{
    Radix r;
    r.fix.vorname = QStringLiteral("Anna");
    r.fix.name = QStringLiteral("Muster");
    r.fix.ort = QStringLiteral("Berlin");
    r.fix.tag = 5;
    r.fix.monat = 2;
    r.fix.jahr = 1962;
    r.fix.zeit = 8.5;
    r.fix.zeitzone = 1.0f;
    r.fix.laenge = 13.4;
    r.fix.breite = breite;
    r.hausSystem = quint8(hausSystem);
    ChartCalc::calculate(r, nullptr, HoroRadix);
    return r;
}

// Ulm 1879: before the German zone time, the birth's clock is the local mean
// time of its longitude, 0:39:58 east of Greenwich.
Radix ulm1879()
{
    Radix r;
    r.fix.vorname = QStringLiteral("Albert");
    r.fix.name = QStringLiteral("Einstein");
    r.fix.ort = QStringLiteral("Ulm");
    r.fix.tag = 14;
    r.fix.monat = 3;
    r.fix.jahr = 1879;
    r.fix.zeit = 11.5;
    r.fix.zeitzone = float(9.99155 / 15.0);
    r.fix.laenge = 9.99155;
    r.fix.breite = 48.39841;
    r.hausSystem = 1;
    ChartCalc::calculate(r, nullptr, HoroRadix);
    return r;
}

struct Form
{
    QLineEdit *name;
    QLineEdit *ort;
    QDateEdit *vonDatum;
    QTimeEdit *vonZeit;
    QDateEdit *bisDatum;
    QTimeEdit *bisZeit;

    explicit Form(const QDialog &d)
        : name(d.findChild<QLineEdit *>(QStringLiteral("nameEdit")))
        , ort(d.findChild<QLineEdit *>(QStringLiteral("ortEdit")))
        , vonDatum(d.findChild<QDateEdit *>(QStringLiteral("vonDatum")))
        , vonZeit(d.findChild<QTimeEdit *>(QStringLiteral("vonZeit")))
        , bisDatum(d.findChild<QDateEdit *>(QStringLiteral("bisDatum")))
        , bisZeit(d.findChild<QTimeEdit *>(QStringLiteral("bisZeit")))
    {}

    void setRange(const QDate &from, const QTime &fromTime, const QDate &to, const QTime &toTime) const
    {
        vonDatum->setDate(from);
        vonZeit->setTime(fromTime);
        bisDatum->setDate(to);
        bisZeit->setTime(toTime);
    }
};

QRadioButton *stepButton(const QDialog &d, const QString &label)
{
    for (QRadioButton *b : d.findChildren<QRadioButton *>())
        if (b->text() == label)
            return b;
    return nullptr;
}

bool sameHit(const TransitAspekt &a, const TransitAspekt &b)
{
    return a.transitPlanet == b.transitPlanet && a.radixObject == b.radixObject && a.aspect == b.aspect &&
           a.isHouse == b.isHouse && a.startIndex == b.startIndex && a.endIndex == b.endIndex &&
           a.dateTime == b.dateTime;
}

} // namespace

class TestTransitDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layoutAndDefaults_data();
    void layoutAndDefaults();
    void placeSearchChangesOnlyTheName();
    void validation_data();
    void validation();
    void invalidInputKeepsDialogOpen();
    void progressMaximum_data();
    void progressMaximum();
    void searchUnderProgressDialog();
    void cancelAfterStepK_data();
    void cancelAfterStepK();
    void cancelAfterTheSearchEndedCutsTheResult();
    void jobCancelKeepsWhatWasDone_data();
    void jobCancelKeepsWhatWasDone();
    void windowRunsDuringTheSearch();
    void searchErrorShowsReason();
    void jobComputesWithTheGivenEphemeris_data();
    void jobComputesWithTheGivenEphemeris();
    void windowSearchComputesWithItsEphemeris();
    void noStepWithoutCancelIsAResult();
    void ensureDefaultSelection();
    void rangeTypedInTheDisplayZone_data();
    void rangeTypedInTheDisplayZone();
};

void TestTransitDialog::initTestCase()
{
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
}

void TestTransitDialog::layoutAndDefaults_data()
{
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("both names") << "Anna"
                                << "Muster"
                                << "Anna Muster";
    QTest::newRow("first name only") << "Anna"
                                     << ""
                                     << "Anna";
    QTest::newRow("surname only, no leading blank") << ""
                                                    << "Muster"
                                                    << "Muster";
}

void TestTransitDialog::layoutAndDefaults()
{
    QFETCH(QString, vorname);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    AuInit settings;
    Radix radix = birthChart();
    radix.fix.vorname = vorname;
    radix.fix.name = name;
    TransitDialog dialog(nullptr, settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    const Form form(dialog);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Transit"));
    QVERIFY(dialog.isModal());
    QCOMPARE(form.name->text(), shown);
    QVERIFY(form.name->isReadOnly());
    QCOMPARE(form.ort->text(), QStringLiteral("Berlin"));
    QVERIFY(!form.ort->isReadOnly());
    QCOMPARE(form.vonDatum->date(), QDate::currentDate());
    QCOMPARE(form.bisDatum->date(), QDate::currentDate());
    QCOMPARE(form.vonZeit->time(), QTime(12, 0));
    QCOMPARE(form.bisZeit->time(), QTime(12, 0));
    QCOMPARE(form.vonDatum->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    QVERIFY(form.bisDatum->calendarPopup());
    QCOMPARE(form.bisZeit->displayFormat(), QStringLiteral("HH:mm"));
    QVERIFY(!dialog.computed);
    QVERIFY(dialog.transitSelection.isEmpty());

    // Step units: the ids are the search's units; "Tag" is the default.
    QRadioButton *tag = stepButton(dialog, QStringLiteral("Tag"));
    QVERIFY(tag && tag->isChecked());
    QButtonGroup *group = tag->group();
    QVERIFY(group && group->exclusive());
    QCOMPARE(group->id(tag), int(TransitCalc::Days));
    QCOMPARE(group->id(stepButton(dialog, QStringLiteral("Monat"))), int(TransitCalc::Months));
    QCOMPARE(group->id(stepButton(dialog, QStringLiteral("Jahr"))), int(TransitCalc::Years));

    QPushButton *ok = dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
    QVERIFY(ok->isDefault());
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("abbruchButton"))->text(), QStringLiteral("Abbrechen"));

    form.vonDatum->setDate(QDate(2024, 1, 2));
    form.bisDatum->setDate(QDate(2025, 11, 30));
    QCOMPARE(dialog.startDateText(), QStringLiteral("02.01.2024"));
    QCOMPARE(dialog.endDateText(), QStringLiteral("30.11.2025"));
}

void TestTransitDialog::placeSearchChangesOnlyTheName()
{
    OrteDB places;
    Orte hamburg;
    hamburg.aktiv = true;
    hamburg.name = QStringLiteral("Hamburg");
    hamburg.land = QStringLiteral("D");
    hamburg.laenge = 10.0;
    hamburg.breite = 53.55;
    hamburg.zeitzone = 1.0f;
    places.add(hamburg);

    AuInit settings;
    const Radix radix = birthChart();
    TransitDialog dialog(nullptr, settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    dialog.setPlaceDatabase(&places);
    const Form form(dialog);

    // Cancelled search: nothing changes.
    {
        ModalWatcher watcher([](QWidget *modal, SeenModal &) {
            if (auto *search = qobject_cast<OrtSearchDialog *>(modal)) {
                search->reject();
                return true;
            }
            return false;
        });
        dialog.findChild<QPushButton *>(QStringLiteral("ortButton"))->click();
        QCOMPARE(watcher.seen().size(), 1);
    }
    QCOMPARE(form.ort->text(), QStringLiteral("Berlin"));

    {
        ModalWatcher watcher([](QWidget *modal, SeenModal &) {
            auto *search = qobject_cast<OrtSearchDialog *>(modal);
            if (!search)
                return false;
            // The search starts with the name of the form ("Berlin", not
            // stored here); the user clears it and picks from the list.
            auto *edit = search->findChild<QLineEdit *>(QStringLiteral("searchEdit"));
            if (!edit || edit->text() != QLatin1String("Berlin"))
                return false;
            edit->clear();
            auto *list = search->findChild<QListWidget *>(QStringLiteral("ortList"));
            list->setCurrentRow(0);
            search->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
            return true;
        });
        dialog.findChild<QPushButton *>(QStringLiteral("ortButton"))->click();
        QCOMPARE(watcher.seen().size(), 1);
        QCOMPARE(watcher.seen().at(0).title, QStringLiteral("Ort suchen"));
    }
    QCOMPARE(form.ort->text(), QStringLiteral("Hamburg"));

    // The transit charts are computed for the chosen place; the times of
    // the search stay in the birth's time zone.
    form.setRange(START, QTime(12, 0), START, QTime(12, 0));
    dialog.onAccept();
    QVERIFY(dialog.computed);
    QCOMPARE(dialog.partner.fix.ort, QStringLiteral("Hamburg"));
    QCOMPARE(dialog.partner.fix.laenge, 10.0);
    QCOMPARE(dialog.partner.fix.breite, 53.55);
    QCOMPARE(dialog.partner.fix.zeitzone, radix.fix.zeitzone);
    for (const Radix &step : dialog.transitCharts)
        QCOMPARE(step.fix.laenge, 10.0);

    // A place typed with its exact name is taken without the search.
    {
        TransitDialog typed(nullptr, settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
        typed.setPlaceDatabase(&places);
        const Form typedForm(typed);
        typedForm.ort->selectAll();
        QTest::keyClicks(typedForm.ort, QStringLiteral("hamburg"));
        typedForm.setRange(START, QTime(12, 0), START, QTime(12, 0));
        ModalWatcher watcher;
        typed.onAccept();
        QVERIFY(watcher.seen().isEmpty());
        QVERIFY(typed.computed);
        QCOMPARE(typed.transitPlace().name, QStringLiteral("Hamburg"));
        QCOMPARE(typed.partner.fix.breite, 53.55);
    }

    // An unknown place opens the search; cancelling it refuses the place.
    {
        TransitDialog unknown(nullptr, settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
        unknown.setPlaceDatabase(&places);
        const Form unknownForm(unknown);
        unknownForm.ort->selectAll();
        QTest::keyClicks(unknownForm.ort, QStringLiteral("Atlantis"));
        unknownForm.setRange(START, QTime(12, 0), START, QTime(12, 0));
        QString message;
        ModalWatcher watcher([&message](QWidget *modal, SeenModal &) {
            if (auto *search = qobject_cast<OrtSearchDialog *>(modal)) {
                search->reject();
                return true;
            }
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                message = box->text();
                box->accept();
                return true;
            }
            return false;
        });
        unknown.onAccept();
        QCOMPARE(watcher.seen().size(), 2);
        QCOMPARE(message, QStringLiteral("Der Ort „Atlantis“ ist nicht in der Ortsliste. Bitte den Ort in der "
                                         "Ortssuche wählen."));
        QVERIFY(!unknown.computed);
        QCOMPARE(unknown.result(), int(QDialog::Rejected));
    }
}

void TestTransitDialog::validation_data()
{
    QTest::addColumn<QString>("ort");
    QTest::addColumn<QDateTime>("von");
    QTest::addColumn<QDateTime>("bis");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus"); // object name of the field that gets the focus

    const QDateTime noon(START, QTime(12, 0));
    const QString order = QStringLiteral("Start-Datum/Zeit muss vor End-Datum/Zeit liegen.");
    QTest::newRow("empty place") << "" << noon << noon.addDays(3) << false << "Bitte einen Ort eingeben."
                                 << "ortEdit";
    QTest::newRow("empty place is checked before the order")
        << "" << noon << noon.addDays(-3) << false << "Bitte einen Ort eingeben."
        << "ortEdit";
    QTest::newRow("unknown place, no place list")
        << "Nirgendwo" << noon << noon.addDays(3) << false
        << "Der Ort „Nirgendwo“ ist nicht in der Ortsliste. Bitte den Ort in der Ortssuche wählen."
        << "ortEdit";
    QTest::newRow("end date before start") << "Berlin" << noon << noon.addDays(-1) << false << order << "vonDatum";
    QTest::newRow("same date, end time before start")
        << "Berlin" << noon << noon.addSecs(-60) << false << order << "vonDatum";
    QTest::newRow("equal moments") << "Berlin" << noon << noon << true << ""
                                   << "";
    QTest::newRow("end later the same day") << "Berlin" << noon << noon.addSecs(60) << true << ""
                                            << "";
    QTest::newRow("later date, earlier time") << "Berlin" << noon << noon.addDays(1).addSecs(-3600) << true << ""
                                              << "";
}

void TestTransitDialog::validation()
{
    QFETCH(QString, ort);
    QFETCH(QDateTime, von);
    QFETCH(QDateTime, bis);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    AuInit settings;
    const Radix radix = birthChart();
    TransitDialog dialog(nullptr, settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    Form form(dialog);
    form.ort->setText(ort);
    form.setRange(von.date(), von.time(), bis.date(), bis.time());
    // Focus elsewhere first, so a moved focus shows.
    dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->setFocus();

    ModalWatcher watcher;
    QCOMPARE(dialog.validateInput(), valid);
    if (valid) {
        QVERIFY(watcher.seen().isEmpty());
        return;
    }
    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().at(0).title, QStringLiteral("Fehler"));
    QCOMPARE(watcher.seen().at(0).text, message);
    QVERIFY(dialog.focusWidget());
    QCOMPARE(dialog.focusWidget()->objectName(), focus);
}

void TestTransitDialog::invalidInputKeepsDialogOpen()
{
    AuInit settings;
    const Radix radix = birthChart();
    TransitDialog dialog(nullptr, settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    Form form(dialog);
    form.setRange(START, QTime(12, 0), START.addDays(-1), QTime(12, 0));

    ModalWatcher watcher;
    dialog.onAccept();
    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Rejected)); // not accepted
    QVERIFY(!dialog.computed);
    QVERIFY(dialog.transitCharts.isEmpty());
    QVERIFY(settings.transitZeit.isEmpty());
}

void TestTransitDialog::progressMaximum_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QTime>("fromTime");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QTime>("toTime");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("maximum");

    const QTime noon(12, 0);
    QTest::newRow("equal moments: one step") << START << noon << START << noon << 3 << 1;
    QTest::newRow("ten days after: eleven steps") << START << noon << START.addDays(10) << noon << 3 << 11;
    QTest::newRow("end time before the step time leaves out the last day")
        << START << noon << START.addDays(10) << QTime(11, 59) << 3 << 10;
    QTest::newRow("months") << START << noon << START.addMonths(12) << noon << 6 << 13;
    QTest::newRow("years") << START << noon << START.addYears(100) << noon << 7 << 101;
    QTest::newRow("start after end still gives 1") << START << noon << START.addDays(-1) << noon << 3 << 1;
    QTest::newRow("exactly 100000 steps") << START << noon << START.addDays(99999) << noon << 3 << 100000;
    QTest::newRow("100001 steps") << START << noon << START.addDays(100000) << noon << 3 << 100001;
    QTest::newRow("more than 100001 steps are cut") << START << noon << START.addDays(100001) << noon << 3 << 100001;
    QTest::newRow("three centuries daily") << QDate(1900, 1, 1) << noon << QDate(2199, 12, 31) << noon << 3 << 100001;
}

void TestTransitDialog::progressMaximum()
{
    QFETCH(QDate, from);
    QFETCH(QTime, fromTime);
    QFETCH(QDate, to);
    QFETCH(QTime, toTime);
    QFETCH(int, unit);
    QFETCH(int, maximum);
    QCOMPARE(TransitDialog::progressMaximum(from, fromTime, to, toTime, unit), maximum);
}

void TestTransitDialog::searchUnderProgressDialog()
{
    AuInit settings;
    const Radix radix = birthChart();
    TransitDialog dialog(nullptr, settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    // Typed on the search's own clock, so that the direct search below compares.
    dialog.setDisplayZone(DisplayZone::birth(QString(), double(radix.fix.zeitzone)));
    Form form(dialog);
    form.setRange(START, QTime(12, 0), START.addDays(10), QTime(18, 30));

    QList<int> steps;
    QString label;
    QString cancelText;
    int maximum = -1;
    Qt::WindowModality modality = Qt::NonModal;
    connect(&dialog, &TransitDialog::transitStep, this, [&](int step) {
        steps.append(step);
        if (auto *progress = dialog.findChild<QProgressDialog *>()) {
            maximum = progress->maximum();
            modality = progress->windowModality();
            label = progress->labelText();
            if (auto *button = progress->findChild<QPushButton *>())
                cancelText = button->text();
        }
    });

    dialog.onAccept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(steps.size(), 11);
    QCOMPARE(steps.constLast(), 10);
    QCOMPARE(maximum, 11);
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(label, QStringLiteral("Transite werden berechnet..."));
    QCOMPARE(cancelText, QStringLiteral("Abbrechen"));
    // The progress dialog lives only during the search.
    QVERIFY(!dialog.findChild<QProgressDialog *>());

    QVERIFY(dialog.computed);
    QVERIFY(!dialog.wasCancelled());
    QCOMPARE(dialog.transitCharts.size(), 11);
    QCOMPARE(dialog.partner.jd, dialog.transitCharts.constFirst().jd);
    QCOMPARE(dialog.partner.fix.tag, qint16(1));
    QVERIFY(!dialog.transitHits.isEmpty());
    QCOMPARE(settings.transitZeit, QStringLiteral("18:30"));

    // Same hits as the search itself gives with the transit orbs.
    QList<TransitAspekt> expected;
    TransitCalc::calcMultiTransit(radix, START, QTime(12, 0), START.addDays(10), QTime(18, 30), TransitCalc::Days,
                                  nullptr, &expected, settings.orbenTransit, settings.orbenTransitHaus, nullptr, {});
    QCOMPARE(dialog.transitHits.size(), expected.size());
    for (int k = 0; k < expected.size(); ++k)
        QVERIFY(sameHit(dialog.transitHits.at(k), expected.at(k)));

    QCOMPARE(dialog.transitSelection.size(), BODY_COUNT);
    QCOMPARE(dialog.transitSelection.constFirst(), QList<bool>(BODY_COUNT + HOUSE_COUNT, true));

    // A second run starts from empty lists and keeps an edited matrix.
    dialog.transitSelection[3][4] = false;
    stepButton(dialog, QStringLiteral("Monat"))->setChecked(true);
    form.setRange(START, QTime(12, 0), START.addMonths(2), QTime(12, 0));
    dialog.calculateTransit();
    QCOMPARE(dialog.transitCharts.size(), 3);
    QCOMPARE(dialog.transitCharts.at(1).fix.monat, qint16(4));
    QCOMPARE(dialog.transitSelection[3][4], false);
}

void TestTransitDialog::cancelAfterStepK_data()
{
    QTest::addColumn<int>("k");
    QTest::newRow("at the first step") << 0;
    QTest::newRow("after step 3") << 3;
    QTest::newRow("after step 12") << 12;
}

void TestTransitDialog::cancelAfterStepK()
{
    QFETCH(int, k);
    AuInit settings;
    const Radix radix = birthChart();
    TransitDialog dialog(nullptr, settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    // Typed on the search's own clock, so that the direct search below compares.
    dialog.setDisplayZone(DisplayZone::birth(QString(), double(radix.fix.zeitzone)));
    Form form(dialog);
    form.setRange(START, QTime(12, 0), START.addYears(2), QTime(12, 0));

    int lastStep = -1;
    connect(&dialog, &TransitDialog::transitStep, this, [&](int step) {
        lastStep = step;
        if (step == k) {
            // What the "Abbrechen" button of the progress dialog does.
            QProgressDialog *progress = dialog.findChild<QProgressDialog *>();
            QVERIFY(progress);
            QPushButton *cancel = progress->findChild<QPushButton *>();
            QVERIFY(cancel);
            cancel->click();
        }
    });
    dialog.onAccept();

    QCOMPARE(lastStep, k); // no step after the cancel
    QVERIFY(dialog.wasCancelled());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.computed); // the steps computed so far are the result
    QCOMPARE(dialog.transitCharts.size(), k + 1);
    QCOMPARE(dialog.transitSelection.size(), BODY_COUNT);

    // The open periods end at the last computed step: the result equals a
    // search that was asked for exactly k + 1 steps.
    QList<TransitAspekt> expected;
    TransitCalc::calcMultiTransit(radix, START, QTime(12, 0), START.addDays(k), QTime(12, 0), TransitCalc::Days,
                                  nullptr, &expected, settings.orbenTransit, settings.orbenTransitHaus, nullptr, {});
    QVERIFY(!expected.isEmpty());
    QCOMPARE(dialog.transitHits.size(), expected.size());
    int endingAtK = 0;
    for (int n = 0; n < expected.size(); ++n) {
        QVERIFY(sameHit(dialog.transitHits.at(n), expected.at(n)));
        QVERIFY(dialog.transitHits.at(n).endIndex <= k);
        endingAtK += dialog.transitHits.at(n).endIndex == k ? 1 : 0;
    }
    QVERIFY(endingAtK > 0);
}

void TestTransitDialog::cancelAfterTheSearchEndedCutsTheResult()
{
    // The job has done all twenty steps and their periods when the window,
    // showing step 5, is cancelled: the result still keeps steps 0..5, their
    // hits and periods exactly as a search of six steps gives them.
    AuInit settings;
    const Radix radix = birthChart();
    TransitDialog dialog(nullptr, settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    // Typed on the search's own clock, so that the direct search below compares.
    dialog.setDisplayZone(DisplayZone::birth(QString(), double(radix.fix.zeitzone)));
    Form form(dialog);
    form.setRange(START, QTime(12, 0), START.addDays(19), QTime(12, 0));
    bool jobEnded = false;
    connect(&dialog, &TransitDialog::transitStep, this, [&](int step) {
        if (step != 5)
            return;
        // However the job's progress reached the window, it has ended here.
        const TransitJob *job = dialog.findChild<TransitJob *>();
        QVERIFY(job);
        QTRY_VERIFY_WITH_TIMEOUT(job->isFinished(), 60000);
        jobEnded = job->result() == 20 && job->periodsComplete;
        dialog.findChild<QProgressDialog *>()->findChild<QPushButton *>()->click();
    });
    dialog.calculateTransit();
    QVERIFY(jobEnded);
    QVERIFY(dialog.wasCancelled());
    QVERIFY(dialog.computed);
    QCOMPARE(dialog.transitCharts.size(), 6);
    QVERIFY(dialog.periodsComplete);

    QList<TransitAspekt> expected;
    QList<Radix> charts;
    TransitCalc::calcMultiTransit(radix, START, QTime(12, 0), START.addDays(5), QTime(12, 0), TransitCalc::Days,
                                  &charts, &expected, settings.orbenTransit, settings.orbenTransitHaus, nullptr, {});
    QCOMPARE(dialog.transitHits.size(), expected.size());
    for (int n = 0; n < expected.size(); ++n)
        QVERIFY(sameHit(dialog.transitHits.at(n), expected.at(n)));

    QList<double> jd;
    for (const Radix &chart : charts)
        jd.append(chart.jd);
    QList<TransitPeriod> periods;
    bool complete = false;
    QVERIFY(!TransitPeriodFinder::findAll(radix, settings.orbenTransit, settings.orbenTransitHaus, expected, jd, 1,
                                          EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)}, nullptr, &periods,
                                          &complete)
                 .failed());
    QVERIFY(!periods.isEmpty());
    // The same periods; moments agree to well within a second (the root
    // finding may take other samples when the searched range differs).
    QCOMPARE(dialog.transitPeriods.size(), periods.size());
    for (int n = 0; n < periods.size(); ++n) {
        const TransitPeriod &a = dialog.transitPeriods.at(n);
        const TransitPeriod &b = periods.at(n);
        QVERIFY(a.transitPlanet == b.transitPlanet && a.radixObject == b.radixObject && a.aspect == b.aspect &&
                a.isHouse == b.isHouse && a.openBegin == b.openBegin && a.openEnd == b.openEnd);
        QVERIFY(std::fabs(a.begin - b.begin) * 86400.0 < 0.5 && std::fabs(a.end - b.end) * 86400.0 < 0.5);
        QCOMPARE(a.exact.size(), b.exact.size());
        for (int x = 0; x < a.exact.size(); ++x)
            QVERIFY(std::fabs(a.exact.at(x) - b.exact.at(x)) * 86400.0 < 0.5);
    }
}

void TestTransitDialog::jobCancelKeepsWhatWasDone_data()
{
    // cancelAt: -1 during the search of the steps, 0 in the job's thread as
    // the period search begins, 1 from the GUI thread once the news that it
    // began got there (the period search runs on meanwhile).
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("cancelAt");
    QTest::newRow("during the search") << 100 << -1;
    QTest::newRow("as the period search begins") << 3 << 0;
    QTest::newRow("during the period search") << 3 << 1;
}

void TestTransitDialog::jobCancelKeepsWhatWasDone()
{
    // A cancel ends the job without searching the periods still missing: the
    // steps done stay, the periods are those found so far, and the result
    // says whether some are missing.
    QFETCH(int, years);
    QFETCH(int, cancelAt);
    AuInit settings;
    const Radix radix = birthChart();
    TransitJob::Request request;
    request.radix = radix;
    request.startDate = START;
    request.startTime = QTime(12, 0);
    request.endDate = START.addYears(years);
    request.endTime = QTime(12, 0);
    request.unit = TransitCalc::Days;
    request.planetOrbs = settings.orbenTransit;
    request.houseOrbs = settings.orbenTransitHaus;
    request.threads = 2;
    request.ephemeris = EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)};
    TransitJob job(request);
    int keep = -1;
    bool searching = true;
    if (cancelAt < 0) {
        // In the search's thread at its first report: the search still runs.
        connect(
            &job, &TransitJob::progressed, &job,
            [&](int done) {
                if (keep < 0) {
                    keep = done;
                    job.cancel(done);
                }
            },
            Qt::DirectConnection);
    } else if (cancelAt == 0) {
        connect(
            &job, &TransitJob::searchingPeriods, &job,
            [&] {
                searching = false;
                job.cancel();
            },
            Qt::DirectConnection);
    } else {
        connect(&job, &TransitJob::searchingPeriods, this, [&] {
            searching = false;
            job.cancel();
        });
    }
    QSignalSpy finished(&job, &TransitJob::finished);
    job.start();
    QVERIFY(finished.wait(300000));
    QVERIFY(job.isFinished());
    QVERIFY(job.isCancelled());
    QCOMPARE(searching, cancelAt < 0);

    // The steps done, with their hits as a search of just those steps gives them.
    const int steps = cancelAt < 0 ? keep : int(START.daysTo(request.endDate)) + 1;
    QVERIFY(steps > 0);
    QCOMPARE(job.result(), steps);
    QCOMPARE(job.charts.size(), steps);
    QList<TransitAspekt> expected;
    TransitCalc::calcMultiTransit(radix, START, QTime(12, 0), START.addDays(steps - 1), QTime(12, 0), TransitCalc::Days,
                                  nullptr, &expected, settings.orbenTransit, settings.orbenTransitHaus, nullptr, {});
    QVERIFY(!expected.isEmpty());
    QCOMPARE(job.hits.size(), expected.size());
    for (int n = 0; n < expected.size(); ++n)
        QVERIFY(sameHit(job.hits.at(n), expected.at(n)));

    if (cancelAt <= 0) {
        // Not a single period was searched.
        QVERIFY(job.periods.isEmpty());
        QVERIFY(!job.periodsComplete);
        return;
    }
    // The periods found so far are the first of those an uncancelled period
    // search gives (the same shares of the hits on the same threads).
    QList<double> jd;
    for (const Radix &chart : std::as_const(job.charts))
        jd.append(chart.jd);
    QList<TransitPeriod> all;
    bool complete = false;
    QVERIFY(!TransitPeriodFinder::findAll(radix, settings.orbenTransit, settings.orbenTransitHaus, job.hits, jd,
                                          request.threads, request.ephemeris, nullptr, &all, &complete)
                 .failed());
    QVERIFY(complete);
    QVERIFY(job.periods.size() <= all.size());
    for (int n = 0; n < job.periods.size(); ++n)
        QVERIFY(job.periods.at(n) == all.at(n));
    if (job.periodsComplete)
        QCOMPARE(job.periods.size(), all.size());
}

void TestTransitDialog::windowRunsDuringTheSearch()
{
    // A search of 40 years on one thread lasts well over a second; the GUI
    // thread keeps serving its events meanwhile.
    AuInit settings;
    const Radix radix = birthChart();
    TransitDialog dialog(nullptr, settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    dialog.setThreads(1);
    Form form(dialog);
    form.setRange(START, QTime(12, 0), START.addYears(40), QTime(12, 0));
    int steps = 0;
    bool clicked = false;
    bool served = false;
    connect(&dialog, &TransitDialog::transitStep, this, [&] {
        // Once a step has arrived, "Abbrechen" is pressed from an event the
        // GUI thread serves while the search runs on: the search stops and
        // keeps its steps.
        if (steps++ > 0)
            return;
        QTimer::singleShot(0, this, [&] {
            const TransitJob *job = dialog.findChild<TransitJob *>();
            served = job && !job->isFinished();
            clicked = true;
            dialog.findChild<QProgressDialog *>()->findChild<QPushButton *>()->click();
        });
    });
    dialog.calculateTransit();
    QVERIFY(clicked);
    QVERIFY(served);
    QVERIFY(dialog.wasCancelled());
    QVERIFY(dialog.computed);
    QVERIFY(dialog.transitCharts.size() > 0);
    QVERIFY(dialog.transitCharts.size() < 14000);
    for (const TransitAspekt &hit : std::as_const(dialog.transitHits))
        QVERIFY(hit.endIndex < dialog.transitCharts.size());
}

void TestTransitDialog::searchErrorShowsReason()
{
    AuInit settings;
    // A damaged stored latitude: no step can be computed.
    Radix radix = birthChart(95.0, 1);
    TransitDialog dialog(nullptr, settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    Form form(dialog);
    form.setRange(START, QTime(12, 0), START.addDays(5), QTime(12, 0));

    ModalWatcher watcher;
    dialog.onAccept();
    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().at(0).title, QStringLiteral("Fehler"));
    QVERIFY2(watcher.seen().at(0).text.startsWith(
                 QStringLiteral("Fehler bei der Transit-Berechnung: Ungültige Geburtsdaten: ")),
             qPrintable(watcher.seen().at(0).text));
    QVERIFY(!dialog.computed);
    // The dialog closes as accepted all the same; the caller checks berechnet.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings.transitZeit, QStringLiteral("12:00"));
}

void TestTransitDialog::jobComputesWithTheGivenEphemeris_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("the job's own thread") << 1;
    QTest::newRow("the job's thread and its workers") << 3;
}

// The job's threads compute with the ephemeris handed to the job, not with
// the library's default: without Chiron's file the search fails as a chart
// computed with that directory does, with the same code and reason.
void TestTransitDialog::jobComputesWithTheGivenEphemeris()
{
    QFETCH(int, threads);
    QTemporaryDir ephe;
    QVERIFY(ephe.isValid());
    QVERIFY(makeEphemerisWithoutChiron(ephe));
    AuInit settings;
    const Radix radix = birthChart();

    swissEph()->setEphePath(ephe.path());
    Radix chart = birthChart();
    QString chartReason;
    const int chartCode = ChartCalc::calculate(chart, nullptr, 0, &chartReason);
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));
    QCOMPARE(chartCode, int(ChartCalc::BodyFailed));
    QVERIFY2(chartReason.startsWith(QStringLiteral("Chiron")), qPrintable(chartReason));

    TransitJob::Request request;
    request.radix = radix;
    request.startDate = START;
    request.startTime = QTime(12, 0);
    request.endDate = START.addDays(40);
    request.endTime = QTime(12, 0);
    request.unit = TransitCalc::Days;
    request.planetOrbs = settings.orbenTransit;
    request.houseOrbs = settings.orbenTransitHaus;
    request.threads = threads;
    request.ephemeris = EphemerisConfig{ephe.path()};
    TransitJob failing(request);
    QSignalSpy failed(&failing, &TransitJob::finished);
    failing.start();
    QVERIFY(failed.wait(60000));
    QCOMPARE(failing.result(), chartCode);
    QVERIFY2(failing.failureReason.startsWith(QStringLiteral("Chiron")), qPrintable(failing.failureReason));
    QVERIFY(failing.charts.isEmpty());

    // The same request with the full directory computes every step.
    request.ephemeris = EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)};
    TransitJob working(request);
    QSignalSpy done(&working, &TransitJob::finished);
    working.start();
    QVERIFY(done.wait(60000));
    QCOMPARE(working.result(), 41);
    QVERIFY(working.periodsComplete);
}

// The window hands the ephemeris it was given to its search: the error box
// names the body the configured directory cannot compute.
void TestTransitDialog::windowSearchComputesWithItsEphemeris()
{
    QTemporaryDir ephe;
    QVERIFY(ephe.isValid());
    QVERIFY(makeEphemerisWithoutChiron(ephe));
    AuInit settings;
    const Radix radix = birthChart();
    TransitDialog dialog(nullptr, settings, radix, EphemerisConfig{ephe.path()});
    dialog.setThreads(2);
    Form form(dialog);
    form.setRange(START, QTime(12, 0), START.addDays(5), QTime(12, 0));

    ModalWatcher watcher;
    dialog.onAccept();
    QCOMPARE(watcher.seen().size(), 1);
    QCOMPARE(watcher.seen().at(0).title, QStringLiteral("Fehler"));
    QVERIFY2(watcher.seen().at(0).text.startsWith(QStringLiteral("Fehler bei der Transit-Berechnung: Chiron")),
             qPrintable(watcher.seen().at(0).text));
    QVERIFY(!dialog.computed);
}

void TestTransitDialog::noStepWithoutCancelIsAResult()
{
    // A search that computes no step (the start lies after the end) can only
    // come from a caller that skipped the validation; the first transit chart
    // is then computed on its own and counts as the result.
    AuInit settings;
    const Radix radix = birthChart();
    TransitDialog dialog(nullptr, settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    Form form(dialog);
    form.setRange(START, QTime(12, 0), START.addDays(-2), QTime(12, 0));
    dialog.calculateTransit();
    QVERIFY(dialog.transitCharts.isEmpty());
    QVERIFY(dialog.computed);
    QCOMPARE(dialog.partner.fix.tag, qint16(1));
    QCOMPARE(dialog.partner.horoTyp, quint8(HoroTransit));
    QCOMPARE(dialog.transitSelection.size(), BODY_COUNT);

    // The same with a failing chart: no result.
    Radix damaged = birthChart(95.0, 1);
    TransitDialog failing(nullptr, settings, damaged, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    Form(failing).setRange(START, QTime(12, 0), START.addDays(-2), QTime(12, 0));
    failing.calculateTransit();
    QVERIFY(!failing.computed);
}

void TestTransitDialog::ensureDefaultSelection()
{
    AuInit settings;
    const Radix radix = birthChart();
    TransitDialog dialog(nullptr, settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    const QList<QList<bool>> allTrue(BODY_COUNT, QList<bool>(BODY_COUNT + HOUSE_COUNT, true));

    // Empty: becomes all true, sized from the transit chart and the birth chart.
    dialog.ensureDefaultSelection();
    QCOMPARE(dialog.transitSelection, allTrue);

    // Matching dimensions: left as it is.
    dialog.transitSelection[2][20] = false;
    const QList<QList<bool>> edited = dialog.transitSelection;
    dialog.ensureDefaultSelection();
    QCOMPARE(dialog.transitSelection, edited);

    // Other dimensions: all true again.
    dialog.transitSelection = QList<QList<bool>>(3, QList<bool>(4, false));
    dialog.ensureDefaultSelection();
    QCOMPARE(dialog.transitSelection, allTrue);
    dialog.transitSelection = QList<QList<bool>>(BODY_COUNT, QList<bool>(BODY_COUNT, false));
    dialog.ensureDefaultSelection();
    QCOMPARE(dialog.transitSelection, allTrue);

    // The rows follow the first chart of the list when there is one.
    Radix small;
    small.allocate(5);
    dialog.transitCharts = {small};
    dialog.ensureDefaultSelection();
    QCOMPARE(dialog.transitSelection.size(), 5);
    QCOMPARE(dialog.transitSelection.constFirst().size(), BODY_COUNT + HOUSE_COUNT);

    // No rows: cleared.
    dialog.transitCharts.clear();
    dialog.partner.planetPos.clear();
    dialog.ensureDefaultSelection();
    QVERIFY(dialog.transitSelection.isEmpty());
}

void TestTransitDialog::rangeTypedInTheDisplayZone_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<double>("startJd");
    QTest::addColumn<double>("endJd");
    // Midnight of 1 and 2 January 2025 in the zone, as Julian days (UT), from
    // Python's zoneinfo: datetime(2025, 1, 1, tzinfo=ZoneInfo(zone)).
    QTest::newRow("Europe/Berlin, winter") << "Europe/Berlin" << 2460676.4583333335 << 2460677.4583333335;
    QTest::newRow("America/New_York") << "America/New_York" << 2460676.7083333335 << 2460677.7083333335;
    QTest::newRow("Asia/Kolkata, half an hour") << "Asia/Kolkata" << 2460676.2708333335 << 2460677.2708333335;
}

// A person born under local mean time: the range typed as "01.01.2025 00:00"
// to "02.01.2025 00:00" is midnight of the display zone, not of the birth's
// clock, 40 minutes off. The label beside the fields names the zone.
void TestTransitDialog::rangeTypedInTheDisplayZone()
{
    QFETCH(QString, zone);
    QFETCH(double, startJd);
    QFETCH(double, endJd);
    constexpr double SECOND = 1.0 / 86400.0;

    AuInit settings;
    const Radix radix = ulm1879();
    TransitDialog dialog(nullptr, settings, radix, EphemerisConfig{QStringLiteral(VELMORA_EPHE_DIR)});
    dialog.setDisplayZone(DisplayZone::iana(zone));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const Form form(dialog);
    const auto type = [](QAbstractSpinBox *field, const QString &text) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    };
    type(form.vonDatum, QStringLiteral("01.01.2025"));
    type(form.vonZeit, QStringLiteral("00:00"));
    type(form.bisDatum, QStringLiteral("02.01.2025"));
    type(form.bisZeit, QStringLiteral("00:00"));
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("zoneLabel"))->text().contains(zone));

    dialog.onAccept();
    QVERIFY(dialog.computed);
    QCOMPARE(dialog.transitCharts.size(), 2);
    QVERIFY2(std::abs(dialog.transitCharts.constFirst().jd - startJd) < SECOND,
             qPrintable(QString::number(dialog.transitCharts.constFirst().jd, 'f', 8)));
    QVERIFY2(std::abs(dialog.transitCharts.constLast().jd - endJd) < SECOND,
             qPrintable(QString::number(dialog.transitCharts.constLast().jd, 'f', 8)));
    QCOMPARE(dialog.startDateText(), QStringLiteral("01.01.2025"));
}

QTEST_MAIN(TestTransitDialog)
#include "tst_transitdialog.moc"
