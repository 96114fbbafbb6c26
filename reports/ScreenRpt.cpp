// The screen printout export.
#include "platform/reportlibrary/korvirps.h"
#include "reports/TfrmPrintScreen.h"

void PrintScreenReport(const QString& caption, const QImage& image) noexcept
{
    using namespace km::reports;
    // Builds the screen form from the caption and image, then hands its ownership to
    // RunReportForm, all inside RunExport.
    RunExport([&] {
        auto form = std::make_unique<TfrmPrintScreen>(caption, image);
        RunReportForm(std::move(form));
    });
}
