// The seven loan and investment calculations. Plain functions: they keep no
// state and round only where the calculation itself rounds.
#pragma once

#include <array>
#include <string>

namespace km {

/// Calculator kinds 1..7 (loan payment, price range, remaining balance, future value
/// of a lump sum, of regular deposits, lump sum and regular deposits required).
inline constexpr int CalcKindCount = 7;
/// Longest calculation offered: the year selector's 100 years.
inline constexpr int MaxCalcMonths = 1200;

enum class CalcError {
    None,
    MonthsOutOfRange, // months cut to a whole number outside 1..MaxCalcMonths
    CountPerYearZero, // kinds 4 to 7: count per year cut to a whole number below 1
    ResultTooLarge, // an amount so large that a result is no longer finite
};

struct CalcResult {
    CalcError error = CalcError::None;
    int count = 0; // results in use, 1 to 4
    std::array<double, 4> values {}; // in the order of the window's result boxes
};

/// Kind 1: payment, last payment, interest paid, total money paid.
CalcResult CalcLoanPayment(double principal, double rate, double months);
/// Kind 2: the price a monthly payment can carry.
CalcResult CalcPriceRange(double payment, double rate, double months);
/// Kind 3: payment, interest paid to date, principal paid to date, remaining balance.
CalcResult CalcRemainingBalance(double principal, double rate, double months, double paymentsMade);
/// Kind 4: contribution, accumulated interest, total value.
CalcResult CalcFutureValueLumpSum(double deposit, double rate, double months, double perYear);
/// Kind 5: contribution, accumulated interest, total value.
CalcResult CalcFutureValueDeposits(double deposit, double rate, double months, double perYear);
/// Kind 6: one-time deposit, accumulated interest, total value.
CalcResult CalcLumpSumRequired(double desired, double rate, double months, double perYear);
/// Kind 7: deposit (whole units), contribution, accumulated interest, total value.
CalcResult CalcDepositsRequired(double desired, double rate, double months, double perYear);

/// The engine of a kind (outside 1..7 counts as 1) over the four input values.
CalcResult RunCalculator(int kind, const std::array<double, 4>& inputs);

/// A kind outside 1..7 counts as 1.
inline int NormalCalcKind(int kind)
{
    return kind < 1 || kind > CalcKindCount ? 1 : kind;
}

} // namespace km
