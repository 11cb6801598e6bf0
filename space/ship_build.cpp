/*
 * Builds a ship from a starting hull class in the fixed order that Build_Ship_From_Class runs.
 * First the class values are copied into the ship's fields and race and response range are set.
 * Then the named slot layout is copied into parallel per-slot lists, starting components are made
 * and placed into empty slots, and finally the statistics are recalculated and crew, shields and
 * energy filled. Every helper writes to the same TShip_Fields. First_Empty_Slot and
 * Install_Starting_Components read the slot kinds, sections and facings that Copy_Layout wrote, so
 * the layout must be copied before any component is installed.
 */
#include "space/ship_build.h"

#include <algorithm>

#include "database/comp_classes.h"
#include "database/comp_config_class.h"
#include "database/ship_classes.h"
#include "foundation/text.h"
#include "foundation/value_lists.h"
#include "space/campaign_port.h"
#include "space/make_component.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"

namespace vantorex {
namespace {

// Response range each newly built ship starts with; step 2 assigns it and nothing else in this
// file changes it.
constexpr double kStarting_Response_Range = 20.0;

// Copies any iterable list into a vector of exactly `count` entries. A longer list is cut and a
// shorter one is padded with value-initialised entries, so index slot - 1 is valid for each slot
// in every per-slot list at once.
template <class List>
std::vector<typename List::value_type> Values_Of(const List& list, std::size_t count) {
    std::vector<typename List::value_type> values(list.begin(), list.end());
    values.resize(count);  // every slot list holds one entry per slot
    return values;
}

// Same sizing as Values_Of for text lists; any added entries are default-constructed strings.
std::vector<std::string> Texts_Of(const std::vector<std::string>& texts, std::size_t count) {
    std::vector<std::string> values(texts);
    values.resize(count);
    return values;
}

// Step 1: writes only the fields the class supplies, leaving Class_Texts[0] and every Sound_Names
// entry but index 1 as they were.
void Copy_Class_Values(const TClass_Starting_Player_Ship& hull, TShip& ship) {
    TShip_Fields& f = ship.Fields();
    f.AI_Controlled = false;
    f.Level = 1;
    ship.Set_Object_Name(hull.Ship_Class_Name);
    f.Class_Texts[1] = hull.Short_Description;
    f.Class_Texts[2] = hull.Ship_Descriptive_Class_Name;
    f.Class_Texts[3] = hull.Displayed_Size_Name;
    f.Class_Texts[4] = hull.Space_Object_XFile_Name;
    f.Class_Texts[5] = hull.Portrait_Bitmap_Filename;
    f.Class_Texts[6] = hull.Shield_Layout_Bitmap_Filename;
    f.Class_Texts[7] = hull.Side_View_Portrait_Filename;
    // A target type outside the Ship..Satellite range falls back to Ship, so Category always holds
    // one of the known categories.
    f.Category = hull.Target_Type >= Ship_Category_Ship && hull.Target_Type <= Ship_Category_Satellite
                     ? hull.Target_Type
                     : Ship_Category_Ship;
    f.Platform_Type = hull.Stationary_Platform_Type;
    f.Base_Hull_Tonnage = hull.Base_Hull_Tonnage;
    f.Base_Cargo_Tonnage = hull.Base_Cargo_Hold_Tonnage;
    // Chained assignments start each current value equal to the class's base figure.
    f.Speed_Cap = f.Max_Speed = hull.Base_Maximum_Speed;
    f.Base_Acceleration = f.Acceleration = hull.Base_Acceleration;
    f.Base_Turn_Rate = f.Turn_Rate = hull.Base_Turn_Rate;
    f.Base_Max_Crew = hull.Base_Crew_Compliment;
    // The hull and armor of a ship are those of its components; the class's
    // figures stay with the class value and class values for the screens.
    f.Class_Value = hull.Base_Hull;
    f.Base_Max_Energy = hull.Base_Energy;
    // Four shield facings, stored at index facing - 1, the same indexing Shield_Strength_Toward
    // and Take_Hit use.
    for (std::size_t i = 0; i < 4; ++i) f.Base_Max_Shields[i] = hull.Base_Shields[i];
    // The order of this list sets the index each resistance takes in Base_Resistances; reordering
    // it would give values to the wrong resistances.
    f.Base_Resistances = {hull.Base_Resistance_Shield_Piercing, hull.Base_Resistance_Armor_Piercing,
                          hull.Base_Resistance_Crew_Toxins,     hull.Base_Resistance_Energy_Absorption,
                          hull.Base_Resistance_Psychic,         hull.Base_Resistance_Speed_Reduction};
    f.Base_Hull_Regeneration = hull.Base_Hull_Regeneration_Rate_Per_Second;
    f.Base_Armor_Regeneration = hull.Base_Armor_Regeneration_Rate_Per_Second;
    f.Base_Shield_Regeneration = hull.Base_Shields_Regeneration_Rate_Per_Second;
    f.Base_Energy_Regeneration = hull.Base_Energy_Regeneration_Rate_Per_Second;
    f.Base_Crew_Regeneration = hull.Base_Crew_Regeneration_Rate_Per_Second;
    f.Base_Crew_Death_Rate = hull.Base_Crew_Death_Rate_Per_Second;
    f.Base_Radar_Map_Range = hull.Base_Radar_Map_Range;
    f.Base_Attack = hull.Base_Attack_Ability;
    f.Base_Defense = hull.Base_Defense_Ability;
    f.Sound_Names[1] = hull.Engine_Sound;
    f.Viewing_Distances = {hull.Viewing_Distance_Rotating_Portrait, hull.Viewing_Distance_Side,
                           hull.Viewing_Distance_Overhead, hull.Viewing_Distance_Above_Behind_XY,
                           hull.Viewing_Distance_Above_Behind_Z};
}

// Step 3: Slot_Lists[1] holds the allowed kinds that First_Empty_Slot matches, and
// Slot_Byte_Lists[1] and [2] hold the sections and facings read at install. Example: a layout with
// Slot_Count() 3 and five X positions keeps only the first three columns.
void Copy_Layout(const TComp_Config_Class& layout, TShip_Fields& f) {
    const auto slots = static_cast<std::size_t>(layout.Slot_Count());
    f.Slot_Columns = Values_Of(layout.X_Positions, slots);
    f.Slot_Rows = Values_Of(layout.Y_Positions, slots);
    f.Slot_Lists[0] = Texts_Of(layout.Group_Names, slots);
    f.Slot_Lists[1] = Texts_Of(layout.Comp_Types_Allowed, slots);
    f.Slot_Lists[2] = Texts_Of(layout.Comp_Type_Abbreviations, slots);
    f.Slot_Byte_Lists[0] = Values_Of(layout.Comp_Box_Color_Indexes, slots);
    f.Slot_Byte_Lists[1] = Values_Of(layout.Ship_Sections, slots);
    f.Slot_Byte_Lists[2] = Values_Of(layout.Ship_Side_Facings, slots);
    f.Slot_Mounts = Values_Of(layout.Weapon_Firing_Points, slots);
    f.Word_Lists[0] = Values_Of(layout.Weapon_Arc_Starts, slots);
    f.Word_Lists[1] = Values_Of(layout.Weapon_Arc_Ends, slots);
}

// The first slot of that kind (exact text) that holds nothing; 0 when none.
int First_Empty_Slot(const TShip& ship, const std::string& location) {
    const TShip_Fields& f = ship.Fields();
    // Slots are numbered from 1 while the kind list is indexed from 0, hence slot - 1.
    for (int slot = 1; slot <= ship.Slot_Count(); ++slot) {
        if (f.Slot_Lists[1][static_cast<std::size_t>(slot - 1)] != location) continue;
        bool taken = false;
        // A slot counts as taken when any inventory record names it; the scan stops at the first
        // match.
        for (int r = 1; r <= f.Inventory.Get_Inventory_Count() && !taken; ++r)
            taken = f.Inventory.Get_Inventory_Slot(r) == slot;
        if (!taken) return slot;
    }
    return 0;
}

// Step 4. With no registry, no context or no loaded component class list, nothing is made or
// installed.
void Install_Starting_Components(const TClass_Starting_Player_Ship& hull, TShip& ship, TWordList* installed_ids) {
    TShip_Component_List* registry = ship.Components();
    const TSimulation_Context* context = ship.Context();
    if (!registry || !context || !Comp_Class_List) return;
    TShip_Fields& f = ship.Fields();
    const int starting = hull.Starting_Slot_Count();
    for (int i = 0; i < starting; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const TComp_Class* component_class =
            Find_Comp_Class_By_Name(*Comp_Class_List, hull.Starting_Component_Class_Names[at]);
        // A starting entry whose class name is unknown is skipped without any trace.
        if (!component_class) continue;
        TShip_Component made;
        Make_Component_From_Class(made, *component_class, *Comp_Class_List, 1, 1, context->Generator());
        // The component is registered before a slot is sought, so when no slot is free it has to
        // be released again below.
        const std::uint16_t id = registry->Add_Component(made);
        const std::string& location = hull.Starting_Component_Locations[at];
        const int slot = First_Empty_Slot(ship, location);
        if (slot == 0) {
            registry->Release_Component(id);
            continue;
        }
        const auto s = static_cast<std::size_t>(slot - 1);
        const std::uint8_t facing = f.Slot_Byte_Lists[2][s];
        const std::uint8_t section =
            f.Slot_Byte_Lists[1][s] == Ship_Section_Armor ? Inventory_Section_Armor : Inventory_Section_Hull;
        // Case-insensitive substring test: a location such as "Forward Weapon" counts as a weapon
        // slot.
        const bool weapon_slot = Lower_Case(location).find("weapon") != std::string::npos;
        // Only a weapon in a weapon slot joins bank 1; anything else gets bank 0.
        const std::uint16_t bank = made.Weapon_Type > 0 && weapon_slot ? 1 : 0;
        // Reload starts at 0.0, so the weapon is ready at once (Can_Fire_At requires a zero
        // reload).
        f.Inventory.Inventory_Add(id, static_cast<std::uint16_t>(slot), bank, 0.0, facing, section);
        if (installed_ids) installed_ids->Add(id);
    }
}

}  // namespace

void Build_Ship_From_Class(const TClass_Starting_Player_Ship& hull, TShip& ship, const TShip_Build_Files& files,
                           const std::string& race_name, TWordList* installed_ids) {
    // 1.
    Copy_Class_Values(hull, ship);
    // 2.
    TShip_Fields& f = ship.Fields();
    // The context may be null; every later use checks it before reading the campaign.
    const TSimulation_Context* context = ship.Context();
    f.Race_Name = race_name;
    // Without a campaign port the race number is 0.
    f.Race = context && context->Campaign ? context->Campaign->Find_Race(race_name) : 0;
    f.Response_Range = kStarting_Response_Range;
    f.AI_Script_Names = {};
    // 3-4.
    const bool layouts_read = !files.Load_Slot_Layouts || Load_Comp_Config_Classes(files.Slot_Layout_File);
    if (layouts_read) {
        const std::string& layout_name = hull.Component_Configuration_Slots_Name;
        // An unknown layout name leaves the slot lists as they were.
        if (const TComp_Config_Class* layout = Find_Last_Comp_Config_Class_By_Name(Comp_Config_Classes, layout_name))
            Copy_Layout(*layout, f);
        // The campaign's weapon scaling factor is passed into the class load; without a campaign
        // it is 1.0.
        const double factor = context && context->Campaign ? context->Campaign->Weapon_Scaling_Factor() : 1.0;
        const bool classes_read =
            !files.Load_Component_Classes || Load_Comp_Classes(files.Component_Class_File, nullptr, factor);
        if (classes_read) Install_Starting_Components(hull, ship, installed_ids);
    }
    // 5.
    ship.Recalculate_Ship_Stats();
    ship.Fill_Crew();
    ship.Fill_Shields();
    ship.Fill_Energy();
}

}  // namespace vantorex
