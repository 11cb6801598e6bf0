#include "space/ember.h"

#include <algorithm>
#include <cmath>

#include "foundation/d3d_math.h"
#include "foundation/value_stream.h"
#include "space/effect_support.h"
#include "space/state_hash.h"

namespace vantorex {

double TEmber::Get_Speed() const { return VectorMagnitude(drift_); }

void TEmber::Set_Effect(std::uint16_t effect) {
    effect_ = effect;
    Set_Radius(Effect_Radius(effect_, Radius()));
}

void TEmber::Update(int elapsed_ms) {
    TSpace_Object::Update(elapsed_ms);
    if (!(fade_step_ > 0.0)) {
        Queue_Own_Deletion(*this);
        return;
    }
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
        return static_cast<std::uint8_t>(std::trunc(channel * b / 100.0));
    };
    return RGBA_MAKE(dim(RGBA_GETRED(colour_)), dim(RGBA_GETGREEN(colour_)), dim(RGBA_GETBLUE(colour_)), 0);
}

bool TEmber::Save_To_Stream(TValue_Writer& writer) const {
    Save_Base_Record(writer);
    Write_Word(writer, effect_);
    Write_Float(writer, brightness_);
    Write_Float(writer, fade_step_);
    Write_Integer(writer, start_delay_);
    Write_Vector(writer, drift_);
    Write_D3D_Color(writer, colour_);
    return true;
}

bool TEmber::Load_From_Stream(TValue_Reader& reader) {
    Load_Base_Record(reader);
    const std::uint16_t effect = Read_Word(reader);
    const double brightness = Read_Float(reader);
    const double fade_step = Read_Float(reader);
    const std::int32_t start_delay = Read_Integer(reader);
    const D3DVECTOR drift = Read_Vector(reader);
    const D3DCOLOR colour = Read_D3D_Color(reader);
    effect_ = effect;
    brightness_ = brightness;
    fade_step_ = fade_step;
    start_delay_ = start_delay;
    drift_ = drift;
    colour_ = colour;
    Set_Radius(Effect_Radius(effect_, Radius()));
    return true;
}

void TEmber::Hash_State(TState_Hasher& hasher) const {
    hasher.Add_Double(brightness_);
    hasher.Add_Integer(start_delay_);
}

}  // namespace vantorex
