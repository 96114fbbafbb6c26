/*
 * Builds the payoff summary report and fills it from the data folder as the kit generates it. The
 * constructor lays out a page header, a column-caption band, a per-creditor detail line and a
 * footer with totals and the minimum and accelerated plans. It also loads the six column files
 * once. Each generation starts in QuickRep1BeforePrint, which resets the counters, checks the
 * column lengths and reads info.sum into the header and plan labels. DetailLineNeedData then fills
 * one line per call from CreditorIndex while summing balance and payment, and
 * GroupFooterBand1BeforePrint writes those sums; every value is set by looking its label up by
 * name.
 */
#include "reports/TfrmSummaryRpt.h"

#include "common/DataFiles.h"
#include "common/LineFile.h"
#include "common/TextHelpers.h"
#include "platform/QtText.h"

#include <utility>

namespace km::reports {

// Fill colour of every highlighted label; the pledge label switches to it unless its text is the
// zero dollar pledge.
const QColor TfrmSummaryRpt::HighlightColor { 255, 255, 128 };

namespace {

    const QColor White { 255, 255, 255 };

    // Every report label is 12-point and 15 tall, placed with its left edge at x and its top at y.
    rk::Label& Text(rk::Band& band, const QString& name, double x, double y, const QString& caption,
        bool bold = false, bool underline = false)
    {
        rk::Label& l = band.addLabel(name, x, y, caption);
        l.font = ReportFont(12, bold, false, underline);
        l.height = 15;
        return l;
    }

    // A label whose right edge stays at `right` whatever its text.
    rk::Label& RightText(rk::Band& band, const QString& name, double right, double y, const QString& caption,
        bool bold = false, bool underline = false)
    {
        // Left edge at right - 90, width 90: with right 420 the label spans 330 to 420, its text
        // aligned to the right.
        rk::Label& l = Text(band, name, right - 90, y, caption, bold, underline);
        l.width = 90;
        l.alignment = Qt::AlignRight;
        return l;
    }

