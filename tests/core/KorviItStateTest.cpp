/*
 * Tests TKorviItState: opening a plan record, ComputeSituation's rounded totals, caption parsing,
 * strategy names and reordering, the closing question, and the summary files. Plan() fills a TPlan
 * and returns its packed record. Open and ComputeSituation come first, because ComputeSituation
 * passes the total and start date on to Engine. For the summary files, ShownTexts copies the panel
 * texts the engine reports into the state's Shown. The minimum plan then runs before the
 * accelerated plan, and BuildSummaryFiles reads the stored texts.
 */
#include "planner/core/KorviItState.h"
#include "tests/support/TwoLoanPlan.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace km;

namespace {

// Creditors fill slots from 1 upward, each with APR 10 and its payment also used as the minimum.
// PackPlanRecord runs last, so the returned record holds every field set above.
TPlanRecord Plan(std::initializer_list<std::pair<double, double>> balancePayment, double pledge)
{
    TPlan p;
    p.StartMonth = 3;
    p.StartYear = 2024;
    p.PledgeMoney = pledge;
    int i = 0;
    for (auto [balance, payment] : balancePayment) {
        ++i;
        p.CreditorNames[i] = "c" + std::to_string(i);
        p.CreditorBalance[i] = balance;
        p.CreditorPayment[i] = payment;
        p.CreditorMinPayment[i] = payment;
        p.CreditorApr[i] = 10;
    }
    p.CreditorCount = i;
    p.PackPlanRecord();
    return p.PlanRecord;
}

TEST(KorviItState, SituationTotalsRoundTiesToEven)
{
    TKorviItState s;
    // Balances: 1000.25 + 0.25 + 9.5 = 1010.0. Payments: 100.5 → 100 and 101.5 → 102 (ties to
    // even), 20.49 → 20, giving 222. The 50.5 pledge rounds to 50, so the budget is 272.
    s.Open(Plan({ { 1000.25, 100.5 }, { 0.25, 101.5 }, { 9.5, 20.49 } }, 50.5));
    s.ComputeSituation();
    EXPECT_EQ(s.DebtCount, 3);
    EXPECT_EQ(s.TotalBalance, 1010); // 1010.0 summed, rounded once
    EXPECT_EQ(s.TotalPayments, 100 + 102 + 20); // each payment rounded on its own
    EXPECT_EQ(s.MonthlyBudget, 222 + 50);
    EXPECT_EQ(s.Engine.TotalBalance, 1010);
    EXPECT_EQ(s.Engine.PlanStartMonth, 3);
    EXPECT_EQ(s.Engine.PlanStartYear, 2024);
}

TEST(KorviItState, TotalPaymentsIsThePlainSumOfTheRoundedPayments)
{
    // A document may hold negative payments: the total is their plain sum,
    // held only at the int32 range, and the budget follows it.
    const struct {
        double payment1, payment2;
        std::int32_t payments;
    } cases[] = {
        { 50, -100, -50 },
        { -0.5, -1.5, -2 }, // each rounded, ties to even: -0 and -2
        { 2e9, 2e9, 2147483647 },
        { -2e9, -2e9, -2147483647 - 1 },
    };
    // A fresh state per case. In the third case 2e9 + 2e9 passes the int32 maximum and stays at
    // 2147483647; adding the pledge of 20 is held there too.
    for (const auto& c : cases) {
        TKorviItState s;
        s.Open(Plan({ { 500, c.payment1 }, { 800, c.payment2 } }, 20));
        s.ComputeSituation();
        EXPECT_EQ(s.TotalPayments, c.payments) << c.payment1;
        // The clamp is done in 64 bits, so the expected value cannot itself overflow.
        EXPECT_EQ(s.MonthlyBudget, std::clamp<long long>(c.payments + 20LL, -2147483648LL, 2147483647LL))
            << c.payment1;
    }
}

TEST(KorviItState, CaptionValueKeepsOnlyDigits)
{
    struct Case {
        const char* text;
        std::int64_t value;
    };
    // Every character but a digit is dropped, the minus sign included. No digits gives 0, and more
    // digits than int64 holds gives INT64_MAX.
    const Case cases[] = {
        { "$12,345", 12345 },
        { "\xA3"
          "1,000",
            1000 },
        { "-17", 17 },
        { "1,000", 1000 },
        { "over 6,000", 6000 },
        { "$", 0 },
        { "", 0 },
        // Totals past the 32-bit range read back whole (the charts draw them).
        { "$6,495,779,679", 6495779679LL },
        { "99999999999", 99999999999LL },
        { "99999999999999999999999", INT64_MAX },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCaptionValueAsInt(c.text), c.value) << c.text;
}

TEST(KorviItState, ShortStrategyNames)
{
    const char* const names[] = { "APR", "Quick", "Custom", "LowBal", "HiBal", "LowPmt", "HiPmt" };
    // Index i is the strategy number, so 2 is Custom and 3 is LowBal below.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(StrategyShortName(i), names[i]);
}

TEST(KorviItState, RestoringTheCustomOrderCopiesRowsBack)
{
    TKorviItState s;
    // Balances 500, 100 and 300 sort as c2, c3, c1 when the lowest comes first.
    s.Open(Plan({ { 500, 50 }, { 100, 40 }, { 300, 30 } }, 0));
    s.ComputeSituation();
    s.ReorderForStrategy(3); // lowest balance first
    EXPECT_EQ(s.WorkPlan.CreditorName(1), "c2");
    EXPECT_EQ(s.WorkPlan.CreditorName(3), "c1");
    // Choosing 2 copies every row back from OriginalPlan instead of sorting again.
    s.ReorderForStrategy(2);
    EXPECT_EQ(s.WorkPlan.PayoffStrategy(), 2);
    EXPECT_EQ(s.CurrentStrategy, 2);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(s.WorkPlan.CreditorName(i), s.OriginalPlan.CreditorName(i));
        EXPECT_EQ(s.WorkPlan.CreditorBalance(i), s.OriginalPlan.CreditorBalance(i));
    }
}

