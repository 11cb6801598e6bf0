#pragma once
// The 80-bit extended floating-point form of the saved files: a 64-bit
// significand with an explicit leading bit, then a 15-bit exponent (bias
// 16383) with the sign in the top bit of the last two bytes, little-endian.
// Converted by bit manipulation, never through long double, whose size and
// layout differ between machines.

#include <array>
#include <cstdint>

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
// Reads 10 bytes.
double Decode_Extended(const std::uint8_t* bytes);
inline double Decode_Extended(const Extended_Bytes& bytes) { return Decode_Extended(bytes.data()); }

}  // namespace vantorex
