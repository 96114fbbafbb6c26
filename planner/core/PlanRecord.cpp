/*
 * Maps a plan onto a fixed 1340-byte little-endian record and back. Every slot accessor computes
 * its offset through SlotIndex, which throws for slots outside 1..30 before any byte is touched.
 * TPlan::PackPlanRecord writes the header and all 30 slots into a copy and commits it only when
 * every setter succeeds; UnpackPlanRecord reads them back. ClearPlanRecord gives a blank record,
 * and ClearLeftoverBytes zeroes the bytes no reader takes before a record is saved.
 */
#include "planner/core/PlanRecord.h"

#include "common/Dates.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace km {

double HeldPledgeMoney(double pledge) noexcept
{
    // Written as !(pledge > 0) so that NaN fails the test along with 0 and negatives: -5 and NaN
    // give 0, 3e9 gives kMaxPledgeMoney, and 150 stays 150.
    if (!(pledge > 0))
        return 0;
    return std::min(pledge, kMaxPledgeMoney);
}

bool TPlanRecord::HasVersionTag() const
{
    return Bytes[kVersionTag] == 'v' && Bytes[kVersionTag + 1] == '2' && Bytes[kVersionTag + 2] == '0';
}

void TPlanRecord::SetVersionTag()
{
    Bytes[kVersionTag] = 'v';
    Bytes[kVersionTag + 1] = '2';
    Bytes[kVersionTag + 2] = '0';
}

std::size_t TPlanRecord::SlotIndex(int slot)
{
    if (slot < 1 || slot > kMaxCreditors)
        throw std::out_of_range("creditor slot " + std::to_string(slot) + " outside 1..30");
    return std::size_t(slot - 1);
}

std::string TPlanRecord::CreditorName(int slot) const
{
    // Slot 30 starts at 20 + 13 * 29 = 397 and ends at 409, just before kApr at 410.
    const std::size_t at = kNames + kNameSlotSize * SlotIndex(slot);
    // A corrupt length byte above 12 is limited, so the read never runs into the next slot.
    const std::size_t length = std::min<std::size_t>(Bytes[at], kMaxCreditorName);
    return std::string(reinterpret_cast<const char*>(&Bytes[at + 1]), length);
}

void TPlanRecord::SetCreditorName(int slot, std::string_view name)
{
    const std::size_t at = kNames + kNameSlotSize * SlotIndex(slot);
    const std::size_t length = std::min(name.size(), kMaxCreditorName);
    Bytes[at] = std::uint8_t(length);
    // Bytes of the slot after the name keep their old content; ClearLeftoverBytes zeroes them
    // before a save.
    std::memcpy(&Bytes[at + 1], name.data(), length);
}

std::int32_t TPlanRecord::GetInt32(std::size_t at) const
{
    // Assembled in unsigned arithmetic. The conversion to int32 wraps, so the bytes FF FF FF FF
    // read as -1.
    const std::uint32_t v = std::uint32_t(Bytes[at]) | (std::uint32_t(Bytes[at + 1]) << 8)
        | (std::uint32_t(Bytes[at + 2]) << 16) | (std::uint32_t(Bytes[at + 3]) << 24);
    return std::int32_t(v);
}

void TPlanRecord::SetInt32(std::size_t at, std::int32_t value)
{
    // The inverse of GetInt32: -1 is stored as four 0xFF bytes.
    const auto v = std::uint32_t(value);
    Bytes[at] = std::uint8_t(v);
    Bytes[at + 1] = std::uint8_t(v >> 8);
    Bytes[at + 2] = std::uint8_t(v >> 16);
    Bytes[at + 3] = std::uint8_t(v >> 24);
}

void ClearPlanRecord(TPlanRecord& record)
{
    record.Bytes.fill(0);
    // The tag is set after the fill, because the fill also wipes bytes 17..19.
    record.SetVersionTag();
    for (int slot = 1; slot <= kMaxCreditors; ++slot) {
        const std::size_t at
            = TPlanRecord::kNames + TPlanRecord::kNameSlotSize * TPlanRecord::SlotIndex(slot);
        // Length 12 with twelve spaces, so a blank slot reads back as twelve spaces rather than an
        // empty name.
        record.Bytes[at] = kMaxCreditorName;
        std::memset(&record.Bytes[at + 1], ' ', kMaxCreditorName);
    }
}

