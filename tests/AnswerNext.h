#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Waits for the next modal widget of type T (other than `outer`) and hands it
// to `answer`. The polling timer keeps running inside the nested event loop of
// the dialog or message box that is being waited for; after five seconds it
// gives up, so a test that expected a dialog in vain fails instead of hanging.
template<typename T> void answerNext(std::function<void(T *)> answer, QWidget *outer = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    auto deadline = std::make_shared<QDeadlineTimer>(5000);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, answer, outer] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        const bool found = w && w != outer;
        if (!found && !deadline->hasExpired())
            return;
        timer->stop();
        timer->deleteLater();
        if (found)
            answer(w);
    });
    timer->start();
}
