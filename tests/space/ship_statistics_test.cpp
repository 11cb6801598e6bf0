// A ship's abilities recalculated from its components, its class's base
// values and the character's ratings.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "foundation/enumerations.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::TTest_World;

constexpr int E(Effect_Type type) { return static_cast<int>(type); }

struct TEffect_Amount {
    Effect_Type Type;
    double Base;
    double Per_Level = 0.0;
};

class Ship_Statistics : public ::testing::Test {
protected:
    Ship_Statistics() {
        world.Context.Components = &registry;
        ship = std::make_unique<TShip>(&world.Context);
    }

    // A layout of the given slot kinds.
    void Layout(std::initializer_list<const char*> kinds) {
        TShip_Fields& f = ship->Fields();
        for (const char* kind : kinds) {
            f.Slot_Columns.push_back(0);
            f.Slot_Rows.push_back(0);
            f.Slot_Lists[0].push_back("");
            f.Slot_Lists[1].push_back(kind);
            f.Slot_Lists[2].push_back("");
            for (auto& bytes : f.Slot_Byte_Lists) bytes.push_back(0);
            f.Slot_Mounts.push_back(0);
        }
    }

    // A component with the effects, put in the slot.
    std::uint16_t Put(int slot, std::initializer_list<TEffect_Amount> effects, std::uint8_t facing = 1,
                      std::uint8_t section = Inventory_Section_Hull, std::uint16_t level = 1,
                      std::uint16_t tonnage = 10, std::uint16_t structure = 20, double damage = 0.0) {
        TShip_Component c;
        c.Level = level;
        c.Tonnage_Space = tonnage;
        c.Tonnage_Structure = structure;
        c.Damage = damage;
        for (const TEffect_Amount& e : effects)
            c.Effects.Add_Effect(static_cast<std::uint8_t>(e.Type), e.Base, e.Per_Level);
        const std::uint16_t id = registry.Add_Component(c);
        ship->Inventory().Inventory_Add(id, static_cast<std::uint16_t>(slot), 0, 0.0, facing, section);
        return id;
    }

    TTest_World world;
    TShip_Component_List registry;
    std::unique_ptr<TShip> ship;
};

