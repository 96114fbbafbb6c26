/*
 * Tests how BuildScheduleFiles lays a plan's months into twelve calendar-month columns of payments
 * (Pmt) and balances (Bal). Each debt gets one row for each year it still owes at the start of.
 * Years lists the calendar years, and RowYears and Names label each row. Months outside the plan
 * show "***", and amounts use comma thousands separators. WriteScheduleFiles writes these lists as
 * twenty-seven CR LF line files into a folder. It returns false with a message when it cannot.
 */
#include "planner/core/ScheduleFiles.h"

#include "common/LineFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace km;

namespace {

using Pair = std::pair<int, int>;

// A plan's header with the months it views: the writer reads the engine's
// month list in place, so the test holds the months beside it.
struct TwoDebtPlan {
    // Header fields: creditor count, start month and year, and names indexed from 1.
    ScheduleInput In;
    std::vector<TMonthRecord> Months;

    // Copies the months into the header's input so each build sees both together.
    ScheduleInput Input() const
    {
        ScheduleInput in = In;
        in.Months = Months;
        return in;
    }
};

// Month k's figures for debts 1 and 2 come from payments[k] and balances[k]; both lists must be
// the same length.
TwoDebtPlan TwoDebts(
    int startMonth, int startYear, const std::vector<Pair>& payments, const std::vector<Pair>& balances)
{
    TwoDebtPlan plan;
    plan.In.CreditorCount = 2;
    plan.In.StartMonth = startMonth;
    plan.In.StartYear = startYear;
    plan.In.Names[1] = "debt 1";
    plan.In.Names[2] = "debt 2";
    for (std::size_t k = 0; k < payments.size(); ++k) {
        TMonthRecord& m = plan.Months.emplace_back();
        m.Payments[1] = payments[k].first;
        m.Payments[2] = payments[k].second;
        m.Balances[1] = balances[k].first;
        m.Balances[2] = balances[k].second;
    }
    return plan;
}

// The two loans with pledge 0 from November 2024: eight months, ending in June 2025.
TwoDebtPlan November2024()
{
    // Debt 2 ends in January 2025; debt 1 takes over its share and pays 77 in June.
    return TwoDebts(11, 2024,
        { { 100, 60 }, { 100, 60 }, { 130, 30 }, { 160, 0 }, { 160, 0 }, { 160, 0 }, { 160, 0 }, { 77, 0 } },
        { { 910, 90 }, { 819, 30 }, { 697, 0 }, { 544, 0 }, { 390, 0 }, { 234, 0 }, { 76, 0 }, { 0, 0 } });
}

// The payment and balance cells of one row, January to December.
std::vector<std::string> PmtRow(const ScheduleFileSet& f, std::size_t row)
{
    // f.Pmt holds one column per calendar month, so taking the same row across all columns gives
    // January to December.
    std::vector<std::string> r;
    for (const auto& col : f.Pmt)
        r.push_back(col.at(row));
    return r;
}
std::vector<std::string> BalRow(const ScheduleFileSet& f, std::size_t row)
{
    std::vector<std::string> r;
    for (const auto& col : f.Bal)
        r.push_back(col.at(row));
    return r;
}

using Row = std::vector<std::string>;
// The filler shown for months before the plan starts or after it ends.
const std::string S = "***";

TEST(ScheduleFiles, November2024PlanCellByCell)
{
    ScheduleFileSet f = BuildScheduleFiles(November2024().Input());
    EXPECT_EQ(f.Years, (Row { "2024", "2025" }));
    // Both debts get 2025 rows because each still shows a balance at the end of 2024 (819 and 30).
    EXPECT_EQ(f.RowYears, (Row { "2024", "2024", "2025", "2025" }));
    EXPECT_EQ(f.Names, (Row { "debt 1", "debt 2", "debt 1", "debt 2" }));

    // A November start puts the first plan month in the eleventh column.
    EXPECT_EQ(PmtRow(f, 0), (Row { S, S, S, S, S, S, S, S, S, S, "100", "100" }));
    EXPECT_EQ(BalRow(f, 0), (Row { S, S, S, S, S, S, S, S, S, S, "910", "819" }));
    EXPECT_EQ(PmtRow(f, 1), (Row { S, S, S, S, S, S, S, S, S, S, "60", "60" }));
    EXPECT_EQ(BalRow(f, 1), (Row { S, S, S, S, S, S, S, S, S, S, "90", "30" }));

    EXPECT_EQ(PmtRow(f, 2), (Row { "130", "160", "160", "160", "160", "77", S, S, S, S, S, S }));
    EXPECT_EQ(BalRow(f, 2), (Row { "697", "544", "390", "234", "76", "0", S, S, S, S, S, S }));
    // Debt 2 pays its last 30 in January and then shows zeros up to June, the plan's last month.
    EXPECT_EQ(PmtRow(f, 3), (Row { "30", "0", "0", "0", "0", "0", S, S, S, S, S, S }));
    EXPECT_EQ(BalRow(f, 3), (Row { "0", "0", "0", "0", "0", "0", S, S, S, S, S, S }));
}

TEST(ScheduleFiles, PlanEndingInDecemberAddsNoEmptyYear)
{
    // Starting in January: nothing before the first month; twelve months end in December.
    std::vector<Pair> pay(12, { 100, 50 }), bal;
    // Debt 1 falls from 1,100 to 0; debt 2 stays at 50 until December.
    for (int k = 1; k <= 12; ++k)
        bal.push_back({ 1200 - 100 * k, k < 12 ? 50 : 0 });
    ScheduleFileSet f = BuildScheduleFiles(TwoDebts(1, 2030, pay, bal).Input());
    // The plan ends in December, so no empty 2031 follows.
    EXPECT_EQ(f.Years, (Row { "2030" }));
    EXPECT_EQ(f.RowYears, (Row { "2030", "2030" }));
    EXPECT_EQ(PmtRow(f, 0), Row(12, "100"));
    EXPECT_EQ(BalRow(f, 0).front(), "1,100");
    EXPECT_EQ(BalRow(f, 0).back(), "0");
}

TEST(ScheduleFiles, DebtBelowHalfADollarIsDoneWhenItShowsZero)
{
    // Debt 1 shows balance 0 in December but still pays a last dollar in January:
    // it keeps its 2024 row and has none in 2025.
    ScheduleFileSet f
        = BuildScheduleFiles(TwoDebts(11, 2024, { { 100, 40 }, { 100, 40 }, { 1, 139 }, { 0, 100 } },
            { { 100, 300 }, { 0, 260 }, { 0, 100 },
                { 0, 0 } }).Input());
    EXPECT_EQ(f.Years, (Row { "2024", "2025" }));
    // Debt 1 shows 0 at the end of December, so it gets no 2025 row even though it pays 1 in
    // January.
    EXPECT_EQ(f.Names, (Row { "debt 1", "debt 2", "debt 2" }));
    EXPECT_EQ(PmtRow(f, 2), (Row { "139", "100", S, S, S, S, S, S, S, S, S, S }));
}

TEST(ScheduleFiles, DebtFinishedInAnEarlierYearLeavesLaterYears)
{
    // Debt 2 ends in 2024, debt 1 runs through 2025 into 2026.
    std::vector<Pair> pay, bal;
    // Sixteen months from November 2024 run to February 2026.
    for (int k = 1; k <= 16; ++k) {
        pay.push_back({ 50, k <= 2 ? 10 : 0 });
        bal.push_back({ 1000 - 50 * k, k < 2 ? 10 : 0 });
    }
    ScheduleFileSet f = BuildScheduleFiles(TwoDebts(11, 2024, pay, bal).Input());
    EXPECT_EQ(f.Years, (Row { "2024", "2025", "2026" }));
    // Debt 2 shows 0 in December 2024, so only debt 1 continues into 2025 and 2026.
    EXPECT_EQ(f.RowYears, (Row { "2024", "2024", "2025", "2026" }));
    EXPECT_EQ(f.Names, (Row { "debt 1", "debt 2", "debt 1", "debt 1" }));
    // Row 3 is debt 1 in 2026, which has payments only in January and February.
    EXPECT_EQ(PmtRow(f, 3), (Row { "50", "50", S, S, S, S, S, S, S, S, S, S }));
}

TEST(ScheduleFiles, ControlCharactersInNamesNeverBreakALine)
{
    TwoDebtPlan plan = November2024();
    plan.In.Names[1] = "One\nTwo";
    plan.In.Names[2] = "Tab\tCr\r";
    const ScheduleFileSet f = BuildScheduleFiles(plan.Input());
    // Each newline, tab and carriage return becomes a space, so every name stays on one line.
    EXPECT_EQ(f.Names, (Row { "One Two", "Tab Cr ", "One Two", "Tab Cr " }));
}

TEST(ScheduleFiles, WritesTheTwentySevenFiles)
{
    // The process id keeps concurrent runs apart, and the removal clears leftovers of an earlier
    // run.
    fs::path dir = fs::temp_directory_path() / ("km-sched-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string error;
    ASSERT_TRUE(WriteScheduleFiles(dir.string() + "/", November2024().Input(), &error)) << error;
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 27);
    std::ifstream in(dir / "novPmt.txt", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // November holds the values on the two 2024 rows and "***" on the two 2025 rows, each line
    // ending in CR LF.
    EXPECT_EQ(bytes, "100\r\n60\r\n***\r\n***\r\n");
    EXPECT_EQ(ReadLineFile((dir / "janBal.txt").string()), (Row { "***", "***", "697", "0" }));
    EXPECT_EQ(ReadLineFile((dir / "year01.txt").string()), (Row { "2024", "2025" }));
    fs::remove_all(dir);

    // A plain file at the folder's path makes the write fail, so it must return false.
    std::ofstream(dir) << "a file where the folder should be";
    EXPECT_FALSE(WriteScheduleFiles(dir.string() + "/", November2024().Input(), &error));
    fs::remove(dir);
}

} // namespace
