// The fleet battle of the sample campaign: what the fleets are made of,
// fighters launched from carriers, and one seed always playing out alike.

#include "space/fleet_battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "foundation/enumerations.h"
#include "space/ship.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"

namespace vantorex {
namespace {

std::filesystem::path Sample_Campaign() {
    return std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach";
}

std::vector<const TShip*> Ships(TFleet_Battle& battle) {
    std::vector<const TShip*> ships;
    for (int i = 1; i <= battle.Objects().Count(); ++i)
        if (const auto* ship = dynamic_cast<const TShip*>(battle.Objects().Get_Object_At(i))) ships.push_back(ship);
    return ships;
}

TEST(Fleet_Battle, The_fleets_bring_every_kind_of_weapon_carriers_and_mine_layers) {
    TFleet_Battle battle;
    std::vector<std::string> errors;
    TFleet_Battle_Setup setup;
    setup.Ships = 60;
    ASSERT_TRUE(battle.Set_Up(Sample_Campaign(), setup, errors)) << (errors.empty() ? "" : errors[0]);
    const std::vector<const TShip*> ships = Ships(battle);
    ASSERT_EQ(ships.size(), 60u);

    std::set<int> weapon_kinds, races;
    bool point_defence = false, carrier = false, mine_layer = false;
    for (const TShip* ship : ships) {
        races.insert(ship->Fields().Race);
        const TInventory_List& inventory = ship->Fields().Inventory;
        for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i) {
            const TShip_Component* c = inventory.Get_Inventory_Component(*ship->Components(), i);
            if (!c || inventory.Get_Record_Section(i) < 1) continue;
            if (c->Weapon_Type) weapon_kinds.insert(c->Weapon_Type);
            point_defence |= c->Weapon_Type != 0 && c->Autofires;
        }
        carrier |= ship->Fields().Fighter_Bay > 0;
        mine_layer |= ship->Fields().Lays_Mines;
    }
    EXPECT_EQ(races.size(), 2u);
    for (const Weapon_Type kind : {Weapon_Type::Torpedo, Weapon_Type::Directed_Torpedo, Weapon_Type::Beam,
                                   Weapon_Type::Bolt, Weapon_Type::Mine})
        EXPECT_TRUE(weapon_kinds.count(static_cast<int>(kind))) << static_cast<int>(kind);
    EXPECT_TRUE(point_defence);
    EXPECT_TRUE(carrier);
    EXPECT_TRUE(mine_layer);
    // No ship starts touching another: ships made on top of each other ram
    // each other to pieces before a shot is fired.
    for (std::size_t a = 0; a < ships.size(); ++a)
        for (std::size_t b = a + 1; b < ships.size(); ++b)
            EXPECT_GT(ships[a]->Distance_To_Object(ships[b]), ships[a]->Radius() + ships[b]->Radius())
                << ships[a]->Object_Name() << " and " << ships[b]->Object_Name();
}

// Ships that cannot fire or cannot fly only fill the list: every ship of the
// fleets flies and every weapon slot with a firing point holds a weapon, and
// the fleets open fire from the first seconds, more shots in flight than
// there are ships.
TEST(Fleet_Battle, Every_ship_flies_fully_armed_and_the_fleets_open_fire_at_once) {
    TFleet_Battle battle;
    std::vector<std::string> errors;
    TFleet_Battle_Setup setup;
    setup.Ships = 60;
    ASSERT_TRUE(battle.Set_Up(Sample_Campaign(), setup, errors));
    for (const TShip* ship : Ships(battle)) {
        EXPECT_GT(ship->Fields().Max_Speed, 0.0) << ship->Object_Name();
        std::set<int> armed;
        const TInventory_List& inventory = ship->Fields().Inventory;
        for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i) {
            const TShip_Component* c = inventory.Get_Inventory_Component(*ship->Components(), i);
            if (c && c->Weapon_Type != 0) armed.insert(inventory.Get_Inventory_Slot(i));
        }
        for (int slot = 1; slot <= ship->Slot_Count(); ++slot)
            if (ship->Fields().Slot_Lists[1][static_cast<std::size_t>(slot - 1)].find("weapon") == 0 &&
                ship->Fields().Slot_Mounts[static_cast<std::size_t>(slot - 1)] > 0)
                EXPECT_TRUE(armed.count(slot)) << ship->Object_Name() << " slot " << slot;
    }
    int peak = 0;
    for (int step = 0; step < 250; ++step) {
        battle.Step();
        peak = std::max(peak, battle.Projectile_Count());
    }
    EXPECT_GT(peak, 60);
}

