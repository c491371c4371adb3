#pragma once

// Answers the modal dialogs that code under test opens with exec(): every few
// milliseconds it looks at the active modal widget, records it and lets a
// handler (or the default: accept) close it. Progress dialogs are left alone;
// they close themselves.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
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

    explicit ModalWatcher(Handler handler = {})
        : m_handler(std::move(handler))
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
        m_timer.start(5);
    }

    const QList<SeenModal> &seen() const { return m_seen; }
    QStringList texts() const
    {
        QStringList out;
        for (const SeenModal &s : m_seen)
            out.append(s.text);
        return out;
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last || qobject_cast<QProgressDialog *>(modal) ||
            modal->property("watcherSkip").toBool())
            return;
        m_last = modal;
        SeenModal s;
        s.className = QString::fromLatin1(modal->metaObject()->className());
        s.title = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            s.text = box->text();
        const bool handled = m_handler && m_handler(modal, s);
        m_seen.append(s);
        if (!handled) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                QAbstractButton *ok = box->button(QMessageBox::Ok);
                (ok ? ok : box->buttons().constFirst())->click();
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                dialog->accept();
            }
        }
    }

    Handler m_handler;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    QList<SeenModal> m_seen;
};
