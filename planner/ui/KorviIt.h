// Debt Repayment Plan screen entry.
#pragma once

class QWidget;

namespace km {
struct TPlanRecord;

/// Shows the plan screen modally over the plan; when the user accepts the
/// changes on closing, writes the pledge money and strategy back into plan.
void ShowRepaymentPlan(TPlanRecord& plan, QWidget* parent = nullptr);
} // namespace km
