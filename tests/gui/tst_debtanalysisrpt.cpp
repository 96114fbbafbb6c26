// The debt analysis report: where the 30 lines of analysis.sum print, the
// captions and shaded bars around them, the preferences' shading, and a data
// file that cannot be used.
#include "GuiTestMain.h"
#include "ReportTestFiles.h"
#include "TextInk.h"

#include "common/Globals.h"
#include "common/TextHelpers.h"
#include "planner/core/AnalysisFile.h"
#include "planner/core/PlanRecord.h"
#include "planner/ui/TWhatif.h"
#include "platform/QtText.h"
#include "platform/reportkit/ReportPrinter.h"
#include "reports/TfrmDebtAnalysisRpt.h"
#include "tests/support/ScriptedUi.h"

#include <QTest>

using namespace km;
using namespace km::reports;
using km::test::ReportFolder;
using km::test::TextsNamed;

namespace {

const std::vector<std::string> kWorkedCase = { "Debt Number 2 of 5", "Store Card", "12.00%", "$1,200", "$60",
    "$35", "5.00%", "Minimum Payment", "36", "$209", "$1,409", "$39", "Minimum Payment + 5", "31", "$183",
    "$1,383", "$26", "0yr 5mo", "Constant Payment", "23", "$145", "$1,345", "$64", "1yr 1mo",
    "Constant Payment + 5", "21", "$133", "$1,333", "$76", "1yr 3mo" };

// Returns the first item under the name that is a text, because a name can label several page
// items and the shape checks need the rectangles under their own names.
const rk::PageItem* TextItem(const rk::Page& page, const QString& name)
{
    for (const rk::PageItem* i : page.itemsNamed(name))
        if (i->kind == rk::PageItem::Text)
            return i;
    return nullptr;
}

// Same search as TextItem, keeping the first rectangle instead.
const rk::PageItem* RectItem(const rk::Page& page, const QString& name)
{
    for (const rk::PageItem* i : page.itemsNamed(name))
        if (i->kind == rk::PageItem::Rect)
            return i;
    return nullptr;
}

// The caption printed at (x, y), or nothing.
const rk::PageItem* TextAt(const rk::Page& page, double x, double y)
{
    // Matches the top left exactly, so a caption one pixel off counts as missing and the caller's
    // QVERIFY2 reports its expected text. The first match wins.
    for (const rk::PageItem* i : page.texts())
        if (i->rect.topLeft() == QPointF(x, y))
            return i;
    return nullptr;
}

} // namespace

// Each slot builds its own ReportFolder, so every generation reads an analysis.sum written in that
// slot.
class TestDebtAnalysisRpt : public QObject {
    Q_OBJECT
private slots:
    void linesCaptionsAndPlaces();
    void shadingFollowsThePreferences_data();
    void shadingFollowsThePreferences();
    void longPlusHeadingsGrowToTheRight();
    void fileReadAgainAtEveryGenerationAndExtraLinesIgnored();
    void unusableFile_data();
    void unusableFile();
    void screenTextsPrintAsShown();
    void previewAndPrintFromIt();
    void wideNamesPrintWholeBesideTheirCaption_data();
    void wideNamesPrintWholeBesideTheirCaption();
};

