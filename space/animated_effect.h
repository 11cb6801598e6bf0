#pragma once
// What an explosion and a puff of smoke share: an animated bitmap effect with
// the frame it shows and the steps counted into that frame, a drift, and a
// start delay it waits out before anything shows. Their records start with
// the animation (then keep drift and delay in their own order), and their
// state hashes are the same.
//
// Each step (20 ms of age) counts the start delay down by the step scaled by
// the time rate; once it has run out, the kind shows its step (it drifts, an
// explosion sounds) and the frame advances after the kind's steps per frame,
// whatever the time rate. An effect that is missing (index 0, not loaded, or
// without frames) has nothing to show: it queues its own deletion at its
// first update.

#include <cstdint>

#include "foundation/d3d_types.h"
#include "space/space_object.h"

namespace vantorex {

class TAnimated_Effect : public TSpace_Object {
public:
    // `record` names the kind's record in the message of a damaged one; each
    // frame shows for `steps_per_frame` steps.
    TAnimated_Effect(const TSimulation_Context* context, const char* record, std::int32_t steps_per_frame)
        : TSpace_Object(context), record_(record), steps_per_frame_(steps_per_frame) {}

    void Update(int elapsed_ms) final;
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
    // What the kind does at each step once its delay has run out, before the
    // frame advances.
    virtual void Show_Step() = 0;

    // The fields the kind's record starts with: the effect, the frame it
    // shows and the steps counted into that frame (each a word).
    template <class Self, class Io>
    static void Animation_Fields(Self& self, Io& io) {
        io.Word(self.effect_, self.frame_, self.step_count_);
    }
    // A frame outside the effect's frames raises Game_Error (frame 0, or
    // past the last frame of a loaded effect).
    void Check_Read_Fields() const override;
    // The radius follows the effect read.
    void Fields_Taken() override;

    std::uint16_t effect_ = 0;
    std::int32_t frame_ = 1;
    std::int32_t step_count_ = 0;
    D3DVECTOR drift_{};
    std::int32_t start_delay_ = 0;

private:
    const char* record_;
    std::int32_t steps_per_frame_;
};

}  // namespace vantorex
