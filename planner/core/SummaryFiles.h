// The summary files of the payoff reports: info.sum (19 lines of header texts,
// mostly the plan screen's panel texts as shown) and the six column files with
// one line per creditor of the working plan, in its current order.
#pragma once

#include "planner/core/PlanRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace km {

/// What the summary files are made of: the panel texts as the screen shows
/// them, the engine's figures and the working plan.
struct SummaryInput {
    int Strategy = 0; // strategy in use, 0..6
    std::string PledgeText; // CDS_PledgeMoney, e.g. "$250"
    std::string StartMonthText; // CDS_StartMonth, e.g. "Mar  2024"
    std::string MinDebtFreeDate; // MP_DebtFreeDate
    std::string MinInterestPaid; // MP_InterestPaid
    std::string MinMoneyPaid; // MP_MoneyPaid
    std::string MinMonthsRequired; // MP_MonthsRequired
    std::string AccelDebtFreeDate; // FPP_DebtFreeDate
    std::string AccelInterestPaid; // FPP_InterestPaid
    std::string AccelMoneyPaid; // FPP_MoneyPaid
    std::string AccelMonthsRequired; // FPP_MonthsRequired
    std::string MoneySaved; // FPP_MoneySaved
    int MinPlanMonths = 0;
    int AccelMonths = 0;
    int MonthlyBudget = 0;
    double MinPlanFinalInterest = 0;
    int MinPlanFinalMonths = 0;
    double AccelInterest = 0;
    char CurrencySymbol = '$';
    const TPlanRecord* WorkPlan = nullptr; // rows 1..CreditorCount
    /// Minimum-plan interest of each row of WorkPlan (index 1..30).
    std::array<double, kMaxCreditors + 1> MinPlanDebtInterest {};
    /// False when the minimum plan was cut off at the engine's bound: its
    /// months, interest and the savings against it are not known.
    bool MinPlanPaysOff = true;
    /// Per row of WorkPlan (1..30): false when that debt's minimum plan was cut
    /// off, so its interest is not known.
    std::array<bool, kMaxCreditors + 1> MinPlanDebtPaysOff = [] {
        std::array<bool, kMaxCreditors + 1> all {};
        all.fill(true);
        return all;
    }();
};

/// "Payoff Strategy:  " + the full strategy name ("Custom Arrangement" in full).
std::string SummaryStrategyLine(int strategy);
/// Time saved in words: "2 Yrs 3 Mos", "1 Yr 1 Mo", " 5 Mos", "" ...
std::string TimeSavedText(int years, int months);

struct SummaryFileSet {
    std::vector<std::string> Info; // 19 lines
    std::vector<std::string> Names, Apr, Balance, Payment, MinPayment, Interest;
};

/// The lines of all seven files.
SummaryFileSet BuildSummaryFiles(const SummaryInput& in);

/// Writes info.sum, cname.sum, apr.sum, bal.sum, pmt.sum, min.sum and int.sum
/// into folder (created when missing). Stops at the first file that cannot be
/// written whole and returns false with the error text.
bool WriteSummaryFiles(const std::string& folder, const SummaryInput& in, std::string* error = nullptr);

} // namespace km