    void Highlight(rk::Label& l)
    {
        // The fill shows only on an opaque label.
        l.transparent = false;
        l.color = TfrmSummaryRpt::HighlightColor;
    }

} // namespace

// Splits a month count into years and months inside parentheses, with two spaces between them. 14
// gives (1 Yr  2 Mos), 24 gives (2 Yrs), 1 gives (1 Mo), and 0 gives ().
QString TfrmSummaryRpt::YearsMonthsText(int months)
{
    const int y = months / 12;
    const int m = months % 12;
    QString text;
    if (y > 0)
        text = QString::number(y) + (y == 1 ? QStringLiteral(" Yr") : QStringLiteral(" Yrs"));
    if (m > 0)
        text += QStringLiteral("  ") + QString::number(m)
            + (m == 1 ? QStringLiteral(" Mo") : QStringLiteral(" Mos"));
    return QLatin1Char('(') + text + QLatin1Char(')');
}

TfrmSummaryRpt::TfrmSummaryRpt()
    : m_folder(ReportDataFolder())
{
    rk::Report& r = QuickRep1;
    SetUpPage(r, QStringLiteral("Payoff Summary Report"), DataReportMargins());
    r.printIfEmpty = true;
    r.font = ReportFont(12);

    // Page header.
    rk::Band& hdr = r.addBand(QStringLiteral("PmtPageHeader"), rk::BandType::PageHeader, 89);
    AddReportTitle(hdr, QStringLiteral("Payoff Summary Report"), 594);
    Text(hdr, QStringLiteral("lblStrategy"), 0, 40, QString(), true);
    // Opaque, so the fill chosen in onPrint shows.
    rk::Label& pledge = Text(hdr, QStringLiteral("lblPledge"), 0, 56, QString(), true);
    pledge.transparent = false;
    pledge.color = White;
    // Only the dollar form of a zero pledge stays unmarked: the test is literal.
    pledge.onPrint = [](rk::Label& l, QString& value) {
        l.color = value == QStringLiteral("Pledge Money:  $0") ? White : HighlightColor;
    };
    Text(hdr, QStringLiteral("lblStart"), 0, 72, QString(), true);
    AddDatePrepared(hdr, 40, 15);
    AddPageNumberAndIcon(hdr, 56);
    // The date text is copied in at each header print, so every page shows the current
    // DatePreparedText.
    hdr.onBeforePrint = [this](rk::Band&, bool&) {
        QuickRep1.find<rk::Label>(QStringLiteral("LblDatePrepared"))->caption = DatePreparedText;
    };

    // Column captions.
    rk::Band& cols = r.addBand(QStringLiteral("GroupHeaderBand1"), rk::BandType::GroupHeader, 36);
    // Payoff over Priority, centred in one 53-wide column at x 49, with only the lower word
    // underlined.
    for (auto [name, y, caption, underline] : { std::tuple { "lblHdrPayoff", 2, "Payoff", false },
             std::tuple { "lblHdrPriority", 18, "Priority", true } }) {
        rk::Label& l = Text(cols, QLatin1String(name), 49, y, QLatin1String(caption), true, underline);
        l.width = 53;
        l.alignment = Qt::AlignHCenter;
    }
    Text(cols, QStringLiteral("lblHdrCreditor"), 124, 18, QStringLiteral("Creditor Name"), true, true);
    RightText(cols, QStringLiteral("lblHdrApr"), 314, 18, QStringLiteral("APR"), true, true);
    RightText(cols, QStringLiteral("lblHdrStarting"), 420, 2, QStringLiteral("Starting"), true);
    RightText(cols, QStringLiteral("lblHdrBalance"), 420, 18, QStringLiteral("Balance"), true, true);
    RightText(cols, QStringLiteral("lblHdrMonthly"), 530, 2, QStringLiteral("Monthly"), true);
    RightText(cols, QStringLiteral("lblHdrPayment"), 530, 18, QStringLiteral("Payment"), true, true);
    RightText(cols, QStringLiteral("lblHdrInterest"), 640, 18, QStringLiteral("Interest"), true, true);

    // Totals and the two plans.
    rk::Band& foot = r.addBand(QStringLiteral("GroupFooterBand1"), rk::BandType::GroupFooter, 220);

    // One line per creditor.
    rk::Band& line = r.addBand(QStringLiteral("DetailLine"), rk::BandType::SubDetail, 17);
    // The detail line is tied to the caption band above it and the totals footer below it.
    line.headerBand = &cols;
    line.footerBand = &foot;
    // A filled strip behind each line, 613 wide from x 36; onBeforePrint alternates its fill.
    rk::Shape& shade = line.add<rk::Shape>(QStringLiteral("DetailShade"));
    shade.left = 36;
    shade.width = 613;
    shade.height = 17;
    shade.penColor = QColor(); // no outline
    rk::Label& prio = Text(line, QStringLiteral("lblPayoffPriority"), 50, 1, QString());
    prio.width = 50;
    prio.alignment = Qt::AlignHCenter;
    rk::Label& cred = Text(line, QStringLiteral("lblCreditor"), 124, 1, QString());
    // Fixed at 119 wide, so the name ends at 243, short of the APR column at 264.
    cred.autoSize = false;
    cred.width = 119;
    for (auto [name, x] :
        { std::pair { "lblApr", 264 }, { "lblBal", 332 }, { "lblPmt", 439 }, { "lblInt", 550 } }) {
        rk::Label& l = Text(line, QLatin1String(name), x, 1, QString());
        // APR is 50 wide and the money columns are 90.
        l.width = QLatin1String(name) == QLatin1String("lblApr") ? 50 : 90;
        l.alignment = Qt::AlignRight;
    }
    line.onNeedData = [this](rk::Band&, bool& more) { DetailLineNeedData(more); };
    // Odd rows are shaded. RowNumber starts at 1 in QuickRep1BeforePrint, so the first, third and
    // fifth lines get ReportShadingColor and the rest white.
    line.onBeforePrint = [this](rk::Band&, bool&) {
        QuickRep1.find<rk::Shape>(QStringLiteral("DetailShade"))->brushColor
            = RowNumber % 2 == 1 ? ReportShadingColor : White;
    };
    // Counted after printing, so the next line's fill flips.
    line.onAfterPrint = [this](rk::Band&, bool) { ++RowNumber; };

    Text(foot, QStringLiteral("lblTotals"), 124, 6, QStringLiteral("Totals"), true);
    // The totals end at 422 and 530, in line with the balance column (332 + 90) and the payment
    // column (439 + 90 = 529).
    Highlight(RightText(foot, QStringLiteral("BalTotal"), 422, 6, QString(), true));
    Highlight(RightText(foot, QStringLiteral("PmtTotal"), 530, 6, QString(), true));

    rk::Label& normHead
        = Text(foot, QStringLiteral("lblNormHeading"), 88, 45, QStringLiteral("Minimum Payment Plan"), true);
    normHead.width = 160;
    normHead.alignment = Qt::AlignHCenter;
    // Minimum-plan captions sit at x 53 and are fixed at 171 wide; the highlighted ones are also
    // bold.
    auto normCaption = [&](const char* name, double y, const char* caption, bool highlighted) {
        rk::Label& l = Text(foot, QLatin1String(name), 53, y, QLatin1String(caption), highlighted);
        l.autoSize = false;
        l.width = 171;
        if (highlighted)
            Highlight(l);
    };
    // Value labels end at right: 283 for the minimum plan and 619 for the accelerated one.
    auto value = [&](const char* name, double right, double y, bool highlighted, bool bold) {
        rk::Label& l = RightText(foot, QLatin1String(name), right, y, QString(), bold);
        if (highlighted)
            Highlight(l);
    };
    normCaption("lblNormDate", 76, "Debt Free Date", true);
    value("NormDate", 283, 76, true, true);
    value("NormYYMM", 283, 92, true, true);
    normCaption("lblNormInt", 113, "Total Interest Paid", false);
    value("NormInt", 283, 113, false, false);
    normCaption("lblNormMoney", 129, "Total Money Paid", true);
    value("NormMoney", 283, 129, true, false);
    normCaption("lblNormMonths", 145, "Number of Months Required", false);
    value("NormMonths", 283, 145, false, false);

    // The heading box above the accelerated plan; GroupFooterBand1BeforePrint sets its fill.
    rk::Shape& box = foot.add<rk::Shape>(QStringLiteral("BoxAccelerated"));
    box.left = 376;
    box.top = 37;
    box.width = 257;
    box.height = 33;
    rk::Label& accHead = Text(
        foot, QStringLiteral("lblAccHeading"), 376, 45, QStringLiteral("KorviWorks Payment Plan"), true);
    accHead.width = 257;
    accHead.alignment = Qt::AlignHCenter;
    // The outline around the accelerated figures starts at 69, one pixel inside the heading box,
    // which ends at 37 + 33 = 70.
    rk::Shape& frame = foot.add<rk::Shape>(QStringLiteral("QRShape5"));
    frame.left = 376;
    frame.top = 69;
    frame.width = 257;
    frame.height = 140;
    frame.brushColor = QColor(); // outline only
    auto accCaption = [&](const char* name, double y, const char* caption, bool highlighted) {
        rk::Label& l = Text(foot, QLatin1String(name), 389, y, QLatin1String(caption), highlighted);
        if (highlighted)
            Highlight(l);
    };
    accCaption("lblAccDate", 76, "Debt Free Date", true);
    value("AccDate", 619, 76, true, true);
    value("AccYYMM", 619, 92, true, true);
    accCaption("lblAccInt", 113, "Total Interest Paid", false);
    value("AccInt", 619, 113, false, false);
    accCaption("lblAccMoney", 129, "Total Money Paid", false);
    value("AccMoney", 619, 129, false, false);
    accCaption("lblAccMonths", 145, "Number of Months Required", false);
    value("AccMonths", 619, 145, false, false);
    accCaption("lblAccMoneySaved", 168, "Money Saved", true);
    value("AccMoneySaved", 619, 168, true, true);
    accCaption("lblAccTimeSaved", 184, "Time Saved", true);
    value("AccTimeSaved", 619, 184, true, true);
    foot.onBeforePrint = [this](rk::Band&, bool&) { GroupFooterBand1BeforePrint(); };

    AddFooterLabels(
        r, { 72, 948, 672, 12 }, { 72, 962, 336, 15 }, { 72, 977, 336, 15 }, { 408, 962, 336, 15 });
    r.onBeforePrint = [this](rk::Report&, bool& printReport) { QuickRep1BeforePrint(printReport); };

    // The column files are read once; info.sum at every generation.
    NameLines = LoadDataFile(m_folder + QLatin1String(datafiles::kSummaryNames));
    AprLines = LoadDataFile(m_folder + QLatin1String(datafiles::kSummaryApr));
    BalLines = LoadDataFile(m_folder + QLatin1String(datafiles::kSummaryBalance));
    PmtLines = LoadDataFile(m_folder + QLatin1String(datafiles::kSummaryPayment));
    MinLines = LoadDataFile(m_folder + QLatin1String(datafiles::kSummaryMinPayment));
    IntLines = LoadDataFile(m_folder + QLatin1String(datafiles::kSummaryInterest));
}

void TfrmSummaryRpt::QuickRep1BeforePrint(bool& printReport)
{
    // Every counter is reset, so each generation, from the preview or from a print, starts at the
    // first creditor with zero totals.
    BalanceTotal = 0;
    PaymentTotal = 0;
    CreditorIndex = 0;
    RowNumber = 1;
    // No creditor names means no report.
    printReport = !NameLines.isEmpty();
    if (!printReport)
        return;

    // A column shorter than the names would leave lines without their figures.
    const std::pair<const QStringList*, const char*> columns[] = {
        { &AprLines, datafiles::kSummaryApr },
        { &BalLines, datafiles::kSummaryBalance },
        { &PmtLines, datafiles::kSummaryPayment },
        { &MinLines, datafiles::kSummaryMinPayment },
        { &IntLines, datafiles::kSummaryInterest },
    };
    // The first short column abandons the report and names its file; a longer column is allowed,
    // and its extra lines go unused.
    for (const auto& [lines, file] : columns) {
        if (lines->size() < NameLines.size()) {
            printReport = false;
            AbandonReport(m_folder + QLatin1String(file));
            return;
        }
    }

    // info.sum is read afresh at every generation, printing from the preview too.
    using namespace datafiles;
    const QString infoPath = m_folder + QLatin1String(kInfo);
    const auto lines = ReadLineFile(PathFromQ(infoPath));
    QStringList in;
    // An unreadable info.sum leaves in empty, which fails the line-count test below.
    if (lines)
        for (const auto& l : *lines)
            in << ToQ(l);
    // A plan cut off at the planner's month bound comes as "over N": only
    // that it takes more than N months is known, and the text says so.
    auto months = [](const QString& line, bool& ok, bool& over) {
        // "over 360" gives 360 with over set, a plain "240" gives 240, and anything else leaves ok
        // false.
        over = line.startsWith(QLatin1String("over "));
        return (over ? line.mid(5) : line).toInt(&ok);
    };
    bool normOk = false, accOk = false, normOver = false, accOver = false;
    int normMonths = 0, accMonths = 0;
    // Too few lines leave both flags false, so the report is abandoned and info.sum is named.
    if (in.size() >= kInfoLineCount) {
        normMonths = months(in[kInfoMinMonths], normOk, normOver);
        accMonths = months(in[kInfoAccelMonths], accOk, accOver);
    }
    if (!normOk || !accOk) {
        printReport = false;
        AbandonReport(infoPath);
        return;
    }
    auto set = [this](const char* name, const QString& text) {
        QuickRep1.find<rk::Label>(QLatin1String(name))->caption = text;
    };
    // The labels that show a line of info.sum as it stands.
    static constexpr std::pair<const char*, InfoLine> kShownAsWritten[] = {
        { "lblStrategy", kInfoStrategy },
        { "lblPledge", kInfoPledge },
        { "lblStart", kInfoStartMonth },
        { "NormDate", kInfoMinDebtFreeDate },
        { "NormInt", kInfoMinInterestPaid },
        { "NormMoney", kInfoMinMoneyPaid },
        { "NormMonths", kInfoMinMonthsRequired },
        { "AccDate", kInfoAccelDebtFreeDate },
        { "AccInt", kInfoAccelInterestPaid },
        { "AccMoney", kInfoAccelMoneyPaid },
        { "AccMonths", kInfoAccelMonthsRequired },
        { "AccMoneySaved", kInfoMoneySaved },
        { "AccTimeSaved", kInfoTimeSaved },
    };
    for (const auto& [name, line] : kShownAsWritten)
        set(name, in[line]);
    // Rewrites the opening parenthesis: 360 with over set gives (over 30 Yrs), and a plain 18
    // gives (1 Yr  6 Mos).
    auto yymm = [](int n, bool over) {
        const QString text = YearsMonthsText(n);
        return over ? QStringLiteral("(over ") + text.mid(1) : text;
    };
    set("NormYYMM", yymm(normMonths, normOver));
    set("AccYYMM", yymm(accMonths, accOver));
}

void TfrmSummaryRpt::DetailLineNeedData(bool& moreData)
{
    // Fills one line from the same index in every column and shows the priority counting from 1.
    if (CreditorIndex < NameLines.size()) {
        auto set = [this](const char* name, const QString& text) {
            QuickRep1.find<rk::Label>(QLatin1String(name))->caption = text;
        };
        set("lblPayoffPriority", QString::number(CreditorIndex + 1));
        set("lblCreditor", NameLines[CreditorIndex]);
        set("lblApr", AprLines[CreditorIndex]);
        set("lblBal", BalLines[CreditorIndex]);
        set("lblPmt", PmtLines[CreditorIndex]);
        set("lblInt", IntLines[CreditorIndex]);
        // Balances and payments are parsed from their display text and summed for the footer.
        BalanceTotal += AmountTextToFloat(FromQ(BalLines[CreditorIndex]));
        PaymentTotal += AmountTextToFloat(FromQ(PmtLines[CreditorIndex]));
    }
    ++CreditorIndex;
    moreData = NameLines.size() >= CreditorIndex;
}

void TfrmSummaryRpt::GroupFooterBand1BeforePrint()
{
    // Set at each footer print, together with the totals the detail lines summed.
    QuickRep1.find<rk::Shape>(QStringLiteral("BoxAccelerated"))->brushColor = ReportShadingColor;
    QuickRep1.find<rk::Label>(QStringLiteral("BalTotal"))->caption = ToQ(FormatMoney(BalanceTotal));
    QuickRep1.find<rk::Label>(QStringLiteral("PmtTotal"))->caption = ToQ(FormatMoney(PaymentTotal));
}

} // namespace km::reports
