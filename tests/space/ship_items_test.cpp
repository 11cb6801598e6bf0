// What a ship does with its components outside combat: items used from the
// hold, repairs and their price, the cargo hold, the spill on death.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <vector>

#include "foundation/enumerations.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/support/ship_ports.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::TRecording_Ship_Behaviour;
using testing::TTest_World;

struct TEffect_Amount {
    Effect_Type Type;
    double Base;
};

class Ship_Items : public ::testing::Test {
protected:
    Ship_Items() {
        world.Context.Components = &registry;
        world.Context.Ship_Behaviour = &behaviour;
        auto made = std::make_unique<TShip>(&world.Context);
        ship = made.get();
        world.List->Add_Object(std::move(made));
        ship->Set_Position(200, 300, 0);
        TShip_Fields& f = ship->Fields();
        for (int i = 0; i < 3; ++i) {  // three installed slots
            f.Slot_Columns.push_back(0);
            f.Slot_Rows.push_back(0);
            for (auto& list : f.Slot_Lists) list.push_back("");
            for (auto& bytes : f.Slot_Byte_Lists) bytes.push_back(0);
            f.Slot_Mounts.push_back(0);
        }
    }

    std::uint16_t Make(std::initializer_list<TEffect_Amount> effects, double damage = 0.0, std::uint8_t priority = 9,
                       std::uint16_t structure = 10) {
        TShip_Component c;
        c.Level = 1;
        c.Tonnage_Structure = structure;
        c.Damage = damage;
        c.Repair_Priority = priority;
        for (const TEffect_Amount& e : effects) c.Effects.Add_Effect(static_cast<std::uint8_t>(e.Type), e.Base, 0.0);
        return registry.Add_Component(c);
    }

    // An installed component in the slot (1 .. 3).
    std::uint16_t Install(int slot, std::uint8_t section, double damage, std::uint8_t priority = 9) {
        const std::uint16_t id = Make({}, damage, priority);
        ship->Inventory().Inventory_Add(id, static_cast<std::uint16_t>(slot), 0, 0.0, 1, section);
        return id;
    }

    // A carried component; answers its ID and its slot.
    std::uint16_t Carry(std::initializer_list<TEffect_Amount> effects, int& slot) {
        const std::uint16_t id = Make(effects);
        EXPECT_TRUE(ship->Add_To_Cargo(id));
        slot = ship->Inventory().Get_Inventory_Slot(ship->Inventory().Get_Inventory_Count());
        return id;
    }

    TShip_Component* Component(std::uint16_t id) { return registry.Get_Ship_Component(id); }

    TTest_World world;
    TShip_Component_List registry;
    TRecording_Ship_Behaviour behaviour;
    TShip* ship = nullptr;
};

// A used-up item leaves both the hold and the registry, whether or not the
// ship needed what it held, and says so with its sound.
TEST_F(Ship_Items, A_used_item_leaves_the_hold_and_the_registry) {
    struct Case {
        Effect_Type Type;
        const char* Sound;
    };
    for (const Case c : {Case{Effect_Type::Energy_Amount, "Use Energy Core"},
                         Case{Effect_Type::Shields_Amount, "Use Shield Capacitor"},
                         Case{Effect_Type::Crew_Amount, "Use Armor Plating"},
                         Case{Effect_Type::Hull_Amount, "Use Armor Plating"},
                         Case{Effect_Type::Armor_Amount, "Use Armor Plating"}}) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        ship->Fill_Energy();  // full: the core is still spent
        int slot = 0;
        const std::uint16_t id = Carry({{c.Type, 5.0}}, slot);
        world.Sound.Calls.clear();
        EXPECT_TRUE(ship->Use_Item(id, slot));
        EXPECT_EQ(ship->Inventory().Get_Inventory_Count(), 0);
        EXPECT_EQ(Component(id), nullptr);
        ASSERT_EQ(world.Sound.Calls.size(), 1u);
        EXPECT_EQ(world.Sound.Calls[0].What, "ui");
        EXPECT_EQ(world.Sound.Calls[0].Sound_Name, c.Sound);
    }

    // Nothing to use: it stays. The wrong ID for the slot: nothing leaves.
    int slot = 0;
    const std::uint16_t plain = Carry({{Effect_Type::Attack_Rating, 3.0}}, slot);
    EXPECT_FALSE(ship->Use_Item(plain, slot));
    const std::uint16_t core = Make({{Effect_Type::Energy_Amount, 5.0}});
    EXPECT_FALSE(ship->Use_Item(core, slot));
    EXPECT_EQ(ship->Inventory().Get_Inventory_Count(), 1);
    EXPECT_NE(Component(plain), nullptr);
}

