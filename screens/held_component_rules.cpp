/*
 * Decides and carries out moves of a component between the hand and a ship's numbered slots.
 * DisplayInv_Can_Pick_Up and DisplayInv_Can_Place only answer, writing a reason code on refusal.
 * DisplayInv_Put_Down and DisplayInv_Slot_Click ask them first, then change the ship's inventory,
 * recalculate its stats and play a sound. The drop functions send a component into space as a pod.
 * THeld_In_Hold_For_Save is a scope guard: its constructor copies the held ID into cargo, and its
 * destructor deletes that record and recalculates stats.
 */
#include "screens/held_component_rules.h"

#include <string>

#include "database/comp_config_class.h"
#include "foundation/enumerations.h"
#include "foundation/text.h"
#include "screens/held_component.h"
#include "space/cargo_drop.h"
#include "space/character_port.h"
#include "space/requirement_check.h"
#include "space/ship.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "ui/interface_sounds.h"

namespace vantorex {

namespace {

// Slots 1 .. Slot_Count are installed slots; 0, negatives and everything above Slot_Count are not.
bool Is_Installed_Slot(int slot, const TShip& ship) { return slot >= 1 && slot <= ship.Slot_Count(); }

// The slot's kind is taken from the second slot list, lower-cased so it can be matched against
// lower-cased placement locations; a slot past the list's end gives an empty string.
std::string Slot_Kind(int slot, const TShip& ship) {
    const auto& kinds = ship.Fields().Slot_Lists[1];
    const auto at = static_cast<std::size_t>(slot - 1);
    return at < kinds.size() ? Lower_Case(kinds[at]) : std::string();
}

// Reads one slot's byte from the byte list numbered list, or 0 past that list's end; list itself
// is not checked and must be a valid index.
std::uint8_t Slot_Byte(const TShip& ship, int list, int slot) {
    const auto& bytes = ship.Fields().Slot_Byte_Lists[static_cast<std::size_t>(list)];
    const auto at = static_cast<std::size_t>(slot - 1);
    return at < bytes.size() ? bytes[at] : 0;
}

// The ship measured for a component's requirements; the captain is the
// player character.
class TShip_Measure final : public TRequirement_Ship {
public:
    explicit TShip_Measure(const TShip& ship) : ship_(ship) {}
    // Level 0 when there is no context or no character.
    std::uint16_t Requirement_Captain_Level() const override {
        const TSimulation_Context* context = ship_.Context();
        return context && context->Character ? context->Character->Character_Level() : 0;
    }
    double Requirement_Crew() const override { return ship_.Fields().Max_Crew; }
    double Requirement_Hull() const override { return ship_.Fields().Max_Hull; }
    double Requirement_Maximum_Energy() const override { return ship_.Fields().Max_Energy; }

private:
    // Held by reference, so a measure must not outlive its ship; it is only ever built on the
    // stack in DisplayInv_Can_Place.
    const TShip& ship_;
};

// The category name is searched as a case-insensitive substring of the allowed types. A category
// with no name refuses every component.
bool Allows_Vehicle_Category(const TShip_Component& component, int category) {
    const std::string_view name = Space_Object_Category_Names.Text(category);
    if (name.empty()) return false;
    return Lower_Case(component.Allowed_Vehicle_Types).find(Lower_Case(std::string(name))) != std::string::npos;
}

}  // namespace

// Any slot above Slot_Count is in the hold and may be emptied anywhere. Slots 1 .. Slot_Count, and
// 0 or below, need a spacedock. reason is written only on refusal.
bool DisplayInv_Can_Pick_Up(int slot, const TShip& ship, bool at_spacedock, int& reason) {
    if (slot > ship.Slot_Count() || at_spacedock) return true;
    reason = kHand_Reason_Spacedock_Only;
    return false;
}

// Checks run in a fixed order, and the first one that fails sets reason. On success reason is left
// as the caller passed it.
bool DisplayInv_Can_Place(const TShip_Component& component, int slot, const TShip& ship, int& reason,
                          bool at_spacedock) {
    if (Is_Installed_Slot(slot, ship)) {
        if (!at_spacedock) {
            reason = kHand_Reason_Spacedock_Only;
            return false;
        }
        if (!Allows_Vehicle_Category(component, ship.Get_Category())) {
            reason = kHand_Reason_Vehicle_Type;
            return false;
        }
        const std::string kind = Slot_Kind(slot, ship);
        // The slot's kind must appear somewhere in the placement locations. This refusal is
        // silent.
        if (Lower_Case(component.Placement_Locations).find(kind) == std::string::npos) {
            reason = kHand_Reason_None;
            return false;
        }
    } else if (slot < 1 || slot > ship.Slot_Count() + kCargo_Slot_Count) {
        reason = kHand_Reason_None;
        return false;
    }
    // Requirements apply to hold slots as well as installed ones.
    const TShip_Measure measure(ship);
    if (!Requirements_Met(component.Requirements, &measure, component.Level)) {
        reason = kHand_Reason_None;
        return false;
    }
    return true;
}

bool DisplayInv_Put_Down(THeld_Component& hand, int slot, TShip& ship, bool at_spacedock, int& reason) {
    TShip_Component_List* registry = ship.Components();
    if (!registry || !hand.Is_Holding()) return false;
    // The ID leaves the hand before the checks, so every refusal below must put it back.
    const std::uint16_t id = hand.Take();
    const TShip_Component* component = registry->Get_Ship_Component(id);
    if (!component || !DisplayInv_Can_Place(*component, slot, ship, reason, at_spacedock)) {
        // When the ID names no component, DisplayInv_Can_Place never runs and reason keeps
        // whatever value it had.
        if (component && reason == kHand_Reason_None) Play_Interface_Sound("Cannot Place Component");
        hand.Put_Back(id);
        return false;
    }
    TInventory_List& inventory = ship.Inventory();
    const TShip_Component* previous = inventory.Get_Component_In_Slot(*registry, slot);
    const std::uint16_t previous_id = previous ? previous->ID : 0;
    // The old occupant is removed first, so the slot is empty when the new record is added.
    if (previous) inventory.Remove_From_Slot(slot);
    const bool installed = Is_Installed_Slot(slot, ship);
    const bool weapon_slot = installed && Slot_Kind(slot, ship).find("weapon") != std::string::npos;
    // Bank 1 only for a component whose Weapon_Type is positive going into a slot whose kind
    // contains "weapon"; otherwise bank 0.
    const std::uint16_t bank = component->Weapon_Type > 0 && weapon_slot ? 1 : 0;
    std::uint8_t facing = 0;
    std::uint8_t section = Inventory_Section_Cargo;
    if (installed) {
        // An installed slot takes its facing from byte list 2 and its section from byte list 1,
        // where only Ship_Section_Armor maps to the armor section. Hold slots keep facing 0 and
        // the cargo section.
        facing = Slot_Byte(ship, 2, slot);
        section = Slot_Byte(ship, 1, slot) == Ship_Section_Armor ? Inventory_Section_Armor : Inventory_Section_Hull;
    }
    inventory.Inventory_Add(id, static_cast<std::uint16_t>(slot), bank, 0.0, facing, section);
    Play_Interface_Sound("Put Down Item In Inventory");
    ship.Recalculate_Ship_Stats();
    // The swapped-out component reaches the hand only after the stats were recalculated without
    // it. With an empty slot the hand stays empty.
    if (previous_id != 0) hand.Hold(previous_id);
    return true;
}

void DisplayInv_Slot_Click(THeld_Component& hand, THand_Press press, int slot, int& reason, bool at_spacedock,
                           TShip* ship) {
    if (!ship) return;
    TShip_Component_List* registry = ship->Components();
    if (!registry) return;
    // A right press uses the slot's item whether or not the hand holds anything; every other press
    // is handled as a left press.
    if (press == THand_Press::Right) {
        if (const TShip_Component* item = ship->Inventory().Get_Component_In_Slot(*registry, slot))
            ship->Use_Item(item->ID, slot);
        return;
    }
    if (hand.Is_Holding()) {
        DisplayInv_Put_Down(hand, slot, *ship, at_spacedock, reason);
        return;
    }
    const TShip_Component* component = ship->Inventory().Get_Component_In_Slot(*registry, slot);
    // Picking up from an empty slot or a refused slot does nothing and plays no sound.
    if (!component || !DisplayInv_Can_Pick_Up(slot, *ship, at_spacedock, reason)) return;
    hand.Hold(component->ID);
    ship->Inventory().Remove_From_Slot(slot);
    ship->Recalculate_Ship_Stats();
    Play_Interface_Sound("Pick Up Item From Inventory");
}

bool Drop_Component_Behind_Ship(std::uint16_t component_id, TShip& ship, int light_colour) {
    // Zero-initialised before Get_Drop_Point fills it.
    D3DVECTOR point{};
    ship.Get_Drop_Point(point);
    return Drop_Component_In_Space(ship, component_id, point, light_colour);
}

bool DisplayInv_Drop_Comp_In_Space(THeld_Component& hand, TShip& ship, int light_colour) {
    if (!hand.Is_Holding()) return false;
    // Held_ID is read without emptying the hand, so a failed drop leaves it held.
    if (!Drop_Component_Behind_Ship(hand.Held_ID(), ship, light_colour)) return false;
    // Take is called only after the pod holds the component.
    hand.Take();
    return true;
}

THeld_In_Hold_For_Save::THeld_In_Hold_For_Save(const THeld_Component* hand, TShip* ship) {
    if (!hand || !hand->Is_Holding() || !ship) return;
    // The component stays in the hand and is copied into cargo. ship_ is set only when
    // Add_To_Cargo succeeds, so a full hold leaves the destructor with nothing to undo.
    if (!ship->Add_To_Cargo(hand->Held_ID())) return;
    ship_ = ship;
    id_ = hand->Held_ID();
}

THeld_In_Hold_For_Save::~THeld_In_Hold_For_Save() {
    if (!ship_) return;
    TInventory_List& inventory = ship_->Inventory();
    // The hold took it as its newest record.
    for (int i = inventory.Get_Inventory_Count(); i >= 1; --i)
        if (inventory.Get_Inventory_Component_ID(i) == id_) {
            // The scan runs from the highest record down and stops at the first match, so an older
            // record with the same ID stays in the hold.
            inventory.Delete_Record(i);
            break;
        }
    // Recalculated because removing the cargo record changes the ship.
    ship_->Recalculate_Ship_Stats();
}

}  // namespace vantorex
