// The preference file's six bytes, as the program writes them and both the
// program and the report library read them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace km {

inline constexpr const char* kPreferenceFileName = "korvimvn.prf";
inline constexpr const char* kPreferenceBackupName = "korvimvn.~pr";
inline constexpr std::size_t kPreferenceFileSize = 6;

/// The whole content of the preference file, byte for byte.
struct TPreferenceRecord {
    std::uint8_t Reserved = 0; // written as 0, ignored on reading
    std::uint8_t BgScheme = 0; // 0 None, 1..7 a colour scheme, 99 by colour depth; else None
    std::uint8_t CurrencyChoice = 0; // 1 pound sign, else dollar sign
    std::uint8_t ReportShading = 1; // 0 none, 1 light green, 2 light gray
    std::uint8_t ReportCentered = 0; // 1 centred titles, else left
    std::uint8_t MinPaymentAllowed = 35; // 15..35 from the menu; any other value is used as it is

    bool operator==(const TPreferenceRecord&) const = default;
};

static_assert(sizeof(TPreferenceRecord) == kPreferenceFileSize);

/// The record held in exactly six bytes, in file order.
constexpr TPreferenceRecord ParsePreferenceBytes(std::span<const std::uint8_t, kPreferenceFileSize> bytes)
{
    TPreferenceRecord p;
    p.Reserved = bytes[0];
    p.BgScheme = bytes[1];
    p.CurrencyChoice = bytes[2];
    p.ReportShading = bytes[3];
    p.ReportCentered = bytes[4];
    p.MinPaymentAllowed = bytes[5];
    return p;
}

/// The six bytes written for a record; the reserved byte is always 0.
constexpr std::array<std::uint8_t, kPreferenceFileSize> PreferenceBytes(const TPreferenceRecord& p)
{
    return { 0, p.BgScheme, p.CurrencyChoice, p.ReportShading, p.ReportCentered, p.MinPaymentAllowed };
}

} // namespace km
