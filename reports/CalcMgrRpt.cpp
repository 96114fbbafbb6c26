// Export of the calculator report.
#include "reports/TfrmCalcMgrRpt.h"
#include "reports/korvirps.h"

void CalcManagerReport(int kind) noexcept
{
    using namespace km::reports;
    RunExport([&] {
        RptCalcKind = kind;
        auto form = std::make_unique<TfrmCalcMgrRpt>();
        frmCalcMgrRpt = form.get();
        form->ReportShadingColor = ApplyReportSettings(form->QuickRep1);
        RunReportForm(std::move(form));
        frmCalcMgrRpt = nullptr;
    });
}
