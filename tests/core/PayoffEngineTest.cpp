#include "planner/core/PayoffEngine.h"
#include "common/TextHelpers.h"
#include "planner/core/CreditorEntry.h"
#include "planner/core/KorviItState.h"
#include "planner/core/PlanDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

using namespace km;

namespace {

struct Debt {
    double apr, balance, payment, minPayment;
};

TPlanRecord MakePlan(const std::vector<Debt>& debts, double pledge = 0, int planType = 0)
{
    TPlanRecord plan;
    ClearPlanRecord(plan);
    plan.SetCreditorCount(static_cast<int>(debts.size()));
    plan.SetPledgeMoney(pledge);
    plan.SetPlanType(static_cast<std::uint8_t>(planType));
    int slot = 1;
    for (const Debt& d : debts) {
        plan.SetCreditorApr(slot, d.apr);
        plan.SetCreditorBalance(slot, d.balance);
        plan.SetCreditorPayment(slot, d.payment);
        plan.SetCreditorMinPayment(slot, d.minPayment);
        plan.SetCreditorPaymentRatio(slot, d.balance > 0 ? d.payment / d.balance : 0);
        ++slot;
    }
    return plan;
}

std::int32_t TotalBalanceOf(const TPlanRecord& plan)
{
    double sum = 0;
    for (int i = 1; i <= plan.CreditorCount(); ++i)
        sum += plan.CreditorBalance(i);
    return static_cast<std::int32_t>(std::nearbyint(sum));
}

struct Recorder : PlanProgress {
    std::vector<TMinimumPanelTexts> minimum;
    std::vector<TAcceleratedPanelTexts> running;
    std::vector<TAcceleratedFinalTexts> finals;
    void ShowMinimumPanel(const TMinimumPanelTexts& t) override { minimum.push_back(t); }
    void ShowAcceleratedProgress(const TAcceleratedPanelTexts& t) override { running.push_back(t); }
    void ShowAcceleratedFinal(const TAcceleratedFinalTexts& t) override { finals.push_back(t); }
};

using Pairs = std::vector<std::pair<int, int>>;

Pairs Column(const TPayoffEngine& e, bool balances)
{
    Pairs out;
    for (const TMonthRecord& m : e.MonthList) {
        const auto& v = balances ? m.Balances : m.Payments;
        out.emplace_back(v[1], v[2]);
    }
    return out;
}

const std::vector<Debt> kOneLoan = { { 12, 500, 100, 100 } };
const std::vector<Debt> kTwoLoans = { { 12, 1000, 100, 100 }, { 0, 150, 60, 60 } };

TEST(MinimumPaymentPlan, OneLoanPaysTheLastMonthToTheCent)
{
    TPlanRecord plan = MakePlan(kOneLoan);
    TPayoffEngine e;
    e.PlanStartMonth = 1;
    e.PlanStartYear = 2024;
    Recorder rec;
    e.Progress = &rec;
    e.CalcMinimumPaymentPlan(plan, 1);

    EXPECT_EQ(e.MinPlanMonths, 6);
    EXPECT_EQ(e.MinPlanYears, 0);
    EXPECT_EQ(e.MinPlanRemMonths, 6);
    // 5.00 + 4.05 + 3.09 + 2.12 + 1.14 + 0.15, summed as doubles.
    EXPECT_NEAR(e.MinPlanDebtInterest[1], 15.55, 1e-9);
    EXPECT_EQ(e.MinPlanInterest, 16);
    EXPECT_EQ(e.MinPlanMoney, 516);
    EXPECT_EQ(e.MinPlanFinalInterest, 16);
    EXPECT_EQ(e.MinPlanFinalMonths, 6);
    EXPECT_TRUE(e.MinPlanPaysOff);

    // After month 1 (running display figures) and once at the end.
    ASSERT_EQ(rec.minimum.size(), 2u);
    EXPECT_EQ(rec.minimum[0].DebtFreeDate, "Jan  2024");
    EXPECT_EQ(rec.minimum[0].InterestPaid, "$5");
    EXPECT_EQ(rec.minimum[0].MoneyPaid, "$100");
    const TMinimumPanelTexts& last = rec.minimum[1];
    EXPECT_EQ(last.DebtFreeDate, "Jun  2024");
    EXPECT_EQ(last.MonthsRequired, "6");
    EXPECT_EQ(last.Yr, "0");
    EXPECT_EQ(last.Mo, "6");
    EXPECT_EQ(last.InterestPaid, "$16");
    EXPECT_EQ(last.MoneyPaid, "$516");
}

TEST(MinimumPaymentPlan, TwoLoansAndTheRefreshCadence)
{
    TPlanRecord plan = MakePlan(kTwoLoans);
    TPayoffEngine e;
    Recorder rec;
    e.Progress = &rec;
    e.CalcMinimumPaymentPlan(plan, 2);
    EXPECT_EQ(e.MinPlanMonths, 11);
    EXPECT_EQ(e.MinPlanInterest, 59);
    EXPECT_EQ(e.MinPlanMoney, 1209);
    EXPECT_EQ(e.MinPlanDebtInterest[2], 0.0);
    // Each debt's first month, then the end: no 36th month here.
    EXPECT_EQ(rec.minimum.size(), 3u);

    // A debt of 40 months shows after months 1 and 36, then at the end.
    TPlanRecord longPlan = MakePlan({ { 0, 4000, 100, 100 } });
    rec.minimum.clear();
    e.CalcMinimumPaymentPlan(longPlan, 1);
    EXPECT_EQ(e.MinPlanMonths, 40);
    ASSERT_EQ(rec.minimum.size(), 3u);
    EXPECT_EQ(rec.minimum[1].MonthsRequired, "36");
    EXPECT_EQ(rec.minimum[1].Yr, "3");
}

TEST(MinimumPaymentPlan, RatioRuleFromTheSecondMonthRaisedToTheMinimum)
{
    // 1000 at 1 % a month, payment 600, minimum 30, ratio 0.6. Month 1 pays 600;
    // then Round(balance before interest x 0.6): 246, 101, 41, then 17 raised
    // to 30, which the last month cuts to 28.75. Interest 10 + 4.10 + 1.68 +
    // 0.69 + 0.28.
    TPlanRecord plan = MakePlan({ { 12, 1000, 600, 30 } });
    plan.SetCreditorPaymentRatio(1, 0.6);
    TPayoffEngine e;
    e.CalcMinimumPaymentPlan(plan, 1);
    EXPECT_EQ(e.MinPlanMonths, 5);
    EXPECT_NEAR(e.MinPlanDebtInterest[1], 16.75, 1e-9);
    EXPECT_EQ(e.MinPlanInterest, 17);
    EXPECT_EQ(e.MinPlanMoney, 1017);
}

TEST(MinimumPaymentPlan, ZeroBalanceStillCountsOneMonthAndNoDebtsShowOnce)
{
    TPayoffEngine e;
    Recorder rec;
    e.Progress = &rec;
    e.CalcMinimumPaymentPlan(MakePlan({ { 10, 0, 50, 50 } }), 1);
    EXPECT_EQ(e.MinPlanMonths, 1);
    EXPECT_EQ(e.MinPlanMoney, 0);

    rec.minimum.clear();
    e.CalcMinimumPaymentPlan(MakePlan({}), 0);
    EXPECT_EQ(e.MinPlanMonths, 0);
    EXPECT_EQ(rec.minimum.size(), 1u);
}

TEST(AcceleratedPlan, OneLoanMonthByMonth)
{
    TPlanRecord plan = MakePlan(kOneLoan);
    TPayoffEngine e;
    e.TotalBalance = 500;
    e.CalcAcceleratedPlan(plan, true);
    EXPECT_EQ(e.AccelMonths, 6);
    EXPECT_EQ(e.AccelMoneyPaid, 516);
    EXPECT_EQ(e.AccelInterest, 16);
    EXPECT_TRUE(e.AccelPaysOff);
    const Pairs payments = Column(e, false);
    const Pairs balances = Column(e, true);
    const int wantPay[] = { 100, 100, 100, 100, 100, 16 };
    const int wantBal[] = { 405, 309, 212, 114, 15, 0 };
    ASSERT_EQ(payments.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(payments[i].first, wantPay[i]) << "month " << i + 1;
        EXPECT_EQ(balances[i].first, wantBal[i]) << "month " << i + 1;
        EXPECT_EQ(payments[i].second, 0);
    }
}

TEST(AcceleratedPlan, DisplayedInterestRunsBehindTheFinalInterest)
{
    // Twelve months so that the 7th month shows a running figure.
    TPlanRecord plan = MakePlan({ { 12, 1100, 100, 100 } });
    TPayoffEngine e;
    e.TotalBalance = 1100;
    e.PlanStartMonth = 11;
    e.PlanStartYear = 2023;
    e.MinPlanMoney = 1200;
    e.MinPlanMonths = 13;
    Recorder rec;
    e.Progress = &rec;
    e.CalcAcceleratedPlan(plan, false);
    ASSERT_EQ(rec.running.size(), static_cast<size_t>(e.AccelMonths / 7));
    EXPECT_EQ(rec.running[0].DebtFreeDate, "May  2024");
    EXPECT_EQ(rec.running[0].MonthsRequired, "7");
    ASSERT_EQ(rec.finals.size(), 1u);
    const TAcceleratedFinalTexts& f = rec.finals[0];
    EXPECT_EQ(f.MonthsRequired, std::to_string(e.AccelMonths));
    EXPECT_EQ(f.InterestPaid, FormatCurrencyInt(static_cast<int>(e.AccelInterest), '$'));
    EXPECT_EQ(f.MoneyPaid, FormatCurrencyInt(e.AccelMoneyPaid, '$'));
    EXPECT_TRUE(f.PaysOff);

    // The one-loan case: the running interest reaches 15 while AccelInterest is 16.
    TPlanRecord one = MakePlan(kOneLoan);
    rec.running.clear();
    e.TotalBalance = 500;
    e.FreeMonthList();
    e.CalcAcceleratedPlan(one, false);
    EXPECT_TRUE(rec.running.empty());
    EXPECT_EQ(e.AccelInterest, 16);
}

TEST(AcceleratedPlan, RunningInterestOfTheOneLoanCaseIsFifteen)
{
    // Seven months with the same first six months of interest: 5+4+3+2+1+0 and
    // 0 more, shown at month 7.
    TPlanRecord plan = MakePlan({ { 12, 500, 100, 100 }, { 0, 700, 100, 100 } });
    TPayoffEngine e;
    Recorder rec;
    e.Progress = &rec;
    e.CalcAcceleratedPlan(plan, false);
    ASSERT_FALSE(rec.running.empty());
    EXPECT_EQ(rec.running[0].InterestPaid, "$15");
}

struct TwoLoanCase {
    const char* name;
    double pledge;
    int planType;
    Pairs payments;
    Pairs balances; // empty: not checked
    int months, money, interest;
};

class TwoLoans : public testing::TestWithParam<TwoLoanCase> { };

TEST_P(TwoLoans, MonthByMonth)
{
    const TwoLoanCase& c = GetParam();
    TPlanRecord plan = MakePlan(kTwoLoans, c.pledge, c.planType);
    TPayoffEngine e;
    e.TotalBalance = TotalBalanceOf(plan);
    e.CalcMinimumPaymentPlan(plan, 2);
    Recorder rec;
    e.Progress = &rec;
    e.FreeMonthList();
    e.CalcAcceleratedPlan(plan, false);
    EXPECT_EQ(Column(e, false), c.payments);
    if (!c.balances.empty()) {
        EXPECT_EQ(Column(e, true), c.balances);
    }
    EXPECT_EQ(e.AccelMonths, c.months);
    EXPECT_EQ(e.AccelMoneyPaid, c.money);
    EXPECT_EQ(e.AccelInterest, c.interest);
    ASSERT_EQ(rec.finals.size(), 1u);
    EXPECT_EQ(rec.finals[0].MoneySaved, "$" + std::to_string(1209 - c.money));
    EXPECT_EQ(rec.finals[0].YrSaved, "0");
    EXPECT_EQ(rec.finals[0].MoSaved, std::to_string(11 - c.months));
}

INSTANTIATE_TEST_SUITE_P(AcceleratedPlan, TwoLoans,
    testing::Values(
        TwoLoanCase { "ImmediateNoPledge", 0, 0,
            { { 100, 60 }, { 100, 60 }, { 130, 30 }, { 160, 0 }, { 160, 0 }, { 160, 0 }, { 160, 0 },
                { 77, 0 } },
            { { 910, 90 }, { 819, 30 }, { 697, 0 }, { 544, 0 }, { 390, 0 }, { 234, 0 }, { 76, 0 }, { 0, 0 } },
            8, 1197, 47 },
        TwoLoanCase { "DeferredPledgeFifty", 50, 1,
            { { 100, 60 }, { 150, 60 }, { 180, 30 }, { 210, 0 }, { 210, 0 }, { 189, 0 } }, {}, 6, 1189, 39 },
        TwoLoanCase { "DeferredNoPledgeIsImmediate", 0, 1,
            { { 100, 60 }, { 100, 60 }, { 130, 30 }, { 160, 0 }, { 160, 0 }, { 160, 0 }, { 160, 0 },
                { 77, 0 } },
            {}, 8, 1197, 47 }),
    [](const testing::TestParamInfo<TwoLoanCase>& info) { return std::string(info.param.name); });

TEST(AcceleratedPlan, NoBalanceRunsNoMonth)
{
    TPayoffEngine e;
    e.PlanStartMonth = 3;
    e.PlanStartYear = 2024;
    Recorder rec;
    e.Progress = &rec;
    e.CalcAcceleratedPlan(MakePlan({ { 10, 0, 50, 50 } }), false);
    EXPECT_EQ(e.AccelMonths, 0);
    EXPECT_EQ(e.AccelInterest, 0);
    EXPECT_TRUE(e.MonthList.empty());
    ASSERT_EQ(rec.finals.size(), 1u);
    EXPECT_EQ(rec.finals[0].DebtFreeDate, "Feb  2024");
}

TEST(PayoffEngine, PlansThatNeverEndStopAtTheBound)
{
    // The payment never covers the interest (possible only from a document).
    TPlanRecord plan = MakePlan({ { 24, 1000, 10, 10 }, { 0, 100, 10, 10 } });
    TPayoffEngine e;
    e.TotalBalance = 1100;
    Recorder rec;
    e.Progress = &rec;
    e.CalcMinimumPaymentPlan(plan, 2);
    EXPECT_FALSE(e.MinPlanPaysOff);
    EXPECT_EQ(e.MinPlanMonths, MaxPlanMonths);

    e.CalcAcceleratedPlan(plan, false);
    EXPECT_FALSE(e.AccelPaysOff);
    EXPECT_EQ(e.AccelMonths, MaxPlanMonths);
    EXPECT_EQ(e.MonthList.size(), static_cast<size_t>(MaxPlanMonths));
    ASSERT_EQ(rec.finals.size(), 1u);
    EXPECT_FALSE(rec.finals[0].PaysOff);

    // A ratio payment that rounds to 0 with no minimum payment.
    TPlanRecord zero = MakePlan({ { 0, 1000, 100, 0 } });
    zero.SetCreditorPaymentRatio(1, 0.0001);
    e.CalcMinimumPaymentPlan(zero, 1);
    EXPECT_FALSE(e.MinPlanPaysOff);
}

TEST(PayoffEngine, CutOffPlansShowOnlyWhatIsKnown)
{
    TPayoffEngine e;
    e.PlanStartMonth = 3;
    e.PlanStartYear = 2024;
    e.TotalBalance = 1000;
    Recorder rec;
    e.Progress = &rec;

    // Never paid off: month 120,001 would be Mar 12024, so the date is only
    // known to lie after 3023, and no money figure of the cut-off months shows.
    const TPlanRecord never = MakePlan({ { 24, 1000, 10, 10 } });
    e.CalcMinimumPaymentPlan(never, 1);
    ASSERT_FALSE(rec.minimum.empty());
    const TMinimumPanelTexts& m = rec.minimum.back();
    EXPECT_EQ(m.DebtFreeDate, "after 3023");
    EXPECT_EQ(m.MonthsRequired, "over 12000");
    EXPECT_EQ(m.Yr, "");
    EXPECT_EQ(m.Mo, "");
    EXPECT_EQ(m.InterestPaid, UnknownFigureText);
    EXPECT_EQ(m.MoneyPaid, UnknownFigureText);
    EXPECT_FALSE(e.MinPlanDebtPaysOff[1]);

    e.CalcAcceleratedPlan(never, false);
    ASSERT_EQ(rec.finals.size(), 1u);
    const TAcceleratedFinalTexts& a = rec.finals.back();
    EXPECT_FALSE(a.PaysOff);
    EXPECT_EQ(a.DebtFreeDate, "after 3023");
    EXPECT_EQ(a.MonthsRequired, "over 12,000");
    for (const std::string& t : { a.InterestPaid, a.MoneyPaid, a.MoneySaved })
        EXPECT_EQ(t, UnknownFigureText);
    EXPECT_EQ(a.YrSaved, "");
    EXPECT_EQ(a.MoSaved, "");

    // The minimum plan cut off (a ratio payment that rounds to 0 with no
    // minimum, from a document), the accelerated plan ending: its own figures
    // show, the savings against the cut-off plan do not.
    TPlanRecord mixed = MakePlan({ { 12, 500, 100, 100 }, { 0, 1000, 100, 0 } });
    mixed.SetCreditorPaymentRatio(2, 0.0001);
    e.TotalBalance = 1500;
    e.CalcMinimumPaymentPlan(mixed, 2);
    EXPECT_FALSE(e.MinPlanPaysOff);
    EXPECT_TRUE(e.MinPlanDebtPaysOff[1]);
    EXPECT_FALSE(e.MinPlanDebtPaysOff[2]);
    EXPECT_NEAR(e.MinPlanDebtInterest[1], 15.55, 1e-9); // the debt that ends keeps its own figure
    e.FreeMonthList();
    e.CalcAcceleratedPlan(mixed, false);
    ASSERT_EQ(rec.finals.size(), 2u);
    const TAcceleratedFinalTexts& b = rec.finals.back();
    EXPECT_TRUE(b.PaysOff);
    EXPECT_EQ(b.DebtFreeDate, e.PlanMonthLabel(e.AccelMonths));
    EXPECT_EQ(b.MoneyPaid, FormatCurrencyInt(e.AccelMoneyPaid, '$'));
    EXPECT_EQ(b.MoneySaved, UnknownFigureText);
    EXPECT_EQ(b.YrSaved, "");
    EXPECT_EQ(b.MoSaved, "");
}

// Plans the creditor dialog accepts, at the dialog's own minimum payable
// payment unless one is given: every one of them ends, some long after
// 500 years, and the engine must see them to the end.
TEST(PayoffEngine, LongPlansTheCreditorDialogAcceptsEnd)
{
    struct Case {
        const char* what;
        CreditorKind kind;
        double apr, balance, payment; // payment 0: the dialog's minimum payable payment
        int minPaymentAllowed;
        int months;
    };
    const Case cases[] = {
        { "loan at 0 %, 250,000 at 35", CreditorKind::LoanMortgage, 0, 250000, 35, 15, 7143 },
        { "card at 18 % on a million", CreditorKind::CreditCard, 18, 1000000, 0, 15, 7196 },
        { "loan at 1 % on the largest balance", CreditorKind::LoanMortgage, 1, 21474836.47, 0, 15, 9820 },
        // The longest card plan that ends at any APR from 0.01 to 99.99.
        { "card at 97.25 % on the largest balance", CreditorKind::CreditCard, 97.25, 21474836.47, 0, 35,
            11292 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double payment = c.payment > 0 ? c.payment
                                             : static_cast<double>(MinimumPayablePayment(c.kind, c.apr,
                                                 WholeDollarsOf(c.balance), 0, c.minPaymentAllowed));
        const double minPayment = c.kind == CreditorKind::LoanMortgage ? payment : c.minPaymentAllowed;
        const TPlanRecord plan = MakePlan({ { c.apr, c.balance, payment, minPayment } });
        TPayoffEngine e;
        e.TotalBalance = TotalBalanceOf(plan);
        e.CalcMinimumPaymentPlan(plan, 1);
        EXPECT_TRUE(e.MinPlanPaysOff);
        EXPECT_EQ(e.MinPlanMonths, c.months);
        e.CalcAcceleratedPlan(plan, true);
        EXPECT_TRUE(e.AccelPaysOff);
        EXPECT_LE(e.AccelMonths, c.months);
    }
}

// 30 cards at the largest balance and 29.99 %, each at the dialog's minimum
// payable payment: both plans' totals pass 2,147,483,647 and must stay whole.
TEST(PayoffEngine, TotalsPastTheThirtyTwoBitRangeStayWhole)
{
    const double balance = 21474836.47;
    const double payment
        = static_cast<double>(MinimumPayablePayment(CreditorKind::CreditCard, 29.99, 21474836, 0, 15));
    const TPlanRecord plan = MakePlan(std::vector<Debt>(30, Debt { 29.99, balance, payment, 15 }));
    TPayoffEngine e;
    e.TotalBalance = TotalBalanceOf(plan);
    Recorder rec;
    e.Progress = &rec;
    e.CalcMinimumPaymentPlan(plan, 30);
    e.CalcAcceleratedPlan(plan, false);
    ASSERT_EQ(payment, 558167);
    ASSERT_EQ(e.TotalBalance, 644245094);

    // Every debt is the same, so the total is thirty times one debt's interest.
    EXPECT_EQ(e.MinPlanMonths, 10809);
    EXPECT_NEAR(e.MinPlanDebtInterest[1] * 30, 16100895312.0, 1);
    EXPECT_EQ(e.MinPlanInterest, 16100895312LL);
    EXPECT_EQ(e.MinPlanMoney, 16100895312LL + 644245094);
    EXPECT_EQ(e.MinPlanFinalInterest, 16100895312.0);
    ASSERT_FALSE(rec.minimum.empty());
    EXPECT_EQ(rec.minimum.back().InterestPaid, "$16,100,895,312");
    EXPECT_EQ(rec.minimum.back().MoneyPaid, "$16,745,140,406");

    EXPECT_EQ(e.AccelMonths, 132);
    EXPECT_EQ(e.AccelMoneyPaid, 2209968660LL);
    EXPECT_EQ(e.AccelInterest, 2209968660.0 - 644245094);
    ASSERT_EQ(rec.finals.size(), 1u);
    EXPECT_EQ(rec.finals[0].MoneyPaid, "$2,209,968,660");
    EXPECT_EQ(rec.finals[0].InterestPaid, "$1,565,723,566");
    EXPECT_EQ(rec.finals[0].MoneySaved, "$14,535,171,746");
}

// What the plan screen runs when it opens: the minimum plan, the zero-pledge
// plan off screen, then the plan with the document's pledge.
void OpenPlanScreen(TKorviItState& s, const TPlanRecord& plan, Recorder& rec)
{
    s.Open(plan);
    s.ComputeSituation();
    s.Engine.Progress = &rec;
    s.Engine.ResetPlanResults();
    s.Engine.CalcMinimumPaymentPlan(s.WorkPlan, s.DebtCount);
    s.Engine.FreeMonthList();
    const double pledge = s.WorkPlan.PledgeMoney();
    s.WorkPlan.SetPledgeMoney(0);
    s.Engine.CalcAcceleratedPlan(s.WorkPlan, true);
    s.ZeroPledgeMonths = s.Engine.AccelMonths;
    s.WorkPlan.SetPledgeMoney(pledge);
    s.Engine.FreeMonthList();
    s.Engine.CalcAcceleratedPlan(s.WorkPlan, false);
}

// A document of 30 creditors with one Real6 in every amount field (pledge,
// APR, balance, payment, minimum payment, ratio), in the current layout or the
// 1334-byte one.
std::vector<std::uint8_t> DocumentOfAmounts(std::size_t size, const Real6Bytes& amount)
{
    std::vector<std::uint8_t> doc(size, 0);
    auto fill = [&](std::size_t at, int count) {
        for (int i = 0; i < count; ++i)
            std::copy(amount.begin(), amount.end(), doc.begin() + static_cast<std::ptrdiff_t>(at + 6 * i));
    };
    doc[0] = 1; // January
    if (size == kPlanRecordSize) {
        doc[TPlanRecord::kCreditorCount] = kMaxCreditors;
        doc[TPlanRecord::kVersionTag] = 'v';
        doc[TPlanRecord::kVersionTag + 1] = '2';
        doc[TPlanRecord::kVersionTag + 2] = '0';
        fill(TPlanRecord::kPledgeMoney, 1);
        fill(TPlanRecord::kApr, 5 * kMaxCreditors);
    } else {
        doc[9] = kMaxCreditors;
        fill(2, 1);
        fill(404, 5 * kMaxCreditors);
    }
    return doc;
}

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
const Real6Bytes kLargestReal6 = { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F }; // about 1.7e38
const Real6Bytes kAllOnes = { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }; // the same, negative

struct ExtremeDocument {
    const char* what;
    std::size_t size;
    Real6Bytes amount;
    bool paysOff;
    int months;
    std::int64_t interest, money;
};

class MinimumPlanOfExtremeDocument : public testing::TestWithParam<ExtremeDocument> { };

// Each debt's figures run to the int64 range (or past every double), and the
// next debt adds its first month to that: the running totals must stay held
// at the range, never wrap.
TEST_P(MinimumPlanOfExtremeDocument, RunningTotalsStayHeldAtTheRange)
{
    const ExtremeDocument& c = GetParam();
    const std::vector<std::uint8_t> bytes = DocumentOfAmounts(c.size, c.amount);
    const std::optional<TPlanRecord> plan = ParsePlanDocument(bytes.data(), bytes.size());
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->CreditorCount(), kMaxCreditors);

    TKorviItState s;
    Recorder rec;
    OpenPlanScreen(s, *plan, rec);
    const TPayoffEngine& e = s.Engine;
    EXPECT_EQ(e.MinPlanPaysOff, c.paysOff);
    EXPECT_EQ(e.MinPlanMonths, c.months);
    EXPECT_EQ(e.MinPlanInterest, c.interest);
    EXPECT_EQ(e.MinPlanMoney, c.money);
    ASSERT_FALSE(rec.minimum.empty());
    const TMinimumPanelTexts& last = rec.minimum.back();
    if (c.paysOff) {
        EXPECT_EQ(last.InterestPaid, FormatCurrencyInt(c.interest, '$'));
        EXPECT_EQ(last.MoneyPaid, FormatCurrencyInt(c.money, '$'));
    } else {
        // Cut off at the bound, as the accelerated plan is: no figure shown.
        EXPECT_EQ(last.MonthsRequired, BeyondBoundMonthsText(false));
        EXPECT_EQ(last.InterestPaid, UnknownFigureText);
        EXPECT_EQ(last.MoneyPaid, UnknownFigureText);
    }
    if (c.amount == kLargestReal6) {
        // Every amount positive: a running figure that turned negative wrapped.
        for (const TMinimumPanelTexts& t : rec.minimum)
            for (const std::string& figure : { t.InterestPaid, t.MoneyPaid })
                EXPECT_EQ(figure.find('-'), std::string::npos) << figure;
    }
}

INSTANTIATE_TEST_SUITE_P(PayoffEngine, MinimumPlanOfExtremeDocument,
    testing::Values(
        // Balances grow past every double and never end.
        ExtremeDocument {
            "Largest1340", kPlanRecordSize, kLargestReal6, false, MaxPlanMonths, kInt64Max, kInt64Max },
        ExtremeDocument {
            "Largest1334", kPlanRecordSize1334, kLargestReal6, false, MaxPlanMonths, kInt64Max, kInt64Max },
        // A negative rate turns the balance negative in month 2, which ends each debt.
        ExtremeDocument { "AllOnes1340", kPlanRecordSize, kAllOnes, true, 2, kInt64Min, kInt64Min },
        ExtremeDocument { "AllOnes1334", kPlanRecordSize1334, kAllOnes, true, 2, kInt64Min, kInt64Min }),
    [](const testing::TestParamInfo<ExtremeDocument>& info) { return info.param.what; });

// A negative rate from a document pays a debt off at a money figure below the
// int64 range; the accelerated plan's saving against it must stay held.
TEST(PayoffEngine, SavingAgainstAMinimumPlanAtTheRangeStaysHeld)
{
    const TPlanRecord plan
        = MakePlan({ { -1e38, 100, 100, 100 }, { 0, 3e9, 1e8, 1e8 }, { 0, 3e9, 1e8, 1e8 } });
    TKorviItState s;
    Recorder rec;
    OpenPlanScreen(s, plan, rec);
    ASSERT_TRUE(s.Engine.MinPlanPaysOff);
    ASSERT_EQ(s.Engine.MinPlanMoney, kInt64Min);
    ASSERT_TRUE(s.Engine.AccelPaysOff);
    ASSERT_GT(s.Engine.AccelMoneyPaid, 0);
    ASSERT_EQ(rec.finals.size(), 1u);
    EXPECT_EQ(rec.finals[0].MoneySaved, FormatCurrencyInt(kInt64Min, '$'));
}

// From a document: balances at the top of the stored range grow past every
// double. The minimum plan's ratio payment catches such a balance at infinity
// and leaves NaN; in the accelerated plan one debt reaches +inf and a negative
// one -inf, and their total is NaN. Neither is paid off: both plans run on to
// the bound and are cut off there, as any plan that never ends.
TEST(PayoffEngine, BalancesPastEveryDoubleRunToTheBound)
{
    constexpr double top = 1.7014118346031449e+38;
    TPlanRecord plan = MakePlan({ { top, top, 1, 0 }, { top, -1e38, 1, 0 } });
    plan.SetCreditorPaymentRatio(1, 1);
    TKorviItState s;
    Recorder rec;
    OpenPlanScreen(s, plan, rec);
    const TPayoffEngine& e = s.Engine;
    EXPECT_FALSE(e.MinPlanPaysOff);
    EXPECT_FALSE(e.MinPlanDebtPaysOff[1]);
    EXPECT_EQ(e.MinPlanMonths, MaxPlanMonths);
    EXPECT_EQ(e.MinPlanFinalMonths, MaxPlanMonths);
    EXPECT_FALSE(e.AccelPaysOff);
    EXPECT_EQ(s.ZeroPledgeMonths, MaxPlanMonths);
    EXPECT_EQ(e.AccelMonths, MaxPlanMonths);
    EXPECT_EQ(e.MonthList.size(), static_cast<std::size_t>(MaxPlanMonths));
}

TEST(PayoffEngine, ResetAndFree)
{
    TPayoffEngine e;
    e.CalcMinimumPaymentPlan(MakePlan(kTwoLoans), 2);
    e.CalcAcceleratedPlan(MakePlan(kTwoLoans), true);
    e.CalcAcceleratedPlan(MakePlan(kTwoLoans), true);
    EXPECT_EQ(e.MonthList.size(), 16u); // appends to what is there
    e.FreeMonthList();
    EXPECT_TRUE(e.MonthList.empty());
    e.CalcAcceleratedPlan(MakePlan(kTwoLoans), true);
    e.ResetPlanResults();
    EXPECT_EQ(e.MinPlanMonths, 0);
    EXPECT_EQ(e.MinPlanInterest, 0);
    EXPECT_EQ(e.MinPlanMoney, 0);
    EXPECT_TRUE(e.MonthList.empty());
    for (int i = 0; i <= MaxDebts; ++i)
        EXPECT_EQ(e.WorkBalance[i] + e.PrevBalance[i] + e.ScheduledPayment[i] + e.PaidThisMonth[i], 0);
}

TEST(PlanMonthLabel, MonthsAndYears)
{
    struct {
        int month;
        const char* text;
    } abbrevs[] = { { 0, "Dec" }, { 1, "Jan" }, { 11, "Nov" }, { 12, "Dec" }, { 13, "" }, { -1, "" } };
    for (const auto& a : abbrevs)
        EXPECT_STREQ(MonthAbbrev(a.month), a.text) << a.month;

    struct {
        int start, year, n;
        const char* text;
    } labels[] = {
        { 3, 2024, 1, "Mar  2024" },
        { 3, 2024, 10, "Dec  2024" },
        { 3, 2024, 11, "Jan  2025" },
        { 3, 2024, 0, "Feb  2024" },
        { 1, 2024, 12, "Dec  2024" },
        { 1, 2024, 0, "Dec  2023" },
        { 12, 2024, 1, "Dec  2024" },
        { 12, 2024, 2, "Jan  2025" },
    };
    for (const auto& l : labels)
        EXPECT_EQ(PlanMonthLabel(l.n, l.start, l.year), l.text) << l.start << "/" << l.n;
}

} // namespace
