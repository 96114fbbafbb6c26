// The payoff summary report, read from its generated page.
#include "GuiTestMain.h"
#include "ReportTestFiles.h"

#include "common/Win1252.h"
#include "planner/core/SummaryFiles.h"
#include "reports/ReportForm.h"
#include "reports/TfrmSummaryRpt.h"
#include "tests/support/ScriptedUi.h"

#include <QTemporaryDir>
#include <QTest>

using namespace km;
using namespace km::reports;
using km::test::FillNamed;
using km::test::ReportFolder;
using km::test::TextsNamed;

namespace {

// Expected fills. White means no fill: unshaded odd detail lines, a "$0" pledge and every line
// when the shading byte is 0. Yellow marks the totals, the pledge and the highlighted summary
// values. LightGreen is the shade used when no preference file exists, and LightGrey is the shade
// for byte 2.
const QColor White(255, 255, 255);
const QColor Yellow(255, 255, 128);
const QColor LightGreen(212, 255, 212);
const QColor LightGrey(228, 228, 228);

// One creditor line, kept as the exact strings the report should print; WriteColumns spreads its
// six fields over six column files.
struct Creditor {
    std::string name, apr, bal, pmt, min, interest;
};

// Lines of info.sum in file order, 19 in all; the report rejects a file cut to 18. Index 1 is the
// pledge line, 3 NormDate, 5 NormMoney, 11 AccMoneySaved and 13 AccTimeSaved. The month counts go
// to 6, 10, 17 and 18, and 12 holds their difference. With the defaults 27 and 5, index 12 is
// "22", NormYYMM reads "(2 Yrs  3 Mos)" and AccYYMM reads "(  5 Mos)".
std::vector<std::string> Info(
    const std::string& pledge = "Pledge Money:  $250", int normMonths = 27, int accMonths = 5)
{
    return { "Payoff Strategy:  Annual Percentage Rate", pledge, "Start Month:  Mar  2024", "May 2026",
        "$412", "$3,112", std::to_string(normMonths), "Jul 2024", "$88", "$2,788", std::to_string(accMonths),
        "$324", std::to_string(normMonths - accMonths), "1 Yr 10 Mos", "$700", "412", "88",
        std::to_string(normMonths), std::to_string(accMonths) };
}

// Writes one file per field with one line per creditor in the same order, so line k of every file
// describes creditor k.
void WriteColumns(const ReportFolder& dir, const std::vector<Creditor>& cs)
{
    std::vector<std::string> n, a, b, p, m, i;
    for (const auto& c : cs) {
        n.push_back(c.name);
        a.push_back(c.apr);
        b.push_back(c.bal);
        p.push_back(c.pmt);
        m.push_back(c.min);
        i.push_back(c.interest);
    }
    dir.write("cname.sum", n);
    dir.write("apr.sum", a);
    dir.write("bal.sum", b);
    dir.write("pmt.sum", p);
    dir.write("min.sum", m);
    dir.write("int.sum", i);
}

// Sample creditors whose totals appear in the data rows. Balances 1,200.50 + 9,800.00 + 350.00 +
// 100.00 = 11,450.50; payments 60.00 + 310.25 + 25.00 + 10.00 = 405.25. With only the first
// creditor the totals are 1,200.50 and 60.00.
const std::vector<Creditor> Four {
    { "Visa", "18.90", "1,200.50", "60.00", "35.00", "210.11" },
    { "Car loan", "6.50", "9,800.00", "310.25", "310.25", "1,022.40" },
    { "Store", "21.00", "350.00", "25.00", "15.00", "40.00" },
    { "Doctor", "0.00", "100.00", "10.00", "10.00", "0.00" },
};

// Builds the form as the export does and generates it once.
struct Generated {
    // Declared before form, so it is constructed first and also records the messages the form
    // shows while it is being created.
    ScriptedUi ui;
    TfrmSummaryRpt form;
    // Receives the generated pages; page numbers start at 1.
    rk::Printer printer;
    bool ok = false;
    Generated()
    {
        // Preferences are applied and the shade stored before generate, so the detail lines and
        // BoxAccelerated use that shade.
        form.ReportShadingColor = ApplyReportSettings(form.QuickRep1);
        ok = form.QuickRep1.generate(printer);
    }
    // Dereferences page 1, so it is only called after a generation that produced a page; the
    // failure tests check pageCount() instead.
    const rk::Page& page() const { return *printer.page(1); }
};

} // namespace

