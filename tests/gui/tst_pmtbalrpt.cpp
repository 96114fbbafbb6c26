// The payment schedule and the balance report, read from their generated pages.
#include "GuiTestMain.h"
#include "ReportTestFiles.h"
#include "TextInk.h"

#include "planner/core/ScheduleFiles.h"
#include "reports/ReportForm.h"
#include "reports/TfrmPmtBalRpt.h"
#include "tests/support/ScriptedUi.h"

#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace km;
using namespace km::reports;
using km::test::ReportFolder;
using km::test::TextsNamed;

namespace {

// These are the two fills the DetailLine rows alternate between when shading is on.
const QColor White(255, 255, 255);
const QColor LightGrey(228, 228, 228);
const double Top = 48; // top margin
// BodyTop is 48 + 89 = 137, the y at which the first year group begins on every page.
const double BodyTop = Top + 89; // below the page header
// 22.55 mm at 96 pixels per inch (25.4 mm each) is about 85.2. Every horizontal position below is
// offset by it.
const double Left = 22.55 * 96 / 25.4;

// One schedule row: a creditor name and twelve month cells, written to the month files as given,
// text included ("***", "1,250").
struct Row {
    std::string name;
    std::array<std::string, 12> cells;
};
struct Year {
    std::string year;
    std::vector<Row> rows;
};

// Fills all twelve months with the same text, "100" unless told otherwise.
Row Plain(const std::string& name, const std::string& cell = "100")
{
    Row r { name, {} };
    r.cells.fill(cell);
    return r;
}

// Row k is named "Debt k" with every cell "k". Rows("2024", 2) thus gives March cells "1" and "2",
// whose total is 3.
Year Rows(const std::string& year, int n)
{
    Year y { year, {} };
    for (int k = 1; k <= n; ++k)
        y.rows.push_back(Plain("Debt " + std::to_string(k), std::to_string(k)));
    return y;
}

// The schedule files; both month sets get the same cells.
void WriteSchedule(const ReportFolder& dir, const std::vector<Year>& years)
{
    // year01 gets one line per year, while year02 gets one line per row carrying that row's year.
    // A year without rows therefore appears only in year01. Names and month cells follow year02's
    // order.
    std::vector<std::string> y1, y2, names;
    std::array<std::vector<std::string>, 12> cells;
    for (const auto& y : years) {
        y1.push_back(y.year);
        for (const auto& r : y.rows) {
            y2.push_back(y.year);
            names.push_back(r.name);
            for (int m = 0; m < 12; ++m)
                cells[m].push_back(r.cells[m]);
        }
    }
    dir.write("year01.txt", y1);
    dir.write("year02.txt", y2);
    dir.write("cname.txt", names);
    // The first two lines appear on the page as StrategyData and PledgeData.
    dir.write("info.sum",
        { "Payoff Strategy:  Quick Elimination", "Pledge Money:  $75", "Start Month:  Jan  2024" });
    // MonthFileName gives the balance (true) and payment (false) file of month m. Both get the
    // same cells, so either report reads the same figures.
    for (int m = 1; m <= 12; ++m) {
        dir.write(TfrmPmtBalRpt::MonthFileName(m, true), cells[m - 1]);
        dir.write(TfrmPmtBalRpt::MonthFileName(m, false), cells[m - 1]);
    }
}

// Builds the form as the export does and generates it once.
struct Generated {
    // Members are built in declaration order, so ui exists before form. The messages raised while
    // the form is created and generated can then be read back from it.
    ScriptedUi ui;
    TfrmPmtBalRpt form;
    rk::Printer printer;
    bool ok = false;
    // The order is as the export does it: shading from the settings, then title and totals, then a
    // single generate whose result ok records.
    explicit Generated(bool balances)
        : form(balances)
    {
        form.ReportShadingColor = ApplyReportSettings(form.QuickRep1);
        form.SetTitleAndTotals();
        ok = form.QuickRep1.generate(printer);
    }
    // Pages are numbered from 1, as page(1) is the first.
    const rk::Page& page(int n) const { return *printer.page(n); }
};

// Returns the top edge of every item of that name, in the page's order.
std::vector<double> TopsOf(const rk::Page& page, const QString& name)
{
    std::vector<double> tops;
    for (const rk::PageItem* i : page.itemsNamed(name))
        tops.push_back(i->rect.top());
    return tops;
}

} // namespace

