// Progress texts that an engine sets on the user-interface thread, shown at
// the display's pace rather than one synchronous paint per step.
#pragma once

#include <QElapsedTimer>

#include <initializer_list>

class QWidget;

namespace km {

/// Paints the changed widgets of one window at most once per interval while a
/// computation runs, without dispatching any other message; what is left
/// marked is painted by the event loop once the computation returns.
class PaintPacer {
public:
    /// Longest wait, in milliseconds, before the newest texts are painted.
    static constexpr int kIntervalMs = 30;

    /// After a change to these widgets (all of one window): paints every changed
    /// widget of that window once when the interval has passed since the last paint.
    void Changed(std::initializer_list<QWidget*> widgets);
    /// Whether the next change would be painted at once: a caller may leave
    /// texts unset until then, as long as it sets the newest ones at the end.
    bool Due() const { return !m_sincePaint.isValid() || m_sincePaint.elapsed() >= kIntervalMs; }
    /// Paints every marked widget of the window at once.
    void Flush(QWidget* window);

private:
    QElapsedTimer m_sincePaint;
};

} // namespace km