void TestDebtAnalysisRpt::linesCaptionsAndPlaces()
{
    // ReportFolder holds the files the report reads; analysis.sum is written before the form
    // exists.
    ReportFolder f;
    f.write("analysis.sum", kWorkedCase);
    TfrmDebtAnalysisRpt form;
    // The date line prints exactly what is set here, so it must be assigned before generate.
    form.DatePreparedText = QStringLiteral("Date Prepared:  3/7/2026");
    rk::Printer printer;
    // generate reads analysis.sum and lays out the page; with 30 usable lines it gives exactly one
    // page.
    QVERIFY(form.QuickRep1.generate(printer));
    QCOMPARE(printer.pageCount(), 1);
    const rk::Page& p = *printer.page(1);

    QCOMPARE(TextsNamed(p, "lblTitle"), QStringList { "Financial Analysis Report" });
    QCOMPARE(TextsNamed(p, "LblDatePrepared"), QStringList { "Date Prepared:  3/7/2026" });
    // The report title kept by QuickRep1 differs from the title printed on the page.
    QCOMPARE(form.QuickRep1.reportTitle, QStringLiteral("Debt Analysis Report"));
    QVERIFY(!p.itemsNamed("QRImage1").empty());
    // Line i of the file becomes the text of Label{i}, word for word, with no reformatting of the
    // amounts.
    for (int i = 0; i < 30; ++i)
        QCOMPARE(
            TextsNamed(p, QStringLiteral("Label%1").arg(i)), QStringList { ToQ(kWorkedCase[size_t(i)]) });

    // Headings, the values' right edges, and the captions beside them.
    const struct {
        int label;
        // Rows are 16 apart, so Label6 sits at 210 + 5 × 16 = 290, and a block's first value row
        // is 35 below its heading (366 + 35 = 401 for Label8).
        double x, y; // heading: its top left; value: its column's left edge
        const char* caption; // nullptr for a heading
        bool bold;
    } cases[] = {
        { 0, 80, 175, nullptr, true },
        { 1, 240, 210, "Creditor Name", false },
        { 6, 240, 290, "Payment Percent", false },
        { 7, 80, 366, nullptr, true },
        { 11, 240, 449, "Average Payment", false },
        { 12, 476, 366, nullptr, true },
        { 16, 636, 449, "Money Saved", true },
        { 17, 636, 465, "Time Saved", true },
        { 18, 80, 533, nullptr, true },
        { 19, 240, 568, "Total Payments", false },
        { 23, 240, 632, "Time Saved", true },
        { 24, 476, 533, nullptr, true },
        { 27, 636, 600, "Money Paid", false },
        { 29, 636, 632, "Time Saved", true },
    };
    for (const auto& c : cases) {
        const QString name = QStringLiteral("Label%1").arg(c.label);
        const rk::PageItem* v = TextItem(p, name);
        QVERIFY2(v, qPrintable(name));
        QCOMPARE(v->font.bold(), c.bold);
        // Headings are checked only for place and a 15 pixel font; their width depends on their
        // text.
        if (!c.caption) {
            QCOMPARE(v->rect.topLeft(), QPointF(c.x, c.y));
            QCOMPARE(v->font.pixelSize(), 15);
            continue;
        }
        // A value box is 100 wide and right aligned, so a block at 80 has its values ending at 240
        // + 100 = 340.
        QCOMPARE(v->rect, QRectF(c.x, c.y, 100, 16));
        QVERIFY(v->flags & Qt::AlignRight);
        QCOMPARE(v->font.pixelSize(), 12);
        // The caption starts 160 left of its value, at the block's left edge, on the same row.
        const rk::PageItem* cap = TextAt(p, c.x - 160, c.y);
        QVERIFY2(cap, c.caption);
        QCOMPARE(cap->text, QLatin1String(c.caption));
        QCOMPARE(cap->font.bold(), c.bold);
    }
    // These two rows' captions are checked alone: Label2 (y 226) and Label3 (y 242) lie between
    // the first and last rows listed above.
    QCOMPARE(TextAt(p, 80, 226)->text, QStringLiteral("Annual Percentage Rate"));
    QCOMPARE(TextAt(p, 80, 242)->text, QStringLiteral("Start Balance"));

    // The bars lie behind the rows the report shades, without an outline.
    const struct {
        int shape;
        double x, y;
    } bars[] = { { 1, 80, 210 }, { 2, 80, 242 }, { 3, 80, 274 }, { 4, 80, 401 }, { 5, 476, 401 },
        { 6, 80, 433 }, { 7, 476, 433 }, { 8, 80, 568 }, { 9, 476, 568 }, { 10, 80, 600 }, { 11, 476, 600 } };
    for (const auto& b : bars) {
        const rk::PageItem* r = RectItem(p, QStringLiteral("QRShape%1").arg(b.shape));
        QVERIFY(r);
        // A bar 260 wide from x 80 ends at 340, the right edge of the values it lies behind.
        QCOMPARE(r->rect, QRectF(b.x, b.y, 260, 16));
        // An invalid outline colour means the bar is drawn with no border.
        QVERIFY(!r->color.isValid());
    }
}

void TestDebtAnalysisRpt::shadingFollowsThePreferences_data()
{
    QTest::addColumn<int>("shading");
    QTest::addColumn<QColor>("fill");
    // Setting 0 still fills the bars, with white rather than no fill.
    QTest::newRow("no shading") << 0 << QColor(255, 255, 255);
    QTest::newRow("light green") << 1 << QColor(212, 255, 212);
    QTest::newRow("light gray") << 2 << QColor(228, 228, 228);
}

