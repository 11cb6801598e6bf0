#pragma once
// Small routines that every part of the game uses: clamping, random ranges,
// distances, number formatting and token replacement; and the global string
// that tells where the game lives.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <string_view>
#include <vector>

#include "foundation/d3d_types.h"
#include "foundation/game_random.h"

namespace vantorex {

// The folder of the executable with a trailing separator; set at engine
// start-up and put in front of every path.
extern std::string Base_Folder;

// low when value < low, high when value > high, else value. When low > high
// the low test wins.
std::uint8_t Clamp_Value(int value, std::uint8_t low, std::uint8_t high);
// Held within the 32-bit range: sums of money, experience and damage are
// worked in 64 bits and saturate instead of wrapping.
inline std::int32_t Clamp_To_Int32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
// Truncated toward zero and held within the 32-bit range; not a number is 0.
inline std::int32_t Trunc_To_Int32(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// A whole number drawn uniformly from low .. high, both ends included.
// low when high < low. Any pair of ints is safe (the span is counted in 64
// bits, so Random_Range(INT_MIN, INT_MAX) does not overflow).
int Random_Range(int low, int high);
// The same draw from a given generator (the simulation draws from its context's).
int Random_Range(Game_Random& random, int low, int high);

// low plus a whole number of unit steps drawn uniformly below the integer
// part of (high - low): the result is low, low + 1, low + 2, ... and never
// reaches high. When high - low is below 1 (or not a number) the result is
// always low, so Random_Float_Range(10.0, 10.5) is 10.0. This is not a
// continuous draw: callers pick whole offsets from it and rely on that.
double Random_Float_Range(double low, double high);
double Random_Float_Range(Game_Random& random, double low, double high);

TRect Make_Rect(int left, int top, int right, int bottom);

// The decimal digits with "," before every group of three counted from the
// right: 1234567 gives "1,234,567", 999 gives "999". A negative value is
// its magnitude grouped the same way after a "-": -1234 gives "-1,234".
std::string Format_Thousands(std::int64_t value);

struct Token_Replacement {
    std::string text;
    // Tokens found in the text whose replacement was empty: placeholders
    // that were removed for lack of a value.
    int empty_count = 0;
};

// For each token in order: every occurrence of it in the text, in any
// letter case, is replaced by the replacement at the same position (an
// empty replacement removes it). A token found exactly as written (same
// case) when its turn comes and whose replacement is empty adds one to the
// count. A token with
// no replacement at its position counts as having an empty one; an empty
// token is skipped.
Token_Replacement Replace_Tokens(const std::vector<std::string>& tokens, const std::vector<std::string>& replacements,
                                 std::string_view text);

// The straight-line distance between two points.
double Point_Distance(int x1, int y1, int x2, int y2);

// The larger of |x1 - x2| and |y1 - y2|: the number of moves between two
// cells on a grid that allows eight directions. Saturates at INT_MAX for
// points further apart than an int can count.
int Grid_Distance(int x1, int y1, int x2, int y2);

}  // namespace vantorex
