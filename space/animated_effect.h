#pragma once
// What an explosion and a puff of smoke share: an animated bitmap effect with
// the frame it shows and the steps counted into that frame, a drift, and a
// start delay it waits out before anything shows. Their records start with
// the animation (then keep drift and delay in their own order), and their
// state hashes are the same.

#include <cstdint>
#include <string_view>

#include "foundation/d3d_types.h"
#include "space/effect_support.h"
#include "space/space_object.h"

namespace vantorex {

class TAnimated_Effect : public TSpace_Object {
public:
    using TSpace_Object::TSpace_Object;

    void Hash_State(TState_Hasher& hasher) const override;

    void Set_Drift(const D3DVECTOR& drift) { drift_ = drift; }
    void Set_Start_Delay(std::int32_t milliseconds) { start_delay_ = milliseconds; }

    std::uint16_t Effect() const { return effect_; }
    std::int32_t Frame() const { return frame_; }
    std::int32_t Step_Count() const { return step_count_; }
    const D3DVECTOR& Drift() const { return drift_; }
    std::int32_t Start_Delay() const { return start_delay_; }
    // Nothing shows while the start delay runs.
    bool Showing() const { return start_delay_ <= 0; }

protected:
    void Write_Animation(TValue_Writer& writer) const { Write_Effect_Animation(writer, effect_, frame_, step_count_); }
    // Takes over an animation read from a record named `record` once the
    // whole record is read: raises Game_Error for a frame outside the
    // effect's frames (and then takes nothing); the radius follows the effect.
    void Take_Animation(std::string_view record, const TEffect_Animation_Record& animation);

    std::uint16_t effect_ = 0;
    std::int32_t frame_ = 1;
    std::int32_t step_count_ = 0;
    D3DVECTOR drift_{};
    std::int32_t start_delay_ = 0;
};

}  // namespace vantorex
