// The seven calculators, numbered as the menus open them and as the calculator
// report's export receives them.
#pragma once

namespace km {

enum class CalculatorKind : int {
    LoanPayment = 1,
    PriceRange,
    RemainingBalance,
    FutureValueLumpSum,
    FutureValueDeposits,
    LumpSumRequired,
    DepositsRequired,
};

inline constexpr int CalculatorKindCount = 7;

/// A number outside 1..7 counts as the loan payment.
constexpr CalculatorKind NormalCalcKind(int kind)
{
    return kind < 1 || kind > CalculatorKindCount ? CalculatorKind::LoanPayment
                                                  : static_cast<CalculatorKind>(kind);
}

constexpr int KindNumber(CalculatorKind kind)
{
    return static_cast<int>(kind);
}

/// Kinds 1 to 3 are on the loan selector, 4 to 7 on the investment selector.
constexpr bool IsLoanKind(CalculatorKind kind)
{
    return kind <= CalculatorKind::RemainingBalance;
}

} // namespace km
