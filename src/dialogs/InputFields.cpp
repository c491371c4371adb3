#include "InputFields.h"

#include "DateText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QToolTip>
#include <QWheelEvent>

namespace zenta {

namespace {

// The text of a field's label ("&Länge:" -> "Länge"), for the warning box.
QString fieldLabel(QWidget *dialog, QWidget *field)
{
    const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->buddy() == field) {
            QString text = label->text();
            text.remove(QLatin1Char('&'));
            while (text.endsWith(QLatin1Char(':')))
                text.chop(1);
            return text.trimmed();
        }
    }
    return field->accessibleName();
}

bool isTypingKey(const QKeyEvent *event)
{
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

bool isEntryKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// ---------------------------------------------------------------- InputField

QLocale InputField::numberLocale()
{
    // The numbers follow the program's language, not the system locale: the
    // German program writes 9,99 on an English system too. The English
    // translation names its own locale here.
    QLocale locale(
        QCoreApplication::translate("InputField", "de_DE", "locale of the numbers in input fields and lists"));
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

bool InputField::checkInputs(QWidget *dialog)
{
    const QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        auto *input = dynamic_cast<InputField *>(widget);
        if (!input || !widget->isEnabled() || !widget->isVisibleTo(dialog))
            continue;
        if (input->commit())
            continue;
        const QString name = fieldLabel(dialog, widget);
        const QString text = name.isEmpty()
                                 ? input->hint()
                                 : QCoreApplication::translate("InputField", "„%1“: %2").arg(name, input->hint());
        QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("InputField", "Fehler"), text,
                        QMessageBox::Ok, dialog);
        // The typed text may be quoted in the hint; never let it be markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
        widget->setFocus();
        return false;
    }
    return true;
}

void InputField::mark(QWidget *field, const QString &hint)
{
    if (field->toolTip() == hint)
        return;
    field->setToolTip(hint);
    if (hint.isEmpty()) {
        field->setPalette(QPalette());
        return;
    }
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(255, 214, 214));
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
}

void InputField::showHint(QWidget *field, const QString &hint)
{
    if (!hint.isEmpty() && field->isVisible())
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), hint, field);
}

// ---------------------------------------------------------------- NumberField

NumberField::NumberField(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setLocale(numberLocale());
    // The value follows the text only when it is taken (Return, leaving the
    // field, "OK"): "200" must not pass through a value of 20 on its way.
    setKeyboardTracking(false);
    // Wheel focus would let a scrolling mouse grab the field and change it.
    setFocusPolicy(Qt::StrongFocus);
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumberField::refresh);
}

bool NumberField::parseNumber(const QString &text, double *value, int *decimals)
{
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:[.,](\\d*))?$"));
    QString t = text.trimmed();
    t.replace(QChar(0x2212), QLatin1Char('-')); // the typographic minus
    const QRegularExpressionMatch match = number.match(t);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return false;
    bool ok = false;
    const QString plain = match.captured(1) + (match.captured(2).isEmpty() ? QStringLiteral("0") : match.captured(2)) +
                          QLatin1Char('.') + (match.captured(3).isEmpty() ? QStringLiteral("0") : match.captured(3));
    const double parsed = QLocale::c().toDouble(plain, &ok);
    if (!ok)
        return false;
    if (value)
        *value = parsed;
    if (decimals)
        *decimals = int(match.captured(3).size());
    return true;
}

QString NumberField::problem(const QString &input) const
{
    QString text = input;
    if (!prefix().isEmpty() && text.startsWith(prefix()))
        text.remove(0, prefix().size());
    if (!suffix().isEmpty() && text.endsWith(suffix()))
        text.chop(suffix().size());
    text = text.trimmed();
    if (text.isEmpty())
        return tr("Bitte eine Zahl eingeben.");
    double value = 0.0;
    int places = 0;
    if (!parseNumber(text, &value, &places))
        return tr("„%1“ ist keine Zahl. Bitte mit Komma oder Punkt eingeben, z. B. 9,75.").arg(text);
    // More decimals than the field keeps would be rounded away unseen.
    if (places > decimals()) {
        return decimals() == 1 ? tr("Bitte höchstens eine Nachkommastelle eingeben.")
                               : tr("Bitte höchstens %1 Nachkommastellen eingeben.").arg(decimals());
    }
    if (value < minimum() || value > maximum())
        return tr("Bitte einen Wert von %1 bis %2 eingeben.").arg(textFromValue(minimum()), textFromValue(maximum()));
    return QString();
}