void ClearLeftoverBytes(TPlanRecord& record)
{
    // The count as stored. A negative count clears every slot; one above 30 treats every slot as
    // used.
    const std::int32_t used = record.CreditorCount();
    for (int slot = 1; slot <= kMaxCreditors; ++slot) {
        const std::size_t i = TPlanRecord::SlotIndex(slot);
        std::uint8_t* name = &record.Bytes[TPlanRecord::kNames + TPlanRecord::kNameSlotSize * i];
        if (slot <= used) {
            const std::size_t length = std::min<std::size_t>(name[0], kMaxCreditorName);
            // For example, a name of length 5 zeroes the slot's last 7 bytes.
            std::memset(name + 1 + length, 0, kMaxCreditorName - length);
            continue;
        }
        // The whole 13-byte slot is zeroed, length byte included, so a reader gets an empty name.
        std::memset(name, 0, TPlanRecord::kNameSlotSize);
        for (const std::size_t field : { TPlanRecord::kApr, TPlanRecord::kBalance, TPlanRecord::kPayment,
                 TPlanRecord::kMinPayment, TPlanRecord::kPaymentRatio })
            std::memset(&record.Bytes[TPlanRecord::Real6Offset(field, slot)], 0, 6);
        record.Bytes[TPlanRecord::kType + i] = 0;
    }
}

void TPlan::PackPlanRecord()
{
    // Pack into a copy so that an overflow leaves the record as it was.
    TPlanRecord r = PlanRecord;
    r.SetVersionTag();
    // StartMonth is narrowed to one byte.
    r.SetStartMonth(std::uint8_t(StartMonth));
    r.SetStartYear(StartYear);
    r.SetPayoffStrategy(PayoffStrategy);
    r.SetPledgeMoney(PledgeMoney);
    r.SetPlanType(PlanType);
    r.SetCreditorCount(CreditorCount);
    // All 30 slots are written, not just CreditorCount of them. A name longer than 12 bytes is cut
    // by SetCreditorName.
    for (int i = 1; i <= kMaxCreditors; ++i) {
        r.SetCreditorName(i, CreditorNames[i]);
        r.SetCreditorApr(i, CreditorApr[i]);
        r.SetCreditorBalance(i, CreditorBalance[i]);
        r.SetCreditorPayment(i, CreditorPayment[i]);
        r.SetCreditorMinPayment(i, CreditorMinPayment[i]);
        r.SetCreditorPaymentRatio(i, CreditorPaymentRatio[i]);
        r.SetCreditorType(i, CreditorType[i]);
    }
    // Reached only when every setter above returned without throwing.
    PlanRecord = r;
}

void TPlan::UnpackPlanRecord()
{
    const TPlanRecord& r = PlanRecord;
    StartMonth = r.StartMonth();
    StartYear = r.StartYear();
    PayoffStrategy = r.PayoffStrategy();
    PledgeMoney = r.PledgeMoney();
    PlanType = r.PlanType();
    // A stored 45 gives 30 and -1 gives 0; the slot loop still reads all 30 slots.
    CreditorCount = std::clamp<std::int32_t>(r.CreditorCount(), 0, kMaxCreditors);
    for (int i = 1; i <= kMaxCreditors; ++i) {
        CreditorNames[i] = r.CreditorName(i);
        CreditorApr[i] = r.CreditorApr(i);
        CreditorBalance[i] = r.CreditorBalance(i);
        CreditorPayment[i] = r.CreditorPayment(i);
        CreditorMinPayment[i] = r.CreditorMinPayment(i);
        CreditorPaymentRatio[i] = r.CreditorPaymentRatio(i);
        CreditorType[i] = r.CreditorType(i);
    }
}

void TPlan::ClearPlanRecord()
{
    km::ClearPlanRecord(PlanRecord);
}

void TPlan::ClearCreditorArrays()
{
    // Index 0 is never touched.
    for (int i = 1; i <= kMaxCreditors; ++i) {
        CreditorNames[i].clear();
        CreditorApr[i] = 0.0;
        CreditorBalance[i] = 0.0;
        CreditorPayment[i] = 0.0;
        CreditorMinPayment[i] = 0.0;
        CreditorPaymentRatio[i] = 0.0;
    }
}

void TPlan::SetNewPlanDefaults()
{
    // PlanRecord is left as it is; it takes these values only at the next PackPlanRecord.
    PlanFileName.clear();
    CreditorCount = 0;
    StartMonth = CurrentMonth();
    StartYear = CurrentYear();
    PayoffStrategy = 0;
    PledgeMoney = 0.0;
    PlanType = 0;
    ClearCreditorArrays();
}

} // namespace km
