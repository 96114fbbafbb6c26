// The blank worksheet export.
#include "reports/TfrmMvnWorkSheet.h"
#include "reports/korvirps.h"

void PrintMvnWorkSheet() noexcept
{
    using namespace km::reports;
    RunExport([&] {
        auto form = std::make_unique<TfrmMvnWorkSheet>();
        RunReportForm(std::move(form));
    });
}
