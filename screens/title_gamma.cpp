/*
 * Makes the 256-entry gamma ramps of the title screen's fades and hands them to a screen output.
 * TScreen_Gamma tracks whether it changed the screen and whether the screen refused a ramp: after
 * one refusal it ignores every later ramp, and the normal ramp and its destruction restore the
 * screen only when it had changed it.
 */
#include "screens/title_gamma.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/direct_x.h"

namespace vantorex {

namespace {

TGamma_Ramp Level_Ramp(double level) {
    TGamma_Ramp ramp{};
    for (int i = 0; i < 256; ++i) {
        // nearbyint rounds halves to the even neighbour in the default mode.
        const double r = std::nearbyint(i * level / 257.0);
        ramp[i] = static_cast<std::uint16_t>(std::min(r, static_cast<double>(i)) * 257.0);
    }
    return ramp;
}

}  // namespace

TGamma_Ramp Black_Gamma_Ramp() { return TGamma_Ramp{}; }

TGamma_Ramp Normal_Gamma_Ramp() {
    TGamma_Ramp ramp{};
    for (int i = 0; i < 256; ++i) ramp[i] = static_cast<std::uint16_t>(i * 256);
    return ramp;
}

TGamma_Ramp Fade_In_Gamma_Ramp(int t) { return Level_Ramp(std::clamp(t, 0, 1000) / 1000.0 * 255.0); }

TGamma_Ramp Fade_Out_Gamma_Ramp(int t) { return Level_Ramp((1000 - std::clamp(t, 0, 1000)) / 1000.0 * 255.0); }

TGamma_Output Window_Gamma_Output(TWDirectX* direct_x) {
    TGamma_Output output;
    // Without a DirectX component Set reports failure, which TScreen_Gamma takes as a refusal.
    output.Set = [direct_x](const TGamma_Ramp& ramp) { return direct_x && direct_x->Set_Gamma_Ramp(ramp); };
    output.Restore = [direct_x] {
        if (direct_x) direct_x->Restore_Gamma();
    };
    return output;
}

TScreen_Gamma::TScreen_Gamma(TGamma_Output output) : output_(std::move(output)) {}

TScreen_Gamma::~TScreen_Gamma() {
    if (changed_ && output_.Restore) output_.Restore();
}

void TScreen_Gamma::Set_Gamma_Ramp(const TGamma_Ramp& ramp) {
    if (refused_) return;
    // The normal ramp is never set; it only restores a screen that was changed.
    if (ramp == Normal_Gamma_Ramp()) {
        if (changed_ && output_.Restore) output_.Restore();
        changed_ = false;
        return;
    }
    if (!output_.Set || !output_.Set(ramp)) {
        refused_ = true;
        // A screen that took some ramps and then refuses one gets its own back.
        if (changed_ && output_.Restore) output_.Restore();
        changed_ = false;
        return;
    }
    changed_ = true;
}

}  // namespace vantorex
