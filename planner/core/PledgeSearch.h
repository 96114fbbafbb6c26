// The Dial-A-Date search: the smallest whole-dollar pledge with which the
// accelerated plan takes exactly the chosen number of months. Each attempt is
// a callback, so the plan screen can run it with its display on and tests and
// benchmarks can run it bare.
#pragma once

#include "planner/core/PlanRecord.h"

#include <cstdint>
#include <functional>

namespace km {

/// The bisection on fractional pledges stops once the gap is this or less.
inline constexpr double DialNarrowGap = 9;
/// Attempts the search makes before it gives up looking for an exact pledge.
inline constexpr int MaxPledgeAttempts = 200;

/// Runs the accelerated plan with the pledge (stored into the plan record
/// first) and returns its month count (AccelMonths).
using PledgeAttempt = std::function<int(double pledge)>;

enum class PledgeSearchOutcome {
    Exact, // the smallest whole-dollar pledge whose plan takes exactly the target
    Shorter, // no whole-dollar pledge gives the target: the smallest whose plan takes fewer months
    OutOfReach, // not even the upper bound reaches the target (a Deferred plan aiming at 1 month)
};

struct PledgeSearchResult {
    double Pledge = 0; // whole dollars; the last attempt ran with it
    int Months = 0; // the months of that attempt
    int Attempts = 0;
    int TargetMonths = 0; // as the search leaves it: N + 1 for N > 1, else N
    PledgeSearchOutcome Outcome = PledgeSearchOutcome::Exact;
};

/// First month's interest S = sum of balance x APR / 1200 of the first debtCount debts, unrounded.
double FirstMonthInterest(const TPlanRecord& plan, int debtCount);
/// Upper bound H = Trunc(totalBalance + S - totalPayments) + 1, held within
/// 0..kMaxPledgeMoney.
double PledgeUpperBound(
    const TPlanRecord& plan, int debtCount, std::int32_t totalBalance, std::int32_t totalPayments);
/// Finds the pledge for targetMonths (at least 1) by attempts; always ends within
/// MaxPledgeAttempts plus a bisection, and its last attempt is the pledge returned.
/// No attempt gets a pledge below 0 or above kMaxPledgeMoney (nor upperBound).
PledgeSearchResult FindPledgeForMonths(int targetMonths, double upperBound, const PledgeAttempt& attempt);

} // namespace km
