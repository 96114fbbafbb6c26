// Speed of the payoff engine, the pledge search and the scenario engines on a
// fixed plan of 30 debts, against a floor: the same accelerated-plan
// arithmetic in a bare loop, with no records, no result object and no
// observer. The "per_debt_month" counters are seconds per debt and month.
#include "planner/core/EngineMath.h"
#include "planner/core/PayoffEngine.h"
#include "planner/core/PledgeSearch.h"
#include "planner/core/Scenarios.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

using namespace km;

// Counts heap allocations, so each run can report how many it made.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> g_allocations { 0 };

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr int kDebts = 30;

// Only the read-only form: the library's read-write DoNotOptimize, given a
// double through its "+r,m" constraint, can hand back garbage under GCC -O2.
template <class T> void Keep(const T& value)
{
    benchmark::DoNotOptimize(value);
}
constexpr double kPledge = 100;

// Balances 500..15,000, APR 0..29.99 %, payments 2-3 % of the balance and
// always half a percent of it above the first month's interest.
TPlanRecord BenchPlan()
{
    TPlanRecord plan;
    ClearPlanRecord(plan);
    plan.SetCreditorCount(kDebts);
    plan.SetPledgeMoney(kPledge);
    for (int i = 1; i <= kDebts; ++i) {
        const double f = (i - 1) / double(kDebts - 1);
        const double balance = std::round(500 + 14500 * f);
        const double apr = std::round(2999 * std::fmod(f * 7, 1.0)) / 100; // spread, not sorted
        const double share = std::max(0.02 + 0.01 * std::fmod(f * 3, 1.0), apr / 1200 + 0.005);
        const double payment = std::ceil(balance * share);
        plan.SetCreditorApr(i, apr);
        plan.SetCreditorBalance(i, balance);
        plan.SetCreditorPayment(i, payment);
        plan.SetCreditorMinPayment(i, 25);
        plan.SetCreditorPaymentRatio(i, payment / balance);
    }
    return plan;
}

std::int32_t TotalBalance(const TPlanRecord& plan)
{
    double sum = 0;
    for (int i = 1; i <= kDebts; ++i)
        sum += plan.CreditorBalance(i);
    return static_cast<std::int32_t>(RoundEven(sum));
}

std::int32_t TotalPayments(const TPlanRecord& plan)
{
    std::int32_t sum = 0;
    for (int i = 1; i <= kDebts; ++i)
        sum += static_cast<std::int32_t>(RoundEven(plan.CreditorPayment(i)));
    return sum;
}

