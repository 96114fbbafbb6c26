// The payoff engine: the minimum-payment plan (every debt on its own) and the
// accelerated plan (pledge money and freed payments go to the first unfinished
// debt in strategy order), with the month-by-month list the schedule files are
// written from. Results live in one TPayoffEngine object owned by the plan
// screen; progress goes to an observer that paints the panels.
#pragma once

#include "common/Dates.h"
#include "planner/core/MonthRecord.h"
#include "planner/core/PlanRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace km {

inline constexpr int MaxDebts = kMaxCreditors;
inline constexpr int MinimumPanelRefresh = 36;
inline constexpr int AcceleratedPanelRefresh = 7;
/// No plan runs longer than this (1,000 years); one that would is reported as
/// not paid off within it instead of running, and growing its month list, for
/// ever. Every card the creditor dialog accepts at an APR above 0 that pays off
/// at all does so within about 11,300 months; zero-rate and near-zero-rate loans
/// of the largest balances can take up to 1,431,656 months, whose month list
/// (248 bytes a month, twice for each Dial-A-Date attempt) would not be cheap.
/// At this bound the list stays under 3 MB and every step of the plan and
/// analysis screens, a plan that never ends included, well under 100 ms.
inline constexpr int MaxPlanMonths = 12000;
/// MaxPlanMonths in years, for the texts that name the bound.
inline constexpr int MaxPlanYears = MaxPlanMonths / 12;
/// What a panel shows for a figure that would rest on a plan cut off at the bound.
inline constexpr const char* UnknownFigureText = "unknown";

/// The six texts of the minimum-payment panel (MP_...).
struct TMinimumPanelTexts {
    std::string DebtFreeDate; // PlanMonthLabel(MinPlanMonths)
    std::string MonthsRequired; // plain number
    std::string Yr; // MinPlanYears, plain
    std::string Mo; // MinPlanRemMonths, plain
    std::string InterestPaid; // FormatCurrencyInt(MinPlanInterest)
    std::string MoneyPaid; // FormatCurrencyInt(MinPlanMoney)
};

/// The four running texts of the accelerated panel (FPP_...).
struct TAcceleratedPanelTexts {
    std::string DebtFreeDate; // PlanMonthLabel(m)
    std::string MonthsRequired; // FormatThousands(m)
    std::string InterestPaid; // FormatCurrencyInt(interest so far / AccelInterest at the end)
    std::string MoneyPaid; // FormatCurrencyInt(money paid so far)
};

/// The final texts of the accelerated panel: the four running ones plus the
/// comparison with the minimum-payment plan.
struct TAcceleratedFinalTexts : TAcceleratedPanelTexts {
    std::string MoneySaved; // FormatCurrencyInt(MinPlanMoney - money paid)
    std::string YrSaved; // (MinPlanMonths - AccelMonths) div 12, plain, may be negative
    std::string MoSaved; // (MinPlanMonths - AccelMonths) mod 12, plain, may be negative
    bool PaysOff = true; // false: the plan was stopped at MaxPlanMonths
};

/// The debt-free date of a plan cut off at MaxPlanMonths: only that it lies
/// after the year before the first month past the bound ("after 3023").
std::string BeyondBoundDateText(int startMonth, int startYear);
/// The months of a plan cut off at the bound: "over 12000", or "over 12,000" grouped.
std::string BeyondBoundMonthsText(bool grouped);

/// Receives the engine's progress; the plan screen paints and repaints the
/// panels at once, tests record the calls. Every method defaults to nothing.
class PlanProgress {
public:
    virtual ~PlanProgress() = default;
    /// After a debt's first month, after every 36th month of a debt, and once after the last debt.
    virtual void ShowMinimumPanel(const TMinimumPanelTexts&) { }
    /// Every 7th month of a displayed accelerated run.
    virtual void ShowAcceleratedProgress(const TAcceleratedPanelTexts&) { }
    /// Once at the end of a displayed accelerated run.
    virtual void ShowAcceleratedFinal(const TAcceleratedFinalTexts&) { }
};

// MonthAbbrev ("Jan".."Nov" for 1..11, "Dec" for 0 and 12) is in common/Dates.h.
/// The month of the plan's n-th payments, e.g. "Mar  2024"; n = 0 is the month before the start.
std::string PlanMonthLabel(int n, int startMonth, int startYear);

/// The engine's inputs from the plan screen, its results, work arrays and month list.
class TPayoffEngine {
public:
    // Inputs the plan screen sets before the first run.
    int PlanStartMonth = 1; // 1..12
    int PlanStartYear = 0;
    std::int32_t TotalBalance = 0; // Round(sum of the balances)
    char CurrencySymbol = '$';
    PlanProgress* Progress = nullptr; // may be null: nothing is shown

    // Results of the minimum-payment plan.
    int MinPlanMonths = 0;
    int MinPlanYears = 0;
    int MinPlanRemMonths = 0;
    std::int64_t MinPlanInterest = 0; // 64 bits: 30 large debts pass the 32-bit range
    std::int64_t MinPlanMoney = 0;
    std::array<double, MaxDebts + 1> MinPlanDebtInterest {}; // exact sum of each debt's cents, 1..30
    double MinPlanFinalInterest = 0;
    int MinPlanFinalMonths = 0;
    bool MinPlanPaysOff = true; // false: some debt was stopped at MaxPlanMonths
    /// Per debt, 1..30: false when that debt was stopped at MaxPlanMonths, so
    /// its MinPlanDebtInterest is only what the months within the bound cost.
    std::array<bool, MaxDebts + 1> MinPlanDebtPaysOff {};

    // Results of the accelerated plan.
    int AccelMonths = 0;
    double AccelInterest = 0; // money paid - TotalBalance, a whole-dollar value
    std::int64_t AccelMoneyPaid = 0; // the figure the FPP_MoneyPaid panel shows
    bool AccelPaysOff = true; // false: stopped at MaxPlanMonths with money still owed

    // Work arrays of the accelerated plan, slots 1..30.
    std::array<double, MaxDebts + 1> PrevBalance {};
    std::array<double, MaxDebts + 1> WorkBalance {};
    std::array<double, MaxDebts + 1> ScheduledPayment {};
    std::array<double, MaxDebts + 1> PaidThisMonth {};

    /// Month 1 first; holds the months of the last accelerated run (callers free it before a run).
    std::vector<TMonthRecord> MonthList;

    /// Minimum-payment plan of the first debtCount debts of workPlan; sets every MinPlan result.
    /// monthBound is MaxPlanMonths in the program; the fuzz target passes a smaller one to stay
    /// quick (the cut-off texts still name MaxPlanMonths).
    void CalcMinimumPaymentPlan(const TPlanRecord& workPlan, int debtCount, int monthBound = MaxPlanMonths);
    /// Accelerated plan with workPlan's PledgeMoney and PlanType; appends to MonthList;
    /// shows progress and final figures unless calcOnly. monthBound as above.
    void CalcAcceleratedPlan(const TPlanRecord& workPlan, bool calcOnly, int monthBound = MaxPlanMonths);
    /// Empties the month list.
    void FreeMonthList();
    /// Zeroes the four work arrays.
    void ClearPayoffArrays();
    /// Start of a showing: minimum-plan figures 0, work arrays cleared, month list emptied
    /// (the screen zeroes its own AlternatePledge).
    void ResetPlanResults();
    /// PlanMonthLabel with this engine's start month and year.
    std::string PlanMonthLabel(int n) const;
};

} // namespace km
