// The Debt Repayment Plan screen's state: the working and original plans,
// the totals, the pledge and strategy in use and at opening, and the payoff
// engine with its results. One object, shared by the screen, the engine runs,
// the Dial-A-Date search and the report file writers.
#pragma once

#include "planner/core/PayoffEngine.h"
#include "planner/core/PlanRecord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace km {

struct TKorviItState {
    TPlanRecord WorkPlan {}; // rows in the order of the strategy in use; its pledge drives the engine
    TPlanRecord OriginalPlan {}; // as received, never changed
    int PlanStartMonth = 1;
    int PlanStartYear = 0;
    int DebtCount = 0;
    std::int32_t TotalBalance = 0; // Round(sum of the balances)
    std::int32_t TotalPayments = 0; // sum of Round(payment)
    std::int32_t MonthlyBudget = 0; // TotalPayments + Round(pledge) at opening
    double OriginalPledge = 0;
    double CurrentPledge = 0;
    std::uint8_t OriginalStrategy = 0;
    std::uint8_t CurrentStrategy = 0;
    int AlternatePledge = 0;
    bool UpdateMainScreen = false;
    int TargetMonths = 0;
    int ZeroPledgeMonths = 0;
    TPayoffEngine Engine;

    /// Both plans := plan; start month and year from it.
    void Open(const TPlanRecord& plan);
    /// The situation figures: DebtCount, PlanStartMonth, the three totals; the
    /// engine's start and total balance follow.
    void ComputeSituation();
    /// Rows 1..DebtCount of WorkPlan := those of OriginalPlan (Custom Arrangement).
    void RestoreOriginalOrder();
    /// Re-orders WorkPlan's rows for a strategy, from their current order, and
    /// carries each creditor's minimum-plan interest with it; sets the
    /// strategy fields. The minimum plan's shown results do not change.
    void ReorderForStrategy(std::uint8_t strategy);

    bool PledgeChanged() const { return OriginalPledge != CurrentPledge; }
    bool StrategyChanged() const { return OriginalStrategy != CurrentStrategy; }
};

/// The situation panel's short strategy name: "APR", "Quick", "Custom", ...
std::string StrategyShortName(int strategy);

/// The decimal digits of a caption read as one number ("$12,345" gives 12345;
/// a minus sign is dropped). No digits give 0; too many digits the largest int.
/// 64 bits, as the totals on the screen may pass the 32-bit range.
std::int64_t GetCaptionValueAsInt(std::string_view text);

/// The closing question for the changes made on the screen; empty when
/// neither the pledge nor the strategy differs from the opening.
std::string ClosingQuestion(const TKorviItState& state, char currencySymbol);

} // namespace km
