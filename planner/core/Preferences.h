// The preference file korvimvn.prf: six bytes in the program folder, read once
// at start-up and rewritten whenever a preference changes.
#pragma once

#include "common/PreferenceRecord.h"

#include <cstdint>
#include <string>

namespace km {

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
