// The plan and analysis windows driven on a real X display (run it under a
// private Xvfb, see README.md): from the click to the last paint, for opening
// the plan screen, opening Dial-A-Date and its search, the payment schedule
// and balance report previews, opening the analysis screen and its Next
// button, on a fixed 30-debt plan at five lengths.
#include "common/Globals.h"
#include "planner/core/EngineMath.h"
#include "planner/core/KorviItState.h"
#include "planner/core/PlanRecord.h"
#include "planner/core/Scenarios.h"
#include "planner/ui/KorviApplication.h"
#include "planner/ui/TWhatif.h"
#include "planner/ui/TfrmKDialADate.h"
#include "planner/ui/TfrmKorviIt.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace km;

namespace {

constexpr int kDebts = 30;

// The program's own application, counting paints and noting when the last
// one finished, whoever asked for it.
class TimingApp : public KorviApplication {
public:
    using KorviApplication::KorviApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool ok = KorviApplication::notify(receiver, event);
        if (type == QEvent::Paint) {
            ++paints;
            lastPaint = clock.nsecsElapsed();
            if (firstPagePaint < 0 && IsPagePaint(receiver))
                firstPagePaint = lastPaint;
        } else if (type == QEvent::UpdateRequest) {
            lastPaint = clock.nsecsElapsed(); // the backing store went to the screen
        }
        return ok;
    }
    QElapsedTimer clock;
    qint64 lastPaint = 0;
    long paints = 0;
    qint64 firstPagePaint = -1; // the report preview's first paint of a page

private:
    // The preview's page area painted once the first page has come (the
    // caption leaves the opener's text with it). By names: the preview's
    // classes live inside the report library.
    static bool IsPagePaint(QObject* receiver)
    {
        auto* w = qobject_cast<QWidget*>(receiver);
        QWidget* control = w ? w->parentWidget() : nullptr;
        return control && control->objectName() == QLatin1String("QRPreview")
            && control->window()->objectName() == QLatin1String("frmPreview")
            && !control->window()->windowTitle().startsWith(QLatin1String("Generating"));
    }
};

TimingApp* App()
{
    return static_cast<TimingApp*>(qApp);
}

// Balances 500..15,000, APR 5..29.99 % times aprScale, each payment the
// first month's interest plus `above` of the balance plus a dollar; no
// pledge, so that the length follows the parameters smoothly.
TPlanRecord Plan(double above, double aprScale)
{
    TPlanRecord plan;
    ClearPlanRecord(plan);
    plan.SetCreditorCount(kDebts);
    plan.SetPledgeMoney(0);
    plan.SetStartMonth(1);
    plan.SetStartYear(2025);
    for (int i = 1; i <= kDebts; ++i) {
        const double f = (i - 1) / double(kDebts - 1);
        const double balance = std::round(500 + 14500 * f);
        const double apr = std::round((500 + 2499 * std::fmod(f * 7, 1.0)) * aprScale) / 100;
        const double payment = std::ceil(balance * (apr / 1200 + above)) + 1;
        plan.SetCreditorApr(i, apr);
        plan.SetCreditorBalance(i, balance);
        plan.SetCreditorPayment(i, payment);
        plan.SetCreditorMinPayment(i, 1);
        plan.SetCreditorPaymentRatio(i, payment / balance);
    }
    return plan;
}

int AcceleratedMonths(const TPlanRecord& plan)
{
    TKorviItState s;
    s.Open(plan);
    s.ComputeSituation();
    s.Engine.ResetPlanResults();
    s.Engine.CalcAcceleratedPlan(s.WorkPlan, true);
    return s.Engine.AccelMonths;
}

struct Shape {
    double above = 0;
    double aprScale = 1;
};

