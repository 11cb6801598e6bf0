/*
 * A tumbling pod holding one component until the player's ship collects it. Each step it tumbles
 * and blinks with a beep, then checks whether the player's ship is close enough to take the item.
 * After a pickup it queues its own deletion and does nothing more. Release_Held_Components hands
 * an uncollected item back to the registry.
 */
#include "space/cargo_pod.h"

#include "space/effect_support.h"
#include "space/player_port.h"
#include "foundation/record_fields.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/sound_port.h"
#include "space/space_object_list.h"
#include "space/state_hash.h"

namespace vantorex {
namespace {

constexpr std::int32_t kLit_Milliseconds = 500;
constexpr std::int32_t kDark_Milliseconds = 1500;

void Play_At(const TSpace_Object& object, const char* name) {
    const TSimulation_Context* context = object.Context();
    if (context && context->Sound) context->Sound->Play_Sound_At_Position(name, object.Position());
}

}  // namespace

TCargo::TCargo(const TSimulation_Context* context) : TTumbling_Pod(context, 1) {
    // Without a context no mesh is chosen here; Finish_Setup chooses it and re-applies the light
    // colour.
    if (context) Choose_Mesh("Cargo");
}

void TCargo::Set_Cargo(std::uint16_t item_id, std::uint8_t light_colour) {
    item_id_ = item_id;
    light_colour_ = light_colour;
    Choose_Light();
}

void TCargo::Finish_Setup() {
    Choose_Mesh("Cargo");
    Set_Cargo(item_id_, static_cast<std::uint8_t>(light_colour_));
}

void TCargo::Update(int elapsed_ms) {
    TSpace_Object::Update(elapsed_ms);
    // Work runs only once a step's worth of age has built up.
    if (picked_up_ || Age() < kStep_Milliseconds) return;
    Tumble();
    Reset_Age();
    if (Blink(kLit_Milliseconds, kDark_Milliseconds)) Play_At(*this, "Cargo Beep");

    const TSimulation_Context* context = Context();
    TSpace_Object_List* list = List();
    if (!context || !context->Player || !list) return;
    const std::uint16_t player_id = context->Player->Player_Ship_ID();
    TSpace_Object* ship = player_id ? list->Find_By_ID(player_id) : nullptr;
    // Collection needs the pod within half the ship's radius of its centre, so a ship of radius 40
    // picks up at 20 units or less.
    if (!ship || ship->Distance_To_Object(this) > ship->Radius() / 2.0) return;
    // A full hold leaves the pod floating; it offers itself again next step.
    if (!ship->Add_To_Cargo(item_id_)) return;
    // Set before the deletion is queued, so later updates stop and Release_Held_Components does
    // not give the item back.
    picked_up_ = true;
    Queue_Own_Deletion(*this);
    Play_At(*this, "Pick Up Item From Space");
}

void TCargo::Release_Held_Components() {
    const TSimulation_Context* context = Context();
    if (!picked_up_ && context && context->Components && item_id_ != 0) context->Components->Release_Component(item_id_);
    // Cleared so a second call releases nothing.
    item_id_ = 0;
}

void TCargo::Write_Fields(TRecord_Writer& io) const { Fields(*this, io); }
void TCargo::Read_Fields(TRecord_Reader& io) { Fields(*this, io); }

void TCargo::Hash_State(TState_Hasher& hasher) const {
    hasher.Add_Word(item_id_);
    hasher.Add_Integer(light_timer_);
    hasher.Add_Byte(light_on_ ? 1 : 0);
}

}  // namespace vantorex
