// The debt analysis report: the figures of one debt and its four payment
// scenarios, one page, every text read from analysis.sum.
#pragma once

#include "reports/ReportForm.h"

#include <QColor>
#include <QString>

namespace km::reports {

class TfrmDebtAnalysisRpt : public ReportForm {
public:
    TfrmDebtAnalysisRpt();

    /// Every generation: analysis.sum into Label0..Label29 and the shading of
    /// the bars. A file that is missing or shorter than 30 lines gives a
    /// message and no report.
    void QuickRep1BeforePrint(rk::Report& report, bool& printReport);
    /// Title band: the preparation date.
    void PmtPageHeaderBeforePrint(rk::Band& band, bool& printBand);

    /// Where analysis.sum is read: the program folder's data folder.
    QString ReportDataFolder;
    QColor ReportShadingColor { 212, 255, 212 };
};

} // namespace km::reports
