#include "Eingabefelder.h"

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
QString feldName(QWidget *dialog, QWidget *field)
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

bool istTippTaste(const QKeyEvent *event)
{
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

bool istEingabeTaste(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// ---------------------------------------------------------------- Eingabefeld

QLocale Eingabefeld::zahlenLocale()
{
    // The numbers follow the program's language, not the system locale: the
    // German program writes 9,99 on an English system too. The English
    // translation names its own locale here.
    QLocale locale(QCoreApplication::translate("Eingabefeld", "de_DE",
                                               "locale of the numbers in input fields and lists"));
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

bool Eingabefeld::pruefeEingaben(QWidget *dialog)
{
    const QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        auto *feld = dynamic_cast<Eingabefeld *>(widget);
        if (!feld || !widget->isEnabled() || !widget->isVisibleTo(dialog))
            continue;
        if (feld->uebernehmen())
            continue;
        const QString name = feldName(dialog, widget);
        const QString text = name.isEmpty() ? feld->hinweis()
                                            : QCoreApplication::translate("Eingabefeld", "„%1“: %2")
                                                  .arg(name, feld->hinweis());
        QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Eingabefeld", "Fehler"), text,
                        QMessageBox::Ok, dialog);
        // The typed text may be quoted in the hint; never let it be markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
        widget->setFocus();
        return false;
    }
    return true;
}

void Eingabefeld::markiere(QWidget *field, const QString &hinweis)
{
    if (field->toolTip() == hinweis)
        return;
    field->setToolTip(hinweis);
    if (hinweis.isEmpty()) {
        field->setPalette(QPalette());
        return;
    }
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(255, 214, 214));
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
}

void Eingabefeld::zeigeHinweis(QWidget *field, const QString &hinweis)
{
    if (!hinweis.isEmpty() && field->isVisible())
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), hinweis, field);
}

// ---------------------------------------------------------------- ZahlFeld

ZahlFeld::ZahlFeld(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setLocale(zahlenLocale());
    // The value follows the text only when it is taken (Return, leaving the
    // field, "OK"): "200" must not pass through a value of 20 on its way.
    setKeyboardTracking(false);
    // Wheel focus would let a scrolling mouse grab the field and change it.
    setFocusPolicy(Qt::StrongFocus);
    connect(lineEdit(), &QLineEdit::textChanged, this, &ZahlFeld::aktualisiere);
}

bool ZahlFeld::parseZahl(const QString &text, double *value, int *decimals)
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

QString ZahlFeld::problem(const QString &input) const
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
    if (!parseZahl(text, &value, &places))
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

QString ZahlFeld::hinweis() const
{
    return problem(lineEdit()->displayText());
}

bool ZahlFeld::uebernehmen()
{
    if (!hinweis().isEmpty())
        return false;
    interpretText();
    return true;
}

QValidator::State ZahlFeld::validate(QString &input, int &) const
{
    // Every text may stay in the field while it is typed: refusing keys would
    // swallow them unseen, and the hint says what is wrong.
    return problem(input).isEmpty() ? QValidator::Acceptable : QValidator::Intermediate;
}

void ZahlFeld::fixup(QString &) const
{
    // Deliberately empty: a text is never bent into some other value.
}

double ZahlFeld::valueFromText(const QString &text) const
{
    QString bare = text;
    if (!prefix().isEmpty() && bare.startsWith(prefix()))
        bare.remove(0, prefix().size());
    if (!suffix().isEmpty() && bare.endsWith(suffix()))
        bare.chop(suffix().size());
    double parsed = 0.0;
    return parseZahl(bare, &parsed, nullptr) ? parsed : value();
}

QString ZahlFeld::textFromValue(double value) const
{
    return zahlenLocale().toString(value, 'f', decimals());
}

void ZahlFeld::aktualisiere()
{
    markiere(this, hinweis());
}

void ZahlFeld::focusInEvent(QFocusEvent *event)
{
    const QString typed = lineEdit()->displayText();
    const bool gueltig = hinweis().isEmpty();
    QDoubleSpinBox::focusInEvent(event);
    if (gueltig)
        return;
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setText(typed);
    aktualisiere();
}

void ZahlFeld::focusOutEvent(QFocusEvent *event)
{
    const QString typed = lineEdit()->displayText();
    const QString why = hinweis();
    QDoubleSpinBox::focusOutEvent(event);
    if (why.isEmpty())
        return;
    // The base class put the old value back; the typed text stays instead.
    lineEdit()->setText(typed);
    zeigeHinweis(this, why);
}

