// The 6-byte real in which plan documents store amounts, rates and ratios:
// exponent byte (bias 129, 0 = zero), 39 fraction bits, sign in the top bit.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

namespace km {

/// Thrown when a value is too large (or not finite) for a Real6.
class Real6Overflow : public std::overflow_error {
public:
    Real6Overflow()
        : std::overflow_error("Floating point overflow")
    {
    }
};

/// Six raw bytes as stored on disk.
using Real6Bytes = std::array<std::uint8_t, 6>;

/// Exact value of six stored bytes.
double Real6ToDouble(const std::uint8_t* bytes) noexcept;
inline double Real6ToDouble(const Real6Bytes& bytes) noexcept
{
    return Real6ToDouble(bytes.data());
}

/// Rounds x to 40 significant bits (to nearest, ties away from zero) and stores
/// it. Magnitudes below 2^-128 (and zero) become six zero bytes. Returns false
/// and leaves the bytes untouched when x is beyond the range or not finite.
bool TryDoubleToReal6(double x, std::uint8_t* bytes) noexcept;

/// As TryDoubleToReal6, but throws Real6Overflow when the value does not fit.
void DoubleToReal6(double x, std::uint8_t* bytes);
Real6Bytes DoubleToReal6(double x);

/// x as it reads back after one trip through a Real6; throws Real6Overflow.
double RoundToReal6(double x);

} // namespace km