QString NumberField::hint() const
{
    return problem(lineEdit()->displayText());
}

bool NumberField::commit()
{
    if (!hint().isEmpty())
        return false;
    interpretText();
    return true;
}

QValidator::State NumberField::validate(QString &input, int &) const
{
    // Every text may stay in the field while it is typed: refusing keys would
    // swallow them unseen, and the hint says what is wrong.
    return problem(input).isEmpty() ? QValidator::Acceptable : QValidator::Intermediate;
}

void NumberField::fixup(QString &) const
{
    // Deliberately empty: a text is never bent into some other value.
}

double NumberField::valueFromText(const QString &text) const
{
    QString bare = text;
    if (!prefix().isEmpty() && bare.startsWith(prefix()))
        bare.remove(0, prefix().size());
    if (!suffix().isEmpty() && bare.endsWith(suffix()))
        bare.chop(suffix().size());
    double parsed = 0.0;
    return parseNumber(bare, &parsed, nullptr) ? parsed : value();
}

QString NumberField::textFromValue(double value) const
{
    return numberLocale().toString(value, 'f', decimals());
}

void NumberField::refresh()
{
    mark(this, hint());
}

void NumberField::focusInEvent(QFocusEvent *event)
{
    const QString typed = lineEdit()->displayText();
    const bool valid = hint().isEmpty();
    QDoubleSpinBox::focusInEvent(event);
    if (valid)
        return;
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(typed);
    refresh();
}

void NumberField::focusOutEvent(QFocusEvent *event)
{
    const QString typed = lineEdit()->displayText();
    const QString why = hint();
    QDoubleSpinBox::focusOutEvent(event);
    if (why.isEmpty())
        return;
    // The base class put the old value back; the typed text stays instead.
    lineEdit()->setText(typed);
    showHint(this, why);
}

void NumberField::keyPressEvent(QKeyEvent *event)
{
    if (isEntryKey(event))
        showHint(this, hint());
    QDoubleSpinBox::keyPressEvent(event);
}

void NumberField::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore(); // the form or table underneath scrolls instead
        return;
    }
    QDoubleSpinBox::wheelEvent(event);
}

// ---------------------------------------------------------------- DateTimeTyping

void DateTimeTyping::showTyped(QLineEdit *line, const QString &typed)
{
    // Blocked: the section logic would take the cursor move for a change of
    // section and put the old value back.
    const QSignalBlocker blocker(line);
    line->setText(typed);
}

void DateTimeTyping::detachCursor(QLineEdit *line)
{
    QObject::disconnect(line, &QLineEdit::cursorPositionChanged, nullptr, nullptr);
}

int DateTimeTyping::sectionAt(const QLineEdit *line, QChar separator, int *start, int *length)
{
    const QString text = line->displayText();
    const int cursor = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const int section = int(text.left(cursor).count(separator));
    int begin = 0;
    for (int i = 0; i < section; ++i)
        begin = int(text.indexOf(separator, begin)) + 1;
    int end = int(text.indexOf(separator, begin));
    if (end < 0)
        end = int(text.size());
    *start = begin;
    *length = end - begin;
    return section;
}

