/*
 * Builds a one-page debt analysis in five blocks: the debt's own figures, then four payment
 * scenarios in a two-by-two grid. Each block is a bold heading followed by rows of a left caption
 * and a right-aligned value. The Blocks table drives the layout, numbering headings and values
 * Label0..Label29 in file order and placing bars QRShape1..QRShape11 behind chosen rows. At each
 * generation, QuickRep1BeforePrint reads the analysis data file, copies its first 30 lines into
 * those labels in order and colours the bars.
 */
#include "reports/TfrmDebtAnalysisRpt.h"

#include "common/DataFiles.h"
#include "common/LineFile.h"
#include "platform/QtText.h"

#include <utility>
#include <vector>

namespace km::reports {

namespace {

    // Five headings plus 6 + 4 + 5 + 5 + 5 rows make the 30 value labels, one per file line.
    constexpr int kLines = 30;
    constexpr double kRowStep = 16;
    constexpr double kValueWidth = 100;
    constexpr double kBarWidth = 260;

    // A caption text and whether both the caption and its value print bold.
    struct Row {
        const char* caption;
        bool bold;
    };
    struct Block {
        // x is the caption column and valueX the value column; rows start at firstRowY and stand
        // kRowStep apart.
        double x, valueX, headingY, firstRowY;
        int heading; // line of the heading; the rows follow it
        std::vector<Row> rows;
        std::vector<std::pair<int, int>> bars; // shape number, row index
    };

    // Rows shared by the scenario blocks; the two bold ones appear only in the last three blocks.
    const Row kTotal { "Total Payments", false };
    const Row kInterest { "Interest Paid", false };
    const Row kMoney { "Money Paid", false };
    const Row kSaved { "Money Saved", true };
    const Row kTime { "Time Saved", true };

    // Built once on first use and read by both layout passes in the constructor, so bars and texts
    // come from the same numbers.
    const std::vector<Block>& Blocks()
    {
        static const std::vector<Block> blocks = {
            { 80, 240, 175, 210, 0,
                { { "Creditor Name", false }, { "Annual Percentage Rate", false }, { "Start Balance", false },
                    { "Monthly Payment", false }, { "Minimum Payment", false },
                    { "Payment Percent", false } },
                { { 1, 0 }, { 2, 2 }, { 3, 4 } } },
            { 80, 240, 366, 401, 7, { kTotal, kInterest, kMoney, { "Average Payment", false } },
                { { 4, 0 }, { 6, 2 } } },
            { 476, 636, 366, 401, 12, { kTotal, kInterest, kMoney, kSaved, kTime }, { { 5, 0 }, { 7, 2 } } },
            { 80, 240, 533, 568, 18, { kTotal, kInterest, kMoney, kSaved, kTime }, { { 8, 0 }, { 10, 2 } } },
            { 476, 636, 533, 568, 24, { kTotal, kInterest, kMoney, kSaved, kTime }, { { 9, 0 }, { 11, 2 } } },
        };
        return blocks;
    }

} // namespace

TfrmDebtAnalysisRpt::TfrmDebtAnalysisRpt()
    : ReportForm(true)
    , ReportDataFolder(km::reports::ReportDataFolder())
{
    rk::Report& r = QuickRep1;
    SetUpPage(r, QStringLiteral("Debt Analysis Report"), DataReportMargins());
    r.font = ReportFont(12);
    r.printIfEmpty = true;

    rk::Band& header = r.addBand(QStringLiteral("PmtPageHeader"), rk::BandType::Title, 89);
    AddProductIcon(header);
    AddReportTitle(header, QStringLiteral("Financial Analysis Report"), 594);
    AddDatePrepared(header, 32, 16);
    header.onBeforePrint = [this](rk::Band& b, bool& print) { PmtPageHeaderBeforePrint(b, print); };

    // The bars first, so that the texts print over them.
    for (const Block& b : Blocks())
        for (auto [shape, row] : b.bars) {
            // A bar's top follows its row: QRShape7, on row 2 of the block starting at y 401, sits
            // at 401 + 16 × 2 = 433.
            rk::Shape& s = r.addPageControl<rk::Shape>(QStringLiteral("QRShape%1").arg(shape));
            s.left = b.x;
            s.top = b.firstRowY + kRowStep * row;
            s.width = kBarWidth;
            s.height = kRowStep;
            s.penColor = QColor(); // a bar, no outline
        }

    // Caption names run on across blocks as QRLabel1..QRLabel25, in table order.
    int caption = 1;
    for (const Block& b : Blocks()) {
        rk::Label& heading
            = r.addPageLabel(QStringLiteral("Label%1").arg(b.heading), b.x, b.headingY, QString());
        heading.font = ReportFont(15, true);
        heading.height = 19; // autoSize: the heading grows to the right with its text
        for (std::size_t i = 0; i < b.rows.size(); ++i) {
            const double y = b.firstRowY + kRowStep * static_cast<double>(i);
            rk::Label& c = r.addPageLabel(
                QStringLiteral("QRLabel%1").arg(caption++), b.x, y, QString::fromLatin1(b.rows[i].caption));
            c.font = ReportFont(12, b.rows[i].bold);
            c.height = kRowStep;
            // Value labels follow their heading's number: the block headed by Label12 puts its
            // values in Label13..Label17.
            rk::Label& v = r.addPageLabel(
                QStringLiteral("Label%1").arg(b.heading + 1 + static_cast<int>(i)), b.valueX, y, QString());
            v.font = ReportFont(12, b.rows[i].bold);
            v.alignment = Qt::AlignRight;
            v.autoSize = false;
            v.width = kValueWidth;
            v.height = kRowStep;
            // A twelve-letter name is wider than the column: it takes the
            // room beside its caption, then smaller type.
            v.fitText = true;
            v.beside = &c;
        }
    }

    // Footer widths come from the page margins and band width; each of the lower lines takes half.
    const double left = r.margins.left, width = r.bandWidth();
    AddFooterLabels(r, QRectF(left, 948, width, 12), QRectF(left, 962, width / 2, 15),
        QRectF(left, 977, width / 2, 15), QRectF(left + width / 2, 962, width / 2, 15));

    r.onBeforePrint = [this](rk::Report& rep, bool& print) { QuickRep1BeforePrint(rep, print); };
}

void TfrmDebtAnalysisRpt::PmtPageHeaderBeforePrint(rk::Band&, bool&)
{
    QuickRep1.find<rk::Label>(QStringLiteral("LblDatePrepared"))->caption = DatePreparedText;
}

void TfrmDebtAnalysisRpt::QuickRep1BeforePrint(rk::Report& r, bool& printReport)
{
    // Read at every generation: printing from the preview reads the file again.
    const QString path = ReportDataFolder + QLatin1String(datafiles::kAnalysis);
    const auto lines = ReadLineFile(PathFromQ(path));
    // No file, or fewer than 30 lines, stops the report and names the path through AbandonReport.
    if (!lines || lines->size() < static_cast<std::size_t>(kLines)) {
        printReport = false;
        AbandonReport(path);
        return;
    }
    // Lines after the 30th are not ours.
    for (int i = 0; i < kLines; ++i)
        r.find<rk::Label>(QStringLiteral("Label%1").arg(i))->caption
            = ToQ((*lines)[static_cast<std::size_t>(i)]);
    // Eleven bars: three in the first block and two in each scenario block.
    for (int n = 1; n <= 11; ++n)
        r.find<rk::Shape>(QStringLiteral("QRShape%1").arg(n))->brushColor = ReportShadingColor;
}

} // namespace km::reports
