#pragma once
// A puff of smoke from a damaged ship: an animated bitmap effect that waits out
// a start delay, then drifts (faster at higher time rates) and shows each frame
// for five steps, and goes after its last frame. It has no sound.
//
// Smoke whose effect is missing (index 0, not loaded, or without frames)
// queues its own deletion at its first update.

#include <cstdint>

#include "foundation/d3d_types.h"
#include "space/space_object.h"

namespace vantorex {

class TSmoke : public TSpace_Object {
public:
    // With a context the effect is a "Smoke Standard" drawn from its
    // generator; without one the record fills it.
    explicit TSmoke(const TSimulation_Context* context = nullptr);

    std::uint8_t Get_Kind() const override { return 12; }
    std::uint8_t Get_Category() const override { return 16; }
    // The length of the drift (per step at x1).
    double Get_Speed() const override;
    bool Save_To_Stream(TValue_Writer& writer) const override;
    // Raises Game_Error for a frame outside the effect's frames.
    bool Load_From_Stream(TValue_Reader& reader) override;
    void Update(int elapsed_ms) override;
    void Hash_State(TState_Hasher& hasher) const override;

    // The radius follows the effect (and stays for effect 0).
    void Set_Smoke_Effect(std::uint16_t effect);
    void Set_Drift(const D3DVECTOR& drift) { drift_ = drift; }
    void Set_Start_Delay(std::int32_t milliseconds) { start_delay_ = milliseconds; }

    std::uint16_t Effect() const { return effect_; }
    std::int32_t Frame() const { return frame_; }
    std::int32_t Step_Count() const { return step_count_; }
    const D3DVECTOR& Drift() const { return drift_; }
    std::int32_t Start_Delay() const { return start_delay_; }
    bool Showing() const { return start_delay_ <= 0; }

private:
    std::uint16_t effect_ = 0;
    std::int32_t frame_ = 1;
    std::int32_t step_count_ = 0;
    D3DVECTOR drift_{};
    std::int32_t start_delay_ = 0;
};

}  // namespace vantorex
