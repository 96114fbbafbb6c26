#include "planner/core/PledgeSearch.h"
#include "planner/core/KorviItState.h"
#include "planner/core/PayoffEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using namespace km;

namespace {

// The plan screen's attempt, bare: store the pledge into the working copy and
// run the accelerated plan on a fresh month list.
class TwoLoanPlan : public testing::Test {
protected:
    void SetUp() override
    {
        ClearPlanRecord(plan);
        plan.SetCreditorCount(2);
        const double debts[2][3] = { { 12, 1000, 100 }, { 0, 150, 60 } };
        for (int i = 1; i <= 2; ++i) {
            plan.SetCreditorApr(i, debts[i - 1][0]);
            plan.SetCreditorBalance(i, debts[i - 1][1]);
            plan.SetCreditorPayment(i, debts[i - 1][2]);
            plan.SetCreditorMinPayment(i, debts[i - 1][2]);
            plan.SetCreditorPaymentRatio(i, debts[i - 1][2] / debts[i - 1][1]);
        }
        engine.TotalBalance = 1150;
    }

    PledgeAttempt Attempt()
    {
        return [this](double pledge) {
            plan.SetPledgeMoney(pledge);
            tried.push_back(plan.PledgeMoney());
            engine.FreeMonthList();
            engine.CalcAcceleratedPlan(plan, true);
            return engine.AccelMonths;
        };
    }

    double UpperBound() { return PledgeUpperBound(plan, 2, 1150, 160); }

    TPlanRecord plan;
    TPayoffEngine engine;
    std::vector<double> tried;
};

TEST_F(TwoLoanPlan, UpperBoundUsesTheUnroundedFirstInterest)
{
    EXPECT_DOUBLE_EQ(FirstMonthInterest(plan, 2), 10.0);
    EXPECT_EQ(UpperBound(), 1001);
}

TEST(PledgeSearch, UpperBoundKeepsExtendedPrecision)
{
    // Each first interest is added to the running sum in extended precision
    // and only the sum is kept as a double; the bound cuts the total without
    // rounding it to a double first. Either slip moves the bound by a dollar.
    const struct {
        double balances[3];
        std::int32_t totalBalance;
        double interest; // S
        double bound; // H
    } cases[] = {
        // 0.7 + 0.2 + 0.1 lands a hair below 1: 120.99999999999999989 cuts to 120.
        { { 84, 24, 12 }, 120, 0.99999999999999988898, 121 },
        // 1/120 + 965/120 + 234/120: two roundings per step would give 9.999999999999998.
        { { 1, 965, 234 }, 1200, 10, 1211 },
    };
    for (const auto& c : cases) {
        TPlanRecord plan;
        ClearPlanRecord(plan);
        plan.SetCreditorCount(3);
        for (int i = 1; i <= 3; ++i) {
            plan.SetCreditorApr(i, 10);
            plan.SetCreditorBalance(i, c.balances[i - 1]);
        }
        EXPECT_EQ(FirstMonthInterest(plan, 3), c.interest) << c.balances[1];
        EXPECT_EQ(PledgeUpperBound(plan, 3, c.totalBalance, 0), c.bound) << c.balances[1];
    }
}

TEST_F(TwoLoanPlan, SmallestWholeDollarPledgeForEachTarget)
{
    struct {
        int months;
        double pledge;
        int attempts;
    } cases[] = {
        { 1, 1001, 1 }, { 2, 423, 19 }, { 3, 231, 15 }, { 4, 135, 18 }, { 5, 77, 13 }, { 6, 38, 13 },
        { 7, 11, 16 }, { 8, 0, -1 }, // the longest plan: ends in the fall-back, any count of attempts
    };
    for (const auto& c : cases) {
        tried.clear();
        const PledgeSearchResult r = FindPledgeForMonths(c.months, UpperBound(), Attempt());
        EXPECT_EQ(r.Pledge, c.pledge) << c.months;
        EXPECT_EQ(r.Months, c.months) << c.months;
        EXPECT_EQ(r.Outcome, PledgeSearchOutcome::Exact) << c.months;
        if (c.attempts > 0) {
            EXPECT_EQ(r.Attempts, c.attempts) << c.months;
        }
        EXPECT_EQ(r.TargetMonths, c.months == 1 ? 1 : c.months + 1) << c.months;
        // The plan left behind is the pledge's own plan.
        EXPECT_EQ(plan.PledgeMoney(), c.pledge) << c.months;
        EXPECT_EQ(engine.AccelMonths, c.months) << c.months;
        EXPECT_EQ(static_cast<int>(tried.size()), r.Attempts);
    }
}

TEST_F(TwoLoanPlan, TargetsNoPledgeReachesEndWithinTheBound)
{
    // Longer than the zero-pledge plan (an out-of-date range): pledge 0 is the best offer.
    PledgeSearchResult r = FindPledgeForMonths(12, UpperBound(), Attempt());
    EXPECT_EQ(r.Pledge, 0);
    EXPECT_EQ(r.Months, 8);
    EXPECT_EQ(r.Outcome, PledgeSearchOutcome::Shorter);
    EXPECT_LE(r.Attempts, MaxPledgeAttempts);

    // A Deferred plan pays no pledge in month 1, so one month is out of reach.
    plan.SetPlanType(1);
    r = FindPledgeForMonths(1, UpperBound(), Attempt());
    EXPECT_EQ(r.Outcome, PledgeSearchOutcome::OutOfReach);
    EXPECT_EQ(r.Pledge, 1001);
    EXPECT_EQ(r.Months, 2);
}

TEST(PledgeSearch, MonthCountsSkippedByOneDollarFallBackToTheNextShorterPlan)
{
    // A made-up plan whose months drop by two for each dollar: 100 - 2p.
    const auto attempt = [](double p) {
        const int months = 100 - 2 * static_cast<int>(std::floor(p));
        return months < 1 ? 1 : months;
    };
    for (int target : { 41, 40, 60 }) {
        const PledgeSearchResult r = FindPledgeForMonths(target, 60, attempt);
        // Smallest whole pledge whose plan takes at most the target.
        const double want = std::ceil((100.0 - target) / 2);
        EXPECT_EQ(r.Pledge, want) << target;
        EXPECT_EQ(r.Months, 100 - 2 * static_cast<int>(want)) << target;
        EXPECT_EQ(r.Outcome, r.Months == target ? PledgeSearchOutcome::Exact : PledgeSearchOutcome::Shorter)
            << target;
        EXPECT_LT(r.Attempts, MaxPledgeAttempts + 64) << target;
    }
}

TEST(PledgeSearch, GivesUpOnAPlanThatIgnoresThePledge)
{
    int calls = 0;
    const PledgeSearchResult r = FindPledgeForMonths(5, 1000, [&](double) {
        ++calls;
        return 50;
    });
    EXPECT_EQ(r.Outcome, PledgeSearchOutcome::OutOfReach);
    EXPECT_EQ(r.Attempts, calls);
    EXPECT_LT(calls, MaxPledgeAttempts + 64);
}

} // namespace