void ZahlFeld::keyPressEvent(QKeyEvent *event)
{
    if (istEingabeTaste(event))
        zeigeHinweis(this, hinweis());
    QDoubleSpinBox::keyPressEvent(event);
}

void ZahlFeld::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore(); // the form or table underneath scrolls instead
        return;
    }
    QDoubleSpinBox::wheelEvent(event);
}

// ---------------------------------------------------------------- DatumZeitEingabe

void DatumZeitEingabe::zeigeWieder(QLineEdit *line, const QString &typed)
{
    // Blocked: the section logic would take the cursor move for a change of
    // section and put the old value back.
    const QSignalBlocker blocker(line);
    line->setText(typed);
}

void DatumZeitEingabe::loeseCursor(QLineEdit *line)
{
    QObject::disconnect(line, &QLineEdit::cursorPositionChanged, nullptr, nullptr);
}

int DatumZeitEingabe::abschnitt(const QLineEdit *line, QChar separator, int *start, int *length)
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

bool DatumZeitEingabe::perTastatur(const QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

bool DatumZeitEingabe::tippe(QDateTimeEdit *field, QLineEdit *line, QKeyEvent *event)
{
    if (field->isReadOnly())
        return false;
    const bool loeschen = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (!loeschen && !istTippTaste(event))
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
    if (!loeschen) {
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

// ---------------------------------------------------------------- DatumZeitFeld

template <class Basis>
DatumZeitFeld<Basis>::DatumZeitFeld(const QString &format, QWidget *parent)
    : Basis(parent)
{
    this->setDisplayFormat(format);
    this->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] { aktualisiere(); });
    DatumZeitEingabe::loeseCursor(this->lineEdit());
    QObject::connect(this->lineEdit(), &QLineEdit::textChanged, this, [this] { aktualisiere(); });
}

template <class Basis>
QString DatumZeitFeld<Basis>::hinweis() const
{
    return problem(this->lineEdit()->displayText());
}

template <class Basis>
bool DatumZeitFeld<Basis>::uebernehmen()
{
    if (!hinweis().isEmpty())
        return false;
    // Also when the value is unchanged: "5.6.1985" is then shown as 05.06.1985.
    setzeWert(this->lineEdit()->displayText());
    return true;
}

template <class Basis>
QValidator::State DatumZeitFeld<Basis>::validate(QString &, int &) const
{
    // Every text counts as acceptable to the base class, so that its section
    // logic never puts the old value back over a typed text; a text that is
    // no value leaves the value as it is (dateTimeFromText) and is
    // reported through hinweis().
    return QValidator::Acceptable;
}

template <class Basis>
void DatumZeitFeld<Basis>::fixup(QString &) const
{
    // Deliberately empty: a day or time that does not exist is not moved to
    // another.
}

template <class Basis>
void DatumZeitFeld<Basis>::aktualisiere()
{
    markiere(this, hinweis());
}

template <class Basis>
void DatumZeitFeld<Basis>::focusInEvent(QFocusEvent *event)
{
    const QString typed = this->lineEdit()->displayText();
    const bool gueltig = hinweis().isEmpty();
    Basis::focusInEvent(event);
    if (gueltig) {
        // Reached by keyboard, the whole value is selected (the stock field
        // selects only its first section), so a typed date or time replaces
        // it instead of landing in front of the rest.
        if (DatumZeitEingabe::perTastatur(event))
            this->lineEdit()->selectAll();
        return;
    }
    DatumZeitEingabe::zeigeWieder(this->lineEdit(), typed);
    aktualisiere();
}

template <class Basis>
void DatumZeitFeld<Basis>::focusOutEvent(QFocusEvent *event)
{
    const QString typed = this->lineEdit()->displayText();
    const bool gueltig = uebernehmen();
    Basis::focusOutEvent(event);
    if (gueltig)
        return;
    DatumZeitEingabe::zeigeWieder(this->lineEdit(), typed);
    aktualisiere();
    zeigeHinweis(this, hinweis());
}

template <class Basis>
void DatumZeitFeld<Basis>::keyPressEvent(QKeyEvent *event)
{
    if (DatumZeitEingabe::tippe(this, this->lineEdit(), event)) {
        aktualisiere();
        return;
    }
    if (!istEingabeTaste(event) || uebernehmen()) {
        Basis::keyPressEvent(event);
        return;
    }
    // Return with a text that is no value: keep it, say why, and let the
    // dialog's default button refuse it in turn.
    const QString typed = this->lineEdit()->displayText();
    Basis::keyPressEvent(event);
    DatumZeitEingabe::zeigeWieder(this->lineEdit(), typed);
    aktualisiere();
    zeigeHinweis(this, hinweis());
}

template <class Basis>
bool DatumZeitFeld<Basis>::focusNextPrevChild(bool next)
{
    // Skipping the date edit's own override is the point: it walks the sections.
    return QWidget::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call)
}

