#pragma once

// Answers the modal dialogs that code under test opens with exec(), like a
// user would. It needs no polling: it watches the application's Show and Hide
// events, and whenever a modal window appears or one closes, it looks (from
// the event loop of the dialog now running) at the active modal widget. A
// dialog that comes back to the front after a nested one closed counts as a
// new appearance, as it does for a user.
//
// Three ways to answer:
// - ModalWatcher(handler): every modal is recorded and handed to the handler,
//   else accepted (message boxes: "OK").
// - ModalWatcher(steps): one step per modal, in order; a modal beyond the
//   steps is recorded as unexpected and rejected, so that done() is false.
// - answerNext<T>(answer, outer): the next modal of type T (other than outer)
//   only, once; other modals are left alone.
//
// Progress dialogs (and widgets with the property "watcherSkip") are left
// alone: they close themselves.
//
// A step that opens a nested modal (a button whose slot calls exec()) must
// press it through ModalWatcher::later(): QTest's input functions are not
// re-entrant, and the nested dialog's own step runs only once the pressing
// step has returned to the event loop.
//
// A step whose checks failed may leave its dialog open; the dialog is closed
// after five seconds, so that the test fails instead of hanging. The timer
// only guards against that failure; no answer waits for it.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <functional>

struct SeenModal
{
    QString className;
    QString title;
    QString text;   // message box text, empty for other dialogs
    QString detail; // filled by a handler (e.g. the labels of a dialog)
};

class ModalWatcher : public QObject
{
public:
    // Returns true when it has closed the dialog (or will); false leaves it to
    // the default answer.
    using Handler = std::function<bool(QWidget *modal, SeenModal &seen)>;
    using Step = std::function<void(QWidget *modal)>;
    // Which modals this watcher answers at all; the others it does not see.
    using Filter = std::function<bool(QWidget *modal)>;

    explicit ModalWatcher(Handler handler = {})
        : m_handler(std::move(handler))
    {
        watch();
    }

    explicit ModalWatcher(QList<Step> steps)
        : m_scripted(true)
        , m_steps(std::move(steps))
    {
        watch();
    }

    const QList<SeenModal> &seen() const { return m_seen; }
    QStringList texts() const
    {
        QStringList out;
        for (const SeenModal &s : m_seen)
            out.append(s.text);
        return out;
    }
    QStringList titles() const
    {
        QStringList out;
        for (const SeenModal &s : m_seen)
            out.append(s.title);
        return out;
    }
    // All steps ran and no modal came that the script did not expect.
    bool done() const { return m_steps.isEmpty() && m_unexpected.isEmpty(); }

    void setFilter(Filter filter) { m_filter = std::move(filter); }
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Runs action from the event loop, after the current step returned.
    static void later(QObject *context, std::function<void()> action)
    {
        QTimer::singleShot(0, context, std::move(action));
    }

    static void dismiss(QWidget *modal)
    {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget->isModal())
                QMetaObject::invokeMethod(this, &ModalWatcher::look, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch()
    {
        qApp->installEventFilter(this);
        // A modal open already is answered as well.
        QMetaObject::invokeMethod(this, &ModalWatcher::look, Qt::QueuedConnection);
    }

    void look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_last || qobject_cast<QProgressDialog *>(modal) ||
            modal->property("watcherSkip").toBool() || (m_filter && !m_filter(modal)))
            return;
        m_last = modal;
        SeenModal s;
        s.className = QString::fromLatin1(modal->metaObject()->className());
        s.title = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            s.text = box->text();
        if (m_scripted)
            runStep(modal, s);
        else
            answer(modal, s);
    }

    void answer(QWidget *modal, SeenModal &s)
    {
        const bool handled = m_handler && m_handler(modal, s);
        m_seen.append(s);
        if (handled)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            (ok ? ok : box->buttons().constFirst())->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->accept();
        }
    }

    void runStep(QWidget *modal, SeenModal &s)
    {
        m_seen.append(s);
        if (m_steps.isEmpty()) {
            // Closed so that a surprise cannot hang the test.
            m_unexpected << modal->windowTitle();
            qWarning() << "unexpected dialog" << modal->windowTitle();
            dismiss(modal);
            return;
        }
        const Step step = m_steps.takeFirst();
        QPointer<QWidget> guard(modal);
        step(modal);
        QTimer::singleShot(5000, this, [guard] {
            if (guard && guard->isVisible() && guard == QApplication::activeModalWidget())
                dismiss(guard);
        });
    }

    Handler m_handler;
    Filter m_filter;
    bool m_scripted = false;
    QList<Step> m_steps;
    QStringList m_unexpected;
    QPointer<QWidget> m_last;
    QList<SeenModal> m_seen;
};

// Hands the next modal widget of type T (other than outer) to answer, once.
// The watcher lives on after the call that sets it up, until that modal came;
// after five seconds in vain it gives up, so a test that expected a dialog
// in vain fails instead of answering a later test's dialog.
template<typename T> void answerNext(std::function<void(T *)> answer, QWidget *outer = nullptr)
{
    auto *watcher = new ModalWatcher;
    // Gone with the application at the latest, answered or not.
    watcher->setParent(qApp);
    watcher->setFilter([outer](QWidget *modal) { return qobject_cast<T *>(modal) && modal != outer; });
    watcher->setHandler([watcher, answer](QWidget *modal, SeenModal &) {
        // Once: a nested modal the answer opens is not this watcher's.
        watcher->setFilter([](QWidget *) { return false; });
        watcher->deleteLater();
        answer(qobject_cast<T *>(modal));
        return true;
    });
    QTimer::singleShot(5000, watcher, &QObject::deleteLater);
}
