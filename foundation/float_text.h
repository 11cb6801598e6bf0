#pragma once
// Floating-point numbers as the screens show them: fixed notation with a given
// number of decimals, but never more significant digits than the precision.
// Always "." as the decimal separator, whatever the user's locale.

#include <string>

namespace vantorex {

// `value` rounded (half away from zero) to `digits` decimals and to at most
// `precision` significant digits, written in fixed notation with exactly
// `digits` decimals: (0.5, 5, 2) gives "0.50", (1234.567, 5, 2) gives
// "1234.60", (0.25 * 1000, 5, 0) gives "250". A value with more integer
// digits than the precision falls back to exponent notation with at most
// `precision` significant digits, trailing zeros dropped and at least
// `digits` exponent digits: (1234567.0, 5, 0) gives "1.2346E6",
// (1234567.0, 5, 2) gives "1.2346E06". A value that rounds to zero has no
// sign. Not-a-number gives "NAN", infinities "INF" and "-INF".
// `precision` is taken in 1 .. 18 and `digits` in 0 .. 18.
std::string Float_To_Fixed_Text(double value, int precision, int digits);

}  // namespace vantorex
