/*
 * Tests the number text helpers: money and two-decimal formatting, thousands grouping of 64-bit
 * integers, currency prefixes, right-aligned money columns, reading amount texts back, and blank
 * trimming. Rounding goes half away from zero on the stored double value. A fixture switches
 * LC_NUMERIC to a locale whose decimal point takes more than one byte and checks that the same
 * texts come out and read back, so none of the helpers may follow the C locale.
 */
#include "common/TextHelpers.h"
#include "calculators/core/CalcText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace km;

namespace {

TEST(FormatMoney, RoundsHalfAwayFromZeroOnEighteenDigits)
{
    struct Case {
        double value;
        const char* twoDecimals;
        const char* money;
    };
    // Rounding follows the stored double: 2.675 and 0.015 sit just below the half and round down,
    // while 0.125 is exact and rounds away from zero; from 1e13 upward the money text is no longer
    // grouped.
    const Case cases[] = {
        { 0.0, "0.00", "0.00" },
        { 0.125, "0.13", "0.13" },
        { 0.005, "0.01", "0.01" },
        { 2.675, "2.67", "2.67" },
        { 0.015, "0.01", "0.01" },
        { 999.995, "1000.00", "1,000.00" },
        { 1234.5, "1234.50", "1,234.50" },
        { 1234567.891, "1234567.89", "1,234,567.89" },
        { 9999999999999.99, "9999999999999.99", "9,999,999,999,999.99" },
        { 10000000000000.0, "10000000000000.00", "10000000000000.00" },
        { -1234.5, "-1234.50", "-1,234.50" },
        { -0.125, "-0.13", "-0.13" },
        { 1e20, "100000000000000000000.00", "100000000000000000000.00" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TwoDecimalText(c.value), c.twoDecimals) << c.value;
        EXPECT_EQ(FormatMoney(c.value), c.money) << c.value;
    }
}

TEST(FormatThousands, GroupsEveryInteger)
{
    // Covers both 32-bit bounds and larger totals; INT64_MIN, whose magnitude has no positive
    // int64, still prints in full.
    const std::pair<std::int64_t, const char*> cases[] = {
        { 0, "0" },
        { 999, "999" },
        { 1000, "1,000" },
        { 2147483647, "2,147,483,647" },
        { -1234, "-1,234" },
        { -500, "-500" },
        { -123456, "-123,456" },
        { -2147483647 - 1, "-2,147,483,648" },
        // Plan totals past the 32-bit range keep every digit.
        { 2147483648LL, "2,147,483,648" },
        { 6495779679LL, "6,495,779,679" },
        { -5456488449LL, "-5,456,488,449" },
        { INT64_MIN, "-9,223,372,036,854,775,808" },
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(FormatThousands(v), text) << v;
}

TEST(FormatCurrencyInt, PutsTheSymbolInFront)
{
    EXPECT_EQ(FormatCurrencyInt(1234, '$'), "$1,234");
    // The symbol comes before any minus sign.
    EXPECT_EQ(FormatCurrencyInt(-500, '$'), "$-500");
    EXPECT_EQ(FormatCurrencyInt(14994706972LL, '$'), "$14,994,706,972");
    EXPECT_EQ(FormatCurrencyInt(0, PoundSign), std::string("\xA3") + "0");
}

TEST(FormatMoneyColumn, PadsByLength)
{
    // Leading spaces depend on the text, e.g. 23 before 10.00 and 18 before 1,234.50; ten million
    // and more come out ungrouped after 9 spaces, and each column reads back to the cent-rounded
    // value (9999999.995 to 9,999,999.99).
    const std::pair<double, std::string> cases[] = {
        { 5.0, std::string(25, ' ') + "5.00" },
        { 9.9, std::string(25, ' ') + "9.90" },
        { 10.0, std::string(23, ' ') + "10.00" },
        { 100.0, std::string(21, ' ') + "100.00" },
        { 1234.5, std::string(18, ' ') + "1,234.50" },
        { 12345.0, std::string(16, ' ') + "12,345.00" },
        { 123456.0, std::string(14, ' ') + "123,456.00" },
        { 1234567.89, std::string(11, ' ') + "1,234,567.89" },
        { 9999999.995, std::string(11, ' ') + "9,999,999.99" },
        { 10000000.0, std::string(9, ' ') + "10000000.00" },
        { 12345678.0, std::string(9, ' ') + "12345678.00" },
    };
    for (const auto& [v, text] : cases) {
        EXPECT_EQ(FormatMoneyColumn(v), text) << v;
        EXPECT_DOUBLE_EQ(AmountTextToFloat(FormatMoneyColumn(v)), RoundToCents(v)) << v;
    }
}

TEST(AmountTextToFloat, ReadsAmountTexts)
{
    // Grouping commas and spaces are skipped, a sign and exponent are read, parsing stops at the
    // first other character, and no digits or an overflowing 1e999 give 0.
    const std::pair<const char*, double> cases[] = {
        { "", 0.0 },
        { "1,234.56", 1234.56 },
        { "12 345", 12345.0 },
        { "-1,234", -1234.0 },
        { "+5", 5.0 },
        { "1e3", 1000.0 },
        { ".5", 0.5 },
        { "12abc", 12.0 },
        { "abc", 0.0 },
        { "-", 0.0 },
        { "1e", 1.0 },
        { "1e999", 0.0 },
    };
    for (const auto& [text, v] : cases)
        EXPECT_DOUBLE_EQ(AmountTextToFloat(text), v) << text;
}

TEST(Trims, DropOnlyBlanks)
{
    EXPECT_EQ(TrimLeadingBlanks("   Visa"), "Visa");
    EXPECT_EQ(TrimLeadingBlanks(""), "");
    EXPECT_EQ(TrimLeadingBlanks("    "), "");
    // Only spaces count as blanks; a tab stays.
    EXPECT_EQ(TrimLeadingBlanks("\tVisa"), "\tVisa");
    EXPECT_EQ(TrimTrailingBlanks("Visa  "), "Visa");
    EXPECT_EQ(TrimTrailingBlanks("   "), "");
}

TEST(RoundToCents, IgnoresTheLocale)
{
    // Matches the formatting: the stored 2.675 rounds down, and ±0.125 rounds away from zero.
    EXPECT_DOUBLE_EQ(RoundToCents(2.675), 2.67);
    EXPECT_DOUBLE_EQ(RoundToCents(0.125), 0.13);
    EXPECT_DOUBLE_EQ(RoundToCents(-0.125), -0.13);
}

// Qt sets LC_NUMERIC from the user's locale; number texts must not follow it.
// ps_AF's decimal point is U+066B, two bytes in UTF-8.
class UnderMultiByteDecimalPoint : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Copied into a std::string because the pointer setlocale returns can be overwritten by
        // the next call.
        s_previous = std::setlocale(LC_NUMERIC, nullptr);
        if (std::setlocale(LC_NUMERIC, "ps_AF.UTF-8"))
            return;
        // When the system lacks the locale, a build-provided script generates it into a folder,
        // and LOCPATH points the C library there before the retry.
        const std::string command
            = std::string("bash '") + KM_TEST_LOCALE_SCRIPT + "' '" + KM_TEST_LOCALE_DIR + "'";
        if (std::system(command.c_str()) == 0) {
            ::setenv("LOCPATH", KM_TEST_LOCALE_DIR, 1);
            std::setlocale(LC_NUMERIC, "ps_AF.UTF-8");
        }
    }
    static void TearDownTestSuite() { std::setlocale(LC_NUMERIC, s_previous.c_str()); }
    void SetUp() override
    {
        // Skips rather than passes when the switch did not take effect, since a one-byte decimal
        // point would not exercise the case.
        if (std::strlen(std::localeconv()->decimal_point) < 2)
            GTEST_SKIP() << "no locale with a multi-byte decimal point (package locales missing?)";
    }
    static inline std::string s_previous;
};

