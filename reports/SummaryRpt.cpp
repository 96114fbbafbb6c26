// The payoff summary export.
#include "reports/TfrmSummaryRpt.h"
#include "reports/korvirps.h"

void SummaryReport() noexcept
{
    using namespace km::reports;
    RunExport([&] {
        auto form = std::make_unique<TfrmSummaryRpt>(); // loads the column files
        form->ReportShadingColor = ApplyReportSettings(form->QuickRep1);
        RunReportForm(std::move(form));
    });
}