// The recalculation sums every type in one walk; it must give what the
// one-type sums give, even for a component with the same effect twice, a
// damaged one and one carried in the hold.
TEST_F(Ship_Statistics, One_walk_gives_what_the_one_type_sums_give) {
    Layout({"engine", "Engine", "weapon (light)", "shield", "armor"});
    Put(1, {{Effect_Type::Propulsion_Base, 0.3}, {Effect_Type::Energy_Maximum, 10.1}, {Effect_Type::Energy_Maximum, 0.7}});
    Put(2, {{Effect_Type::Propulsion_Base, 0.2}, {Effect_Type::Acceleration_Bonus, 0.001, 0.0005}}, 1,
        Inventory_Section_Hull, 3);
    Put(3, {{Effect_Type::Attack_Rating, 12.6}, {Effect_Type::Resist_All, 7.5}}, 1, Inventory_Section_Hull, 1, 10,
        20, 10.0);  // half destroyed
    Put(4, {{Effect_Type::Shields_Maximum, 40.0}}, 2);
    Put(5, {{Effect_Type::Phased_Shields_Maximum, 15.5}, {Effect_Type::Crew_Maximum, 7.9}}, 3, Inventory_Section_Armor);
    Put(6, {{Effect_Type::Energy_Maximum, 1000.0}, {Effect_Type::Attack_Rating, 1000.0}}, 1,
        Inventory_Section_Cargo);  // carried, not installed
    // A weapon that reloads, and a destroyed part, which draws energy as if
    // it reloaded for ever.
    const std::uint16_t gun = Put(3, {}, 1);
    registry.Get_Ship_Component(gun)->Reload_Time = 1500;
    registry.Get_Ship_Component(gun)->Energy = 30;
    const std::uint16_t wreck = Put(4, {{Effect_Type::Allow_System_Map, 1}}, 1, Inventory_Section_Hull, 1, 10, 20, 25.0);
    registry.Get_Ship_Component(wreck)->Energy = 10;
    TShip_Fields& f = ship->Fields();
    f.Base_Max_Energy = 5;
    f.Base_Attack = 2.9;
    f.Base_Acceleration = 0.002;
    f.Speed_Cap = 10.0;
    ship->Recalculate_Ship_Stats();

    EXPECT_EQ(f.Max_Energy, static_cast<int>(ship->Sum_Ability(E(Effect_Type::Energy_Maximum))) + 5);
    EXPECT_EQ(f.Max_Energy, 15);
    EXPECT_EQ(f.Attack_Rating, static_cast<int>(ship->Sum_Ability(E(Effect_Type::Attack_Rating))) + 2);
    EXPECT_EQ(f.Acceleration, ship->Sum_Ability(E(Effect_Type::Acceleration_Bonus)) + 0.002);
    EXPECT_EQ(f.Max_Speed, ship->Engine_Propulsion());
    EXPECT_DOUBLE_EQ(f.Max_Speed, 0.25);  // (0.3 + 0.2) over two engine slots
    EXPECT_EQ(f.Max_Crew, 7);             // 7.9 counts as 7
    EXPECT_EQ(f.Max_Shields[1], 40);
    EXPECT_EQ(f.Max_Shields[2], 15);
    EXPECT_EQ(f.Max_Shields[0], 0);
    for (int facing = 1; facing <= 4; ++facing)
        EXPECT_EQ(f.Max_Shields[static_cast<std::size_t>(facing - 1)], ship->Get_Facing_Shield_Capacity(facing));
    EXPECT_EQ(f.Resistances[0], ship->Get_Resistance_Bonus(Ship_Resistance::Shield_Piercing));
    EXPECT_FALSE(f.Allow_System_Map);  // only on a destroyed part
    EXPECT_DOUBLE_EQ(f.Energy_Use, registry.Get_Ship_Component(gun)->Get_Energy_Per_Second() +
                                       registry.Get_Ship_Component(wreck)->Get_Energy_Per_Second());
    EXPECT_GT(registry.Get_Ship_Component(wreck)->Get_Energy_Per_Second(), 0.0);

    // Counting alone gives what the walk counted.
    const TShip_Fields walked = f;
    ship->Count_Component_Kinds();
    EXPECT_EQ(f, walked);
}

// The propulsion is shared by the slots whose kind holds "engine" anywhere,
// in any letter case: each layout below has a one-unit engine in its first
// slot and the kind in its second.
TEST_F(Ship_Statistics, Engine_slots_are_the_kinds_holding_engine_anywhere_in_any_case) {
    struct TCase {
        const char* kind;
        double speed;
    };
    for (const TCase& c : {TCase{"Main ENGINE", 0.5}, TCase{"engines", 0.5}, TCase{"eengine", 0.5},
                           TCase{"xx EnGiNe", 0.5}, TCase{"enginE", 0.5}, TCase{"engin", 1.0},
                           TCase{"weapon (light)", 1.0}, TCase{"eeengin", 1.0}, TCase{"e ngine", 1.0},
                           TCase{"%ngine", 1.0}, TCase{"", 1.0}}) {
        SCOPED_TRACE(c.kind);
        ship = std::make_unique<TShip>(&world.Context);
        Layout({"engine", c.kind});
        Put(1, {{Effect_Type::Propulsion_Base, 1.0}});
        ship->Fields().Speed_Cap = 10.0;
        ship->Recalculate_Ship_Stats();
        EXPECT_EQ(ship->Fields().Max_Speed, c.speed);
    }
}

