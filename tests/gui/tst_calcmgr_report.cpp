// The calculator report: where the lines of calcmgr.sum print, the explanation
// and the missing bar of the price range, the long titles, shading, and a
// data file that cannot be used.
#include "GuiTestMain.h"
#include "TextInk.h"
#include "calculators/core/CalcEngines.h"
#include "calculators/core/CalcMgrFile.h"
#include "common/LineFile.h"
#include "common/ProgramFolder.h"
#include "common/TextHelpers.h"
#include "platform/QtText.h"
#include "platform/reportkit/ReportPrinter.h"
#include "reports/TfrmCalcMgrRpt.h"
#include "tests/support/ScriptedUi.h"

#include <QTemporaryDir>
#include <QTest>

using namespace km;
using namespace km::reports;

namespace {

// One blank, written where the calculator leaves a line empty; the tests expect such lines to
// print as text that trims to nothing, as Input08 and Input09 do for kind 1.
const QString B = QStringLiteral(" ");

QStringList LoanPayment()
{
    return { "Calculate a Loan Payment ", "Loan Information", "Monthly Payment", "$860.66", "Last Payment",
        "$860.70", "Interest Paid", "$327.96", "Total Money Paid", "$10,327.96", "Results From Calculation",
        "Principal Amount", "$10,000.00", "Annual Interest Rate", "6.0000", "Length in Months", "12", B, B };
}
QStringList PriceRange()
{
    return { "Price Range You Can Afford ", "Loan Information", "Price Range You Can Afford", "$12,774.10", B,
        B, B, B, B, B, "Results From Calculation", "Monthly Payment You Can Afford", "$300.00",
        "Annual Interest Rate", "6.0000", "Length in Months", "48", B, B };
}
// A four-input investment sheet whose title line and first result caption come from the caller, so
// longTitles can read one file as kind 4, 6, 7 or 9.
QStringList Investment(const QString& caption, const QString& result1)
{
    return { caption, "Investment Information", result1, "$5,496.33", "Total Accumulated Interest",
        "$4,503.67", "Total Value of Investment", "$10,000.00", B, B, "Results From Calculation",
        "Total Amount Desired", "$10,000.00", "Annual Interest Rate Expected", "6.0000",
        "Length of Investment in Months", "120", "Number of Compound Periods per Year", "12" };
}

// A data folder of its own for each test, and the report generated from it.
struct Fixture {
    // Removed together with the fixture, so no test sees a calcmgr.sum left by another.
    QTemporaryDir dir;
    Fixture() { SetProgramFolderForTesting(dir.path().toStdString() + "/"); }
    // The body runs before the member dir is destroyed, so the program folder is set away from the
    // temporary path while that path still exists.
    ~Fixture() { SetProgramFolderForTesting({}); }
    // Writes the lines as calcmgr.sum in the report data folder, each converted with FromQ first.
    void write(const QStringList& lines) const
    {
        std::vector<std::string> l;
        for (const QString& s : lines)
            l.push_back(FromQ(s));
        // mkpath creates any folders the path lacks and also succeeds when they exist, so write
        // can be called again to replace the file, as fileReadAgainAtEveryGeneration does.
        QDir().mkpath(ReportDataFolder());
        // A QVERIFY inside this helper returns only from write: the failure is recorded, but the
        // calling test runs on and fails later on its own checks.
        QVERIFY(WriteLineFile(FromQ(ReportDataFolder() + "calcmgr.sum"), l));
    }
};

// Joins the text of every Text item under the name, in the order itemsNamed gives them, so a label
// printed in pieces compares as one string. Rect items of the same name are skipped, and a name
// with no items gives an empty string.
QString TextOf(const rk::Page& page, const QString& name)
{
    QString t;
    for (const rk::PageItem* i : page.itemsNamed(name))
        if (i->kind == rk::PageItem::Text)
            t += i->text;
    return t;
}

// Keeps only the Rect items of the name; the shading bars are counted and inspected through these.
std::vector<const rk::PageItem*> Rects(const rk::Page& page, const QString& name)
{
    std::vector<const rk::PageItem*> r;
    for (const rk::PageItem* i : page.itemsNamed(name))
        if (i->kind == rk::PageItem::Rect)
            r.push_back(i);
    return r;
}

// The sheet of a kind at the largest figures the window takes and shows: the
// amount and every result at `amount`, the longest rate and term texts. The
// count per year has no upper bound: a count as long as the amount stands for it.
QStringList LargestSheet(CalculatorKind kind, double amount)
{
    // Captions of one kind as the calculator window shows them; selector is the title line, with
    // its surrounding blanks.
    struct Captions {
        const char* selector;
        std::array<const char*, 4> inputs; // nullptr: box hidden
        // An empty string marks a result that is shown but has neither caption nor figure, as in
        // price range's second and third slots.
        std::array<const char*, 4> results; // nullptr: result hidden
    };
    // Ordered by kind number, so entry 0 is kind 1.
    static const std::array<Captions, 7> kinds { {
        { " Calculate a Loan Payment ",
            { "Principal Amount", "Annual Interest Rate", "Length in Months", nullptr },
            { "Monthly Payment", "Last Payment", "Interest Paid", "Total Money Paid" } },
        { " Price Range You Can Afford ",
            { "Monthly Payment You Can Afford", "Annual Interest Rate", "Length in Months", nullptr },
            { "Price Range You Can Afford", "", "", nullptr } },
        { " Remaining Balance on a Loan ",
            { "Principal Amount", "Annual Interest Rate", "Length in Months", "Monthly Payments Made" },
            { "Monthly Payment", "Interest Paid to Date", "Principal Paid to Date", "Remaining Balance" } },
        { " Future Value of a Lump Sum ",
            { "One-Time Deposit Amount", "Annual Interest Rate Expected", "Length of Investment in Months",
                "Number of Compound Periods per Year" },
            { "Investor's Contribution", "Total Accumulated Interest", "Total Value of Investment",
                nullptr } },
        { " Future Value of Regular Deposits ",
            { "Regular Deposit Amount", "Annual Interest Rate Expected", "Length of Investment in Months",
                "Number of Deposits per Year" },
            { "Investor's Contribution", "Total Accumulated Interest", "Total Value of Investment",
                nullptr } },
        { " Lump Sum Required for FV ",
            { "Total Amount Desired", "Annual Interest Rate Expected", "Length of Investment in Months",
                "Number of Compound Periods per Year" },
            { "One-Time Deposit", "Total Accumulated Interest", "Total Value of Investment", nullptr } },
        { " Regular Deposits Required for FV ",
            { "Total Amount Desired", "Annual Interest Rate Expected", "Length of Investment in Months",
                "Number of Deposits per Year" },
            { "Regular Deposit Required", "Investor's Contribution", "Total Accumulated Interest",
                "Total Value of Investment" } },
    } };
    // KindNumber(kind) must be in 1..7 to index the seven entries.
    const Captions& c = kinds[static_cast<std::size_t>(KindNumber(kind) - 1)];
    // For 9999999999999.99 this is "$9,999,999,999,999.99", 21 characters; for MaxCalcAmount it is
    // the ungrouped "$70368744177663.99", 18 characters.
    const std::string largest = "$" + FormatMoney(amount);
    // A digit string as wide as largest, for example 21 nines for the grouped amount.
    const std::string count(largest.size(), '9');
    CalcSheet s;
    s.kind = kind;
    s.caption = c.selector;
    s.inputValue1 = amount;
    // Only price range hides the lower rows; the other six kinds show all three.
    s.bottom3Visible = kind != CalculatorKind::PriceRange;
    // The first input's figure goes in through inputValue1 above, so its text stays empty here.
    // Rate and term take their widest texts. The fourth box gets one month less than the longest
    // term for remaining balance, and the nines for the other kinds.
    const std::array<std::string, 4> inputTexts { "", "99.9999", std::to_string(MaxCalcMonths),
        kind == CalculatorKind::RemainingBalance ? std::to_string(MaxCalcMonths - 1) : count };
    for (std::size_t i = 0; i < 4; ++i) {
        s.inputVisible[i] = c.inputs[i] != nullptr;
        s.inputCaptions[i] = c.inputs[i] ? c.inputs[i] : "";
        s.inputTexts[i] = inputTexts[i];
        s.resultVisible[i] = c.results[i] != nullptr;
        s.resultCaptions[i] = c.results[i] ? c.results[i] : "";
        // A result gets the amount only when its caption is non-empty. Hidden results and price
        // range's two blank slots stay empty, and largestFiguresPrintWhole then skips them.
        s.resultTexts[i] = c.results[i] && *c.results[i] ? largest : "";
    }
    QStringList lines;
    // The file is laid out by CalcMgrFileLines itself rather than written by hand, so the report
    // reads lines in the order that function produces.
    for (const std::string& l : CalcMgrFileLines(s))
        lines << ToQ(l);
    return lines;
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills the rows, and the slot of
// the same name then runs once for each row.
class TestCalcMgrReport : public QObject {
    Q_OBJECT
private slots:
    void linesGoToTheirPlaces();
    void priceRangeExplainsAndDropsAFourthBar();
    void longTitles_data();
    void longTitles();
    void noShadingPrintsWhiteBars();
    void fileReadAgainAtEveryGeneration();
    void unusableFile_data();
    void unusableFile();
    void largestFiguresPrintWhole_data();
    void largestFiguresPrintWhole();
};

// Kind 1 at fixed coordinates. Caption boxes start at x 80 and figure boxes at x 365. Each heading
// sits 35 above its first row (175 to 210, 317 to 352), and rows are 19 apart (210, 229, 248 and
// 352 up to 409).
void TestCalcMgrReport::linesGoToTheirPlaces()
{
    Fixture f;
    f.write(LoanPayment());
    TfrmCalcMgrRpt form(CalculatorKind::LoanPayment);
    // A fixed date keeps the label's text comparable.
    form.DatePreparedText = QStringLiteral("Date Prepared:  3/4/2026");
    rk::Printer printer;
    QVERIFY(form.QuickRep1.generate(printer));
    QCOMPARE(printer.pageCount(), 1);
    const rk::Page& p = *printer.page(1);
    QCOMPARE(TextOf(p, "lblTitle"), QStringLiteral("Calculate a Loan Payment "));
    QCOMPARE(TextOf(p, "LblDatePrepared"), QStringLiteral("Date Prepared:  3/4/2026"));
    // Inputs in the upper block, results in the lower one.
    const struct {
        const char* name;
        const char* text;
        double x, y;
    } cases[] = {
        { "Input01", "Loan Information", 80, 175 },
        { "Input02", "Principal Amount", 80, 210 },
        { "Input03", "$10,000.00", 365, 210 },
        { "Input05", "6.0000", 365, 229 },
        { "Input07", "12", 365, 248 },
        { "Input10", "Results From Calculation", 80, 317 },
        { "Input11", "Monthly Payment", 80, 352 },
        { "Input12", "$860.66", 365, 352 },
        { "Input16", "$327.96", 365, 390 },
        { "Input17", "Total Money Paid", 80, 409 },
        { "Input18", "$10,327.96", 365, 409 },
    };
    for (const auto& c : cases) {
        const auto items = p.itemsNamed(QLatin1String(c.name));
        QVERIFY2(!items.empty(), c.name);
        // The last item under a name is the one compared, since one name can carry several items.
        QCOMPARE(items.back()->text, QLatin1String(c.text));
        QCOMPARE(items.back()->rect.topLeft(), QPointF(c.x, c.y));
    }
    // Figures are right-aligned in their box, so x 365 is where the box starts, not where the text
    // starts.
    QVERIFY(p.itemsNamed("Input12").back()->flags & Qt::AlignRight);
    QVERIFY(TextOf(p, "Input08").trimmed().isEmpty()); // no fourth input in kind 1
    QVERIFY(TextOf(p, "Memo1").isEmpty());
    // Kind 1 gets all four bars: one rect each, filled with the form's shading colour and drawn
    // with no outline colour.
    for (const char* s : { "Shade01", "Shade02", "Shade03", "Shade04" }) {
        QCOMPARE(int(Rects(p, s).size()), 1);
        QCOMPARE(Rects(p, s)[0]->fill, form.ReportShadingColor);
        QVERIFY(!Rects(p, s)[0]->color.isValid());
    }
    // The third bar lies under the first result row. It has the same top-left as Input11 at (80,
    // 352), is 385 wide so it ends at x 465, and is 18 high, one less than the 19 between rows.
    QCOMPARE(Rects(p, "Shade03")[0]->rect, QRectF(80, 352, 385, 18));
}

// Price range prints its explanation in Memo1 at y 460, below the results, and draws only three
// bars. The other kinds tested leave Memo1 empty and draw Shade04.
void TestCalcMgrReport::priceRangeExplainsAndDropsAFourthBar()
{
    Fixture f;
    f.write(PriceRange());
    TfrmCalcMgrRpt form(CalculatorKind::PriceRange);
    rk::Printer printer;
    QVERIFY(form.QuickRep1.generate(printer));
    const rk::Page& p = *printer.page(1);
    QCOMPARE(TextOf(p, "lblTitle"), QStringLiteral("Price Range You Can Afford "));
    QCOMPARE(TextOf(p, "Input11"), QStringLiteral("Price Range You Can Afford"));
    QCOMPARE(TextOf(p, "Input12"), QStringLiteral("$12,774.10"));
    for (const char* n :
        { "Input13", "Input14", "Input15", "Input16", "Input17", "Input18", "Input08", "Input09" })
        QVERIFY2(TextOf(p, QLatin1String(n)).trimmed().isEmpty(), n);
    // The three bars are counted together across Shade01 to Shade03.
    QCOMPARE(int(Rects(p, "Shade01").size() + Rects(p, "Shade02").size() + Rects(p, "Shade03").size()), 3);
    QVERIFY(Rects(p, "Shade04").empty());
    const QString memo = TextOf(p, "Memo1");
    QVERIFY(memo.contains("This amount indicates the actual sticker price or selling price you can"));
    QVERIFY(memo.contains("Example of how to use this information:"));
    QVERIFY(memo.contains("you are able to borrow."));
    QCOMPARE(p.itemsNamed("Memo1").front()->rect.topLeft(), QPointF(80, 460));
}

void TestCalcMgrReport::longTitles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line0");
    QTest::addColumn<QString>("title");
    QTest::newRow("6") << 6 << " Lump Sum Required for FV "
                       << "Lump Sum Required for Future Value";
    QTest::newRow("7") << 7 << "Regular Deposits Required for FV "
                       << "Regular Deposits Required for Future Value";
    QTest::newRow("4 keeps its line") << 4 << "Future Value of a Lump Sum "
                                      << "Future Value of a Lump Sum ";
    QTest::newRow("kind 9 as kind 1") << 9 << "Calculate a Loan Payment "
                                      << "Calculate a Loan Payment ";
}

void TestCalcMgrReport::longTitles()
{
    QFETCH(int, kind);
    QFETCH(QString, line0);
    QFETCH(QString, title);
    Fixture f;
    f.write(Investment(line0, "One-Time Deposit"));
    // Kind 9 reaches the form through a plain cast, with no named value in CalculatorKind.
    TfrmCalcMgrRpt form(static_cast<CalculatorKind>(kind));
    rk::Printer printer;
    QVERIFY(form.QuickRep1.generate(printer));
    const rk::Page& p = *printer.page(1);
    QCOMPARE(TextOf(p, "lblTitle"), title);
    QCOMPARE(TextOf(p, "Input11"), QStringLiteral("One-Time Deposit"));
    QVERIFY(TextOf(p, "Memo1").isEmpty());
    // Every row draws the fourth bar, unlike price range.
    QCOMPARE(int(Rects(p, "Shade04").size()), 1);
}

// White shading still draws the four bars, filled white, instead of leaving them out.
void TestCalcMgrReport::noShadingPrintsWhiteBars()
{
    Fixture f;
    f.write(LoanPayment());
    TfrmCalcMgrRpt form(CalculatorKind::LoanPayment);
    form.ReportShadingColor = Qt::white;
    rk::Printer printer;
    QVERIFY(form.QuickRep1.generate(printer));
    for (const char* s : { "Shade01", "Shade02", "Shade03", "Shade04" })
        QCOMPARE(Rects(*printer.page(1), s)[0]->fill, QColor(Qt::white));
}

void TestCalcMgrReport::fileReadAgainAtEveryGeneration()
{
    Fixture f;
    f.write(LoanPayment());
    TfrmCalcMgrRpt form(CalculatorKind::LoanPayment);
    rk::Printer first;
    QVERIFY(form.QuickRep1.generate(first));
    QStringList changed = LoanPayment();
    changed[3] = QStringLiteral("$1.00");
    f.write(changed);
    rk::Printer second;
    QVERIFY(form.QuickRep1.generate(second));
    QCOMPARE(TextOf(*second.page(1), "Input12"), QStringLiteral("$1.00"));
}

void TestCalcMgrReport::unusableFile_data()
{
    // LoanPayment cut to 18 lines loses only its final blank, so the report needs all 19 lines
    // even when the last one is empty.
    QTest::addColumn<int>("lines"); // -1: no file
    QTest::newRow("missing") << -1;
    QTest::newRow("18 lines") << 18;
}

void TestCalcMgrReport::unusableFile()
{
    QFETCH(int, lines);
    Fixture f;
    if (lines >= 0)
        f.write(LoanPayment().mid(0, lines));
    // Collects the messages raised while the form generates, so the refusal can be counted.
    ScriptedUi ui;
    TfrmCalcMgrRpt form(CalculatorKind::LoanPayment);
    rk::Printer printer;
    // The return value is not checked. What counts is that no page is made and that exactly one
    // message names calcmgr.sum.
    form.QuickRep1.generate(printer);
    QCOMPARE(printer.pageCount(), 0);
    QCOMPARE(int(ui.messages().size()), 1);
    QVERIFY(ui.messages()[0].text.contains("calcmgr.sum"));
}

void TestCalcMgrReport::largestFiguresPrintWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("dpi");
    // The bound above which the window refuses inputs and results prints
    // ungrouped ($70368744177663.99); the widest text is the largest with
    // thousands commas ($9,999,999,999,999.99).
    for (int kind = 1; kind <= 7; ++kind)
        for (double amount : { MaxCalcAmount, 9999999999999.99 })
            for (double dpi : { 96.0, 144.0 })
                QTest::addRow("kind %d, %.2f at %g dpi", kind, amount, dpi) << kind << amount << dpi;
}

