// Answering modal windows from a test: Qt's exec() blocks, so the test's
// steps for the window run from the event loop once the window is up.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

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

} // namespace kmtest
