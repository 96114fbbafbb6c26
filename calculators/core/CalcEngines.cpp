#include "calculators/core/CalcEngines.h"

#include "common/TextHelpers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace km {

namespace {

    // (1 + x)^y as exp(y ln(1 + x)), held in extended precision until the caller stores it.
    // Forming 1 + x drops up to 2^-64 of ln(1 + x), and y periods multiply that: beyond
    // MaxPlainPowerExponent the loss reaches the cents, and a rate per period below 2^-64
    // is lost whole. There ln(1 + x) comes from log1p, which keeps every digit of x.
    long double Power1p(long double x, long double y)
    {
        const long double ln = std::fabs(y) <= MaxPlainPowerExponent ? std::log(1.0L + x) : std::log1p(x);
        return std::exp(y * ln);
    }

    // The rate per period of the investments, rate / 100 / count, held in a double as
    // every rate is. A count of some 300 digits takes it below the least normal double,
    // where a double holds fewer digits: there it is kept in extended precision.
    long double PeriodRate(double rate, double perYear)
    {
        const long double i = rate / 100.0L / perYear;
        return i < DBL_MIN ? i : static_cast<double>(i);
    }

    // Months and counts are the inputs cut toward zero.
    double Whole(double v)
    {
        return std::trunc(v);
    }

    CalcResult Refused(CalcError e, int input, long long lowest = 1, long long highest = 0)
    {
        CalcResult r;
        r.error = e;
        r.input = input;
        r.lowest = lowest;
        r.highest = highest;
        return r;
    }

    // A figure beyond MaxCalcAmount could not be shown to the cent. Input 1 is the
    // amount every figure grows with, so it is the box to make smaller.
    CalcResult Results(std::initializer_list<double> values)
    {
        CalcResult r;
        for (double v : values) {
            if (!(std::fabs(v) <= MaxCalcAmount))
                return Refused(CalcError::TooLarge, 0);
            r.values[static_cast<std::size_t>(r.count++)] = v;
        }
        return r;
    }

    // The first months of a loan at a fixed payment: the balance left, and the
    // interest and principal paid on the way.
    struct LoanMonths {
        double balance = 0;
        double interest = 0;
        double principalPaid = 0;
    };

    LoanMonths RunLoanMonths(double principal, double rate, double r, double payment, int months)
    {
        LoanMonths s { principal, 0, 0 };
        for (int m = 0; m < months; ++m) {
            const double monthInterest = rate != 0 ? RoundToCents(s.balance * r) : 0.0;
            s.interest += monthInterest;
            const double part = payment - monthInterest;
            s.principalPaid += part;
            s.balance -= part;
        }
        return s;
    }

    // A whole loan at a fixed payment: its first n - 1 months and what the last month takes.
    struct LoanTerm {
        double payment = 0;
        LoanMonths before; // not run at a zero rate, where the last payment is plain arithmetic
        double lastInterest = 0;
        double last = 0;
    };

    LoanTerm RunLoanTerm(double principal, double rate, double r, double n, double payment)
    {
        LoanTerm t;
        t.payment = payment;
        if (rate == 0) {
            t.last = static_cast<double>(principal - (n - 1) * static_cast<long double>(payment));
            return t;
        }
        t.before = RunLoanMonths(principal, rate, r, payment, static_cast<int>(n) - 1);
        t.lastInterest = RoundToCents(t.before.balance * r);
        t.last = t.before.balance + t.lastInterest;
        return t;
    }

    // A guard on the cents the payment may be lowered by; see LoanAtPayment.
    constexpr int MostPaymentCuts = 8;