TEST_F(UnderMultiByteDecimalPoint, MoneyTextsStayTheSame)
{
    struct Case {
        double value;
        const char* money;
    };
    // Same texts as under the C locale, rounding included.
    const Case cases[] = {
        { 1234.5, "1,234.50" },
        { 18.9, "18.90" },
        { 2.675, "2.67" },
        { -0.125, "-0.13" },
        { 999.995, "1,000.00" },
        { 1e20, "100000000000000000000.00" },
        { 0.0, "0.00" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMoney(c.value), c.money) << c.value;
        EXPECT_EQ(TrimLeadingBlanks(FormatMoneyColumn(c.value)), c.money) << c.value;
    }
    EXPECT_EQ(TwoDecimalText(1234.5), "1234.50");
    // DecimalText with four places keeps the dot as well.
    EXPECT_EQ(DecimalText(0.0425, 4), "0.0425");
}

TEST_F(UnderMultiByteDecimalPoint, AmountTextsReadTheSame)
{
    const std::pair<const char*, double> cases[] = {
        { "18.90", 18.9 },
        { "1,234.56", 1234.56 },
        { "+5.25", 5.25 },
        { ".5", 0.5 },
        { "1.5e3", 1500.0 },
        { "-0.125", -0.125 },
    };
    for (const auto& [text, v] : cases) {
        // Both readers must treat the dot as the decimal point here and give exactly the same
        // double.
        EXPECT_EQ(AmountTextToFloat(text), v) << text;
        EXPECT_EQ(ReadNumberText(text), v) << text;
    }
    EXPECT_EQ(AmountTextToFloat("1e999"), 0.0);
    EXPECT_EQ(RoundToCents(2.675), 2.67);
}

} // namespace
