// The payoff summary export.
#include "reports/TfrmSummaryRpt.h"
#include "reports/korvirps.h"

void SummaryReport()
{
    using namespace km::reports;
    auto form = std::make_unique<TfrmSummaryRpt>(); // loads the column files
    form->ReportShadingColor = ApplyReportSettings(form->QuickRep1);
    RunReportForm(std::move(form));
}
