/*
 * Tests BuildSummaryFiles and WriteSummaryFiles, which turn a SummaryInput into info lines and
 * per-creditor columns of names, APR, balance, payment, minimum payment and interest. The input
 * carries display texts from the plan screen, raw month and money figures, and a pointer to the
 * plan record. TwoLoanInput fills the input for the shared two-loan plan, and each test changes
 * single fields and checks chosen info entries by index. The write tests use a fresh folder per
 * test and process, read the files back, check raw bytes including CRLF endings and non-ASCII
 * names, and remove the folder afterwards.
 */
#include "planner/core/SummaryFiles.h"

#include "common/LineFile.h"
#include "common/TextHelpers.h"
#include "planner/core/PayoffEngine.h"
#include "tests/support/TwoLoanPlan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace km;

namespace {
// As the plan screen shows the two loans after opening: pledge 0.
TPlanRecord TwoLoans()
{
    return kmtest::TwoLoanPlan();
}
} // namespace

namespace {

// The texts pass through unchanged while the numeric fields feed the derived entries;
// MinPlanDebtInterest is indexed by creditor slot from 1, and WorkPlan only points at the caller's
// plan, which must outlive the input.
SummaryInput TwoLoanInput(const TPlanRecord& plan)
{
    SummaryInput in;
    in.Strategy = 0;
    in.PledgeText = "$0";
    in.StartMonthText = "Nov  2024";
    in.MinDebtFreeDate = "Sep  2025";
    in.MinInterestPaid = "$59";
    in.MinMoneyPaid = "$1,209";
    in.MinMonthsRequired = "11";
    in.AccelDebtFreeDate = "Jun  2025";
    in.AccelInterestPaid = "$47";
    in.AccelMoneyPaid = "$1,197";
    in.AccelMonthsRequired = "8";
    in.MoneySaved = "$12";
    in.MinPlanMonths = 11;
    in.AccelMonths = 8;
    in.MonthlyBudget = 160;
    in.MinPlanFinalInterest = 59;
    in.MinPlanFinalMonths = 11;
    in.AccelInterest = 47;
    in.WorkPlan = &plan;
    in.MinPlanDebtInterest[1] = 58.6;
    in.MinPlanDebtInterest[2] = 0;
    return in;
}

fs::path FreshFolder(const char* name)
{
    // The process id keeps concurrent runs apart; the folder is removed but not created, so
    // WriteSummaryFiles must create it.
    fs::path p
        = fs::temp_directory_path() / (std::string("km-sum-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    return p;
}

std::string FileBytes(const fs::path& p)
{
    // Binary mode keeps CR LF pairs as written.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SummaryFiles, InfoLinesOfTheTwoLoanPlanWithoutPledge)
{
    TPlanRecord plan = TwoLoans();
    SummaryFileSet f = BuildSummaryFiles(TwoLoanInput(plan));
    // Strategy, pledge and start come first, then the nine passed texts, then derived entries:
    // months saved 11 - 8 = 3, that as words, the budget with its symbol, whole-dollar interest 59
    // and 47, and the raw month counts.
    const std::vector<std::string> expected = {
        "Payoff Strategy:  Annual Percentage Rate",
        "Pledge Money:  $0",
        "Start Month:  Nov  2024",
        "Sep  2025",
        "$59",
        "$1,209",
        "11",
        "Jun  2025",
        "$47",
        "$1,197",
        "8",
        "$12",
        "3",
        " 3 Mos",
        "$160",
        "59",
        "47",
        "11",
        "8",
    };
    EXPECT_EQ(f.Info, expected);
    EXPECT_EQ(f.Names, (std::vector<std::string> { "debt 1", "debt 2" }));
    EXPECT_EQ(f.Apr, (std::vector<std::string> { "12.00", "0.00" }));
    EXPECT_EQ(f.Balance, (std::vector<std::string> { "1,000.00", "150.00" }));
    EXPECT_EQ(f.Payment, (std::vector<std::string> { "100.00", "60.00" }));
    EXPECT_EQ(f.MinPayment, (std::vector<std::string> { "100.00", "60.00" }));
    // Interest comes from MinPlanDebtInterest per slot, so 58.6 is shown as 58.60.
    EXPECT_EQ(f.Interest, (std::vector<std::string> { "58.60", "0.00" }));
}

TEST(SummaryFiles, StrategyLineSpellsEveryNameInFull)
{
    // Index 2 appears here in full, unlike in the short StrategyNames table.
    const char* const expected[] = { "Annual Percentage Rate", "Quick Elimination", "Custom Arrangement",
        "Lowest Balance First", "Highest Balance First", "Lowest Payment First", "Highest Payment First" };
    for (int s = 0; s <= 6; ++s)
        EXPECT_EQ(SummaryStrategyLine(s), std::string("Payoff Strategy:  ") + expected[s]);
}

TEST(SummaryFiles, TimeSavedInWords)
{
    struct Case {
        int years, months;
        const char* text;
    };
    // Years and months each take singular or plural and vanish at zero; months alone get a leading
    // space, 0 and 0 give an empty text, and negatives take the plural.
    const Case cases[] = {
        { 2, 3, "2 Yrs 3 Mos" },
        { 1, 1, "1 Yr 1 Mo" },
        { 2, 0, "2 Yrs" },
        { 1, 0, "1 Yr" },
        { 0, 5, " 5 Mos" },
        { 0, 1, " 1 Mo" },
        { 0, 0, "" },
        { -1, -5, "-1 Yrs -5 Mos" },
        { 0, -1, " -1 Mos" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeSavedText(c.years, c.months), c.text) << c.years << " " << c.months;
}

TEST(SummaryFiles, LongerAcceleratedPlanAndThousandsOfMonths)
{
    TPlanRecord plan = TwoLoans();
    SummaryInput in = TwoLoanInput(plan);
    // The accelerated plan runs longer: 983 - 1000 = -17 months saved, shown as -1 Yrs -5 Mos; the
    // months-required text keeps its comma, but the raw counts are written ungrouped.
    in.MinPlanMonths = in.MinPlanFinalMonths = 983;
    in.AccelMonths = 1000;
    in.AccelMonthsRequired = "1,000";
    SummaryFileSet f = BuildSummaryFiles(in);
    ASSERT_EQ(f.Info.size(), 19u);
    EXPECT_EQ(f.Info[10], "1,000");
    EXPECT_EQ(f.Info[12], "-17");
    EXPECT_EQ(f.Info[13], "-1 Yrs -5 Mos");
    EXPECT_EQ(f.Info[17], "983");
    EXPECT_EQ(f.Info[18], "1000");
}

TEST(SummaryFiles, WholeDollarLinesCutTheInterestAndKeepTheOpeningBudget)
{
    TPlanRecord plan = TwoLoans();
    SummaryInput in = TwoLoanInput(plan);
    // The interest entries are whole dollars with no symbol and a negative keeps its sign, while
    // the budget entry takes CurrencySymbol and groups thousands.
    in.MinPlanFinalInterest = 59.0;
    in.AccelInterest = -3.0; // a plan that costs less than the balances
    in.MonthlyBudget = 12345;
    in.CurrencySymbol = PoundSign;
    SummaryFileSet f = BuildSummaryFiles(in);
    EXPECT_EQ(f.Info[14],
        "\xA3"
        "12,345");
    EXPECT_EQ(f.Info[15], "59");
    EXPECT_EQ(f.Info[16], "-3");
}

TEST(SummaryFiles, MinimumPlanCutOffWritesNoFigureOfIt)
{
    // The second loan's minimum plan was cut off at the engine's bound; the
    // first ended and keeps its own interest. The panels said so in words.
    TPlanRecord plan = TwoLoans();
    // With MinPlanPaysOff false, every entry derived from minimum-plan figures becomes
    // UnknownFigureText, and so does the interest of the slot whose MinPlanDebtPaysOff is false.
    // Entry 17 carries the months-required text instead of the raw MaxPlanMonths count.
    SummaryInput in = TwoLoanInput(plan);
    in.MinDebtFreeDate = "after 3023";
    in.MinInterestPaid = in.MinMoneyPaid = in.MoneySaved = UnknownFigureText;
    in.MinMonthsRequired = "over 12000";
    in.MinPlanMonths = in.MinPlanFinalMonths = MaxPlanMonths;
    in.MinPlanFinalInterest = 2147483647; // whatever the cut-off months cost
    in.MinPlanPaysOff = false;
    in.MinPlanDebtPaysOff[2] = false;
    SummaryFileSet f = BuildSummaryFiles(in);
    ASSERT_EQ(f.Info.size(), 19u);
    EXPECT_EQ(f.Info[3], "after 3023");
    EXPECT_EQ(f.Info[4], UnknownFigureText);
    EXPECT_EQ(f.Info[6], "over 12000");
    EXPECT_EQ(f.Info[11], UnknownFigureText);
    EXPECT_EQ(f.Info[12], UnknownFigureText);
    EXPECT_EQ(f.Info[13], UnknownFigureText);
    EXPECT_EQ(f.Info[15], UnknownFigureText);
    EXPECT_EQ(f.Info[16], "47"); // the accelerated plan ended: its figures stand
    EXPECT_EQ(f.Info[17], "over 12000");
    EXPECT_EQ(f.Info[18], "8");
    EXPECT_EQ(f.Interest, (std::vector<std::string> { "58.60", UnknownFigureText }));
}

TEST(SummaryFiles, WrittenAsSingleByteLinesWithCrLf)
{
    // Goes through TPlan and PackPlanRecord so the record is built the program's way, with a name
    // of non-ASCII bytes that must reach the file unchanged.
    TPlan p;
    p.CreditorCount = 1;
    p.StartMonth = 1;
    p.StartYear = 2024;
    p.CreditorNames[1] = "Caf\xE9 \xA3";
    p.CreditorApr[1] = 18.9;
    p.CreditorBalance[1] = 1234.5;
    p.CreditorPayment[1] = 50;
    p.CreditorMinPayment[1] = 25;
    p.PackPlanRecord();
    SummaryInput in = TwoLoanInput(p.PlanRecord);
    in.MinPlanMonths = in.AccelMonths = 12; // no time saved: an empty line 13, not a missing one
    in.MinPlanDebtInterest[1] = 1234.5;

    fs::path dir = FreshFolder("write");
    std::string error;
    // The folder is passed with a trailing separator, and since FreshFolder deleted it, the write
    // must create it.
    ASSERT_TRUE(WriteSummaryFiles(dir.string() + "/", in, &error)) << error;
    auto info = ReadLineFile((dir / "info.sum").string());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->size(), 19u);
    EXPECT_EQ((*info)[13], "");
    // Zero months saved gives 0, then an empty time-saved line, then the budget, each ended by CR
    // LF.
    EXPECT_NE(FileBytes(dir / "info.sum").find("\r\n0\r\n\r\n$160\r\n"), std::string::npos);
    // Each column file holds one CRLF-ended line per creditor, amounts grouped as in the balance
    // column.
    EXPECT_EQ(FileBytes(dir / "cname.sum"), "Caf\xE9 \xA3\r\n");
    EXPECT_EQ(FileBytes(dir / "apr.sum"), "18.90\r\n");
    EXPECT_EQ(FileBytes(dir / "bal.sum"), "1,234.50\r\n");
    EXPECT_EQ(FileBytes(dir / "pmt.sum"), "50.00\r\n");
    EXPECT_EQ(FileBytes(dir / "min.sum"), "25.00\r\n");
    EXPECT_EQ(FileBytes(dir / "int.sum"), "1,234.50\r\n");
    fs::remove_all(dir);
}

TEST(SummaryFiles, ControlCharactersInNamesNeverBreakALine)
{
    TPlan p;
    p.CreditorCount = 3;
    p.StartMonth = 1;
    p.StartYear = 2024;
    // Each control character becomes one space, so a CR LF pair becomes two spaces and no name
    // adds or splits a line.
    const char* names[] = { "One\nTwo", "Cr\rLf\r\n", "Tab\tBell\a" };
    for (int i = 1; i <= 3; ++i) {
        p.CreditorNames[i] = names[i - 1];
        p.CreditorApr[i] = 12;
        p.CreditorBalance[i] = 500;
        p.CreditorPayment[i] = 50;
        p.CreditorMinPayment[i] = 25;
    }
    p.PackPlanRecord();
    SummaryInput in = TwoLoanInput(p.PlanRecord);

    fs::path dir = FreshFolder("names");
    std::string error;
    ASSERT_TRUE(WriteSummaryFiles(dir.string() + "/", in, &error)) << error;
    EXPECT_EQ(ReadLineFile((dir / "cname.sum").string()),
        (std::vector<std::string> { "One Two", "Cr Lf  ", "Tab Bell " }));
    // The other columns keep exactly one line per creditor.
    EXPECT_EQ(ReadLineFile((dir / "apr.sum").string())->size(), 3u);
    fs::remove_all(dir);
}

TEST(SummaryFiles, WriteFailureIsReported)
{
    fs::path dir = FreshFolder("fail");
    fs::create_directories(dir.parent_path());
    // A plain file at the folder's path makes creating the folder fail.
    std::ofstream(dir) << "a file where the folder should be";
    TPlanRecord plan = TwoLoans();
    std::string error;
    EXPECT_FALSE(WriteSummaryFiles(dir.string() + "/", TwoLoanInput(plan), &error));
    // The folder is the cause, not the first file that could not be made in it.
    EXPECT_NE(error.find("The data folder " + dir.string() + " cannot be created"), std::string::npos)
        << error;
    fs::remove(dir);
}

} // namespace
