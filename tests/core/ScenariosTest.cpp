#include "planner/core/Scenarios.h"
#include "planner/core/PayoffEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace km;

namespace {

TScenarioDebt Debt(double apr, double balance, double payment, double minPayment)
{
    // Through the plan record, as the screen reads it.
    TPlanRecord plan;
    ClearPlanRecord(plan);
    plan.SetCreditorCount(1);
    plan.SetCreditorApr(1, apr);
    plan.SetCreditorBalance(1, balance);
    plan.SetCreditorPayment(1, payment);
    plan.SetCreditorMinPayment(1, minPayment);
    plan.SetCreditorPaymentRatio(1, payment / balance);
    return ScenarioDebt(plan, 1);
}

struct Call {
    Scenario which;
    TScenarioResult running;
    TScenarioPanelTexts texts;
    bool finished;
};

struct Recorder : ScenarioProgress {
    std::vector<Call> calls;
    void ShowScenario(Scenario which, const TScenarioResult& r, const TScenarioPanelTexts& t, bool f) override
    {
        calls.push_back({ which, r, t, f });
    }
};

struct Four {
    TScenarioResult minimum, minimumPlus, constant, constantPlus;
};

Four RunAll(const TScenarioDebt& d, int plus, ScenarioProgress* progress = nullptr)
{
    Four f;
    f.minimum = CalcMinimumScenario(d, progress);
    f.minimumPlus = CalcMinimumPlusScenario(d, plus, f.minimum, progress);
    f.constant = CalcConstantScenario(d, f.minimum, progress);
    f.constantPlus = CalcConstantPlusScenario(d, plus, f.minimum, progress);
    return f;
}

TEST(Scenarios, TheFourWaysOfTheWorkedDebt)
{
    Recorder rec;
    const Four f = RunAll(Debt(12, 1200, 60, 35), 5, &rec);

    struct Row {
        Scenario which;
        const TScenarioResult& r;
        int months;
        const char *interest, *money, *saved, *yr, *mo;
    } rows[] = {
        { Scenario::Minimum, f.minimum, 36, "$209", "$1,409", "", "", "" },
        { Scenario::MinimumPlus, f.minimumPlus, 31, "$183", "$1,383", "$26", "0", "5" },
        { Scenario::Constant, f.constant, 23, "$145", "$1,345", "$64", "1", "1" },
        { Scenario::ConstantPlus, f.constantPlus, 21, "$133", "$1,333", "$76", "1", "3" },
    };
    for (const Row& row : rows) {
        const TScenarioPanelTexts t = ScenarioPanelTexts(row.which, row.r, true, '$');
        EXPECT_EQ(row.r.Months, row.months);
        EXPECT_TRUE(row.r.PaysOff);
        EXPECT_EQ(t.Interest, row.interest);
        EXPECT_EQ(t.Money, row.money);
        EXPECT_EQ(t.MoneySaved, row.saved);
        EXPECT_EQ(t.YrSaved, row.yr);
        EXPECT_EQ(t.MoSaved, row.mo);
        // Money paid is the balance plus the interest, to the cent.
        EXPECT_NEAR(row.r.MoneyPaid, 1200 + row.r.InterestPaid, 1e-6);
    }
    EXPECT_EQ(ScenarioPanelTexts(Scenario::Minimum, f.minimum, true, '$').Average, "$39");
    EXPECT_EQ(f.minimum.AveragePayment, std::trunc(f.minimum.MoneyPaid / 36 * 100) / 100);

    // Repaints: after month 1, every 12th month, and the end.
    std::vector<int> minimumMonths;
    for (const Call& c : rec.calls)
        if (c.which == Scenario::Minimum)
            minimumMonths.push_back(c.running.Months);
    EXPECT_EQ(minimumMonths, (std::vector<int> { 1, 12, 24, 36, 36 }));
    // Month 1 shows an average of 0; interim compared panels leave the saved texts alone.
    EXPECT_EQ(rec.calls[0].texts.Average, "$0");
    for (const Call& c : rec.calls) {
        if (c.which != Scenario::Minimum && !c.finished) {
            EXPECT_TRUE(c.texts.MoneySaved.empty());
        }
    }
}

TEST(Scenarios, TheMinimumScenarioMatchesTheMinimumPaymentPlan)
{
    TPlanRecord plan;
    ClearPlanRecord(plan);
    plan.SetCreditorCount(1);
    plan.SetCreditorApr(1, 18.9);
    plan.SetCreditorBalance(1, 4321.09);
    plan.SetCreditorPayment(1, 130);
    plan.SetCreditorMinPayment(1, 25);
    plan.SetCreditorPaymentRatio(1, 130 / 4321.09);
    TPayoffEngine engine;
    engine.CalcMinimumPaymentPlan(plan, 1);
    const TScenarioResult r = CalcMinimumScenario(ScenarioDebt(plan, 1));
    EXPECT_EQ(r.Months, engine.MinPlanMonths);
    EXPECT_EQ(r.InterestPaid, engine.MinPlanDebtInterest[1]);
}

TEST(Scenarios, EdgeDebts)
{
    // A loan: payment equals the minimum, so minimum and constant agree.
    Four loan = RunAll(Debt(9, 5000, 250, 250), 10);
    EXPECT_EQ(loan.minimum.Months, loan.constant.Months);
    EXPECT_EQ(loan.minimum.MoneyPaid, loan.constant.MoneyPaid);
    EXPECT_EQ(loan.constant.MoneySaved, 0);
    EXPECT_EQ(loan.constant.YearsSaved, 0);
    EXPECT_EQ(loan.constant.MonthsSaved, 0);
    EXPECT_EQ(loan.minimumPlus.Months, loan.constantPlus.Months);

    // APR 0: no interest anywhere.
    Four free = RunAll(Debt(0, 1000, 50, 20), 5);
    for (const TScenarioResult* r : { &free.minimum, &free.minimumPlus, &free.constant, &free.constantPlus })
        EXPECT_EQ(r->InterestPaid, 0);

    // The payment covers balance and first interest: one month everywhere.
    Four once = RunAll(Debt(12, 1000, 1500, 20), 5);
    for (const TScenarioResult* r :
        { &once.minimum, &once.minimumPlus, &once.constant, &once.constantPlus }) {
        EXPECT_EQ(r->Months, 1);
        EXPECT_EQ(r->MoneyPaid, 1010);
    }
    EXPECT_EQ(once.constant.MoneySaved, 0);

    // A payment below the minimum: the constant scenario takes longer and saves
    // a negative amount, shown with the minus sign before the digits.
    Four below = RunAll(Debt(0, 1000, 20, 50), 5);
    EXPECT_EQ(below.minimum.Months, 21); // 20, then 50 a month, then 30
    EXPECT_EQ(below.constant.Months, 50);
    EXPECT_EQ(below.constant.YearsSaved, -2);
    EXPECT_EQ(below.constant.MonthsSaved, -5);
    Four dear = RunAll(Debt(12, 1000, 20, 50), 5);
    EXPECT_LT(dear.constant.MoneySaved, -1);
    const TScenarioPanelTexts t = ScenarioPanelTexts(Scenario::Constant, dear.constant, true, '$');
    EXPECT_EQ(t.MoneySaved.substr(0, 2), "$-");
    EXPECT_EQ(t.YrSaved, std::to_string((dear.minimum.Months - dear.constant.Months) / 12));
    EXPECT_EQ(t.YrSaved.substr(0, 1), "-");
}

TEST(Scenarios, ThousandMonthsAndTheBound)
{
    // 0 % and one dollar a month: 1,000 months.
    const Four f = RunAll(Debt(0, 1000, 1, 1), 5);
    EXPECT_EQ(ScenarioPanelTexts(Scenario::Minimum, f.minimum, true, '$').Payments, "1000");
    EXPECT_EQ(ScenarioPanelTexts(Scenario::Constant, f.constant, true, '$').Payments, "1,000");

    // The payment never covers the interest.
    const TScenarioResult r = CalcConstantScenario(Debt(24, 1000, 10, 10), f.minimum);
    EXPECT_FALSE(r.PaysOff);
    EXPECT_EQ(r.Months, MaxScenarioMonths);
}

TEST(Scenarios, LongDebtsTheCreditorDialogAcceptsEnd)
{
    // A loan of 250,000 at 0 % paying 35, and a card of a million at 18 %
    // paying the dialog's minimum of 16,001: both end, after more than 500 years.
    const Four loan = RunAll(Debt(0, 250000, 35, 35), 5);
    EXPECT_TRUE(loan.minimum.PaysOff);
    EXPECT_EQ(loan.minimum.Months, 7143);
    EXPECT_EQ(loan.constant.Months, 7143);
    EXPECT_TRUE(loan.constant.SavedKnown);
    const Four card = RunAll(Debt(18, 1000000, 16001, 15), 5);
    EXPECT_TRUE(card.minimum.PaysOff);
    EXPECT_EQ(card.minimum.Months, 7196);
    EXPECT_EQ(ScenarioPanelTexts(Scenario::Minimum, card.minimum, true, '$').Payments, "7196");
}

TEST(Scenarios, CutOffScenariosShowOnlyWhatIsKnown)
{
    // Never paid off: the months only as more than the bound, no money figure.
    const Four never = RunAll(Debt(24, 10000, 50, 50), 5);
    ASSERT_FALSE(never.minimum.PaysOff);
    const TScenarioPanelTexts m = ScenarioPanelTexts(Scenario::Minimum, never.minimum, true, '$');
    EXPECT_EQ(m.Payments, "over 12000");
    EXPECT_EQ(m.Interest, UnknownFigureText);
    EXPECT_EQ(m.Money, UnknownFigureText);
    EXPECT_EQ(m.Average, UnknownFigureText);
    const TScenarioPanelTexts c = ScenarioPanelTexts(Scenario::Constant, never.constant, true, '$');
    EXPECT_EQ(c.Payments, "over 12,000");
    EXPECT_EQ(c.MoneySaved, UnknownFigureText);
    EXPECT_EQ(c.YrSaved, "");
    EXPECT_EQ(c.MoSaved, "");

    // A constant scenario that ends, against a minimum scenario cut off (a
    // ratio far below the rate, from a document): its own figures show, its
    // savings do not.
    TScenarioDebt drifting = Debt(24, 1000, 100, 5);
    drifting.PaymentRatio = 0.01;
    const Four d = RunAll(drifting, 5);
    ASSERT_FALSE(d.minimum.PaysOff);
    ASSERT_TRUE(d.constant.PaysOff);
    EXPECT_FALSE(d.constant.SavedKnown);
    const TScenarioPanelTexts t = ScenarioPanelTexts(Scenario::Constant, d.constant, true, '$');
    EXPECT_EQ(t.Payments, "12");
    EXPECT_EQ(t.MoneySaved, UnknownFigureText);
    EXPECT_EQ(t.YrSaved, "");
    EXPECT_EQ(t.MoSaved, "");
}

// From a document: a rate and balance at the top of the stored range, the
// ratio payment following the balance. The balance passes every double and
// turns to NaN when the payment catches up; it is not paid off, so every
// scenario runs on to the bound as any other that never ends.
TEST(Scenarios, BalancesPastEveryDoubleRunToTheBound)
{
    constexpr double top = 1.7014118346031449e+38;
    TScenarioDebt runaway = Debt(top, top, 1, 0);
    runaway.PaymentRatio = 1;
    const Four f = RunAll(runaway, 5);
    for (const TScenarioResult* r : { &f.minimum, &f.minimumPlus, &f.constant, &f.constantPlus }) {
        EXPECT_FALSE(r->PaysOff);
        EXPECT_EQ(r->Months, MaxScenarioMonths);
    }
}

TEST(Scenarios, AmountsPastTheThirtyTwoBitRangeShowWhole)
{
    TScenarioResult r;
    r.Months = 10809;
    r.InterestPaid = 6495779679.42;
    r.MoneyPaid = 7140024773.42;
    r.MoneySaved = -5456488449.7;
    const TScenarioPanelTexts t = ScenarioPanelTexts(Scenario::Constant, r, true, '$');
    EXPECT_EQ(t.Interest, "$6,495,779,679");
    EXPECT_EQ(t.Money, "$7,140,024,773");
    EXPECT_EQ(t.MoneySaved, "$-5,456,488,449");
}

} // namespace
