// The seven loan and investment calculations. Plain functions: they keep no
// state and round only where the calculation itself rounds. RunCalculator is
// the one place that checks the inputs; the window shows what it refuses.
#pragma once

#include "common/CalculatorKind.h"

#include <array>

namespace km {

/// Longest calculation offered: the year selector's 100 years.
inline constexpr int MaxCalcMonths = 1200;
/// Largest exponent to which powers of 1 + rate are worked out as exp(y ln(1 + x)),
/// as they always have been: the longest term at a million periods a year. Past it
/// ln(1 + x) comes from log1p, as adding a tiny rate to 1 drops its digits.
inline constexpr long double MaxPlainPowerExponent = MaxCalcMonths / 12.0L * 1e6L;
/// Largest rate the rate check lets through (the box shows four decimals).
inline constexpr double MaxCalcRate = 99.999901;
/// Largest amount held to the cent: the last cent below 2^46 currency units.
/// Amounts are doubles of units; below 2^46 neighbouring doubles lie at most 1/128
/// apart, so every cent has a double within half a cent and reads back unchanged.
/// From 2^46 on they lie 1/64 apart and some cents do not exist (...664.01 reads
/// back as ...664.02). Input 1 and every result above it are too large.
inline constexpr double MaxCalcAmount = 70368744177663.99;

/// Why the inputs were refused. RunCalculator checks the inputs box by box and
/// tells the first at fault, with one exception: a term shorter than one period
/// of regular deposits (MonthsOutOfRange) is found after the count per year it
/// depends on. Results beyond MaxCalcAmount are found once every input passed.
enum class CalcError {
    None,
    NotPositive, // input 1 or the months not above 0
    RateOutOfRange, // the rate above MaxCalcRate
    MonthsOutOfRange, // months cut to a whole number outside lowest..MaxCalcMonths: 1, or the
                      // least months that hold one period of regular deposits
    PaymentsMadeOutOfRange, // remaining balance: payments made cut to a whole number outside 1..months-1
    CountPerYearZero, // investments: count per year cut to a whole number below 1
    TooLarge, // input 1 or a result above MaxCalcAmount (input 4 too large to be read)
};

struct CalcResult {
    CalcError error = CalcError::None;
    int input = 0; // with an error: the input it concerns, 0..3
    long long lowest = 1; // with a range error on months or payments made: the lowest number accepted
    long long highest = 0; // ... and the highest
    int count = 0; // results in use, 1 to 4
    std::array<double, 4> values {}; // in the order of the window's result boxes
};

/// Checks the four inputs of a kind and, when they pass, runs its engine:
/// 1 loan payment (payment, last payment, interest paid, total money paid),
/// 2 price range, 3 remaining balance (payment, interest and principal paid to
/// date, remaining balance), 4 and 5 future value of a lump sum or of regular
/// deposits (contribution, accumulated interest, total value), 6 lump sum
/// required, 7 regular deposits required (deposit in whole units, contribution,
/// accumulated interest, total value). Input 4 is not read by kinds 1 and 2.
/// Kinds 1 and 3 share one payment: to the nearest cent, or a cent less where
/// the nearest would leave the last payment below zero.
CalcResult RunCalculator(CalculatorKind kind, const std::array<double, 4>& inputs);

} // namespace km
