#include "planner/core/PayoffEngine.h"

#include "common/TextHelpers.h"
#include "planner/core/EngineMath.h"

#include <algorithm>
#include <cstdint>

namespace {

// Whole-dollar sums are kept wide so a runaway plan cannot overflow them; the
// figures shown and kept are held at the int32 range.
std::int32_t ClampToInt32(long long v)
{
    return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

} // namespace

namespace km {

std::string PlanMonthLabel(int n, int startMonth, int startYear)
{
    const int k = startMonth + n - 1;
    const int month = k % 12;
    int year = startYear + k / 12;
    if (month == 0)
        --year;
    return std::string(MonthAbbrev(month)) + "  " + std::to_string(year);
}

std::string TPayoffEngine::PlanMonthLabel(int n) const
{
    return km::PlanMonthLabel(n, PlanStartMonth, PlanStartYear);
}

void TPayoffEngine::FreeMonthList()
{
    MonthList.clear();
}

void TPayoffEngine::ClearPayoffArrays()
{
    PrevBalance.fill(0);
    WorkBalance.fill(0);
    ScheduledPayment.fill(0);
    PaidThisMonth.fill(0);
}

void TPayoffEngine::ResetPlanResults()
{
    MinPlanMonths = 0;
    MinPlanInterest = 0;
    MinPlanMoney = 0;
    ClearPayoffArrays();
    // The previous showing freed its list when it closed; start a fresh one.
    MonthList = {};
}

void TPayoffEngine::CalcMinimumPaymentPlan(const TPlanRecord& workPlan, int debtCount)
{
    MinPlanMonths = MinPlanYears = MinPlanRemMonths = 0;
    MinPlanInterest = MinPlanMoney = 0;
    MinPlanPaysOff = true;
    double totalInterest = 0;
    double totalMoney = 0;
    long long shownInterest = 0;
    long long shownMoney = 0;
    const int n = std::clamp(debtCount, 0, MaxDebts);

    auto show = [&] {
        MinPlanInterest = ClampToInt32(shownInterest);
        MinPlanMoney = ClampToInt32(shownMoney);
        if (!Progress)
            return;
        TMinimumPanelTexts t;
        t.DebtFreeDate = PlanMonthLabel(MinPlanMonths);
        t.MonthsRequired = std::to_string(MinPlanMonths);
        t.Yr = std::to_string(MinPlanYears);
        t.Mo = std::to_string(MinPlanRemMonths);
        t.InterestPaid = FormatCurrencyInt(MinPlanInterest, CurrencySymbol);
        t.MoneyPaid = FormatCurrencyInt(MinPlanMoney, CurrencySymbol);
        Progress->ShowMinimumPanel(t);
    };

    for (int i = 1; i <= n; ++i) {
        const double r = MonthlyRate(workPlan.CreditorApr(i));
        double b = workPlan.CreditorBalance(i);
        const double p = workPlan.CreditorPayment(i);
        const double m = workPlan.CreditorMinPayment(i);
        const double q = workPlan.CreditorPaymentRatio(i);
        const bool fixedPayment = p == m;
        int k = 0;
        double debtInterest = 0;
        double debtMoney = 0;
        do {
            double pay = p;
            if (k > 0 && !fixedPayment) {
                pay = static_cast<double>(RoundEven(static_cast<long double>(b) * q));
                if (pay < m)
                    pay = m;
            }
            const double interest = CentsOf(static_cast<long double>(b) * r);
            b += interest;
            if (pay >= b)
                pay = b;
            b -= pay;
            debtInterest += interest;
            debtMoney += pay;
            ++k;
            if (k > MinPlanMonths) {
                MinPlanMonths = k;
                MinPlanYears = k / 12;
                MinPlanRemMonths = k % 12;
            }
            shownInterest += RoundToInt32(interest);
            shownMoney += RoundToInt32(pay);
            if (k == 1 || k % MinimumPanelRefresh == 0)
                show();
        } while (b > 0 && k < MaxPlanMonths);
        if (!(b <= 0))
            MinPlanPaysOff = false;
        MinPlanDebtInterest[i] = debtInterest;
        totalInterest += debtInterest;
        totalMoney += debtMoney;
        // The running figures were for the display; the exact totals replace them.
        shownInterest = RoundToInt32(totalInterest);
        shownMoney = RoundToInt32(totalMoney);
    }
    show();
    MinPlanFinalInterest = MinPlanInterest;
    MinPlanFinalMonths = MinPlanMonths;
}

void TPayoffEngine::CalcAcceleratedPlan(const TPlanRecord& workPlan, bool calcOnly)
{
    ClearPayoffArrays();
    const int n = std::clamp(static_cast<int>(workPlan.CreditorCount()), 0, MaxDebts);
    const double pledge = workPlan.PledgeMoney();
    const bool deferred = workPlan.PlanType() == 1;
    PlanProgress* const progress = calcOnly ? nullptr : Progress;

    std::array<double, MaxDebts + 1> rate {};
    std::array<double, MaxDebts + 1> due {};
    double total = 0;
    for (int i = 1; i <= n; ++i) {
        rate[i] = MonthlyRate(workPlan.CreditorApr(i));
        due[i] = static_cast<double>(RoundEven(workPlan.CreditorPayment(i)));
        WorkBalance[i] = PrevBalance[i] = workPlan.CreditorBalance(i);
        ScheduledPayment[i] = PaidThisMonth[i] = due[i];
        total += WorkBalance[i];
    }

    int m = 0;
    long long interestShown = 0;
    long long moneyPaid = 0;
    if (total > 0)
        MonthList.reserve(MonthList.size() + 64);
    while (total > 0 && m < MaxPlanMonths) {
        ++m;
        const double extra = (m == 1 && deferred) ? 0.0 : pledge;
        double pool = 0;

        // Pass 1: each debt's own share, and the money it does not need.
        for (int i = 1; i <= n; ++i) {
            ScheduledPayment[i] = due[i];
            PrevBalance[i] = WorkBalance[i];
            if (WorkBalance[i] > 0) {
                const long double prev = PrevBalance[i];
                const double owed = CentsOf(prev * rate[i] + prev);
                if (owed > due[i]) {
                    PaidThisMonth[i] = due[i];
                    WorkBalance[i] = owed - due[i];
                } else {
                    pool += due[i] - owed;
                    PaidThisMonth[i] = owed;
                    WorkBalance[i] = 0;
                }
            } else {
                PaidThisMonth[i] = 0;
                pool += due[i];
                WorkBalance[i] = 0;
            }
        }
        pool += extra;

        // Pass 2: balances again from the start of the month, unrounded; the
        // pool goes down the strategy order and what is left is dropped.
        double monthInterest = 0;
        for (int i = 1; i <= n; ++i) {
            const long double prev = PrevBalance[i];
            monthInterest += static_cast<double>(prev * rate[i]);
            WorkBalance[i] = static_cast<double>(prev * rate[i] + prev);
            if (WorkBalance[i] > 0) {
                pool += PaidThisMonth[i];
                PaidThisMonth[i] = pool;
                if (WorkBalance[i] > pool) {
                    WorkBalance[i] -= pool;
                    pool = 0;
                } else {
                    PaidThisMonth[i] = WorkBalance[i];
                    pool -= WorkBalance[i];
                    WorkBalance[i] = 0;
                }
            }
        }
        interestShown += RoundToInt32(monthInterest);

        TMonthRecord& month = MonthList.emplace_back();
        total = 0;
        for (int i = 1; i <= n; ++i) {
            PaidThisMonth[i] = static_cast<double>(RoundEven(PaidThisMonth[i]));
            month.Payments[i] = RoundToInt32(PaidThisMonth[i]);
            month.Balances[i] = RoundToInt32(WorkBalance[i]);
            moneyPaid += month.Payments[i];
            total += WorkBalance[i];
        }

        if (progress && m % AcceleratedPanelRefresh == 0) {
            TAcceleratedPanelTexts t;
            t.DebtFreeDate = PlanMonthLabel(m);
            t.MonthsRequired = FormatThousands(m);
            t.InterestPaid = FormatCurrencyInt(ClampToInt32(interestShown), CurrencySymbol);
            t.MoneyPaid = FormatCurrencyInt(ClampToInt32(moneyPaid), CurrencySymbol);
            progress->ShowAcceleratedProgress(t);
        }
    }

    AccelPaysOff = total <= 0;
    AccelMoneyPaid = ClampToInt32(moneyPaid);
    AccelInterest = static_cast<double>(AccelMoneyPaid) - TotalBalance;
    AccelMonths = m;
    if (progress) {
        TAcceleratedFinalTexts t;
        t.DebtFreeDate = PlanMonthLabel(m);
        t.MonthsRequired = FormatThousands(m);
        t.InterestPaid = FormatCurrencyInt(TruncToInt32(AccelInterest), CurrencySymbol);
        t.MoneyPaid = FormatCurrencyInt(AccelMoneyPaid, CurrencySymbol);
        t.MoneySaved = FormatCurrencyInt(
            ClampToInt32(static_cast<long long>(MinPlanMoney) - moneyPaid), CurrencySymbol);
        t.YrSaved = std::to_string((MinPlanMonths - m) / 12);
        t.MoSaved = std::to_string((MinPlanMonths - m) % 12);
        t.PaysOff = AccelPaysOff;
        progress->ShowAcceleratedFinal(t);
    }
}

} // namespace km
