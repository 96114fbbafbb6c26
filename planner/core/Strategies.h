// The seven payoff strategies and the sorts that put the creditor slots of a
// plan record into a strategy's order (the order in which the accelerated plan
// pays the debts off).
#pragma once

#include "planner/core/PlanRecord.h"

#include <array>
#include <string_view>

namespace km {

/// The number of strategies: every list of them and every bound on an index.
constexpr int kStrategyCount = 7;

enum PayoffStrategyIndex : int {
    StrategyApr = 0,
    StrategyQuickElimination = 1,
    StrategyCustom = 2,
    StrategyLowestBalance = 3,
    StrategyHighestBalance = 4,
    StrategyLowestPayment = 5,
    StrategyHighestPayment = 6,
};

/// The names as the lists show them: the main window's strategy list, the
/// Change Payoff Strategy dialog and the strategy line of info.sum.
inline constexpr std::array<std::string_view, kStrategyCount> StrategyListNames {
    "Annual Percentage Rate",
    "Quick Elimination",
    "Custom Arrangement",
    "Lowest Balance First",
    "Highest Balance First",
    "Lowest Payment First",
    "Highest Payment First",
};

/// The names table read by the plan screen's closing question; entry 2 is
/// one character short, and stays so.
inline constexpr std::array<std::string_view, kStrategyCount> StrategyNames {
    "Annual Percentage Rate",
    "Quick Elimination",
    "Custom Arrangemen",
    "Lowest Balance First",
    "Highest Balance First",
    "Lowest Payment First",
    "Highest Payment First",
};

/// Exchanges slots row - 1 and row (2 <= row <= 30, else std::out_of_range):
/// the names (length byte and at most 12 characters; the bytes after a name
/// stay in their slot), the five Real6 values byte for byte and the types.
void SwapCreditorRows(TPlanRecord& plan, int row);

// Each sort orders slots 1..CreditorCount in place, stably, by exact
// comparison of the stored values; the header and the other slots stay as
// they are. A count below 2 sorts nothing.
void SortByApr(TPlanRecord& plan); // APR high to low, then ratio high to low
void SortByPayoffSpeed(TPlanRecord& plan); // ratio high to low
void SortByLowestBalance(TPlanRecord& plan); // balance low to high, then ratio high to low
void SortByHighestBalance(TPlanRecord& plan); // balance high to low, then APR, ratio
void SortByLowestPayment(TPlanRecord& plan); // payment low to high, then ratio high to low
void SortByHighestPayment(TPlanRecord& plan); // payment high to low, then APR, ratio

/// Runs the sort of a strategy index; 2 (Custom Arrangement) and values
/// outside 0..6 leave the record as it is.
void SortByStrategy(TPlanRecord& plan, int strategy);

} // namespace km
