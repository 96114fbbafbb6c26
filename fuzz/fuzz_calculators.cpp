// The calculator window's four boxes as typed or pasted, committed as leaving a
// box commits them and read as "Calculate" reads them, run through all seven
// kinds. Nothing here may overflow or hang; every cent up to MaxCalcAmount
// survives its box; no figure the window would show is below zero; each kind's
// figures add up as the kind says; and they agree with a closed form worked out
// here or with another kind fed its result, so that a term a period off or a rate
// a few percent off shows. Each tolerance is what the engines' own roundings may
// account for, and none grows with an input the boxes leave unbounded.
#include "calculators/core/CalcEngines.h"
#include "calculators/core/CalcText.h"
#include "common/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Each line of the input is one box's text; a box holds no line break.
constexpr char kBoxSeparator = '\n';

// An input box takes no more characters than this.
constexpr std::size_t kBoxLength = 32767;

// Decimals each box is given when it is left.
constexpr std::array<int, 4> kBoxDecimals { 2, 4, 0, 0 };

// Results each kind shows.
constexpr std::array<int, 7> kResultCount { 4, 1, 4, 3, 3, 3, 4 };

// What one rounding may lose, relative to the figure: to a double, and in
// extended precision (where the engines raise to powers).
constexpr long double kDoubleRounding = 0x1p-53L;
constexpr long double kExtendedRounding = 0x1p-64L;

// Half a cent: what a rounding to the cent may move a figure by.
constexpr long double kHalfCent = 0.005L;

// The most cents the loan payment rule takes off the nearest cent: one beats the
// interest roundings, and a double's own roundings of the largest amounts ask for
// two more.
constexpr long double kPaymentRuleCents = 0.03L;

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// The distance from a figure to the next double up: what one rounding of it may lose.
long double Ulp(long double v)
{
    const double a = std::fabs(static_cast<double>(v));
    return std::nextafter(a, INFINITY) - a;
}

km::CalcResult Run(km::CalculatorKind kind, double amount, const std::array<double, 4>& in)
{
    return km::RunCalculator(kind, { amount, in[1], in[2], in[3] });
}

// a + b is c, up to one rounding of the largest of them: under a cent for every
// figure up to MaxCalcAmount.
void CheckAddsUp(long double a, long double b, long double c)
{
    Check(std::fabs(a + b - c) <= Ulp(std::max({ std::fabs(a), std::fabs(b), std::fabs(c) })));
}

// Every cent at or under the bound comes back from leaving the amount box as it
// was typed. Checked for the cents around the committed amount, so that an amount
// near the bound brings its neighbours, some of which a double may not hold.
void CheckCentsSurviveTheBox(double amount)
{
    if (!(amount > 0 && amount <= km::MaxCalcAmount))
        return;
    const long long cents = std::llround(static_cast<long double>(amount) * 100);
    for (long long c = cents - 1; c <= cents + 1; ++c) {
        if (c < 0 || static_cast<long double>(c) > static_cast<long double>(km::MaxCalcAmount) * 100 + 0.5L)
            continue;
        std::string text = std::to_string(c / 100) + ".";
        text += static_cast<char>('0' + c % 100 / 10);
        text += static_cast<char>('0' + c % 10);
        Check(km::ReformatNumberText(text, 2) == text);
    }
}

// Loan payment: what the loan cost adds up both ways.
void CheckLoan(const std::array<double, 4>& in, const km::CalcResult& r)
{
    const auto& v = r.values;
    const long double months = std::trunc(in[2]);
    // The total is principal plus interest, up to what the month-by-month sums
    // of the principal paid and of the balance lose: a rounding each a month.
    const long double drift = (months + 2) * Ulp(std::max(in[0], v[3]));
    Check(std::fabs(v[3] - (static_cast<long double>(in[0]) + v[2])) <= drift);
    // The total is also the months' payments: n - 1 payments and the last. Each
    // month rounds the principal part and the two running sums, half an ulp of
    // the total at most each; forming the total rounds twice more.
    const long double paid = (months - 1) * v[0] + static_cast<long double>(v[1]);
    Check(std::fabs(v[3] - paid) <= (1.5L * months + 2) * Ulp(v[3]));
}