void TestDebtAnalysisRpt::shadingFollowsThePreferences()
{
    QFETCH(int, shading);
    QFETCH(QColor, fill);
    ReportFolder f;
    f.write("analysis.sum", kWorkedCase);
    // The preferences hold the shading setting as a single char.
    f.writePreferences(char(shading));
    TfrmDebtAnalysisRpt form;
    // The shading colour returned from the preferences is stored on the form before generate; the
    // bars take their fill from it.
    form.ReportShadingColor = ApplyReportSettings(form.QuickRep1);
    rk::Printer printer;
    QVERIFY(form.QuickRep1.generate(printer));
    for (int n = 1; n <= 11; ++n)
        QCOMPARE(RectItem(*printer.page(1), QStringLiteral("QRShape%1").arg(n))->fill, fill);
    QCOMPARE(TextsNamed(*printer.page(1), "LBottom1"), QStringList { "Korvi Mavren Version 29.7" });
    // The footer label sits at (72, 962) whatever the shading.
    QCOMPARE(TextItem(*printer.page(1), "LBottom1")->rect.topLeft(), QPointF(72, 962));
}

void TestDebtAnalysisRpt::longPlusHeadingsGrowToTheRight()
{
    ReportFolder f;
    std::vector<std::string> lines = kWorkedCase;
    lines[12] = "Minimum Payment + 100";
    lines[24] = "Constant Payment + 100";
    f.write("analysis.sum", lines);
    TfrmDebtAnalysisRpt form;
    rk::Printer printer;
    QVERIFY(form.QuickRep1.generate(printer));
    const rk::Page& p = *printer.page(1);
    for (auto [plus, plain] : { std::pair { "Label12", "Label7" }, std::pair { "Label24", "Label18" } }) {
        const rk::PageItem* a = TextItem(p, QLatin1String(plus));
        const rk::PageItem* b = TextItem(p, QLatin1String(plain));
        QCOMPARE(a->text.endsWith(QStringLiteral("+ 100")), true);
        // The heading keeps its left edge at the block's x 476 and widens to the right.
        QCOMPARE(a->rect.left(), 476.0);
        // Label7 and Label18 are the plain headings of the left blocks, on the same rows.
        QVERIFY(a->rect.width() > b->rect.width()); // sized to its text, not cut
    }
}

void TestDebtAnalysisRpt::fileReadAgainAtEveryGenerationAndExtraLinesIgnored()
{
    ReportFolder f;
    f.write("analysis.sum", kWorkedCase);
    TfrmDebtAnalysisRpt form;
    rk::Printer first;
    // The same form generates twice; the second run must see the rewritten file.
    QVERIFY(form.QuickRep1.generate(first));
    std::vector<std::string> changed = kWorkedCase;
    changed[1] = "Bed & Bath";
    // A 31st line is added to show that only the first 30 lines are used.
    changed.push_back("a 31st line");
    f.write("analysis.sum", changed);
    rk::Printer second;
    QVERIFY(form.QuickRep1.generate(second));
    QCOMPARE(TextsNamed(*second.page(1), "Label1"), QStringList { "Bed & Bath" });
    // The extra line appears nowhere on the page, not only outside the Label texts.
    QVERIFY(!second.page(1)->findText(QStringLiteral("a 31st line")));
}

void TestDebtAnalysisRpt::unusableFile_data()
{
    // 0 writes an empty file and 29 leaves the file one line short; each case must fail the same
    // way as a missing file.
    QTest::addColumn<int>("lines"); // -1: no file
    QTest::newRow("missing") << -1;
    QTest::newRow("29 lines") << 29;
    QTest::newRow("empty") << 0;
}

void TestDebtAnalysisRpt::unusableFile()
{
    QFETCH(int, lines);
    ReportFolder f;
    if (lines >= 0)
        f.write("analysis.sum", std::vector<std::string>(kWorkedCase.begin(), kWorkedCase.begin() + lines));
    // ScriptedUi collects the message boxes the report raises, so none waits for a click.
    ScriptedUi ui;
    TfrmDebtAnalysisRpt form;
    rk::Printer printer;
    // generate's result is not checked; the empty printer and the single message show the failure.
    form.QuickRep1.generate(printer);
    QCOMPARE(printer.pageCount(), 0);
    QCOMPARE(int(ui.messages().size()), 1);
    // The one message names the data file it could not use.
    QVERIFY(ui.messages()[0].text.contains("analysis.sum"));
}

