#include "platform/FixedDialog.h"

#include "platform/ScreenPlacement.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace km {

FixedDialog::FixedDialog(QWidget* parent, const char* objectName, const QString& caption,
    Qt::WindowFlags flags, DialogPlacement placement, DialogKeys keys)
    : QDialog(parent)
    , m_placement(placement)
    , m_keys(keys)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    setWindowFlags(flags);
}

void FixedDialog::showEvent(QShowEvent* event)
{
    // A window restored from the task bar shows again by itself: it keeps its
    // place, and the work of a showing is not repeated.
    const bool byProgram = !event->spontaneous();
    if (byProgram) {
        // An explicit move also keeps QDialog from placing it over its parent.
        if (m_placement == DialogPlacement::CentreOverMainWindow)
            CentreOverMainWindow(this);
        else
            CentreOnScreen(this);
    }
    QDialog::showEvent(event);
    if (!byProgram)
        return;
    if (!m_shownOnce) {
        m_shownOnce = true;
        FirstShow();
    }
    Shown();
}

void FixedDialog::keyPressEvent(QKeyEvent* event)
{
    const bool esc = event->key() == Qt::Key_Escape;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if ((esc && m_keys != DialogKeys::Standard) || (enter && m_keys == DialogKeys::EnterEscInert)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace km