// Each slot writes its own files into a fresh ReportFolder before building the form.
class TestPmtBalRpt : public QObject {
    Q_OBJECT
private slots:
    void titlesAndLayout_data();
    void titlesAndLayout();
    void oneCreditorOverThreeYears();
    void thirdYearOnANewPage();
    void thirtyRowYearOnAFreshPage();
    void oversizeYearStartsOnTheFirstPage();
    void groupOfExactlySpaceLeft_data();
    void groupOfExactlySpaceLeft();
    void monthTotals_data();
    void monthTotals();
    void shadingRestartsEveryYear();
    void missingOrShortFiles_data();
    void missingOrShortFiles();
    void writtenScheduleFilesAndPdf();
    void rowsOfEachYearOverManyYears();
    void previewAndPrintToPdf();
    void wideNamesAndLargeTotalsPrintWholeAndApart_data();
    void wideNamesAndLargeTotalsPrintWholeAndApart();
};

void TestPmtBalRpt::titlesAndLayout_data()
{
    QTest::addColumn<bool>("balances");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("year");
    QTest::newRow("balances") << true << "Monthly Balance Report"
                              << "2024 Balances";
    QTest::newRow("payments") << false << "Monthly Payment Schedule"
                              << "2024 Payments";
}

void TestPmtBalRpt::titlesAndLayout()
{
    QFETCH(bool, balances);
    QFETCH(QString, title);
    QFETCH(QString, year);
    ReportFolder dir;
    WriteSchedule(dir, { Rows("2024", 2) });
    Generated g(balances);
    QVERIFY(g.ok);
    QCOMPARE(g.form.QuickRep1.reportTitle, title);
    QCOMPARE(g.printer.pageCount(), 1);
    const rk::Page& p = g.page(1);
    // 1056 by 816 pixels is 11 by 8.5 inches at 96 per inch, a landscape page.
    QCOMPARE(p.size, QSizeF(1056, 816));
    QCOMPARE(TextsNamed(p, "lblTitle"), QStringList { title });
    QCOMPARE(TextsNamed(p, "StrategyData"), QStringList { "Payoff Strategy:  Quick Elimination" });
    QCOMPARE(TextsNamed(p, "PledgeData"), QStringList { "Pledge Money:  $75" });
    QCOMPARE(TextsNamed(p, "LabelThisYear"), QStringList { year });
    // The year label sits 3 pixels above the body top, at 134.
    QCOMPARE(p.itemsNamed("LabelThisYear").front()->rect.top(), BodyTop - 3);
    // Twelve month columns of 66 from x 113, the last ending at the band's edge.
    QCOMPARE(TextsNamed(p, "LabJan"), QStringList { "Jan" });
    QCOMPARE(p.itemsNamed("LabJan").front()->rect.left(), Left + 113);
    QCOMPARE(p.itemsNamed("DecPmtlbl").front()->rect.left(), Left + 113 + 66 * 11);
    // December starts at Left + 839, and 839 + 66 = 905 puts its right edge on the band's edge.
    QCOMPARE(p.itemsNamed("DecPmtlbl").front()->rect.right(), Left + 905);
    QCOMPARE(TextsNamed(p, "CreditorLbl"), (QStringList { "Debt 1", "Debt 2" }));
    QCOMPARE(TextsNamed(p, "MarPmtlbl"), (QStringList { "1", "2" }));
    // The group header takes 28 pixels, then rows follow 17 apart: 165 and 182.
    QCOMPARE(TopsOf(p, "DetailLine"), (std::vector<double> { BodyTop + 28, BodyTop + 45 }));
    QCOMPARE(TextsNamed(p, "QRSysData1"), QStringList { "Page 1" });
    // The blank footer labels hold a single space, not an empty string.
    for (const char* blank : { "LBottom3", "RBottom2", "RBottom3" })
        QCOMPARE(TextsNamed(p, blank), QStringList { " " });
    // This position is absolute, not offset by Left.
    QCOMPARE(p.itemsNamed("RBottom3").front()->rect.topLeft(), QPointF(538, 752));
    // The totals line only in the balance report.
    QCOMPARE(TextsNamed(p, "RBal00"), balances ? QStringList { "Remaining Balance" } : QStringList {});
    // RBal03 is the March total: 1 + 2 = 3.
    QCOMPARE(TextsNamed(p, "RBal03"), balances ? QStringList { "3" } : QStringList {});
}

