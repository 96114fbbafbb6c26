// The plan record (the whole content of a .kwf plan document, and the form in
// which a plan is sorted and handed to the screens) and the main window's
// in-memory plan that is packed into it.
#pragma once

#include "planner/core/Real6.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace km {

constexpr int kMaxCreditors = 30;
constexpr std::size_t kMaxCreditorName = 12;
constexpr std::size_t kPlanRecordSize = 1340;
/// The largest pledge money the program takes anywhere: the pledge prompt's limit.
constexpr double kMaxPledgeMoney = 2147483647;

/// A pledge as the program keeps it: held within 0..kMaxPledgeMoney (not a
/// number gives 0). A whole amount in that range comes back unchanged.
double HeldPledgeMoney(double pledge) noexcept;

/// The packed 1340-byte little-endian plan record. Slots are numbered 1..30;
/// a slot outside that range throws std::out_of_range. Real6 getters give the
/// exact stored value; Real6 setters round and throw Real6Overflow (leaving the
/// field as it was) when the value does not fit.
struct TPlanRecord {
    // Byte offsets of the fields.
    static constexpr std::size_t kStartMonth = 0;
    static constexpr std::size_t kStartYear = 1;
    static constexpr std::size_t kPayoffStrategy = 5;
    static constexpr std::size_t kPledgeMoney = 6;
    static constexpr std::size_t kPlanType = 12;
    static constexpr std::size_t kCreditorCount = 13;
    static constexpr std::size_t kVersionTag = 17;
    static constexpr std::size_t kNames = 20;
    static constexpr std::size_t kApr = 410;
    static constexpr std::size_t kBalance = 590;
    static constexpr std::size_t kPayment = 770;
    static constexpr std::size_t kMinPayment = 950;
    static constexpr std::size_t kPaymentRatio = 1130;
    static constexpr std::size_t kType = 1310;
    static constexpr std::size_t kNameSlotSize = 13;

    std::array<std::uint8_t, kPlanRecordSize> Bytes {};

    bool operator==(const TPlanRecord&) const = default;

    // Header.
    std::uint8_t StartMonth() const { return Bytes[kStartMonth]; }
    void SetStartMonth(std::uint8_t month) { Bytes[kStartMonth] = month; }
    std::int32_t StartYear() const { return GetInt32(kStartYear); }
    void SetStartYear(std::int32_t year) { SetInt32(kStartYear, year); }
    std::uint8_t PayoffStrategy() const { return Bytes[kPayoffStrategy]; }
    void SetPayoffStrategy(std::uint8_t strategy) { Bytes[kPayoffStrategy] = strategy; }
    double PledgeMoney() const { return Real6ToDouble(&Bytes[kPledgeMoney]); }
    void SetPledgeMoney(double value) { DoubleToReal6(value, &Bytes[kPledgeMoney]); }
    std::uint8_t PlanType() const { return Bytes[kPlanType]; }
    void SetPlanType(std::uint8_t type) { Bytes[kPlanType] = type; }
    /// The count as stored (a record read from a document always holds 0..30).
    std::int32_t CreditorCount() const { return GetInt32(kCreditorCount); }
    void SetCreditorCount(std::int32_t count) { SetInt32(kCreditorCount, count); }
    /// True when bytes 17..19 hold "v20".
    bool HasVersionTag() const;
    void SetVersionTag();