bool DateTimeTyping::byKeyboard(const QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

bool DateTimeTyping::typeKey(QDateTimeEdit *field, QLineEdit *line, QKeyEvent *event)
{
    if (field->isReadOnly())
        return false;
    const bool erasing = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (!erasing && !isTypingKey(event))
        return false;
    QString text = line->displayText();
    int cursor = line->cursorPosition();
    if (line->hasSelectedText()) {
        cursor = line->selectionStart();
        text.remove(cursor, line->selectedText().size());
    } else if (event->key() == Qt::Key_Backspace) {
        if (cursor > 0)
            text.remove(--cursor, 1);
    } else if (event->key() == Qt::Key_Delete) {
        text.remove(cursor, 1);
    }
    if (!erasing) {
        text.insert(cursor, event->text());
        cursor += int(event->text().size());
    }
    {
        // The stock section logic listens to the line; it must not see the
        // half-typed text, or it selects a section and the next key replaces it.
        const QSignalBlocker blocker(line);
        line->setText(text);
        line->setCursorPosition(cursor);
    }
    event->accept();
    return true;
}

// ---------------------------------------------------------------- DateTimeFieldBase

template<class Edit>
DateTimeFieldBase<Edit>::DateTimeFieldBase(const QString &format, QWidget *parent)
    : Edit(parent)
{
    this->setDisplayFormat(format);
    this->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { refresh(); });
    DateTimeTyping::detachCursor(this->lineEdit());
    QObject::connect(this->lineEdit(), &QLineEdit::textChanged, this, [this] { refresh(); });
}

template<class Edit> QString DateTimeFieldBase<Edit>::hint() const
{
    return problem(this->lineEdit()->displayText());
}

template<class Edit> bool DateTimeFieldBase<Edit>::commit()
{
    if (!hint().isEmpty())
        return false;
    // Also when the value is unchanged: "5.6.1985" is then shown as 05.06.1985.
    setFromText(this->lineEdit()->displayText());
    return true;
}

template<class Edit> QValidator::State DateTimeFieldBase<Edit>::validate(QString &, int &) const
{
    // Every text counts as acceptable to the base class, so that its section
    // logic never puts the old value back over a typed text; a text that is
    // no value leaves the value as it is (dateTimeFromText) and is
    // reported through hint().
    return QValidator::Acceptable;
}

template<class Edit> void DateTimeFieldBase<Edit>::fixup(QString &) const
{
    // Deliberately empty: a day or time that does not exist is not moved to
    // another.
}

template<class Edit> void DateTimeFieldBase<Edit>::refresh()
{
    mark(this, hint());
}

template<class Edit> void DateTimeFieldBase<Edit>::focusInEvent(QFocusEvent *event)
{
    const QString typed = this->lineEdit()->displayText();
    const bool valid = hint().isEmpty();
    Edit::focusInEvent(event);
    if (valid) {
        // Reached by keyboard, the whole value is selected (the stock field
        // selects only its first section), so a typed date or time replaces
        // it instead of landing in front of the rest.
        if (DateTimeTyping::byKeyboard(event))
            this->lineEdit()->selectAll();
        return;
    }
    DateTimeTyping::showTyped(this->lineEdit(), typed);
    refresh();
}

template<class Edit> void DateTimeFieldBase<Edit>::focusOutEvent(QFocusEvent *event)
{
    const QString typed = this->lineEdit()->displayText();
    const bool valid = commit();
    Edit::focusOutEvent(event);
    if (valid)
        return;
    DateTimeTyping::showTyped(this->lineEdit(), typed);
    refresh();
    showHint(this, hint());
}

template<class Edit> void DateTimeFieldBase<Edit>::keyPressEvent(QKeyEvent *event)
{
    if (DateTimeTyping::typeKey(this, this->lineEdit(), event)) {
        refresh();
        return;
    }
    if (!isEntryKey(event) || commit()) {
        Edit::keyPressEvent(event);
        return;
    }
    // Return with a text that is no value: keep it, say why, and let the
    // dialog's default button refuse it in turn.
    const QString typed = this->lineEdit()->displayText();
    Edit::keyPressEvent(event);
    DateTimeTyping::showTyped(this->lineEdit(), typed);
    refresh();
    showHint(this, hint());
}

template<class Edit> bool DateTimeFieldBase<Edit>::focusNextPrevChild(bool next)
{
    // Skipping the date edit's own override is the point: it walks the sections.
    return QWidget::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call)
}