void TestPmtBalRpt::oneCreditorOverThreeYears()
{
    ReportFolder dir;
    // Three one-row years, each group 28 + 17 + 51 = 96, all on one page.
    WriteSchedule(dir, { Rows("2024", 1), Rows("2025", 1), Rows("2026", 1) });
    Generated g(true);
    QVERIFY(g.ok);
    QCOMPARE(g.printer.pageCount(), 1);
    const rk::Page& p = g.page(1);
    QCOMPARE(
        TextsNamed(p, "LabelThisYear"), (QStringList { "2024 Balances", "2025 Balances", "2026 Balances" }));
    // No totals line, but its 51 pixels are kept: groups of 28 + 17 + 51.
    for (int m = 0; m <= 12; ++m)
        QVERIFY(TextsNamed(p, QString("RBal%1").arg(m, 2, 10, QChar('0'))).isEmpty());
    // The year group k starts at BodyTop + 96k, and the creditor heading sits 13 below its start.
    QCOMPARE(TopsOf(p, "LblCreditor"),
        (std::vector<double> { BodyTop + 13, BodyTop + 96 + 13, BodyTop + 192 + 13 }));
}

void TestPmtBalRpt::thirdYearOnANewPage()
{
    ReportFolder dir;
    // Each twelve-row year takes 28 + 12 x 17 + 51 = 283. Two take 566 of the 601-pixel body, and
    // a third would need 849, so 2026 moves to page 2.
    WriteSchedule(dir, { Rows("2024", 12), Rows("2025", 12), Rows("2026", 12) });
    Generated g(true);
    QVERIFY(g.ok);
    QCOMPARE(g.printer.pageCount(), 2);
    QCOMPARE(TextsNamed(g.page(1), "LabelThisYear"), (QStringList { "2024 Balances", "2025 Balances" }));
    const rk::Page& p2 = g.page(2);
    QCOMPARE(TextsNamed(p2, "LabelThisYear"), QStringList { "2026 Balances" });
    // A group starting a new page sits at the same top as on the first page.
    QCOMPARE(p2.itemsNamed("LabelThisYear").front()->rect.top(), BodyTop - 3);
    QCOMPARE(TextsNamed(p2, "lblTitle"), QStringList { "Monthly Balance Report" });
    QCOMPARE(TextsNamed(p2, "StrategyData"), QStringList { "Payoff Strategy:  Quick Elimination" });
    QCOMPARE(TextsNamed(p2, "QRSysData1"), QStringList { "Page 2" });
    // The footer text repeats on each page.
    QCOMPARE(TextsNamed(p2, "LBottom1"), QStringList { "Korvi Mavren Version 29.7" });
    QCOMPARE(int(p2.itemsNamed("DetailLine").size()), 12);

    // Printing again regenerates from the lists read at creation.
    dir.remove("year01.txt");
    rk::Printer again;
    QVERIFY(g.form.QuickRep1.generate(again));
    QCOMPARE(again.pageCount(), 2);
    QCOMPARE(TextsNamed(*again.page(2), "LabelThisYear"), QStringList { "2026 Balances" });
    QCOMPARE(TextsNamed(*again.page(2), "JunPmtlbl"), TextsNamed(p2, "JunPmtlbl"));
}