    // Creditor slots 1..30.
    /// The name's Windows-1252 bytes; a length byte above 12 gives the first 12.
    std::string CreditorName(int slot) const;
    /// Stores the length byte and at most 12 bytes of the name; the slot's
    /// bytes after the name keep their content.
    void SetCreditorName(int slot, std::string_view name);
    double CreditorApr(int slot) const { return Real6ToDouble(&Bytes[Real6Offset(kApr, slot)]); }
    void SetCreditorApr(int slot, double v) { DoubleToReal6(v, &Bytes[Real6Offset(kApr, slot)]); }
    double CreditorBalance(int slot) const { return Real6ToDouble(&Bytes[Real6Offset(kBalance, slot)]); }
    void SetCreditorBalance(int slot, double v) { DoubleToReal6(v, &Bytes[Real6Offset(kBalance, slot)]); }
    double CreditorPayment(int slot) const { return Real6ToDouble(&Bytes[Real6Offset(kPayment, slot)]); }
    void SetCreditorPayment(int slot, double v) { DoubleToReal6(v, &Bytes[Real6Offset(kPayment, slot)]); }
    double CreditorMinPayment(int slot) const
    {
        return Real6ToDouble(&Bytes[Real6Offset(kMinPayment, slot)]);
    }
    void SetCreditorMinPayment(int slot, double v)
    {
        DoubleToReal6(v, &Bytes[Real6Offset(kMinPayment, slot)]);
    }
    double CreditorPaymentRatio(int slot) const
    {
        return Real6ToDouble(&Bytes[Real6Offset(kPaymentRatio, slot)]);
    }
    void SetCreditorPaymentRatio(int slot, double v)
    {
        DoubleToReal6(v, &Bytes[Real6Offset(kPaymentRatio, slot)]);
    }
    std::uint8_t CreditorType(int slot) const { return Bytes[kType + SlotIndex(slot)]; }
    void SetCreditorType(int slot, std::uint8_t type) { Bytes[kType + SlotIndex(slot)] = type; }

    /// Slot index 0..29 of slot 1..30; throws std::out_of_range otherwise.
    static std::size_t SlotIndex(int slot);
    static std::size_t Real6Offset(std::size_t field, int slot) { return field + 6 * SlotIndex(slot); }

private:
    std::int32_t GetInt32(std::size_t at) const;
    void SetInt32(std::size_t at, std::int32_t value);
};

static_assert(sizeof(TPlanRecord) == kPlanRecordSize);

/// A blank plan: every number 0 (year and count too), tag "v20", every name
/// slot 12 blanks with length 12, every type 0.
void ClearPlanRecord(TPlanRecord& record);

/// Zeroes what a reader of the record never takes: in each slot up to the
/// count the name slot's bytes after the name, and every byte of the slots
/// above it. Header and the fields of the slots in use stay as they are.
void ClearLeftoverBytes(TPlanRecord& record);

/// The main window's plan in memory. Arrays are indexed 1..30 (index 0 unused).
struct TPlan {
    int CreditorCount = 0;
    int StartMonth = 1;
    int StartYear = 0;
    std::uint8_t PayoffStrategy = 0;
    double PledgeMoney = 0.0;
    std::uint8_t PlanType = 0; // 0 Immediate, 1 Deferred
    std::array<std::string, kMaxCreditors + 1> CreditorNames {}; // Windows-1252, at most 12
    std::array<double, kMaxCreditors + 1> CreditorApr {};
    std::array<double, kMaxCreditors + 1> CreditorBalance {};
    std::array<double, kMaxCreditors + 1> CreditorPayment {};
    std::array<double, kMaxCreditors + 1> CreditorMinPayment {};
    std::array<double, kMaxCreditors + 1> CreditorPaymentRatio {};
    std::array<std::uint8_t, kMaxCreditors + 1> CreditorType {}; // 1 Credit Card, 2 Loan/Mortgage
    bool PlanModified = false;
    std::string PlanFileName; // path in the file system's bytes; empty when never saved or opened
    TPlanRecord PlanRecord;

    /// Plan -> PlanRecord (tag "v20", header, all 30 slots). Throws
    /// Real6Overflow when an amount does not fit; PlanRecord is then unchanged.
    void PackPlanRecord();
    /// PlanRecord -> plan, all 30 slots, Real6 values exactly. A count outside
    /// 0..30 (only possible for a record not read from a document) is limited.
    void UnpackPlanRecord();
    /// PlanRecord := a blank plan (see the free ClearPlanRecord).
    void ClearPlanRecord();
    /// Every name empty and every amount 0; types are left as they are.
    void ClearCreditorArrays();
    /// New plan: no file, no creditors, this month and year, strategy 0,
    /// pledge 0, Immediate, arrays cleared.
    void SetNewPlanDefaults();
};

} // namespace km
