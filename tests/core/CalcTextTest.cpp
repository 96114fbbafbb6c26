/*
 * Checks the calculator screens' text handling: reading typed numbers, reformatting them to a
 * box's decimals, picking the years item from the months box, mapping RunCalculator's refusals to
 * messages, and the nineteen lines CalcMgrFileLines builds from a CalcSheet. The last two tests
 * write through WriteCalcMgrFile into a temporary folder and remove what they made. Table tests
 * print each input on failure so the failing row can be found.
 */
#include "calculators/core/CalcText.h"
#include "calculators/core/CalcMgrFile.h"

#include "common/LineFile.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

using namespace km;

namespace {

// More digits than a double can hold.
const std::string FourHundredNines(400, '9');

// Overflow must give infinity, never zero, so a later range check can refuse the entry. For
// example, "18e307" is 1.8e308, past the largest double (about 1.797e308), so it is infinite,
// while "17e307" stays 1.7e308. Commas are skipped, since "1,000" plus zeros is infinite, and
// reading stops at the first character that cannot continue the number, so "12abc" is 12.
TEST(ReadNumberText, ReadsTooLongANumberAsInfiniteNotZero)
{
    constexpr double Inf = std::numeric_limits<double>::infinity();
    const std::string zeros(400, '0');
    struct Case {
        std::string text;
        double value;
    };
    const Case cases[] = {
        { FourHundredNines, Inf },
        { "1" + zeros, Inf },
        { "1" + zeros + ".5", Inf },
        { "-" + FourHundredNines, -Inf },
        { "1,000" + zeros, Inf },
        { "1e400", Inf },
        { "0.5e400", Inf },
        { "18e307", Inf },
        // Exponents near the largest a long long holds.
        { "110e9223372036854775806", Inf },
        { "1e9223372036854775807", Inf },
        // In range, zero, or too small to hold: read as usual.
        { "17e307", 1.7e308 },
        { "1e308", 1e308 },
        { zeros + "12", 12 },
        { "0." + zeros + "1", 0 },
        { "1e-400", 0 },
        { "0.001e-9223372036854775807", 0 },
        { zeros, 0 },
        { "", 0 },
        { "abc", 0 },
        { "12abc", 12 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadNumberText(c.text), c.value) << c.text;
}

// Negative text comes back as "0.0000" whatever the decimals, while empty text gives a zero of the
// box's width. At zero decimals halves go up, ".5" to "1" and "2.5" to "3", and commas are
// dropped, so "1,234.5" at 2 becomes "1234.50".
TEST(ReformatNumberText, RoundsToFourDecimalsThenWritesTheBoxDecimals)
{
    struct Case {
        std::string text;
        int decimals;
        std::string shown;
    };
    // 0.00015 is held as slightly less, so it rounds down.
    const Case cases[] = {
        { "12.05", 2, "12.05" },
        { "6.05", 4, "6.0500" },
        { "1.99999", 4, "2.0000" },
        { "", 2, "0.00" },
        { "", 4, "0.0000" },
        { "", 0, "0" },
        { "12.", 2, "12.00" },
        { ".5", 0, "1" },
        { "2.5", 0, "3" },
        { "0.00005", 4, "0.0001" },
        { "0.00015", 4, "0.0001" },
        { "99.99999", 4, "100.0000" },
        { "-5", 2, "0.0000" },
        { "-5", 0, "0.0000" },
        { "1,234.5", 2, "1234.50" },
        { "12abc", 2, "12.00" },
        { "abc", 4, "0.0000" },
        { "360", 0, "360" },
        { "123456789012", 2, "123456789012.00" },
        // Too long for a double: kept for "Calculate" to refuse as too large.
        { FourHundredNines, 2, FourHundredNines },
        { FourHundredNines, 0, FourHundredNines },
        { "-" + FourHundredNines, 2, "0.0000" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReformatNumberText(c.text, c.decimals), c.shown) << '"' << c.text << "\" " << c.decimals;
}

// Cent halves such as 0.005, 2.675 and 999.995 are not exact in a double, so the general writer
// must land on the same side as the two-decimal one.
TEST(DecimalText, AgreesWithTheTwoDecimalText)
{
    for (double v : { 0.0, 0.125, 0.005, 2.675, 0.015, 999.995, 1234.5, -0.125, 1e20 })
        EXPECT_EQ(DecimalText(v, 2), TwoDecimalText(v)) << v;
}

// The item is the whole years in the months box, and "+/-" marks months left over: "30" gives 2
// and "Yrs +/-", "12" gives 1 and "Yr". Past 1200, empty or negative gives 0 with "Yrs", and
// "24.9" gives 2 with no "+/-".
TEST(YearChoice, FollowsTheMonthsBox)
{
    struct Case {
        const char* months;
        int item;
        const char* label;
    };
    const Case cases[] = {
        { "30", 2, "Yrs +/-" },
        { "12", 1, "Yr" },
        { "13", 1, "Yr +/-" },
        { "11", 0, "Yrs" },
        { "1212", 0, "Yrs" },
        { "1200", 100, "Yrs" },
        { "300", 25, "Yrs" },
        { "", 0, "Yrs" },
        { "24.9", 2, "Yrs" },
        // Pasted negative months: no year either.
        { "-30", 0, "Yrs" },
        { "-1e20", 0, "Yrs" },
        { "-1e400", 0, "Yrs" },
    };
    for (const Case& c : cases) {
        const YearChoice y = YearChoiceForMonths(c.months);
        EXPECT_EQ(y.item, c.item) << c.months;
        EXPECT_EQ(y.label, c.label) << c.months;
    }
}

// The trailing blanks and the double blank before 99.9999 are part of the expected text, so
// trimming these strings breaks the test.
TEST(CalcMessages, KeepTheirBlanks)
{
    EXPECT_EQ(RangeMessage(1, 359),
        "Then number entered is out of range.\n\nPlease enter a number from 1 thru 359          ");
    EXPECT_EQ(RangeMessage(12, 1200),
        "Then number entered is out of range.\n\nPlease enter a number from 12 thru 1200          ");
    EXPECT_EQ(RateOutOfRangeMessage(),
        "Then number entered is out of range.\n\nPlease enter a number from 0 thru  99.9999          ");
    EXPECT_EQ(NotPositiveMessage(),
        "This number must be greater than 0 (zero).       \n\nPlease enter a new number.");
}

// Each call breaks one rule: infinite first input gives the too-large text, a zero first input or
// zero fourth deposits input the not-positive text, rate 100 the rate range, 1212 months for the
// price range 1 to 1200, 360 for the remaining balance 1 to 359. A valid loan gives "".
TEST(CalcMessages, FollowTheRefusal)
{
    const std::array<double, 4> unreadable { std::numeric_limits<double>::infinity(), 6, 12, 0 };
    EXPECT_EQ(CalcErrorMessage(RunCalculator(CalculatorKind::LoanPayment, unreadable)), TooLargeMessage());
    EXPECT_EQ(
        CalcErrorMessage(RunCalculator(CalculatorKind::LoanPayment, { 0, 6, 12, 0 })), NotPositiveMessage());
    EXPECT_EQ(CalcErrorMessage(RunCalculator(CalculatorKind::FutureValueDeposits, { 100, 6, 12, 0 })),
        NotPositiveMessage());
    EXPECT_EQ(CalcErrorMessage(RunCalculator(CalculatorKind::LoanPayment, { 1000, 100, 12, 0 })),
        RateOutOfRangeMessage());
    EXPECT_EQ(CalcErrorMessage(RunCalculator(CalculatorKind::PriceRange, { 1000, 6, 1212, 0 })),
        RangeMessage(1, 1200));
    EXPECT_EQ(CalcErrorMessage(RunCalculator(CalculatorKind::RemainingBalance, { 1000, 6, 360, 0 })),
        RangeMessage(1, 359));
    EXPECT_EQ(CalcErrorMessage(RunCalculator(CalculatorKind::LoanPayment, { 1000, 6, 12, 0 })), "");
}

// A twelve-month loan of 10000 at 6 % with results in the given symbol; the fourth input is
// hidden, so its "99" must not reach the file.
CalcSheet LoanSheet(char symbol)
{
    CalcSheet s;
    s.kind = CalculatorKind::LoanPayment;
    s.caption = " Calculate a Loan Payment ";
    s.currencySymbol = symbol;
    s.inputValue1 = 10000;
    s.resultVisible = { true, true, true, true };
    s.resultCaptions = { "Monthly Payment", "Last Payment", "Interest Paid", "Total Money Paid" };
    const std::string c(1, symbol);
    s.resultTexts = { c + "860.66", c + "860.70", c + "327.96", c + "10,327.96" };
    s.inputVisible = { true, true, true, false };
    s.inputCaptions = { "Principal Amount", "Annual Interest Rate", "Length in Months", "" };
    s.inputTexts = { "10000.00", "6.0000", "12", "99" };
    return s;
}

// Nineteen lines: the caption without its leading blank, a heading, four result caption and text
// pairs, a second heading, four input pairs. The first input shows as "$10,000.00" though its text
// is "10000.00", so it comes from inputValue1; the hidden fourth input becomes two single blanks.
TEST(CalcMgrFile, LoanPaymentLines)
{
    const std::vector<std::string> expected = {
        "Calculate a Loan Payment ",
        "Loan Information",
        "Monthly Payment",
        "$860.66",
        "Last Payment",
        "$860.70",
        "Interest Paid",
        "$327.96",
        "Total Money Paid",
        "$10,327.96",
        "Results From Calculation",
        "Principal Amount",
        "$10,000.00",
        "Annual Interest Rate",
        "6.0000",
        "Length in Months",
        "12",
        " ",
        " ",
    };
    EXPECT_EQ(CalcMgrFileLines(LoanSheet('$')), expected);
}

TEST(CalcMgrFile, PriceRangeBlanksWhatItDoesNotShow)
{
    CalcSheet s = LoanSheet('$');
    s.kind = CalculatorKind::PriceRange;
    s.caption = " Price Range You Can Afford ";
    s.bottom3Visible = false;
    s.resultCaptions[0] = "Price Range You Can Afford";
    s.resultTexts[0] = "$12,774.10";
    const std::vector<std::string> lines = CalcMgrFileLines(s);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "Price Range You Can Afford ");
    EXPECT_EQ(lines[2], "Price Range You Can Afford");
    for (int i : { 4, 5, 6, 7, 8, 9, 17, 18 })
        EXPECT_EQ(lines[static_cast<std::size_t>(i)], " ") << i;
}

TEST(CalcMgrFile, DepositsRequiredShowsFourResults)
{
    CalcSheet s;
    s.kind = CalculatorKind::DepositsRequired;
    s.caption = " Regular Deposits Required for FV ";
    s.inputValue1 = 10000;
    s.resultCaptions = { "Regular Deposit Required", "Investor's Contribution", "Total Accumulated Interest",
        "Total Value of Investment" };
    s.resultTexts = { "$61.00", "$7,320.00", "$2,680.00", "$10,000.00" };
    s.inputCaptions = { "Total Amount Desired", "Annual Interest Rate Expected",
        "Length of Investment in Months", "Number of Deposits per Year" };
    s.inputTexts = { "10000.00", "6.0000", "120", "12" };
    const std::vector<std::string> lines = CalcMgrFileLines(s);
    EXPECT_EQ(lines[0], "Regular Deposits Required for FV ");
    EXPECT_EQ(lines[1], "Investment Information");
    EXPECT_EQ(lines[2], "Regular Deposit Required");
    EXPECT_EQ(lines[9], "$10,000.00");
    EXPECT_EQ(lines[17], "Number of Deposits per Year");
    EXPECT_EQ(lines[18], "12");
}

// The folder is removed first, so the writer must create it. The first 27 raw bytes are the
// 25-character caption and CR LF, and each money line (3, 5, 7, 9, 12) starts with the single byte
// 163.
TEST(CalcMgrFile, WritesWindows1252WithCrLf)
{
    const std::string folder
        = (std::filesystem::temp_directory_path() / "km_calcmgr_test/korvidat/").string();
    std::filesystem::remove_all(folder);
    std::string error;
    ASSERT_TRUE(WriteCalcMgrFile(LoanSheet(PoundSign), folder, &error)) << error;
    const auto lines = ReadLineFile(folder + CalcMgrFileName);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 19u);
    for (int i : { 3, 5, 7, 9, 12 })
        EXPECT_EQ(static_cast<unsigned char>((*lines)[static_cast<std::size_t>(i)][0]), 163u) << i;
    std::FILE* f = std::fopen((folder + CalcMgrFileName).c_str(), "rb");
    ASSERT_TRUE(f);
    char head[28] = {};
    EXPECT_EQ(std::fread(head, 1, 27, f), 27u);
    std::fclose(f);
    EXPECT_EQ(std::string(head, 27), "Calculate a Loan Payment \r\n");
    // The folder text ends in "/", so the first parent_path drops only the slash and the second
    // reaches km_calcmgr_test.
    std::filesystem::remove_all(std::filesystem::path(folder).parent_path().parent_path());
}

// A plain file stands where the parent folder should be, so the write must fail and fill the
// error.
TEST(CalcMgrFile, ReportsAFolderThatCannotBeMade)
{
    const std::string blocker = (std::filesystem::temp_directory_path() / "km_calcmgr_blocker").string();
    std::filesystem::remove_all(blocker);
    std::FILE* f = std::fopen(blocker.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fclose(f);
    std::string error;
    EXPECT_FALSE(WriteCalcMgrFile(LoanSheet('$'), blocker + "/korvidat/", &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(blocker);
}

} // namespace
