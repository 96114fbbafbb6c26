/*
 * Checks EngineMath's rounding: ties to even for double and long double, int32 conversion that
 * saturates with NaN as 0, truncation toward zero, the monthly rate, and cents.
 */
#include "planner/core/EngineMath.h"

#include <gtest/gtest.h>

#include <limits>

using namespace km;

TEST(EngineMath, RoundingTiesGoToEven)
{
    const struct {
        double x, rounded;
    } cases[] = { { 2.5, 2 }, { 3.5, 4 }, { -2.5, -2 }, { -3.5, -4 }, { 0.49999999999999994, 0 },
        { 1e17, 1e17 }, { 4503599627370497.0, 4503599627370497.0 } };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundEven(c.x), c.rounded) << c.x;
        EXPECT_EQ(RoundEven(static_cast<long double>(c.x)), c.rounded) << c.x;
    }
    EXPECT_EQ(RoundToInt32(2.5), 2);
    EXPECT_EQ(RoundToInt32(-3.5), -4);
    EXPECT_EQ(RoundToInt32(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(RoundToInt32(-1e12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(RoundToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TruncExt(2.99L), 2);
    EXPECT_EQ(TruncExt(-2.99L), -2);
    EXPECT_EQ(TruncExt(3.0L), 3);
}

// Expected rates are the APR over 1200 kept to seven decimals: 19.99 gives 0.016658333, written
// 0.0166583.
TEST(EngineMath, MonthlyRateAndCents)
{
    EXPECT_EQ(MonthlyRate(18), 0.015);
    EXPECT_EQ(MonthlyRate(19.99), 0.0166583);
    EXPECT_EQ(MonthlyRate(12), 0.01);
    EXPECT_EQ(MonthlyRate(0), 0);
    // 18.9 as a plan record holds it still gives seven decimals.
    EXPECT_EQ(MonthlyRate(18.89999999999418), 0.01575);
    EXPECT_EQ(CentsOf(3.0905L), 3.09);
    EXPECT_EQ(CentsOf(0.125L), 0.12); // a true half cent goes to even
}