void PerDebtMonth(benchmark::State& state, double debtMonths, long allocations)
{
    state.counters["per_debt_month"] = benchmark::Counter(
        debtMonths, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["debt_months"] = debtMonths;
    state.counters["allocs_per_run"]
        = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// The floor: the accelerated plan's two passes and roundings in a bare loop
// over plain arrays filled once, outside the timing: no plan record, no
// result object, no month records, no observer.
struct FloorInputs {
    std::array<double, kDebts> rate {}, due {}, balance {};
    double pledge = 0;
};

FloorInputs ReadFloorInputs(const TPlanRecord& plan)
{
    FloorInputs in;
    for (int i = 0; i < kDebts; ++i) {
        in.rate[i] = MonthlyRate(plan.CreditorApr(i + 1));
        in.due[i] = RoundEven(plan.CreditorPayment(i + 1));
        in.balance[i] = plan.CreditorBalance(i + 1);
    }
    in.pledge = plan.PledgeMoney();
    return in;
}

template <class Real> int FloorAcceleratedPlan(const FloorInputs& in, long long& moneyOut)
{
    const auto& rate = in.rate;
    const auto& due = in.due;
    std::array<double, kDebts> prev {}, paid {};
    std::array<double, kDebts> work = in.balance;
    double total = 0;
    for (int i = 0; i < kDebts; ++i)
        total += work[i];
    long long money = 0;
    long long interestShown = 0;
    int m = 0;
    while (total > 0 && m < MaxPlanMonths) {
        ++m;
        double pool = 0;
        for (int i = 0; i < kDebts; ++i) {
            prev[i] = work[i];
            if (work[i] > 0) {
                const Real p = prev[i];
                const double owed = static_cast<double>(RoundEven((p * rate[i] + p) * 100)) / 100;
                if (owed > due[i]) {
                    paid[i] = due[i];
                } else {
                    pool += due[i] - owed;
                    paid[i] = owed;
                }
            } else {
                paid[i] = 0;
                pool += due[i];
            }
        }
        pool += in.pledge;
        double monthInterest = 0;
        for (int i = 0; i < kDebts; ++i) {
            const Real p = prev[i];
            monthInterest += static_cast<double>(p * rate[i]);
            work[i] = static_cast<double>(p * rate[i] + p);
            if (work[i] > 0) {
                pool += paid[i];
                paid[i] = pool;
                if (work[i] > pool) {
                    work[i] -= pool;
                    pool = 0;
                } else {
                    paid[i] = work[i];
                    pool -= work[i];
                    work[i] = 0;
                }
            }
        }
        interestShown += RoundToInt32(monthInterest);
        total = 0;
        for (int i = 0; i < kDebts; ++i) {
            money += RoundToInt32(paid[i]);
            Keep(RoundToInt32(work[i]));
            total += work[i];
        }
    }
    Keep(interestShown);
    moneyOut = money;
    return m;
}

template <class Real> void BM_Floor(benchmark::State& state)
{
    const FloorInputs in = ReadFloorInputs(BenchPlan());
    int months = 0;
    long long money = 0;
    for (auto _ : state) {
        months = FloorAcceleratedPlan<Real>(in, money);
        Keep(money);
    }
    PerDebtMonth(state, double(months) * kDebts, 0);
    state.counters["months"] = months;
}
BENCHMARK_TEMPLATE(BM_Floor, long double)->Name("BM_Floor");
// For comparison only: the same loop with every product in double precision,
// which the engine does not use (its roundings follow the extended values).
BENCHMARK_TEMPLATE(BM_Floor, double)->Name("BM_FloorDoublePrecision");

// The minimum plan's floor: each debt's month recurrence, bare. Every month
// waits for the balance of the month before, so this one is bound by latency.
void BM_FloorMinimum(benchmark::State& state)
{
    const TPlanRecord plan = BenchPlan();
    std::array<TScenarioDebt, kDebts> debts {};
    std::array<double, kDebts> rate {};
    for (int i = 0; i < kDebts; ++i) {
        debts[i] = ScenarioDebt(plan, i + 1);
        rate[i] = MonthlyRate(debts[i].Apr);
    }
    long long debtMonths = 0;
    for (auto _ : state) {
        debtMonths = 0;
        double totalInterest = 0;
        double totalMoney = 0;
        for (int i = 0; i < kDebts; ++i) {
            const TScenarioDebt& d = debts[i];
            double b = d.Balance;
            int k = 0;
            do {
                double pay = d.Payment;
                if (k > 0 && d.Payment != d.MinPayment) {
                    pay = static_cast<double>(RoundEven(static_cast<long double>(b) * d.PaymentRatio));
                    if (pay < d.MinPayment)
                        pay = d.MinPayment;
                }
                const double interest = CentsOf(static_cast<long double>(b) * rate[i]);
                b += interest;
                if (pay >= b)
                    pay = b;
                b -= pay;
                totalInterest += interest;
                totalMoney += pay;
                ++k;
            } while (b > 0 && k < MaxPlanMonths);
            debtMonths += k;
        }
        Keep(totalInterest);
        Keep(totalMoney);
    }
    PerDebtMonth(state, static_cast<double>(debtMonths), 0);
}
BENCHMARK(BM_FloorMinimum);

void BM_AcceleratedPlan(benchmark::State& state)
{
    const TPlanRecord plan = BenchPlan();
    TPayoffEngine engine;
    engine.TotalBalance = TotalBalance(plan);
    engine.CalcAcceleratedPlan(plan, true); // the list keeps its room, as in the search
    const long before = g_allocations.load();
    for (auto _ : state) {
        engine.FreeMonthList();
        engine.CalcAcceleratedPlan(plan, true);
        Keep(engine.AccelInterest);
    }
    PerDebtMonth(state, double(engine.AccelMonths) * kDebts, g_allocations.load() - before);
    state.counters["months"] = engine.AccelMonths;
}
BENCHMARK(BM_AcceleratedPlan);

// A first run into an empty list: what growing the month list costs.
void BM_AcceleratedPlanFreshList(benchmark::State& state)
{
    const TPlanRecord plan = BenchPlan();
    int months = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        TPayoffEngine engine;
        engine.TotalBalance = TotalBalance(plan);
        engine.CalcAcceleratedPlan(plan, true);
        months = engine.AccelMonths;
        Keep(engine.AccelInterest);
    }
    PerDebtMonth(state, double(months) * kDebts, g_allocations.load() - before);
}
BENCHMARK(BM_AcceleratedPlanFreshList);

void BM_MinimumPlan(benchmark::State& state)
{
    const TPlanRecord plan = BenchPlan();
    // Each debt runs its own months; the scenario engine counts them by the same rule.
    double debtMonths = 0;
    for (int i = 1; i <= kDebts; ++i)
        debtMonths += CalcMinimumScenario(ScenarioDebt(plan, i)).Months;
    TPayoffEngine engine;
    const long before = g_allocations.load();
    for (auto _ : state) {
        engine.CalcMinimumPaymentPlan(plan, kDebts);
        Keep(engine.MinPlanMoney);
    }
    PerDebtMonth(state, debtMonths, g_allocations.load() - before);
    state.counters["months"] = engine.MinPlanMonths;
}
BENCHMARK(BM_MinimumPlan);

void BM_PledgeSearch(benchmark::State& state)
{
    TPlanRecord plan = BenchPlan();
    TPayoffEngine engine;
    engine.TotalBalance = TotalBalance(plan);
    plan.SetPledgeMoney(0);
    engine.CalcAcceleratedPlan(plan, true);
    const int target = engine.AccelMonths / 2; // mid-range
    const double upper = PledgeUpperBound(plan, kDebts, engine.TotalBalance, TotalPayments(plan));
    const PledgeAttempt attempt = [&](double pledge) {
        plan.SetPledgeMoney(pledge);
        engine.FreeMonthList();
        engine.CalcAcceleratedPlan(plan, true);
        return engine.AccelMonths;
    };
    PledgeSearchResult result;
    for (auto _ : state) {
        result = FindPledgeForMonths(target, upper, attempt);
        Keep(result.Pledge);
    }
    state.counters["target"] = target;
    state.counters["attempts"] = result.Attempts;
    state.counters["pledge"] = result.Pledge;
    state.counters["months"] = result.Months;
}
BENCHMARK(BM_PledgeSearch)->Unit(benchmark::kMillisecond);

// Each scenario engine over all 30 debts, one after the other.
template <Scenario Which> void BM_Scenario(benchmark::State& state)
{
    const TPlanRecord plan = BenchPlan();
    std::array<TScenarioDebt, kDebts + 1> debts {};
    std::array<TScenarioResult, kDebts + 1> minimum {};
    for (int i = 1; i <= kDebts; ++i) {
        debts[i] = ScenarioDebt(plan, i);
        minimum[i] = CalcMinimumScenario(debts[i]);
    }
    double debtMonths = 0;
    for (auto _ : state) {
        debtMonths = 0;
        for (int i = 1; i <= kDebts; ++i) {
            TScenarioResult r;
            switch (Which) {
            case Scenario::Minimum:
                r = CalcMinimumScenario(debts[i]);
                break;
            case Scenario::MinimumPlus:
                r = CalcMinimumPlusScenario(debts[i], 25, minimum[i]);
                break;
            case Scenario::Constant:
                r = CalcConstantScenario(debts[i], minimum[i]);
                break;
            case Scenario::ConstantPlus:
                r = CalcConstantPlusScenario(debts[i], 25, minimum[i]);
                break;
            }
            debtMonths += r.Months;
            Keep(r.MoneyPaid);
        }
    }
    PerDebtMonth(state, debtMonths, 0);
}
BENCHMARK_TEMPLATE(BM_Scenario, Scenario::Minimum)->Name("BM_MinimumScenario");
BENCHMARK_TEMPLATE(BM_Scenario, Scenario::MinimumPlus)->Name("BM_MinimumPlusScenario");
BENCHMARK_TEMPLATE(BM_Scenario, Scenario::Constant)->Name("BM_ConstantScenario");
BENCHMARK_TEMPLATE(BM_Scenario, Scenario::ConstantPlus)->Name("BM_ConstantPlusScenario");

} // namespace

BENCHMARK_MAIN();
