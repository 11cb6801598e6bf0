#include "space/smoke.h"

#include "foundation/d3d_math.h"
#include "space/effect_support.h"
#include "foundation/record_fields.h"

namespace vantorex {

// A frame shows for five steps.
TSmoke::TSmoke(const TSimulation_Context* context) : TAnimated_Effect(context, "Smoke", 5) {
    if (!context) return;
    effect_ = Choose_Bitmap_Effect(context, kSmoke_Effect_Type, "Smoke Standard");
    Set_Radius(Effect_Radius(effect_, Radius()));
}

double TSmoke::Get_Speed() const { return VectorMagnitude(drift_); }

void TSmoke::Set_Smoke_Effect(std::uint16_t effect) {
    effect_ = effect;
    Set_Radius(Effect_Radius(effect_, Radius()));
}

// Smoke drifts faster at higher time rates, though its frames do not.
void TSmoke::Show_Step() { Drift_Object(*this, VectorScale(drift_, static_cast<float>(Scaled_Float(*this, 1.0)))); }

void TSmoke::Write_Fields(TRecord_Writer& io) const { Fields(*this, io); }
void TSmoke::Read_Fields(TRecord_Reader& io) { Fields(*this, io); }

}  // namespace vantorex
