// Export of the calculator report.
#include "platform/reportlibrary/korvirps.h"
#include "reports/TfrmCalcMgrRpt.h"

void CalcManagerReport(int kind) noexcept
{
    using namespace km::reports;
    RunExport([&] {
        // A kind outside 1..7 prints like the loan payment: no explanation, line 0 as the title.
        auto form = std::make_unique<TfrmCalcMgrRpt>(static_cast<km::CalculatorKind>(kind));
        form->ReportShadingColor = ApplyReportSettings(form->QuickRep1);
        RunReportForm(std::move(form));
    });
}
