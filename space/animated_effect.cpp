/*
 * Runs the shared timeline of an animated bitmap effect. Each update first checks that the effect
 * can still be shown. Once a full step of age has gathered, it counts the start delay down, lets
 * the kind show its step and advances the frame.
 */
#include "space/animated_effect.h"

#include "database/bitmap_effect.h"
#include "space/effect_support.h"
#include "space/state_hash.h"

namespace vantorex {

void TAnimated_Effect::Update(int elapsed_ms) {
    TSpace_Object::Update(elapsed_ms);
    const TBitmap_Effect* effect = Showable_Effect(effect_);
    // A missing effect deletes the object at once, whatever its delay.
    if (!effect) {
        Queue_Own_Deletion(*this);
        return;
    }
    // Age keeps growing until it reaches a step, and Reset_Age runs only after a full step, so
    // short updates add up rather than being lost.
    if (Age() < kStep_Milliseconds) return;
    start_delay_ = Count_Down(start_delay_, Scaled_Step(*this));
    if (start_delay_ <= 0) {
        Show_Step();
        Step_Effect_Frame(*this, *effect, steps_per_frame_ - 1, step_count_, frame_);
    }
    Reset_Age();
}

void TAnimated_Effect::Hash_State(TState_Hasher& hasher) const {
    hasher.Add_Word(effect_);
    hasher.Add_Integer(frame_);
    hasher.Add_Integer(step_count_);
    hasher.Add_Integer(start_delay_);
}

void TAnimated_Effect::Check_Read_Fields() const {
    Check_Effect_Frame(record_, effect_, static_cast<std::uint16_t>(frame_));
}

void TAnimated_Effect::Fields_Taken() { Set_Radius(Effect_Radius(effect_, Radius())); }

}  // namespace vantorex
