/*
 * Builds one ship component from a component class at a level drawn between two bounds. Most
 * fields are copied from the class unchanged. The credit value and energy use grow with the level
 * through the settings' amount and percent per level, and point-blank damage grows by the class's
 * increase per level. Effects that only add structure or energy are folded into those two fields
 * and then dropped from the component's effect list. The whole component is built aside and moved
 * over the given one only at the end.
 */
#include "space/make_component.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/enumerations.h"
#include "foundation/general_routines.h"

namespace vantorex {

namespace {

// The largest value the 16-bit Level field can hold.
constexpr int Highest_Level = 65535;

// The whole part of an ability's amount; an amount that is not a finite
// number adds nothing.
double Whole_Amount(double amount) { return std::isfinite(amount) ? std::trunc(amount) : 0.0; }

// (base + amount_per_level * steps) * (percent_per_level * steps + 100) %,
// truncated toward zero. The product can pass 64 bits (a 32-bit base at a
// high level), so it is worked in 128 bits.
std::int32_t Scale_By_Level(std::int32_t base, std::uint16_t amount_per_level, std::uint16_t percent_per_level,
                            int steps) {
    // Level 1 gives steps 0, which leaves the base unchanged (base * 100 / 100); level 0 gives
    // steps -1, which takes one step off both the amount and the percent.
    const __int128 amount = static_cast<__int128>(base) + static_cast<__int128>(amount_per_level) * steps;
    const __int128 percent = static_cast<__int128>(percent_per_level) * steps + 100;
    // Example: base 100, 10 per level, 5 % per level at steps 3: 130 * 115 / 100 = 149, since the
    // division drops the half.
    const __int128 scaled = amount * percent / 100;
    const __int128 low = std::numeric_limits<std::int32_t>::min();
    const __int128 high = std::numeric_limits<std::int32_t>::max();
    // Results beyond the 32-bit range stick at its ends rather than wrapping.
    return static_cast<std::int32_t>(scaled < low ? low : scaled > high ? high : scaled);
}

}  // namespace

void Make_Component_From_Class(TShip_Component& component, const TComp_Class& component_class,
                               const TComp_Class_List& settings, int level_low, int level_high,
                               Game_Random& random) {
    // The level is a 16-bit field: a draw below 0 is made at 0 rather than
    // wrapped round to 65535.
    const int level = std::clamp(Random_Range(random, level_low, level_high), 0, Highest_Level);
    // Level 1 is the class's own values, so the scaling counts the levels above it.
    const int steps = level - 1;

    TShip_Component made;
    made.Class_Name = component_class.Class_Name;
    made.Name = component_class.Name;
    made.Description = component_class.Description;
    made.Allowed_Vehicle_Types = component_class.Allowed_Vehicle_Types;
    made.Model_File = component_class.Space_Object_XFile_Name;
    made.Picture_Index = component_class.Picture_Bitmap_Index;
    made.Placement_Locations = component_class.Placement_Locations;
    made.Repair_Priority = component_class.Default_Repair_Priority;
    made.Tonnage_Space = component_class.Tonnage_Space_Taken;
    made.Tonnage_Structure = component_class.Tonnage_Structure;
    made.Level = static_cast<std::uint16_t>(level);
    made.Event_ID = component_class.Event_ID;
    made.Illegal = component_class.Illegal_Cargo;
    made.Sound = component_class.Sound_Filename;
    made.Weapon_Type = component_class.Weapon_Type;
    // Category 0 is not copied and keeps the default of a fresh component.
    for (int category = 1; category <= Last_Target_Category; ++category)
        made.Target_Flags[static_cast<std::size_t>(category)] =
            component_class.Weapon_Targets[static_cast<std::size_t>(category)];
    made.Damage_Decrease_Per_10 = component_class.Weapon_Damage_Dec_Per_10_Rng;
    made.Maximum_Range = component_class.Weapon_Damage_Maximum_Range;
    made.Damage_Type = component_class.Weapon_Damage_Type;
    made.Reload_Time = component_class.Weapon_Reload_Rate_MS;
    made.Display_Effect_Name = component_class.Weapon_Display_Effect_Name;
    made.Explosion_Effect_Name = component_class.Weapon_Explosion_Effect_Name;
    made.Beam_Colour = component_class.Weapon_Beam_Burn_Color;
    made.Autofires = component_class.Weapon_Autofires;
    made.Mine_Activation_Time = component_class.Weapon_Mine_Activation_Time;
    Copy_Requirements(made.Requirements, component_class.Requirements);
    made.Effects.Assign_Effect_List(component_class.Effects);

    made.Value = Scale_By_Level(component_class.Base_Credit_Value, settings.Comp_Base_Credit_Value_Mod_Per_Level_Add_Amt,
                                settings.Comp_Base_Credit_Value_Mod_Per_Level_Add_Percent, steps);
    made.Energy = Scale_By_Level(component_class.Energy_Consumption,
                                 settings.Comp_Energy_Consumption_Mod_Per_Level_Add_Amt,
                                 settings.Comp_Energy_Consumption_Mod_Per_Level_Add_Percent, steps);
    // Example: level 3 with an increase of 5 and a point-blank damage of 20 gives 30.
    made.Damage_Point_Blank = steps * component_class.Weapon_Damage_Inc_Per_Level + component_class.Weapon_Damage_Point_Blank;

    // Abilities that only add to the structure or the energy use become part
    // of those fields, so nothing else has to know about them.
    double structure = made.Tonnage_Structure;
    double energy = made.Energy;
    // i advances only past effects that are kept; a deleted effect lets the next one slide into
    // position i.
    for (int i = 1; i <= made.Effects.Get_Effect_Count();) {
        const int type = made.Effects.Get_Effect_Type(i);
        const bool adds_structure = type == static_cast<int>(Effect_Type::Additional_Tonnage_Structure);
        const bool adds_energy = type == static_cast<int>(Effect_Type::Additional_Energy_Consumption);
        if (!adds_structure && !adds_energy) {
            ++i;
            continue;
        }
        // Whole_Amount drops the fraction toward zero, so 2.7 adds 2 and -2.7 takes away 2.
        const double amount = Whole_Amount(made.Effects.Get_Effect_Amount(i, level, 0.0));
        if (adds_structure)
            structure += amount;
        else
            energy += amount;
        made.Effects.Delete_Effect(i);
    }
    // A negative total stops at 0 and a large one at 65535, the range of the 16-bit field.
    made.Tonnage_Structure = static_cast<std::uint16_t>(std::clamp(structure, 0.0, 65535.0));
    made.Energy = static_cast<std::int32_t>(std::clamp(energy, -2147483648.0, 2147483647.0));

    // Everything is built into made first, so the given component is replaced only once the whole
    // is finished.
    component = std::move(made);
}

}  // namespace vantorex
