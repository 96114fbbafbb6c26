/*
 * Checks the analysis file's text for one debt. RecordPanelTexts turns a plan record's creditor
 * into the record panel's strings. AnalysisFileLines flattens a TAnalysisTexts (the record panel
 * plus four plan panels) into thirty lines in a fixed order, and WriteAnalysisFile writes those
 * lines to disk. OneDebt builds a single-creditor record, and WorkedCase supplies a known screen
 * of texts that the later tests vary one field at a time.
 */
#include "planner/core/AnalysisFile.h"

#include "common/LineFile.h"
#include "common/TextHelpers.h"
#include "planner/core/PlanRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace km;

namespace {

// The payment ratio is payment over balance, so 60 / 1,200 gives 0.05, which the panel shows as
// "5.00%".
TPlanRecord OneDebt(const char* name, double apr, double bal, double pmt, double min)
{
    TPlanRecord r;
    // Cleared first, so creditor 1 is the only entry holding values.
    ClearPlanRecord(r);
    r.SetCreditorCount(1);
    r.SetCreditorName(1, name);
    r.SetCreditorApr(1, apr);
    r.SetCreditorBalance(1, bal);
    r.SetCreditorPayment(1, pmt);
    r.SetCreditorMinPayment(1, min);
    r.SetCreditorPaymentRatio(1, pmt / bal);
    r.SetCreditorType(1, 1);
    return r;
}

// The screen's texts for the second of five debts, APR 12, 1,200, 60, 35, plus 5.
TAnalysisTexts WorkedCase()
{
    TAnalysisTexts t;
    t.Record = { "2", "5", "Store Card", "12.00%", "$1,200", "$60", "$35", "5.00%" };
    t.Std = { "Minimum Payment", "36", "$209", "$1,409", "$39", "", "", "" };
    t.Plus = { "Minimum Payment + 5", "31", "$183", "$1,383", "", "$26", "0", "5" };
    t.Const = { "Constant Payment", "23", "$145", "$1,345", "", "$64", "1", "1" };
    t.ConstPlus = { "Constant Payment + 5", "21", "$133", "$1,333", "", "$76", "1", "3" };
    return t;
}

} // namespace

TEST(AnalysisFile, RecordPanelTexts)
{
    struct Case {
        const char* name;
        double apr, bal, pmt, min;
        char currency;
        TRecordPanelTexts want;
    } cases[] = {
        { "Store Card", 12.0, 1200.0, 60.0, 35.0, '$',
            { "1", "1", "Store Card", "12.00%", "$1,200", "$60", "$35", "5.00%" } },
        // Amounts are cut, not rounded; the ampersand stays single.
        { "Bed & Bath", 19.99, 2345.99, 75.5, 35.99, PoundSign,
            { "1", "1", "Bed & Bath", "19.99%",
                "\xA3"
                "2,345",
                "\xA3"
                "75",
                "\xA3"
                "35",
                "3.22%" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPlanRecord r = OneDebt(c.name, c.apr, c.bal, c.pmt, c.min);
        // Creditor 1 of 1 yields "1" for both index and total. For Bed & Bath the ratio 75.5 /
        // 2,345.99 is 3.218 %, which shows rounded as "3.22%", while the amount 2,345.99 is cut to
        // 2,345.
        TRecordPanelTexts got = RecordPanelTexts(r, 1, 1, c.currency);
        EXPECT_EQ(got.Index, c.want.Index);
        EXPECT_EQ(got.Total, c.want.Total);
        EXPECT_EQ(got.Name, c.want.Name);
        EXPECT_EQ(got.Apr, c.want.Apr);
        EXPECT_EQ(got.Bal, c.want.Bal);
        EXPECT_EQ(got.Pmt, c.want.Pmt);
        EXPECT_EQ(got.Cap, c.want.Cap);
        EXPECT_EQ(got.PmtPct, c.want.PmtPct);
    }
}

TEST(AnalysisFile, WorkedCaseLinesInOrder)
{
    // The record panel gives seven lines, with index and total joined into "Debt Number 2 of 5".
    // The minimum panel gives five lines and keeps its "$39". Each other panel gives six lines and
    // joins years and months saved as "0yr 5mo", making 7 + 5 + 6 + 6 + 6 = 30 lines.
    const std::vector<std::string> want = { "Debt Number 2 of 5", "Store Card", "12.00%", "$1,200", "$60",
        "$35", "5.00%", "Minimum Payment", "36", "$209", "$1,409", "$39", "Minimum Payment + 5", "31", "$183",
        "$1,383", "$26", "0yr 5mo", "Constant Payment", "23", "$145", "$1,345", "$64", "1yr 1mo",
        "Constant Payment + 5", "21", "$133", "$1,333", "$76", "1yr 3mo" };
    EXPECT_EQ(AnalysisFileLines(WorkedCase()), want);
}

TEST(AnalysisFile, NegativeSavingsAndEmptyPanelsKeepTheirPlace)
{
    TAnalysisTexts t = WorkedCase();
    t.Const.MoneySaved = "$-150";
    t.Const.YrSaved = "-1";
    t.Const.MoSaved = "-2";
    t.ConstPlus = {}; // a panel still empty keeps its lines
    auto lines = AnalysisFileLines(t);
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[22], "$-150");
    EXPECT_EQ(lines[23], "-1yr -2mo");
    EXPECT_EQ(lines[24], "");
    // Empty years and months still get their suffixes, joining to "yr mo".
    EXPECT_EQ(lines[29], "yr mo");
}

TEST(AnalysisFile, LineBreakInsideANameCannotShiftTheLines)
{
    // Each control character becomes one space, so CR LF becomes two spaces, while bytes from 0x80
    // up pass through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        { "Bad\r\nName", "Bad  Name" },
        { "Tab\tbed", "Tab bed" },
        { "Del\x7F", "Del " },
        { "Caf\xE9 \xA3\x80", "Caf\xE9 \xA3\x80" },
    };
    for (const auto& [name, line] : cases) {
        TAnalysisTexts t = WorkedCase();
        t.Record.Name = name;
        auto lines = AnalysisFileLines(t);
        // A count of thirty shows that no name produced an extra line.
        ASSERT_EQ(lines.size(), 30u);
        EXPECT_EQ(lines[1], line);
    }
}

TEST(AnalysisFile, WrittenAsCrLfWindows1252AndReplacesAnOldFile)
{
    // The folder name carries the process id, so concurrent test runs use separate folders.
    fs::path dir = fs::temp_directory_path() / ("km-analysis-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path file = dir / kAnalysisFileName;
    // This older, longer file must be replaced whole; the check on the last nine bytes would catch
    // any leftover tail.
    std::ofstream(file) << "an older, longer file\nwith more lines\n";

    TAnalysisTexts t = WorkedCase();
    t.Record.Name = "Caf\xE9 & Co";
    std::string error;
    ASSERT_TRUE(WriteAnalysisFile(file.string(), t, &error)) << error;
    // The file is read in binary so the CR LF pairs and the single byte 0xE9 come back
    // untranslated.
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Calling rfind at position 0 matches only at the start, so this checks the file's prefix.
    EXPECT_EQ(bytes.rfind("Debt Number 2 of 5\r\nCaf\xE9 & Co\r\n12.00%\r\n", 0), 0u);
    EXPECT_EQ(bytes.substr(bytes.size() - 9), "1yr 3mo\r\n");
    auto lines = ReadLineFile(file.string());
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 30u);

    // A folder that does not exist: the write fails and says so.
    EXPECT_FALSE(WriteAnalysisFile((dir / "missing" / kAnalysisFileName).string(), t, &error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(dir);
}
