#include "screens/title_gamma.h"

#include <algorithm>
#include <cmath>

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

}  // namespace vantorex
