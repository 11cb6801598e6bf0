/*
 * Checks the conversion between doubles and 10-byte x87 extended floats. Make_Extended builds the
 * little-endian layout by hand: a 64-bit significand with an explicit leading bit, then a 16-bit
 * word holding the sign and an exponent biased by 16383. Encoding is pinned for known values, and
 * every kind of double must survive a round trip bit for bit. Decoding must round whatever a
 * double cannot hold.
 */
#include "foundation/extended_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vantorex {
namespace {

// Bytes 0-7 hold the significand, low byte first, and bytes 8-9 hold the sign and exponent word,
// also low byte first.
Extended_Bytes Make_Extended(std::uint64_t significand, std::uint16_t sign_and_exponent) {
    Extended_Bytes bytes{};
    for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(significand >> (8 * i));
    bytes[8] = static_cast<std::uint8_t>(sign_and_exponent);
    bytes[9] = static_cast<std::uint8_t>(sign_and_exponent >> 8);
    return bytes;
}

// Comparing bit patterns tells 0.0 apart from -0.0, which == would treat as equal.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

TEST(Extended_Float, EncodesKnownValues) {
    struct Case {
        double value;
        std::uint64_t significand;
        std::uint16_t sign_and_exponent;
    };
    const double min_denormal = std::numeric_limits<double>::denorm_min();
    // -2.5 is -1.25 x 2^1: exponent 16383+1 = 0x4000, plus the sign bit, gives 0xC000, and 1.01 in
    // binary gives significand 0xA000.... Denormal doubles come out normalised, with the leading
    // bit set and the exponent lowered.
    const Case cases[] = {
        {1.0, 0x8000000000000000ull, 0x3FFF},
        {-2.5, 0xA000000000000000ull, 0xC000},
        {0.0, 0, 0x0000},
        {-0.0, 0, 0x8000},
        {std::numeric_limits<double>::infinity(), 0x8000000000000000ull, 0x7FFF},
        {-std::numeric_limits<double>::infinity(), 0x8000000000000000ull, 0xFFFF},
        {min_denormal, 0x8000000000000000ull, static_cast<std::uint16_t>(16383 - 1074)},
        {std::numeric_limits<double>::min(), 0x8000000000000000ull, static_cast<std::uint16_t>(16383 - 1022)},
        {std::numeric_limits<double>::max(), 0xFFFFFFFFFFFFF800ull, static_cast<std::uint16_t>(16383 + 1023)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Encode_Extended(c.value), Make_Extended(c.significand, c.sign_and_exponent));
    }
}

TEST(Extended_Float, EveryKindOfDoubleRoundTripsBitForBit) {
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0 / 3.0,
                             3.141592653589793,
                             1e300,
                             -1e-300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::denorm_min() * 12345,
                             std::numeric_limits<double>::min() - std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double value : values) {
        SCOPED_TRACE(value);
        // Every finite double, denormals included, fits exactly in the extended format, so nothing
        // may change.
        EXPECT_EQ(Bits(Decode_Extended(Encode_Extended(value))), Bits(value));
    }
    // Only NaN-ness is checked, since the payload bits are not compared.
    EXPECT_TRUE(std::isnan(Decode_Extended(Encode_Extended(std::numeric_limits<double>::quiet_NaN()))));
}

TEST(Extended_Float, DecodingRoundsWhatADoubleCannotHold) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double min_denormal = std::numeric_limits<double>::denorm_min();
    struct Case {
        const char* what;
        Extended_Bytes bytes;
        double expected;
    };
    // At exponent 0x3FFF a double keeps the top 53 significand bits, so 0x400 is exactly half of
    // the last kept bit, 0x800. That half decides each tie case here.
    const Case cases[] = {
        {"exponent far above a double's", Make_Extended(0x8000000000000000ull, 0x3FFF + 5000), infinity},
        {"negative, far above", Make_Extended(0x8000000000000000ull, 0x8000 | (0x3FFF + 5000)), -infinity},
        {"just above the largest double", Make_Extended(0xFFFFFFFFFFFFFC00ull, 0x3FFF + 1023), infinity},
        {"exponent far below", Make_Extended(0x8000000000000000ull, 0x3FFF - 5000), 0.0},
        {"extended denormal", Make_Extended(0x0000000000000001ull, 0x0000), 0.0},
        {"tie rounds to even (down)", Make_Extended(0x8000000000000400ull, 0x3FFF), 1.0},
        {"tie rounds to even (up)", Make_Extended(0x8000000000000C00ull, 0x3FFF), 1.0 + 0x1p-51},
        {"above the tie rounds up", Make_Extended(0x8000000000000401ull, 0x3FFF), 1.0 + 0x1p-52},
        {"half the smallest denormal ties to 0", Make_Extended(0x8000000000000000ull, 16383 - 1075), 0.0},
        {"three quarters of it rounds up", Make_Extended(0xC000000000000000ull, 16383 - 1075), min_denormal},
        {"denormal result", Make_Extended(0xC000000000000000ull, 16383 - 1073), 3 * min_denormal},
        {"unnormal (no leading bit)", Make_Extended(0x4000000000000000ull, 0x3FFF), 0.5},
        {"infinity", Make_Extended(0x8000000000000000ull, 0x7FFF), infinity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Bits(Decode_Extended(c.bytes)), Bits(c.expected));
    }
    // Underflow to zero keeps the sign bit.
    const double negative_zero = Decode_Extended(Make_Extended(1, 0x8000 | (0x3FFF - 5000)));
    EXPECT_EQ(Bits(negative_zero), Bits(-0.0));
    // Exponent 0x7FFF with any significand bit set below the leading bit is NaN.
    EXPECT_TRUE(std::isnan(Decode_Extended(Make_Extended(0xC000000000000000ull, 0x7FFF))));
    // A payload only in the low bits must still decode as NaN, not as infinity.
    EXPECT_TRUE(std::isnan(Decode_Extended(Make_Extended(0x8000000000000001ull, 0xFFFF))));
}

}  // namespace
}  // namespace vantorex
