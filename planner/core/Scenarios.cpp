/*
 * Runs the four single-debt payoff scenarios through one month loop and builds their panel texts.
 * ScenarioDebt reads a slot's figures from the plan record. Each Calc function calls RunScenario
 * with its scenario kind and extra amount; the three compared kinds also take the minimum result,
 * so the minimum scenario must run first. The loop reports through the optional ScenarioProgress
 * after month 1, at every 12th month and once at the end, and builds the texts with
 * ScenarioPanelTexts each time.
 */
#include "planner/core/Scenarios.h"

#include "common/TextHelpers.h"
#include "planner/core/EngineMath.h"

#include <cmath>

namespace km {

TScenarioDebt ScenarioDebt(const TPlanRecord& plan, int slot)
{
    TScenarioDebt d;
    d.Apr = plan.CreditorApr(slot);
    d.Balance = plan.CreditorBalance(slot);
    d.Payment = plan.CreditorPayment(slot);
    d.MinPayment = plan.CreditorMinPayment(slot);
    d.PaymentRatio = plan.CreditorPaymentRatio(slot);
    return d;
}

TScenarioPanelTexts ScenarioPanelTexts(
    Scenario which, const TScenarioResult& result, bool finished, char currencySymbol)
{
    // Amounts are cut toward zero to whole dollars before formatting.
    auto money = [currencySymbol](double x) { return FormatCurrencyInt(TruncToInt64(x), currencySymbol); };
    TScenarioPanelTexts t;
    // A finished run that still owes something shows the over-the-bound text and unknown figures
    // instead of its money.
    if (finished && !result.PaysOff) {
        t.Payments = BeyondBoundMonthsText(which != Scenario::Minimum);
        t.Interest = t.Money = UnknownFigureText;
        if (which == Scenario::Minimum)
            t.Average = UnknownFigureText;
        else
            t.MoneySaved = UnknownFigureText;
        return t;
    }
    t.Interest = money(result.InterestPaid);
    t.Money = money(result.MoneyPaid);
    if (which == Scenario::Minimum) {
        t.Payments = std::to_string(result.Months);
        t.Average = money(result.AveragePayment);
        return t;
    }
    t.Payments = FormatThousands(result.Months);
    // The saved figures are filled only once finished; before that they stay empty.
    if (finished && !result.SavedKnown) {
        t.MoneySaved = UnknownFigureText;
    } else if (finished) {
        t.MoneySaved = money(result.MoneySaved);
        t.YrSaved = FormatThousands(result.YearsSaved);
        t.MoSaved = FormatThousands(result.MonthsSaved);
    }
    return t;
}

namespace {

    double AverageOf(const TScenarioResult& r)
    {
        // Cuts to cents by truncation in long double: 1000 paid over 3 months gives 33333.33...,
        // cut to 33333, so 333.33.
        return static_cast<double>(TruncExt(static_cast<long double>(r.MoneyPaid) / r.Months * 100) / 100);
    }

    // The one month loop of all four scenarios; which decides the payments.
    TScenarioResult RunScenario(Scenario which, const TScenarioDebt& debt, int plus,
        const TScenarioResult* minimum, ScenarioProgress* progress, int monthBound)
    {
        const double r = MonthlyRate(debt.Apr);
        const double p = debt.Payment;
        const double m = debt.MinPayment;
        const double q = debt.PaymentRatio;
        const bool ruled = which == Scenario::Minimum || which == Scenario::MinimumPlus;
        const double extra = (which == Scenario::MinimumPlus || which == Scenario::ConstantPlus) ? plus : 0;
        const bool fixedPayment = p == m;
        double b = debt.Balance;

        TScenarioResult res;
        auto show = [&](bool finished) {
            if (progress)
                progress->ShowScenario(
                    which, res, ScenarioPanelTexts(which, res, finished, progress->CurrencySymbol), finished);
        };

        do {
            double pay = p;
            // Month 1 always pays the stated payment. Later months of the ruled scenarios pay the
            // balance times the ratio, rounded by RoundEven and raised to the minimum, unless the
            // stated payment equals the minimum. For example, balance 2000 at ratio 0.02 gives 40,
            // and 40 stays when the minimum is 25.
            if (res.Months > 0 && ruled && !fixedPayment) {
                pay = static_cast<double>(RoundEven(static_cast<long double>(b) * q));
                if (pay < m)
                    pay = m;
            }
            pay += extra;
            // Interest in cents is added before the payment, and the payment is capped at the new
            // balance, so the last month leaves exactly zero.
            const double interest = CentsOf(static_cast<long double>(b) * r);
            b += interest;
            if (pay >= b)
                pay = b;
            b -= pay;
            res.InterestPaid += interest;
            res.MoneyPaid += pay;
            ++res.Months;
            if (which == Scenario::Minimum && res.Months >= 2)
                res.AveragePayment = AverageOf(res);
            if (res.Months == 1 || res.Months % ScenarioPanelRefresh == 0)
                show(false);
            // A balance past every double ends as NaN: never paid off, so on to the bound.
        } while (!(b <= 0) && res.Months < monthBound);
        res.PaysOff = b <= 0;

        if (which == Scenario::Minimum) {
            res.AveragePayment = AverageOf(res);
        } else if (minimum) {
            // Savings use the minimum result; 30 months fewer gives 2 years 6 months, and -14
            // gives -1 and -2.
            res.SavedKnown = minimum->PaysOff;
            res.MoneySaved = minimum->MoneyPaid - res.MoneyPaid;
            const int diff = minimum->Months - res.Months;
            res.YearsSaved = diff / 12;
            res.MonthsSaved = diff % 12;
        }
        show(true);
        return res;
    }

} // namespace

TScenarioResult CalcMinimumScenario(const TScenarioDebt& debt, ScenarioProgress* progress, int monthBound)
{
    return RunScenario(Scenario::Minimum, debt, 0, nullptr, progress, monthBound);
}

TScenarioResult CalcMinimumPlusScenario(const TScenarioDebt& debt, int plusAmount,
    const TScenarioResult& minimum, ScenarioProgress* progress, int monthBound)
{
    return RunScenario(Scenario::MinimumPlus, debt, plusAmount, &minimum, progress, monthBound);
}

TScenarioResult CalcConstantScenario(
    const TScenarioDebt& debt, const TScenarioResult& minimum, ScenarioProgress* progress, int monthBound)
{
    return RunScenario(Scenario::Constant, debt, 0, &minimum, progress, monthBound);
}

TScenarioResult CalcConstantPlusScenario(const TScenarioDebt& debt, int plusAmount,
    const TScenarioResult& minimum, ScenarioProgress* progress, int monthBound)
{
    return RunScenario(Scenario::ConstantPlus, debt, plusAmount, &minimum, progress, monthBound);
}

} // namespace km