void TestPmtBalRpt::thirtyRowYearOnAFreshPage()
{
    ReportFolder dir;
    // The one-row year takes 96. The thirty-row year needs 589, and 96 + 589 = 685 is over 601, so
    // it starts page 2.
    WriteSchedule(dir, { Rows("2024", 1), Rows("2025", 30) });
    Generated g(false);
    QVERIFY(g.ok);
    QCOMPARE(g.printer.pageCount(), 2);
    const rk::Page& p2 = g.page(2);
    QCOMPARE(int(p2.itemsNamed("DetailLine").size()), 30);
    // 28 + 30 x 17 + 51 = 589 of the 601 pixels: ends above the two lowest footer lines.
    QCOMPARE(TopsOf(p2, "DetailLine").back(), BodyTop + 28 + 29 * 17);
    // BodyTop + 589 = 726, which is at most 816 - 48 - 30 = 738.
    QVERIFY(BodyTop + 589 <= 816 - 48 - 30);
}

void TestPmtBalRpt::oversizeYearStartsOnTheFirstPage()
{
    // More rows than a page holds (never from the plan screen): no blank page
    // first; the kit breaks the group where the page ends.
    ReportFolder dir;
    // Forty rows need 28 + 680 + 51 = 759, more than 601. The year still starts on page 1 and is
    // broken across the two pages.
    WriteSchedule(dir, { Rows("2024", 40) });
    Generated g(true);
    QVERIFY(g.ok);
    QCOMPARE(g.printer.pageCount(), 2);
    QCOMPARE(TextsNamed(g.page(1), "LabelThisYear"), QStringList { "2024 Balances" });
    QCOMPARE(
        g.page(1).itemsNamed("DetailLine").size() + g.page(2).itemsNamed("DetailLine").size(), size_t(40));
    // The totals line comes where the group ends, on page 2.
    QCOMPARE(TextsNamed(g.page(2), "RBal00"), QStringList { "Remaining Balance" });
}

void TestPmtBalRpt::groupOfExactlySpaceLeft_data()
{
    QTest::addColumn<int>("lastRows");
    QTest::addColumn<int>("pages");
    // 96 (one row) + 14 years without rows (28 each) + 79 + 17 x rows:
    // two rows make exactly 601.
    QTest::newRow("exactly the space left") << 2 << 1;
    QTest::newRow("one row more") << 3 << 2;
}

void TestPmtBalRpt::groupOfExactlySpaceLeft()
{
    QFETCH(int, lastRows);
    QFETCH(int, pages);
    ReportFolder dir;
    std::vector<Year> years { Rows("2000", 1) };
    for (int k = 1; k <= 14; ++k)
        years.push_back(Year { std::to_string(2000 + k), {} }); // column header only
    years.push_back(Rows("2015", lastRows));
    WriteSchedule(dir, years);
    Generated g(true);
    QVERIFY(g.ok);
    QCOMPARE(g.printer.pageCount(), pages);
    const rk::Page& last = g.page(pages);
    QCOMPARE(TextsNamed(last, "LabelThisYear").back(), QString("2015 Balances"));
    // On a single page the one-row 2000 line is counted too, hence the extra 1.
    QCOMPARE(int(last.itemsNamed("DetailLine").size()), lastRows + (pages == 1 ? 1 : 0));
    // Only the last year has a totals line: the one-row year's is blank and
    // the years without rows have none.
    QStringList totalsLines;
    for (int n = 1; n <= pages; ++n)
        totalsLines << TextsNamed(g.page(n), "RBal00");
    QCOMPARE(totalsLines, QStringList { "Remaining Balance" });
    // Sixteen year labels (2000 to 2015) on page 1 when all fit, fifteen when 2015 moves.
    QCOMPARE(int(g.page(1).itemsNamed("LabelThisYear").size()), pages == 1 ? 16 : 15);
}

