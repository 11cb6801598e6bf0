/*
 * Presents a simulation ship as the HUD's ship view by reading each value from the ship on every
 * call. Most getters pass a ship field straight through. Facing readings are limited to facings 1
 * to 4. The weapon reload and inventory records are built from the ship's component registry and
 * inventory. Hostility first resolves the other view back to a simulation ship. Nothing is cached,
 * so every answer depends on the ship still being alive behind the stored reference.
 */
#include "scene/scene_ship_view.h"

#include "scene/scene_object_view.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/space_object_list.h"

namespace vantorex {

namespace {

// Facings are numbered 1 to 4; 0, negatives and anything above 4 are turned away before the ship's
// own facing getters see them.
bool Is_Facing(int facing) { return facing >= 1 && facing <= 4; }

// The simulation's ship behind another view: through the scene's own view
// when it is one, else by ID in the ship's system.
const TShip* Ship_Behind(const TSpace_Object_View& other, const TShip& ship) {
    // A scene view hands over its object directly; the cast gives null when that object is not a
    // ship.
    if (const auto* scene = dynamic_cast<const TScene_Object_View*>(&other))
        return dynamic_cast<const TShip*>(&scene->Object());
    // Any other view is matched by ID in this ship's own object list, so a ship of another system,
    // ID 0, or a ship without a context or list gives null.
    const TSimulation_Context* context = ship.Context();
    if (!context || !context->Objects || other.ID() == 0) return nullptr;
    return dynamic_cast<const TShip*>(context->Objects->Find_By_ID(other.ID()));
}

}  // namespace

double TScene_Ship_View::Heading() const { return ship_.Get_Heading(); }
std::uint16_t TScene_Ship_View::Get_Target_ID() const { return ship_.Get_Target_ID(); }
int TScene_Ship_View::Ship_Category() const { return ship_.Get_Category(); }
std::string TScene_Ship_View::Ship_Name() const { return ship_.Get_Ship_Name(); }

bool TScene_Ship_View::Is_Hostile_To(const TSpace_Object_View& other) const {
    const TShip* other_ship = Ship_Behind(other, ship_);
    // Comparing addresses means a ship is never reported hostile to itself, whatever the
    // simulation's rule would say.
    return other_ship && other_ship != &ship_ && ship_.Is_Hostile_To(*other_ship);
}

bool TScene_Ship_View::Is_AI_Controlled() const { return ship_.Fields().AI_Controlled; }
bool TScene_Ship_View::Allow_Radar_Display() const { return ship_.Fields().Allow_Radar_Display; }
double TScene_Ship_View::Radar_Map_Range() const { return ship_.Fields().Radar_Map_Range; }
bool TScene_Ship_View::Allow_Self_Readout() const { return ship_.Fields().Allow_Self_Readout; }
bool TScene_Ship_View::Allow_Target_Readout() const { return ship_.Fields().Allow_Target_Readout; }
std::string TScene_Ship_View::Shield_Layout_Bitmap() const { return ship_.Fields().Class_Texts[6]; }

double TScene_Ship_View::Get_Facing_Shield(int facing) const {
    return Is_Facing(facing) ? ship_.Get_Facing_Shield(facing) : 0.0;
}
std::int32_t TScene_Ship_View::Get_Facing_Max_Shield(int facing) const {
    return Is_Facing(facing) ? ship_.Get_Facing_Max_Shield(facing) : 0;
}
double TScene_Ship_View::Get_Facing_Armor(int facing) const {
    return Is_Facing(facing) ? ship_.Get_Facing_Armor(facing) : 0.0;
}
std::int32_t TScene_Ship_View::Get_Facing_Max_Armor(int facing) const {
    return Is_Facing(facing) ? ship_.Get_Facing_Max_Armor(facing) : 0;
}

double TScene_Ship_View::Hull() const { return ship_.Fields().Hull; }
std::int32_t TScene_Ship_View::Max_Hull() const { return ship_.Fields().Max_Hull; }
double TScene_Ship_View::Energy() const { return ship_.Fields().Energy; }
std::int32_t TScene_Ship_View::Max_Energy() const { return ship_.Fields().Max_Energy; }
double TScene_Ship_View::Crew() const { return ship_.Fields().Crew; }
std::int32_t TScene_Ship_View::Max_Crew() const { return ship_.Fields().Max_Crew; }
double TScene_Ship_View::Speed() const { return ship_.Fields().Speed; }
double TScene_Ship_View::Max_Speed() const { return ship_.Fields().Max_Speed; }
double TScene_Ship_View::Desired_Speed() const { return ship_.Fields().Desired_Speed; }
bool TScene_Ship_View::Speed_Limited() const { return ship_.Fields().Speed_Limited; }

TWeapon_Bank_Reload TScene_Ship_View::Get_Weapon_Bank_Reload(int bank) const {
    TWeapon_Bank_Reload reload;
    // With no registry, Has_Weapons keeps its default and the inventory is never asked.
    if (const TShip_Component_List* registry = ship_.Components())
        reload.Has_Weapons = ship_.Inventory().Get_Weapon_Bank_Reload(*registry, bank, reload.Remaining, reload.Full);
    // Anything the inventory wrote into Remaining and Full is dropped when it reports no weapons,
    // so a bank without weapons always reads as a default record.
    if (!reload.Has_Weapons) reload = {};
    return reload;
}

bool TScene_Ship_View::Weapon_Bank_Can_Fire(int bank) const { return ship_.Weapon_Bank_Can_Fire(bank); }

int TScene_Ship_View::Get_Launched_Fighter_Count() const {
    return static_cast<int>(ship_.Fields().Launched_Fighters.size());
}

// The ship fills parallel lists of component IDs and slots; only the IDs are used, each mapped to
// its component's picture index.
std::vector<int> TScene_Ship_View::Comps_For_Use_Pictures() const {
    std::vector<std::uint16_t> ids;
    std::vector<int> slots;
    ship_.Get_Comps_For_Use(ids, slots);
    std::vector<int> pictures;
    pictures.reserve(ids.size());
    const TShip_Component_List* registry = ship_.Components();
    for (const std::uint16_t id : ids) {
        const TShip_Component* component = registry ? registry->Get_Ship_Component(id) : nullptr;
        // An unknown ID or a missing registry gives picture 0, so the result always has one entry
        // per ID, in the ship's order.
        pictures.push_back(component ? component->Picture_Index : 0);
    }
    return pictures;
}

int TScene_Ship_View::Get_Inventory_Count() const { return ship_.Inventory().Get_Inventory_Count(); }

TInventory_Record_View TScene_Ship_View::Get_Inventory_Record(int index) const {
    TInventory_Record_View view;
    const TInventory_List& inventory = ship_.Inventory();
    // Indices are 1-based like the inventory's own; with 3 records, index 0 or 4 returns the
    // default record untouched.
    if (index < 1 || index > inventory.Get_Inventory_Count()) return view;
    const TShip_Component_List* registry = ship_.Components();
    const TShip_Component* component = registry ? inventory.Get_Inventory_Component(*registry, index) : nullptr;
    // Damage is filled only when the component resolves; otherwise Has_Component is false and
    // damage keeps its default.
    view.Has_Component = component != nullptr;
    if (component) view.Damage_Percent = component->Get_Damage_Percent();
    const TShip_Fields& f = ship_.Fields();
    const int slot = inventory.Get_Inventory_Slot(index);
    // The layout's columns name its installed slots; rows are read only
    // where the layout has one for the slot.
    view.Installed = slot >= 1 && slot <= static_cast<int>(f.Slot_Columns.size());
    if (view.Installed) {
        const auto at = static_cast<std::size_t>(slot - 1);
        view.Slot_X = f.Slot_Columns[at];
        // Slot 1 is element 0. Example: slot 3 with 4 columns but 2 rows reads column element 2
        // and leaves Slot_Y at 0, since row element 2 does not exist.
        view.Slot_Y = at < f.Slot_Rows.size() ? f.Slot_Rows[at] : 0;
    }
    return view;
}

}  // namespace vantorex
