#include "reports/TfrmPmtBalRpt.h"

#include "common/DataFiles.h"
#include "common/TextHelpers.h"
#include "platform/QtText.h"

#include <algorithm>

namespace km::reports {

namespace {

    const QColor White { 255, 255, 255 };
    const char* const HeaderNames[12] = { "LabJan", "LblFeb", "LblMar", "LblApr", "LblMay", "LblJun",
        "LblJul", "LblAug", "LblSep", "LblOct", "LblNov", "LblDec" };
    const char* const CellNames[12] = { "JanPmtLbl", "FebPmtlbl", "MarPmtlbl", "AprPmtlbl", "MayPmtlbl",
        "JunPmtlbl", "JulPmtlbl", "AugPmtlbl", "SepPmtlbl", "OctPmtlbl", "NovPmtlbl", "DecPmtlbl" };
    const char* const MonthCaptions[12]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

    double MonthX(int m)
    {
        return 113 + 66 * (m - 1);
    }

    rk::Label& Text(rk::Band& band, const QString& name, double x, double y, double width,
        const QString& caption, Qt::Alignment align, bool bold, bool underline = false)
    {
        rk::Label& l = band.addLabel(name, x, y, caption);
        l.font = ReportFont(12, bold, false, underline);
        l.width = width;
        l.height = 15;
        l.alignment = align;
        l.autoSize = false;
        return l;
    }

} // namespace

QString TfrmPmtBalRpt::MonthFileName(int month, bool balances)
{
    return QString::fromLatin1(
        balances ? datafiles::ScheduleBalFileName(month) : datafiles::SchedulePmtFileName(month));
}

QHash<QString, int> TfrmPmtBalRpt::RowsPerYear(const QStringList& rowYears)
{
    QHash<QString, int> rows;
    for (const QString& year : rowYears)
        ++rows[year];
    return rows;
}

TfrmPmtBalRpt::TfrmPmtBalRpt(bool balances)
    : ShowBalances(balances)
    , m_folder(ReportDataFolder())
{
    rk::Report& r = QuickRep1;
    // The title follows the kind of schedule: SetTitleAndTotals sets it.
    // 12.7 mm is half an inch: taken exactly, so that a group of exactly the
    // space left is not pushed over by a rounding of the millimetres.
    SetUpPage(r, QString(),
        { rk::InchesToPx(0.5), rk::InchesToPx(0.5), rk::MmToPx(22.55), rk::MmToPx(17.53) },
        QPageLayout::Landscape);
    r.firstPageHeader = true;
    r.lastPageFooter = true;
    r.printIfEmpty = true;
    r.font = ReportFont(12);

    // Page header.
    rk::Band& hdr = r.addBand(QStringLiteral("PageHeader"), rk::BandType::PageHeader, 89);
    m_pageHeader = &hdr;
    AddReportTitle(hdr, QString(), 827);
    for (auto [name, y] : { std::pair { "StrategyData", 41 }, { "PledgeData", 55 } }) {
        rk::Label& l = hdr.addLabel(QLatin1String(name), 0, y, QString());
        l.font = ReportFont(12, true);
        l.height = 15;
    }
    AddDatePrepared(hdr, 41, 15);
    AddPageNumberAndIcon(hdr, 55);
    hdr.onBeforePrint = [this](rk::Band&, bool&) { PageHeaderBeforePrint(); };
    hdr.onAfterPrint = [this](rk::Band&, bool) { PageHeaderAfterPrint(); };

    // Column header: one per year, the report's detail.
    rk::Band& col = r.addBand(QStringLiteral("ColHeader"), rk::BandType::Detail, 28);
    m_colHeader = &col;
    m_yearLabel = &col.addLabel(QStringLiteral("LabelThisYear"), 0, -3, QString());
    m_yearLabel->font = ReportFont(13, true, false, true);
    m_yearLabel->height = 16;
    Text(col, QStringLiteral("LblCreditor"), 0, 13, 113, QStringLiteral("Creditor Name"), Qt::AlignLeft, true,
        true);
    for (int m = 1; m <= 12; ++m)
        Text(col, QLatin1String(HeaderNames[m - 1]), MonthX(m), 13, 66, QLatin1String(MonthCaptions[m - 1]),
            Qt::AlignRight, true, true);
    col.onBeforePrint = [this](rk::Band&, bool&) { ColHeaderBeforePrint(); };
    col.onAfterPrint = [this](rk::Band&, bool) { ColHeaderAfterPrint(); };

    // The year's totals.
    rk::Band& foot = r.addBand(QStringLiteral("GroupFooter"), rk::BandType::GroupFooter, 51);
    m_groupFooter = &foot;
    m_totals[0] = &Text(
        foot, QStringLiteral("RBal00"), 0, 7, 113, QStringLiteral("Remaining Balance"), Qt::AlignLeft, true);
    // Thirty balances add up to nine digits and more: a total too wide for its
    // column prints in smaller type rather than run into the next.
    for (int m = 1; m <= 12; ++m) {
        m_totals[m] = &Text(foot, QStringLiteral("RBal%1").arg(m, 2, 10, QLatin1Char('0')), MonthX(m), 7, 66,
            QString(), Qt::AlignRight, true);
        m_totals[m]->fitText = true;
    }
    foot.onBeforePrint = [this](rk::Band&, bool&) { GroupFooterBeforePrint(); };
    foot.onAfterPrint = [this](rk::Band&, bool) { GroupFooterAfterPrint(); };

    // One line per creditor that still has a row in the year.
    rk::Band& line = r.addBand(QStringLiteral("DetailLine"), rk::BandType::SubDetail, 17);
    m_detail = &line;
    line.footerBand = &foot;
    m_creditor = &Text(line, QStringLiteral("CreditorLbl"), 0, 1, 113, QString(), Qt::AlignLeft, false);
    for (int m = 1; m <= 12; ++m)
        m_cells[m - 1] = &Text(
            line, QLatin1String(CellNames[m - 1]), MonthX(m), 1, 66, QString(), Qt::AlignRight, false);
    // Twelve wide letters are wider than the column: the name takes the room
    // the January figure leaves, then smaller type.
    m_creditor->fitText = true;
    m_creditor->beside = m_cells[0];
    line.onNeedData = [this](rk::Band&, bool& more) { DetailLineNeedData(more); };
    line.onBeforePrint = [this](rk::Band&, bool&) { DetailLineBeforePrint(); };
    line.onAfterPrint = [this](rk::Band&, bool printed) {
        if (printed)
            DetailLineAfterPrint();
    };

    // Footer labels; the schedule has three more that print one blank each.
    const FooterLabels fl = AddFooterLabels(
        r, { 86, 708, 904, 12 }, { 86, 722, 452, 15 }, { 86, 737, 452, 15 }, { 538, 722, 452, 15 });
    m_lBottom2 = fl.LBottom2;
    for (auto [name, x, y] :
        { std::tuple { "LBottom3", 86, 752 }, { "RBottom2", 538, 737 }, { "RBottom3", 538, 752 } }) {
        rk::Label& l = r.addPageLabel(QLatin1String(name), x, y, QStringLiteral(" "));
        l.width = 452;
        l.height = 15;
        l.autoSize = false;
        l.font = ReportFont(11);
        if (QLatin1String(name) == QLatin1String("LBottom3"))
            m_lBottom3 = &l;
    }

    r.onBeforePrint = [this](rk::Report&, bool& printReport) { QuickRep1BeforePrint(printReport); };
    r.onNeedData = [this](rk::Report&, bool& more) { QuickRep1NeedData(more); };

    // Every file is read once, here; printing again works from these lists.
    YearLines = LoadDataFile(m_folder + QLatin1String(datafiles::kScheduleYears));
    RowYearLines = LoadDataFile(m_folder + QLatin1String(datafiles::kScheduleRowYears));
    NameLines = LoadDataFile(m_folder + QLatin1String(datafiles::kScheduleNames));
    InfoLines = LoadDataFile(m_folder + QLatin1String(datafiles::kInfo));
    for (int m = 1; m <= 12; ++m)
        MonthLines[m - 1] = LoadDataFile(m_folder + MonthFileName(m, ShowBalances));
}

void TfrmPmtBalRpt::SetTitleAndTotals()
{
    const QString title = ShowBalances ? QStringLiteral("Monthly Balance Report")
                                       : QStringLiteral("Monthly Payment Schedule");
    QuickRep1.reportTitle = title;
    QuickRep1.find<rk::Label>(QStringLiteral("lblTitle"))->caption = title;
    EnableTotals(ShowBalances);
}

void TfrmPmtBalRpt::EnableTotals(bool enabled)
{
    for (rk::Label* l : m_totals)
        l->enabled = enabled;
}

void TfrmPmtBalRpt::QuickRep1BeforePrint(bool& printReport)
{
    YearIndex = 0;
    RowIndex = 0;
    printReport = !YearLines.isEmpty();
    if (!printReport)
        return;
    // Every row needs its name and twelve cells, and the header its two lines.
    QString shortFile;
    if (NameLines.size() < RowYearLines.size())
        shortFile = QLatin1String(datafiles::kScheduleNames);
    for (int m = 1; m <= 12 && shortFile.isEmpty(); ++m)
        if (MonthLines[m - 1].size() < RowYearLines.size())
            shortFile = MonthFileName(m, ShowBalances);
    // The header reads info.sum's lines up to the pledge line.
    const qsizetype infoLinesRead = datafiles::kInfoPledge + 1;
    if (shortFile.isEmpty() && InfoLines.size() < infoLinesRead)
        shortFile = QLatin1String(datafiles::kInfo);
    if (!shortFile.isEmpty()) {
        printReport = false;
        AbandonReport(m_folder + shortFile);
        return;
    }
    // One pass over the rows rather than one per year: a plan of a thousand
    // years has tens of thousands of rows.
    m_rowsPerYear = RowsPerYear(RowYearLines);
}

void TfrmPmtBalRpt::QuickRep1NeedData(bool& moreData)
{
    if (YearIndex < YearLines.size()) {
        ReportYear = YearLines[YearIndex];
        m_yearLabel->caption
            = ReportYear + (ShowBalances ? QStringLiteral(" Balances") : QStringLiteral(" Payments"));
    } else {
        ReportYear.clear();
    }
    ++YearIndex;
    moreData = YearLines.size() >= YearIndex;
}

void TfrmPmtBalRpt::PageHeaderBeforePrint()
{
    QuickRep1.find<rk::Label>(QStringLiteral("StrategyData"))->caption
        = InfoLines.value(datafiles::kInfoStrategy);
    QuickRep1.find<rk::Label>(QStringLiteral("PledgeData"))->caption
        = InfoLines.value(datafiles::kInfoPledge);
    QuickRep1.find<rk::Label>(QStringLiteral("LblDatePrepared"))->caption = DatePreparedText;
}

void TfrmPmtBalRpt::PageHeaderAfterPrint()
{
    // Room below the page header, keeping clear of the two lowest footer lines.
    SpaceLeft = QuickRep1.pageHeight() - QuickRep1.margins.bottom - QuickRep1.margins.top
        - m_pageHeader->height - m_lBottom2->height - m_lBottom3->height;
    m_groupOnPage = false;
}

void TfrmPmtBalRpt::ColHeaderBeforePrint()
{
    RowNumber = 1;
    RowsInYear = m_rowsPerYear.value(ReportYear);
    if (ShowBalances)
        EnableTotals(RowsInYear != 1);
    GroupHeight = m_colHeader->height + m_detail->height * RowsInYear + m_groupFooter->height;
    // Keep the year together; a group taller than a whole page (never from the
    // plan screen's files) is not pushed off a page that holds nothing else.
    if (GroupHeight > SpaceLeft && m_groupOnPage)
        QuickRep1.newPage();
}

void TfrmPmtBalRpt::ColHeaderAfterPrint()
{
    SpaceLeft -= m_colHeader->height;
    MonthTotals.fill(0);
    m_groupOnPage = true;
}

void TfrmPmtBalRpt::DetailLineNeedData(bool& moreData)
{
    if (RowIndex < RowYearLines.size() && RowYearLines[RowIndex] == ReportYear) {
        m_creditor->caption = NameLines.value(RowIndex);
        for (int m = 0; m < 12; ++m)
            m_cells[m]->caption = MonthLines[m].value(RowIndex);
        ++RowIndex;
        moreData = true;
    } else {
        moreData = false;
    }
}

void TfrmPmtBalRpt::DetailLineBeforePrint()
{
    m_detail->color = RowNumber % 2 == 1 ? ReportShadingColor : White;
}

void TfrmPmtBalRpt::DetailLineAfterPrint()
{
    ++RowNumber;
    SpaceLeft -= m_detail->height;
    for (int m = 0; m < 12; ++m)
        MonthTotals[m] += AmountTextToInt(m_cells[m]->caption);
}

void TfrmPmtBalRpt::GroupFooterBeforePrint()
{
    for (int m = 0; m < 12; ++m) {
        const std::int64_t total = std::min<std::int64_t>(MonthTotals[m], INT32_MAX);
        m_totals[m + 1]->caption
            = total > 0 ? ToQ(FormatThousands(static_cast<std::int32_t>(total))) : QString();
    }
}

void TfrmPmtBalRpt::GroupFooterAfterPrint()
{
    SpaceLeft -= m_groupFooter->height;
}

} // namespace km::reports