class TestSummaryRpt : public QObject {
    Q_OBJECT
private slots:
    void yearsAndMonths_data();
    void yearsAndMonths();
    void linesShadingAndTotals_data();
    void linesShadingAndTotals();
    void pledgeHighlight_data();
    void pledgeHighlight();
    void pageLayout();
    void printingAgainRereadsOnlyInfo();
    void minimumPlanCutOffPrintsWhatIsKnown();
    void missingOrShortFiles_data();
    void missingOrShortFiles();
    void writtenSummaryFilesAndPdf();
    void previewAndPrintToPdf();
};

// 12 months gives "(1 Yr)" with no month part, and under a year the text is padded with two
// blanks. One year or one month is singular, and 0 gives "()". For 1000: 1000 / 12 = 83 years,
// remainder 4.
void TestSummaryRpt::yearsAndMonths_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("text");
    QTest::newRow("27") << 27 << "(2 Yrs  3 Mos)";
    QTest::newRow("12") << 12 << "(1 Yr)";
    QTest::newRow("13") << 13 << "(1 Yr  1 Mo)";
    QTest::newRow("5") << 5 << "(  5 Mos)";
    QTest::newRow("1") << 1 << "(  1 Mo)";
    QTest::newRow("0") << 0 << "()";
    QTest::newRow("1000") << 1000 << "(83 Yrs  4 Mos)";
}

// Static helper, so it is tested without any .sum files.
void TestSummaryRpt::yearsAndMonths()
{
    QFETCH(int, months);
    QFETCH(QString, text);
    QCOMPARE(TfrmSummaryRpt::YearsMonthsText(months), text);
}

void TestSummaryRpt::linesShadingAndTotals_data()
{
    QTest::addColumn<int>("creditors");
    // When -1, writePreferences is skipped and the default LightGreen shade applies.
    QTest::addColumn<int>("shadingByte"); // -1: no preference file
    QTest::addColumn<QColor>("shade");
    QTest::addColumn<QString>("balTotal");
    QTest::addColumn<QString>("pmtTotal");
    QTest::newRow("one, defaults") << 1 << -1 << LightGreen << "1,200.50"
                                   << "60.00";
    QTest::newRow("four, light gray") << 4 << 2 << LightGrey << "11,450.50"
                                      << "405.25";
    QTest::newRow("four, no shading") << 4 << 0 << White << "11,450.50"
                                      << "405.25";
}