TEST_F(Ship_Statistics, Components_in_the_hold_and_engines_without_an_engine_slot_give_nothing) {
    Layout({"weapon (heavy)"});
    Put(1, {{Effect_Type::Propulsion_Base, 0.4}, {Effect_Type::Allow_Radar_Display, 1}});
    Put(2, {{Effect_Type::Crew_Maximum, 50}, {Effect_Type::Allow_Galaxy_Map, 1}});  // slot 2: the hold
    ship->Recalculate_Ship_Stats();
    const TShip_Fields& f = ship->Fields();
    EXPECT_EQ(f.Max_Speed, 0.0);
    EXPECT_EQ(f.Max_Crew, 0);
    EXPECT_TRUE(f.Allow_Radar_Display);
    EXPECT_FALSE(f.Allow_Galaxy_Map);
}

TEST_F(Ship_Statistics, Resistances_stay_within_0_and_95) {
    Layout({"armor"});
    Put(1, {{Effect_Type::Resist_All, 20}, {Effect_Type::Reduce_Resist_All, 0}, {Effect_Type::Damage_Resistance, 130}});
    TShip_Fields& f = ship->Fields();
    f.Base_Resistances = {90, 0, 0, 0, 0, 0};
    f.Base_Resistances[5] = 10;
    ship->Recalculate_Ship_Stats();
    EXPECT_EQ(f.Resistances[0], 95);  // 90 + 20
    EXPECT_EQ(f.Resistances[1], 20);
    EXPECT_EQ(f.Resistances[5], 30);
    EXPECT_EQ(f.Damage_Resistance, 95);

    ship->Inventory().Inventory_Clear();
    Put(1, {{Effect_Type::Reduce_Resist_All, 50}});
    ship->Recalculate_Ship_Stats();
    EXPECT_EQ(f.Resistances[1], 0);
    EXPECT_EQ(f.Resistances[0], 40);
}

TEST_F(Ship_Statistics, Current_values_are_cut_to_lowered_maxima) {
    Layout({"engine"});
    Put(1, {{Effect_Type::Propulsion_Base, 0.3}});
    TShip_Fields& f = ship->Fields();
    f.Crew = 80;
    f.Base_Max_Crew = 30;
    f.Energy = 500;
    f.Base_Max_Energy = 100;
    f.Shields = {50, 50, 50, 50};
    f.Base_Max_Shields = {10, 60, 0, 20};
    f.Speed = 0.45;
    f.Desired_Speed = 0.5;
    ship->Recalculate_Ship_Stats();
    EXPECT_EQ(f.Crew, 30.0);
    EXPECT_EQ(f.Energy, 100.0);
    EXPECT_EQ(f.Shields, (std::array<double, 4>{10, 50, 0, 20}));
    EXPECT_DOUBLE_EQ(f.Speed, 0.3);
    EXPECT_DOUBLE_EQ(f.Desired_Speed, 0.3);
    EXPECT_EQ(f.Hull, 20.0);  // the engine's structure: hull is rebuilt from the components

    // The speed cap holds the maximum speed down.
    f.Speed_Cap = 0.1;
    ship->Recalculate_Ship_Stats();
    EXPECT_DOUBLE_EQ(f.Max_Speed, 0.1);
}

TEST_F(Ship_Statistics, Phased_shields_alone_are_the_second_shield_kind) {
    Layout({"shield", "shield"});
    Put(1, {{Effect_Type::Phased_Shields_Maximum, 20}});
    EXPECT_EQ(ship->Get_Shield_Kind(), 2);
    Put(2, {{Effect_Type::Shields_Maximum, 1}});
    EXPECT_EQ(ship->Get_Shield_Kind(), 1);
}

