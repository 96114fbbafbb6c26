// Placing windows the way the program's forms ask for.
#pragma once

#include <QGuiApplication>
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

} // namespace km