    // The payment of kinds 1 and 3 and the loan it gives: the exact payment to the
    // nearest cent, unless what that rounding overpays, compounded over a long term,
    // would outgrow the whole last payment; then a cent less, and the last payment is
    // the larger one. The balance never rises while paying, so a last payment of zero
    // or more keeps every balance before it at zero or more. A cent less underpays by
    // at least half a cent a month, more than any month's rounding of interest takes
    // back. A double's own rounding of amounts up to MaxCalcAmount takes back under
    // two cents a month more, so three cents less always do. The cap is a guard that
    // no input within the input check reaches: should the loop get there, or should
    // a cent less no longer change the payment, there is no payment rather than a
    // loop without end.
    std::optional<LoanTerm> LoanAtPayment(double principal, double rate, double r, double n)
    {
        const double nearest = rate != 0
            ? RoundToCents(static_cast<double>(r / (1.0L - Power1p(r, -n)) * principal))
            : RoundToCents(principal / n);
        LoanTerm t = RunLoanTerm(principal, rate, r, n, nearest);
        for (int cuts = 0; RoundToCents(t.last) < 0 && t.payment > 0; ++cuts) {
            const double lower = RoundToCents(t.payment - 0.01);
            if (cuts == MostPaymentCuts || !(lower < t.payment))
                return std::nullopt;
            t = RunLoanTerm(principal, rate, r, n, lower);
        }
        return t;
    }

    // The checks of the window's inputs, in the order the user is told of them.
    // Whatever passes keeps every engine's loops and divisions within bounds.
    CalcResult CheckInputs(CalculatorKind kind, const std::array<double, 4>& in)
    {
        if (!(in[0] > 0))
            return Refused(CalcError::NotPositive, 0);
        // Beyond it no figure could be shown to the cent. A text too long for a
        // double reads as infinite: the amount, not its sign, is at fault.
        if (!(in[0] <= MaxCalcAmount))
            return Refused(CalcError::TooLarge, 0);
        if (!(in[1] <= MaxCalcRate))
            return Refused(CalcError::RateOutOfRange, 1);
        if (!(in[2] > 0))
            return Refused(CalcError::NotPositive, 2);
        // The schedules go month by month: the year selector's 100 years are the most offered.
        const double n = Whole(in[2]);
        if (!(n >= 1 && n <= MaxCalcMonths))
            return Refused(CalcError::MonthsOutOfRange, 2, 1, MaxCalcMonths);
        if (kind == CalculatorKind::RemainingBalance) {
            const double k = Whole(in[3]);
            if (!(k >= 1 && k <= n - 1))
                return Refused(CalcError::PaymentsMadeOutOfRange, 3, 1, static_cast<long long>(n - 1));
        } else if (!IsLoanKind(kind)) {
            // The investments divide by the count per year.
            const double c = Whole(in[3]);
            if (!(c >= 1))
                return Refused(CalcError::CountPerYearZero, 3);
            if (std::isinf(in[3]))
                return Refused(CalcError::TooLarge, 3);
            // Regular deposits are made at the end of each period: a term shorter
            // than one period holds none, and its figures would show the deposits
            // worth less than was paid in.
            const bool deposits
                = kind == CalculatorKind::FutureValueDeposits || kind == CalculatorKind::DepositsRequired;
            if (deposits && n * c < 12)
                return Refused(
                    CalcError::MonthsOutOfRange, 2, static_cast<long long>(std::ceil(12 / c)), MaxCalcMonths);
        }
        return {};
    }

    // The engines below take inputs that CheckInputs has let through.

    CalcResult CalcLoanPayment(double principal, double rate, double months)
    {
        const double n = Whole(months);
        const double r = rate / 1200;
        const std::optional<LoanTerm> term = LoanAtPayment(principal, rate, r, n);
        if (!term)
            return Refused(CalcError::TooLarge, 0);
        const LoanTerm& t = *term;
        if (rate == 0)
            return Results({ t.payment, t.last, 0.0, principal });
        const double interest = t.before.interest + t.lastInterest;
        // Equals principal + interest; summed in this order so the cents agree.
        const double total = static_cast<double>(
            static_cast<long double>(t.before.principalPaid) + t.last + interest - t.lastInterest);
        return Results({ t.payment, t.last, interest, total });
    }

    CalcResult CalcPriceRange(double payment, double rate, double months)
    {
        const double n = Whole(months);
        const double r = static_cast<double>(rate / 100.0L / 12.0L);
        double price;
        if (rate > 0)
            price = static_cast<double>(payment / (r / (1.0L - Power1p(r, -n))));
        else
            price = payment * n;
        return Results({ price });
    }

    CalcResult CalcRemainingBalance(double principal, double rate, double months, double paymentsMade)
    {
        const double n = Whole(months);
        const int k = static_cast<int>(Whole(paymentsMade));
        const double r = rate / 1200;
        const std::optional<LoanTerm> term = LoanAtPayment(principal, rate, r, n);
        if (!term)
            return Refused(CalcError::TooLarge, 0);
        const double payment = term->payment;
        const LoanMonths s = RunLoanMonths(principal, rate, r, payment, k);
        return Results({ payment, s.interest, s.principalPaid, s.balance });
    }

