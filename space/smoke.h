#pragma once
// A puff of smoke from a damaged ship: an animated bitmap effect that waits out
// a start delay, then drifts (faster at higher time rates) and shows each frame
// for five steps, and goes after its last frame. It has no sound.
//
// Smoke whose effect is missing (index 0, not loaded, or without frames)
// queues its own deletion at its first update.

#include <cstddef>
#include <cstdint>

#include "space/animated_effect.h"
#include "space/shot_pool.h"

namespace vantorex {

class TSmoke : public TAnimated_Effect {
public:
    // With a context the effect is a "Smoke Standard" drawn from its
    // generator; without one the record fills it.
    explicit TSmoke(const TSimulation_Context* context = nullptr);
    // Freed smoke puffs' memory is kept for the next ones (see shot_pool.h).
    static void* operator new(std::size_t size) { return TShot_Pool<TSmoke>::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { TShot_Pool<TSmoke>::Give(p, size); }

    std::uint8_t Get_Kind() const override { return 12; }
    std::uint8_t Get_Category() const override { return 16; }
    // The length of the drift (per step at x1).
    double Get_Speed() const override;

    // The radius follows the effect (and stays for effect 0).
    void Set_Smoke_Effect(std::uint16_t effect);

private:
    void Show_Step() override;
    // The record after the base record.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        Animation_Fields(self, io);
        io.Integer(self.start_delay_);
        io.Vector(self.drift_);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;
};

}  // namespace vantorex
