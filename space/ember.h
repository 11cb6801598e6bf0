#pragma once
// An ember: a glowing bitmap effect that waits out a start delay, then drifts
// and fades by its fade step each step (scaled by the time rate) and goes
// when its brightness reaches 0. Nothing makes embers during play; they come
// back from saved systems.
//
// An ember whose fade step is not above 0 (a damaged record) would never
// fade out: it queues its own deletion at its first update.

#include <cstdint>

#include "foundation/d3d_types.h"
#include "space/space_object.h"

namespace vantorex {

class TEmber : public TSpace_Object {
public:
    explicit TEmber(const TSimulation_Context* context = nullptr) : TSpace_Object(context) {}

    std::uint8_t Get_Kind() const override { return 15; }
    std::uint8_t Get_Category() const override { return 9; }
    // The length of the drift (per step).
    double Get_Speed() const override;
    void Update(int elapsed_ms) override;
    void Hash_State(TState_Hasher& hasher) const override;

    // The radius follows the effect (and stays for effect 0).
    void Set_Effect(std::uint16_t effect);
    void Set_Brightness(double percent) { brightness_ = percent; }
    void Set_Fade_Step(double percent) { fade_step_ = percent; }
    void Set_Drift(const D3DVECTOR& drift) { drift_ = drift; }
    void Set_Colour(D3DCOLOR colour) { colour_ = colour; }
    void Set_Start_Delay(std::int32_t milliseconds) { start_delay_ = milliseconds; }

    std::uint16_t Effect() const { return effect_; }
    double Brightness() const { return brightness_; }
    double Fade_Step() const { return fade_step_; }
    const D3DVECTOR& Drift() const { return drift_; }
    D3DCOLOR Colour() const { return colour_; }
    std::int32_t Start_Delay() const { return start_delay_; }
    bool Showing() const { return start_delay_ <= 0; }
    // The colour dimmed by the brightness: each of red, green and blue times
    // brightness / 100, cut to a whole number; alpha 0.
    D3DCOLOR Glow_Colour() const;

private:
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Word(self.effect_);
        io.Float(self.brightness_, self.fade_step_);
        io.Integer(self.start_delay_);
        io.Vector(self.drift_);
        io.D3D_Color(self.colour_);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;
    // The radius follows the effect read.
    void Fields_Taken() override;

    std::uint16_t effect_ = 0;
    double brightness_ = 100.0;
    double fade_step_ = 4.0;
    D3DVECTOR drift_{};
    D3DCOLOR colour_ = 0;
    std::int32_t start_delay_ = 0;
};

}  // namespace vantorex
