// The report library's six procedures behind one seam, as the message boxes
// are behind platform/Dialogs.h: windows call the library through it, tests
// put a recording double (RecordingReports) in its place.
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace km {

/// The six exports of the report library. None of them throws: each export
/// reports its own failures through the library's message box.
class ReportLibrary {
public:
    virtual ~ReportLibrary() = default;
    /// Monthly payment schedule (false) or monthly balance report (true).
    virtual void PmtBalReport(bool balances) noexcept = 0;
    virtual void SummaryReport() noexcept = 0;
    virtual void DebtAnalysisReport() noexcept = 0;
    /// Calculator report for calculator kind 1..7.
    virtual void CalcManagerReport(int kind) noexcept = 0;
    virtual void PrintMvnWorkSheet() noexcept = 0;
    /// Printout of a window: its caption and an image of its client area.
    virtual void PrintScreenReport(const QString& caption, const QImage& image) noexcept = 0;
};

/// The library in use (the real one unless a test installed another).
ReportLibrary& Reports();
/// Installs a library (tests); nullptr restores the real one. Not owned.
void SetReportLibrary(ReportLibrary* library);

/// One report call, held from before its data files are written until they
/// are cleared. The library keeps one preview window and an open preview may
/// read its data files again, so while one call is in progress every other
/// is refused, with a message to the user.
class ReportCall {
public:
    /// parent: the window the refusal's message box belongs to.
    explicit ReportCall(QWidget* parent = nullptr);
    ~ReportCall();
    ReportCall(const ReportCall&) = delete;
    ReportCall& operator=(const ReportCall&) = delete;

    /// False when another call was in progress (the user has been told).
    explicit operator bool() const { return m_accepted; }
    /// The library, for the call's export.
    ReportLibrary* operator->() const { return &Reports(); }

    /// True while a report call is in progress.
    static bool InProgress();
    /// The refusal's text.
    static QString RefusalText();
    /// Tells the user, in the refusal's message box, that a call is in progress.
    static void Refuse(QWidget* parent);

private:
    bool m_accepted;
};

} // namespace km
