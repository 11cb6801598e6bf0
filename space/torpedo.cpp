/*
 * Steers a homing shot: each step it moves its full step distance along the straight line to its
 * target's current position, and launching refuses a shot whose effect cannot fly.
 */
#include "space/torpedo.h"

#include "foundation/d3d_math.h"
#include "space/space_object_list.h"

namespace vantorex {

D3DVECTOR TTorpedo::Get_Velocity() const {
    const TSpace_Object_List* list = List();
    // No list or a target ID of 0 also gives zero velocity.
    const TSpace_Object* target = list && target_id_ ? list->Find_By_ID(target_id_) : nullptr;
    if (!target) return {};
    const D3DVECTOR toward = VectorNormalize(VectorSubtract(target->Position(), Position()));
    // The length is the step displacement, so the velocity is per step rather than per second.
    return VectorScale(toward, static_cast<float>(Step_Displacement()));
}

bool TTorpedo::Launch_Torpedo(std::uint16_t shooter_id, std::uint16_t target_id, std::uint16_t component_id) {
    if (!Effect_Can_Fly()) return false;
    // Storing comes after the effect check, so a refused launch leaves the shot unchanged.
    Store_Launch(shooter_id, target_id, component_id);
    TSpace_Object_List* list = List();
    // A missing target skips the point-defence note but still lets the shot fire.
    if (const TSpace_Object* target = list ? list->Find_By_ID(target_id) : nullptr) Set_Point_Defence_From(*target);
    Play_Launch_Sound(*this, effect_, Weapon_Component(*this, component_id));
    return true;
}

void TTorpedo::Fly(D3DVECTOR& p, double s) {
    const TSpace_Object* target = List()->Find_By_ID(target_id_);
    // On the target's very centre the way is undefined: the torpedo waits.
    const D3DVECTOR toward = VectorNormalize(VectorSubtract(target->Position(), p));
    p = VectorAdd(p, VectorScale(toward, static_cast<float>(s)));
    // The distance counted is the step length asked for.
    travelled_ += s;
}

}  // namespace vantorex
