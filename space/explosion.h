#pragma once
// An explosion: an animated bitmap effect that may wait out a start delay,
// then plays its sound once, drifts and shows each frame of its effect for two
// steps (40 ms, whatever the time rate), and goes when its last frame is over.
// Weapons, mines and dying ships make them.
//
// An explosion whose effect is missing (index 0, not loaded, or without
// frames) has nothing to show and queues its own deletion at its first update.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "space/animated_effect.h"
#include "space/shot_pool.h"

namespace vantorex {

class TExplosion : public TAnimated_Effect {
public:
    // With a context the effect is a "Ship Explosion" drawn from its generator
    // and the radius follows it; without one (an object about to be read) the
    // effect stays 0 for the record to fill.
    explicit TExplosion(const TSimulation_Context* context = nullptr);
    // Freed explosions' memory is kept for the next ones (see shot_pool.h).
    static void* operator new(std::size_t size) { return TShot_Pool<TExplosion>::Take(size); }
    static void operator delete(void* p, std::size_t size) noexcept { TShot_Pool<TExplosion>::Give(p, size); }

    std::uint8_t Get_Kind() const override { return 7; }
    std::uint8_t Get_Category() const override { return 11; }

    // One of the explosion effects of that specific type; the radius follows
    // it (and stays when none matches).
    void Set_Explosion(std::string_view name);
    bool Sound_Played() const { return sound_played_; }

private:
    void Show_Step() override;
    // The record after the base record.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        Animation_Fields(self, io);
        io.Vector(self.drift_);
        io.Integer(self.start_delay_);
        io.Bool(self.sound_played_);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;

    bool sound_played_ = false;
};

}  // namespace vantorex
