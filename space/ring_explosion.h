#pragma once
// The ring of a dying ship: a flat ring in the play plane that waits out a
// start delay, plays its sound once, then grows by a hundredth of its
// maximum radius a step (scaled by the time rate) and goes when it reaches
// it, with a flash at its centre that fades over the last three quarters of
// the growth. The ring's radius is the object's radius.
//
// A ring without its ring effect, or whose maximum radius is not above 0 (a
// damaged record), has nothing to grow into: it queues its own deletion at its
// first update, and its brightness helpers never divide by zero.

#include <cstdint>
#include <string>

#include "foundation/d3d_types.h"
#include "space/space_object.h"

namespace vantorex {

class TRing_Explosion : public TSpace_Object {
public:
    explicit TRing_Explosion(const TSimulation_Context* context = nullptr) : TSpace_Object(context) {}

    std::uint8_t Get_Kind() const override { return 8; }
    std::uint8_t Get_Category() const override { return 12; }
    void Update(int elapsed_ms) override;
    void Hash_State(TState_Hasher& hasher) const override;

    // The ring effect is the "Ring Explosion" effect of that name, the centre
    // the "Ring Explosion Center"; the ring starts at start_radius and grows
    // to 1.5 × size + start_radius.
    void Set_Ring(const std::string& name, D3DCOLOR colour, double size, double start_radius);
    void Set_Start_Delay(std::int32_t milliseconds) { start_delay_ = milliseconds; }

    std::uint16_t Ring_Effect() const { return ring_effect_; }
    std::uint16_t Centre_Effect() const { return centre_effect_; }
    D3DCOLOR Colour() const { return colour_; }
    double Maximum_Radius() const { return maximum_radius_; }
    double Start_Radius() const { return start_radius_; }
    std::int32_t Start_Delay() const { return start_delay_; }
    bool Sound_Played() const { return sound_played_; }
    bool Showing() const { return start_delay_ <= 0; }

    // The ring's grey level, 200 at radius 0 falling to 0 at the maximum
    // radius (0 when there is no maximum radius).
    int Ring_Grey() const;
    // How much of the ring colour the centre flash shows: 1 until the ring has
    // grown a quarter of the way, then falling to 0 at the maximum radius.
    double Centre_Factor() const;

private:
    // The record after the base record.
    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Word(self.ring_effect_, self.centre_effect_);
        io.Integer(self.start_delay_);
        io.Bool(self.sound_played_);
        io.D3D_Color(self.colour_);
        io.Float(self.maximum_radius_, self.start_radius_);
    }
    void Write_Fields(TRecord_Writer& io) const override;
    void Read_Fields(TRecord_Reader& io) override;

    std::uint16_t ring_effect_ = 0;
    std::uint16_t centre_effect_ = 0;
    D3DCOLOR colour_ = 0;
    double maximum_radius_ = 0.0;
    double start_radius_ = 0.0;
    std::int32_t start_delay_ = 0;
    bool sound_played_ = false;
};

}  // namespace vantorex
