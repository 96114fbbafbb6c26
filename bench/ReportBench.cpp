// Report kit benchmarks: the worksheet laid out, painted on screen and
// written into a PDF file.
#include "platform/reportkit/PageRenderer.h"
#include "reports/TfrmMvnWorkSheet.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Each iteration lays the whole worksheet out into a fresh rk::Printer, so only generation is
// timed; the form is built once, outside the loop, and the page count is kept so the work cannot
// be dropped.
void BM_WorksheetGenerate(benchmark::State& state)
{
    km::reports::TfrmMvnWorkSheet form;
    for (auto _ : state) {
        rk::Printer printer;
        form.QuickRep1.generate(printer);
        benchmark::DoNotOptimize(printer.pageCount());
    }
}
BENCHMARK(BM_WorksheetGenerate)->Unit(benchmark::kMillisecond);

void BM_WorksheetPaintScreen(benchmark::State& state)
{
    km::reports::TfrmMvnWorkSheet form;
    rk::Printer printer;
    // Generated once, before the timing, so the loop measures painting alone.
    form.QuickRep1.generate(printer);
    QImage image(816, 1056, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Cleared every iteration so each paint starts from a blank page rather than over the last
        // one.
        image.fill(Qt::white);
        QPainter painter(&image);
        rk::PageRenderer::paint(painter, *printer.page(1), 1.0);
    }
}
BENCHMARK(BM_WorksheetPaintScreen)->Unit(benchmark::kMillisecond);

// What "Print" to a PDF file does: generate the report again, then paint it
// into the PDF printer.
void BM_WorksheetToPdf(benchmark::State& state)
{
    km::reports::TfrmMvnWorkSheet form;
    QTemporaryDir dir;
    const QString file = dir.filePath("worksheet.pdf");
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        if (!form.QuickRep1.printTo(printer))
            state.SkipWithError("printing failed");
    }
    // Every iteration writes to the same path, so this is the size of the last run's PDF.
    state.counters["pdf_bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_WorksheetToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is built, because the platform is chosen then; this lets the
    // benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
