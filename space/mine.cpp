/*
 * Runs a laid mine. Set_Mine takes the arming delay, blast radius and mesh from the weapon
 * component. Each Update step tumbles and blinks the mine, adds the scaled step to the arming
 * timer and, once the mine is armed, calls Detonate_Check. A blast that catches anything damages
 * its victims by the component's damage at their range, makes the explosion and queues the mine's
 * deletion; the detonated flag then stops every later step.
 */
#include "space/mine.h"

#include <algorithm>
#include <cmath>

#include "foundation/d3d_math.h"
#include "foundation/game_error.h"
#include "foundation/record_fields.h"
#include "space/effect_support.h"
#include "space/projectile.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"
#include "space/state_hash.h"

namespace vantorex {
namespace {

constexpr std::int32_t kDefault_Arming_Delay = 2000;
constexpr std::int32_t kBlink_Milliseconds = 500;
// Caps the victims of one blast, together with the size of the candidate array.
constexpr int kMost_Victims = 20;
constexpr std::uint8_t kShip_Kind = static_cast<std::uint8_t>(Space_Object_Kind::Ship);

}  // namespace

void TMine::Set_Mine(std::uint16_t component_id, std::uint16_t layer_id) {
    component_id_ = component_id;
    layer_id_ = layer_id;
    armed_ = false;
    const TShip_Component* component = Weapon_Component(*this, component_id);
    if (component) {
        // The activation time is in seconds, so 1.5 becomes 1500 ms; the clamp keeps the product
        // within int32 before the cast, and a negative time gives 0.
        arming_delay_ = static_cast<std::int32_t>(std::trunc(std::clamp(component->Mine_Activation_Time * 1000.0, 0.0, 2.0e9)));
        blast_radius_ = component->Maximum_Range;
    } else {
        // Without a component the blast radius keeps the value it already has.
        arming_delay_ = kDefault_Arming_Delay;
    }
    Choose_Light();
    Choose_Mesh(component ? std::string_view(component->Model_File) : std::string_view("Mine 1"));
}

void TMine::Finish_Setup() {
    // A read mine starts unarmed; the saved arming timer arms it again at its
    // next step, before that step's blast test.
    Set_Mine(component_id_, layer_id_);
}

void TMine::Update(int elapsed_ms) {
    TSpace_Object::Update(elapsed_ms);
    // A step runs only once a whole kStep_Milliseconds has built up; a detonated mine only waits
    // for its deletion.
    if (detonated_ || Age() < kStep_Milliseconds) return;
    Tumble();
    Reset_Age();
    Blink(kBlink_Milliseconds, kBlink_Milliseconds);
    if (!armed_) {
        arming_timer_ = Add_Milliseconds(arming_timer_, Scaled_Step(*this));
        // The timer must pass the delay, not just reach it: with a delay of 2000, a timer of
        // exactly 2000 stays unarmed. Arming and the first blast check fall in the same step.
        armed_ = arming_timer_ > arming_delay_;
    }
    if (armed_) Detonate_Check();
}

void TMine::Detonate_Check() {
    const TShip_Component* component = Weapon_Component(*this, component_id_);
    TSpace_Object_List* list = List();
    if (!component || !list) return;
    const D3DVECTOR centre = Position();
    std::uint16_t candidates[kCollision_Candidate_Limit];
    int count = 0;
    list->Get_Grid_IDs_Within(centre, count, candidates, blast_radius_, 0.0);

    struct Victim {
        std::uint16_t ID;
        bool Shielded;
    };
    Victim victims[kCollision_Candidate_Limit];
    int victim_count = 0;
    for (int i = 0; i < count && victim_count < std::min(kMost_Victims, kCollision_Candidate_Limit); ++i) {
        if (candidates[i] == Get_ID()) continue;
        const TSpace_Object* object = list->Find_By_ID(candidates[i]);
        // The grid query is coarse; this keeps only objects whose sphere of their own radius
        // reaches into the blast.
        if (!object || object->Distance_To_Point(centre) > blast_radius_ + object->Radius()) continue;
        // Shields of half a point or more toward the mine take the blast.
        const bool shielded = object->Get_Kind() == kShip_Kind && object->Shield_Strength_Toward(centre) >= 0.5;
        D3DVECTOR hit_point{};
        if (shielded || object->Precise_Hit(centre, hit_point, 0.0, 1.0))
            victims[victim_count++] = {candidates[i], shielded};
    }
    // With nothing caught, the mine stays armed and checks again next step.
    if (victim_count == 0) return;

    // Damage comes in a second pass, after every victim is chosen, because a hit can end objects;
    // each victim is therefore looked up again by ID.
    for (int i = 0; i < victim_count; ++i) {
        TSpace_Object* victim = list->Find_By_ID(victims[i].ID);
        if (!victim) continue;  // an earlier victim's end took it along
        if (victims[i].Shielded) Add_Shield_Flash(*this, victims[i].ID, centre);
        double distance = victim->Distance_To_Point(centre);
        // The blast meets a shield at its sphere; a mine inside the sphere is
        // at point-blank range, never closer.
        if (victims[i].Shielded) distance = std::max(0.0, distance - victim->Radius());
        // Example: a shielded ship of radius 100 that is 120 from the mine takes the damage for
        // range 20; at 80 it takes the damage for range 0.
        victim->Take_Hit(layer_id_, component->Damage_Type, component->Get_Damage_At_Range(distance), centre);
    }
    Add_Weapon_Explosion(*this, component->Explosion_Effect_Name, centre);
    detonated_ = true;
    Queue_Own_Deletion(*this);
}

void TMine::Release_Held_Components() {
    const TSimulation_Context* context = Context();
    // Zeroing the ID makes a second call release nothing.
    if (context && context->Components && component_id_ != 0) context->Components->Release_Component(component_id_);
    component_id_ = 0;
}

void TMine::Write_Fields(TRecord_Writer& io) const { Fields(*this, io); }
void TMine::Read_Fields(TRecord_Reader& io) { Fields(*this, io); }

void TMine::Check_Read_Fields() const {
    if (!std::isfinite(blast_radius_) || blast_radius_ < 0.0 || blast_radius_ > 1.0e6)
        throw Game_Error("Mine record: blast radius " + std::to_string(blast_radius_) + " is out of range");
}

void TMine::Hash_State(TState_Hasher& hasher) const {
    hasher.Add_Word(component_id_);
    hasher.Add_Byte(armed_ ? 1 : 0);
    hasher.Add_Integer(arming_timer_);
    hasher.Add_Integer(light_timer_);
}

}  // namespace vantorex
