/*
 * Subclasses QComboBox to announce the list before it opens, to signal Enter or Return, and to
 * flag key presses and wheel turns as stepping.
 */
#include "calculators/ui/DropDownList.h"

#include <QKeyEvent>

namespace km {

DropDownList::DropDownList(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void DropDownList::showPopup()
{
    emit dropDown();
    QComboBox::showPopup();
}

void DropDownList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit enterPressed();
    // The flag is set only around the base handler, so any activated() it raises sees isStepping()
    // true.
    m_stepping = true;
    QComboBox::keyPressEvent(event);
    m_stepping = false;
}

void DropDownList::wheelEvent(QWheelEvent* event)
{
    m_stepping = true;
    QComboBox::wheelEvent(event);
    m_stepping = false;
}

} // namespace km
