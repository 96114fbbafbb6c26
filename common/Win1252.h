// Windows-1252 text: the program's files and plan names are single-byte text
// in this code page; the screens work in UTF-8 (and QString).
#pragma once

#include <string>
#include <string_view>

namespace km {

/// Windows-1252 bytes to UTF-8. Bytes that code page leaves undefined map to
/// the C1 control of the same value, so every byte survives a round trip.
std::string Win1252ToUtf8(std::string_view bytes);
/// UTF-8 to Windows-1252 bytes; characters the code page lacks become '?'.
std::string Utf8ToWin1252(std::string_view utf8);
/// Whether the code page has a byte for this Unicode code point, i.e. whether
/// it survives Utf8ToWin1252 as itself rather than as '?'.
bool Win1252Holds(char32_t codePoint) noexcept;

} // namespace km
