#pragma once
// The 80-bit extended floating-point form of the saved files: a 64-bit
// significand with an explicit leading bit, then a 15-bit exponent (bias
// 16383) with the sign in the top bit of the last two bytes, little-endian.
// Converted by bit manipulation, never through long double, whose size and
// layout differ between machines.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vantorex {

using Extended_Bytes = std::array<std::uint8_t, 10>;

// Exact: every double, denormals included, has an extended form. Writes 10 bytes.
void Encode_Extended(double value, std::uint8_t* bytes);
inline Extended_Bytes Encode_Extended(double value) {
    Extended_Bytes bytes;
    Encode_Extended(value, bytes.data());
    return bytes;
}

// Rounded to the nearest double (ties to even): exponents too large give an
// infinity, too small a denormal or zero. NaN stays NaN, infinities stay.
// Reads 10 bytes. Pure: a caller's values stay in registers across it.
[[gnu::pure]] double Decode_Extended_Any(const std::uint8_t* bytes);
inline double Decode_Extended(const std::uint8_t* bytes) {
    // Nearly every stored number was a double to begin with: a normal
    // number whose significand fits 53 bits converts without rounding, by
    // moving the bits. Everything else takes the general way.
    std::uint64_t significand;
    std::uint16_t sign_and_exponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&sign_and_exponent, bytes + 8, 2);
    if constexpr (std::endian::native == std::endian::little) {
        const int exponent = (sign_and_exponent & 0x7FFF) - 16383 + 1023;
        if ((significand & 0x80000000000007FFull) == 0x8000000000000000ull && exponent >= 1 && exponent <= 2046) {
            const std::uint64_t sign = static_cast<std::uint64_t>(sign_and_exponent >> 15) << 63;
            return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(exponent) << 52) |
                                         ((significand >> 11) & ((1ull << 52) - 1)));
        }
    }
    return Decode_Extended_Any(bytes);
}
inline double Decode_Extended(const Extended_Bytes& bytes) { return Decode_Extended(bytes.data()); }

}  // namespace vantorex