TEST(Fleet_Battle, Carriers_launch_fighters_of_their_units_class_and_race) {
    TFleet_Battle battle;
    std::vector<std::string> errors;
    TFleet_Battle_Setup setup;
    // Escorts are one ship in five: enough ships that carriers fly on both
    // sides. A carrier launches only with an enemy near; under this seed one
    // meets its enemy before the line opposite it is shot away.
    setup.Ships = 100;
    setup.Seed = 2;
    ASSERT_TRUE(battle.Set_Up(Sample_Campaign(), setup, errors));
    const TShip* fighter = nullptr;
    for (int step = 0; step < 1500 && !fighter; ++step) {
        battle.Step();
        for (const TShip* ship : Ships(battle))
            if (ship->Fields().Linked && !ship->Fields().Dying) fighter = ship;
    }
    ASSERT_NE(fighter, nullptr) << "no fighter was launched";
    EXPECT_EQ(fighter->Object_Name(), "Brood Fighter");
    EXPECT_EQ(fighter->Fields().Class_Texts[0].rfind("Fighter ", 0), 0u) << fighter->Fields().Class_Texts[0];
    const auto* carrier = dynamic_cast<const TShip*>(battle.Objects().Find_By_ID(fighter->Fields().Carrier_ID));
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(fighter->Fields().Race, carrier->Fields().Race);
    EXPECT_TRUE(fighter->Remove_Flag());
}

std::uint64_t Battle_Hash(std::uint64_t seed) {
    TFleet_Battle battle;
    std::vector<std::string> errors;
    TFleet_Battle_Setup setup;
    setup.Seed = seed;
    setup.Ships = 16;
    EXPECT_TRUE(battle.Set_Up(Sample_Campaign(), setup, errors));
    for (int step = 0; step < 400; ++step) battle.Step();
    return battle.State_Hash();
}

TEST(Fleet_Battle, One_seed_gives_one_hash) {
    const std::uint64_t first = Battle_Hash(7);
    EXPECT_EQ(Battle_Hash(7), first);
    EXPECT_NE(Battle_Hash(8), first);
}

// The battle of seed 7 as the rules play it out. The indexes and caches that
// make a step cheaper (the category query's range index, the shots' kept
// weapon ranges) change how fast it runs, never what happens: this hash
// stays. A change of the rules, or of the sample campaign's ships and
// weapons, changes it; whoever changes it says which and why.
// (Last changed by the Skarn's Toxin Lance taking a few of a crew a hit,
// where one hit took most of a starting crew. Before that,
// 0xc55925b6a4c90580, changed by the sample's systems growing from 1000 to
// 1200 units a side, so that lanes keep clear of stars and stations: the
// battle's system starts from the campaign's map size. Before that,
// 0x7e4b6ab56c478e54; and before the Skarn Scout kept its distance in a
// fight, 0x45c5c87b12ee09d3.)
TEST(Fleet_Battle, Seed_7_plays_out_to_its_known_hash) {
    EXPECT_EQ(Battle_Hash(7), 0x774e7c1f8a0995acu);
}

// Up to about 400 ships the fleets fit the 4000-unit system; beyond, the
// system grows in steps of 500 so the longer rows still start inside it
// with room to their ends, and the scenery keeps to the middle.
TEST(Fleet_Battle, The_system_grows_with_the_fleets_and_every_ship_starts_inside_it) {
    const std::pair<int, int> sizes[] = {{2, 4000}, {400, 4000}, {401, 4500}, {420, 4500}, {800, 8000},
                                         {1600, 15500}};
    for (const auto& [ships, size] : sizes) EXPECT_EQ(Battle_Map_Size(ships), size) << ships;

    for (const int ships : {16, 401}) {
        TFleet_Battle battle;
        std::vector<std::string> errors;
        TFleet_Battle_Setup setup;
        setup.Ships = ships;
        ASSERT_TRUE(battle.Set_Up(Sample_Campaign(), setup, errors));
        const double size = battle.Map_Size();
        EXPECT_EQ(battle.Map_Size(), Battle_Map_Size(ships));
        EXPECT_EQ(battle.Objects().Width(), battle.Map_Size());
        EXPECT_EQ(battle.Objects().Grid().Cells_Across(), battle.Map_Size() / kGrid_Cell_Size);
        double low = size, high = 0.0;
        for (const TShip* ship : Ships(battle)) {
            low = std::min({low, static_cast<double>(ship->Position().x), static_cast<double>(ship->Position().y)});
            high = std::max({high, static_cast<double>(ship->Position().x), static_cast<double>(ship->Position().y)});
        }
        EXPECT_GE(low, kBattle_Map_Margin - 1.0) << ships;
        EXPECT_LE(high, size - kBattle_Map_Margin + 1.0) << ships;
        for (int i = 1; i <= battle.Objects().Count(); ++i) {
            const TSpace_Object* object = battle.Objects().Get_Object_At(i);
            if (object->Get_Kind() != static_cast<std::uint8_t>(Space_Object_Kind::Star)) continue;
            EXPECT_NEAR(object->Position().x, size / 2.0 - 1000.0, 1.0) << ships;
        }
    }
}

TEST(Fleet_Battle, A_folder_without_a_campaign_is_refused) {
    TFleet_Battle battle;
    std::vector<std::string> errors;
    EXPECT_FALSE(battle.Set_Up(Sample_Campaign() / "nowhere", {}, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind("Could not load campaign: ", 0), 0u) << errors[0];
}

}  // namespace
}  // namespace vantorex
