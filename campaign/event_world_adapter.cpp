/*
 * Implements the event world port over the live space object list and its simulation context. Each
 * call finds the player's ship again through the context's player port, so no ship pointer is kept
 * between calls. Without a player, an object under that id, or one of ship kind, the calls return
 * 0 or false, or do nothing. Components made for events come from the campaign's component classes
 * and are added to the context's component registry; one that ends up neither in cargo nor in a
 * pod is released from it.
 */
#include "campaign/event_world_adapter.h"

#include "database/comp_classes.h"
#include "space/cargo_drop.h"
#include "space/make_component.h"
#include "space/player_port.h"
#include "space/ship.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"

namespace vantorex {
namespace {

// The cargo pods a player's ship drops show its own colour.
constexpr int kPlayer_Drop_Mode = 2;

// Linear scan of the 1-based deletion queue: a ship queued there is still in the list but no
// longer counts as present.
bool Queued_For_Deletion(const TSpace_Object_List& list, std::uint16_t id) {
    const TWordList& queue = list.Deletion_Queue();
    for (int i = 1; i <= queue.Count(); ++i)
        if (queue.Get_Item(i) == id) return true;
    return false;
}

}  // namespace

TShip* TEvent_World_Adapter::Player_Ship() const {
    const TSimulation_Context& context = list_.Context();
    if (!context.Player) return nullptr;
    TSpace_Object* object = list_.Find_By_ID(context.Player->Player_Ship_ID());
    // The player's id may name another kind of object or none, so the kind is checked before the
    // static cast.
    if (!object || object->Get_Kind() != static_cast<std::uint8_t>(Space_Object_Kind::Ship)) return nullptr;
    return static_cast<TShip*>(object);
}

int TEvent_World_Adapter::Player_Event_Component_Count(std::int32_t event_id) const {
    const TShip* ship = Player_Ship();
    const TShip_Component_List* registry = list_.Context().Components;
    if (!ship || !registry) return 0;
    const TInventory_List& inventory = ship->Fields().Inventory;
    int count = 0;
    for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i) {
        // Inventory entries are looked up in the registry; entries it cannot resolve are skipped.
        const TShip_Component* component = inventory.Get_Inventory_Component(*registry, i);
        if (component && component->Event_ID == event_id) ++count;
    }
    return count;
}

int TEvent_World_Adapter::Player_Free_Cargo_Slots() const {
    const TShip* ship = Player_Ship();
    return ship ? ship->Count_Free_Cargo_Slots() : 0;
}

bool TEvent_World_Adapter::Ship_With_Event_Name_In_System(const std::string& event_name) const {
    for (int i = 1; i <= list_.Count(); ++i) {
        const TSpace_Object* object = list_.Get_Object_At(i);
        // Only ships are compared; other objects are skipped before the cast.
        if (!object || object->Get_Kind() != static_cast<std::uint8_t>(Space_Object_Kind::Ship)) continue;
        const auto* ship = static_cast<const TShip*>(object);
        if (ship->Fields().Event_ID == event_name && !Queued_For_Deletion(list_, ship->Get_ID())) return true;
    }
    return false;
}

void TEvent_World_Adapter::Remove_Player_Cargo(std::int32_t event_id) {
    if (TShip* ship = Player_Ship()) ship->Remove_Event_Components(event_id);
}

bool TEvent_World_Adapter::Make_Component(const std::string& class_name, TShip_Component& component) {
    const TComp_Class* component_class = Find_Comp_Class_By_Name(classes_, class_name);
    if (!component_class) return false;
    // Events hand out components at the first level.
    Make_Component_From_Class(component, *component_class, classes_, 1, 1, list_.Context().Generator());
    return true;
}

bool TEvent_World_Adapter::Put_Into_Player_Cargo(const TShip_Component& component) {
    TShip* ship = Player_Ship();
    TShip_Component_List* registry = list_.Context().Components;
    // Free slots are checked before registering, so a full hold registers nothing.
    if (!ship || !registry || ship->Count_Free_Cargo_Slots() <= 0) return false;
    const std::uint16_t id = registry->Add_Component(component);
    if (ship->Add_To_Cargo(id)) return true;
    // If the cargo still refuses, the id is released so no registry entry is left behind.
    registry->Release_Component(id);
    return false;
}

void TEvent_World_Adapter::Drop_Cargo_Pod_Beside_Player(const TShip_Component& component) {
    TShip* ship = Player_Ship();
    TShip_Component_List* registry = list_.Context().Components;
    if (!ship || !registry) return;
    // The component is registered before the pod is made, because the pod is given its registry
    // id.
    const std::uint16_t id = registry->Add_Component(component);
    D3DVECTOR point{};
    ship->Get_Drop_Point(point);
    // A pod that cannot be made takes its component out of play with it.
    if (!Drop_Component_In_Space(*ship, id, point, kPlayer_Drop_Mode)) registry->Release_Component(id);
}

}  // namespace vantorex