// Remaining balance: the payments made, split and left.
void CheckRemainingBalance(const std::array<double, 4>& in, const km::CalcResult& r)
{
    const auto& v = r.values;
    const long double principal = in[0];
    const long double payment = v[0];
    const long double interest = v[1];
    const long double principalPaid = v[2];
    const long double made = std::trunc(in[3]);
    const long double balance = v[3];
    // The principal paid and the balance left make up the principal. Each month
    // takes one part off the balance and adds the same part to the principal paid,
    // rounding each to a double once: to the cent up to principals in the
    // thousands of millions, where those roundings stay under half a cent.
    Check(std::fabs(principalPaid + balance - principal) <= (made + 2) * Ulp(principal));

    // Every payment made went to interest or to principal. Each month rounds the
    // principal part and the two running sums, half an ulp of the largest at most each.
    const long double paidIn = made * payment;
    const long double largest = std::max({ paidIn, interest, principalPaid });
    Check(std::fabs(interest + principalPaid - paidIn) <= (1.5L * made + 1) * Ulp(largest));

    // The balance left is P (1 + r)^k - payment ((1 + r)^k - 1) / r at the engine's
    // monthly rate (one division, held in a double). Each month the schedule rounds
    // the interest to the cent (half a cent) and four figures no larger than the
    // principal or the payment to a double (half an ulp each); each such error then
    // compounds monthly, so all of them together stay within their sum times
    // ((1 + r)^k - 1) / r. The closed form's own two terms cancel in extended
    // precision, losing a few extended roundings of each, more with a large exponent.
    const double monthly = in[1] / 1200;
    long double growth = 1;
    long double perPayment = made;
    long double exponent = 0;
    if (monthly != 0) {
        exponent = made * std::log1p(static_cast<long double>(monthly));
        growth = std::exp(exponent);
        perPayment = std::expm1(exponent) / monthly;
    }
    const long double expected = principal * growth - payment * perPayment;
    const long double scheduleRounding = (kHalfCent + 2 * Ulp(std::max(principal, payment))) * perPayment;
    const long double ownRounding
        = (principal * growth + payment * perPayment) * (std::fabs(exponent) + 4) * kExtendedRounding;
    Check(std::fabs(balance - expected) <= scheduleRounding + ownRounding);
}

// Price range: the price, borrowed at the same rate over the same months, costs
// the payment that could be afforded. Every rate the box commits (four decimals,
// at most 99.9999) gives the same monthly rate by one division or by two, so both
// kinds use one monthly factor, and the exact payment for the price lies within
// two roundings to double (the price, the payment) of the amount typed, plus a
// few extended ones. To the nearest cent that is the amount itself while those
// roundings stay under half a cent; then the payment rule may take cents off.
void CheckPriceBuysThePayment(const std::array<double, 4>& in, double price)
{
    const km::CalcResult loan = Run(km::CalculatorKind::LoanPayment, price, in);
    // The loan's total paid may pass the largest amount held to the cent.
    if (loan.error == km::CalcError::TooLarge)
        return;
    Check(loan.error == km::CalcError::None);
    const long double afforded = in[0];
    const long double nearest
        = afforded * (2 * kDoubleRounding + 4 * kExtendedRounding) + kHalfCent + Ulp(afforded);
    Check(loan.values[0] <= afforded + nearest);
    Check(loan.values[0] >= afforded - nearest - kPaymentRuleCents);
}

