// The steps every report button of a window goes through, written once: the
// call held against any other, the hourglass, the data files, the export, the
// clearing of the data folder and the controls given back; and a close asked
// for while a call is on the window's stack.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QCloseEvent;
class QWidget;

namespace km {

class ReportLibrary;

/// What one data report needs of its window.
struct DataReportSteps {
    /// The hourglass shows over these while the call runs; pending events are
    /// processed after each one is set.
    std::vector<QWidget*> waitCursors;
    /// Disables the window's report controls before the files are written.
    std::function<void()> disable;
    /// Writes the data files; false with the reason, which the user is shown.
    /// The reason names paths as the file system has them, not as plan text.
    std::function<bool(std::string* error)> writeFiles;
    /// The export; it returns when the preview has closed.
    std::function<void(ReportLibrary&)> call;
    /// Gives the controls back once the call has returned.
    std::function<void()> enable;
    /// Takes the focus at the end; none leaves it where it is.
    QWidget* focus = nullptr;
    /// A failed write leaves the data folder as it stands; the next report's
    /// writer uses it again.
    bool keepFolderAfterFailedWrite = false;
};

/// One per window: runs its report calls and decides about a close that
/// comes while one of them is on the stack.
class ReportRunner {
public:
    enum class HeldClose {
        Now, // closes as soon as the call has returned
        Queued, // closes from the event loop once the window is idle
        Dropped, // refused, and not remembered
    };

    /// window: the boxes' parent, the window printed and the window closed.
    /// ready: what else the window needs before it may close (none: nothing).
    ReportRunner(QWidget* window, HeldClose held, std::function<bool()> ready = {});
    ReportRunner(const ReportRunner&) = delete;
    ReportRunner& operator=(const ReportRunner&) = delete;

    /// True while one of this window's report calls is in progress.
    bool Busy() const { return m_busy; }
    /// From the window's closeEvent: true when the close has to wait (the
    /// event has been ignored then).
    bool HoldClose(QCloseEvent* event);
    /// Runs a close held meanwhile, once the window is idle.
    void CloseIfAsked();

    /// A report read from data files, with the steps the window hands over.
    void RunDataReport(const DataReportSteps& steps);
    /// A printout of the window: focus moves first, then its image is taken.
    void PrintScreen(QWidget* focus);

private:
    bool Idle() const;

    QWidget* m_window;
    HeldClose m_held;
    std::function<bool()> m_ready;
    bool m_busy = false;
    bool m_closeAsked = false;
};

} // namespace km
