#include "space/animated_effect.h"

#include "space/state_hash.h"

namespace vantorex {

void TAnimated_Effect::Hash_State(TState_Hasher& hasher) const {
    hasher.Add_Word(effect_);
    hasher.Add_Integer(frame_);
    hasher.Add_Integer(step_count_);
    hasher.Add_Integer(start_delay_);
}

void TAnimated_Effect::Take_Animation(std::string_view record, const TEffect_Animation_Record& animation) {
    Check_Effect_Frame(record, animation.Effect, animation.Frame);
    effect_ = animation.Effect;
    frame_ = animation.Frame;
    step_count_ = animation.Step_Count;
    Set_Radius(Effect_Radius(effect_, Radius()));
}

}  // namespace vantorex
