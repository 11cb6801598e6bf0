#include "space/bolt.h"

#include "foundation/d3d_math.h"
#include "foundation/value_stream.h"
#include "space/space_object_list.h"

namespace vantorex {

D3DVECTOR TBolt::Get_Velocity() const {
    return VectorScale(direction_, static_cast<float>(Step_Displacement()));
}

bool TBolt::Launch_Bolt(std::uint16_t shooter_id, std::uint16_t target_id, std::uint16_t component_id) {
    if (!Effect_Can_Fly()) return false;
    TSpace_Object_List* list = List();
    const TSpace_Object* shooter = list ? list->Find_By_ID(shooter_id) : nullptr;
    const TSpace_Object* target = list ? list->Find_By_ID(target_id) : nullptr;
    if (!shooter || !target) return true;
    Store_Launch(shooter_id, target_id, component_id);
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

bool TBolt::Save_To_Stream(TValue_Writer& writer) const {
    Save_Shot_Record(writer, [this](TValue_Writer& w) {
        Write_Vector(w, direction_);
        Write_Float(w, speed_);
        Write_Float(w, turn_rate_);
        Write_Integer(w, spare_1_);
        Write_Integer(w, spare_2_);
    });
    return true;
}

bool TBolt::Load_From_Stream(TValue_Reader& reader) {
    Load_Shot_Record(reader, "Bolt", [this](TValue_Reader& r) {
        direction_ = Read_Vector(r);
        speed_ = Read_Float(r);
        turn_rate_ = Read_Float(r);
        spare_1_ = Read_Integer(r);
        spare_2_ = Read_Integer(r);
    });
    Refresh_From_Effect();
    return true;
}

}  // namespace vantorex
