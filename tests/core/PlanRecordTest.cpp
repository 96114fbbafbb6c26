/*
 * Checks how a TPlan is packed into its fixed-size TPlanRecord and unpacked again. Each field must
 * land at its byte offset, names are cut to 12 bytes, and numbers are rounded to six-byte reals.
 * An overflow must leave the record as it was. The tests also cover ClearLeftoverBytes,
 * ClearPlanRecord, and the defaults a new plan takes from today's date.
 */
#include "planner/core/PlanRecord.h"
#include "common/Dates.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace km;

namespace {

// Two creditors; the second has a name longer than 12 bytes that holds a non-ASCII byte, so
// packing must cut by bytes.
TPlan SamplePlan()
{
    TPlan plan;
    plan.CreditorCount = 2;
    plan.StartMonth = 7;
    plan.StartYear = 2004;
    plan.PayoffStrategy = 3;
    plan.PledgeMoney = 125.5;
    plan.PlanType = 1;
    plan.CreditorNames[1] = "Visa";
    plan.CreditorApr[1] = 18.9;
    plan.CreditorBalance[1] = 1234.56;
    plan.CreditorPayment[1] = 50;
    plan.CreditorMinPayment[1] = 35;
    plan.CreditorPaymentRatio[1] = 50 / 1234.56;
    plan.CreditorType[1] = 1;
    plan.CreditorNames[2] = "Car loan\xE9 too long";
    plan.CreditorApr[2] = 7.25;
    plan.CreditorBalance[2] = 9000;
    plan.CreditorPayment[2] = 300;
    plan.CreditorMinPayment[2] = 300;
    plan.CreditorPaymentRatio[2] = 300.0 / 9000;
    plan.CreditorType[2] = 2;
    return plan;
}

TEST(PlanRecord, PackPutsEveryFieldAtItsOffset)
{
    TPlan plan = SamplePlan();
    plan.PackPlanRecord();
    const auto& b = plan.PlanRecord.Bytes;
    EXPECT_EQ(b[0], 7);
    // The year is stored low byte first, at offsets 1 and 2.
    EXPECT_EQ(b[1], 2004 & 0xFF);
    EXPECT_EQ(b[2], 2004 >> 8);
    EXPECT_EQ(b[5], 3);
    EXPECT_EQ(b[12], 1);
    EXPECT_EQ(b[13], 2);
    EXPECT_EQ(std::memcmp(&b[17], "v20", 3), 0);
    EXPECT_EQ(b[20], 4);
    EXPECT_EQ(std::memcmp(&b[21], "Visa", 4), 0);
    // The length byte becomes 12, the cut length, not the full length of the name.
    EXPECT_EQ(b[33], 12) << "second name cut to 12 characters";
    // Twelve bytes in all, counting 0xE9 as one byte.
    EXPECT_EQ(std::memcmp(&b[34], "Car loan\xE9 to", 12), 0);
    // APR of slot 1 is 18.9 as stored bytes.
    const std::uint8_t apr[] = { 0x85, 0x33, 0x33, 0x33, 0x33, 0x17 };
    // Slot 1's APR starts at 410 = 20 + 13 * 30, right after the thirty name slots.
    EXPECT_EQ(std::memcmp(&b[410], apr, 6), 0);
    const std::uint8_t thirtyFive[] = { 0x86, 0, 0, 0, 0, 0x0C };
    // 950 = 410 + 3 * 180 is the fourth array, minimum payment, for slot 1.
    EXPECT_EQ(std::memcmp(&b[950], thirtyFive, 6), 0);
    // Type bytes start at 1310 = 410 + 5 * 180, one byte per slot.
    EXPECT_EQ(b[1310], 1);
    EXPECT_EQ(b[1311], 2);
}

TEST(PlanRecord, RoundTripRoundsToReal6Precision)
{
    TPlan plan = SamplePlan();
    plan.PackPlanRecord();
    TPlan back;
    back.PlanRecord = plan.PlanRecord;
    back.UnpackPlanRecord();
    EXPECT_EQ(back.CreditorCount, 2);
    EXPECT_EQ(back.StartMonth, 7);
    EXPECT_EQ(back.StartYear, 2004);
    EXPECT_EQ(back.PayoffStrategy, 3);
    // 125.5 is exact in a six-byte real, but 18.9 is not, so 18.9 comes back as
    // RoundToReal6(18.9).
    EXPECT_EQ(back.PledgeMoney, 125.5);
    EXPECT_EQ(back.PlanType, 1);
    EXPECT_EQ(back.CreditorNames[1], "Visa");
    EXPECT_EQ(back.CreditorNames[2], "Car loan\xE9 to");
    EXPECT_EQ(back.CreditorApr[1], RoundToReal6(18.9));
    EXPECT_NE(back.CreditorApr[1], 18.9);
    EXPECT_EQ(back.CreditorPaymentRatio[1], RoundToReal6(50 / 1234.56));
    EXPECT_EQ(back.CreditorType[2], 2);
    // A second trip changes nothing.
    TPlanRecord first = back.PlanRecord;
    back.PackPlanRecord();
    EXPECT_EQ(back.PlanRecord, first);
}

TEST(PlanRecord, PackKeepsBytesAfterAShorterName)
{
    TPlan plan = SamplePlan();
    // ClearPlanRecord fills the name slots with spaces; packing Visa writes length 4 and four
    // characters and leaves the eight spaces after them.
    ClearPlanRecord(plan.PlanRecord);
    plan.PackPlanRecord();
    EXPECT_EQ(plan.PlanRecord.Bytes[20], 4);
    EXPECT_EQ(std::memcmp(&plan.PlanRecord.Bytes[25], "        ", 8), 0);
}

TEST(PlanRecord, OverflowLeavesTheRecordAsItWas)
{
    TPlan plan = SamplePlan();
    plan.PackPlanRecord();
    const TPlanRecord before = plan.PlanRecord;
    plan.StartMonth = 9;
    // Slot 30 lies above the count of 2, yet its value still makes packing throw; the month change
    // made before it must not be stored either.
    plan.CreditorBalance[30] = 1e300;
    EXPECT_THROW(plan.PackPlanRecord(), Real6Overflow);
    EXPECT_EQ(plan.PlanRecord, before);
    // 1e39 does not fit a six-byte real, and the setter throws without changing any byte.
    EXPECT_THROW(plan.PlanRecord.SetCreditorApr(3, 1e39), Real6Overflow);
    EXPECT_EQ(plan.PlanRecord, before);
}

TEST(PlanRecord, LongNameLengthByteReadsTwelveCharacters)
{
    TPlanRecord r;
    ClearPlanRecord(r);
    const std::size_t at = TPlanRecord::kNames + 13 * 4;
    // A length byte above 12 is read as 12.
    r.Bytes[at] = 200;
    std::memcpy(&r.Bytes[at + 1], "ABCDEFGHIJKL", 12);
    EXPECT_EQ(r.CreditorName(5), "ABCDEFGHIJKL");
    // Slots run from 1 to 30, and anything outside that range throws.
    EXPECT_THROW(r.CreditorName(0), std::out_of_range);
    EXPECT_THROW(r.CreditorApr(31), std::out_of_range);
}

TEST(PlanRecord, ClearLeftoverBytesKeepsEveryFieldInUse)
{
    TPlanRecord r;
    r.Bytes.fill(0xAB);
    r.SetCreditorCount(2);
    r.SetCreditorName(1, "Abc");
    const std::size_t second = TPlanRecord::kNames + 13;
    r.Bytes[second] = 200; // read as its first 12 characters
    TPlanRecord cleared = r;
    ClearLeftoverBytes(cleared);

    // Kept: the header, slot 2 whole, slot 1 but for the 9 bytes after "Abc".
    std::string wrong;
    for (std::size_t at = 0; at < kPlanRecordSize; ++at) {
        const bool nameSlot = at >= TPlanRecord::kNames && at < TPlanRecord::kApr;
        // Maps each offset to its slot, with 0 for the header. For example, offset kApr + 187
        // gives 187 % 180 / 6 + 1 = 2, the balance of slot 2. Type bytes follow one per slot from
        // kType.
        const std::size_t slot = nameSlot ? (at - TPlanRecord::kNames) / 13 + 1
            : at < TPlanRecord::kApr      ? 0 // header
            : at < TPlanRecord::kType     ? (at - TPlanRecord::kApr) % 180 / 6 + 1
                                          : at - TPlanRecord::kType + 1;
        const bool kept
            = slot == 0 || slot == 2 || (slot == 1 && (!nameSlot || at <= TPlanRecord::kNames + 3));
        // Collects every wrong offset, so a failure lists them all at once.
        if (cleared.Bytes[at] != (kept ? r.Bytes[at] : 0))
            wrong += " " + std::to_string(at);
    }
    EXPECT_EQ(wrong, "") << "bytes at these offsets";
}

TEST(PlanRecord, ClearPlanRecordIsABlankTaggedPlan)
{
    TPlanRecord r;
    r.Bytes.fill(0xAB);
    ClearPlanRecord(r);
    // Even after the 0xAB fill, clearing sets the version tag, zero numbers and twelve spaces in
    // every name slot.
    EXPECT_TRUE(r.HasVersionTag());
    EXPECT_EQ(r.StartYear(), 0);
    EXPECT_EQ(r.CreditorCount(), 0);
    for (int slot = 1; slot <= 30; ++slot) {
        EXPECT_EQ(r.CreditorName(slot), std::string(12, ' '));
        EXPECT_EQ(r.CreditorBalance(slot), 0.0);
        EXPECT_EQ(r.CreditorType(slot), 0);
    }
}

TEST(PlanRecord, NewPlanDefaultsKeepTypes)
{
    // Fixes today's date so the start month and year are known, and resets it with an empty
    // function right after.
    SetTodayForTesting([] { return Date { 2003, 11, 5 }; });
    TPlan plan = SamplePlan();
    plan.PlanFileName = "/home/u/plan.kwf";
    plan.SetNewPlanDefaults();
    SetTodayForTesting({});
    // A new plan drops its file name.
    EXPECT_TRUE(plan.PlanFileName.empty());
    EXPECT_EQ(plan.CreditorCount, 0);
    EXPECT_EQ(plan.StartMonth, 11);
    EXPECT_EQ(plan.StartYear, 2003);
    EXPECT_EQ(plan.PayoffStrategy, 0);
    EXPECT_EQ(plan.PledgeMoney, 0.0);
    EXPECT_EQ(plan.PlanType, 0);
    EXPECT_TRUE(plan.CreditorNames[1].empty());
    EXPECT_EQ(plan.CreditorBalance[2], 0.0);
    EXPECT_EQ(plan.CreditorType[2], 2) << "types are left as they were";
}

} // namespace
