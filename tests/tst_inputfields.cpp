// The number, date and time fields typed into as a user would, on a system
// whose locale is not German: what the field holds afterwards, what it shows
// and what it says about a text it refuses.
#include "InputFields.h"

#include "ModalWatcher.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

using namespace zenta;

namespace {

// A form with the field under test and a second field to move the focus to.
struct Form
{
    QWidget window;
    QFormLayout *layout = new QFormLayout(&window);
    QLineEdit *other = new QLineEdit(&window);

    void add(QWidget *field, const QString &label)
    {
        layout->addRow(label, field);
        layout->addRow(QStringLiteral("Anderes:"), other);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

QLineEdit *lineOf(QWidget *field)
{
    return field->findChild<QLineEdit *>();
}

// Types keys over a selection (start, length; -1 selects everything) and
// leaves the field, as a user tabbing on would.
void typeAndLeave(QWidget *field, QLineEdit *other, int start, int length, const QString &keys)
{
    field->setFocus();
    QLineEdit *line = lineOf(field);
    if (start < 0)
        line->selectAll();
    else
        line->setSelection(start, length);
    QTest::keyClicks(field, keys);
    other->setFocus();
    QApplication::processEvents();
}

} // namespace

class TestInputFields : public QObject
{
    Q_OBJECT

private slots:
    void numberEntry_data();
    void numberEntry();
    void numberShownGerman();
    void refusedNumberNamedInWarning();
    void wheelNeedsFocus();
    void dateEntry_data();
    void dateEntry();
    void timeEntry_data();
    void timeEntry();
    void returnKeepsRefusedDate();
    void dateInTheFieldsCalendar();
    void tabAndCursorKeepTypedDate();
    void typedOverAfterTab_data();
    void typedOverAfterTab();
};

void TestInputFields::numberEntry_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("expected"); // the old value 1 stays when refused
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("hint");

    const QString range180 = QStringLiteral("Bitte einen Wert von -180,0000 bis 180,0000 eingeben.");
    const QString noNumber = QStringLiteral(" ist keine Zahl");
    const struct
    {
        const char *name;
        QLocale locale;
    } locales[] = {{"C", QLocale::c()}, {"English", QLocale(QLocale::English, QLocale::UnitedStates)}};
    for (const auto &l : locales) {
        auto row = [&l](const char *name) -> QTestData & { return QTest::addRow("%s: %s", l.name, name); };
        row("decimal comma") << l.locale << 4 << -180.0 << 180.0 << "9,99" << 9.99 << "9,9900" << QString();
        row("decimal point") << l.locale << 4 << -180.0 << 180.0 << "9.99" << 9.99 << "9,9900" << QString();
        row("negative west") << l.locale << 4 << -180.0 << 180.0 << "-122,4194" << -122.4194 << "-122,4194"
                             << QString();
        row("zone half hour") << l.locale << 2 << -12.0 << 14.0 << "5,5" << 5.5 << "5,50" << QString();
        row("leading comma") << l.locale << 2 << -12.0 << 14.0 << ",75" << 0.75 << "0,75" << QString();
        row("exact upper limit") << l.locale << 4 << -180.0 << 180.0 << "180" << 180.0 << "180,0000" << QString();
        row("above range not clamped") << l.locale << 4 << -180.0 << 180.0 << "200" << 1.0 << "200" << range180;
        row("below range not clamped") << l.locale << 4 << -180.0 << 180.0 << "-180,5" << 1.0 << "-180,5" << range180;
        row("more decimals than kept") << l.locale << 1 << -2.0 << 2.0 << "0,25" << 1.0 << "0,25"
                                       << "Bitte höchstens eine Nachkommastelle eingeben.";
        row("thousands separator is no number")
            << l.locale << 4 << -180.0 << 180.0 << "1.234,5" << 1.0 << "1.234,5" << noNumber;
        row("letters") << l.locale << 4 << -180.0 << 180.0 << "9x" << 1.0 << "9x" << noNumber;
        row("two separators") << l.locale << 4 << -180.0 << 180.0 << "9,9,9" << 1.0 << "9,9,9" << noNumber;
    }
}

void TestInputFields::numberEntry()
{
    QFETCH(QLocale, locale);
    QFETCH(int, decimals);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(QString, typed);
    QFETCH(double, expected);
    QFETCH(QString, shown);
    QFETCH(QString, hint);

    QLocale::setDefault(locale);
    Form form;
    auto *field = new NumberField;
    field->setDecimals(decimals);
    field->setRange(minimum, maximum);
    field->setValue(1.0);
    form.add(field, QStringLiteral("Länge:"));

    QSignalSpy changed(field, &QDoubleSpinBox::valueChanged);
    typeAndLeave(field, form.other, -1, 0, typed);

    QCOMPARE(field->value(), expected);
    QCOMPARE(field->text(), shown); // a refused text stays as typed
    if (hint.isEmpty()) {
        QCOMPARE(field->hint(), QString());
        QCOMPARE(field->toolTip(), QString());
    } else {
        QVERIFY2(field->hint().contains(hint), qPrintable(field->hint()));
        QCOMPARE(field->toolTip(), field->hint()); // the marking says why
        QCOMPARE(changed.count(), 0);
        QVERIFY(!field->commit());
    }
    QLocale::setDefault(QLocale::system());
}

void TestInputFields::numberShownGerman()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    NumberField field;
    field.setRange(-180.0, 180.0);
    field.setDecimals(4);
    field.setSuffix(QStringLiteral("°"));
    field.setValue(8.55);
    QCOMPARE(field.text(), QStringLiteral("8,5500°"));
    field.setValue(-122.5);
    QCOMPARE(field.text(), QStringLiteral("-122,5000°"));
    QLocale::setDefault(QLocale::system());
}

