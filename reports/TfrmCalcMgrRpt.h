// The calculator report: one page with the inputs and results of one
// calculation, all read from calcmgr.sum as the calculator window wrote them.
#pragma once

#include "common/CalculatorKind.h"
#include "reports/ReportForm.h"

#include <QColor>

namespace km::reports {

class TfrmCalcMgrRpt : public ReportForm {
public:
    /// The report of a calculation of this kind, 1..7.
    explicit TfrmCalcMgrRpt(CalculatorKind kind);

    const CalculatorKind RptCalcKind;

    QColor ReportShadingColor { 212, 255, 212 };

    /// Start of every generation: shading, explanation, and the texts of calcmgr.sum.
    void QuickRep1BeforePrint(rk::Report& report, bool& printReport);
    void PmtPageHeaderBeforePrint(rk::Band& band, bool& printBand);
};

} // namespace km::reports
