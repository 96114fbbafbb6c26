// The debt analysis export.
#include "platform/reportlibrary/korvirps.h"
#include "reports/TfrmDebtAnalysisRpt.h"

#include <memory>

// RunExport turns anything thrown while the form is built or previewed into the failure message,
// so the noexcept export returns normally.
void DebtAnalysisReport() noexcept
{
    using namespace km::reports;
    RunExport([&] {
        auto form = std::make_unique<TfrmDebtAnalysisRpt>();
        form->ReportShadingColor = ApplyReportSettings(form->QuickRep1);
        RunReportForm(std::move(form));
    });
}
