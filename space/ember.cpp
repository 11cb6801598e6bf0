/*
 * An ember drifts and fades. Once its start delay has run out, each update covering a full step
 * moves it by its drift and lowers its brightness by the scaled fade step, until the brightness
 * reaches 0 and it queues its own deletion. Glow_Colour dims its colour by the brightness as a
 * percentage. The radius follows the effect's size whenever the effect is set or read back.
 */
#include "space/ember.h"

#include <algorithm>
#include <cmath>

#include "foundation/d3d_math.h"
#include "space/effect_support.h"
#include "foundation/record_fields.h"
#include "space/state_hash.h"

namespace vantorex {

double TEmber::Get_Speed() const { return VectorMagnitude(drift_); }

void TEmber::Set_Effect(std::uint16_t effect) {
    effect_ = effect;
    Set_Radius(Effect_Radius(effect_, Radius()));
}

void TEmber::Update(int elapsed_ms) {
    TSpace_Object::Update(elapsed_ms);
    // A fade step of zero, below zero or not a number would never end the ember, so it is deleted
    // at once.
    if (!(fade_step_ > 0.0)) {
        Queue_Own_Deletion(*this);
        return;
    }
    // Age is reset only after a full step, so short updates add up until 20 ms have passed.
    if (Age() < kStep_Milliseconds) return;
    start_delay_ = Count_Down(start_delay_, Scaled_Step(*this));
    if (start_delay_ <= 0) {
        start_delay_ = 0;
        Drift_Object(*this, drift_);
        brightness_ -= Scaled_Float(*this, fade_step_);
        // A brightness that is not a number never reaches 0: it ends too.
        if (!(brightness_ > 0.0)) {
            brightness_ = 0.0;
            Queue_Own_Deletion(*this);
        }
    }
    Reset_Age();
}

D3DCOLOR TEmber::Glow_Colour() const {
    const double b = std::clamp(brightness_, 0.0, 100.0);
    const auto dim = [b](std::uint8_t channel) {
        // Example: brightness 50 turns a red channel of 200 into 100.
        return static_cast<std::uint8_t>(std::trunc(channel * b / 100.0));
    };
    return RGBA_MAKE(dim(RGBA_GETRED(colour_)), dim(RGBA_GETGREEN(colour_)), dim(RGBA_GETBLUE(colour_)), 0);
}

void TEmber::Write_Fields(TRecord_Writer& io) const { Fields(*this, io); }
void TEmber::Read_Fields(TRecord_Reader& io) { Fields(*this, io); }
// Recomputes the radius once the effect index has been read back.
void TEmber::Fields_Taken() { Set_Radius(Effect_Radius(effect_, Radius())); }

void TEmber::Hash_State(TState_Hasher& hasher) const {
    // Only brightness and start delay go into the state hash.
    hasher.Add_Double(brightness_);
    hasher.Add_Integer(start_delay_);
}

}  // namespace vantorex
