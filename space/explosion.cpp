#include "space/explosion.h"

#include "database/bitmap_effect.h"
#include "foundation/value_stream.h"
#include "space/effect_support.h"

namespace vantorex {
namespace {

// A frame advances once the step count passes this: every second step.
constexpr std::int32_t kSteps_Per_Frame_Less_One = 1;

}  // namespace

TExplosion::TExplosion(const TSimulation_Context* context) : TAnimated_Effect(context) {
    if (!context) return;
    effect_ = Choose_Bitmap_Effect(context, kExplosion_Effect_Type, "Ship Explosion");
    Set_Radius(Effect_Radius(effect_, Radius()));
}

void TExplosion::Set_Explosion(const std::string& name) {
    effect_ = Choose_Bitmap_Effect(Context(), kExplosion_Effect_Type, name);
    Set_Radius(Effect_Radius(effect_, Radius()));
}

void TExplosion::Update(int elapsed_ms) {
    TSpace_Object::Update(elapsed_ms);
    const TBitmap_Effect* effect = Showable_Effect(effect_);
    if (!effect) {
        Queue_Own_Deletion(*this);
        return;
    }
    if (Age() < kStep_Milliseconds) return;
    start_delay_ = Count_Down(start_delay_, Scaled_Step(*this));
    if (start_delay_ <= 0) {
        if (!sound_played_) {
            Play_Effect_Sound(*this, effect_);
            sound_played_ = true;
        }
        // The drift is not scaled: an explosion spreads at the same pace at
        // any time rate, as its frames do.
        Drift_Object(*this, drift_);
        Step_Effect_Frame(*this, *effect, kSteps_Per_Frame_Less_One, step_count_, frame_);
    }
    Reset_Age();
}

bool TExplosion::Save_To_Stream(TValue_Writer& writer) const {
    Save_Base_Record(writer);
    Write_Animation(writer);
    Write_Vector(writer, drift_);
    Write_Integer(writer, start_delay_);
    Write_Bool(writer, sound_played_);
    return true;
}

bool TExplosion::Load_From_Stream(TValue_Reader& reader) {
    Load_Base_Record(reader);
    const TEffect_Animation_Record animation = Read_Effect_Animation(reader);
    const D3DVECTOR drift = Read_Vector(reader);
    const std::int32_t start_delay = Read_Integer(reader);
    const bool sound_played = Read_Bool(reader);
    Take_Animation("Explosion", animation);
    drift_ = drift;
    start_delay_ = start_delay;
    sound_played_ = sound_played;
    return true;
}

}  // namespace vantorex
