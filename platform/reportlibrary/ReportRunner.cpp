/*
 * Runs a window's report calls under a ReportCall guard and holds back a close that arrives while
 * one of them is on the stack. RunDataReport and PrintScreen set m_busy around the export.
 * HoldClose ignores the close event while the runner is not idle. Both run paths end in
 * CloseIfAsked, which repeats the remembered close once the window is idle.
 */
#include "platform/reportlibrary/ReportRunner.h"

#include "common/Globals.h"
#include "platform/Dialogs.h"
#include "platform/QtText.h"
#include "platform/reportlibrary/ReportLibrary.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace km {

ReportRunner::ReportRunner(QWidget* window, HeldClose held, std::function<bool()> ready)
    : m_window(window)
    , m_held(held)
    , m_ready(std::move(ready))
{
}

bool ReportRunner::Idle() const
{
    // Idle needs two things: no call of this window is running, and the ready check, when one was
    // given, returns true.
    return !m_busy && (!m_ready || m_ready());
}

bool ReportRunner::HoldClose(QCloseEvent* event)
{
    if (Idle())
        return false;
    // A report's data files must stay until its call returns.
    if (m_held != HeldClose::Dropped)
        m_closeAsked = true;
    event->ignore();
    return true;
}

void ReportRunner::CloseIfAsked()
{
    if (!m_closeAsked || !Idle())
        return;
    m_closeAsked = false;
    if (m_held == HeldClose::Queued)
        QTimer::singleShot(0, m_window, &QWidget::close);
    else
        m_window->close();
}

void ReportRunner::RunDataReport(const DataReportSteps& steps)
{
    // The library keeps one preview window, and an open preview reads its
    // data files again when it prints.
    ReportCall call(m_window);
    if (!call)
        return;
    m_busy = true;
    for (QWidget* w : steps.waitCursors) {
        w->setCursor(Qt::WaitCursor);
        // Processing events after each cursor change lets the hourglass appear before the blocking
        // write and export begin.
        QCoreApplication::processEvents();
    }
    if (steps.disable)
        steps.disable();

    std::string error;
    const bool written = steps.writeFiles(&error);
    if (written)
        steps.call(Reports());
    else
        MessageDlg(PathToQ(error), MsgDlgType::Error, mbOK, m_window);
    // The folder is cleared after a successful write, and after a failed one unless the steps ask
    // to keep it.
    if (written || !steps.keepFolderAfterFailedWrite)
        ClearDataFolder();

    QCoreApplication::processEvents();
    for (QWidget* w : steps.waitCursors)
        w->unsetCursor();
    // m_busy drops before enable and CloseIfAsked, so a close held during the call finds the
    // window idle.
    m_busy = false;
    if (steps.enable)
        steps.enable();
    if (steps.focus)
        steps.focus->setFocus();
    CloseIfAsked();
}

void ReportRunner::PrintScreen(QWidget* focus)
{
    ReportCall call(m_window);
    if (!call)
        return;
    m_busy = true;
    focus->setFocus();
    const QImage image = m_window->grab().toImage();
    call->PrintScreenReport(m_window->windowTitle(), image);
    m_busy = false;
    CloseIfAsked();
}

} // namespace km
