// Every document the reader accepts, taken through the engines the plan and
// analysis screens run on it: the minimum-payment plan, the zero-pledge and
// pledged accelerated plans, Dial-A-Date searches and the four scenarios of
// every debt. Nothing here may overflow, hang or break the plans' own rules.
#include "planner/core/AnalysisFile.h"
#include "planner/core/KorviItState.h"
#include "planner/core/PlanDocument.h"
#include "planner/core/PledgeSearch.h"
#include "planner/core/Scenarios.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Far below the program's bound, so one input stays quick even through a
// search of a few hundred attempts; runaway figures run away within it too.
constexpr int kMonthBound = 120;

// The attempts one search may make: its own limit, the fall-back's doubling
// and a bisection over the 31 bits of the pledge range, with room to spare.
constexpr int kMostAttempts = km::MaxPledgeAttempts + 32 + 64;

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

struct Panels : km::ScenarioProgress {
    void ShowScenario(
        km::Scenario, const km::TScenarioResult& running, const km::TScenarioPanelTexts&, bool) override
    {
        Check(running.Months >= 0 && running.Months <= kMonthBound);
    }
};

void RunPlanScreen(km::TKorviItState& s)
{
    km::PlanProgress shown; // texts built as for the screen, then dropped
    s.ComputeSituation();
    km::TPayoffEngine& e = s.Engine;
    e.Progress = &shown;
    e.ResetPlanResults();

    e.CalcMinimumPaymentPlan(s.WorkPlan, s.DebtCount, kMonthBound);
    Check(e.MinPlanMonths >= 0 && e.MinPlanMonths <= kMonthBound);
    Check(e.MinPlanYears * 12 + e.MinPlanRemMonths == e.MinPlanMonths);
    Check(s.DebtCount == 0 || e.MinPlanMonths >= 1);
    Check(e.MinPlanPaysOff || e.MinPlanMonths == kMonthBound);
    e.FreeMonthList();

    s.OriginalPledge = s.CurrentPledge = s.WorkPlan.PledgeMoney();
    s.WorkPlan.SetPledgeMoney(0);
    e.CalcAcceleratedPlan(s.WorkPlan, true, kMonthBound);
    s.ZeroPledgeMonths = e.AccelMonths;
    s.WorkPlan.SetPledgeMoney(s.OriginalPledge);
    e.FreeMonthList();
    e.CalcAcceleratedPlan(s.WorkPlan, false, kMonthBound);
    Check(e.AccelMonths >= 0 && e.AccelMonths <= kMonthBound);
    Check(e.MonthList.size() == static_cast<std::size_t>(e.AccelMonths));
    Check(e.AccelPaysOff || e.AccelMonths == kMonthBound);

    // Dial-A-Date as the dialog offers it: from one month up to the zero-pledge plan's.
    const int targets[] = { 1, std::max(2, s.ZeroPledgeMonths / 2), std::max(2, s.ZeroPledgeMonths - 1) };
    for (int target : targets) {
        const double upper = km::PledgeUpperBound(s.WorkPlan, s.DebtCount, s.TotalBalance, s.TotalPayments);
        Check(upper >= 0 && upper <= km::kMaxPledgeMoney);
        const km::PledgeSearchResult r = km::FindPledgeForMonths(target, upper, [&](double pledge) {
            Check(pledge >= 0 && pledge <= km::kMaxPledgeMoney);
            s.WorkPlan.SetPledgeMoney(pledge);
            e.FreeMonthList();
            e.CalcAcceleratedPlan(s.WorkPlan, false, kMonthBound);
            return e.AccelMonths;
        });
        Check(r.Attempts >= 1 && r.Attempts <= kMostAttempts);
        Check(r.Pledge == std::floor(r.Pledge) && r.Months == e.AccelMonths);
        Check(r.Outcome != km::PledgeSearchOutcome::Exact || r.Months == std::max(target, 1));
    }
}

void RunAnalysisScreen(const km::TPlanRecord& plan, int count)
{
    Panels panels;
    for (int slot = 1; slot <= count; ++slot) {
        (void)km::RecordPanelTexts(plan, slot, count, '$');
        const km::TScenarioDebt debt = km::ScenarioDebt(plan, slot);
        const km::TScenarioResult minimum = km::CalcMinimumScenario(debt, &panels, kMonthBound);
        Check(minimum.Months >= 1 && minimum.Months <= kMonthBound);
        Check(minimum.PaysOff || minimum.Months == kMonthBound);
        for (int plus : { km::PlusAmountStep, 20 * km::PlusAmountStep }) {
            for (const km::TScenarioResult& r :
                { km::CalcMinimumPlusScenario(debt, plus, minimum, &panels, kMonthBound),
                    km::CalcConstantPlusScenario(debt, plus, minimum, &panels, kMonthBound) })
                Check(r.PaysOff || r.Months == kMonthBound);
        }
        const km::TScenarioResult constant = km::CalcConstantScenario(debt, minimum, &panels, kMonthBound);
        Check(constant.PaysOff || constant.Months == kMonthBound);
        Check(constant.SavedKnown == minimum.PaysOff);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<km::TPlanRecord> record = km::ParsePlanDocument(data, size);
    if (!record)
        return 0;
    // The main window's lists leave a month of 1..12 and a year they offer.
    if (record->StartMonth() < 1 || record->StartMonth() > 12)
        record->SetStartMonth(1);
    if (record->StartYear() < 1990 || record->StartYear() > 2100)
        record->SetStartYear(2024);

    km::TKorviItState s;
    s.Open(*record);
    RunPlanScreen(s);
    RunAnalysisScreen(*record, s.DebtCount);
    return 0;
}