// Price range: the price is A (1 - (1 + r)^-n) / r with r = rate / 100 / 12, worked
// out here with log1p and expm1. The engine holds r in a double: a relative rounding
// that moves the price by at most as much times the price's sensitivity to r, under
// 1 + n r (1 + r)^-n / (1 - (1 + r)^-n). Forming 1 + r moves its log by up to one
// extended rounding of 1, which the n months multiply; its log, product and exp
// round the power a few times more in extended precision, and 1 - (1 + r)^-n turns
// those roundings into relative ones as many times larger as it is smaller than
// the power: at most some 10^-11 of the price, at the smallest rate the box
// commits over one month. Two
// divisions follow, and the price is rounded to a double once. Here the same
// extended roundings are made once more.
void CheckPriceClosedForm(const std::array<double, 4>& in, double price)
{
    const long double afforded = in[0];
    const long double months = std::trunc(in[2]);
    if (!(in[1] > 0)) {
        Check(std::fabs(price - afforded * months) <= Ulp(price));
        return;
    }
    const long double r = in[1] / 100.0L / 12.0L;
    const long double exponent = -months * std::log1p(r);
    const long double paidOff = -std::expm1(exponent); // 1 - (1 + r)^-n
    const long double power = 1 - paidOff;
    const long double expected = afforded * paidOff / r;
    const long double sensitivity = 1 + months * r * power / paidOff;
    const long double powerRounding
        = power * ((std::fabs(exponent) + 1) * 8 + months) * kExtendedRounding / paidOff;
    const long double relative = sensitivity * (kDoubleRounding + 4 * kExtendedRounding) + 2 * powerRounding
        + kDoubleRounding + 8 * kExtendedRounding;
    Check(std::fabs(price - expected) <= expected * relative);
}

// Future value of a lump sum: D (1 + i)^((n / 12) * c), i = rate / 100 / c, worked
// out here with log1p. The engine holds i in a double, a relative rounding that
// moves the log of 1 + i by no more than itself; the periods, the log and their
// product add a few extended roundings. Each is relative to the exponent, whatever
// the count. Up to MaxPlainPowerExponent periods the engine also forms 1 + i, which
// moves the log by up to one extended rounding of 1 each period: at most 10^8 of
// them, whatever the count. Its exp and product add a few extended roundings of
// the total, which is rounded to a double once. Here the same extended roundings
// are made once more.
void CheckLumpSumGrows(const std::array<double, 4>& in, double total)
{
    const long double count = std::trunc(in[3]);
    const long double periods = std::trunc(in[2]) / 12.0L * count;
    const long double i = in[1] / 100.0L / count;
    const long double exponent = periods * std::log1p(i);
    const long double expected = in[0] * std::exp(exponent);
    const long double plainPeriods = periods <= km::MaxPlainPowerExponent ? periods : 0;
    const long double exponentError
        = std::fabs(exponent) * (kDoubleRounding + 20 * kExtendedRounding) + plainPeriods * kExtendedRounding;
    Check(std::fabs(total - expected)
        <= expected * (std::expm1(exponentError) + kDoubleRounding + 12 * kExtendedRounding));
}

// Lump sum required: the deposit, left to grow at the same rate, months and
// count, gives back the total asked for. Both kinds raise the same 1 + i to the
// same periods, once negated, so only two exps (two extended roundings each),
// two extended products and two roundings to double lie between.
void CheckLumpSumReachesTheTotal(const std::array<double, 4>& in, double deposit)
{
    const km::CalcResult grown = Run(km::CalculatorKind::FutureValueLumpSum, deposit, in);
    // A total asked for at the largest amount may come back a rounding above it.
    if (grown.error == km::CalcError::TooLarge)
        return;
    Check(grown.error == km::CalcError::None);
    const long double desired = in[0];
    Check(std::fabs(grown.values[2] - desired) <= desired * (2 * kDoubleRounding + 6 * kExtendedRounding));
}

