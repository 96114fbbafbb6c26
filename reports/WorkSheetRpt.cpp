// The blank worksheet export.
#include "reports/TfrmMvnWorkSheet.h"
#include "reports/korvirps.h"

void PrintMvnWorkSheet()
{
    using namespace km::reports;
    auto form = std::make_unique<TfrmMvnWorkSheet>();
    RunReportForm(std::move(form));
}
