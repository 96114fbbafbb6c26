// Placing windows the way the program's forms ask for.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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

/// For a window that can be resized: one whose frame stays inside the screen's
/// available area where CentreOnScreen puts it stands there; any other is made
/// no larger than that area and its frame kept inside it, so that its title
/// bar and the top of its client area can be reached. The frame counts where
/// Qt knows it, as it may once the native window exists.
inline void FitOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    window->resize(window->size().boundedTo(area.size() - frame));
    const QSize outer = window->size() + frame;
    const QPoint centred = area.center() - window->rect().center();
    // A window that cannot shrink far enough keeps its top left on the screen.
    window->move(std::max(area.left(), std::min(centred.x(), area.left() + area.width() - outer.width())),
        std::max(area.top(), std::min(centred.y(), area.top() + area.height() - outer.height())));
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