// Short plans pay more above interest; long ones pay a dollar above it at
// lower rates; the longest, at a thousandth of the rates, pay a little less
// than the interest of the month.
Shape ShapeFor(int months)
{
    constexpr double kLowRates = 0.001;
    enum { Short, Long, Longest } kind = Long;
    if (AcceleratedMonths(Plan(0, 1)) > months)
        kind = Short;
    else if (AcceleratedMonths(Plan(0, 1e-9)) < months) // longer than any rate gives
        kind = Longest;
    double lo = kind == Longest ? -0.0001 : 0;
    double hi = kind == Short ? 0.05 : kind == Long ? 1 : 0;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        const int m = kind == Long ? AcceleratedMonths(Plan(0, mid))
                                   : AcceleratedMonths(Plan(mid, kind == Short ? 1 : kLowRates));
        (m > months ? lo : hi) = mid; // more above interest or a higher rate: fewer months
    }
    return kind == Short ? Shape { hi, 1 } : kind == Long ? Shape { 0, hi } : Shape { hi, kLowRates };
}

void Settle(const std::function<bool()>& done)
{
    // Until the step is done and nothing has been painted for a while.
    QElapsedTimer quiet;
    quiet.start();
    qint64 seen = App()->lastPaint;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (App()->lastPaint != seen) {
            seen = App()->lastPaint;
            quiet.restart();
        }
        if (done() && quiet.elapsed() > 250)
            return;
    }
}

struct Sample {
    double ms;
    long paints;
};

// From `start` (just before the click) to the last paint once the step is done.
Sample Measure(const std::function<void()>& click, const std::function<bool()>& done)
{
    Settle([] { return true; });
    const long paints = App()->paints;
    const qint64 start = App()->clock.nsecsElapsed();
    App()->lastPaint = start;
    click();
    Settle(done);
    return { (App()->lastPaint - start) / 1e6, App()->paints - paints };
}

Sample Median(std::vector<Sample> v)
{
    std::sort(v.begin(), v.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
    return v[v.size() / 2];
}

void Report(const char* step, int months, const Sample& s)
{
    std::printf("%-28s %5d months  %9.1f ms  %7ld paints\n", step, months, s.ms, s.paints);
    std::fflush(stdout);
}

TfrmKDialADate* ShownDialADate()
{
    if (auto* d = qobject_cast<TfrmKDialADate*>(QApplication::activeModalWidget()))
        return d;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TfrmKDialADate*>(w); d && d->isVisible())
            return d;
    std::fprintf(stderr, "no Dial-A-Date window\n");
    std::exit(1);
}

// Dial-A-Date opened from the plan screen: from the click on the label to
// the dialog's last paint; then Cancel.
Sample OpenDialADate(TfrmKorviIt& form)
{
    Settle([] { return true; });
    const long paints = App()->paints;
    const qint64 start = App()->clock.nsecsElapsed();
    App()->lastPaint = start;
    Sample s {};
    QTimer::singleShot(0, [&] {
        TfrmKDialADate* d = ShownDialADate();
        Settle([] { return true; });
        s = { (App()->lastPaint - start) / 1e6, App()->paints - paints };
        d->BitBtn2->click();
    });
    form.MPP_Label1Click();
    return s;
}

QWidget* ShownPreview()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmPreview") && w->isVisible())
            return w;
    return nullptr;
}

struct ReportSample {
    Sample firstPage;
    Sample allPages;
    QString caption; // the final one, with the page count
};

// A report button of the plan screen: from the click to the first page
// painted in the preview, and to the last paint once every page is there
// (the caption says FINISHED only after the generation has returned); then Exit.
ReportSample PreviewReport(QPushButton* button)
{
    Settle([] { return true; });
    const long paints = App()->paints;
    const qint64 start = App()->clock.nsecsElapsed();
    App()->lastPaint = start;
    App()->firstPagePaint = -1;
    ReportSample s {};
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* preview = ShownPreview();
        if (!preview || !preview->windowTitle().endsWith(QLatin1String(" FINISHED")))
            return;
        poll.stop();
        Settle([] { return true; });
        s.firstPage = { (App()->firstPagePaint - start) / 1e6, 0 };
        s.allPages = { (App()->lastPaint - start) / 1e6, App()->paints - paints };
        s.caption = preview->windowTitle();
        preview->findChild<QToolButton*>(QStringLiteral("sbExit"))->click();
    });
    poll.start();
    button->click();
    Settle([] { return true; });
    return s;
}

} // namespace