void TestPmtBalRpt::monthTotals_data()
{
    QTest::addColumn<bool>("balances");
    QTest::addColumn<QStringList>("totals"); // RBal01..RBal12
    QTest::newRow("balance report") << true
                                    << QStringList { "3,500", "", "1,250", "", "", "", "", "", "", "", "",
                                           "1,001,000" };
    // The payment schedule prints no totals line at all.
    QTest::newRow("payment schedule") << false << QStringList {};
}

void TestPmtBalRpt::monthTotals()
{
    QFETCH(bool, balances);
    QFETCH(QStringList, totals);
    ReportFolder dir;
    Row a = Plain("Visa", "0");
    Row b = Plain("Car loan", "***");
    a.cells[0] = "1,000";
    b.cells[0] = "2,500";
    a.cells[2] = "1,250";
    a.cells[11] = "1,000,000";
    b.cells[11] = "1,000";
    // Ten zero-filled rows bring the year to twelve rows, so it has more than one row and gets its
    // totals.
    std::vector<Row> many { a, b };
    for (int k = 0; k < 10; ++k)
        many.push_back(Plain("Filler", "0"));
    WriteSchedule(dir, { Year { "2024", many } });
    Generated g(balances);
    QVERIFY(g.ok);
    const rk::Page& p = g.page(1);
    QStringList shown;
    for (int m = 1; m <= 12; ++m)
        shown << TextsNamed(p, QString("RBal%1").arg(m, 2, 10, QChar('0')));
    QCOMPARE(shown, totals);
    // Cells print as written, separators and "***" unchanged.
    QCOMPARE(TextsNamed(p, "MarPmtlbl").mid(0, 2), (QStringList { "1,250", "***" }));
}

void TestPmtBalRpt::shadingRestartsEveryYear()
{
    ReportFolder dir;
    // With the shading preference written as 2, detail lines alternate grey and white.
    dir.writePreferences(2);
    WriteSchedule(dir, { Rows("2024", 3), Rows("2025", 2), Rows("2026", 1) });
    Generated g(true);
    QVERIFY(g.ok);
    std::vector<QColor> fills;
    for (const rk::PageItem* i : g.page(1).itemsNamed("DetailLine"))
        fills.push_back(i->fill);
    // Shading restarts at grey with each year: 2024 gives grey, white, grey; 2025 gives grey,
    // white; 2026 gives grey.
    QCOMPARE(fills, (std::vector<QColor> { LightGrey, White, LightGrey, LightGrey, White, LightGrey }));
}

void TestPmtBalRpt::missingOrShortFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("keepLines"); // -1: missing
    QTest::addColumn<bool>("cannotOpen"); // "Cannot open file" when the form is created
    QTest::addColumn<bool>("noReport"); // the message naming the file during generation
    QTest::newRow("year01 missing") << "year01.txt" << -1 << true << false;
    QTest::newRow("year01 empty") << "year01.txt" << 0 << false << false;
    QTest::newRow("marBal missing") << "marBal.txt" << -1 << true << true;
    QTest::newRow("cname short") << "cname.txt" << 1 << false << true;
    QTest::newRow("info.sum missing") << "info.sum" << -1 << true << true;
}