TEST_F(Ship_Statistics, Tonnage_structure_and_armor_are_counted_by_section_facing_and_slot_kind) {
    Layout({"Armor", "engine", "shield", "weapon (light)", "Weapon (Heavy)", "sensor"});
    Put(1, {}, 3, Inventory_Section_Armor, 1, 5, 40, 15.0);  // 25 left, facing 3
    Put(2, {}, 1, Inventory_Section_Hull, 1, 7, 30, 0.0);
    Put(3, {}, 1, Inventory_Section_Hull, 1, 11);
    Put(4, {}, 1, Inventory_Section_Hull, 1, 13);
    Put(5, {}, 1, Inventory_Section_Hull, 1, 17);
    Put(6, {}, 1, Inventory_Section_Hull, 1, 19);
    Put(7, {}, 0, Inventory_Section_Cargo, 1, 23);
    ship->Recalculate_Ship_Stats();
    const TShip_Fields& f = ship->Fields();
    EXPECT_EQ(f.Armor_Tonnage, 5);
    EXPECT_EQ(f.Engine_Tonnage, 7);
    EXPECT_EQ(f.Shield_Tonnage, 11);
    EXPECT_EQ(f.Weapon_Tonnage, 30);
    EXPECT_EQ(f.Other_Tonnage, 19);
    EXPECT_EQ(f.Installed_Tonnage, 5 + 7 + 11 + 13 + 17 + 19);
    EXPECT_EQ(f.Cargo_Tonnage_Used, 23);
    EXPECT_EQ(f.Max_Armor, (std::array<std::int32_t, 4>{0, 0, 40, 0}));
    EXPECT_EQ(f.Armor[2], 25.0);
    EXPECT_EQ(f.Max_Hull, 30 + 4 * 20);
    EXPECT_EQ(f.Total_Structure, 40 + 30 + 4 * 20);
}