void TestInputFields::refusedNumberNamedInWarning()
{
    Form form;
    auto *field = new NumberField;
    field->setRange(-180.0, 180.0);
    field->setDecimals(4);
    field->setSuffix(QStringLiteral("°"));
    form.add(field, QStringLiteral("&Länge:"));
    typeAndLeave(field, form.other, -1, 0, QStringLiteral("200"));

    QString message;
    answerNext<QMessageBox>([&message](QMessageBox *box) {
        message = box->text();
        box->accept();
    });
    QVERIFY(!InputField::checkInputs(&form.window));
    QCOMPARE(message, QStringLiteral("„Länge“: Bitte einen Wert von -180,0000 bis 180,0000 eingeben."));
    QCOMPARE(form.window.focusWidget(), field);

    // Corrected, the form passes and the value is taken.
    lineOf(field)->selectAll();
    QTest::keyClicks(field, QStringLiteral("170,5"));
    QVERIFY(InputField::checkInputs(&form.window));
    QCOMPARE(field->value(), 170.5);
}

void TestInputFields::wheelNeedsFocus()
{
    Form form;
    auto *field = new NumberField;
    field->setRange(0.0, 15.0);
    field->setDecimals(1);
    field->setSingleStep(0.5);
    field->setValue(2.5);
    form.add(field, QStringLiteral("Orb:"));
    form.other->setFocus();

    auto wheel = [field] {
        const QPoint at = field->rect().center();
        QWheelEvent event(at, field->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &event);
    };
    wheel();
    QCOMPARE(field->value(), 2.5);
    QVERIFY(!field->hasFocus()); // the wheel does not grab the focus either

    field->setFocus();
    wheel();
    QCOMPARE(field->value(), 3.0);
}