void TestSummaryRpt::linesShadingAndTotals()
{
    QFETCH(int, creditors);
    QFETCH(int, shadingByte);
    QFETCH(QColor, shade);
    QFETCH(QString, balTotal);
    QFETCH(QString, pmtTotal);
    ReportFolder dir;
    if (shadingByte >= 0)
        dir.writePreferences(char(shadingByte));
    // Takes the first `creditors` entries of Four, in order.
    WriteColumns(dir, std::vector<Creditor>(Four.begin(), Four.begin() + creditors));
    dir.write("info.sum", Info());
    Generated g;
    QVERIFY(g.ok);
    QCOMPARE(g.printer.pageCount(), 1);
    const rk::Page& page = g.page();

    // One priority label per creditor, numbered from 1 in line order.
    QCOMPARE(TextsNamed(page, "lblPayoffPriority").size(), creditors);
    const auto shades = page.itemsNamed("DetailShade");
    QCOMPARE(int(shades.size()), creditors);
    for (int k = 0; k < creditors; ++k) {
        QCOMPARE(TextsNamed(page, "lblPayoffPriority")[k], QString::number(k + 1));
        QCOMPARE(TextsNamed(page, "lblCreditor")[k], QString::fromStdString(Four[k].name));
        QCOMPARE(TextsNamed(page, "lblInt")[k], QString::fromStdString(Four[k].interest));
        // Only even-indexed lines (the 1st, 3rd, ...) get the shade; the others stay White, and
        // with byte 0 every line is White.
        QCOMPARE(shades[k]->fill, k % 2 == 0 ? shade : White);
        QVERIFY(!shades[k]->color.isValid()); // no outline
        // Each detail band is 17 high, stacked from y 72 + 89 + 36; e.g. k = 2 gives y 231, x 108,
        // width 613.
        QCOMPARE(shades[k]->rect, QRectF(72 + 36, 72 + 89 + 36 + 17 * k, 613, 17));
    }
    QCOMPARE(TextsNamed(page, "BalTotal"), QStringList { balTotal });
    QCOMPARE(TextsNamed(page, "PmtTotal"), QStringList { pmtTotal });
    // The balance total stays Yellow whatever the shading preference, while BoxAccelerated takes
    // the chosen shade.
    QCOMPARE(FillNamed(page, "BalTotal"), Yellow);
    QCOMPARE(FillNamed(page, "BoxAccelerated"), shade);
    // The footer band follows the last line.
    QCOMPARE(page.itemsNamed("BoxAccelerated").front()->rect.top(), 72 + 89 + 36 + 17.0 * creditors + 37);
}

void TestSummaryRpt::pledgeHighlight_data()
{
    // Raw Windows-1252 bytes, so the report's conversion to UTF-8 is exercised.
    QTest::addColumn<QByteArray>("line"); // Windows-1252 bytes
    QTest::addColumn<QColor>("fill");
    // Only the exact text "$0" leaves the pledge unhighlighted; a pound sign before 0 or a
    // trailing blank still gets Yellow.
    QTest::newRow("$0") << QByteArray("Pledge Money:  $0") << White;
    QTest::newRow("$25") << QByteArray("Pledge Money:  $25") << Yellow;
    // The string is split after \xA3 because a hex escape would otherwise also take in the
    // following hex digit '0'.
    QTest::newRow("pound 0") << QByteArray("Pledge Money:  \xA3"
                                           "0")
                             << Yellow;
    QTest::newRow("$0 with a blank") << QByteArray("Pledge Money:  $0 ") << Yellow;
}

void TestSummaryRpt::pledgeHighlight()
{
    QFETCH(QByteArray, line);
    QFETCH(QColor, fill);
    ReportFolder dir;
    WriteColumns(dir, { Four[0] });
    dir.write("info.sum", Info(line.toStdString()));
    Generated g;
    QVERIFY(g.ok);
    QCOMPARE(TextsNamed(g.page(), "lblPledge"),
        QStringList { QString::fromStdString(Win1252ToUtf8(line.toStdString())) });
    QCOMPARE(FillNamed(g.page(), "lblPledge"), fill);
}

