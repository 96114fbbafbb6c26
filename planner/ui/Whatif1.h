// Financial Analysis screen entry.
#pragma once

class QWidget;

namespace km {
struct TPlanRecord;

/// Shows the analysis of the creditor in slot index (1-based) of plan, modally.
void ShowFinancialAnalysis(int index, const TPlanRecord& plan, QWidget* parent = nullptr);
} // namespace km