void TestPmtBalRpt::missingOrShortFiles()
{
    QFETCH(QString, file);
    QFETCH(int, keepLines);
    QFETCH(bool, cannotOpen);
    QFETCH(bool, noReport);
    ReportFolder dir;
    WriteSchedule(dir, { Rows("2024", 2), Rows("2025", 1) });
    // keepLines -1 removes the file; otherwise it is cut to its first keepLines lines.
    if (keepLines < 0) {
        dir.remove(file);
    } else {
        auto lines = ReadLineFile(dir.data(file).toStdString());
        QVERIFY(lines);
        lines->resize(keepLines);
        dir.write(file, *lines);
    }
    Generated g(true);
    // No case produces a page, even an empty year01 that raises no message.
    QCOMPARE(g.printer.pageCount(), 0);
    QStringList texts;
    for (const auto& m : g.ui.messages())
        texts << m.text;
    // The expected count is one "Cannot open file" message at creation, one generation message
    // naming the file, or both.
    QCOMPARE(texts.size(), int(cannotOpen) + int(noReport));
    if (cannotOpen)
        QCOMPARE(texts.front(), "Cannot open file " + dir.data(file));
    if (noReport)
        QVERIFY2(texts.back().contains(dir.data(file)) && !texts.back().startsWith("Cannot open"),
            qPrintable(texts.back()));
}

void TestPmtBalRpt::rowsOfEachYearOverManyYears()
{
    // From October 2024, 100 months: debt 1 done in December 2024, debt 2 in
    // March 2027, debt 3 in January 2033. A debt keeps its row in the year it
    // is done and has none after.
    ReportFolder dir;
    ScheduleInput in;
    in.CreditorCount = 3;
    in.StartMonth = 10;
    in.StartYear = 2024;
    // lengths[i] is how many months debt i is paid; index 0 is unused. Debt 1: month 0 leaves 2,
    // so the balance is 200 and the payment 100. Month 2 leaves 0, so the balance is 0 and the
    // payment still 100. From month 3 the payment is 0.
    const int lengths[4] = { 0, 3, 30, 100 };
    for (int i = 1; i <= 3; ++i)
        in.Names[i] = "Debt " + std::to_string(i);
    std::vector<TMonthRecord> months(100);
    for (int month = 0; month < 100; ++month)
        for (int i = 1; i <= 3; ++i) {
            const int left = lengths[i] - 1 - month;
            months[month].Balances[i] = left > 0 ? 100 * left : 0;
            months[month].Payments[i] = left >= 0 ? 100 : 0;
        }
    in.Months = months;
    // The report folder's data path with an empty name serves as the folder the schedule files are
    // written into.
    QVERIFY(WriteScheduleFiles(dir.data("").toStdString(), in));
    // info.sum here has only the strategy and pledge lines.
    dir.write("info.sum", { "Payoff Strategy:  Quick Elimination", "Pledge Money:  $75" });

    // 2024 has all three debts. 2025 and 2026 have two. 2027 keeps debt 2 in the year it is done.
    // 2028 to 2033 have debt 3 alone.
    const std::map<QString, int> want { { "2024", 3 }, { "2025", 2 }, { "2026", 2 }, { "2027", 2 },
        { "2028", 1 }, { "2029", 1 }, { "2030", 1 }, { "2031", 1 }, { "2032", 1 }, { "2033", 1 } };
    Generated g(true);
    QVERIFY(g.ok);
    // RowsPerYear counts the rows of each year from the per-row year lines the form read.
    const QHash<QString, int> rows = TfrmPmtBalRpt::RowsPerYear(g.form.RowYearLines);
    QCOMPARE(rows.size(), int(want.size()));
    for (const auto& [year, n] : want)
        QCOMPARE(rows.value(year), n);

    // The report follows the counts: each year's lines, its totals only when
    // it has more than one row, and the years kept whole across the pages.
    std::map<QString, int> printed;
    std::map<QString, bool> totals;
    QString year;
    for (int n = 1; n <= g.printer.pageCount(); ++n)
        for (const rk::PageItem& item : g.page(n).items) {
            // Items are walked in page order, so each DetailLine counts toward the last year label
            // seen. The first four characters of "2024 Balances" give the year.
            if (item.name == "LabelThisYear")
                year = item.text.left(4);
            else if (item.name == "DetailLine")
                ++printed[year];
            else if (item.name == "RBal00")
                totals[year] = true;
        }
    for (const auto& [y, n] : want) {
        QCOMPARE(printed[y], n);
        // A year gets a totals line only when it has more than one row.
        QCOMPARE(totals[y], n > 1);
    }
}