void TestSummaryRpt::pageLayout()
{
    ReportFolder dir;
    WriteColumns(dir, Four);
    dir.write("info.sum", Info("Pledge Money:  $250", 27, 5));
    Generated g;
    QVERIFY(g.ok);
    const rk::Page& page = g.page();
    QCOMPARE(page.size, QSizeF(816, 1056));
    // value(0) returns an empty string when no item has that name, so a missing label fails as a
    // text mismatch and not as a crash.
    auto text = [&](const char* name) { return TextsNamed(page, name).value(0); };
    QCOMPARE(text("lblTitle"), QString("Payoff Summary Report"));
    QCOMPARE(page.itemsNamed("lblTitle").front()->rect.topLeft(), QPointF(72 + 38, 72));
    QCOMPARE(text("lblStrategy"), QString("Payoff Strategy:  Annual Percentage Rate"));
    QCOMPARE(text("lblStart"), QString("Start Month:  Mar  2024"));
    QCOMPARE(text("QRSysData1"), QString("Page 1"));
    QCOMPARE(page.itemsNamed("QRSysData1").front()->rect.right(), 72 + 672.0);
    QVERIFY(text("LblDatePrepared").isEmpty()); // filled when the preview opens
    QCOMPARE(text("NormYYMM"), QString("(2 Yrs  3 Mos)"));
    QCOMPARE(text("AccYYMM"), QString("(  5 Mos)"));
    QCOMPARE(text("NormDate"), QString("May 2026"));
    QCOMPARE(text("NormMoney"), QString("$3,112"));
    QCOMPARE(text("AccMonths"), QString("5"));
    QCOMPARE(text("AccMoneySaved"), QString("$324"));
    QCOMPARE(text("AccTimeSaved"), QString("1 Yr 10 Mos"));
    // Values end at their designed right edges (band at x 72).
    QCOMPARE(page.itemsNamed("NormYYMM").back()->rect.right(), 72 + 283.0);
    QCOMPARE(page.itemsNamed("AccYYMM").back()->rect.right(), 72 + 619.0);
    QCOMPARE(page.itemsNamed("BalTotal").back()->rect.right(), 72 + 422.0);
    QCOMPARE(FillNamed(page, "NormMoney"), Yellow);
    // NormMoney is highlighted but not bold.
    QVERIFY(!page.itemsNamed("NormMoney").back()->font.bold());
    QCOMPARE(FillNamed(page, "AccTimeSaved"), Yellow);
    // An invalid colour means AccInt has no fill at all.
    QVERIFY(!FillNamed(page, "AccInt").isValid());
    // Footer lines at their page positions.
    QCOMPARE(text("LBottom1"), QString("Korvi Mavren Version 29.7"));
    QCOMPARE(page.itemsNamed("LBottom2").back()->rect.topLeft(), QPointF(72, 977));
    QCOMPARE(page.itemsNamed("RBottom1").back()->rect.topLeft(), QPointF(408, 962));
    // Fixed captions with no object name are found by their text.
    QVERIFY(page.findText("Minimum Payment Plan"));
    QVERIFY(page.findText("KorviWorks Payment Plan"));
}

void TestSummaryRpt::printingAgainRereadsOnlyInfo()
{
    ReportFolder dir;
    WriteColumns(dir, Four);
    dir.write("info.sum", Info());
    Generated g;
    QVERIFY(g.ok);
    rk::Printer again;
    // A second generation from the same form must give an identical page, compared item by item in
    // order.
    QVERIFY(g.form.QuickRep1.generate(again));
    QCOMPARE(again.pageCount(), 1);
    const auto& a = g.page().items;
    const auto& b = again.page(1)->items;
    QCOMPARE(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        QCOMPARE(a[k].name, b[k].name);
        QCOMPARE(a[k].text, b[k].text);
        QCOMPARE(a[k].rect, b[k].rect);
        QCOMPARE(a[k].fill, b[k].fill);
    }
    // info.sum is read at every generation, the column files only once.
    dir.write("info.sum", Info("Pledge Money:  $0", 40, 13));
    WriteColumns(dir, { Four[3] });
    rk::Printer third;
    QVERIFY(g.form.QuickRep1.generate(third));
    QCOMPARE(TextsNamed(*third.page(1), "NormYYMM"), QStringList { "(3 Yrs  4 Mos)" });
    QCOMPARE(TextsNamed(*third.page(1), "AccYYMM"), QStringList { "(1 Yr  1 Mo)" });
    QCOMPARE(FillNamed(*third.page(1), "lblPledge"), White);
    QCOMPARE(TextsNamed(*third.page(1), "lblCreditor").size(), 4);
    QCOMPARE(TextsNamed(*third.page(1), "BalTotal"), QStringList { "11,450.50" });
}