template<class Edit> QAbstractSpinBox::StepEnabled DateTimeFieldBase<Edit>::stepEnabled() const
{
    return this->isReadOnly() ? QAbstractSpinBox::StepNone
                              : (QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled);
}

// ---------------------------------------------------------------- DateField

DateField::DateField(QWidget *parent)
    : DateTimeFieldBase(DateText::dateFormat(), parent)
{}

QDate DateField::parseDate(const QString &text, QCalendar calendar)
{
    // In the field's calendar: a Julian 29.02.1700 exists, a Gregorian does not.
    return DateText::parse(text, calendar);
}

QString DateField::problem(const QString &input) const
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return tr("Bitte ein Datum eingeben (%1).").arg(DateText::entryPattern());
    const QDate date = parseDate(text, calendar());
    if (!date.isValid()) {
        // "85" or "1" are never guessed into some century.
        if (DateText::hasShortYear(text))
            return tr("Bitte das Jahr vierstellig eingeben (%1).").arg(DateText::entryPattern());
        if (!DateText::looksLikeDate(text))
            return tr("„%1“ ist kein Datum. Bitte %2 eingeben.").arg(text, DateText::entryPattern());
        return tr("Den %1 gibt es nicht.").arg(text);
    }
    if (date < minimumDate() || date > maximumDate()) {
        return tr("Bitte ein Datum vom %1 bis %2 eingeben.")
            .arg(DateText::date(minimumDate(), calendar()), DateText::date(maximumDate(), calendar()));
    }
    return QString();
}

void DateField::setFromText(const QString &text)
{
    setDate(parseDate(text, calendar()));
}

QDateTime DateField::dateTimeFromText(const QString &text) const
{
    const QDate typed = parseDate(text, calendar());
    return typed.isValid() ? QDateTime(typed, dateTime().time()) : dateTime();
}

void DateField::stepBy(int steps)
{
    int start = 0;
    int length = 0;
    const int section = DateTimeTyping::sectionAt(lineEdit(), DateText::separator(), &start, &length);
    if (!commit()) {
        showHint(this, hint());
        return;
    }
    const QCalendar cal = calendar();
    const DateText::Part part = DateText::partAt(section);
    QDate stepped = part == DateText::Part::Day     ? date().addDays(steps)
                    : part == DateText::Part::Month ? date().addMonths(steps, cal)
                                                    : date().addYears(steps, cal);
    if (stepped < minimumDate() || stepped > maximumDate())
        return; // the limits are not passed, nor is the value moved to them
    setDate(stepped);
    const QSignalBlocker blocker(lineEdit());
    DateTimeTyping::sectionAt(lineEdit(), DateText::separator(), &start, &length); // day or month may be shorter now
    lineEdit()->setSelection(start, length);
}

// ---------------------------------------------------------------- TimeField

TimeField::TimeField(QWidget *parent)
    : DateTimeFieldBase(QStringLiteral("HH:mm"), parent)
{}

QTime TimeField::parseTime(const QString &text)
{
    static const QRegularExpression separated(QStringLiteral("^(\\d{1,2})[:.](\\d{2})$"));
    static const QRegularExpression compact(QStringLiteral("^(\\d{2})(\\d{2})$"));
    QRegularExpressionMatch match = separated.match(text.trimmed());
    if (!match.hasMatch())
        match = compact.match(text.trimmed());
    if (!match.hasMatch())
        return QTime();
    return QTime(match.captured(1).toInt(), match.captured(2).toInt());
}

QString TimeField::problem(const QString &input) const
{
    static const QRegularExpression shape(QStringLiteral("^\\d{1,2}[:.]\\d{2}$|^\\d{4}$"));
    const QString text = input.trimmed();
    if (text.isEmpty())
        return tr("Bitte eine Uhrzeit eingeben (HH:MM).");
    if (parseTime(text).isValid())
        return QString();
    if (!shape.match(text).hasMatch())
        return tr("„%1“ ist keine Uhrzeit. Bitte HH:MM eingeben.").arg(text);
    return tr("Die Uhrzeit %1 gibt es nicht (00:00 bis 23:59).").arg(text);
}

