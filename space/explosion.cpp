#include "space/explosion.h"

#include "foundation/record_fields.h"
#include "space/effect_support.h"

namespace vantorex {

// A frame shows for two steps.
TExplosion::TExplosion(const TSimulation_Context* context) : TAnimated_Effect(context, "Explosion", 2) {
    if (!context) return;
    effect_ = Choose_Bitmap_Effect(context, kExplosion_Effect_Type, "Ship Explosion");
    Set_Radius(Effect_Radius(effect_, Radius()));
}

void TExplosion::Set_Explosion(std::string_view name) {
    effect_ = Choose_Bitmap_Effect(Context(), kExplosion_Effect_Type, name);
    Set_Radius(Effect_Radius(effect_, Radius()));
}

void TExplosion::Show_Step() {
    Play_Effect_Sound_Once(*this, effect_, sound_played_);
    // The drift is not scaled: an explosion spreads at the same pace at any
    // time rate, as its frames do.
    Drift_Object(*this, drift_);
}

void TExplosion::Write_Fields(TRecord_Writer& io) const { Fields(*this, io); }
void TExplosion::Read_Fields(TRecord_Reader& io) { Fields(*this, io); }

}  // namespace vantorex
