// The blank worksheet export.
#include "platform/reportlibrary/korvirps.h"
#include "reports/TfrmMvnWorkSheet.h"

void PrintMvnWorkSheet() noexcept
{
    using namespace km::reports;
    RunExport([&] {
        auto form = std::make_unique<TfrmMvnWorkSheet>();
        // The form is moved into RunReportForm, so this function keeps no pointer to it.
        RunReportForm(std::move(form));
    });
}
