/*
 * Converts between Windows-1252 bytes and UTF-8 with a table for bytes 0x80..0x9F; every other
 * byte equals its code point. Decoding never fails, while encoding turns malformed UTF-8 and
 * characters outside the code page into '?'. Win1252Holds uses the same byte lookup as the
 * encoder.
 */
#include "common/Win1252.h"

#include <cstdint>

namespace km {

namespace {

    // Code points of bytes 0x80..0x9F; the five undefined bytes keep their value.
    constexpr char16_t kHigh[32] = {
        0x20AC,
        0x0081,
        0x201A,
        0x0192,
        0x201E,
        0x2026,
        0x2020,
        0x2021,
        0x02C6,
        0x2030,
        0x0160,
        0x2039,
        0x0152,
        0x008D,
        0x017D,
        0x008F,
        0x0090,
        0x2018,
        0x2019,
        0x201C,
        0x201D,
        0x2022,
        0x2013,
        0x2014,
        0x02DC,
        0x2122,
        0x0161,
        0x203A,
        0x0153,
        0x009D,
        0x017E,
        0x0178,
    };

    void AppendUtf8(std::string& out, std::uint32_t cp)
    {
        // Picks one to four bytes by the code point's range: 0x20AC gives E2 82 AC.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // The byte of a code point, or -1 when the code page has none.
    int ByteOf(std::uint32_t cp)
    {
        // ASCII and 0xA0..0xFF are their own bytes; anything else is looked up in the table, so a
        // C1 control kept there, such as 0x81, maps back to its byte.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
            return static_cast<int>(cp);
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == cp)
                return 0x80 + i;
        return -1;
    }

    char FromCodePoint(std::uint32_t cp)
    {
        const int b = ByteOf(cp);
        return b < 0 ? '?' : static_cast<char>(b);
    }

} // namespace

std::string Win1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        std::uint32_t cp = b;
        // Only 0x80..0x9F go through the table; all other bytes are already their code points.
        if (b >= 0x80 && b < 0xA0)
            cp = kHigh[b - 0x80];
        AppendUtf8(out, cp);
    }
    return out;
}

std::string Utf8ToWin1252(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp;
        std::size_t len;
        // The lead byte gives the sequence length and its payload bits; continuation bits are
        // added below.
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            // A stray continuation byte or a lead byte of 0xF8 and up gives one '?', and decoding
            // goes on at the next byte.
            out += '?';
            ++i;
            continue;
        }
        // A sequence cut short by the end of the text gives one '?' and ends the loop, dropping
        // its remaining bytes.
        if (i + len > s.size()) {
            out += '?';
            break;
        }
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // A bad continuation byte replaces only the lead byte; the scan restarts at the byte after
        // it, which may begin a sequence of its own.
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        out += FromCodePoint(cp);
        i += len;
    }
    return out;
}

bool Win1252Holds(char32_t codePoint) noexcept
{
    return ByteOf(codePoint) >= 0;
}

} // namespace km
