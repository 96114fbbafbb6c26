/*
 * Reorders the creditor rows of a plan record for each payoff strategy. All sorts share one bubble
 * sort that swaps neighbouring rows through SwapCreditorRows whenever a comparator finds the pair
 * out of order. The two-key strategies first sort by ratio or APR, then by balance or payment.
 * Because the bubble sort is stable, ties in the second key keep the first order. SortByStrategy
 * chooses the sort by strategy number.
 */
#include "planner/core/Strategies.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace km {

namespace {

    // Offsets of the five six-byte value fields of a slot; these move together with the name and
    // the one-byte type.
    constexpr std::size_t kValueFields[] = { TPlanRecord::kApr, TPlanRecord::kBalance, TPlanRecord::kPayment,
        TPlanRecord::kMinPayment, TPlanRecord::kPaymentRatio };

    // The bubble scheme every sort uses: all passes run, and a pair is exchanged
    // only when outOfOrder holds strictly, so equal creditors keep their order.
    template <typename OutOfOrder> void BubbleSort(TPlanRecord& plan, OutOfOrder outOfOrder)
    {
        // The count is capped at kMaxCreditors, and fewer than two rows need no sorting.
        const int n = std::min<std::int32_t>(plan.CreditorCount(), kMaxCreditors);
        if (n < 2)
            return;
        // Each pass compares the pairs from rows 1 to i and ends one row shorter; with 3 rows it
        // checks (1,2), (2,3), then (1,2).
        for (int i = n; i >= 2; --i)
            for (int j = 2; j <= i; ++j)
                if (outOfOrder(plan, j - 1, j))
                    SwapCreditorRows(plan, j);
    }

    bool AprOutOfOrder(const TPlanRecord& p, int a, int b)
    {
        const double aprA = p.CreditorApr(a);
        const double aprB = p.CreditorApr(b);
        // Higher APR comes first; at equal APR the higher payment ratio comes first.
        return aprA < aprB || (aprA == aprB && p.CreditorPaymentRatio(a) < p.CreditorPaymentRatio(b));
    }

    bool RatioOutOfOrder(const TPlanRecord& p, int a, int b)
    {
        return p.CreditorPaymentRatio(a) < p.CreditorPaymentRatio(b);
    }

} // namespace

void SwapCreditorRows(TPlanRecord& plan, int row)
{
    const int upper = row - 1;
    // A slot's value field sits at field + 6 * index, and its type byte at kType + index.
    const std::size_t a = TPlanRecord::SlotIndex(upper);
    const std::size_t b = TPlanRecord::SlotIndex(row);

    // Both names are copied before either one is overwritten.
    const std::string nameA = plan.CreditorName(upper);
    const std::string nameB = plan.CreditorName(row);
    plan.SetCreditorName(upper, nameB);
    plan.SetCreditorName(row, nameA);

    for (const std::size_t field : kValueFields)
        std::swap_ranges(
            &plan.Bytes[field + 6 * a], &plan.Bytes[field + 6 * a + 6], &plan.Bytes[field + 6 * b]);
    std::swap(plan.Bytes[TPlanRecord::kType + a], plan.Bytes[TPlanRecord::kType + b]);
}

void SortByApr(TPlanRecord& plan)
{
    BubbleSort(plan, AprOutOfOrder);
}

void SortByPayoffSpeed(TPlanRecord& plan)
{
    BubbleSort(plan, RatioOutOfOrder);
}

void SortByLowestBalance(TPlanRecord& plan)
{
    // Sorts by payment ratio, highest first, then by balance, lowest first; equal balances stay in
    // ratio order.
    SortByPayoffSpeed(plan);
    BubbleSort(
        plan, [](const TPlanRecord& p, int a, int b) { return p.CreditorBalance(a) > p.CreditorBalance(b); });
}

void SortByHighestBalance(TPlanRecord& plan)
{
    // Sorts in APR order, then by balance, highest first; equal balances keep their APR order.
    SortByApr(plan);
    BubbleSort(
        plan, [](const TPlanRecord& p, int a, int b) { return p.CreditorBalance(a) < p.CreditorBalance(b); });
}

void SortByLowestPayment(TPlanRecord& plan)
{
    SortByPayoffSpeed(plan);
    BubbleSort(
        plan, [](const TPlanRecord& p, int a, int b) { return p.CreditorPayment(a) > p.CreditorPayment(b); });
}

void SortByHighestPayment(TPlanRecord& plan)
{
    SortByApr(plan);
    BubbleSort(
        plan, [](const TPlanRecord& p, int a, int b) { return p.CreditorPayment(a) < p.CreditorPayment(b); });
}

void SortByStrategy(TPlanRecord& plan, int strategy)
{
    switch (strategy) {
    case StrategyApr:
        SortByApr(plan);
        break;
    case StrategyQuickElimination:
        SortByPayoffSpeed(plan);
        break;
    case StrategyLowestBalance:
        SortByLowestBalance(plan);
        break;
    case StrategyHighestBalance:
        SortByHighestBalance(plan);
        break;
    case StrategyLowestPayment:
        SortByLowestPayment(plan);
        break;
    case StrategyHighestPayment:
        SortByHighestPayment(plan);
        break;
    default: // Custom Arrangement and unknown values keep the user's order
        break;
    }
}

} // namespace km
