#pragma once
// The gamma fades of the title screen's intro: ramps of 256 16-bit entries,
// the same for red, green and blue. The screen's gamma control may be
// missing; the intro then shows its logos without fades.

#include <array>
#include <cstdint>

namespace vantorex {

using TGamma_Ramp = std::array<std::uint16_t, 256>;

// What the screen offers to set its gamma ramp.
class TGamma_Control {
public:
    virtual ~TGamma_Control() = default;
    virtual void Set_Gamma_Ramp(const TGamma_Ramp& ramp) = 0;
};

TGamma_Ramp Black_Gamma_Ramp();
// Entry i is i x 256.
TGamma_Ramp Normal_Gamma_Ramp();
// At t ms of a one-second fade in (0 .. 1000): level L = t / 1000 x 255,
// entry i = min(r, i) x 257 with r the nearest whole number to i x L / 257
// (halves to the even one).
TGamma_Ramp Fade_In_Gamma_Ramp(int t);
// The same with L = (1000 - t) / 1000 x 255.
TGamma_Ramp Fade_Out_Gamma_Ramp(int t);

}  // namespace vantorex
