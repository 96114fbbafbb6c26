// Placing windows the way the program's forms ask for.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace km {

/// Moves the window so that it stands centred on its screen (the primary one
/// before it has a screen). An explicit move also keeps QDialog from placing
/// it over its parent.
inline void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen)
        window->move(screen->availableGeometry().center() - window->rect().center());
}

/// Moves the window so that it stands centred over the program's visible main
/// window, or on its screen when there is none.
inline void CentreOverMainWindow(QWidget* window)
{
    QRect over;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            over = w->frameGeometry();
    if (over.isNull()) {
        CentreOnScreen(window);
        return;
    }
    window->move(over.center() - window->rect().center());
}

} // namespace km
