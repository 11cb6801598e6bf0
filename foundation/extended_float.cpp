#include "foundation/extended_float.h"

#include <bit>
#include <cstring>

namespace vantorex {

namespace {

constexpr int Extended_Bias = 16383;
constexpr int Double_Bias = 1023;
constexpr std::uint64_t Leading_Bit = 1ull << 63;

// Whole-word copies on little-endian machines: byte-by-byte stores followed
// by wide loads stall the processor.
void Store(std::uint8_t* bytes, std::uint64_t significand, std::uint16_t sign_and_exponent) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes, &significand, 8);
        std::memcpy(bytes + 8, &sign_and_exponent, 2);
    } else {
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
        bytes[8] = static_cast<std::uint8_t>(sign_and_exponent);
        bytes[9] = static_cast<std::uint8_t>(sign_and_exponent >> 8);
    }
}

std::uint64_t Load_Significand(const std::uint8_t* bytes) {
    std::uint64_t significand = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&significand, bytes, 8);
    } else {
        for (int i = 7; i >= 0; --i) significand = (significand << 8) | bytes[i];
    }
    return significand;
}

// value >> shift, rounded to nearest with ties to even.
std::uint64_t Shift_Right_Rounded(std::uint64_t value, int shift) {
    if (shift <= 0) return value;
    if (shift > 64) return 0;
    if (shift == 64) return value > Leading_Bit ? 1 : 0;
    const std::uint64_t kept = value >> shift;
    const std::uint64_t dropped = value & ((1ull << shift) - 1);
    const std::uint64_t half = 1ull << (shift - 1);
    if (dropped > half || (dropped == half && (kept & 1))) return kept + 1;
    return kept;
}

}  // namespace

void Encode_Extended(double value, std::uint8_t* bytes) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint16_t sign = (bits >> 63) ? 0x8000 : 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    if (exponent == 0x7FF) {
        // Infinity keeps only the leading bit; a NaN keeps its payload and stays quiet.
        const std::uint64_t significand = fraction == 0 ? Leading_Bit : Leading_Bit | (1ull << 62) | (fraction << 11);
        Store(bytes, significand, static_cast<std::uint16_t>(sign | 0x7FFF));
    } else if (exponent == 0 && fraction == 0) {
        Store(bytes, 0, sign);
    } else if (exponent == 0) {
        // A double denormal is a normal extended number: move its top bit up.
        const int leading_zeros = std::countl_zero(fraction);
        const std::uint64_t significand = fraction << leading_zeros;
        // fraction * 2^-1074 = significand * 2^(-1074 - leading_zeros), leading bit at 2^(63 - 1074 - leading_zeros).
        const int unbiased = 63 - 1074 - leading_zeros;
        Store(bytes, significand, static_cast<std::uint16_t>(sign | (unbiased + Extended_Bias)));
    } else {
        const std::uint64_t significand = Leading_Bit | (fraction << 11);
        Store(bytes, significand, static_cast<std::uint16_t>(sign | (exponent - Double_Bias + Extended_Bias)));
    }
}

double Decode_Extended_Any(const std::uint8_t* bytes) {
    std::uint64_t significand = Load_Significand(bytes);
    const unsigned sign_and_exponent = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
    const std::uint64_t sign = static_cast<std::uint64_t>(sign_and_exponent >> 15) << 63;
    const int exponent = static_cast<int>(sign_and_exponent & 0x7FFF);

    if (exponent == 0x7FFF) {
        const std::uint64_t payload = significand & ~Leading_Bit;
        if (payload == 0) return std::bit_cast<double>(sign | (0x7FFull << 52));
        // Keep what fits of the payload; a NaN must not turn into an infinity.
        std::uint64_t fraction = (payload >> 11) & ((1ull << 52) - 1);
        fraction |= 1ull << 51;
        return std::bit_cast<double>(sign | (0x7FFull << 52) | fraction);
    }
    if (significand == 0) return std::bit_cast<double>(sign);

    // The value is significand * 2^(e - 63), with e the unbiased exponent
    // (exponent 0 means a denormal, scaled like exponent 1). Normalise so the
    // leading bit is bit 63, whatever the stored leading bit said.
    int unbiased = (exponent == 0 ? 1 : exponent) - Extended_Bias;
    const int leading_zeros = std::countl_zero(significand);
    significand <<= leading_zeros;
    unbiased -= leading_zeros;

    if (unbiased > Double_Bias) return std::bit_cast<double>(sign | (0x7FFull << 52));
    if (unbiased >= -1022) {
        // 53 significant bits; a rounding carry into bit 53 bumps the exponent
        // through the addition below.
        const std::uint64_t mantissa = Shift_Right_Rounded(significand, 11);
        const std::uint64_t result = (static_cast<std::uint64_t>(unbiased + Double_Bias - 1) << 52) + mantissa;
        if ((result >> 52) >= 0x7FF) return std::bit_cast<double>(sign | (0x7FFull << 52));
        return std::bit_cast<double>(sign | result);
    }
    // Denormal or zero: count in units of 2^-1074. The value is
    // significand * 2^(unbiased - 63), so the shift is (-1074) - (unbiased - 63).
    const int shift = -1074 - (unbiased - 63);
    const std::uint64_t mantissa = Shift_Right_Rounded(significand, shift);
    // A mantissa rounded up to 2^52 is exactly the smallest normal's bit pattern.
    return std::bit_cast<double>(sign | mantissa);
}

}  // namespace vantorex
