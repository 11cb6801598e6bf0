#include "space/smoke.h"

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"
#include "foundation/value_stream.h"
#include "space/effect_support.h"

namespace vantorex {
namespace {

// A frame advances once the step count passes this: every fifth step.
constexpr std::int32_t kSteps_Per_Frame_Less_One = 4;

}  // namespace

TSmoke::TSmoke(const TSimulation_Context* context) : TAnimated_Effect(context) {
    if (!context) return;
    effect_ = Choose_Bitmap_Effect(context, kSmoke_Effect_Type, "Smoke Standard");
    Set_Radius(Effect_Radius(effect_, Radius()));
}

double TSmoke::Get_Speed() const { return VectorMagnitude(drift_); }

void TSmoke::Set_Smoke_Effect(std::uint16_t effect) {
    effect_ = effect;
    Set_Radius(Effect_Radius(effect_, Radius()));
}

void TSmoke::Update(int elapsed_ms) {
    TSpace_Object::Update(elapsed_ms);
    const TBitmap_Effect* effect = Showable_Effect(effect_);
    if (!effect) {
        Queue_Own_Deletion(*this);
        return;
    }
    if (Age() < kStep_Milliseconds) return;
    start_delay_ = Count_Down(start_delay_, Scaled_Step(*this));
    if (start_delay_ <= 0) {
        const auto factor = static_cast<float>(Scaled_Float(*this, 1.0));
        Drift_Object(*this, VectorScale(drift_, factor));
        Step_Effect_Frame(*this, *effect, kSteps_Per_Frame_Less_One, step_count_, frame_);
    }
    Reset_Age();
}

bool TSmoke::Save_To_Stream(TValue_Writer& writer) const {
    Save_Base_Record(writer);
    Write_Animation(writer);
    Write_Integer(writer, start_delay_);
    Write_Vector(writer, drift_);
    return true;
}

bool TSmoke::Load_From_Stream(TValue_Reader& reader) {
    Load_Base_Record(reader);
    const TEffect_Animation_Record animation = Read_Effect_Animation(reader);
    const std::int32_t start_delay = Read_Integer(reader);
    const D3DVECTOR drift = Read_Vector(reader);
    Take_Animation("Smoke", animation);
    start_delay_ = start_delay;
    drift_ = drift;
    return true;
}

}  // namespace vantorex
