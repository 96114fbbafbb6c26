// The monthly payment schedule and the monthly balance report: one group per
// calendar year, one line per creditor, one column per month; a year's group
// never splits across pages.
#pragma once

#include "reports/ReportForm.h"

#include <QColor>
#include <QHash>
#include <QStringList>

#include <array>
#include <cstdint>

namespace km::reports {

class TfrmPmtBalRpt : public ReportForm {
public:
    /// balances: the balance report, else the payment schedule. Loads every
    /// input file of the data folder.
    explicit TfrmPmtBalRpt(bool balances);

    /// The report title and whether the totals line is in use.
    void SetTitleAndTotals();

    bool ShowBalances = false;
    QColor ReportShadingColor { 255, 255, 255 };

    QStringList YearLines, RowYearLines, NameLines, InfoLines;
    std::array<QStringList, 12> MonthLines;

    /// File names of the month columns: "janBal.txt" or "janPmt.txt" for 1.
    static QString MonthFileName(int month, bool balances);

    /// The number of rows of each year in the row-year column, wherever in
    /// the column they stand.
    static QHash<QString, int> RowsPerYear(const QStringList& rowYears);

private:
    void QuickRep1BeforePrint(bool& printReport);
    void QuickRep1NeedData(bool& moreData);
    void PageHeaderBeforePrint();
    void PageHeaderAfterPrint();
    void ColHeaderBeforePrint();
    void ColHeaderAfterPrint();
    void DetailLineNeedData(bool& moreData);
    void DetailLineBeforePrint();
    void DetailLineAfterPrint();
    void GroupFooterBeforePrint();
    void GroupFooterAfterPrint();
    void EnableTotals(bool enabled);

    QString m_folder;
    QString ReportYear;
    int YearIndex = 0;
    int RowIndex = 0;
    int RowsInYear = 0;
    int RowNumber = 1;
    double SpaceLeft = 0; // report pixels
    double GroupHeight = 0;
    bool m_groupOnPage = false;
    std::array<std::int64_t, 12> MonthTotals {};
    QHash<QString, int> m_rowsPerYear; // of RowYearLines, counted once per generation

    rk::Band* m_pageHeader = nullptr;
    rk::Band* m_colHeader = nullptr;
    rk::Band* m_detail = nullptr;
    rk::Band* m_groupFooter = nullptr;
    rk::Label* m_yearLabel = nullptr;
    rk::Label* m_creditor = nullptr;
    std::array<rk::Label*, 12> m_cells {};
    std::array<rk::Label*, 13> m_totals {}; // RBal00..RBal12
    rk::Label* m_lBottom2 = nullptr;
    rk::Label* m_lBottom3 = nullptr;
};

} // namespace km::reports