TEST_F(Ship_Items, Items_add_what_they_hold) {
    TShip_Fields& f = ship->Fields();
    // A capacitor of 10 over facings lacking 1, 5, 0 and 10 points: one point
    // at a time round the facings.
    for (int facing = 1; facing <= 4; ++facing) ship->Set_Base_Max_Shield(facing, 20);
    int slot = 0;
    std::uint16_t id = Carry({{Effect_Type::Shields_Amount, 10.0}}, slot);
    f.Shields = {19, 15, 20, 10};
    ASSERT_TRUE(ship->Use_Item(id, slot));
    EXPECT_EQ(f.Shields[0], 20.0);
    EXPECT_EQ(f.Shields[1], 20.0);
    EXPECT_EQ(f.Shields[2], 20.0);
    EXPECT_EQ(f.Shields[3], 14.0);

    // A damaged item gives less: half destroyed, half the crew.
    id = Carry({{Effect_Type::Crew_Amount, 8.0}}, slot);
    Component(id)->Damage = 5.0;
    f.Base_Max_Crew = 100;
    ship->Recalculate_Ship_Stats();
    f.Crew = 10.0;
    ASSERT_TRUE(ship->Use_Item(id, slot));
    EXPECT_EQ(f.Crew, 14.0);

    // Hull points go to the damaged hull components.
    const std::uint16_t plate = Install(1, Inventory_Section_Hull, 6.0);
    id = Carry({{Effect_Type::Hull_Amount, 4.0}}, slot);
    ASSERT_TRUE(ship->Use_Item(id, slot));
    EXPECT_EQ(Component(plate)->Damage, 2.0);
}

// A mine or a fighter unit leaves the hold only when it really went out, and
// its component stays in the registry (the mine or fighter holds it).
TEST_F(Ship_Items, A_mine_or_fighter_that_does_not_go_out_stays_in_the_hold) {
    int mine_slot = 0, unit_slot = 0;
    const std::uint16_t mine = Carry({}, mine_slot);
    Component(mine)->Weapon_Type = 5;
    const std::uint16_t unit = Carry({{Effect_Type::Is_Unit, 1.0}}, unit_slot);

    behaviour.Accept_Launch = false;
    EXPECT_FALSE(ship->Use_Item(mine, mine_slot));
    EXPECT_FALSE(ship->Use_Item(unit, unit_slot));
    EXPECT_EQ(ship->Inventory().Get_Inventory_Count(), 2);

    behaviour.Accept_Launch = true;
    EXPECT_TRUE(ship->Use_Item(mine, mine_slot));
    EXPECT_TRUE(ship->Use_Item(unit, unit_slot));
    EXPECT_EQ(ship->Inventory().Get_Inventory_Count(), 0);
    EXPECT_NE(Component(mine), nullptr);
    EXPECT_NE(Component(unit), nullptr);
    EXPECT_EQ(behaviour.Count("mine"), 2);
    EXPECT_EQ(behaviour.Count("fighter"), 2);
}

