/*
 * Checks one ship component's arithmetic and its saved record through table-driven cases, most
 * built from Plate, which sets only structure and damage on a default component. Damage counts in
 * whole points: the truncated damage over the structure gives the percent, the destroyed state,
 * the longer reload, the weaker weapon, the lower sale value and the scaled abilities. The record
 * tests save, load and save again to compare bytes. They also feed damaged bytes to show that a
 * failed load throws Game_Error and leaves the component as it was.
 */
#include "space/ship_component.h"

#include <gtest/gtest.h>

#include "component_fixtures.h"
#include "foundation/enumerations.h"
#include "foundation/game_error.h"

namespace vantorex {
namespace {

// Every other field keeps its default, so each case varies only what its columns name.
TShip_Component Plate(std::uint16_t structure, double damage) {
    TShip_Component c;
    c.Tonnage_Structure = structure;
    c.Damage = damage;
    return c;
}

TEST(Ship_Component, DamageStateFollowsTheWholeDamagePoints) {
    const struct {
        std::uint16_t structure;
        double damage;
        bool destroyed;
        int percent;
        int remaining;
    } cases[] = {
        {10, 0.0, false, 0, 10},
        {10, 0.9, false, 0, 10},    // less than one whole point is no damage
        {10, 9.7, false, 90, 1},    // trunc 9 < 10
        {10, 10.0, true, 100, 0},
        {10, 12.0, true, 100, 0},
        {100, 29.0, false, 29, 71}, // 29 / 100 * 100 in floating point is 28.999...
        {3, 1.0, false, 33, 2},
        {0, 0.0, true, 0, 0},       // no structure: destroyed, yet no damage taken
        {10, -2.0, false, 0, 10},   // negative damage counts as none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " of " << c.structure);
        // Row 9.7 of 10 counts 9 whole points, giving 90 % and leaving 1. Row 1 of 3 gives 33 %
        // and leaves 2. Row 29 of 100 expects 29, so the percent must not drop to 28 from floating
        // error.
        const TShip_Component component = Plate(c.structure, c.damage);
        EXPECT_EQ(component.Is_Destroyed(), c.destroyed);
        EXPECT_EQ(component.Get_Damage_Percent(), c.percent);
        // The text is the same whole percent followed by a percent sign, with no decimals.
        EXPECT_EQ(component.Get_Damage_Text(), std::to_string(c.percent) + "%");
        EXPECT_EQ(component.Get_Remaining_Structure(), c.remaining);
    }
}

TEST(Ship_Component, DamageIsAbsorbedUpToTheStructureAndRepairUpToTheDamage) {
    const struct {
        const char* name;
        std::uint16_t structure;
        double before, amount, rest, after;
    } damage_cases[] = {
        {"all absorbed", 10, 0.0, 4.0, 0.0, 4.0},
        {"exactly to the structure", 10, 4.0, 6.0, 0.0, 10.0},
        {"overflow passes on", 10, 9.7, 0.5, 0.2, 10.0},
        {"already at the structure", 10, 10.0, 5.0, 5.0, 10.0},
        {"past the structure stays", 10, 12.0, 5.0, 5.0, 12.0},
        {"no structure", 0, 0.0, 3.0, 3.0, 0.0},
    };
    for (const auto& c : damage_cases) {
        SCOPED_TRACE(c.name);
        TShip_Component component = Plate(c.structure, c.before);
        // The answer is the part the component did not absorb. 9.7 plus 0.5 caps the damage at 10
        // and hands on 0.2, while a component already at or past its structure absorbs nothing and
        // even keeps 12. The tolerance covers sums such as 9.7 + 0.5 that are not exact in binary.
        EXPECT_NEAR(component.Apply_Component_Damage(c.amount), c.rest, 1e-12);
        EXPECT_NEAR(component.Damage, c.after, 1e-12);
    }

    const struct {
        double before, amount, rest, after;
    } repair_cases[] = {
        {5.0, 2.0, 0.0, 3.0},
        {5.0, 5.0, 0.0, 0.0},
        {5.0, 7.5, 2.5, 0.0},
        {0.0, 1.0, 1.0, 0.0},
    };
    for (const auto& c : repair_cases) {
        SCOPED_TRACE(testing::Message() << "repair " << c.amount << " of " << c.before);
        TShip_Component component = Plate(10, c.before);
        // Repair returns what it did not use: 7.5 on 5 damage clears it and hands back 2.5, and
        // damage never goes below zero.
        EXPECT_DOUBLE_EQ(component.Repair_Component(c.amount), c.rest);
        EXPECT_DOUBLE_EQ(component.Damage, c.after);
    }
    TShip_Component component = Plate(10, 6.5);
    component.Repair_Fully();
    EXPECT_EQ(component.Damage, 0.0);
}

TEST(Ship_Component, ReloadTimeAndEnergyGrowWithDamage) {
    const struct {
        std::uint16_t structure;
        double damage;
        std::int32_t reload, energy;
        std::int32_t reload_time;
        double per_second;
    } cases[] = {
        {10, 0.0, 1500, 15, 1500, 10.0},
        {10, 5.0, 1500, 15, 2250, 1000.0 / 2250 * 15},
        {10, 9.7, 1000, 10, 1900, 1000.0 / 1900 * 10},
        {10, 10.0, 1000, 10, Destroyed_Reload_Time, 0.1},
        {10, 0.0, 0, 10, 0, 0.0},  // no reload time: no energy per second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " damage, reload " << c.reload);
        TShip_Component component = Plate(c.structure, c.damage);
        component.Reload_Time = c.reload;
        component.Energy = c.energy;
        // Reload grows by the whole-point damage fraction: 5 of 10 makes 1500 into 2250, and 9.7
        // counts as 9 of 10, making 1000 into 1900. Energy per second is the energy times 1000
        // over that reload time, so 15 at 2250 gives about 6.67. A reload of 0 expects 0, and a
        // destroyed component expects Destroyed_Reload_Time and 0.1.
        EXPECT_EQ(component.Get_Reload_Time(), c.reload_time);
        EXPECT_DOUBLE_EQ(component.Get_Energy_Per_Second(), c.per_second);
    }
}

TEST(Ship_Component, DamageAtRangeFallsOffAndStopsPastTheMaximum) {
    const struct {
        const char* name;
        double point_blank, decrease, maximum, damage_taken, distance;
        std::int32_t expected;
    } cases[] = {
        {"point blank", 50.5, 1.0, 200.0, 0.0, 0.0, 50},
        {"fall-off truncated", 30.5, 1.5, 250.0, 0.0, 100.0, 15},
        {"exactly at the maximum range", 50.0, 1.0, 200.0, 0.0, 200.0, 30},
        {"a hair beyond it", 50.0, 1.0, 200.0, 0.0, 200.0001, 0},
        {"fall-off below zero", 10.0, 2.0, 500.0, 0.0, 100.0, 0},
        {"half damaged weapon", 50.0, 0.0, 200.0, 20.0, 0.0, 25},
        {"90 % damaged weapon", 50.0, 0.0, 200.0, 36.0, 0.0, 5},
        {"destroyed weapon", 50.0, 0.0, 200.0, 40.0, 0.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TShip_Component weapon = Plate(40, c.damage_taken);
        weapon.Damage_Point_Blank = c.point_blank;
        weapon.Damage_Decrease_Per_10 = c.decrease;
        weapon.Maximum_Range = c.maximum;
        // Damage falls by the decrease for each 10 units of distance and is truncated: 30.5 less
        // 15 at 100 gives 15.5, so 15. At exactly the maximum range it still hits (50 less 20 is
        // 30). Past it, or with a fall-off below zero, it gives 0. Taken damage of structure 40
        // scales the result: 20 halves 50 to 25, and 36 leaves 10 %, so 5.
        EXPECT_EQ(weapon.Get_Damage_At_Range(c.distance), c.expected);
    }
}

TEST(Ship_Component, SaleValueLosesHalfTheDamageAndGainsIncreaseValue) {
    const struct {
        const char* name;
        std::int32_t value;
        double damage;  // of a structure of 10
        double increase;  // base amount of an "Increase Value" ability; 0 for none
        std::int32_t expected;
    } cases[] = {
        {"undamaged", 1000, 0.0, 0.0, 1000},
        {"half damaged", 1000, 5.0, 0.0, 750},
        {"destroyed", 1000, 10.0, 0.0, 500},
        {"truncated", 999, 1.0, 0.0, 949},
        {"increase value", 1000, 0.0, 20.0, 1200},
        {"increase reduced by damage", 1000, 5.0, 20.0, 825},
        {"destroyed increase is none", 1000, 10.0, 20.0, 500},
        {"negative increase ignored", 1000, 0.0, -20.0, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TShip_Component component = Plate(10, c.damage);
        component.Value = c.value;
        // At level 1 an effect's amount is its base, so the increase case uses the base amount as
        // given.
        component.Level = 1;
        if (c.increase != 0.0)
            component.Effects.Add_Effect(static_cast<std::uint8_t>(Effect_Type::Increase_Value), c.increase, 0.0);
        // Damage takes off half its fraction of the value: 5 of 10 leaves 750, and 999 with 1 of
        // 10 gives 949.05, truncated to 949. The Increase Value amount adds that percent, weakened
        // by damage. On an undamaged 1000, 20 gives 1200; at half damage it acts as 10 % on 750,
        // giving 825. A destroyed component or a negative amount adds nothing.
        EXPECT_EQ(component.Get_Sale_Value(), c.expected);
    }
}

TEST(Ship_Component, AbilitiesAreCountedAtTheLevelAndLostWhenDestroyed) {
    TShip_Component component = Plate(40, 7.25);  // 17 %
    component.Level = 4;
    component.Effects.Add_Effect(10, 2.0, 0.5);  // 3.5 at level 4
    component.Effects.Add_Effect(10, 1.0, 0.0);
    // Both type-10 effects add up to 4.5, scaled by what is left of the structure: 7.25 counts as
    // 7 of 40, so 17 % is lost and 0.83 remains.
    EXPECT_DOUBLE_EQ(component.Get_Effect_Amount(10), 4.5 * 0.83);
    EXPECT_EQ(component.Get_Effect_Amount(11), 0.0);
    EXPECT_TRUE(component.Has_Working_Effect(10));
    EXPECT_FALSE(component.Has_Working_Effect(11));
    // Full damage removes the abilities entirely rather than just weakening them.
    component.Damage = 40.0;
    EXPECT_FALSE(component.Has_Working_Effect(10));
    EXPECT_EQ(component.Get_Effect_Amount(10), 0.0);
}

TEST(Ship_Component, TargetCategoriesAndVehicleTypesRejectWhatIsOutside) {
    TShip_Component component;
    // Flags set at 0 and 20 must not make those categories answer true; of the three set, only 19
    // does.
    component.Set_Target_Flag(0, true);
    component.Set_Target_Flag(20, true);
    component.Set_Target_Flag(19, true);
    EXPECT_TRUE(component.Can_Target_Category(19));
    for (const int category : {-1, 0, 1, 20}) EXPECT_FALSE(component.Can_Target_Category(category)) << category;

    // The allowed types are letters matched without regard to case, so "b" and "B" both match,
    // while an unlisted letter or an empty type matches nothing.
    component.Allowed_Vehicle_Types = "SbF";
    EXPECT_TRUE(component.Allows_Vehicle_Type("b"));
    EXPECT_TRUE(component.Allows_Vehicle_Type("B"));
    EXPECT_TRUE(component.Allows_Vehicle_Type("s"));
    EXPECT_FALSE(component.Allows_Vehicle_Type("x"));
    EXPECT_FALSE(component.Allows_Vehicle_Type(""));
}

TEST(Ship_Component, RecordRoundTripsByteForByte) {
    const TShip_Component original = test::Full_Component();
    const auto bytes = test::Saved_Bytes([&](TValue_Writer& w) { EXPECT_TRUE(original.Save_Ship_Component(w)); });

    TShip_Component loaded;
    test::Load_Bytes(bytes, [&](TValue_Reader& r) { EXPECT_TRUE(loaded.Load_Ship_Component(r)); });
    // Loading into a default component must give back every field, and saving it again must give
    // the same bytes. This catches a field that is read but not written, or written but not read.
    EXPECT_EQ(loaded, original);
    EXPECT_EQ(test::Saved_Bytes([&](TValue_Writer& w) { loaded.Save_Ship_Component(w); }), bytes);

    TShip_Component copy;
    // Copy_Ship_Component must carry every field the record carries.
    copy.Copy_Ship_Component(original);
    EXPECT_EQ(copy, original);
}

TEST(Ship_Component, DamagedRecordFailsAndKeepsTheComponent) {
    // Requirement lists of different lengths would leave a requirement
    // without its amount.
    TShip_Component uneven = test::Full_Component();
    uneven.Requirements.Types.Add(2);
    const auto uneven_bytes = test::Saved_Bytes([&](TValue_Writer& w) { uneven.Save_Ship_Component(w); });
    const auto whole = test::Saved_Bytes([&](TValue_Writer& w) { test::Full_Component().Save_Ship_Component(w); });
    // Dropping the last four bytes cuts the record short before its end.
    const std::vector<std::uint8_t> truncated(whole.begin(), whole.end() - 4);

    for (const auto* bytes : {&uneven_bytes, &truncated}) {
        TShip_Component kept = test::Full_Component("Kept");
        TValue_Reader reader(*bytes);
        // The header written ahead of the record is read off first, so the load starts at the
        // record itself.
        Read_Key_Header(reader);
        EXPECT_THROW(kept.Load_Ship_Component(reader), Game_Error);
        // A fresh "Kept" component is the reference, so a failed load must leave no field changed.
        EXPECT_EQ(kept, test::Full_Component("Kept"));
    }
}

}  // namespace
}  // namespace vantorex
