/*
 * Converts between doubles and the six-byte real described in the header. Decoding puts back the
 * hidden leading one in front of the 39 fraction bits and scales by the exponent byte. Encoding
 * rounds the double's 53-bit significand to 40 bits, then packs the exponent, fraction and sign.
 * The throwing variants and RoundToReal6 are built on TryDoubleToReal6.
 */
#include "planner/core/Real6.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace km {

double Real6ToDouble(const std::uint8_t* b) noexcept
{
    const int e = b[0];
    if (e == 0)
        return 0.0;
    // The fraction is stored low byte first in b[1]..b[5]; bit 7 of b[5] is the sign.
    std::uint64_t fraction = (std::uint64_t(b[5] & 0x7F) << 32) | (std::uint64_t(b[4]) << 24)
        | (std::uint64_t(b[3]) << 16) | (std::uint64_t(b[2]) << 8) | std::uint64_t(b[1]);
    // 40 significant bits fit a double exactly, and 2^(e-129) is always a normal double.
    const double significand = double((std::uint64_t(1) << 39) | fraction);
    // The value is (2^39 + fraction) * 2^(e-168); for example e = 129 with fraction 0 gives 2^39 *
    // 2^-39 = 1.
    const double value = std::ldexp(significand, e - 129 - 39);
    return (b[5] & 0x80) ? -value : value;
}

bool TryDoubleToReal6(double x, std::uint8_t* out) noexcept
{
    if (!std::isfinite(x))
        return false;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const bool negative = (bits >> 63) != 0;
    const int biased = int((bits >> 52) & 0x7FF);
    if (biased == 0) {
        // Zero and subnormal doubles lie far below the smallest Real6.
        std::memset(out, 0, 6);
        return true;
    }
    int exponent = biased - 1023;
    // The 53-bit significand with its leading 1; keep 40 bits, adding the first dropped bit.
    std::uint64_t significand = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    // Adding 2^12 before dropping 13 bits rounds the magnitude to nearest, ties away from zero,
    // since the sign is kept apart.
    significand = (significand + (std::uint64_t(1) << 12)) >> 13;
    // Rounding up an all-ones significand carries to 2^40, so it is halved and the exponent
    // raised.
    if (significand >> 40) {
        significand >>= 1;
        ++exponent;
    }
    const int e = exponent + 129;
    if (e <= 0) {
        std::memset(out, 0, 6);
        return true;
    }
    if (e > 255)
        return false;
    const std::uint64_t fraction = significand & ((std::uint64_t(1) << 39) - 1);
    out[0] = std::uint8_t(e);
    out[1] = std::uint8_t(fraction);
    out[2] = std::uint8_t(fraction >> 8);
    out[3] = std::uint8_t(fraction >> 16);
    out[4] = std::uint8_t(fraction >> 24);
    out[5] = std::uint8_t(((fraction >> 32) & 0x7F) | (negative ? 0x80 : 0));
    return true;
}

void DoubleToReal6(double x, std::uint8_t* bytes)
{
    if (!TryDoubleToReal6(x, bytes))
        throw Real6Overflow();
}

Real6Bytes DoubleToReal6(double x)
{
    Real6Bytes bytes {};
    DoubleToReal6(x, bytes.data());
    return bytes;
}

double RoundToReal6(double x)
{
    return Real6ToDouble(DoubleToReal6(x));
}

} // namespace km