TEST_F(Ship_Items, Usable_items_are_the_amounts_mines_of_a_layer_and_units_with_bay_room) {
    int slot = 0;
    const std::uint16_t core = Carry({{Effect_Type::Energy_Amount, 5.0}}, slot);
    const std::uint16_t mine = Carry({}, slot);
    Component(mine)->Weapon_Type = 5;
    const std::uint16_t unit = Carry({{Effect_Type::Is_Unit, 1.0}}, slot);
    Carry({{Effect_Type::Attack_Rating, 1.0}}, slot);
    const std::uint16_t installed = Make({{Effect_Type::Energy_Amount, 5.0}});
    ship->Inventory().Inventory_Add(installed, 1, 0, 0.0, 1, Inventory_Section_Hull);

    TShip_Fields& f = ship->Fields();
    struct Case {
        bool Lays_Mines;
        std::uint16_t Bay;
        std::vector<std::uint16_t> Expected;
    };
    for (const Case& c : {Case{false, 0, {core}}, Case{true, 2, {core, mine, unit}}}) {
        f.Lays_Mines = c.Lays_Mines;
        f.Fighter_Bay = c.Bay;
        std::vector<std::uint16_t> ids;
        std::vector<int> slots;
        ship->Get_Comps_For_Use(ids, slots);
        EXPECT_EQ(ids, c.Expected);
    }
    // A full bay: no more units.
    f.Launched_Fighters = {40, 41};
    std::vector<std::uint16_t> ids;
    std::vector<int> slots;
    ship->Get_Comps_For_Use(ids, slots);
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{core, mine}));
}

TEST_F(Ship_Items, The_hold_has_108_slots_after_the_installed_ones) {
    EXPECT_EQ(ship->Count_Free_Cargo_Slots(), 108);
    Install(2, Inventory_Section_Hull, 0.0);  // installed: no cargo slot taken
    std::vector<std::uint16_t> ids;
    for (int i = 0; i < 108; ++i) {
        ids.push_back(Make({}));
        ASSERT_TRUE(ship->Add_To_Cargo(ids.back()));
    }
    EXPECT_EQ(ship->Inventory().Get_Inventory_Slot(2), 4);
    EXPECT_EQ(ship->Inventory().Get_Inventory_Slot(109), 111);
    EXPECT_EQ(ship->Count_Free_Cargo_Slots(), 0);

    const std::uint16_t extra = Make({});
    EXPECT_FALSE(ship->Add_To_Cargo(extra));
    EXPECT_EQ(ship->Inventory().Get_Inventory_Count(), 109);

    // A slot emptied in the middle is the next one filled.
    ship->Inventory().Remove_From_Slot(50);
    EXPECT_EQ(ship->Count_Free_Cargo_Slots(), 1);
    EXPECT_TRUE(ship->Add_To_Cargo(extra));
    EXPECT_EQ(ship->Inventory().Get_Inventory_Slot(109), 50);
    EXPECT_EQ(ship->Inventory().Record(109).Section, Inventory_Section_Cargo);
    EXPECT_EQ(ship->Inventory().Record(109).Weapon_Bank, 0);
}

TEST_F(Ship_Items, The_drop_point_is_one_radius_behind) {
    struct Case {
        double Heading, X, Y;
    };
    ship->Set_Radius(10.0);
    for (const Case c : {Case{0.0, 200, 290}, Case{std::numbers::pi / 2, 210, 300}, Case{std::numbers::pi, 200, 310}}) {
        ship->Fields().Heading = c.Heading;
        D3DVECTOR point{};
        ship->Get_Drop_Point(point);
        EXPECT_NEAR(point.x, c.X, 1e-4) << c.Heading;
        EXPECT_NEAR(point.y, c.Y, 1e-4) << c.Heading;
        EXPECT_EQ(point.z, 0.0f);
    }
}

TEST_F(Ship_Items, Section_repair_goes_by_priority_one_point_each_per_pass) {
    const std::uint16_t first = Install(1, Inventory_Section_Armor, 3.0, 5);
    const std::uint16_t second = Install(2, Inventory_Section_Armor, 3.0, 5);
    const std::uint16_t urgent = Install(3, Inventory_Section_Armor, 1.0, 2);
    const std::uint16_t hull = Install(3, Inventory_Section_Hull, 3.0, 1);
    ship->Repair_Section(Inventory_Section_Armor, 3.5);
    EXPECT_EQ(Component(urgent)->Damage, 0.0);  // priority 2 first
    EXPECT_EQ(Component(first)->Damage, 1.5);   // 1.0, then the last 0.5
    EXPECT_EQ(Component(second)->Damage, 2.0);
    EXPECT_EQ(Component(hull)->Damage, 3.0);    // another section

    for (const double nothing : {0.0, -4.0}) {
        ship->Repair_Section(Inventory_Section_Armor, nothing);
        EXPECT_EQ(Component(first)->Damage, 1.5);
    }
}

