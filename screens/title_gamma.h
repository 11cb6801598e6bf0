#pragma once
// The gamma fades of the title screen's intro: ramps of 256 16-bit entries,
// the same for red, green and blue. The screen's gamma control may be
// missing; the intro then shows its logos without fades.

#include <array>
#include <cstdint>
#include <functional>

namespace vantorex {

using TGamma_Ramp = std::array<std::uint16_t, 256>;

// What the screen offers to set its gamma ramp.
class TGamma_Control {
public:
    virtual ~TGamma_Control() = default;
    virtual void Set_Gamma_Ramp(const TGamma_Ramp& ramp) = 0;
};

// Where the game's ramps go: the screen's gamma, which may refuse them.
struct TGamma_Output {
    std::function<bool(const TGamma_Ramp& ramp)> Set;  // false: the screen refused
    std::function<void()> Restore;                     // the screen's own ramp again
};

// The output over the game window's display; nothing happens while there
// is no window.
class TWDirectX;
TGamma_Output Window_Gamma_Output(TWDirectX* direct_x);

// The title's gamma on the screen. The normal ramp gives the screen its own
// ramp back, so a desktop with a ramp of its own is left as it was when the
// intro is over. A screen that refuses a ramp is not asked again: the intro
// then shows its logos at full light. What it changed it restores when it
// goes, however the title closes.
class TScreen_Gamma : public TGamma_Control {
public:
    explicit TScreen_Gamma(TGamma_Output output);
    ~TScreen_Gamma() override;
    TScreen_Gamma(const TScreen_Gamma&) = delete;
    TScreen_Gamma& operator=(const TScreen_Gamma&) = delete;

    void Set_Gamma_Ramp(const TGamma_Ramp& ramp) override;
    bool Refused() const { return refused_; }
    // Whether a ramp other than the screen's own is in place.
    bool Changed() const { return changed_; }

private:
    TGamma_Output output_;
    bool changed_ = false;
    bool refused_ = false;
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
