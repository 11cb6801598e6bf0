/*
 * Checks how Make_Component_From_Class turns a component class into a ship component: the copied
 * fields, the effects folded into structure and energy, the per-level scaling, and the clamping of
 * results that overflow their fields. Pulse_Class supplies one class with every field set to a
 * distinct value and five effects. Settings fills the four per-level modifiers. Make runs the call
 * with a generator seeded 3, so each test can pin the level by giving equal bounds, or replay the
 * draw.
 */
#include "space/make_component.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundation/enumerations.h"
#include "foundation/general_routines.h"

namespace vantorex {
namespace {

// Effect kinds as the byte codes given to Add_Effect in these tests.
constexpr std::uint8_t Extra_Structure = static_cast<std::uint8_t>(Effect_Type::Additional_Tonnage_Structure);
constexpr std::uint8_t Extra_Energy = static_cast<std::uint8_t>(Effect_Type::Additional_Energy_Consumption);
constexpr std::uint8_t Attack_Rating = static_cast<std::uint8_t>(Effect_Type::Attack_Rating);
constexpr std::uint8_t Increase_Value = static_cast<std::uint8_t>(Effect_Type::Increase_Value);

// Every field gets a distinct, non-default value so that a field left uncopied fails the
// comparison. Among the effects, the extra structure and both extra-energy entries are the ones
// the tests expect to be folded into fields and removed.
TComp_Class Pulse_Class() {
    TComp_Class c;
    c.ID = 12;
    c.Class_Name = "Pulse";
    c.Name = "Pulse Emitter";
    c.Description = "Fires pulses.";
    c.Allowed_Vehicle_Types = "SB";
    c.Space_Object_XFile_Name = "pulse.x";
    c.Picture_Bitmap_Index = 41;
    c.Placement_Locations = "Weapon";
    c.Default_Repair_Priority = 3;
    c.Tonnage_Space_Taken = 12;
    c.Tonnage_Structure = 30;
    c.Level_Minimum = 2;
    c.Illegal_Cargo = true;
    c.Event_ID = 44;
    c.Base_Credit_Value = 100;
    c.Sound_Filename = "pulse.wav";
    c.Energy_Consumption = 10;
    c.Weapon_Type = 4;
    // Indices 1 and 19 are expected to come through unchanged as Target_Flags[1] and
    // Target_Flags[19].
    c.Weapon_Targets[1] = true;
    c.Weapon_Targets[19] = true;
    c.Weapon_Damage_Point_Blank = 20.0;
    c.Weapon_Damage_Dec_Per_10_Rng = 1.5;
    c.Weapon_Damage_Inc_Per_Level = 2.5;
    c.Weapon_Damage_Maximum_Range = 250.0;
    c.Weapon_Damage_Type = 2;
    c.Weapon_Reload_Rate_MS = 1500;
    c.Weapon_Display_Effect_Name = "Pulse";
    c.Weapon_Explosion_Effect_Name = "Small Blast";
    c.Weapon_Beam_Burn_Color = 0xFF112233;
    c.Weapon_Autofires = true;
    c.Weapon_Mine_Activation_Time = 2.5;
    c.Requirements.Types.Add(1);
    c.Requirements.Amounts.Add(5);
    c.Requirements.Modifier_Types.Add(1);
    c.Requirements.Modifier_Amounts.Add(2);
    // The second number grows the folded amount per level above 1, as the level cases expect: at
    // level 3 the structure is 30 + 5 + 1.7 * 2 = 38.4, kept as 38.
    c.Effects.Add_Effect(Extra_Structure, 5.0, 1.7);
    c.Effects.Add_Effect(Attack_Rating, 2.0, 0.0);
    // The two extra-energy entries fold separately, each truncated: 3 + 0.5 per level and 1.9,
    // which always adds 1.
    c.Effects.Add_Effect(Extra_Energy, 3.0, 0.5);
    c.Effects.Add_Effect(Extra_Energy, 1.9, 0.0);
    c.Effects.Add_Effect(Increase_Value, 5.0, 0.0);
    return c;
}

// Arguments in order: value percent, value amount, energy percent, energy amount. Each is applied
// once for every level away from 1.
TComp_Class_List Settings(std::uint16_t value_percent, std::uint16_t value_amount, std::uint16_t energy_percent,
                          std::uint16_t energy_amount) {
    TComp_Class_List list;
    list.Comp_Base_Credit_Value_Mod_Per_Level_Add_Percent = value_percent;
    list.Comp_Base_Credit_Value_Mod_Per_Level_Add_Amt = value_amount;
    list.Comp_Energy_Consumption_Mod_Per_Level_Add_Percent = energy_percent;
    list.Comp_Energy_Consumption_Mod_Per_Level_Add_Amt = energy_amount;
    return list;
}

// Presets ID, Damage and Store_Item so that the call works on a component that already holds
// values rather than a fresh one.
TShip_Component Make(const TComp_Class& component_class, const TComp_Class_List& settings, int low, int high) {
    Game_Random random(3);
    TShip_Component component;
    component.ID = 9;
    component.Damage = 4;
    component.Store_Item = true;
    Make_Component_From_Class(component, component_class, settings, low, high, random);
    return component;
}

// At level 1 no per-level modifier applies, so Value stays 100 and the energy is only base plus
// folded effects, even though the settings are non-zero.
TEST(Make_Component, CopiesTheClassAndFoldsExtraStructureAndEnergy) {
    const TComp_Class pulse = Pulse_Class();
    TShip_Component expected;
    expected.Class_Name = "Pulse";
    expected.Name = "Pulse Emitter";
    expected.Description = "Fires pulses.";
    expected.Allowed_Vehicle_Types = "SB";
    expected.Model_File = "pulse.x";
    expected.Picture_Index = 41;
    expected.Placement_Locations = "Weapon";
    expected.Repair_Priority = 3;
    expected.Tonnage_Space = 12;
    expected.Tonnage_Structure = 35;  // 30 + 5
    expected.Level = 1;
    expected.Event_ID = 44;
    expected.Value = 100;
    expected.Illegal = true;
    expected.Sound = "pulse.wav";
    expected.Energy = 14;  // 10 + 3 + trunc 1.9
    expected.Weapon_Type = 4;
    expected.Target_Flags[1] = true;
    expected.Target_Flags[19] = true;
    expected.Damage_Point_Blank = 20.0;
    expected.Damage_Decrease_Per_10 = 1.5;
    expected.Maximum_Range = 250.0;
    expected.Damage_Type = 2;
    expected.Reload_Time = 1500;
    expected.Display_Effect_Name = "Pulse";
    expected.Explosion_Effect_Name = "Small Blast";
    expected.Beam_Colour = 0xFF112233;
    expected.Autofires = true;
    expected.Mine_Activation_Time = 2.5;
    Copy_Requirements(expected.Requirements, pulse.Requirements);
    // Both extra-energy abilities and the extra structure are gone; the
    // others keep their order.
    expected.Effects.Add_Effect(Attack_Rating, 2.0, 0.0);
    expected.Effects.Add_Effect(Increase_Value, 5.0, 0.0);

    // Equal bounds 1 and 1 pin the level, so the random draw cannot change the result.
    EXPECT_EQ(Make(pulse, Settings(10, 0, 20, 1), 1, 1), expected);
}

// Amount first, then percent, then truncation. For "amount and percent together" at level 3: (100
// + 10 * 2) * (100 + 50 * 2) % = 240. For "whole-number percent" at level 2, 15 % must give 115
// even though 1.15 * 100 falls just short in floating point. Point-blank damage gains 2.5 for each
// level above 1: 20 → 22.5 → 25.
TEST(Make_Component, LevelScalesValueEnergyDamageAndFoldedAbilities) {
    const struct {
        const char* name;
        TComp_Class_List settings;
        int level;
        std::int32_t value, energy;
        std::uint16_t structure;
        double point_blank;
    } cases[] = {
        {"level 1 is the class", Settings(10, 7, 20, 1), 1, 100, 14, 35, 20.0},
        // (100 + 0) * 120 %; (10 + 2) * 140 % = 16.8; folded 3 + 1 and 1.9; 5 + 3.4
        {"level 3", Settings(10, 0, 20, 1), 3, 120, 16 + 4 + 1, 38, 25.0},
        {"amount and percent together", Settings(50, 10, 0, 0), 3, 240, 10 + 4 + 1, 38, 25.0},
        // 1.15 * 100 is 114.99... in floating point; the value is 115.
        {"whole-number percent", Settings(15, 0, 0, 0), 2, 115, 10 + 3 + 1, 36, 22.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh class for each case, so the loop does not depend on whatever Make does to a
        // class it is given.
        const TShip_Component made = Make(Pulse_Class(), c.settings, c.level, c.level);
        EXPECT_EQ(made.Level, c.level);
        EXPECT_EQ(made.Value, c.value);
        EXPECT_EQ(made.Energy, c.energy);
        EXPECT_EQ(made.Tonnage_Structure, c.structure);
        EXPECT_DOUBLE_EQ(made.Damage_Point_Blank, c.point_blank);
    }
}

// Level 0 is a level like any other: one step below level 1 in value, energy
// and damage. A draw below 0 cannot be held by the 16-bit field and is made
// at 0.
TEST(Make_Component, LevelZeroScalesOneStepDownAndNothingGoesBelowIt) {
    // With no effects, energy and structure show only the level scaling. Level 0 gives value (100
    // - 7) * 90 % = 83.7, kept as 83.
    TComp_Class plain = Pulse_Class();
    plain.Effects.Clear();
    // A draw of -3 must come out the same as 0.
    for (const int drawn : {0, -3}) {
        SCOPED_TRACE(drawn);
        const TShip_Component made = Make(plain, Settings(10, 7, 20, 1), drawn, drawn);
        EXPECT_EQ(made.Level, 0);
        EXPECT_EQ(made.Value, 83);   // (100 - 7) * 90 %
        EXPECT_EQ(made.Energy, 7);   // (10 - 1) * 80 % = 7.2
        EXPECT_DOUBLE_EQ(made.Damage_Point_Blank, plain.Weapon_Damage_Point_Blank - plain.Weapon_Damage_Inc_Per_Level);
    }
}

// A generator with the same seed 3 replays the draw. This matches only if the level is the first
// value Make_Component_From_Class takes from its generator.
TEST(Make_Component, LevelIsDrawnFromTheRange) {
    Game_Random expected(3);
    const int level = Random_Range(expected, 2, 9);
    EXPECT_EQ(Make(Pulse_Class(), Settings(0, 0, 0, 0), 2, 9).Level, level);
}

// Saturates rather than wraps. The structure 100 + 70000 is capped at 65535 and the energy -2e9 -
// 1e12 at the int32 minimum. The value (2e9 + 65535 * 9) scaled to 1000 % is capped at the int32
// maximum. Both folded effects still leave the list.
TEST(Make_Component, FoldedAndScaledAmountsStayInTheirFields) {
    TComp_Class huge = Pulse_Class();
    huge.Effects.Clear();
    huge.Tonnage_Structure = 100;
    huge.Effects.Add_Effect(Extra_Structure, 70000.0, 0.0);
    huge.Base_Credit_Value = 2'000'000'000;
    huge.Energy_Consumption = -2'000'000'000;
    huge.Effects.Add_Effect(Extra_Energy, -1e12, 0.0);
    TShip_Component made = Make(huge, Settings(100, 65535, 0, 0), 10, 10);
    EXPECT_EQ(made.Tonnage_Structure, 65535);
    EXPECT_EQ(made.Value, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(made.Energy, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(made.Effects.Get_Effect_Count(), 0);

    TComp_Class shrinking = Pulse_Class();
    shrinking.Effects.Clear();
    shrinking.Effects.Add_Effect(Extra_Structure, -500.0, 0.0);
    // 30 - 500 floors at 0 instead of wrapping around the unsigned 16-bit field.
    EXPECT_EQ(Make(shrinking, Settings(0, 0, 0, 0), 1, 1).Tonnage_Structure, 0);
}

}  // namespace
}  // namespace vantorex
