// The calculator report: one page with the inputs and results of one
// calculation, all read from calcmgr.sum as the calculator window wrote them.
#pragma once

#include "reports/ReportForm.h"

#include <QColor>

namespace km::reports {

/// The kind of the last CalcManagerReport call, 1..7.
extern int RptCalcKind;

class TfrmCalcMgrRpt : public ReportForm {
public:
    TfrmCalcMgrRpt();

    QColor ReportShadingColor { 212, 255, 212 };

    /// Start of every generation: shading, explanation, and the texts of calcmgr.sum.
    void QuickRep1BeforePrint(rk::Report& report, bool& printReport);
    void PmtPageHeaderBeforePrint(rk::Band& band, bool& printBand);
};

/// The form of the export running now, or nullptr.
extern TfrmCalcMgrRpt* frmCalcMgrRpt;

} // namespace km::reports
