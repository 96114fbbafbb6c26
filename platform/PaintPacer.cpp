#include "platform/PaintPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace km {

void PaintPacer::Changed(std::initializer_list<QWidget*> widgets)
{
    QWidget* window = nullptr;
    // The widgets marked themselves when their text changed; an unchanged one
    // needs no paint.
    for (QWidget* w : widgets)
        if (w)
            window = w->window();
    if (!window || !window->isVisible())
        return;
    // The first texts of a run are shown at once, then no more often than the
    // screen can follow.
    if (Due())
        Flush(window);
}

void PaintPacer::Flush(QWidget* window)
{
    // The window's own update request, sent now: it paints every marked
    // widget once and pushes the result to the screen, and dispatches no input.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window, &request);
    m_sincePaint.start();
}

} // namespace km
