// The debt analysis export.
#include "reports/TfrmDebtAnalysisRpt.h"
#include "reports/korvirps.h"

#include <memory>

void DebtAnalysisReport() noexcept
{
    using namespace km::reports;
    RunExport([&] {
        auto form = std::make_unique<TfrmDebtAnalysisRpt>();
        form->ReportShadingColor = ApplyReportSettings(form->QuickRep1);
        RunReportForm(std::move(form));
    });
}
