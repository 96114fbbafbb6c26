// Speed of the balance report: a plan of 30 debts over 40 years, from its
// schedule files to generated pages, and on to a PDF file; the pages also
// over 900 years. Offscreen.
#include "common/LineFile.h"
#include "common/ProgramFolder.h"
#include "planner/core/ScheduleFiles.h"
#include "platform/reportkit/PageRenderer.h"
#include "reports/ReportForm.h"
#include "reports/TfrmPmtBalRpt.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace km;
using namespace km::reports;

namespace {

// From March; debt i is paid off after months x i / 30 months, so the years
// hold 30 rows at first and fewer as the plan goes on. 480 months: debt i
// after 16 x i.
ScheduleInput PlanOf(int length)
{
    static std::vector<TMonthRecord> months;
    months.assign(static_cast<size_t>(length), TMonthRecord {});
    ScheduleInput in;
    in.CreditorCount = 30;
    in.StartMonth = 3;
    in.StartYear = 2025;
    for (int i = 1; i <= 30; ++i)
        in.Names[i] = "Creditor " + std::to_string(i);
    for (int month = 0; month < length; ++month) {
        TMonthRecord& m = months[static_cast<size_t>(month)];
        for (int i = 1; i <= 30; ++i) {
            const int left = length * i / 30 - 1 - month;
            m.Balances[i] = left > 0 ? 250 * left : 0;
            m.Payments[i] = left >= 0 ? 250 + 7 * i : 0;
        }
    }
    in.Months = months;
    return in;
}

struct Folder {
    QTemporaryDir dir;
    explicit Folder(int length = 480)
    {
        SetProgramFolderForTesting(dir.path().toStdString() + "/");
        const std::string data = dir.path().toStdString() + "/korvidat/";
        WriteScheduleFiles(data, PlanOf(length));
        WriteLineFile(data + "info.sum", { "Payoff Strategy:  Lowest Balance First", "Pledge Money:  $100" });
    }
    ~Folder() { SetProgramFolderForTesting({}); }
};

std::unique_ptr<TfrmPmtBalRpt> BalanceForm()
{
    auto form = std::make_unique<TfrmPmtBalRpt>(true);
    form->ReportShadingColor = ApplyReportSettings(form->QuickRep1);
    form->SetTitleAndTotals();
    return form;
}

void BM_BalanceReportPages(benchmark::State& state)
{
    Folder folder(static_cast<int>(state.range(0)));
    ScriptedUi ui;
    auto form = BalanceForm();
    int pages = 0;
    for (auto _ : state) {
        rk::Printer printer;
        form->QuickRep1.generate(printer);
        pages = printer.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["rows"] = double(form->RowYearLines.size());
}

void BM_BalanceReportToPdf(benchmark::State& state)
{
    Folder folder;
    ScriptedUi ui;
    const QString pdf = folder.dir.filePath("balances.pdf");
    int pages = 0;
    for (auto _ : state) {
        // The whole road after the files: the form reads them, pages, PDF.
        auto form = BalanceForm();
        rk::Printer printer;
        form->QuickRep1.generate(printer);
        rk::PageRenderer::writePdf(pdf, printer);
        pages = printer.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_bytes"] = double(QFileInfo(pdf).size());
}

} // namespace

BENCHMARK(BM_BalanceReportPages)->Arg(480)->Arg(10800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceReportToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
