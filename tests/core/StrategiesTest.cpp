/*
 * Checks that SortByStrategy reorders a plan record's creditor rows as each strategy promises. It
 * uses a three-debt example worked by hand for every strategy, the strategy name tables, and the
 * row swap that must carry each per-creditor field. It also runs randomized plans in which each
 * sorting strategy must match a std::stable_sort by a reference ordering. RecordOf builds records
 * from Debt lists, Order reads the names back in slot order, and kSorts pairs each sorting
 * strategy with its reference comparison. Custom, out-of-range strategies and plans with fewer
 * than two creditors must come back byte for byte.
 */
#include "planner/core/Strategies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace km;

namespace {

// One creditor's inputs for RecordOf; minimum payment and type are derived from the slot instead.
struct Debt {
    std::string Name;
    double Apr, Balance, Payment;
};

// Fills slots from 1 after clearing the record, so slots past the list keep what ClearPlanRecord
// leaves; the ratio is Payment/Balance or 0 for a zero balance, e.g. 50/1000 = 0.05, and minimum
// payment (slot*5) and type (2,1,2… by parity) make every row differ in fields the sorts never key
// on.
TPlanRecord RecordOf(const std::vector<Debt>& debts)
{
    TPlanRecord r;
    ClearPlanRecord(r);
    r.SetStartMonth(4);
    r.SetStartYear(2006);
    r.SetPayoffStrategy(1);
    r.SetCreditorCount(std::int32_t(debts.size()));
    for (int slot = 1; slot <= int(debts.size()); ++slot) {
        const Debt& d = debts[std::size_t(slot - 1)];
        r.SetCreditorName(slot, d.Name);
        r.SetCreditorApr(slot, d.Apr);
        r.SetCreditorBalance(slot, d.Balance);
        r.SetCreditorPayment(slot, d.Payment);
        r.SetCreditorMinPayment(slot, slot * 5.0);
        r.SetCreditorPaymentRatio(slot, d.Balance > 0 ? d.Payment / d.Balance : 0);
        r.SetCreditorType(slot, std::uint8_t(slot % 2 + 1));
    }
    return r;
}

// Concatenates the names of slots 1..CreditorCount, so single-letter names spell the order; a
// count of zero or less gives an empty string.
std::string Order(const TPlanRecord& r)
{
    std::string s;
    for (int slot = 1; slot <= r.CreditorCount(); ++slot)
        s += r.CreditorName(slot);
    return s;
}

TEST(Strategies, WorkedExampleUnderAllSeven)
{
    const std::vector<Debt> abc = { { "A", 18, 1000, 50 }, { "B", 18, 500, 50 }, { "C", 21, 2000, 60 } };
    // Indexed by strategy number: C leads by APR 21 and the A/B tie at 18 goes to B's larger ratio
    // 0.1 over 0.05 (CBA); index 2 keeps entry order; at index 5 payments tie at 50 and B again
    // wins on ratio (BAC).
    const char* expected[kStrategyCount] = { "CBA", "BAC", "ABC", "BAC", "CAB", "BAC", "CBA" };
    for (int s = 0; s < kStrategyCount; ++s) {
        TPlanRecord r = RecordOf(abc);
        SortByStrategy(r, s);
        EXPECT_EQ(Order(r), expected[s]) << StrategyListNames[std::size_t(s)];
    }
}

TEST(Strategies, Names)
{
    // Only index 2 may differ between the two tables, where the short form is one character
    // shorter.
    EXPECT_EQ(StrategyNames[2], "Custom Arrangemen");
    EXPECT_EQ(StrategyListNames[2], "Custom Arrangement");
    for (int s = 0; s < kStrategyCount; ++s) {
        if (s == 2)
            continue;
        EXPECT_EQ(StrategyNames[std::size_t(s)], StrategyListNames[std::size_t(s)]);
    }
}

TEST(Strategies, SwapCarriesEveryFieldButTheBytesAfterTheName)
{
    TPlanRecord r = RecordOf({ { "Longer name", 1, 2, 3 }, { "X", 4, 5, 6 } });
    const std::size_t tail1 = TPlanRecord::kNames + 12; // last byte of slot 1's name field
    // Marking a byte that lies past the end of both names shows whether the swap moves whole name
    // fields or only the names.
    r.Bytes[tail1] = 0x77;
    const TPlanRecord before = r;
    SwapCreditorRows(r, 2);
    EXPECT_EQ(r.CreditorName(1), "X");
    EXPECT_EQ(r.CreditorName(2), "Longer name");
    EXPECT_EQ(r.Bytes[tail1], 0x77) << "bytes after a name stay in their slot";
    // The test treats each numeric field as consecutive 6-byte entries, slot 1 at field+0..5 and
    // slot 2 at field+6..11, which must trade places exactly.
    for (std::size_t field : { TPlanRecord::kApr, TPlanRecord::kBalance, TPlanRecord::kPayment,
             TPlanRecord::kMinPayment, TPlanRecord::kPaymentRatio })
        for (std::size_t k = 0; k < 6; ++k) {
            EXPECT_EQ(r.Bytes[field + k], before.Bytes[field + 6 + k]);
            EXPECT_EQ(r.Bytes[field + 6 + k], before.Bytes[field + k]);
        }
    EXPECT_EQ(r.CreditorType(1), before.CreditorType(2));
    EXPECT_EQ(r.CreditorType(2), before.CreditorType(1));
    // SwapCreditorRows(r, n) exchanges rows n-1 and n, so n = 1 has no row above it; 31 is
    // rejected as well.
    EXPECT_THROW(SwapCreditorRows(r, 1), std::out_of_range);
    EXPECT_THROW(SwapCreditorRows(r, 31), std::out_of_range);
}

// The order each strategy promises, as a strict "comes first" test.
using Before = bool (*)(const TPlanRecord&, int, int);
// Higher APR first, equal APRs by higher payment ratio; a full tie returns false so stable_sort
// keeps entry order.
bool AprFirst(const TPlanRecord& r, int a, int b)
{
    if (r.CreditorApr(a) != r.CreditorApr(b))
        return r.CreditorApr(a) > r.CreditorApr(b);
    return r.CreditorPaymentRatio(a) > r.CreditorPaymentRatio(b);
}
// Higher payment ratio first with no tie-break.
bool RatioFirst(const TPlanRecord& r, int a, int b)
{
    return r.CreditorPaymentRatio(a) > r.CreditorPaymentRatio(b);
}
// Orders by a double accessor, ascending when Low and descending otherwise, and defers to Then on
// equal keys; e.g. lowest balance puts 500 before 1000 and settles two 1000s by ratio.
template <double (TPlanRecord::*Key)(int) const, bool Low, Before Then>
bool KeyFirst(const TPlanRecord& r, int a, int b)
{
    if ((r.*Key)(a) != (r.*Key)(b))
        return Low ? (r.*Key)(a) < (r.*Key)(b) : (r.*Key)(a) > (r.*Key)(b);
    return Then(r, a, b);
}

struct SortCase {
    int Strategy;
    Before Order;
};
// Custom has no entry because it must not reorder anything.
const SortCase kSorts[] = {
    { StrategyApr, AprFirst },
    { StrategyQuickElimination, RatioFirst },
    { StrategyLowestBalance, KeyFirst<&TPlanRecord::CreditorBalance, true, RatioFirst> },
    { StrategyHighestBalance, KeyFirst<&TPlanRecord::CreditorBalance, false, AprFirst> },
    { StrategyLowestPayment, KeyFirst<&TPlanRecord::CreditorPayment, true, RatioFirst> },
    { StrategyHighestPayment, KeyFirst<&TPlanRecord::CreditorPayment, false, AprFirst> },
};

// Random plans with many ties (few distinct values) and leftovers above the count.
TPlanRecord RandomRecord(std::mt19937& rng, int count)
{
    // Always fills every slot with names a, b, c… before lowering the count, so slots above the
    // count hold data the sorts must leave alone; balances take four values (0 to 1500 by 500),
    // APRs and payments three each, so ties are frequent and zero balances give ratio 0.
    std::vector<Debt> debts;
    for (int i = 0; i < kMaxCreditors; ++i) {
        const double balance = double(rng() % 4) * 500;
        debts.push_back(
            { std::string(1, char('a' + i)), double(rng() % 3) * 6 + 0.1, balance, double(rng() % 3) * 25 });
    }
    TPlanRecord r = RecordOf(debts);
    r.SetCreditorCount(count);
    return r;
}

TEST(Strategies, EachSortIsAStableSortByItsOrderAndTouchesNothingElse)
{
    std::mt19937 rng(20061);
    for (int round = 0; round < 200; ++round) {
        // Counts run from 0 to kMaxCreditors inclusive.
        const int count = int(rng() % (kMaxCreditors + 1));
        const TPlanRecord original = RandomRecord(rng, count);
        for (const SortCase& c : kSorts) {
            SCOPED_TRACE(
                testing::Message() << StrategyListNames[std::size_t(c.Strategy)] << ", count " << count);
            TPlanRecord sorted = original;
            SortByStrategy(sorted, c.Strategy);

            // The expected order stable-sorts slot numbers 1..count with the reference comparison
            // over the unsorted record.
            std::vector<int> slots(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i)
                slots[std::size_t(i)] = i + 1;
            std::stable_sort(
                slots.begin(), slots.end(), [&](int a, int b) { return c.Order(original, a, b); });
            std::string expected;
            for (int slot : slots)
                expected += original.CreditorName(slot);
            ASSERT_EQ(Order(sorted), expected);

            // Header and slots above the count stay byte for byte.
            for (std::size_t at = 0; at < TPlanRecord::kNames; ++at)
                ASSERT_EQ(sorted.Bytes[at], original.Bytes[at]);
            // Only name, balance and type are compared in the upper slots.
            for (int slot = count + 1; slot <= kMaxCreditors; ++slot) {
                ASSERT_EQ(sorted.CreditorName(slot), original.CreditorName(slot));
                ASSERT_EQ(sorted.CreditorBalance(slot), original.CreditorBalance(slot));
                ASSERT_EQ(sorted.CreditorType(slot), original.CreditorType(slot));
            }

            // A second sort must change nothing, which also confirms that tied rows keep their
            // order.
            TPlanRecord twice = sorted;
            SortByStrategy(twice, c.Strategy);
            ASSERT_EQ(twice, sorted) << "sorting twice equals sorting once";
        }
    }
}

TEST(Strategies, CustomUnknownAndShortPlansAreLeftByteForByte)
{
    std::mt19937 rng(7);
    const TPlanRecord many = RandomRecord(rng, 12);
    // StrategyCustom and out-of-range numbers such as 7, -1 and 255 must leave the record
    // untouched.
    for (int strategy : { int(StrategyCustom), 7, -1, 255 }) {
        TPlanRecord r = many;
        SortByStrategy(r, strategy);
        EXPECT_EQ(r, many) << strategy;
    }
    // Negative, zero and single-creditor counts leave nothing to reorder under any strategy.
    for (std::int32_t count : { -5, 0, 1 }) {
        const TPlanRecord few = RandomRecord(rng, count);
        for (int strategy = 0; strategy < kStrategyCount; ++strategy) {
            TPlanRecord r = few;
            SortByStrategy(r, strategy);
            EXPECT_EQ(r, few) << count << " " << strategy;
        }
    }
}

TEST(Strategies, ZeroBalanceComesLastUnderQuickElimination)
{
    // Ratios are M 10/100 = 0.1 and S 10/10000 = 0.001, while Z's zero balance gives it ratio 0
    // from RecordOf, so Z comes last despite the highest APR.
    TPlanRecord r = RecordOf({ { "Z", 30, 0, 50 }, { "S", 5, 10000, 10 }, { "M", 10, 100, 10 } });
    SortByPayoffSpeed(r);
    EXPECT_EQ(Order(r), "MSZ");
}

} // namespace
