// The payment schedule and balance report export.
#include "platform/reportlibrary/korvirps.h"
#include "reports/TfrmPmtBalRpt.h"

void PmtBalReport(bool balances) noexcept
{
    using namespace km::reports;
    RunExport([&] {
        auto form = std::make_unique<TfrmPmtBalRpt>(balances); // reads every input file
        form->ReportShadingColor = ApplyReportSettings(form->QuickRep1);
        form->SetTitleAndTotals();
        RunReportForm(std::move(form));
    });
}