void TestPmtBalRpt::writtenScheduleFilesAndPdf()
{
    // The files as the plan screen writes them: 30 debts over three years
    // from November, the first finishing in the second year.
    ReportFolder dir;
    ScheduleInput in;
    in.CreditorCount = 30;
    // 26 months from November 2024 run to December 2026. Debt 1's balance is 0 from month 3
    // (February 2025), so 2026 has 29 rows.
    in.StartMonth = 11;
    in.StartYear = 2024;
    for (int i = 1; i <= 30; ++i)
        in.Names[i] = "Debt " + std::to_string(i);
    std::vector<TMonthRecord> months(26);
    for (int month = 0; month < 26; ++month) {
        TMonthRecord& m = months[month];
        for (int i = 1; i <= 30; ++i) {
            m.Payments[i] = 100;
            // Debt i starts at 1000 x i and falls by 10 each month.
            m.Balances[i] = i == 1 && month >= 3 ? 0 : 1000 * i - 10 * month;
        }
    }
    in.Months = months;
    // The files go into the korvidat folder under the report folder's path.
    QVERIFY(WriteScheduleFiles(dir.path().toStdString() + "korvidat/", in));
    dir.write("info.sum", { "Payoff Strategy:  Lowest Balance First", "Pledge Money:  $0" });
    Generated g(true);
    QVERIFY(g.ok);
    // 2024 and 2025 with 30 rows, 2026 with 29: one year a page.
    QCOMPARE(g.printer.pageCount(), 3);
    QCOMPARE(TextsNamed(g.page(1), "CreditorLbl").size(), 30);
    QCOMPARE(TextsNamed(g.page(3), "CreditorLbl").size(), 29);
    // In 2024, January is before the plan starts, so its cell shows "***" and its total (RBal01)
    // is empty.
    QCOMPARE(TextsNamed(g.page(1), "JanPmtLbl").front(), QString("***"));
    // November 2024 is month 0: 1000 x (1 + ... + 30) = 465,000.
    QCOMPARE(TextsNamed(g.page(1), "RBal11"), QStringList { "465,000" });
    QCOMPARE(TextsNamed(g.page(1), "RBal01"), QStringList { "" });

    QTemporaryDir out;
    // Writing the same report to a PDF also gives three pages.
    QCOMPARE(km::test::PdfPageCount(g.form.QuickRep1, out.filePath("balances.pdf")), 3);
}

void TestPmtBalRpt::previewAndPrintToPdf()
{
    // Printing from the preview works from the lists read at creation.
    ReportFolder dir;
    WriteSchedule(dir, { Rows("2024", 12), Rows("2025", 12), Rows("2026", 12) });
    ScriptedUi ui;
    // The form is built directly, then handed to RunThroughPreview, which prints it to the PDF.
    auto form = std::make_unique<TfrmPmtBalRpt>(false);
    form->ReportShadingColor = ApplyReportSettings(form->QuickRep1);
    form->SetTitleAndTotals();
    // year01 is removed after SetTitleAndTotals but before the preview runs, so both the preview
    // and the print work without it.
    dir.remove("year01.txt");
    QTemporaryDir out;
    const auto run = km::test::RunThroughPreview(std::move(form), out.filePath("printed.pdf"));
    QCOMPARE(run.caption, QString("Monthly Payment Schedule - 2 pages FINISHED"));
    QCOMPARE(run.pages, 2);
    QCOMPARE(run.pdfPages, 2);
    // ui was created before the form, and neither the preview nor the print raised a message.
    QVERIFY(ui.messages().empty());
}