// Regular deposits required: the deposit, paid in at the same rate, months and
// count, reaches at most the total asked for, and a unit more reaches at least
// it. The exact deposit is rounded to the cent and then cut to whole units, so
// it ends up at most half a cent above the exact one, which every deposit carries
// into the total: half a cent for each unit a unit deposit reaches. Where the
// cent would show the contribution above the total a unit is taken off, and the
// unit more puts it back, so it reaches at least the contribution shown above
// the total. The exact deposit and the total share one sum of the powers; the
// deposit, the total and their share of it are rounded to doubles on the way.
void CheckDepositsReachTheTotal(const std::array<double, 4>& in, const km::CalcResult& required)
{
    const double deposit = required.values[0];
    const long double desired = in[0];
    const long double roundings = 4 * kDoubleRounding * desired;
    const km::CalcResult more = Run(km::CalculatorKind::FutureValueDeposits, deposit + 1, in);
    // Beyond the largest amount, so past the total asked for.
    if (more.error == km::CalcError::TooLarge)
        return;
    Check(more.error == km::CalcError::None);
    Check(more.values[2] >= desired - roundings);
    // No deposit at all pays in nothing.
    if (deposit == 0)
        return;
    const km::CalcResult paid = Run(km::CalculatorKind::FutureValueDeposits, deposit, in);
    Check(paid.error == km::CalcError::None);
    const long double perUnit = more.values[2] / (deposit + 1);
    Check(paid.values[2] <= desired + kHalfCent * perUnit + roundings);
    // Both kinds show the same deposits paid in, up to how the product is rounded.
    const long double contribution = required.values[1];
    Check(std::fabs(paid.values[0] - contribution) <= Ulp(contribution));
}

// What each kind's figures must hold, alone or fed to another kind.
void CheckFigures(int kind, const std::array<double, 4>& in, const km::CalcResult& r)
{
    const auto& v = r.values;
    switch (kind) {
    case 1:
        CheckLoan(in, r);
        break;
    case 2:
        CheckPriceClosedForm(in, v[0]);
        CheckPriceBuysThePayment(in, v[0]);
        break;
    case 3:
        CheckRemainingBalance(in, r);
        break;
    case 4:
        // Contribution plus interest is the total value.
        CheckAddsUp(v[0], v[1], v[2]);
        CheckLumpSumGrows(in, v[2]);
        break;
    case 5:
        // Contribution plus interest is the total value. The figures themselves are
        // checked through the deposits required.
        CheckAddsUp(v[0], v[1], v[2]);
        break;
    case 6:
        // The deposit plus interest is the total asked for.
        CheckAddsUp(v[0], v[1], v[2]);
        CheckLumpSumReachesTheTotal(in, v[0]);
        break;
    case 7:
        // The deposit is whole units; contribution plus interest is the total asked for.
        Check(v[0] == std::trunc(v[0]));
        CheckAddsUp(v[1], v[2], v[3]);
        CheckDepositsReachTheTotal(in, r);
        break;
    default:
        break;
    }
}

std::array<std::string, 4> SplitBoxes(std::string_view bytes)
{
    std::array<std::string, 4> texts;
    for (std::size_t box = 0; box < texts.size(); ++box) {
        const std::size_t end = bytes.find(kBoxSeparator);
        texts[box] = std::string(bytes.substr(0, std::min(end, kBoxLength)));
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::array<std::string, 4> typed
        = SplitBoxes(std::string_view(reinterpret_cast<const char*>(data), size));

    // Typing in the months box sets the year selector.
    const km::YearChoice years = km::YearChoiceForMonths(typed[2]);
    Check(years.item >= 0 && years.item <= 100);

    // Leaving a box commits its re-formatted text, which "Calculate" reads.
    std::array<double, 4> committed {};
    for (std::size_t box = 0; box < typed.size(); ++box)
        committed[box] = km::ReadNumberText(km::ReformatNumberText(typed[box], kBoxDecimals[box]));
    CheckCentsSurviveTheBox(committed[0]);

    for (int number = 1; number <= 7; ++number) {
        const km::CalculatorKind kind = km::NormalCalcKind(number);
        std::array<double, 4> inputs = committed;
        // The fourth box is hidden in kinds 1 and 2, and reads as 0.
        if (number <= 2)
            inputs[3] = 0;
        const km::CalcResult r = km::RunCalculator(kind, inputs);
        if (r.error != km::CalcError::None)
            continue;
        Check(r.count == kResultCount[static_cast<std::size_t>(number - 1)]);
        for (int i = 0; i < r.count; ++i)
            Check(km::FormatMoney(r.values[static_cast<std::size_t>(i)])[0] != '-');
        CheckFigures(number, inputs, r);
    }
    return 0;
}