    CalcResult CalcFutureValueLumpSum(double deposit, double rate, double months, double perYear)
    {
        const double n = Whole(months);
        const double c = Whole(perYear);
        const long double i = PeriodRate(rate, c);
        const double total = static_cast<double>(deposit * Power1p(i, n / 12.0L * c));
        return Results({ deposit, total - deposit, total });
    }

    CalcResult CalcFutureValueDeposits(double deposit, double rate, double months, double perYear)
    {
        const double n = Whole(months);
        const double c = Whole(perYear);
        const long double i = PeriodRate(rate, c);
        const long double periods = n / 12.0L * c;
        // At a zero rate the formula is 0/0; its limit is the plain sum of the deposits.
        double total = i != 0 ? static_cast<double>((Power1p(i, periods) - 1) / i * deposit)
                              : static_cast<double>(periods * deposit);
        const double contribution = static_cast<double>(periods * deposit);
        // Over one period or more the deposits are never worth less than was paid
        // in; where a tiny rate's rounded power says otherwise, they earn nothing.
        total = std::max(total, contribution);
        return Results({ contribution, total - contribution, total });
    }

    CalcResult CalcLumpSumRequired(double desired, double rate, double months, double perYear)
    {
        const double n = Whole(months);
        const double c = Whole(perYear);
        const long double i = PeriodRate(rate, c);
        const double deposit = static_cast<double>(desired * Power1p(i, n / 12.0L * c * -1));
        return Results({ deposit, desired - deposit, desired });
    }

    CalcResult CalcDepositsRequired(double desired, double rate, double months, double perYear)
    {
        const double n = Whole(months);
        const double c = Whole(perYear);
        const long double i = PeriodRate(rate, c);
        const long double periods = n / 12.0L * c;
        // Over a whole period or more the deposits earn at least nothing, so no
        // deposit needs more than the plain share of the total (at a tiny rate the
        // power's rounding could ask for more).
        const double share = static_cast<double>(desired / periods);
        double deposit = i != 0
            ? std::min(static_cast<double>(desired / ((Power1p(i, periods) - 1) / i)), share)
            : share;
        // To the cent, ties to even, then down to whole units: 123.456 becomes 123.00.
        deposit = std::trunc(static_cast<double>(std::nearbyint(deposit * 100.0L) / 100.0L));
        // The cent can round up into the next whole unit (0.996 gives 1.00), and the
        // deposits would then pay in more than the total: one unit less, as the cut
        // means. Only where that shows, to the cent; less than half a cent over
        // leaves figures that agree as shown.
        if (RoundToCents(static_cast<double>(periods * deposit)) > desired)
            deposit -= 1;
        const double contribution = static_cast<double>(periods * deposit);
        return Results({ deposit, contribution, desired - contribution, desired });
    }

} // namespace

CalcResult RunCalculator(CalculatorKind kind, const std::array<double, 4>& in)
{
    kind = NormalCalcKind(KindNumber(kind));
    if (CalcResult refused = CheckInputs(kind, in); refused.error != CalcError::None)
        return refused;
    switch (kind) {
    case CalculatorKind::PriceRange:
        return CalcPriceRange(in[0], in[1], in[2]);
    case CalculatorKind::RemainingBalance:
        return CalcRemainingBalance(in[0], in[1], in[2], in[3]);
    case CalculatorKind::FutureValueLumpSum:
        return CalcFutureValueLumpSum(in[0], in[1], in[2], in[3]);
    case CalculatorKind::FutureValueDeposits:
        return CalcFutureValueDeposits(in[0], in[1], in[2], in[3]);
    case CalculatorKind::LumpSumRequired:
        return CalcLumpSumRequired(in[0], in[1], in[2], in[3]);
    case CalculatorKind::DepositsRequired:
        return CalcDepositsRequired(in[0], in[1], in[2], in[3]);
    case CalculatorKind::LoanPayment:
        break;
    }
    return CalcLoanPayment(in[0], in[1], in[2]);
}

} // namespace km
