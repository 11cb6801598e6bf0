#pragma once
// An explosion: an animated bitmap effect that may wait out a start delay,
// then plays its sound once, drifts and shows each frame of its effect for two
// steps (40 ms, whatever the time rate), and goes when its last frame is over.
// Weapons, mines and dying ships make them.
//
// An explosion whose effect is missing (index 0, not loaded, or without
// frames) has nothing to show and queues its own deletion at its first update.

#include <cstdint>
#include <string>

#include "foundation/d3d_types.h"
#include "space/space_object.h"

namespace vantorex {

class TExplosion : public TSpace_Object {
public:
    // With a context the effect is a "Ship Explosion" drawn from its generator
    // and the radius follows it; without one (an object about to be read) the
    // effect stays 0 for the record to fill.
    explicit TExplosion(const TSimulation_Context* context = nullptr);

    std::uint8_t Get_Kind() const override { return 7; }
    std::uint8_t Get_Category() const override { return 11; }
    bool Save_To_Stream(TValue_Writer& writer) const override;
    // Raises Game_Error for a frame outside the effect's frames (frame 0 or
    // past the last frame of a loaded effect).
    bool Load_From_Stream(TValue_Reader& reader) override;
    void Update(int elapsed_ms) override;
    void Hash_State(TState_Hasher& hasher) const override;

    // One of the explosion effects of that specific type; the radius follows
    // it (and stays when none matches).
    void Set_Explosion(const std::string& name);
    void Set_Drift(const D3DVECTOR& drift) { drift_ = drift; }
    void Set_Start_Delay(std::int32_t milliseconds) { start_delay_ = milliseconds; }

    std::uint16_t Effect() const { return effect_; }
    std::int32_t Frame() const { return frame_; }
    std::int32_t Step_Count() const { return step_count_; }
    const D3DVECTOR& Drift() const { return drift_; }
    std::int32_t Start_Delay() const { return start_delay_; }
    bool Sound_Played() const { return sound_played_; }
    // Nothing shows while the start delay runs.
    bool Showing() const { return start_delay_ <= 0; }

private:
    std::uint16_t effect_ = 0;
    std::int32_t frame_ = 1;
    std::int32_t step_count_ = 0;
    D3DVECTOR drift_{};
    std::int32_t start_delay_ = 0;
    bool sound_played_ = false;
};

}  // namespace vantorex
