// The preference file korvimvn.prf: six bytes in the program folder, read once
// at start-up and rewritten whenever a preference changes.
#pragma once

#include <cstdint>
#include <string>

namespace km {

inline constexpr const char* kPreferenceFileName = "korvimvn.prf";
inline constexpr const char* kPreferenceBackupName = "korvimvn.~pr";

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

static_assert(sizeof(TPreferenceRecord) == 6);

/// The preferences in memory: always what the next save writes.
TPreferenceRecord& Preferences();

/// Reads folder + "korvimvn.prf" (folder ends with "/"). A missing file gives
/// the defaults, which are then written; a file of another size is set aside
/// as korvimvn.~pr (an older backup deleted first) and replaced by the
/// defaults. A file that exists but cannot be read gives the defaults and is
/// left alone. Never throws; *note (when given) receives a text about any
/// read or write that failed, else empty.
TPreferenceRecord LoadPreferences(const std::string& folder, std::string* note = nullptr);

/// Writes the six bytes to folder + "korvimvn.prf" (atomically, so that the
/// report library never reads half a file). Returns an empty text on success,
/// else the reason (UTF-8); the old file is then as it was.
std::string SavePreferences(const std::string& folder, const TPreferenceRecord& preferences);

/// A colour as 0xRRGGBB.
using KRgb = std::uint32_t;
constexpr KRgb MakeRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return (KRgb(red) << 16) | (KRgb(green) << 8) | KRgb(blue);
}

/// What scheme 0 ("None") shows: Windows' classic desktop colour stands in
/// for the desktop background, the same in every window.
inline constexpr KRgb kDesktopBackground = MakeRgb(58, 110, 165);

/// The background colour of a scheme: desktopColor for 0 (None), the scheme's
/// colour for 1..7, fallback for any other value.
KRgb BgSchemeColor(std::uint8_t scheme, KRgb fallback, KRgb desktopColor);

} // namespace km
