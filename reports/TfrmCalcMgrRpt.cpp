/*
 * Lays out a one-page calculator report: a title band, two blocks of captioned values with shading
 * bars behind alternate rows, an explanatory memo and footer labels. The texts are not set here.
 * QuickRep1BeforePrint fills them at the start of each generation from the calculator data file in
 * the report data folder. It maps the file's lines onto labels Input01..Input18 through
 * LineOfInput. The calculation kind given at construction decides whether the memo or the fourth
 * bar shows, and can replace the title.
 */
#include "reports/TfrmCalcMgrRpt.h"

#include "common/DataFiles.h"
#include "common/LineFile.h"
#include "platform/QtText.h"

#include <array>

namespace km::reports {

namespace {

    constexpr int FileLines = 19;

    // calcmgr.sum line of each label Input01..Input18: the inputs above, the results below.
    constexpr std::array<int, 18> LineOfInput { 1, 11, 12, 13, 14, 15, 16, 17, 18, 10, 2, 3, 4, 5, 6, 7, 8,
        9 };

    // Two-digit, zero-padded label name: 3 gives Input03 and 12 gives Input12.
    QString InputName(int n)
    {
        return QStringLiteral("Input%1").arg(n, 2, 10, QLatin1Char('0'));
    }

    // Adds an empty page label with autoSize off, so that the given width and height hold, and
    // sets its font and alignment; the reference is returned so the caller can set more.
    rk::Label& PageText(rk::Report& r, const QString& name, double x, double y, double w, double h,
        QFont font, Qt::Alignment alignment)
    {
        rk::Label& l = r.addPageLabel(name, x, y, QString());
        l.font = std::move(font);
        l.width = w;
        l.height = h;
        l.autoSize = false;
        l.alignment = alignment;
        return l;
    }

} // namespace

TfrmCalcMgrRpt::TfrmCalcMgrRpt(CalculatorKind kind)
    : RptCalcKind(kind)
{
    rk::Report& r = QuickRep1;
    SetUpPage(r, QStringLiteral("Korvi - CalcMgr Report"), DataReportMargins());
    r.font = ReportFont(13);

    rk::Band& header = r.addBand(QStringLiteral("PmtPageHeader"), rk::BandType::Title, 92);
    AddProductIcon(header);
    AddReportTitle(header, QString(), 594, 25).wordWrap = true;
    AddDatePrepared(header, 32, 17);
    header.onBeforePrint = [this](rk::Band& b, bool& print) { PmtPageHeaderBeforePrint(b, print); };

    // The bars first, so that the rows print over them.
    static constexpr std::array<double, 4> shadeY { 210, 248, 352, 390 };
    // Shade01..Shade04 sit behind the first and third rows of each block: 210 and 248 match rows 0
    // and 2 of the upper block (210 + 2 × 19), and 352 and 390 those of the lower one.
    for (int i = 0; i < 4; ++i) {
        rk::Shape& s
            = r.addPageControl<rk::Shape>(QStringLiteral("Shade%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        s.left = 80;
        s.top = shadeY[static_cast<std::size_t>(i)];
        s.width = 385;
        s.height = 18;
        s.penColor = QColor(); // no outline
    }

    for (int block = 0; block < 2; ++block) {
        const int first = block * 9 + 1; // Input01 or Input10
        const double headingY = block == 0 ? 175 : 317;
        // The heading takes the first label of its block and keeps autoSize, unlike the row
        // labels.
        rk::Label& heading = r.addPageLabel(InputName(first), 80, headingY, QString());
        heading.font = ReportFont(16, true);
        for (int row = 0; row < 4; ++row) {
            // Rows are 19 apart, so the lower block's third row sits at 352 + 2 × 19 = 390.
            const double y = (block == 0 ? 210 : 352) + row * 19;
            // Captions take the even labels after the heading and values the odd ones: in the
            // upper block, row 1 pairs Input04 with Input05; in the lower block, row 0 pairs
            // Input11 with Input12.
            const rk::Label& caption
                = PageText(r, InputName(first + 1 + row * 2), 80, y, 275, 18, ReportFont(15), Qt::AlignLeft);
            // Amounts run to 14 digits: one too wide for the column takes the
            // room beside its caption, then smaller type.
            rk::Label& value = PageText(
                r, InputName(first + 2 + row * 2), 365, y, 100, 18, ReportFont(15), Qt::AlignRight);
            value.fitText = true;
            value.beside = &caption;
        }
    }

    // Shown only for the price range kind; QuickRep1BeforePrint switches it on each generation.
    rk::Memo& memo = r.addPageControl<rk::Memo>(QStringLiteral("Memo1"));
    memo.left = 80;
    memo.top = 460;
    memo.width = 537;
    memo.height = 163;
    memo.font = ReportFont(16, true, true);
    memo.alignment = Qt::AlignLeft;
    memo.lines = QStringList {
        QStringLiteral("This amount indicates the actual sticker price or selling price you can"),
        QStringLiteral("afford based on the above loan information.  "),
        QString(),
        QStringLiteral("Example of how to use this information:"),
        QString(),
        QStringLiteral("When buying a car never tell the salesperson how much you can "),
        QStringLiteral("afford to spend each month. Instead, tell them the total dollar amount "),
        QStringLiteral("you are able to borrow."),
    };

    AddFooterLabels(
        r, { 72, 948, 672, 12 }, { 72, 962, 336, 15 }, { 72, 977, 336, 15 }, { 408, 962, 336, 15 });

    // The texts are filled at every generation, not once here.
    r.onBeforePrint = [this](rk::Report& rep, bool& print) { QuickRep1BeforePrint(rep, print); };
}

void TfrmCalcMgrRpt::PmtPageHeaderBeforePrint(rk::Band&, bool&)
{
    // Copies the shared preparation date into the label each time the title band prints.
    QuickRep1.find<rk::Label>(QStringLiteral("LblDatePrepared"))->caption = DatePreparedText;
}

void TfrmCalcMgrRpt::QuickRep1BeforePrint(rk::Report& r, bool& printReport)
{
    // The colour is applied at print time, so a ReportShadingColor set after construction still
    // takes effect.
    for (int i = 1; i <= 4; ++i)
        r.find<rk::Shape>(QStringLiteral("Shade%1").arg(i, 2, 10, QLatin1Char('0')))->brushColor
            = ReportShadingColor;
    // The price range explains itself below the results; its empty third row gets no bar.
    const bool priceRange = RptCalcKind == CalculatorKind::PriceRange;
    r.find<rk::Memo>(QStringLiteral("Memo1"))->enabled = priceRange;
    r.find<rk::Shape>(QStringLiteral("Shade04"))->enabled = !priceRange;

    // Read again at every generation: printing from the preview generates anew.
    const QString path = ReportDataFolder() + QLatin1String(datafiles::kCalculator);
    const auto file = ReadLineFile(PathFromQ(path));
    // A missing file, or one with fewer than 19 lines, stops the report and passes the path to
    // AbandonReport.
    if (!file || file->size() < FileLines) {
        printReport = false;
        AbandonReport(path);
        return;
    }
    QStringList lines;
    for (const std::string& l : *file)
        lines << ToQ(l);
    r.find<rk::Label>(QStringLiteral("lblTitle"))->caption = lines[0];
    for (int n = 1; n <= 18; ++n)
        r.find<rk::Label>(InputName(n))->caption = lines[LineOfInput[static_cast<std::size_t>(n - 1)]];
    if (RptCalcKind == CalculatorKind::LumpSumRequired)
        r.find<rk::Label>(QStringLiteral("lblTitle"))->caption
            = QStringLiteral("Lump Sum Required for Future Value");
    else if (RptCalcKind == CalculatorKind::DepositsRequired)
        r.find<rk::Label>(QStringLiteral("lblTitle"))->caption
            = QStringLiteral("Regular Deposits Required for Future Value");
}

} // namespace km::reports
