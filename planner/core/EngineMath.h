// Rounding shared by the payoff and scenario engines. Every expression that
// ends in a rounding is evaluated in 80-bit extended precision and only its
// result is stored as a double, as the original x87 arithmetic did; a value
// that lies a hair off a half cent rounds the same way it always has.
#pragma once

#include <cstdint>
#include <limits>

namespace km {

/// Nearest whole number, ties to even, without leaving extended precision.
inline long double RoundEven(long double x) noexcept
{
    // Adding 2^63 leaves no fraction bits in a 64-bit significand, so the
    // hardware's own ties-to-even rounding does the work.
    constexpr long double two63 = 9223372036854775808.0L;
    if (x >= 0) {
        if (x >= two63)
            return x;
        return (x + two63) - two63; // not folded: no reassociation without fast-math
    }
    if (x <= -two63)
        return x;
    return (x - two63) + two63;
}

/// Monthly rate of an APR in percent: APR/1200 rounded to seven decimals.
inline double MonthlyRate(double apr) noexcept
{
    return static_cast<double>(RoundEven(static_cast<long double>(apr) / 12 * 100000) / 10000000);
}

/// Cents of x computed in extended precision: Round(x * 100) / 100.
inline double CentsOf(long double x) noexcept
{
    return static_cast<double>(RoundEven(x * 100) / 100);
}

/// Nearest int32, ties to even, held at the int32 range for runaway values.
inline std::int32_t RoundToInt32(long double x) noexcept
{
    long double r = RoundEven(x);
    if (!(r < 2147483647.0L))
        return r != r ? 0 : std::numeric_limits<std::int32_t>::max();
    if (r < -2147483648.0L)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

/// x cut toward zero to an int32, held at the int32 range for runaway values.
inline std::int32_t TruncToInt32(double x) noexcept
{
    if (!(x < 2147483647.0))
        return x != x ? 0 : std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

} // namespace km