// Drawn, every caption and figure of both blocks stays whole inside its box,
// and no figure runs into its caption.
void TestCalcMgrReport::largestFiguresPrintWhole()
{
    // Measures the ink of each caption and figure as drawn at the row's resolution. Each is
    // checked against its own box and the page, and each figure against its caption.
    QFETCH(int, kind);
    QFETCH(double, amount);
    QFETCH(double, dpi);
    Fixture f;
    f.write(LargestSheet(NormalCalcKind(kind), amount));
    TfrmCalcMgrRpt form(NormalCalcKind(kind));
    rk::Printer printer;
    QVERIFY(form.QuickRep1.generate(printer));
    const rk::Page& p = *printer.page(1);
    int figures = 0;
    // Captions are the even upper names Input02 to Input08 and the odd lower names Input11 to
    // Input17. Each figure has the next name, so caption 11 pairs with Input12.
    for (int caption : { 2, 4, 6, 8, 11, 13, 15, 17 }) {
        // arg with width 2 and fill '0' turns 2 into "Input02".
        const auto c = p.itemsNamed(QStringLiteral("Input%1").arg(caption, 2, 10, QLatin1Char('0')));
        const auto v = p.itemsNamed(QStringLiteral("Input%1").arg(caption + 1, 2, 10, QLatin1Char('0')));
        QVERIFY(!c.empty() && !v.empty());
        const rk::PageItem& ci = *c.back();
        const rk::PageItem& vi = *v.back();
        // Hidden inputs and blank result slots print nothing, so there is no ink to check.
        if (vi.text.trimmed().isEmpty())
            continue;
        ++figures;
        const km::test::TextInk cink = km::test::InkOfText(ci, dpi);
        const km::test::TextInk vink = km::test::InkOfText(vi, dpi);
        QString fault = km::test::NotWholeInBox(ci, cink, p.size, dpi);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = km::test::NotWholeInBox(vi, vink, p.size, dpi);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = km::test::NotApart(ci, cink, vi, vink, dpi, 3);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    // Price range meets this bound exactly: three inputs plus the one result it fills.
    QVERIFY(figures >= 4); // three inputs and at least one result
}

KM_GUI_TEST_MAIN(TestCalcMgrReport)
#include "tst_calcmgr_report.moc"
