// The screen printout export.
#include "reports/TfrmPrintScreen.h"
#include "reports/korvirps.h"

void PrintScreenReport(const QString& caption, const QImage& image) noexcept
{
    using namespace km::reports;
    RunExport([&] {
        auto form = std::make_unique<TfrmPrintScreen>(caption, image);
        RunReportForm(std::move(form));
    });
}