void TestDebtAnalysisRpt::screenTextsPrintAsShown()
{
    // What the analysis screen shows, through the file, onto the page.
    ReportFolder f;
    // The analysis screen formats its amounts with this symbol when it builds its texts, so it is
    // set before TWhatif exists.
    Globals().CurrencySymbol = PoundSign;
    TPlanRecord plan;
    ClearPlanRecord(plan);
    plan.SetCreditorCount(1);
    plan.SetCreditorName(1, "Bed & Bath");
    plan.SetCreditorApr(1, 12.0);
    plan.SetCreditorBalance(1, 1200);
    plan.SetCreditorPayment(1, 60);
    plan.SetCreditorMinPayment(1, 35);
    // These figures match the worked case (12%, 1,200, 60, 35, 5%), so the same results appear,
    // now as the only debt.
    plan.SetCreditorPaymentRatio(1, 0.05);
    TWhatif w(plan, 1);
    // FormActivate fills the screen's texts, which shownTexts then hands to WriteAnalysisFile in
    // screen order.
    w.FormActivate();
    QVERIFY(WriteAnalysisFile(FromQ(f.data("analysis.sum")), w.shownTexts()));
    // Reset before generating: the pound sign still prints in Label10, so the report prints the
    // file's text instead of formatting amounts again.
    Globals().CurrencySymbol = '$';

    TfrmDebtAnalysisRpt form;
    rk::Printer printer;
    QVERIFY(form.QuickRep1.generate(printer));
    const rk::Page& p = *printer.page(1);
    QCOMPARE(TextsNamed(p, "Label0"), QStringList { "Debt Number 1 of 1" });
    QCOMPARE(TextsNamed(p, "Label1"), QStringList { "Bed & Bath" });
    QCOMPARE(TextsNamed(p, "Label10"), QStringList { QStringLiteral("\u00a31,409") });
    QCOMPARE(TextsNamed(p, "Label29"), QStringList { "1yr 3mo" });
}

void TestDebtAnalysisRpt::previewAndPrintFromIt()
{
    ReportFolder f;
    f.write("analysis.sum", kWorkedCase);
    // The temporary folder holds the PDF printed from the preview and is removed with the
    // QTemporaryDir.
    QTemporaryDir out;
    const auto run = km::test::RunThroughPreview(
        std::make_unique<TfrmDebtAnalysisRpt>(), out.path() + QStringLiteral("/copy.pdf"));
    QVERIFY(run.caption.startsWith(QStringLiteral("Debt Analysis Report")));
    QCOMPARE(run.pages, 1);
    // The PDF printed from the preview has as many pages as the preview shows.
    QCOMPARE(run.pdfPages, 1);
}

void TestDebtAnalysisRpt::wideNamesPrintWholeBesideTheirCaption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("dpi");
    // Two resolutions times five names gives ten rows; the names are Latin-1, as
    // QString::fromLatin1 requires.
    for (double dpi : { 96.0, 144.0 })
        for (const char* name :
            { "WWWWWWWWWWWW", "MMMMMMMMMMMM", "@@@@@@@@@@@@", "Gym WWWWWWWW", "Store Card" })
            QTest::addRow("%s at %g dpi", name, dpi) << QString::fromLatin1(name) << dpi;
}

// Drawn, the name of twelve wide letters and every other value stays whole
// and clear of its caption.
void TestDebtAnalysisRpt::wideNamesPrintWholeBesideTheirCaption()
{
    QFETCH(QString, name);
    QFETCH(double, dpi);
    ReportFolder f;
    std::vector<std::string> lines = kWorkedCase;
    lines[1] = FromQ(name);
    f.write("analysis.sum", lines);
    TfrmDebtAnalysisRpt form;
    rk::Printer printer;
    QVERIFY(form.QuickRep1.generate(printer));
    const rk::Page& p = *printer.page(1);
    QCOMPARE(TextItem(p, "Label1")->text, name);
    int values = 0;
    // Labels 1 to 29 minus the four right-hand headings give the 25 values counted at the end;
    // Label0 is a heading and is skipped by starting at 1.
    for (int n = 1; n < 30; ++n) {
        if (n == 7 || n == 12 || n == 18 || n == 24)
            continue; // headings
        const rk::PageItem* value = TextItem(p, QStringLiteral("Label%1").arg(n));
        QVERIFY(value);
        // Its caption: the text of the same row at the block's left (the
        // rows' boxes share their bottom edge).
        const double blockX = value->rect.right() > 476 + 100 ? 476 : 80;
        const rk::PageItem* caption = nullptr;
        for (const rk::PageItem* i : p.texts())
            if (i->rect.left() == blockX && i->rect.bottom() == value->rect.bottom())
                caption = i;
        QVERIFY2(caption, qPrintable(value->text));
        // Ink is measured at the row's dpi, so both resolutions must leave each value whole on the
        // page.
        const km::test::TextInk vink = km::test::InkOfText(*value, dpi);
        const km::test::TextInk cink = km::test::InkOfText(*caption, dpi);
        QString fault = km::test::NotWholeInBox(*value, vink, p.size, dpi);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fault = km::test::NotApart(*caption, cink, *value, vink, dpi, 3);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        ++values;
    }
    QCOMPARE(values, 25);
}

KM_GUI_TEST_MAIN(TestDebtAnalysisRpt)
#include "tst_debtanalysisrpt.moc"