void TimeField::setFromText(const QString &text)
{
    setTime(parseTime(text));
}

QDateTime TimeField::dateTimeFromText(const QString &text) const
{
    const QTime typed = parseTime(text);
    return typed.isValid() ? QDateTime(dateTime().date(), typed) : dateTime();
}

void TimeField::stepBy(int steps)
{
    int start = 0;
    int length = 0;
    const int section = DateTimeTyping::sectionAt(lineEdit(), QLatin1Char(':'), &start, &length);
    if (!commit()) {
        showHint(this, hint());
        return;
    }
    const int minutes = time().hour() * 60 + time().minute() + steps * (section == 0 ? 60 : 1);
    if (minutes < 0 || minutes >= 24 * 60)
        return;
    setTime(QTime(minutes / 60, minutes % 60));
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setSelection(start, length);
}

// ---------------------------------------------------------------- DateTimeField

DateTimeField::DateTimeField(QWidget *parent)
    : DateTimeFieldBase(DateText::dateTimeFormat(), parent)
{}

QDateTime DateTimeField::parse(const QString &text) const
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.isEmpty() || parts.size() > 2)
        return QDateTime();
    const QDate date = DateField::parseDate(parts.at(0), calendar());
    const QTime time = parts.size() == 2 ? TimeField::parseTime(parts.at(1)) : dateTime().time();
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, timeSpec());
}

QString DateTimeField::problem(const QString &input) const
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return tr("Bitte Datum und Uhrzeit eingeben (%1 HH:MM).").arg(DateText::entryPattern());
    const QDateTime moment = parse(text);
    if (!moment.isValid())
        return tr("„%1“ ist kein Zeitpunkt. Bitte %2 HH:MM eingeben; das Jahr vierstellig.")
            .arg(text, DateText::entryPattern());
    if (moment < minimumDateTime() || moment > maximumDateTime()) {
        return tr("Bitte einen Zeitpunkt vom %1 bis %2 eingeben.")
            .arg(DateText::date(minimumDate(), calendar()), DateText::date(maximumDate(), calendar()));
    }
    return QString();
}

void DateTimeField::setFromText(const QString &text)
{
    setDateTime(parse(text));
}

QDateTime DateTimeField::dateTimeFromText(const QString &text) const
{
    const QDateTime typed = parse(text);
    return typed.isValid() ? typed : dateTime();
}

void DateTimeField::stepBy(int steps)
{
    // Sections by their separators: the date's three parts, blank, hour : minute.
    const QString text = lineEdit()->displayText();
    const int cursor = lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
    int section = 0;
    for (int i = 0; i < cursor && i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == DateText::separator() || c == QLatin1Char(':') || c == QLatin1Char(' '))
            ++section;
    }
    if (!commit()) {
        showHint(this, hint());
        return;
    }
    const QCalendar cal = calendar();
    const QDateTime now = dateTime();
    QDateTime stepped;
    const auto stepDate = [&]() {
        switch (DateText::partAt(section)) {
        case DateText::Part::Day: return now.addDays(steps);
        case DateText::Part::Month: return QDateTime(now.date().addMonths(steps, cal), now.time(), now.timeSpec());
        case DateText::Part::Year: break;
        }
        return QDateTime(now.date().addYears(steps, cal), now.time(), now.timeSpec());
    };
    switch (std::min(section, 4)) {
    case 0:
    case 1:
    case 2: stepped = stepDate(); break;
    case 3: stepped = now.addSecs(qint64(steps) * 3600); break;
    default: stepped = now.addSecs(qint64(steps) * 60); break;
    }
    if (!stepped.isValid() || stepped < minimumDateTime() || stepped > maximumDateTime())
        return;
    setDateTime(stepped);
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setCursorPosition(std::min(cursor, int(lineEdit()->displayText().size())));
}

template class DateTimeFieldBase<QDateEdit>;
template class DateTimeFieldBase<QTimeEdit>;
template class DateTimeFieldBase<QDateTimeEdit>;

} // namespace zenta
