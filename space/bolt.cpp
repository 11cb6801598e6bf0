#include "space/bolt.h"

#include "foundation/d3d_math.h"
#include "foundation/record_fields.h"

namespace vantorex {

D3DVECTOR TBolt::Get_Velocity() const {
    return VectorScale(direction_, static_cast<float>(Step_Displacement()));
}

bool TBolt::Launch_Bolt(std::uint16_t shooter_id, std::uint16_t target_id, std::uint16_t component_id) {
    if (!Effect_Can_Fly()) return false;
    const TSpace_Object *shooter, *target;
    if (!Store_Launch_Between(shooter_id, target_id, component_id, shooter, target)) return true;
    // Lead the target by the steps the bolt needs to cover the distance.
    const double s = Step_Displacement();
    const double steps = target->Distance_To_Object(shooter) / s;
    const D3DVECTOR aim = VectorAdd(target->Position(), VectorScale(target->Get_Velocity(), static_cast<float>(steps)));
    direction_ = VectorNormalize(VectorSubtract(aim, Position()));
    // A target closing head-on at the bolt's own speed puts the lead point on
    // the muzzle: with no direction the bolt would hang there, so it flies
    // straight at the target instead.
    if (VectorMagnitude(direction_) == 0.0f) direction_ = VectorNormalize(VectorSubtract(target->Position(), Position()));
    Set_Point_Defence_From(*target);
    Play_Launch_Sound(*this, effect_, Weapon_Component(*this, component_id));
    return true;
}

void TBolt::Fly(D3DVECTOR& p, double s) {
    p = VectorAdd(p, VectorScale(direction_, static_cast<float>(s)));
    travelled_ += s;
}

void TBolt::Flight_Fields(TRecord_Writer& io) const { Fields(*this, io); }
void TBolt::Flight_Fields(TRecord_Reader& io) { Fields(*this, io); }

}  // namespace vantorex