void TestInputFields::dateEntry_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("selStart"); // -1: the whole text
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<QString>("hint");

    const QDate d2000(2000, 1, 1);
    const QDate june(1985, 6, 15);
    QTest::newRow("whole date over the selection") << d2000 << -1 << 0 << "15.06.1985" << june << QString();
    QTest::newRow("digits only") << d2000 << -1 << 0 << "15061985" << june << QString();
    QTest::newRow("one-digit day and month") << d2000 << -1 << 0 << "5.6.1985" << QDate(1985, 6, 5) << QString();
    QTest::newRow("whole date over the day section")
        << d2000 << 0 << 2 << "15.06.1985" << d2000 << "kein Datum"; // "15.06.1985.01.2000"
    QTest::newRow("new day in the day section") << june << 0 << 2 << "20" << QDate(1985, 6, 20) << QString();
    QTest::newRow("31 in June is refused") << june << 0 << 2 << "31" << june << "Den 31.06.1985 gibt es nicht.";
    QTest::newRow("29 February of a common year")
        << d2000 << -1 << 0 << "29.02.2001" << d2000 << "Den 29.02.2001 gibt es nicht.";
    QTest::newRow("29 February of a leap year") << d2000 << -1 << 0 << "29.02.2000" << QDate(2000, 2, 29) << QString();
    QTest::newRow("year 1 is not guessed") << june << 6 << 4 << "1" << june << "vierstellig";
    QTest::newRow("year 0001 below the range")
        << june << 6 << 4 << "0001" << june << "Bitte ein Datum vom 01.01.0100 bis 31.12.9999 eingeben.";
    QTest::newRow("two-digit year is not guessed") << d2000 << -1 << 0 << "15.06.85" << d2000 << "vierstellig";
    QTest::newRow("month 13") << d2000 << -1 << 0 << "01.13.1985" << d2000 << "gibt es nicht";
    QTest::newRow("emptied") << june << -1 << 0 << "" << june << "Bitte ein Datum eingeben";
}

void TestInputFields::dateEntry()
{
    QFETCH(QDate, start);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    QFETCH(QString, hint);

    QLocale::setDefault(QLocale::c());
    Form form;
    auto *field = new DateField;
    field->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    field->setDate(start);
    form.add(field, QStringLiteral("Datum:"));

    field->setFocus();
    if (typed.isEmpty()) {
        lineOf(field)->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        form.other->setFocus();
        QApplication::processEvents();
    } else {
        typeAndLeave(field, form.other, selStart, selLength, typed);
    }

    QCOMPARE(field->date(), expected);
    if (hint.isEmpty()) {
        QCOMPARE(field->hint(), QString());
        QCOMPARE(field->text(), expected.toString(QStringLiteral("dd.MM.yyyy")));
    } else {
        QVERIFY2(field->hint().contains(hint), qPrintable(field->hint()));
        QVERIFY(field->text() != expected.toString(QStringLiteral("dd.MM.yyyy"))); // the typed text stays
        QVERIFY(!field->commit());
        QCOMPARE(field->date(), expected);
    }
    QLocale::setDefault(QLocale::system());
}

void TestInputFields::timeEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("expected"); // 12:00 stays when refused
    QTest::addColumn<QString>("hint");

    QTest::newRow("with colon") << "14:30" << QTime(14, 30) << QString();
    QTest::newRow("with point") << "7.05" << QTime(7, 5) << QString();
    QTest::newRow("four digits") << "2359" << QTime(23, 59) << QString();
    QTest::newRow("midnight") << "00:00" << QTime(0, 0) << QString();
    QTest::newRow("24:00 refused") << "24:00" << QTime(12, 0) << "gibt es nicht";
    QTest::newRow("minute 75 refused") << "14:75" << QTime(12, 0) << "gibt es nicht";
    QTest::newRow("hour only") << "14" << QTime(12, 0) << "keine Uhrzeit";
}

void TestInputFields::timeEntry()
{
    QFETCH(QString, typed);
    QFETCH(QTime, expected);
    QFETCH(QString, hint);

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Form form;
    auto *field = new TimeField;
    field->setTime(QTime(12, 0));
    form.add(field, QStringLiteral("Zeit:"));
    typeAndLeave(field, form.other, -1, 0, typed);

    QCOMPARE(field->time(), expected);
    if (hint.isEmpty()) {
        QCOMPARE(field->hint(), QString());
        QCOMPARE(field->text(), expected.toString(QStringLiteral("HH:mm")));
    } else {
        QVERIFY2(field->hint().contains(hint), qPrintable(field->hint()));
        QCOMPARE(field->text(), typed);
    }
    QLocale::setDefault(QLocale::system());
}