template <class Basis>
QAbstractSpinBox::StepEnabled DatumZeitFeld<Basis>::stepEnabled() const
{
    return this->isReadOnly() ? QAbstractSpinBox::StepNone
                              : (QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled);
}

// ---------------------------------------------------------------- DatumFeld

DatumFeld::DatumFeld(QWidget *parent)
    : DatumZeitFeld(QStringLiteral("dd.MM.yyyy"), parent)
{
}

QDate DatumFeld::leseDatum(const QString &text, QCalendar calendar)
{
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    static const QRegularExpression compact(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    QRegularExpressionMatch match = dotted.match(text.trimmed());
    if (!match.hasMatch())
        match = compact.match(text.trimmed());
    if (!match.hasMatch())
        return QDate();
    // In the field's calendar: a Julian 29.02.1700 exists, a Gregorian does not.
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt(), calendar);
}

QString DatumFeld::problem(const QString &input) const
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d+)$"));
    const QString text = input.trimmed();
    if (text.isEmpty())
        return tr("Bitte ein Datum eingeben (TT.MM.JJJJ).");
    const QDate date = leseDatum(text, calendar());
    if (!date.isValid()) {
        const QRegularExpressionMatch match = shape.match(text);
        if (!match.hasMatch())
            return tr("„%1“ ist kein Datum. Bitte TT.MM.JJJJ eingeben.").arg(text);
        // "85" or "1" are never guessed into some century.
        if (match.captured(3).size() != 4)
            return tr("Bitte das Jahr vierstellig eingeben (TT.MM.JJJJ).");
        return tr("Den %1 gibt es nicht.").arg(text);
    }
    if (date < minimumDate() || date > maximumDate()) {
        return tr("Bitte ein Datum vom %1 bis %2 eingeben.")
            .arg(minimumDate().toString(displayFormat(), calendar()),
                 maximumDate().toString(displayFormat(), calendar()));
    }
    return QString();
}

void DatumFeld::setzeWert(const QString &text)
{
    setDate(leseDatum(text, calendar()));
}

QDateTime DatumFeld::dateTimeFromText(const QString &text) const
{
    const QDate typed = leseDatum(text, calendar());
    return typed.isValid() ? QDateTime(typed, dateTime().time()) : dateTime();
}

void DatumFeld::stepBy(int steps)
{
    int start = 0;
    int length = 0;
    const int section = DatumZeitEingabe::abschnitt(lineEdit(), QLatin1Char('.'), &start, &length);
    if (!uebernehmen()) {
        zeigeHinweis(this, hinweis());
        return;
    }
    const QCalendar cal = calendar();
    QDate stepped = section == 0 ? date().addDays(steps)
                    : section == 1 ? date().addMonths(steps, cal)
                                   : date().addYears(steps, cal);
    if (stepped < minimumDate() || stepped > maximumDate())
        return; // the limits are not passed, nor is the value moved to them
    setDate(stepped);
    const QSignalBlocker blocker(lineEdit());
    DatumZeitEingabe::abschnitt(lineEdit(), QLatin1Char('.'), &start, &length); // day or month may be shorter now
    lineEdit()->setSelection(start, length);
}

// ---------------------------------------------------------------- ZeitFeld

ZeitFeld::ZeitFeld(QWidget *parent)
    : DatumZeitFeld(QStringLiteral("HH:mm"), parent)
{
}

QTime ZeitFeld::leseZeit(const QString &text)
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

QString ZeitFeld::problem(const QString &input) const
{
    static const QRegularExpression shape(QStringLiteral("^\\d{1,2}[:.]\\d{2}$|^\\d{4}$"));
    const QString text = input.trimmed();
    if (text.isEmpty())
        return tr("Bitte eine Uhrzeit eingeben (HH:MM).");
    if (leseZeit(text).isValid())
        return QString();
    if (!shape.match(text).hasMatch())
        return tr("„%1“ ist keine Uhrzeit. Bitte HH:MM eingeben.").arg(text);
    return tr("Die Uhrzeit %1 gibt es nicht (00:00 bis 23:59).").arg(text);
}