void TestSummaryRpt::minimumPlanCutOffPrintsWhatIsKnown()
{
    // The planner's minimum plan passed its month bound: the lines say what is
    // not known, and line 17 gives only the bound ("over N").
    ReportFolder dir;
    WriteColumns(dir, { Four[0] });
    std::vector<std::string> info = Info();
    // NormDate's line.
    info[3] = "after 3023";
    info[4] = info[5] = info[11] = info[12] = info[13] = info[15] = "unknown";
    // Index 6 prints as NormMonths unchanged, and NormYYMM becomes "(over 1000 Yrs)", i.e. 12000 /
    // 12 in years.
    info[6] = info[17] = "over 12000";
    dir.write("info.sum", info);
    {
        Generated g;
        QVERIFY(g.ok);
        QCOMPARE(g.printer.pageCount(), 1);
        auto text = [&](const char* name) { return TextsNamed(g.page(), name).value(0); };
        QCOMPARE(text("NormDate"), QStringLiteral("after 3023"));
        QCOMPARE(text("NormInt"), QStringLiteral("unknown"));
        QCOMPARE(text("NormMonths"), QStringLiteral("over 12000"));
        QCOMPARE(text("NormYYMM"), QStringLiteral("(over 1000 Yrs)"));
        QCOMPARE(text("AccYYMM"), QStringLiteral("(  5 Mos)"));
        QCOMPARE(text("AccMoneySaved"), QStringLiteral("unknown"));
        QCOMPARE(text("AccTimeSaved"), QStringLiteral("unknown"));
    }

    // Any other text there is still a file the report cannot read.
    info[17] = "many";
    dir.write("info.sum", info);
    Generated bad;
    QCOMPARE(bad.printer.pageCount(), 0);
}

// Each row either removes one file or truncates it. The createMessage file is named in a "Cannot
// open file" message at form creation, and the reportMessageFile file is named in the last
// message, shown during generation. An empty cname.sum produces no message at all but still no
// page.
void TestSummaryRpt::missingOrShortFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("keepLines"); // -1: the file is missing
    QTest::addColumn<QString>("createMessage"); // shown when the form is created
    QTest::addColumn<QString>("reportMessageFile"); // named by the message during generation
    QTest::newRow("cname.sum missing") << "cname.sum" << -1 << "cname.sum"
                                       << "";
    QTest::newRow("cname.sum empty") << "cname.sum" << 0 << ""
                                     << "";
    QTest::newRow("info.sum missing") << "info.sum" << -1 << ""
                                      << "info.sum";
    QTest::newRow("info.sum of 18 lines") << "info.sum" << 18 << ""
                                          << "info.sum";
    QTest::newRow("bal.sum short") << "bal.sum" << 3 << ""
                                   << "bal.sum";
    QTest::newRow("int.sum missing") << "int.sum" << -1 << "int.sum"
                                     << "int.sum";
}

void TestSummaryRpt::missingOrShortFiles()
{
    QFETCH(QString, file);
    QFETCH(int, keepLines);
    QFETCH(QString, createMessage);
    QFETCH(QString, reportMessageFile);
    ReportFolder dir;
    WriteColumns(dir, Four);
    dir.write("info.sum", Info());
    if (keepLines < 0) {
        dir.remove(file);
    } else {
        // Re-reads the file as written and keeps its first keepLines lines; 0 leaves it empty.
        auto lines = ReadLineFile(dir.data(file).toStdString());
        QVERIFY(lines);
        lines->resize(keepLines);
        dir.write(file, *lines);
    }
    Generated g;
    // Every row in the data table leads to a failed generation with no page.
    QCOMPARE(g.printer.pageCount(), 0);
    QStringList texts;
    for (const auto& m : g.ui.messages())
        texts << m.text;
    QStringList expected;
    if (!createMessage.isEmpty())
        expected << "Cannot open file " + dir.data(createMessage);
    // The generation message must come last and name the file's path. It is then dropped so that
    // only creation messages remain to compare.
    if (!reportMessageFile.isEmpty()) {
        QCOMPARE(texts.size(), expected.size() + 1);
        QVERIFY2(texts.back().contains(dir.data(reportMessageFile)), qPrintable(texts.back()));
        texts.removeLast();
    }
    QCOMPARE(texts, expected);
}