TEST(KorviItState, NoQuestionWithoutAChange)
{
    TKorviItState s;
    s.OriginalPledge = s.CurrentPledge = 250.75;
    s.OriginalStrategy = s.CurrentStrategy = 2;
    EXPECT_EQ(ClosingQuestion(s, '$'), "");
    // The comparison uses the exact amounts, but the text drops the cents: 250.75 and 250.5 both
    // show as $250. The trailing spaces are part of the expected text.
    s.CurrentPledge = 250.5; // the same whole dollars, still a change
    EXPECT_EQ(ClosingQuestion(s, '$'),
        "The following change has been made:\n\nCurrent Pledge Money:  $250\nOriginal Pledge Money:  $250\n\n"
        "Would you like to update the Main Screen with these new changes?       \n");
}

} // namespace

namespace {

// Keeps the texts the engine reports, as the plan screen does when it shows them.
class ShownTexts : public PlanProgress {
public:
    // Holds a reference, so the state must outlive this object.
    explicit ShownTexts(TKorviItState& s)
        : m_s(s)
    {
    }
    void ShowMinimumPanel(const TMinimumPanelTexts& t) override { m_s.Shown.Minimum = t; }
    void ShowAcceleratedFinal(const TAcceleratedFinalTexts& t) override { m_s.Shown.Accelerated = t; }

private:
    TKorviItState& m_s;
};

} // namespace

TEST(KorviItState, SummaryFilesCarryTheTextsShownLast)
{
    TKorviItState s;
    s.Open(kmtest::TwoLoanPlan());
    s.ComputeSituation();
    ShownTexts shown(s);
    // Progress points at a local object, and both last until the end of the test.
    s.Engine.Progress = &shown;
    // The minimum plan runs first so that the accelerated final texts can show savings against it.
    // In the expected list, $1,209 − $1,197 = $12 and 11 − 8 = 3 months.
    s.Engine.CalcMinimumPaymentPlan(s.WorkPlan, s.DebtCount);
    s.Engine.CalcAcceleratedPlan(s.WorkPlan, false);
    // These two texts are set directly and appear unchanged as the second and third lines of Info.
    s.Shown.PledgeMoney = "$0";
    s.Shown.StartMonth = "Nov  2024";

    const SummaryFileSet f = BuildSummaryFiles(SummaryInputFromState(s, '$'));
    const std::vector<std::string> expected { "Payoff Strategy:  Annual Percentage Rate", "Pledge Money:  $0",
        "Start Month:  Nov  2024", "Sep  2025", "$59", "$1,209", "11", "Jun  2025", "$47", "$1,197", "8",
        "$12", "3", " 3 Mos", "$160", "59", "47", "11", "8" };
    EXPECT_EQ(f.Info, expected);
    EXPECT_EQ(f.Names, (std::vector<std::string> { "debt 1", "debt 2" }));
}
