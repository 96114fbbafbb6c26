// The payoff summary: every creditor of the plan in payoff order with its
// totals, and the minimum-payment plan beside the accelerated plan.
#pragma once

#include "reports/ReportForm.h"

#include <QColor>
#include <QStringList>

namespace km::reports {

class TfrmSummaryRpt : public ReportForm {
public:
    /// Loads the six column files of the data folder.
    TfrmSummaryRpt();

    /// "(2 Yrs  3 Mos)", "(1 Yr)", "(  5 Mos)", "()" for a count of months.
    static QString YearsMonthsText(int months);

    /// The colour the pledge line takes unless it reads exactly "Pledge Money:  $0".
    static const QColor HighlightColor;

    QColor ReportShadingColor { 255, 255, 255 };

    QStringList NameLines, AprLines, BalLines, PmtLines, MinLines, IntLines;

private:
    void QuickRep1BeforePrint(bool& printReport);
    void DetailLineNeedData(bool& moreData);
    void GroupFooterBand1BeforePrint();

    QString m_folder;
    int CreditorIndex = 0;
    int RowNumber = 1;
    double BalanceTotal = 0;
    double PaymentTotal = 0;
};

} // namespace km::reports