void TestPmtBalRpt::wideNamesAndLargeTotalsPrintWholeAndApart_data()
{
    QTest::addColumn<std::string>("cell");
    QTest::addColumn<double>("dpi");
    // Thirty balances at the creditor dialog's largest (21,474,836 dollars)
    // total 644,245,080; larger cells take the totals to ten digits, up to the
    // 32-bit ceiling the report holds them at.
    for (double dpi : { 96.0, 144.0 }) {
        // addRow formats the dpi into the row name, so each case appears at both resolutions.
        QTest::addRow("9-digit totals at %g dpi", dpi) << std::string("21,474,836") << dpi;
        QTest::addRow("10-digit totals at %g dpi", dpi) << std::string("71,582,788") << dpi;
        QTest::addRow("totals at the ceiling at %g dpi", dpi) << std::string("99,999,999") << dpi;
    }
}

// Drawn, every twelve-character name stays whole in its column and clear of
// the January figure, and every month total clear of the next.
void TestPmtBalRpt::wideNamesAndLargeTotalsPrintWholeAndApart()
{
    QFETCH(std::string, cell);
    QFETCH(double, dpi);
    // Four twelve-character names, cycled over the thirty rows. The wide letters make the names as
    // long as they can be drawn.
    const std::array<std::string, 4> names { "WWWWWWWWWWWW", "MMMMMMMMMMMM", "@@@@@@@@@@@@", "Gym WWWWWWWW" };
    std::vector<Row> rows;
    for (int k = 0; k < 30; ++k) {
        Row r = Plain(names[static_cast<std::size_t>(k) % names.size()], cell);
        if (k % 2)
            r.cells[0] = "***"; // the name beside a short figure and beside a wide one
        rows.push_back(r);
    }
    ReportFolder dir;
    WriteSchedule(dir, { Year { "2024", rows } });
    Generated g(true);
    QVERIFY(g.ok);
    QCOMPARE(g.printer.pageCount(), 1);
    const rk::Page& p = g.page(1);
    using namespace km::test;
    const auto creditors = p.itemsNamed("CreditorLbl");
    const auto january = p.itemsNamed("JanPmtLbl");
    QCOMPARE(int(creditors.size()), 30);
    QCOMPARE(int(january.size()), 30);
    for (std::size_t k = 0; k < creditors.size(); ++k) {
        // InkOfText measures the drawn ink of an item at the given dpi, and the NotWholeInBox and
        // NotApart checks take these measurements.
        const TextInk name = InkOfText(*creditors[k], dpi);
        const TextInk figure = InkOfText(*january[k], dpi);
        QString fault = NotWholeInBox(*creditors[k], name, p.size, dpi);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = NotApart(*creditors[k], name, *january[k], figure, dpi, 3);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    std::vector<const rk::PageItem*> totals;
    for (int m = 0; m <= 12; ++m) {
        const QStringList texts = TextsNamed(p, QString("RBal%1").arg(m, 2, 10, QChar('0')));
        // Each of RBal00 to RBal12 appears exactly once. Each month total has at least 11
        // characters, as in "644,245,080".
        QCOMPARE(texts.size(), 1);
        if (m > 0)
            QVERIFY2(texts[0].size() >= 11, qPrintable(texts[0])); // nine digits and more
        // Only Text items are kept, so any other kind of item with the same name is left out of
        // the gap checks.
        for (const rk::PageItem* i : p.itemsNamed(QString("RBal%1").arg(m, 2, 10, QChar('0'))))
            if (i->kind == rk::PageItem::Text)
                totals.push_back(i);
    }
    std::vector<TextInk> inks;
    for (const rk::PageItem* t : totals)
        inks.push_back(InkOfText(*t, dpi));
    // The loop starts at 1, so RBal00's "Remaining Balance" is not checked against its box. It is
    // only checked for its gap to the January total. Each total is then checked against its left
    // neighbour.
    for (std::size_t m = 1; m < totals.size(); ++m) {
        QString fault = NotWholeInBox(*totals[m], inks[m], p.size, dpi);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = NotApart(*totals[m - 1], inks[m - 1], *totals[m], inks[m], dpi, 3);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

KM_GUI_TEST_MAIN(TestPmtBalRpt)
#include "tst_pmtbalrpt.moc"