void ZeitFeld::setzeWert(const QString &text)
{
    setTime(leseZeit(text));
}

QDateTime ZeitFeld::dateTimeFromText(const QString &text) const
{
    const QTime typed = leseZeit(text);
    return typed.isValid() ? QDateTime(dateTime().date(), typed) : dateTime();
}

void ZeitFeld::stepBy(int steps)
{
    int start = 0;
    int length = 0;
    const int section = DatumZeitEingabe::abschnitt(lineEdit(), QLatin1Char(':'), &start, &length);
    if (!uebernehmen()) {
        zeigeHinweis(this, hinweis());
        return;
    }
    const int minutes = time().hour() * 60 + time().minute() + steps * (section == 0 ? 60 : 1);
    if (minutes < 0 || minutes >= 24 * 60)
        return;
    setTime(QTime(minutes / 60, minutes % 60));
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setSelection(start, length);
}

// ---------------------------------------------------------------- DatumUhrzeitFeld

DatumUhrzeitFeld::DatumUhrzeitFeld(QWidget *parent)
    : DatumZeitFeld(QStringLiteral("dd.MM.yyyy HH:mm"), parent)
{
}

QDateTime DatumUhrzeitFeld::lese(const QString &text) const
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.isEmpty() || parts.size() > 2)
        return QDateTime();
    const QDate date = DatumFeld::leseDatum(parts.at(0), calendar());
    const QTime time = parts.size() == 2 ? ZeitFeld::leseZeit(parts.at(1)) : dateTime().time();
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, timeSpec());
}

QString DatumUhrzeitFeld::problem(const QString &input) const
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return tr("Bitte Datum und Uhrzeit eingeben (TT.MM.JJJJ HH:MM).");
    const QDateTime moment = lese(text);
    if (!moment.isValid())
        return tr("„%1“ ist kein Zeitpunkt. Bitte TT.MM.JJJJ HH:MM eingeben; das Jahr vierstellig.").arg(text);
    if (moment < minimumDateTime() || moment > maximumDateTime()) {
        return tr("Bitte einen Zeitpunkt vom %1 bis %2 eingeben.")
            .arg(minimumDate().toString(QStringLiteral("dd.MM.yyyy"), calendar()),
                 maximumDate().toString(QStringLiteral("dd.MM.yyyy"), calendar()));
    }
    return QString();
}

void DatumUhrzeitFeld::setzeWert(const QString &text)
{
    setDateTime(lese(text));
}

QDateTime DatumUhrzeitFeld::dateTimeFromText(const QString &text) const
{
    const QDateTime typed = lese(text);
    return typed.isValid() ? typed : dateTime();
}

void DatumUhrzeitFeld::stepBy(int steps)
{
    // Sections by their separators: day . month . year blank hour : minute.
    const QString text = lineEdit()->displayText();
    const int cursor = lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
    int section = 0;
    for (int i = 0; i < cursor && i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('.') || c == QLatin1Char(':') || c == QLatin1Char(' '))
            ++section;
    }
    if (!uebernehmen()) {
        zeigeHinweis(this, hinweis());
        return;
    }
    const QCalendar cal = calendar();
    const QDateTime now = dateTime();
    QDateTime stepped;
    switch (std::min(section, 4)) {
    case 0: stepped = now.addDays(steps); break;
    case 1: stepped = QDateTime(now.date().addMonths(steps, cal), now.time(), now.timeSpec()); break;
    case 2: stepped = QDateTime(now.date().addYears(steps, cal), now.time(), now.timeSpec()); break;
    case 3: stepped = now.addSecs(qint64(steps) * 3600); break;
    default: stepped = now.addSecs(qint64(steps) * 60); break;
    }
    if (!stepped.isValid() || stepped < minimumDateTime() || stepped > maximumDateTime())
        return;
    setDateTime(stepped);
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setCursorPosition(std::min(cursor, int(lineEdit()->displayText().size())));
}

template class DatumZeitFeld<QDateEdit>;
template class DatumZeitFeld<QTimeEdit>;
template class DatumZeitFeld<QDateTimeEdit>;

} // namespace zenta
