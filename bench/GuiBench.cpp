// The plan and analysis windows driven on a real X display (run it under a
// private Xvfb, see README.md): from the click to the last paint, for opening
// the plan screen, the Dial-A-Date search, opening the analysis screen and
// its Next button, on a fixed 30-debt plan at four lengths.
#include "common/Globals.h"
#include "planner/core/EngineMath.h"
#include "planner/core/KorviItState.h"
#include "planner/core/PlanRecord.h"
#include "planner/core/Scenarios.h"
#include "planner/ui/TWhatif.h"
#include "planner/ui/TfrmKDialADate.h"
#include "planner/ui/TfrmKorviIt.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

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

// Counts paints and notes when the last one finished, whoever asked for it.
class TimingApp : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool ok = QApplication::notify(receiver, event);
        if (type == QEvent::Paint) {
            ++paints;
            lastPaint = clock.nsecsElapsed();
        } else if (type == QEvent::UpdateRequest) {
            lastPaint = clock.nsecsElapsed(); // the backing store went to the screen
        }
        return ok;
    }
    QElapsedTimer clock;
    qint64 lastPaint = 0;
    long paints = 0;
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
// lower rates.
Shape ShapeFor(int months)
{
    const bool shortPlan = AcceleratedMonths(Plan(0, 1)) > months;
    double lo = 0, hi = shortPlan ? 0.05 : 1;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        const int m = shortPlan ? AcceleratedMonths(Plan(mid, 1)) : AcceleratedMonths(Plan(0, mid));
        (m > months ? lo : hi) = mid; // more above interest or a higher rate: fewer months
    }
    return shortPlan ? Shape { hi, 1 } : Shape { 0, hi };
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
        { "5000", ShapeFor(5000) }, { "bound", Shape { -0.001, 1 } } };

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
        std::vector<Sample> open, search;
        for (int r = 0; r < runs; ++r) {
            TKorviItState state;
            state.Open(plan);
            auto form = std::make_unique<TfrmKorviIt>(state);
            open.push_back(Measure([&] { form->show(); }, [&] { return form->Opened(); }));

            // Dial-A-Date: OK pressed on half the zero-pledge months.
            const int target = std::max(1, state.ZeroPledgeMonths / 2);
            qint64 start = 0;
            long paints = 0;
            QTimer::singleShot(0, [&] {
                auto* d = qobject_cast<TfrmKDialADate*>(QApplication::activeModalWidget());
                if (!d) {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if ((d = qobject_cast<TfrmKDialADate*>(w)) && d->isVisible())
                            break;
                }
                if (!d) {
                    std::fprintf(stderr, "no Dial-A-Date window\n");
                    std::exit(1);
                }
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