void TestInputFields::returnKeepsRefusedDate()
{
    Form form;
    auto *field = new DateField;
    field->setDate(QDate(1985, 6, 15));
    form.add(field, QStringLiteral("Datum:"));
    field->setFocus();
    lineOf(field)->setSelection(0, 2);
    QTest::keyClicks(field, QStringLiteral("31"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->text(), QStringLiteral("31.06.1985"));
    QCOMPARE(field->date(), QDate(1985, 6, 15));

    lineOf(field)->setSelection(0, 2);
    QTest::keyClicks(field, QStringLiteral("30"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->date(), QDate(1985, 6, 30));
    QCOMPARE(field->hint(), QString());
}

void TestInputFields::dateInTheFieldsCalendar()
{
    // A field switched to the Julian calendar reads typed dates in it.
    const QCalendar julian(QCalendar::System::Julian);
    Form form;
    auto *field = new DateField;
    field->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    field->setCalendar(julian);
    field->setDate(QDate(1700, 1, 1, julian));
    form.add(field, QStringLiteral("Datum:"));
    typeAndLeave(field, form.other, -1, 0, QStringLiteral("29.02.1700"));
    QCOMPARE(field->hint(), QString());
    QCOMPARE(field->date(), QDate(1700, 3, 11)); // the same day in the Gregorian calendar
    QCOMPARE(field->text(), QStringLiteral("29.02.1700"));
}

void TestInputFields::tabAndCursorKeepTypedDate()
{
    Form form;
    auto *field = new DateField;
    field->setDate(QDate(1985, 6, 15));
    form.add(field, QStringLiteral("Datum:"));
    field->setFocus();
    QLineEdit *line = lineOf(field);
    line->setSelection(0, 2);
    QTest::keyClicks(field, QStringLiteral("31"));

    // Tab leaves the field at once and the typed text stays.
    QTest::keyClick(field, Qt::Key_Tab);
    QCOMPARE(form.window.focusWidget(), form.other);
    QCOMPARE(field->text(), QStringLiteral("31.06.1985"));
    QCOMPARE(field->date(), QDate(1985, 6, 15));

    // Coming back and clicking into another section does not put the old
    // value back.
    field->setFocus();
    QCOMPARE(field->text(), QStringLiteral("31.06.1985"));
    line->deselect();
    line->setCursorPosition(8);
    QCOMPARE(field->text(), QStringLiteral("31.06.1985"));
    QVERIFY(!field->hint().isEmpty());

    // On a valid date the arrow keys step the section under the cursor.
    line->setSelection(0, 2);
    QTest::keyClicks(field, QStringLiteral("30"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->date(), QDate(1985, 6, 30));
    line->deselect();
    line->setCursorPosition(8);
    QTest::keyClick(field, Qt::Key_Up);

    QCOMPARE(field->date(), QDate(1986, 6, 30));
}

void TestInputFields::typedOverAfterTab_data()
{
    QTest::addColumn<bool>("date");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date by Tab") << true << Qt::Key_Tab << "15.06.1985"
                                 << "15.06.1985";
    QTest::newRow("date by Backtab") << true << Qt::Key_Backtab << "01.02.1903"
                                     << "01.02.1903";
    QTest::newRow("time by Tab") << false << Qt::Key_Tab << "14:30"
                                 << "14:30";
}

// Before: Tab into a date field selected only the day, so a whole typed date
// went in front of the old month and year ("15.06.1985.01.2000").
void TestInputFields::typedOverAfterTab()
{
    QFETCH(bool, date);
    QFETCH(Qt::Key, key);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    QWidget window;
    auto *layout = new QFormLayout(&window);
    auto *before = new QLineEdit(&window);
    QWidget *field = nullptr;
    if (date) {
        auto *d = new DateField(&window);
        d->setDate(QDate(2000, 1, 1));
        field = d;
    } else {
        auto *t = new TimeField(&window);
        t->setTime(QTime(9, 5));
        field = t;
    }
    auto *after = new QLineEdit(&window);
    layout->addRow(QStringLiteral("Vorher:"), before);
    layout->addRow(QStringLiteral("Feld:"), field);
    layout->addRow(QStringLiteral("Nachher:"), after);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QWidget *start = key == Qt::Key_Tab ? before : after;
    start->setFocus();
    QTest::keyClick(start, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(window.focusWidget(), field);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QCOMPARE(lineOf(field)->displayText(), shown);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (date)
        QCOMPARE(static_cast<DateField *>(field)->date(), QDate::fromString(shown, QStringLiteral("dd.MM.yyyy")));
    else
        QCOMPARE(static_cast<TimeField *>(field)->time(), QTime::fromString(shown, QStringLiteral("HH:mm")));
}

QTEST_MAIN(TestInputFields)
#include "tst_inputfields.moc"
