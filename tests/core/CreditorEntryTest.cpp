/*
 * Checks the creditor entry helpers: the minimum payment a creditor may get, reading and cutting
 * typed amounts, their exit text, signed hundredths, APR rounding, and which creditor types take
 * the minimum-payment setting. The minimum-payment rows sit in a table whose first field names the
 * row on failure.
 */
#include "planner/core/CreditorEntry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace km;

namespace {

struct MinCase {
    const char* what;
    CreditorKind kind;
    double balance;
    double apr;
    double payment;
    int minAllowed;
    std::int64_t expected;
};

const MinCase kMinCases[] = {
    { "loan 1000 at 18 cuts 14.999... to 14", CreditorKind::LoanMortgage, 1000.00, 18.00, 15.00, 15, 19 },
    { "loan 1200 at 12", CreditorKind::LoanMortgage, 1200.00, 12.00, 15.00, 15, 17 },
    { "loan 2400 at 18", CreditorKind::LoanMortgage, 2400.00, 18.00, 15.00, 15, 40 },
    { "loan 5000 at 19.8", CreditorKind::LoanMortgage, 5000.00, 19.80, 15.00, 15, 87 },
    { "loan 12000 at 6 under setting 35", CreditorKind::LoanMortgage, 12000.00, 6.00, 15.00, 35, 65 },
    { "card 1000 at 18", CreditorKind::CreditCard, 1000.00, 18.00, 15.00, 15, 17 },
    { "card 1000 at 18 under setting 35", CreditorKind::CreditCard, 1000.00, 18.00, 15.00, 35, 35 },
    { "card 2400 at 18", CreditorKind::CreditCard, 2400.00, 18.00, 15.00, 15, 39 },
    { "card 5000 at 19.8", CreditorKind::CreditCard, 5000.00, 19.80, 15.00, 15, 88 },
    { "loan at 0 % takes the setting", CreditorKind::LoanMortgage, 800.00, 0.00, 90.00, 35, 35 },
    { "card at 0 % with a larger payment takes the payment", CreditorKind::CreditCard, 800.00, 0.00, 90.75,
        35, 90 },
    { "card at 0 % with a smaller payment takes the setting", CreditorKind::CreditCard, 800.00, 0.00, 10.00,
        35, 35 },
};

} // namespace

// minAllowed is a floor: card 1000 at 18 % gives 17, but 35 under a setting of 35. At 0 % the loan
// takes the setting despite a payment of 90, while a card takes the larger of setting and
// whole-dollar payment, so 90.75 gives 90.
TEST(CreditorEntry, MinimumPayablePaymentTable)
{
    for (const auto& c : kMinCases) {
        const auto m = MinimumPayablePayment(c.kind, AprToFourDecimals(c.apr), WholeDollarsOf(c.balance),
            WholeDollarsOf(c.payment), c.minAllowed);
        EXPECT_EQ(m, c.expected) << c.what;
    }
}

// Rounding to cents comes first, so 18.995 counts as 19; the cut then goes toward zero, -3.75 to
// -3.
TEST(CreditorEntry, WholeDollarsRoundToCentsThenCut)
{
    EXPECT_EQ(WholeDollarsOf(18.99), 18);
    EXPECT_EQ(WholeDollarsOf(19.00), 19);
    EXPECT_EQ(WholeDollarsOf(18.995), 19); // 1899.5 cents: ties to even gives 1900
    EXPECT_EQ(WholeDollarsOf(18.985), 18); // 1898.5 cents goes to 1898
    EXPECT_EQ(WholeDollarsOf(-3.75), -3);
    EXPECT_EQ(WholeDollarsOf(3e9), 3000000000LL); // beyond 32 bits: 64 bits here
    EXPECT_GT(WholeDollarsOf(1e300), 0); // saturates instead of overflowing
}

// There is no exponent ("1e5" is 1), a second point ends the number ("1.2.3" is 1.2), and a blank
// after the sign gives 0; leading blanks and commas are skipped.
TEST(CreditorEntry, ReadEntryNumber)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        { "", 0 },
        { ".", 0 },
        { "  12.5", 12.5 },
        { "-7", -7 },
        { "+7.25", 7.25 },
        { ".75", 0.75 },
        { "12.", 12 },
        { "1,250.00", 1250 },
        { "12abc", 12 },
        { "abc", 0 },
        { "1e5", 1 },
        { "1.2.3", 1.2 },
        { "5 000", 5 },
        { "1,", 1 },
        { "- 5", 0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ReadEntryNumber(c.text), c.value) << '"' << c.text << '"';
    EXPECT_GT(ReadEntryNumber(std::string(400, '9')), 1e300); // never wraps to something small
    EXPECT_EQ(ReadEntryNumber("0." + std::string(400, '0') + "1"), 0.0);
}

// APR text keeps five characters after formatting, so "1234" becomes "1234."; amounts take two
// decimals, ties to even, negatives 0.00, and 21474836.47, the most hundredths an int32 holds, is
// the last accepted.
TEST(CreditorEntry, ExitNormalisation)
{
    const struct {
        const char* text;
        bool apr;
        std::optional<std::string> normalised;
    } cases[] = {
        { "5", true, "5.00" },
        { "12.", true, "12.00" },
        { "1.234", true, "1.23" },
        { "1234", true, "1234." }, // 1234.00 cut to five characters
        { "", true, "0.00" },
        { "99999999", true, "99999" }, // only the first five characters count
        { "", false, "0.00" },
        { "1234.567", false, "1234.57" },
        { "0.125", false, "0.12" }, // ties to even
        { "-40", false, "0.00" },
        { "12abc", false, "12.00" },
        { "21474836.47", false, "21474836.47" },
        { "21474836.48", false, std::nullopt },
        { "99999999999", false, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalisedAmountText(c.text, c.apr), c.normalised) << '"' << c.text << '"';
}

// The sign stays when the whole part is zero ("-0.05"); one cent past the int32 minimum gives
// nullopt.
TEST(CreditorEntry, HundredthsKeepTheirSign)
{
    EXPECT_EQ(HundredthsOf(-12.5), -1250);
    EXPECT_EQ(HundredthsText(-1250), "-12.50");
    EXPECT_EQ(HundredthsText(-5), "-0.05");
    EXPECT_EQ(HundredthsText(7), "0.07");
    EXPECT_EQ(HundredthsOf(-21474836.48), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(HundredthsOf(-21474836.49), std::nullopt);
}

TEST(CreditorEntry, AprToFourDecimals)
{
    EXPECT_DOUBLE_EQ(AprToFourDecimals(18.9), 18.9);
    EXPECT_DOUBLE_EQ(AprToFourDecimals(1.23456), 1.2346);
    EXPECT_EQ(AprToFourDecimals(-2), 0.0);
}

// Only type 2 keeps its own minimum; blank or unknown bytes take the setting.
TEST(CreditorEntry, OnlyLoansKeepTheirOwnMinimumPayment)
{
    struct Case {
        const char* what;
        std::uint8_t type;
        bool takesSetting;
    };
    const Case cases[] = {
        { "credit card", 1, true },
        { "loan or mortgage", 2, false },
        { "no type (blank slot)", 0, true },
        { "a byte naming no type", 3, true },
        { "the largest byte", 255, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TakesMinPaymentAllowed(c.type), c.takesSetting) << c.what;
}
