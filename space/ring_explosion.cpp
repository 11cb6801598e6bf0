/*
 * Drives the expanding ring through three stages. Set_Ring looks up the ring and centre effects
 * and fixes the growth range. Update advances the ring one step at a time once the start delay has
 * run out. The two brightness helpers turn the current radius into values for drawing. The same
 * Fields template both writes and reads the record, so the saved order cannot differ between the
 * two.
 */
#include "space/ring_explosion.h"

#include <algorithm>
#include <cmath>

#include "database/bitmap_effect.h"
#include "space/effect_support.h"
#include "foundation/record_fields.h"
#include "space/state_hash.h"

namespace vantorex {

void TRing_Explosion::Set_Ring(const std::string& name, D3DCOLOR colour, double size, double start_radius) {
    ring_effect_ = Find_Bitmap_Effect_Specific(Bitmap_Effects, kExplosion_Effect_Type, "Ring Explosion", name);
    centre_effect_ = Find_Bitmap_Effect_Specific(Bitmap_Effects, kExplosion_Effect_Type, "Ring Explosion Center",
                                                 "Ring Explosion Center");
    colour_ = colour;
    start_radius_ = start_radius;
    Set_Radius(start_radius);
    // For size 10 and start radius 4 the ring ends at 1.5 × 10 + 4 = 19.
    maximum_radius_ = 1.5 * size + start_radius;
}

void TRing_Explosion::Update(int elapsed_ms) {
    TSpace_Object::Update(elapsed_ms);
    // Without its effect or room to grow the ring would never show or end.
    if (!Showable_Effect(ring_effect_) || !(maximum_radius_ > 0.0) || !std::isfinite(maximum_radius_)) {
        Queue_Own_Deletion(*this);
        return;
    }
    // Age builds up until a whole step has passed; Reset_Age at the end of the method starts the
    // next one.
    if (Age() < kStep_Milliseconds) return;
    start_delay_ = Count_Down(start_delay_, Scaled_Step(*this));
    if (start_delay_ <= 0) {
        Play_Effect_Sound_Once(*this, ring_effect_, sound_played_);
        // Before scaling, each step adds a hundredth of the maximum, so a ring starting at 0 needs
        // 100 steps.
        Set_Radius(Radius() + Scaled_Float(*this, maximum_radius_ / 100.0));
        // A radius that is not a number never reaches the maximum: it ends too.
        if (!(Radius() < maximum_radius_)) {
            Set_Radius(maximum_radius_);
            Queue_Own_Deletion(*this);
        }
    }
    Reset_Age();
}

int TRing_Explosion::Ring_Grey() const {
    if (!(maximum_radius_ > 0.0)) return 0;
    // At half the maximum radius this gives 200 × 0.5 = 100; the clamp keeps any radius beyond the
    // maximum at 0.
    const double level = 200.0 * (1.0 - Radius() / maximum_radius_);
    return static_cast<int>(std::trunc(std::clamp(level, 0.0, 200.0)));
}

double TRing_Explosion::Centre_Factor() const {
    const double span = maximum_radius_ - start_radius_;
    const double grown = Radius() - start_radius_;
    // This test comes before the span test, so a ring whose start equals its maximum and has not
    // grown still shows the full flash.
    if (grown <= 0.25 * span) return 1.0;
    if (!(span > 0.0)) return 0.0;
    // With start 4 and maximum 20 the span is 16; at radius 16, grown is 12, and the factor is 1 −
    // (12 − 4) / 12 ≈ 0.33.
    const double factor = 1.0 - (grown - 0.25 * span) / (0.75 * span);
    return std::clamp(factor, 0.0, 1.0);
}

void TRing_Explosion::Write_Fields(TRecord_Writer& io) const { Fields(*this, io); }
void TRing_Explosion::Read_Fields(TRecord_Reader& io) { Fields(*this, io); }

void TRing_Explosion::Hash_State(TState_Hasher& hasher) const {
    hasher.Add_Double(Radius());
    hasher.Add_Integer(start_delay_);
}

}  // namespace vantorex
