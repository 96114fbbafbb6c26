// Answering modal windows from a test: Qt's exec() blocks, so the test's
// steps for the window run from the event loop once the window is up.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kmtest {

/// Runs fn on the modal dialog of type T once it is shown, then rejects it if
/// it is still up, so that a failed check inside fn cannot leave it blocking.
template <typename T> void WhenShown(std::function<void(T*)> fn)
{
    QTimer::singleShot(0, [fn] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d) {
            WhenShown<T>(fn); // not shown yet
            return;
        }
        fn(d);
        if (d->isVisible())
            d->reject();
    });
}

/// Runs step on the next modal window that opens above the current one.
inline void WhenModalOpens(std::function<void(QWidget*)> step)
{
    QWidget* below = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, below, step] {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || top == below || !top->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        step(top);
    });
    timer->start();
}

/// A dialog counts as active for QWindow while its parent is; waits until it
/// really holds the keyboard.
inline bool WaitActive(QWidget* w)
{
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 5000);
}

} // namespace kmtest
