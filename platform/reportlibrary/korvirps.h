// The report library's exported procedures, declared here for the windows'
// seam and defined by the library in reports/. Each previews its report in the
// library's own print-preview window and returns when that window has closed.
// None throws: a failure is told through the library's message box.
#pragma once

#include <QImage>
#include <QString>

#if defined(KORVIRPS_BUILDING)
#define KORVIRPS_EXPORT __attribute__((visibility("default")))
#else
#define KORVIRPS_EXPORT
#endif

/// Monthly payment schedule (false) or monthly balance report (true).
KORVIRPS_EXPORT void PmtBalReport(bool balances) noexcept;
/// Payoff summary.
KORVIRPS_EXPORT void SummaryReport() noexcept;
/// Analysis of one debt.
KORVIRPS_EXPORT void DebtAnalysisReport() noexcept;
/// Calculator report for calculator kind 1..7.
KORVIRPS_EXPORT void CalcManagerReport(int kind) noexcept;
/// Blank worksheet to fill in by hand.
KORVIRPS_EXPORT void PrintMvnWorkSheet() noexcept;
/// Printout of a window: its caption and an image of its client area.
KORVIRPS_EXPORT void PrintScreenReport(const QString& caption, const QImage& image) noexcept;
