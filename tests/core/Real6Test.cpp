/*
 * Tests conversion between doubles and a six-byte real with a 40-bit fraction. DoubleToReal6
 * encodes, Real6ToDouble decodes, and RoundToReal6 returns the double a value becomes after one
 * trip. TryDoubleToReal6 reports overflow by returning false, while the pointer overload of
 * DoubleToReal6 throws Real6Overflow. Both leave the target bytes untouched on failure. Ties round
 * away from zero, and values too small to encode become six zero bytes.
 */
#include "planner/core/Real6.h"
#include "planner/core/PlanRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

using namespace km;

namespace {

// One exact example: a name for the test suffix, the value, and its expected bytes.
struct ByteCase {
    const char* name;
    double value;
    Real6Bytes bytes;
};

class Real6Examples : public ::testing::TestWithParam<ByteCase> { };

// Checking both directions shows every listed value is exactly representable.
TEST_P(Real6Examples, WritesTheStoredBytesAndReadsBackExactly)
{
    const ByteCase& c = GetParam();
    EXPECT_EQ(DoubleToReal6(c.value), c.bytes);
    EXPECT_EQ(Real6ToDouble(c.bytes), c.value);
}

// One and Half differ only by one in the first byte, and One and MinusOne only in the top bit of
// the last byte; the lambda names each instance after ByteCase::name.
INSTANTIATE_TEST_SUITE_P(Examples, Real6Examples,
    ::testing::Values(ByteCase { "One", 1.0, { 0x81, 0, 0, 0, 0, 0 } },
        ByteCase { "MinusOne", -1.0, { 0x81, 0, 0, 0, 0, 0x80 } },
        ByteCase { "Half", 0.5, { 0x80, 0, 0, 0, 0, 0 } },
        ByteCase { "ThirtyFive", 35.0, { 0x86, 0, 0, 0, 0, 0x0C } },
        ByteCase { "Hundred", 100.0, { 0x87, 0, 0, 0, 0, 0x48 } },
        ByteCase { "Zero", 0.0, { 0, 0, 0, 0, 0, 0 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Real6, RoundsInexactValuesToFortyBits)
{
    // 0.1 and 18.9 have no finite binary form, so their fractions must be rounded to 40 bits.
    EXPECT_EQ(DoubleToReal6(0.1), (Real6Bytes { 0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C }));
    EXPECT_EQ(DoubleToReal6(18.9), (Real6Bytes { 0x85, 0x33, 0x33, 0x33, 0x33, 0x17 }));
    const double back = RoundToReal6(18.9);
    EXPECT_LT(back, 18.9);
    char text[32];
    std::snprintf(text, sizeof text, "%.16g", back);
    // Sixteen significant digits expose the error of about 6e-12 that shorter formatting would
    // hide.
    EXPECT_STREQ(text, "18.89999999999418");
    EXPECT_EQ(RoundToReal6(back), back) << "a stored value survives another trip unchanged";
}

TEST(Real6, TiesRoundAwayFromZeroAndCarryIntoTheExponent)
{
    // 1 + 2^-40 lies exactly halfway between two 40-bit values: it goes up.
    EXPECT_EQ(RoundToReal6(1.0 + std::ldexp(1.0, -40)), 1.0 + std::ldexp(1.0, -39));
    EXPECT_EQ(RoundToReal6(-(1.0 + std::ldexp(1.0, -40))), -(1.0 + std::ldexp(1.0, -39)));
    // 2^-41 is under half a unit of the 40th bit, so it is dropped and 1.0 remains.
    EXPECT_EQ(RoundToReal6(1.0 + std::ldexp(1.0, -41)), 1.0);
    // All 40 bits set plus a half: the carry makes it 2.0.
    EXPECT_EQ(RoundToReal6(2.0 - std::ldexp(1.0, -41)), 2.0);
}

TEST(Real6, BelowTheRangeIsSixZeroBytes)
{
    const Real6Bytes zero {};
    // 2^-129 and anything smaller encode as zero; the smallest nonzero value is 2^-128, whose
    // first byte is 1.
    EXPECT_EQ(DoubleToReal6(std::ldexp(1.0, -129)), zero);
    EXPECT_EQ(DoubleToReal6(-std::ldexp(1.0, -130)), zero) << "the sign of a tiny value is lost";
    EXPECT_EQ(DoubleToReal6(-0.0), zero);
    EXPECT_EQ(DoubleToReal6(std::numeric_limits<double>::denorm_min()), zero);
    EXPECT_EQ(DoubleToReal6(std::ldexp(1.0, -128)), (Real6Bytes { 1, 0, 0, 0, 0, 0 }));
    // Just below 2^-128 but rounding up to it.
    EXPECT_EQ(RoundToReal6(std::ldexp(1.0, -128) * (1 - std::ldexp(1.0, -45))), std::ldexp(1.0, -128));
    // Any nonzero exponent byte counts, whatever the fraction bytes hold.
    EXPECT_EQ(Real6ToDouble(Real6Bytes { 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }), 0.0);
}

TEST(Real6, OverflowFailsAndLeavesTheBytesAlone)
{
    // All 40 fraction bits set, scaled by 2^126: the largest value just under 2^127.
    const double largest = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
    EXPECT_EQ(RoundToReal6(largest), largest);
    EXPECT_EQ(DoubleToReal6(largest), (Real6Bytes { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F }));
    // 2^127 and its negative overflow, as does 2 - 2^-41 scaled by 2^126, which rounds up to
    // 2^127; infinity and NaN also fail.
    for (double bad :
        { std::ldexp(1.0, 127), -std::ldexp(1.0, 127), std::ldexp(2.0 - std::ldexp(1.0, -41), 126),
            std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() }) {
        // Prefilled with distinct bytes so that any partial write on failure would show.
        Real6Bytes bytes { 1, 2, 3, 4, 5, 6 };
        EXPECT_FALSE(TryDoubleToReal6(bad, bytes.data())) << bad;
        EXPECT_THROW(DoubleToReal6(bad, bytes.data()), Real6Overflow) << bad;
        EXPECT_EQ(bytes, (Real6Bytes { 1, 2, 3, 4, 5, 6 }));
    }
}

} // namespace
