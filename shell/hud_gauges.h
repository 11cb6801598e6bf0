#pragma once
// The arithmetic of the HUD's gauges, apart from the drawing so that each
// rule can be checked on its own: how far a weapon bank has reloaded, how
// many segments of a bar light up, the numbers the read-outs write and the
// distance text under the target marker. Every count is held to its bar.

#include <string>
#include <vector>

#include "shell/space_object_view.h"

namespace vantorex {

// The energy and crew bars' segments; the speed bar's length in pixels and
// the furthest the desired-speed marker moves.
inline constexpr int kStatus_Bar_Segments = 35;
inline constexpr int kSpeed_Bar_Length = 143;
inline constexpr int kSpeed_Marker_Travel = 142;
inline constexpr int kBank_Bar_Height = 30;
// The read-outs write at most four digits.
inline constexpr int kReadout_Number_Limit = 9999;

struct TBank_State {
    bool Has_Weapons = false;
    // Ready to fire: nothing left to reload (also when reloading takes no
    // time at all).
    bool Ready = false;
    // Share still to reload, 0 to 1.
    double Fraction = 0;
};
TBank_State Bank_State(const TWeapon_Bank_Reload& reload);
// Height of a bank's reload bar, 0 to 30; any reload still due shows one.
int Bank_Bar_Height(double fraction);

// Lit segments of a bar of `segments` for value of maximum: none unless
// both are above 0, at least one for any value above 0, never more than the
// bar has.
int Lit_Segments(double value, double maximum, int segments);
// Pixels of the speed bar and the desired-speed marker's offset.
int Speed_Bar_Pixels(double speed, double maximum);
int Speed_Marker_Offset(double desired, double maximum);

// A read-out's number in the stacked digits: whole units, 0 to 9999.
int Readout_Number(double value);
// A read-out's number written as one text: whole units, 0 or more.
int Readout_Text_Number(double value);

// The value and maximum a read-out's shield, armour or split hull bar
// shows: both less 12 / maximum and cut to whole units, when both are above
// 0. A full bar thus reads one under its maximum, and a maximum under 4
// leaves no bar at all.
struct TReadout_Bar {
    double Value = 0;
    double Maximum = 0;
};
TReadout_Bar Adjusted_Readout_Bar(double value, double maximum);
// Its digits, most significant first (1 to 4 of them).
std::vector<int> Readout_Digits(int value);

// Whole units with thousands separators and " ls".
std::string Distance_Text(double distance);

}  // namespace vantorex