int main(int argc, char* argv[])
{
    TimingApp app(argc, argv);
    app.clock.start();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    InitGlobals();
    Globals().CurrencySymbol = '$';
    ScriptedUi ui; // the search's "no exact pledge" note answers itself

    struct Length {
        const char* name;
        Shape shape;
    };
    std::vector<Length> lengths { { "50", ShapeFor(50) }, { "1000", ShapeFor(1000) },
        { "5000", ShapeFor(5000) }, { "11000", ShapeFor(11000) }, { "bound", Shape { -0.001, 1 } } };

    for (const Length& len : lengths) {
        const TPlanRecord plan = Plan(len.shape.above, len.shape.aprScale);
        const int months = AcceleratedMonths(plan);
        if (argc > 2)
            std::printf("plan %s: %d months\n", len.name, months);
        if (argc > 2)
            continue; // the plans only
        std::printf("-- plan %s: accelerated plan %d months (payments interest + %.5f of the balance + 1, "
                    "APR x %.4f)\n",
            len.name, months, len.shape.above, len.shape.aprScale);

        // Opening the plan screen: from show() to its last paint.
        std::vector<Sample> open, dial, search;
        std::vector<Sample> schedFirst, schedAll, balFirst, balAll;
        int zeroPledgeMonths = 0;
        QString schedCaption, balCaption;
        for (int r = 0; r < runs; ++r) {
            TKorviItState state;
            state.Open(plan);
            auto form = std::make_unique<TfrmKorviIt>(state);
            open.push_back(Measure([&] { form->show(); }, [&] { return form->Opened(); }));
            zeroPledgeMonths = state.ZeroPledgeMonths;

            dial.push_back(OpenDialADate(*form));
            // A plan cut off at the bound has no schedule.
            if (form->btnPayment->isEnabled()) {
                const ReportSample sched = PreviewReport(form->btnPayment);
                schedFirst.push_back(sched.firstPage);
                schedAll.push_back(sched.allPages);
                const ReportSample bal = PreviewReport(form->btnBalance);
                balFirst.push_back(bal.firstPage);
                balAll.push_back(bal.allPages);
                schedCaption = sched.caption;
                balCaption = bal.caption;
            }

            // Dial-A-Date: OK pressed on half the zero-pledge months.
            const int target = std::max(1, state.ZeroPledgeMonths / 2);
            qint64 start = 0;
            long paints = 0;
            QTimer::singleShot(0, [&] {
                TfrmKDialADate* d = ShownDialADate();
                Settle([] { return true; });
                d->TrackBar1->setValue(target);
                paints = App()->paints;
                start = App()->clock.nsecsElapsed();
                App()->lastPaint = start;
                d->BitBtn1->click(); // the search runs once the dialog has closed
            });
            form->MPP_Label1Click();
            Settle([] { return true; });
            search.push_back({ (App()->lastPaint - start) / 1e6, App()->paints - paints });
            state.CurrentPledge = state.OriginalPledge; // no closing question
            state.CurrentStrategy = state.OriginalStrategy;
            form->close();
            form.reset();
        }
        Report("open plan screen", months, Median(open));
        Report("open Dial-A-Date", zeroPledgeMonths, Median(dial));
        if (!schedAll.empty()) {
            Report("payment schedule 1st page", months, Median(schedFirst));
            Report("payment schedule all pages", months, Median(schedAll));
            Report("balance report 1st page", months, Median(balFirst));
            Report("balance report all pages", months, Median(balAll));
            std::printf("  (%s; %s)\n", qPrintable(schedCaption), qPrintable(balCaption));
        }
        Report("Dial-A-Date search", months, Median(search));

        // The analysis screen: opened on the longest-running debt's neighbour, then Next.
        std::vector<Sample> whatif, next;
        for (int r = 0; r < runs; ++r) {
            TWhatif w(plan, kDebts - 1);
            whatif.push_back(Measure(
                [&] {
                    w.show();
                    w.activateWindow();
                },
                [&] { return w.result(Scenario::ConstantPlus).Months > 0; }));
            auto* btnNext = w.findChild<QPushButton*>(QStringLiteral("btnNext"));
            next.push_back(Measure([&] { btnNext->click(); }, [] { return true; }));
            w.close();
        }
        Report("open analysis screen", months, Median(whatif));
        Report("analysis Next", months, Median(next));
    }
    return 0;
}