namespace {

// The plan screen's search on a document's plan, from its situation totals on:
// every pledge it tries must be one the plan record and the program can hold.
struct DocumentPlan {
    const char* name;
    double apr, balance, payment;
    int count; // creditors, all alike
    int target;
    PledgeSearchOutcome outcome;
    double pledge;
};

class PledgeSearchOnDocument : public testing::TestWithParam<DocumentPlan> { };

TEST_P(PledgeSearchOnDocument, TriesOnlyPledgesTheProgramAccepts)
{
    const DocumentPlan& c = GetParam();
    TPlan p;
    p.StartMonth = 1;
    p.StartYear = 2024;
    for (int i = 1; i <= c.count; ++i) {
        p.CreditorNames[i] = "d" + std::to_string(i);
        p.CreditorApr[i] = c.apr;
        p.CreditorBalance[i] = c.balance;
        p.CreditorPayment[i] = c.payment;
        p.CreditorMinPayment[i] = c.payment;
        p.CreditorPaymentRatio[i] = c.balance == 0 ? 0 : c.payment / c.balance;
    }
    p.CreditorCount = c.count;
    p.PackPlanRecord();
    TKorviItState s;
    s.Open(p.PlanRecord);
    s.ComputeSituation();

    const double upper = PledgeUpperBound(s.WorkPlan, s.DebtCount, s.TotalBalance, s.TotalPayments);
    EXPECT_GE(upper, 0);
    EXPECT_LE(upper, kMaxPledgeMoney);
    int attempts = 0;
    const PledgeSearchResult r = FindPledgeForMonths(c.target, upper, [&](double pledge) {
        // Past the limit the old search could bisect forever above 2^53.
        if (++attempts > 5000)
            throw std::runtime_error("the search makes no progress");
        EXPECT_GE(pledge, 0);
        EXPECT_LE(pledge, kMaxPledgeMoney);
        s.WorkPlan.SetPledgeMoney(pledge); // throws when the record cannot hold it
        s.Engine.FreeMonthList();
        s.Engine.CalcAcceleratedPlan(s.WorkPlan, true);
        return s.Engine.AccelMonths;
    });
    s.Engine.FreeMonthList();
    EXPECT_EQ(r.Outcome, c.outcome);
    EXPECT_EQ(r.Pledge, c.pledge);
    EXPECT_EQ(s.WorkPlan.PledgeMoney(), c.pledge);
}

INSTANTIATE_TEST_SUITE_P(PledgeSearch, PledgeSearchOnDocument,
    testing::Values(
        // Needs about 5e16 a month for two months: out of reach, the largest pledge offered.
        DocumentPlan {
            "NeedsMoreThanOffered", 12, 1e17, 2e15, 1, 2, PledgeSearchOutcome::OutOfReach, kMaxPledgeMoney },
        // Its first month's interest alone is beyond what a Real6 holds.
        DocumentPlan { "InterestBeyondTheRecord", 3000, 1e38, 1e38, 1, 2, PledgeSearchOutcome::OutOfReach,
            kMaxPledgeMoney },
        // Nothing owed: the bound would be -89; no pledge below 0 is offered.
        DocumentPlan { "NothingOwedOneMonth", 10, 0, 45, 2, 1, PledgeSearchOutcome::OutOfReach, 0 },
        DocumentPlan { "NothingOwedThreeMonths", 10, 0, 45, 2, 3, PledgeSearchOutcome::Shorter, 0 },
        // A large plan within reach still gets its exact pledge.
        DocumentPlan { "LargeWithinReach", 0, 1e9, 1e8, 1, 2, PledgeSearchOutcome::Exact, 400000000 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
