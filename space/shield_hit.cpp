/*
 * Runs a shield flash from creation to deletion. Set_Shield_Hit records who hit whom and where,
 * takes the effect and size from the ship, and Place_On_Shield puts the flash on the ship's sphere
 * facing the hit. Update counts down the start delay and steps through the effect's frames. A
 * non-looping flash is then queued for deletion, and a following flash is placed again on every
 * step. The ship is looked up again by ID through the context's object list on each use rather
 * than held, so a ship removed between steps ends the flash. After a load, Fields_Taken seeds the
 * drawing positions from the restored values.
 */
#include "space/shield_hit.h"

#include <algorithm>

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"
#include "foundation/game_error.h"
#include "space/effect_support.h"
#include "foundation/record_fields.h"
#include "space/simulation_context.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"
#include "space/state_hash.h"

namespace vantorex {
namespace {

constexpr std::uint8_t kShip_Kind = static_cast<std::uint8_t>(Space_Object_Kind::Ship);

}  // namespace

const TSpace_Object* TShield_Hit::Ship() const {
    const TSimulation_Context* context = Context();
    // An ID of 0 means no ship, so the list is not searched.
    if (!context || !context->Objects || ship_id_ == 0) return nullptr;
    const TSpace_Object* ship = context->Objects->Find_By_ID(ship_id_);
    // An object found under the ID that is not a ship counts as none.
    return ship && ship->Get_Kind() == kShip_Kind ? ship : nullptr;
}

void TShield_Hit::Set_Shield_Hit(std::uint16_t attacker_id, std::uint16_t ship_id, const D3DVECTOR& impact_point,
                                 D3DCOLOR colour, bool looping, bool following) {
    attacker_id_ = attacker_id;
    ship_id_ = ship_id;
    impact_point_ = impact_point;
    colour_ = colour;
    looping_ = looping;
    following_ = following;
    if (const TSpace_Object* ship = Ship()) {
        effect_ = Find_Bitmap_Effect_Specific(kShield_Hit_Effect_Type, "Shield Hit Standard", "Shield Hit 1");
        // A ship of radius 20 gives a flash of radius 5; any ship under radius 4 gets the floor of
        // 1.
        Set_Radius(std::max(ship->Radius() / 4.0, 1.0));
    }
    Place_On_Shield();
}

void TShield_Hit::Place_On_Shield() {
    const TSimulation_Context* context = Context();
    if (!context || !context->Objects) return;
    const TSpace_Object* ship = context->Objects->Find_By_ID(ship_id_);
    if (!ship) return;
    const D3DVECTOR centre = ship->Position();
    D3DVECTOR point = impact_point_;
    // A point in the attacker's model space is moved into world space through the attacker's
    // transform; if the attacker is not found, the stored point is taken as a world point.
    if (attacker_id_ != 0)
        if (const TSpace_Object* attacker = context->Objects->Find_By_ID(attacker_id_))
            point = attacker->Transform_Point(impact_point_);
    world_impact_point_ = point;
    // A zero offset normalises to the zero vector: the flash stays on the
    // centre rather than at a point made of NaNs.
    const D3DVECTOR normal = VectorNormalize(VectorSubtract(centre, point));
    // The normal points from the impact toward the centre, so stepping back by the radius lands on
    // the near side of the sphere. For a ship at the origin with radius 10 hit from (30, 0, 0),
    // the normal is (−1, 0, 0) and the flash sits at (10, 0, 0).
    drawn_position_ = VectorSubtract(centre, VectorScale(normal, static_cast<float>(ship->Radius())));
    Set_Position(drawn_position_.x, drawn_position_.y, drawn_position_.z);
}

void TShield_Hit::Update(int elapsed_ms) {
    TSpace_Object::Update(elapsed_ms);
    const TBitmap_Effect* effect = Showable_Effect(effect_);
    if (!effect || !Ship()) {
        Queue_Own_Deletion(*this);
        return;
    }
    // Age builds up until one step is reached; Reset_Age at the end begins the next.
    if (Age() < kStep_Milliseconds) return;
    start_delay_ = Count_Down(start_delay_, Scaled_Step(*this));
    if (start_delay_ <= 0) {
        start_delay_ = 0;
        // Every step shows the next frame, whatever the time rate.
        if (++step_count_ > 0) {
            step_count_ = 0;
            // Frames run 1 .. Number_Of_Frames; passing the last wraps back to 1, and only a
            // non-looping flash is queued for deletion.
            if (++frame_ > effect->Number_Of_Frames) {
                if (!looping_) Queue_Own_Deletion(*this);
                frame_ = 1;
            }
        }
    }
    // Placing the flash after the frame step keeps it on the ship's sphere as the ship and
    // attacker move.
    if (following_) Place_On_Shield();
    Reset_Age();
}

void TShield_Hit::Write_Fields(TRecord_Writer& io) const { Fields(*this, io); }
void TShield_Hit::Read_Fields(TRecord_Reader& io) { Fields(*this, io); }

void TShield_Hit::Check_Read_Fields() const {
    if (frame_ < 1) throw Game_Error("Shield hit record: frame 0");
    // The step count runs 0 .. 1 between frames.
    if (step_count_ < 0 || step_count_ > 1)
        throw Game_Error("Shield hit record: step count " + std::to_string(step_count_) + " is out of range");
}

void TShield_Hit::Fields_Taken() {
    // The drawing values are not in the record, so they start from the restored position and the
    // stored impact point until the next placement.
    drawn_position_ = Position();
    world_impact_point_ = impact_point_;
}

void TShield_Hit::Hash_State(TState_Hasher& hasher) const {
    hasher.Add_Word(effect_);
    hasher.Add_Word(ship_id_);
    hasher.Add_Integer(frame_);
    hasher.Add_Integer(start_delay_);
}

}  // namespace vantorex