// A repair reaches the first hundred damaged components of each priority in
// inventory order, and none whose priority is outside 1 .. 9, however much
// is left to spend.
TEST_F(Ship_Items, Section_repair_reaches_a_hundred_of_each_priority_and_only_priorities_1_to_9) {
    std::vector<std::uint16_t> threes;
    for (int i = 0; i < 101; ++i) threes.push_back(Install(1, Inventory_Section_Armor, 1.0, 3));
    const std::uint16_t four = Install(2, Inventory_Section_Armor, 2.0, 4);
    const std::uint16_t zero = Install(2, Inventory_Section_Armor, 2.0, 0);
    const std::uint16_t ten = Install(3, Inventory_Section_Armor, 2.0, 10);
    const std::uint16_t one = Install(3, Inventory_Section_Armor, 2.0, 1);
    ship->Repair_Section(Inventory_Section_Armor, 500.0);
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(Component(threes[i])->Damage, 0.0) << i;
    EXPECT_EQ(Component(threes[100])->Damage, 1.0);
    EXPECT_EQ(Component(four)->Damage, 0.0);
    EXPECT_EQ(Component(one)->Damage, 0.0);
    EXPECT_EQ(Component(zero)->Damage, 2.0);
    EXPECT_EQ(Component(ten)->Damage, 2.0);
}

TEST_F(Ship_Items, Repairs_by_priority_while_the_budget_lasts) {
    TShip_Fields& f = ship->Fields();
    const std::uint16_t cheap = Install(1, Inventory_Section_Hull, 2.0, 1);
    const std::uint16_t dear = Install(2, Inventory_Section_Armor, 8.0, 3);
    const std::uint16_t later = Install(3, Inventory_Section_Hull, 3.0, 7);
    int slot = 0;
    const std::uint16_t cargo = Carry({}, slot);
    Component(cargo)->Damage = 4.0;

    ship->Repair_By_Priority(1, 51, 5.0);  // 10 paid, then 40 of the 41 left
    EXPECT_EQ(Component(cheap)->Damage, 0.0);
    EXPECT_EQ(Component(dear)->Damage, 0.0);
    EXPECT_EQ(Component(later)->Damage, 3.0);  // 1 left, 15 wanted
    EXPECT_EQ(Component(cargo)->Damage, 4.0);  // not mode 1's
    EXPECT_EQ(f.Crew, f.Max_Crew);

    // The budget must exceed the cost, not merely meet it.
    ship->Repair_By_Priority(2, 20, 5.0);
    EXPECT_EQ(Component(cargo)->Damage, 4.0);
    ship->Repair_By_Priority(2, 21, 5.0);
    EXPECT_EQ(Component(cargo)->Damage, 0.0);
}

TEST_F(Ship_Items, Repair_costs_and_what_funds_cover) {
    Install(1, Inventory_Section_Hull, 2.5);   // hull unit 10: 25
    Install(2, Inventory_Section_Armor, 1.0);  // 10
    int slot = 0;
    const std::uint16_t cargo = Carry({}, slot);
    Component(cargo)->Damage = 3.0;  // cargo unit 7: 21
    TShip_Fields& f = ship->Fields();
    f.Max_Energy = 100, f.Energy = 90.5;  // energy unit 2: 19
    f.Max_Crew = 10, f.Crew = 8;         // crew unit 3: 6

    struct Case {
        int Mode;
        std::int32_t Funds;
        std::int32_t Expected;
        bool Affordable;
    };
    for (const Case c : {Case{1, 1000, 60, true}, Case{1, 60, 60, true}, Case{1, 59, 59, false},
                         Case{2, 1000, 21, true}, Case{2, 5, 5, false}}) {
        bool affordable = !c.Affordable;
        EXPECT_EQ(ship->Get_Repair_Cost(c.Mode, c.Funds, 10.0, 2.0, 3.0, 7.0, affordable), c.Expected)
            << c.Mode << " " << c.Funds;
        EXPECT_EQ(affordable, c.Affordable);
    }
}

