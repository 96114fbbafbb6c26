// The payoff summary export.
#include "platform/reportlibrary/korvirps.h"
#include "reports/TfrmSummaryRpt.h"

void SummaryReport() noexcept
{
    using namespace km::reports;
    RunExport([&] {
        auto form = std::make_unique<TfrmSummaryRpt>(); // loads the column files
        form->ReportShadingColor = ApplyReportSettings(form->QuickRep1);
        RunReportForm(std::move(form));
    });
}
