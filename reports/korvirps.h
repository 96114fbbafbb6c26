// The report library's exported procedures. Each previews its report in the
// library's own print-preview window and returns when that window has closed.
#pragma once

#include <QImage>
#include <QString>

#if defined(KORVIRPS_BUILDING)
#define KORVIRPS_EXPORT __attribute__((visibility("default")))
#else
#define KORVIRPS_EXPORT
#endif

/// Monthly payment schedule (false) or monthly balance report (true).
KORVIRPS_EXPORT void PmtBalReport(bool balances);
/// Payoff summary.
KORVIRPS_EXPORT void SummaryReport();
/// Analysis of one debt.
KORVIRPS_EXPORT void DebtAnalysisReport();
/// Calculator report for calculator kind 1..7.
KORVIRPS_EXPORT void CalcManagerReport(int kind);
/// Blank worksheet to fill in by hand.
KORVIRPS_EXPORT void PrintMvnWorkSheet();
/// Printout of a window: its caption and an image of its client area.
KORVIRPS_EXPORT void PrintScreenReport(const QString& caption, const QImage& image);