TEST_F(Ship_Items, A_full_repair_leaves_the_ship_full) {
    const std::uint16_t part = Install(1, Inventory_Section_Hull, 4.0);
    int slot = 0;
    const std::uint16_t cargo = Carry({}, slot);
    Component(cargo)->Damage = 4.0;
    ship->Fields().Base_Max_Energy = 50;
    ship->Fields().Base_Max_Crew = 12;
    ship->Repair_Ship_Fully();
    EXPECT_EQ(Component(part)->Damage, 0.0);
    EXPECT_EQ(Component(cargo)->Damage, 4.0);  // carried goods are not the ship
    EXPECT_EQ(ship->Fields().Energy, ship->Fields().Max_Energy);
    EXPECT_EQ(ship->Fields().Crew, ship->Fields().Max_Crew);
}

// A destroyed ship spills its hold and, by chance, some installed parts;
// what no pod takes leaves the registry with the ship.
TEST_F(Ship_Items, A_destroyed_ship_spills_its_hold_and_the_rest_leaves_the_registry) {
    std::vector<std::uint16_t> installed;
    for (int i = 0; i < 3; ++i) installed.push_back(Install(i + 1, Inventory_Section_Hull, 0.0));
    std::vector<std::uint16_t> carried;
    for (int i = 0; i < 4; ++i) {
        int slot = 0;
        carried.push_back(Carry({}, slot));
    }
    ship->Drop_Cargo();
    EXPECT_EQ(ship->Inventory().Get_Inventory_Count(), 0);
    int carried_dropped = 0;
    for (const auto& drop : behaviour.Dropped) {
        EXPECT_EQ(drop.Mode, 1);
        EXPECT_LE(std::abs(drop.Point.x - 200.0f), 2.5f);
        EXPECT_LE(std::abs(drop.Point.y - 300.0f), 2.5f);
        EXPECT_NE(Component(drop.ID), nullptr);  // the pod holds it
        for (const std::uint16_t id : carried) carried_dropped += drop.ID == id;
    }
    EXPECT_EQ(carried_dropped, 4);
    for (const std::uint16_t id : installed) {
        bool dropped = false;
        for (const auto& drop : behaviour.Dropped) dropped |= drop.ID == id;
        EXPECT_EQ(Component(id) != nullptr, dropped);
    }

    // Without anything to make pods, every component leaves the registry.
    int slot = 0;
    const std::uint16_t lost = Carry({}, slot);
    behaviour.Accept_Drop = false;
    ship->Drop_Cargo();
    EXPECT_EQ(Component(lost), nullptr);
}

// The spill draws in two passes: each carried component's spot, in record
// order, then each installed one's chance and, when it drops, its spot. A
// copy of the generator replays the draws; records of both kinds are mixed
// so that one pass in record order would draw differently.
TEST_F(Ship_Items, The_hold_spills_first_then_the_installed_parts_by_chance) {
    std::vector<std::uint16_t> installed, carried;
    for (int slot = 1; slot <= 3; ++slot) {
        installed.push_back(Install(slot, Inventory_Section_Hull, 0.0));
        int held = 0;
        carried.push_back(Carry({}, held));
    }
    Game_Random replay = world.Random;
    std::vector<testing::TRecording_Ship_Behaviour::Drop> expected;
    const auto spot = [&](std::uint16_t id) {
        const double dx = (Random_Range(replay, 1, 100) - 50) / 20.0;
        const double dy = (Random_Range(replay, 1, 100) - 50) / 20.0;
        expected.push_back({id, D3DVECTOR{static_cast<float>(200 + dx), static_cast<float>(300 + dy), 0.0f}, 1});
    };
    for (const std::uint16_t id : carried) spot(id);
    for (const std::uint16_t id : installed)
        if (Random_Range(replay, 1, 100) < 11) spot(id);

    ship->Drop_Cargo();
    ASSERT_EQ(behaviour.Dropped.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(behaviour.Dropped[i].ID, expected[i].ID);
        EXPECT_EQ(behaviour.Dropped[i].Point.x, expected[i].Point.x);
        EXPECT_EQ(behaviour.Dropped[i].Point.y, expected[i].Point.y);
        EXPECT_EQ(behaviour.Dropped[i].Point.z, 0.0f);
    }
    // The generator is where the replay left it: no draw more or less.
    EXPECT_EQ(world.Random.Next(), replay.Next());
}

}  // namespace
}  // namespace vantorex
