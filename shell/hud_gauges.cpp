/*
 * Converts ship values into the whole numbers and texts the HUD gauges draw. Each conversion to
 * int goes through Trunc_Clamped, which bounds the value before the cast so no out-of-range cast
 * happens.
 */
#include "shell/hud_gauges.h"

#include <algorithm>
#include <cmath>

namespace vantorex {

namespace {
// Truncation toward zero that survives values a 32-bit integer cannot hold.
int Trunc_Clamped(double value, int low, int high) {
    // A NaN compares unequal to itself and maps to low.
    if (!(value == value)) return low;  // not a number
    if (value <= low) return low;
    if (value >= high) return high;
    // Reached only strictly between low and high, so the cast fits, e.g. 3e10 with high 9999 gives
    // 9999 above, and 17.9 gives 17 here.
    return static_cast<int>(value);
}
}  // namespace

TBank_State Bank_State(const TWeapon_Bank_Reload& reload) {
    TBank_State state;
    if (!reload.Has_Weapons) return state;
    state.Has_Weapons = true;
    // A weapon that takes no time to reload is always ready: no division.
    if (reload.Full > 0 && reload.Remaining > 0)
        state.Fraction = std::min(1.0, reload.Remaining / reload.Full);
    // Fraction stays 0 unless Full and Remaining are both above 0; e.g. Remaining 2 of Full 8
    // gives 0.25 and not ready, and Remaining above Full caps at 1.
    state.Ready = state.Fraction == 0;
    return state;
}

// Adding 0.999 rounds up any share left, e.g. 0.01 gives 1, 0 gives 0, and 1 gives 30.
int Bank_Bar_Height(double fraction) { return Trunc_Clamped(kBank_Bar_Height * fraction + 0.999, 0, kBank_Bar_Height); }

int Lit_Segments(double value, double maximum, int segments) {
    if (!(maximum > 0) || !(value > 0) || segments <= 0) return 0;
    // Rounds up like the bank bar, e.g. 50 of 100 on 35 segments gives 17.5 + 0.999 = 18.
    return Trunc_Clamped(value * (segments / maximum) + 0.999, 0, segments);
}

int Speed_Bar_Pixels(double speed, double maximum) {
    if (!(maximum > 0)) return 0;
    // Truncated, not rounded up, e.g. full speed gives 143 and negative speed gives 0.
    return Trunc_Clamped(kSpeed_Bar_Length / maximum * speed, 0, kSpeed_Bar_Length);
}

int Speed_Marker_Offset(double desired, double maximum) {
    if (!(maximum > 0)) return 0;
    return Trunc_Clamped(desired / maximum * kSpeed_Marker_Travel, 0, kSpeed_Marker_Travel);
}

int Readout_Number(double value) { return Trunc_Clamped(value, 0, kReadout_Number_Limit); }

int Readout_Text_Number(double value) { return Trunc_Clamped(value, 0, 2000000000); }

TReadout_Bar Adjusted_Readout_Bar(double value, double maximum) {
    if (!(value > 0) || !(maximum > 0)) return {value, maximum};
    // Worked case: value 100, maximum 100 gives a cut of 0.12, and both truncate to 99; maximum 3
    // gives a cut of 4 and a negative maximum.
    const double cut = 12.0 / maximum;
    return {std::trunc(value - cut), std::trunc(maximum - cut)};
}

std::vector<int> Readout_Digits(int value) {
    value = std::clamp(value, 0, kReadout_Number_Limit);
    std::vector<int> digits;
    // The do-while gives 0 one digit; e.g. 407 gives 7, 0, 4 before the reverse.
    do {
        digits.push_back(value % 10);
        value /= 10;
    } while (value > 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::string Distance_Text(double distance) {
    const double rounded = std::round(distance);
    // Negative, NaN or values from 1e15 up write "0".
    std::string digits = rounded >= 0 && rounded < 1e15 ? std::to_string(static_cast<long long>(rounded)) : "0";
    std::string text;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before every group of three counted from the right, e.g. "1234567" gives
        // "1,234,567 ls".
        if (i > 0 && (n - i) % 3 == 0) text += ',';
        text += digits[static_cast<std::size_t>(i)];
    }
    return text + " ls";
}

}  // namespace vantorex