// An armor record names its facing; one naming none of the four (a record
// from elsewhere) has no facing to add its plates to: they count toward the
// structure and the tonnage only.
TEST_F(Ship_Statistics, Armor_on_no_facing_adds_no_plates) {
    Layout({"Armor", "Armor"});
    Put(1, {}, 0, Inventory_Section_Armor, 1, 5, 40);
    Put(2, {}, 5, Inventory_Section_Armor, 1, 5, 40);
    ship->Recalculate_Ship_Stats();
    const TShip_Fields& f = ship->Fields();
    EXPECT_EQ(f.Max_Armor, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(f.Armor, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(f.Total_Structure, 80);
    EXPECT_EQ(f.Armor_Tonnage, 10);
}

// A slot's kind is matched in any letter case, and only in letter case: a
// character one case bit away from a bracket, a blank or a letter of the
// kind is another kind.
TEST_F(Ship_Statistics, Slot_kinds_match_in_any_letter_case_and_nothing_else) {
    using namespace std::string_literals;
    struct TCase {
        std::string kind;
        std::int32_t TShip_Fields::*tonnage;
    };
    const TCase cases[] = {
        {"armor", &TShip_Fields::Armor_Tonnage},
        {"ARMOR", &TShip_Fields::Armor_Tonnage},
        {"aRmOr", &TShip_Fields::Armor_Tonnage},
        {"Engine", &TShip_Fields::Engine_Tonnage},
        {"SHIELD", &TShip_Fields::Shield_Tonnage},
        {"weapon (light)", &TShip_Fields::Weapon_Tonnage},
        {"WEAPON (LIGHT)", &TShip_Fields::Weapon_Tonnage},
        {"Weapon (heavY)", &TShip_Fields::Weapon_Tonnage},
        {"weapon\x08(light)", &TShip_Fields::Other_Tonnage},  // a wrong length
        {"weapon \x08light)", &TShip_Fields::Other_Tonnage},  // '(' less its case bit
        {"weapon (light\x09", &TShip_Fields::Other_Tonnage},  // ')' less its case bit
        {"weapon\x00(light)"s, &TShip_Fields::Other_Tonnage},  // ' ' less its case bit
        {"weapon (lighT(", &TShip_Fields::Other_Tonnage},
        {"weapon (medium", &TShip_Fields::Other_Tonnage},
        {"armo\x12", &TShip_Fields::Other_Tonnage},  // 'r' less two bits
        {"ar\xEDor", &TShip_Fields::Other_Tonnage},  // 'm' with the top bit set
        {"engin", &TShip_Fields::Other_Tonnage},
        {"engines", &TShip_Fields::Other_Tonnage},
        {"", &TShip_Fields::Other_Tonnage},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.kind);
        ship = std::make_unique<TShip>(&world.Context);
        TShip_Fields& f = ship->Fields();
        f.Slot_Lists[1].push_back(c.kind);
        for (std::size_t list : {0u, 2u}) f.Slot_Lists[list].push_back("");
        f.Slot_Columns.push_back(0);
        f.Slot_Rows.push_back(0);
        for (auto& bytes : f.Slot_Byte_Lists) bytes.push_back(0);
        f.Slot_Mounts.push_back(0);
        Put(1, {}, 1, Inventory_Section_Hull, 1, 9);
        ship->Recalculate_Ship_Stats();
        EXPECT_EQ(f.*c.tonnage, 9);
        EXPECT_EQ(f.Armor_Tonnage + f.Engine_Tonnage + f.Shield_Tonnage + f.Weapon_Tonnage + f.Other_Tonnage, 9);
    }
}

TEST_F(Ship_Statistics, The_player_ship_gains_the_character_ratings_and_its_throttle_is_limited) {
    Layout({"engine"});
    Put(1, {{Effect_Type::Propulsion_Base, 0.4}, {Effect_Type::Attack_Rating, 3}});
    world.Character.Bonuses.Attack_Rating = 4.8;
    world.Character.Bonuses.Shield_Regeneration = 0.5;
    TShip& player = *ship;
    world.List->Add_Object(std::move(ship));
    TShip_Fields& f = player.Fields();
    f.Desired_Speed = 0.4;
    f.Base_Cargo_Tonnage = 10;
    f.Slow_Level = 0.0;
    f.Inventory.Inventory_Add(registry.Add_Component(TShip_Component{}), 2, 0, 0.0, 0, Inventory_Section_Cargo);
    TShip_Component heavy;
    heavy.Tonnage_Space = 16;  // 16 of 10: a ratio of 1.6
    f.Inventory.Inventory_Add(registry.Add_Component(heavy), 3, 0, 0.0, 0, Inventory_Section_Cargo);

    player.Recalculate_Ship_Stats();  // not the player's yet
    EXPECT_EQ(f.Attack_Rating, 3);
    EXPECT_FALSE(f.Speed_Limited);

    world.Player.Ship_ID = player.Get_ID();
    player.Recalculate_Ship_Stats();
    EXPECT_EQ(f.Attack_Rating, 7);
    EXPECT_EQ(f.Shield_Regeneration, 0.5);
    EXPECT_TRUE(f.Speed_Limited);
    EXPECT_DOUBLE_EQ(f.Desired_Speed, 0.2);  // half the maximum speed above a ratio of 1.5
}

TEST(Ship_Speed_Limit, Overloaded_holds_and_slowing_damage_cap_the_throttle) {
    struct Case {
        std::int32_t used, capacity;
        double slow, expected;
        bool limited;
    };
    const Case cases[] = {
        {10, 10, 0, 1.0, false},   // full, not over
        {14, 10, 0, 0.75, true},   // ratio 1.4
        {15, 10, 0, 0.75, true},   // ratio exactly 1.5
        {20, 10, 0, 0.5, true},    // ratio exactly 2
        {21, 10, 0, 0.25, true},   //
        {5, 0, 0, 0.75, true},     // no hold: 5 / 10
        {25, 0, 0, 0.25, true},    // no hold: 25 / 10
        {0, 10, 40, 0.6, true},    // slowed
        {21, 10, 40, 0.25, true},  // the lower cap holds
    };
    for (const Case& c : cases) {
        TShip ship;
        TShip_Fields& f = ship.Fields();
        f.Max_Speed = 1.0;
        f.Desired_Speed = 1.0;
        f.Cargo_Tonnage_Used = c.used;
        f.Cargo_Tonnage_Capacity = c.capacity;
        f.Slow_Level = c.slow;
        ship.Limit_Desired_Speed();
        EXPECT_DOUBLE_EQ(f.Desired_Speed, c.expected) << c.used << " of " << c.capacity << ", slow " << c.slow;
        EXPECT_EQ(f.Speed_Limited, c.limited);
    }
}

}  // namespace
}  // namespace vantorex
