#pragma once

#include <QCalendar>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QTimeEdit>

class QLineEdit;

namespace zenta {

// The input fields for numbers, dates and times that every dialog uses. They
// read what a German user types whatever the system locale is, and they never
// change a typed value behind the user's back: a text that is not a valid
// value stays as typed, the field turns red and says why (tooltip, and a
// tooltip popup when the field is left), and the dialog refuses "OK" through
// checkInputs(). The stock Qt fields would instead revert, clamp or
// half-take such a text ("9,99" became 99, "31" in June became 30).
class InputField
{
public:
    virtual ~InputField() = default;

    // Why the current text is no valid value; empty when it is one.
    virtual QString hint() const = 0;
    // Takes a valid typed text over as the field's value (the date and time
    // fields take it when they are left); returns whether the text is valid.
    virtual bool commit() = 0;

    // Checks every input field below dialog. For the first one whose text is
    // not valid it shows a warning naming the field's label and the reason,
    // puts the focus into it and returns false.
    static bool checkInputs(QWidget *dialog);

    // How numbers are written in the fields and the lists next to them.
    static QLocale numberLocale();

protected:
    // Shows or clears the red marking and the tooltip of field.
    static void mark(QWidget *field, const QString &hint);
    // Pops the hint up below the field, so it is seen without hovering.
    static void showHint(QWidget *field, const QString &hint);
};

// A decimal number field. Shows German formatting (decimal comma) and accepts
// a typed comma or point. Out of range, too many decimals or no number at all
// is refused with a hint, never clamped or rounded. The mouse wheel changes
// the value only while the field has the focus, so scrolling a form or a
// table of these fields never changes a value by accident.
class NumberField : public QDoubleSpinBox, public InputField
{
    Q_OBJECT

public:
    explicit NumberField(QWidget *parent = nullptr);

    QString hint() const override;
    bool commit() override;

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    double valueFromText(const QString &text) const override;
    QString textFromValue(double value) const override;

    // Reads a typed number: decimal comma or point, no thousands separators.
    // Returns false for a text that is no number.
    static bool parseNumber(const QString &text, double *value, int *decimals);

protected:
    // Coming back into the field must not put the old value over a typed
    // text either: the base classes rewrite the text on focus in.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QString problem(const QString &text) const;
    void refresh();
};

// Shared typing logic of the date and time fields: a typed character simply
// replaces the selection or goes in at the cursor, as in a line edit, instead
// of the stock section logic that kept the first section when a whole date
// was typed over the selection.
class DateTimeTyping
{
public:
    // Applies the key's text to the edit's line; returns whether it did.
    static bool typeKey(QDateTimeEdit *field, QLineEdit *line, QKeyEvent *event);
    // Shows a typed text again after the base class replaced it.
    static void showTyped(QLineEdit *line, const QString &typed);
    // Cuts the base class's reaction to cursor moves: it put the old value
    // back over a typed text whenever the cursor entered another section.
    static void detachCursor(QLineEdit *line);
    // Focus that came by Tab, Backtab or a label's mnemonic.
    static bool byKeyboard(const QFocusEvent *event);
    // The section (0, 1, 2) under the cursor, counted by separators, and its
    // place in the text, for the arrow keys and the wheel.
    static int sectionAt(const QLineEdit *line, QChar separator, int *start, int *length);
};

// What the date and the time field share: a typed text stays as typed until
// it is a valid value, Tab leaves the field instead of walking its sections,
// and focus by keyboard selects the whole value so that typing replaces it.
// Edit is QDateEdit or QTimeEdit, so that the fields stay of those types.
template<class Edit> class DateTimeFieldBase : public Edit, public InputField
{
public:
    QString hint() const override;
    bool commit() override;

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

protected:
    DateTimeFieldBase(const QString &format, QWidget *parent);

    // Why text is no valid value; empty when it is one.
    virtual QString problem(const QString &text) const = 0;
    // Sets the value of a text for which problem() is empty.
    virtual void setFromText(const QString &text) = 0;

    // Coming back into the field must not put the old value over a typed
    // text either: the base classes rewrite the text on focus in.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Tab leaves the field, as in every other field of a form, instead of
    // walking its sections.
    bool focusNextPrevChild(bool next) override;
    QAbstractSpinBox::StepEnabled stepEnabled() const override;

    void refresh();
};

// A date field in the UI language's format (DateText: "dd.MM.yyyy" in
// German). Accepts d.M.yyyy and ddMMyyyy as typed; a date
// that does not exist (31.06.) or lies outside the range is refused with a
// hint instead of being moved to a neighbouring one. The year is always typed
// with four digits: "85" or "1" are never guessed into some year.
class DateField : public DateTimeFieldBase<QDateEdit>
{
    Q_OBJECT

public:
    explicit DateField(QWidget *parent = nullptr);

    QDateTime dateTimeFromText(const QString &text) const override;
    // Steps the day, month or year under the cursor; a text that is no date
    // is not stepped from a value the user no longer sees.
    void stepBy(int steps) override;

    // The date a typed text stands for; an invalid date when the text is no
    // complete date that exists (the hint says what is wrong).
    static QDate parseDate(const QString &text, QCalendar calendar = QCalendar());

private:
    QString problem(const QString &text) const override;
    void setFromText(const QString &text) override;
};

// A date and time field ("dd.MM.yyyy HH:mm" in German) for a moment (a technique's
// target, a transit result's moment). Reads the date as DateField and the
// time as TimeField do, separated by blanks; a date typed alone keeps the
// field's time of day.
class DateTimeField : public DateTimeFieldBase<QDateTimeEdit>
{
    Q_OBJECT

public:
    explicit DateTimeField(QWidget *parent = nullptr);

    QDateTime dateTimeFromText(const QString &text) const override;
    // Steps the day, month, year, hour or minute under the cursor.
    void stepBy(int steps) override;

private:
    // The moment a typed text stands for, in the field's calendar and time
    // spec; invalid when the text is no complete moment that exists.
    QDateTime parse(const QString &text) const;
    QString problem(const QString &text) const override;
    void setFromText(const QString &text) override;
};

// A time field "HH:mm". Accepts H:mm, H.mm and HHmm as typed; 24:00 or 14:75
// are refused with a hint.
class TimeField : public DateTimeFieldBase<QTimeEdit>
{
    Q_OBJECT

public:
    explicit TimeField(QWidget *parent = nullptr);

    QDateTime dateTimeFromText(const QString &text) const override;
    // Steps the hour or minute under the cursor, without wrapping round.
    void stepBy(int steps) override;

    // The time a typed text stands for; an invalid time otherwise.
    static QTime parseTime(const QString &text);

private:
    QString problem(const QString &text) const override;
    void setFromText(const QString &text) override;
};

// Both are built once, in InputFields.cpp. (Declared down here, after the
// classes: lupdate loses the namespace of a class that follows these lines.)
extern template class DateTimeFieldBase<QDateEdit>;
extern template class DateTimeFieldBase<QTimeEdit>;

} // namespace zenta