void TestSummaryRpt::writtenSummaryFilesAndPdf()
{
    // The files as the plan screen writes them, 30 creditors: still one page.
    ReportFolder dir;
    // Builds the plan through the record setters, then writes the files as the plan screen does.
    TPlanRecord plan;
    ClearPlanRecord(plan);
    plan.SetCreditorCount(kMaxCreditors);
    // Balances 1001..1030 total 30 × 1000 + 465 = 30,465.00, and 30 payments of 40 total 1,200.00.
    for (int i = 1; i <= kMaxCreditors; ++i) {
        plan.SetCreditorName(i, "Creditor " + std::to_string(i));
        plan.SetCreditorBalance(i, 1000 + i);
        plan.SetCreditorPayment(i, 40);
        plan.SetCreditorMinPayment(i, 25);
        plan.SetCreditorApr(i, 12.5);
    }
    SummaryInput in;
    in.WorkPlan = &plan;
    // "$0" is the pledge text that leaves lblPledge White.
    in.PledgeText = "$0";
    in.MinPlanFinalMonths = 27;
    in.AccelMonths = 5;
    in.MinPlanMonths = 27;
    // Written under korvidat/ in the test folder, where the report then reads them successfully.
    QVERIFY(WriteSummaryFiles(dir.path().toStdString() + "korvidat/", in));
    Generated g;
    QVERIFY(g.ok);
    QCOMPARE(g.printer.pageCount(), 1);
    QCOMPARE(TextsNamed(g.page(), "lblCreditor").size(), 30);
    QCOMPARE(TextsNamed(g.page(), "lblCreditor").back(), QString("Creditor 30"));
    QCOMPARE(TextsNamed(g.page(), "BalTotal"), QStringList { "30,465.00" });
    QCOMPARE(TextsNamed(g.page(), "PmtTotal"), QStringList { "1,200.00" });
    QCOMPARE(FillNamed(g.page(), "lblPledge"), White);
    // The footer band ends above the footer lines.
    QVERIFY(g.page().itemsNamed("QRShape5").front()->rect.bottom() < 948);

    QTemporaryDir out;
    // Printing the already generated report to a PDF must give a single page.
    QCOMPARE(km::test::PdfPageCount(g.form.QuickRep1, out.filePath("summary.pdf")), 1);
}

void TestSummaryRpt::previewAndPrintToPdf()
{
    ReportFolder dir;
    WriteColumns(dir, Four);
    dir.write("info.sum", Info());
    // Created before the form so that any message during preview or printing is recorded.
    ScriptedUi ui;
    auto form = std::make_unique<TfrmSummaryRpt>();
    // The same set-up as Generated, done by hand because RunThroughPreview takes ownership of the
    // form.
    form->ReportShadingColor = ApplyReportSettings(form->QuickRep1);
    QTemporaryDir out;
    const auto run = km::test::RunThroughPreview(std::move(form), out.filePath("printed.pdf"));
    // The caption reports the page count and ends in FINISHED once generation is done.
    QCOMPARE(run.caption, QString("Payoff Summary Report - 1 page FINISHED"));
    QCOMPARE(run.pages, 1);
    QCOMPARE(run.pdfPages, 1);
    QVERIFY(ui.messages().empty());
}

KM_GUI_TEST_MAIN(TestSummaryRpt)
#include "tst_summaryrpt.moc"
