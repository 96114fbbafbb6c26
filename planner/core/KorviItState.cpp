/*
 * Holds the plan screen's state logic. Open copies one plan into both the working and the original
 * record. ComputeSituation then derives the debt count and the rounded totals and passes the start
 * and total balance to the engine. ReorderForStrategy needs that DebtCount: it sorts or restores
 * the rows and reruns the minimum plan off screen so the per-debt results follow their creditors.
 * The free functions turn a state into panel names, caption numbers, the closing question and the
 * summary input.
 */
#include "planner/core/KorviItState.h"

#include "common/TextHelpers.h"
#include "planner/core/EngineMath.h"
#include "planner/core/Strategies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace km {

void TKorviItState::Open(const TPlanRecord& plan)
{
    OriginalPlan = plan;
    WorkPlan = plan;
    PlanStartMonth = plan.StartMonth();
    PlanStartYear = plan.StartYear();
}

void TKorviItState::ComputeSituation()
{
    // Held to 0..kMaxCreditors so every loop over rows 1..DebtCount stays within the record's
    // slots.
    DebtCount = std::clamp(static_cast<int>(WorkPlan.CreditorCount()), 0, kMaxCreditors);
    PlanStartMonth = WorkPlan.StartMonth();
    const std::int32_t pledge = RoundToInt32(WorkPlan.PledgeMoney());
    double balance = 0;
    long long payments = 0;
    for (int i = 1; i <= DebtCount; ++i) {
        balance += WorkPlan.CreditorBalance(i);
        // Each payment is rounded before it is added: payments 0.50 and 0.50 total 0, where
        // rounding their sum would give 1.
        payments += RoundToInt32(WorkPlan.CreditorPayment(i));
    }
    // The balances are summed unrounded and rounded once, unlike the payments.
    TotalBalance = RoundToInt32(balance);
    // The plain sum, negative payments included; only held at the int32 range.
    TotalPayments = static_cast<std::int32_t>(std::clamp<long long>(
        payments, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    // Added in 64 bits, so a TotalPayments already at the int32 maximum plus a positive pledge
    // stops at the maximum instead of wrapping.
    MonthlyBudget
        = static_cast<std::int32_t>(std::clamp<long long>(static_cast<long long>(TotalPayments) + pledge,
            std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    // The engine reads these inputs in its runs, so they are set only after the totals are known.
    Engine.PlanStartMonth = PlanStartMonth;
    Engine.PlanStartYear = PlanStartYear;
    Engine.TotalBalance = TotalBalance;
}

void TKorviItState::RestoreOriginalOrder()
{
    auto copy = [this](std::size_t at, std::size_t size) {
        // Raw byte copies, so each field comes back exactly as it was received.
        std::memcpy(&WorkPlan.Bytes[at], &OriginalPlan.Bytes[at], size);
    };
    // Only rows 1..DebtCount are restored; rows above it keep whatever WorkPlan holds.
    for (int i = 1; i <= DebtCount; ++i) {
        const std::size_t slot = TPlanRecord::SlotIndex(i);
        copy(TPlanRecord::kNames + slot * TPlanRecord::kNameSlotSize, TPlanRecord::kNameSlotSize);
        // The five six-byte real fields of the row; the name slot and type byte are copied
        // separately.
        for (std::size_t field : { TPlanRecord::kApr, TPlanRecord::kBalance, TPlanRecord::kPayment,
                 TPlanRecord::kMinPayment, TPlanRecord::kPaymentRatio })
            copy(TPlanRecord::Real6Offset(field, i), 6);
        copy(TPlanRecord::kType + slot, 1);
    }
}

void TKorviItState::ReorderForStrategy(std::uint8_t strategy)
{
    CurrentStrategy = strategy;
    // Custom means the opening order, so the original rows are copied back rather than sorted.
    if (strategy == StrategyCustom)
        RestoreOriginalOrder();
    else
        SortByStrategy(WorkPlan, strategy);
    WorkPlan.SetPayoffStrategy(strategy);

    // Each debt's minimum-plan interest depends on that debt alone, so running
    // the minimum plan again on the new order, off screen, moves every entry
    // with its creditor without touching the figures the screen shows.
    TPayoffEngine scratch;
    // The scratch engine has no Progress observer, so nothing is painted; only the two per-debt
    // arrays are taken, and Engine's totals and months stay as shown.
    scratch.CalcMinimumPaymentPlan(WorkPlan, DebtCount);
    Engine.MinPlanDebtInterest = scratch.MinPlanDebtInterest;
    Engine.MinPlanDebtPaysOff = scratch.MinPlanDebtPaysOff;
}

std::string StrategyShortName(int strategy)
{
    static const char* const names[kStrategyCount]
        = { "APR", "Quick", "Custom", "LowBal", "HiBal", "LowPmt", "HiPmt" };
    // An index outside the table gives an empty name.
    return strategy >= 0 && strategy < kStrategyCount ? names[strategy] : "";
}

std::int64_t GetCaptionValueAsInt(std::string_view text)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (char c : text) {
        // Commas, currency signs and a minus sign are all skipped.
        if (c < '0' || c > '9')
            continue;
        const int digit = c - '0';
        // Overflow check before multiplying. For example, with value 922337203685477580, a digit
        // of 7 gives exactly the largest int64, while a digit of 8 returns the largest.
        if (value > (largest - digit) / 10)
            return largest;
        value = value * 10 + digit;
    }
    return value;
}

std::string ClosingQuestion(const TKorviItState& s, char currencySymbol)
{
    const bool pledge = s.PledgeChanged();
    const bool strategy = s.StrategyChanged();
    // Nothing changed: an empty text, and no question is asked.
    if (!pledge && !strategy)
        return {};
    auto name = [](std::uint8_t index) {
        return index < StrategyNames.size() ? std::string(StrategyNames[index]) : std::string();
    };
    // The pledges are cut toward zero to whole dollars before formatting.
    const std::string pledgeLines = "Current Pledge Money:  "
        + FormatCurrencyInt(TruncToInt32(s.CurrentPledge), currencySymbol) + "\n" + "Original Pledge Money:  "
        + FormatCurrencyInt(TruncToInt32(s.OriginalPledge), currencySymbol) + "\n\n";
    const std::string strategyLines = "Current Strategy:  " + name(s.CurrentStrategy) + "\n"
        + "Original Strategy:  " + name(s.OriginalStrategy) + "\n\n";
    // The heading is singular when only one of the two differs.
    std::string text = pledge && strategy ? "The following changes have been made:\n\n"
                                          : "The following change has been made:\n\n";
    if (pledge)
        text += pledgeLines;
    if (strategy)
        text += strategyLines;
    return text + "Would you like to update the Main Screen with these new changes?" + "       \n";
}

SummaryInput SummaryInputFromState(const TKorviItState& s, char currencySymbol)
{
    SummaryInput in;
    in.Strategy = s.CurrentStrategy;
    in.PledgeText = s.Shown.PledgeMoney;
    in.StartMonthText = s.Shown.StartMonth;
    in.MinDebtFreeDate = s.Shown.Minimum.DebtFreeDate;
    in.MinInterestPaid = s.Shown.Minimum.InterestPaid;
    in.MinMoneyPaid = s.Shown.Minimum.MoneyPaid;
    in.MinMonthsRequired = s.Shown.Minimum.MonthsRequired;
    in.AccelDebtFreeDate = s.Shown.Accelerated.DebtFreeDate;
    in.AccelInterestPaid = s.Shown.Accelerated.InterestPaid;
    in.AccelMoneyPaid = s.Shown.Accelerated.MoneyPaid;
    in.AccelMonthsRequired = s.Shown.Accelerated.MonthsRequired;
    in.MoneySaved = s.Shown.Accelerated.MoneySaved;
    in.MinPlanMonths = s.Engine.MinPlanMonths;
    in.AccelMonths = s.Engine.AccelMonths;
    in.MonthlyBudget = s.MonthlyBudget;
    in.MinPlanFinalInterest = s.Engine.MinPlanFinalInterest;
    in.MinPlanFinalMonths = s.Engine.MinPlanFinalMonths;
    in.AccelInterest = s.Engine.AccelInterest;
    in.CurrencySymbol = currencySymbol;
    // A pointer into the state, so the input is valid only while that state lives.
    in.WorkPlan = &s.WorkPlan;
    in.MinPlanDebtInterest = s.Engine.MinPlanDebtInterest;
    in.MinPlanPaysOff = s.Engine.MinPlanPaysOff;
    in.MinPlanDebtPaysOff = s.Engine.MinPlanDebtPaysOff;
    return in;
}

} // namespace km
