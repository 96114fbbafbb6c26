#include "planner/core/PayoffEngine.h"

#include "common/TextHelpers.h"
#include "planner/core/EngineMath.h"

#include <algorithm>
#include <cstdint>

namespace km {

std::string BeyondBoundDateText(int startMonth, int startYear)
{
    // The first month past the bound falls in year Y, so the debts are paid
    // off in Y or later: after Y - 1.
    const int k = startMonth + MaxPlanMonths;
    const int year = startYear + k / 12 - (k % 12 == 0 ? 1 : 0);
    return "after " + std::to_string(year - 1);
}

std::string BeyondBoundMonthsText(bool grouped)
{
    return "over " + (grouped ? FormatThousands(MaxPlanMonths) : std::to_string(MaxPlanMonths));
}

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

void TPayoffEngine::CalcMinimumPaymentPlan(const TPlanRecord& workPlan, int debtCount, int monthBound)
{
    MinPlanMonths = MinPlanYears = MinPlanRemMonths = 0;
    MinPlanInterest = MinPlanMoney = 0;
    MinPlanPaysOff = true;
    MinPlanDebtPaysOff.fill(true);
    double totalInterest = 0;
    double totalMoney = 0;
    std::int64_t shownInterest = 0;
    std::int64_t shownMoney = 0;
    const int n = std::clamp(debtCount, 0, MaxDebts);

    auto show = [&](bool final) {
        MinPlanInterest = shownInterest;
        MinPlanMoney = shownMoney;
        if (!Progress)
            return;
        TMinimumPanelTexts t;
        if (final && !MinPlanPaysOff) {
            // Cut off at the bound: only what is known, no figure of the cut-off months.
            t.DebtFreeDate = BeyondBoundDateText(PlanStartMonth, PlanStartYear);
            t.MonthsRequired = BeyondBoundMonthsText(false);
            t.InterestPaid = t.MoneyPaid = UnknownFigureText;
        } else {
            t.DebtFreeDate = PlanMonthLabel(MinPlanMonths);
            t.MonthsRequired = std::to_string(MinPlanMonths);
            t.Yr = std::to_string(MinPlanYears);
            t.Mo = std::to_string(MinPlanRemMonths);
            t.InterestPaid = FormatCurrencyInt(MinPlanInterest, CurrencySymbol);
            t.MoneyPaid = FormatCurrencyInt(MinPlanMoney, CurrencySymbol);
        }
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
            // An earlier runaway debt may have left a total at the int64 range.
            shownInterest = HeldSum(shownInterest, RoundToInt32(interest));
            shownMoney = HeldSum(shownMoney, RoundToInt32(pay));
            if (k == 1 || k % MinimumPanelRefresh == 0)
                show(false);
            // A balance past every double ends as NaN: never paid off, so on to the bound.
        } while (!(b <= 0) && k < monthBound);
        if (!(b <= 0)) {
            MinPlanPaysOff = false;
            MinPlanDebtPaysOff[i] = false;
        }
        MinPlanDebtInterest[i] = debtInterest;
        totalInterest += debtInterest;
        totalMoney += debtMoney;
        // The running figures were for the display; the exact totals replace them.
        shownInterest = RoundToInt64(totalInterest);
        shownMoney = RoundToInt64(totalMoney);
    }
    show(true);
    MinPlanFinalInterest = MinPlanInterest;
    MinPlanFinalMonths = MinPlanMonths;
}

void TPayoffEngine::CalcAcceleratedPlan(const TPlanRecord& workPlan, bool calcOnly, int monthBound)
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
    std::int64_t interestShown = 0;
    std::int64_t moneyPaid = 0;
    if (total > 0)
        MonthList.reserve(MonthList.size() + 64);
    // A total of runaway balances can be NaN (+inf and -inf): never paid off,
    // so it runs on to the bound like any plan that never ends.
    while (!(total <= 0) && m < monthBound) {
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
        // A runaway balance (from a document) can pass any total.
        interestShown = HeldSum(interestShown, RoundToInt64(monthInterest));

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
            t.InterestPaid = FormatCurrencyInt(interestShown, CurrencySymbol);
            t.MoneyPaid = FormatCurrencyInt(moneyPaid, CurrencySymbol);
            progress->ShowAcceleratedProgress(t);
        }
    }

    AccelPaysOff = total <= 0;
    AccelMoneyPaid = moneyPaid;
    const std::int64_t interest = moneyPaid - TotalBalance;
    AccelInterest = static_cast<double>(interest);
    AccelMonths = m;
    if (progress) {
        TAcceleratedFinalTexts t;
        t.PaysOff = AccelPaysOff;
        if (!AccelPaysOff) {
            // Cut off at the bound: no figure of the cut-off months, nothing saved known.
            t.DebtFreeDate = BeyondBoundDateText(PlanStartMonth, PlanStartYear);
            t.MonthsRequired = BeyondBoundMonthsText(true);
            t.InterestPaid = t.MoneyPaid = t.MoneySaved = UnknownFigureText;
        } else {
            t.DebtFreeDate = PlanMonthLabel(m);
            t.MonthsRequired = FormatThousands(m);
            t.InterestPaid = FormatCurrencyInt(interest, CurrencySymbol);
            t.MoneyPaid = FormatCurrencyInt(moneyPaid, CurrencySymbol);
            if (MinPlanPaysOff) {
                t.MoneySaved = FormatCurrencyInt(HeldDifference(MinPlanMoney, moneyPaid), CurrencySymbol);
                t.YrSaved = std::to_string((MinPlanMonths - m) / 12);
                t.MoSaved = std::to_string((MinPlanMonths - m) % 12);
            } else {
                // Savings against a minimum plan cut off at the bound are not known.
                t.MoneySaved = UnknownFigureText;
            }
        }
        progress->ShowAcceleratedFinal(t);
    }
}

} // namespace km
