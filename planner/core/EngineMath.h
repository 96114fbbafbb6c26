// Rounding shared by the payoff and scenario engines. Every expression that
// ends in a rounding is evaluated in 80-bit extended precision and only its
// result is stored as a double, as the original x87 arithmetic did; a value
// that lies a hair off a half cent rounds the same way it always has.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace km {

// Every cent below depends on the x87 extended format; where long double is
// only a double the cents would change without a word.
static_assert(std::numeric_limits<long double>::digits == 64,
    "The payoff and scenario engines need an 80-bit x87 long double (64-bit significand); "
    "build for x86 or x86-64 with GCC or Clang.");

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

/// The same for a value already held as a double: the result is identical,
/// and staying in the SSE registers saves the trips through the x87 stack.
inline double RoundEven(double x) noexcept
{
    constexpr double two52 = 4503599627370496.0;
    if (x >= 0) {
        if (x >= two52)
            return x;
        return (x + two52) - two52;
    }
    if (x <= -two52)
        return x;
    return (x - two52) + two52;
}

/// x cut toward zero to a whole number, in extended precision. (The library's
/// truncl switches the x87 rounding mode, which is slow in a month loop.)
inline long double TruncExt(long double x) noexcept
{
    const long double r = RoundEven(x);
    if (x >= 0)
        return r > x ? r - 1 : r;
    return r < x ? r + 1 : r;
}

/// Monthly rate of an APR in percent: APR/1200 rounded to seven decimals.
inline double MonthlyRate(double apr) noexcept
{
    return static_cast<double>(RoundEven(static_cast<long double>(apr) / 12 * 100000) / 10000000);
}

/// Cents of x computed in extended precision: Round(x * 100) / 100. The
/// division may be done in double: a whole number of cents over 100 is never
/// a tie between two doubles, so rounding the extended quotient gives the same.
inline double CentsOf(long double x) noexcept
{
    return static_cast<double>(RoundEven(x * 100)) / 100;
}

/// Nearest int32, ties to even, held at the int32 range for runaway values.
inline std::int32_t RoundToInt32(double x) noexcept
{
    if (!(x < 2147483647.0))
        return x != x ? 0 : std::numeric_limits<std::int32_t>::max();
    if (x < -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
#if defined(__SSE2__)
    // One SSE conversion in the default (ties-to-even) mode; a plain cast may
    // go through the x87 unit and switch its rounding mode twice per call.
    return _mm_cvtsd_si32(_mm_set_sd(x));
#else
    return static_cast<std::int32_t>(std::lrint(x));
#endif
}

/// x held at the int64 range (NaN gives 0), then made whole by cut.
template <class Cut> inline std::int64_t HeldToInt64(double x, Cut cut) noexcept
{
    constexpr double two63 = 9223372036854775808.0;
    if (x != x)
        return 0;
    if (x >= two63)
        return std::numeric_limits<std::int64_t>::max();
    if (x < -two63)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(cut(x));
}

/// Nearest int64, ties to even, held at the int64 range for runaway values
/// (NaN gives 0): a plan's whole-dollar totals.
inline std::int64_t RoundToInt64(double x) noexcept
{
    return HeldToInt64(x, [](double v) { return RoundEven(v); });
}

/// x cut toward zero to an int64, held at the int64 range (NaN gives 0).
inline std::int64_t TruncToInt64(double x) noexcept
{
    return HeldToInt64(x, [](double v) { return v; });
}

/// total + x held at the int64 range: a runaway plan from a document can pass
/// any total, and a running figure stops at the range instead of wrapping.
inline std::int64_t HeldSum(std::int64_t total, std::int64_t x) noexcept
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(total, x, &sum))
        return x < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return sum;
}

/// a - b held at the int64 range, for differences of two such totals.
inline std::int64_t HeldDifference(std::int64_t a, std::int64_t b) noexcept
{
    std::int64_t diff = 0;
    if (__builtin_sub_overflow(a, b, &diff))
        return b > 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return diff;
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
