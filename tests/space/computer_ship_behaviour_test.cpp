// The computer pilot: targets, movement, chance fire, mines, and carriers
// with their fighters.

#include "space/computer_ship_behaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/enumerations.h"
#include "foundation/game_random.h"
#include "space/ai_script.h"
#include "space/ai_script_cache.h"
#include "space/chatter_port.h"
#include "space/fighters.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/speech_chatter.h"
#include "space/state_hash.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::TTest_World;

// The Is_Unit effect number as an int; Carry_Fighter_Unit casts it back to a byte when it adds the
// effect, which marks a carried component as a fighter unit.
constexpr int kIs_Unit = static_cast<int>(Effect_Type::Is_Unit);

// Stands in for the weapon work: a mine "goes out" unless told otherwise.
class TTest_Behaviour : public TComputer_Ship_Behaviour {
public:
    explicit TTest_Behaviour(TFighter_Maker maker) : TComputer_Ship_Behaviour(std::move(maker)) {}
    // Counts each call and reports success. The mine tests then read the count, and expect the
    // mine to have left the hold only when this was reached.
    bool Lay_Mine(TShip&, const TShip_Component&) override {
        ++Mines_Laid;
        return true;
    }
    int Mines_Laid = 0;
};

// One AI type, "Hunter", that chases its target at any distance.
TAI_Script Hunter_Script() {
    // A single state that always applies (chance 100) and lasts exactly 5000 ms. Its 0 to 100000
    // distance band makes it fit any range a test sets up.
    TAI_State chase;
    chase.Name = "Chase";
    chase.Chance = 100;
    chase.Min_Time = chase.Max_Time = 5000;
    chase.Min_Distance = 0;
    chase.Max_Distance = 100000;
    TAI_Script script;
    // Add_Ship names this type twice in AI_Script_Names, so every ship it makes runs Hunter
    // whichever of the two names is used.
    script.AI_Types.push_back({"Hunter", {chase}});
    return script;
}

// Gathers one test world, the component registry, the script cache and the behaviour under test.
// The constructor points the world's context at the registry, behaviour and scripts, so every ship
// made through the world sees them.
struct Pilot_World {
    // The seed goes to the test world; Battle_Hash relies on it to tell one battle from another.
    explicit Pilot_World(std::uint64_t seed = 1) : world(seed) {
        world.Context.Components = &registry;
        world.Context.Ship_Behaviour = &behaviour;
        scripts.Use_Script(Hunter_Script());
        world.Context.AI_Scripts = &scripts;
    }
    // Copying is deleted because the behaviour's fighter maker captures this. A copy's maker would
    // still build fighters in, and count them on, the original.
    Pilot_World(const Pilot_World&) = delete;

    // Counts every call, including failed ones, so a test can tell whether the behaviour asked for
    // a fighter. With Maker_Works off it returns null, which stands for a launch the factory
    // refuses.
    std::unique_ptr<TShip> Make_Fighter(const TShip& carrier, const std::string& name) {
        ++Fighters_Made;
        if (!Maker_Works) return nullptr;
        auto fighter = std::make_unique<TShip>(&world.Context);
        fighter->Fields().AI_Controlled = true;
        fighter->Fields().Race = carrier.Fields().Race;
        // The behaviour supplies the name. The launch test expects Get_Ship_Name to return it
        // ("Fighter 1", "Fighter 2"), so the name is read from this first class text.
        fighter->Fields().Class_Texts[0] = name;
        fighter->Set_Radius(1.0);
        return fighter;
    }

    // The list takes ownership, and the returned reference stays valid until the ship is purged.
    // All ships share radius 2, top speed 1, acceleration 0.05, turn rate 0.1 and a response range
    // of 50.
    TShip& Add_Ship(double x, double y, std::uint16_t race, bool ai = true) {
        auto made = std::make_unique<TShip>(&world.Context);
        TShip& ship = *made;
        ship.Set_Position(x, y, 0.0);
        ship.Set_Radius(2.0);
        TShip_Fields& f = ship.Fields();
        f.Race = race;
        f.AI_Controlled = ai;
        f.AI_Script_Names = {"Hunter", "Hunter"};
        f.Response_Range = 50;
        f.Max_Speed = f.Speed_Cap = 1.0;
        f.Base_Acceleration = f.Acceleration = 0.05;
        f.Base_Turn_Rate = f.Turn_Rate = 0.1;
        world.List->Add_Object(std::move(made));
        return ship;
    }

    // A bolt in an installed slot whose firing point covers every bearing.
    std::uint16_t Arm(TShip& ship, std::int32_t reload_ms = 1500) {
        ship.Add_Firing_Point(D3DVECTOR{0, 0, 0}, 0, 3600);
        TShip_Fields& f = ship.Fields();
        // One entry goes onto each parallel slot list, so Slot_Count grows by one. The weapon is
        // then added at slot number Slot_Count(), which is the slot just made.
        f.Slot_Columns.push_back(0);
        f.Slot_Rows.push_back(0);
        for (auto& list : f.Slot_Lists) list.push_back("");
        for (auto& bytes : f.Slot_Byte_Lists) bytes.push_back(0);
        // Mount 1 here; Install_Bay uses mount 0 for the hangar slot.
        f.Slot_Mounts.push_back(1);
        TShip_Component c;
        c.Level = 1;
        c.Tonnage_Structure = 50;
        c.Weapon_Type = static_cast<std::uint8_t>(Weapon_Type::Bolt);
        // The bolt may target ships, and only ships are flagged.
        c.Set_Target_Flag(Ship_Category_Ship, true);
        c.Damage_Point_Blank = 10;
        c.Maximum_Range = 100;
        // The firing tests recognise a shot by the reload reaching exactly this value: 1500 by
        // default, 400 in Battle_Hash.
        c.Reload_Time = reload_ms;
        const std::uint16_t id = registry.Add_Component(c);
        // Installing the bolt in the new slot makes it inventory record 1 on a freshly armed ship,
        // which is the record the firing tests read and reset.
        ship.Inventory().Inventory_Add(id, static_cast<std::uint16_t>(ship.Slot_Count()), 1, 0.0, 1,
                                       Inventory_Section_Hull);
        return id;
    }

    // A hangar for n fighters in a new installed slot.
    void Install_Bay(TShip& ship, int n) {
        TShip_Fields& f = ship.Fields();
        f.Slot_Columns.push_back(0);
        f.Slot_Rows.push_back(0);
        for (auto& list : f.Slot_Lists) list.push_back("");
        for (auto& bytes : f.Slot_Byte_Lists) bytes.push_back(0);
        f.Slot_Mounts.push_back(0);
        TShip_Component bay;
        bay.Level = 1;
        bay.Tonnage_Structure = 10;
        // The launch effect's amount is the hangar size; Carrier_Setup passes 2, so two fighters
        // fill it.
        bay.Effects.Add_Effect(static_cast<std::uint8_t>(Effect_Type::Launches_Recovers_Fighters), n, 0);
        ship.Inventory().Inventory_Add(registry.Add_Component(bay), static_cast<std::uint16_t>(ship.Slot_Count()), 0,
                                       0.0, 1, Inventory_Section_Hull);
        // Recalculating here lets the ship's stats take in the new bay before any launch check
        // runs.
        ship.Recalculate_Ship_Stats();
    }

    // c is taken by copy, so the caller's component keeps its own level and tonnage. The registry
    // assigns the id, and a failed cargo add fails the test rather than passing silently.
    std::uint16_t Carry(TShip& ship, TShip_Component c) {
        c.Level = 1;
        c.Tonnage_Structure = 10;
        const std::uint16_t id = registry.Add_Component(c);
        EXPECT_TRUE(ship.Add_To_Cargo(id));
        return id;
    }
    // A cargo component named "Wasp" carrying the Is_Unit effect. Each launch turns one of these
    // from the hold into a fighter.
    std::uint16_t Carry_Fighter_Unit(TShip& ship) {
        TShip_Component unit;
        unit.Name = "Wasp";
        unit.Effects.Add_Effect(static_cast<std::uint8_t>(kIs_Unit), 1, 0);
        return Carry(ship, unit);
    }
    // Only its weapon type is set; Carry fills in level and tonnage.
    std::uint16_t Carry_Mine(TShip& ship) {
        TShip_Component mine;
        mine.Weapon_Type = static_cast<std::uint8_t>(Weapon_Type::Mine);
        return Carry(ship, mine);
    }

    // The components carried in the hold, in record order.
    static std::vector<std::uint16_t> Hold(const TShip& ship) {
        // Inventory records are numbered from 1. A record whose slot lies above the installed slot
        // count sits in the hold, so installed weapons and bays are left out.
        std::vector<std::uint16_t> ids;
        const TInventory_List& inventory = ship.Fields().Inventory;
        for (int i = 1; i <= inventory.Get_Inventory_Count(); ++i)
            if (inventory.Get_Inventory_Slot(i) > ship.Slot_Count())
                ids.push_back(static_cast<std::uint16_t>(inventory.Get_Inventory_Component_ID(i)));
        return ids;
    }

    // Returns null when the id is unknown or the object is not a ship, which is why the launch
    // test asserts before using the result.
    TShip* Ship(std::uint16_t id) { return dynamic_cast<TShip*>(world.List->Find_By_ID(id)); }

    // Each step rebuilds the spatial grid before updating, so lookups during the 20 ms update see
    // current positions. Objects deleted in the update are purged at the end of the same step.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            world.List->Rebuild_Grid();
            world.List->Update_All(20);
            world.List->Purge_Deleted();
        }
    }

    TTest_World world;
    TShip_Component_List registry;
    TAI_Script_Cache scripts;
    // The maker ignores the component it is given and forwards carrier and name to Make_Fighter,
    // which counts the call and can be made to fail.
    TTest_Behaviour behaviour{[this](const TShip& carrier, const TShip_Component&, const std::string& name) {
        return Make_Fighter(carrier, name);
    }};
    bool Maker_Works = true;
    int Fighters_Made = 0;
};

double Distance(const TShip& a, const TShip& b) { return a.Distance_To_Object(&b); }

// ---- Thinking, moving and firing

TEST(Computer_Ship, Finds_its_enemy_chases_it_and_fires) {
    // The prey starts at a distance of sqrt(60² + 40²) ≈ 72.1. A think timer of 0 makes the hunter
    // pick its target on the first steps.
    Pilot_World w;
    TShip& hunter = w.Add_Ship(500, 500, 1);
    TShip& prey = w.Add_Ship(560, 540, 2);
    const std::uint16_t gun = w.Arm(hunter);
    (void)gun;
    hunter.Run_Fields().AI_Think_Timer = 0;
    const double start = Distance(hunter, prey);

    int shots = 0;
    // 150 steps of 20 ms is 3 s. Clearing the reload after each counted shot keeps the gun always
    // ready, so the count measures how often the pilot chooses to fire. At one chance in five that
    // is about 30 shots, well inside the 10 to 60 bounds.
    for (int step = 0; step < 150; ++step) {
        w.Run(1);
        if (hunter.Inventory().Get_Record_Reload(1) > 0.0) {
            ++shots;
            hunter.Inventory().Set_Record_Reload(1, 0.0);
        }
    }
    EXPECT_EQ(hunter.Fields().AI_Target_ID, prey.Get_ID());
    EXPECT_EQ(hunter.Fields().AI_Friend_ID, 0);
    // It must end closer than about 52.1.
    EXPECT_LT(Distance(hunter, prey), start - 20.0) << "it closes in";
    EXPECT_GT(shots, 10);
    EXPECT_LT(shots, 60);
}

// With the reload cleared after every call the weapon is ready on each of the 2000 tries. About
// one try in five should fire, about 400 shots, and the tolerance is 60.
TEST(Computer_Ship, Fires_each_ready_weapon_on_about_one_step_in_five) {
    Pilot_World w;
    TShip& hunter = w.Add_Ship(0, 0, 1);
    TShip& prey = w.Add_Ship(10, 10, 2, false);
    w.Arm(hunter);
    hunter.Fields().AI_Target_ID = prey.Get_ID();
    int shots = 0;
    for (int i = 0; i < 2000; ++i) {
        w.behaviour.Autofire_By_Chance(hunter);
        // A shot sets the reload to exactly the weapon's 1500 ms.
        if (hunter.Inventory().Get_Record_Reload(1) == 1500.0) ++shots;
        hunter.Inventory().Set_Record_Reload(1, 0.0);
    }
    EXPECT_NEAR(shots, 400, 60);

    // No target, or a reloading weapon: nothing fires.
    hunter.Fields().AI_Target_ID = 0;
    // The reload was cleared on the last pass, so a non-zero value here could only come from a
    // shot fired with no target.
    w.behaviour.Autofire_By_Chance(hunter);
    EXPECT_EQ(hunter.Inventory().Get_Record_Reload(1), 0.0);
}

TEST(Computer_Ship, A_wreck_thinks_no_more) {
    Pilot_World w;
    TShip& hunter = w.Add_Ship(500, 500, 1);
    TShip& prey = w.Add_Ship(520, 500, 2, false);
    hunter.Fields().Dying = true;
    // 299 plus this tick's 20 passes the 300 that triggers a think in the carrier test. A live
    // ship would therefore think now and take the prey 20 away; a dying one must not.
    hunter.Run_Fields().AI_Think_Timer = 299;
    w.behaviour.Computer_Ship_Tick(hunter, 20);
    EXPECT_EQ(hunter.Fields().AI_Target_ID, 0);
    (void)prey;
}

// ---- Mines

TEST(Computer_Ship, Lays_mines_only_at_targets_behind_it_between_20_and_100) {
    // The layer sits at (500,500) with its default heading, under which the formation test puts
    // the point ahead at +y, so "behind" means lower y. Laying needs the target behind, from 20 to
    // 100 away, and the timer past 2000 ms: 2020 passes, 2000 does not.
    const struct {
        const char* Why;
        double Prey_X, Prey_Y;
        int Elapsed;
        bool Laid;
    } cases[] = {
        {"behind, 50 away", 500, 450, 2020, true},
        {"behind, 100 away", 500, 400, 2020, true},
        {"in front", 500, 550, 2020, false},
        {"to the side", 550, 500, 2020, false},
        {"behind, too close", 500, 490, 2020, false},
        {"behind, too far", 500, 380, 2020, false},
        {"too soon", 500, 450, 2000, false},
    };
    // A fresh world for each case keeps Mines_Laid and the drop timer from carrying over between
    // cases.
    for (const auto& c : cases) {
        Pilot_World w;
        TShip& layer = w.Add_Ship(500, 500, 1);
        TShip& prey = w.Add_Ship(c.Prey_X, c.Prey_Y, 2, false);
        layer.Fields().Lays_Mines = true;
        w.Carry_Mine(layer);
        layer.Fields().AI_Target_ID = prey.Get_ID();
        w.behaviour.Mine_Drop_Check(layer, c.Elapsed);
        EXPECT_EQ(w.behaviour.Mines_Laid, c.Laid ? 1 : 0) << c.Why;
        // A mine that is laid leaves the hold; one that is not stays as its single record.
        EXPECT_EQ(layer.Inventory().Get_Inventory_Count(), c.Laid ? 0 : 1) << c.Why;
        if (!c.Laid) continue;
        // The next one waits another 2000 ms.
        w.Carry_Mine(layer);
        // The timer was reset when the first mine went out, so 1000 ms is not enough for a second
        // one.
        w.behaviour.Mine_Drop_Check(layer, 1000);
        EXPECT_EQ(w.behaviour.Mines_Laid, 1) << c.Why;
    }
}

// ---- Fighters

struct Carrier_Setup : Pilot_World {
    // The carrier is declared before the enemy, so the initialisers run in this order, after the
    // Pilot_World base exists. The enemy starts 100 straight ahead of the carrier, within launch
    // range.
    Carrier_Setup() : carrier(Add_Ship(500, 500, 1)), enemy(Add_Ship(500, 600, 2)) {
        Install_Bay(carrier, 2);
        carrier.Fields().AI_Target_ID = enemy.Get_ID();
    }
    // Launch checks until the timer passes 2000 ms once.
    void Launch_Check() { behaviour.Fighter_Launch_Check(carrier, 2020); }

    TShip& carrier;
    TShip& enemy;
};

// Lets TEST_F tests use the carrier setup's members directly.
class Carrier : public ::testing::Test, public Carrier_Setup {};

TEST_F(Carrier, Launches_while_the_bay_has_room_and_an_enemy_is_within_120) {
    // At 130 away the enemy is outside the 120 launch range.
    enemy.Set_Position(500, 630, 0);
    const std::uint16_t unit1 = Carry_Fighter_Unit(carrier);
    const std::uint16_t unit2 = Carry_Fighter_Unit(carrier);
    const std::uint16_t unit3 = Carry_Fighter_Unit(carrier);
    Launch_Check();
    EXPECT_TRUE(carrier.Fields().Launched_Fighters.empty()) << "enemy 130 away";

    enemy.Set_Position(500, 600, 0);
    // Each check that passes 2000 ms launches one fighter, so two checks fill the two-place bay.
    Launch_Check();
    Launch_Check();
    ASSERT_EQ(carrier.Fields().Launched_Fighters.size(), 2u);
    // Fighters launch in hold order, so the first two units go out and the third stays.
    EXPECT_EQ(Hold(carrier), std::vector<std::uint16_t>{unit3});
    const std::uint16_t units[] = {unit1, unit2};
    for (int i = 0; i < 2; ++i) {
        TShip* fighter = Ship(carrier.Fields().Launched_Fighters[static_cast<std::size_t>(i)]);
        ASSERT_NE(fighter, nullptr);
        const TShip_Fields& f = fighter->Fields();
        // Names count up from 1 in launch order.
        EXPECT_EQ(fighter->Get_Ship_Name(), "Fighter " + std::to_string(i + 1));
        EXPECT_TRUE(f.Linked);
        EXPECT_EQ(f.Carrier_ID, carrier.Get_ID());
        EXPECT_EQ(f.Link_Word, units[i]);
        EXPECT_EQ(f.Guard_Object_ID, carrier.Get_ID());
        // Each fighter guards its carrier at 80, ignores collisions for 3000 ms and starts level
        // with the carrier in y.
        EXPECT_EQ(f.Guard_Distance, 80);
        EXPECT_EQ(f.No_Collision_Time, 3000);
        EXPECT_EQ(fighter->Position().y, carrier.Position().y);
    }
    // The bay is full: the third unit stays in the hold.
    EXPECT_FALSE(behaviour.Launch_Fighter(carrier, *registry.Get_Ship_Component(unit3)));
    Launch_Check();
    EXPECT_EQ(Fighters_Made, 2);
    EXPECT_EQ(Hold(carrier), std::vector<std::uint16_t>{unit3});
}

TEST_F(Carrier, A_failed_launch_keeps_the_unit_and_leaves_no_phantom_fighter) {
    const std::uint16_t unit = Carry_Fighter_Unit(carrier);
    Maker_Works = false;
    // The maker is called once and fails. Nothing is recorded as launched, and the unit is not
    // taken from the hold.
    Launch_Check();
    EXPECT_EQ(Fighters_Made, 1);
    EXPECT_TRUE(carrier.Fields().Launched_Fighters.empty());
    EXPECT_EQ(Hold(carrier), std::vector<std::uint16_t>{unit});
}

TEST_F(Carrier, Orders_formation_beyond_120_and_attack_within) {
    // At 650 the enemy is 150 away, so the fighter is ordered to formation; at 620 it is exactly
    // 120 away, which already counts as within and orders attack.
    world.Campaign.Ranges = 2.0;  // the scan sees 200 far
    Carry_Fighter_Unit(carrier);
    Launch_Check();
    ASSERT_EQ(carrier.Fields().Launched_Fighters.size(), 1u);
    TShip& fighter = *Ship(carrier.Fields().Launched_Fighters[0]);
    for (const auto& [y, order] : {std::pair{650.0, Fighter_Order_Formation}, {620.0, Fighter_Order_Attack}}) {
        enemy.Set_Position(500, y, 0);
        // The grid must reflect the moved enemy before the carrier's think scans for it. A timer
        // of 300 with a 0 ms tick makes the carrier think on this very call.
        world.List->Rebuild_Grid();
        carrier.Run_Fields().AI_Think_Timer = 300;
        behaviour.Computer_Ship_Tick(carrier, 0);
        EXPECT_EQ(fighter.Fields().Order, order) << y;
    }
    EXPECT_EQ(fighter.Fields().Ordered_Target_ID, carrier.Fields().AI_Target_ID);
    // An attacking fighter takes its carrier's target as its own.
    behaviour.Choose_Targets(fighter);
    EXPECT_EQ(fighter.Fields().AI_Target_ID, carrier.Fields().AI_Target_ID);
}

// For every group size from 1 to 24, each point must lie exactly kFormation_Distance from the
// carrier. Rounding to a tenth and collecting the points in a set proves no two fighters share
// one.
TEST(Fighter_Formation, Every_fighter_of_a_group_holds_its_own_point) {
    Pilot_World w;
    TShip& carrier = w.Add_Ship(500, 500, 1);
    carrier.Fields().Heading = 0.7;
    for (int n = 1; n <= 24; ++n) {
        std::set<std::pair<long, long>> points;
        for (int i = 1; i <= n; ++i) {
            const D3DVECTOR p = Formation_Point(carrier, n, i);
            EXPECT_NEAR(std::hypot(p.x - 500.0, p.y - 500.0), kFormation_Distance, 1e-3);
            points.insert({std::lround(p.x * 10), std::lround(p.y * 10)});
        }
        EXPECT_EQ(points.size(), static_cast<std::size_t>(n)) << n << " fighters";
    }
    // One fighter flies straight ahead of the carrier, two flank it.
    carrier.Fields().Heading = 0.0;
    // With heading 0 a single fighter sits at (500,550), so ahead is +y and, by the distance
    // check, kFormation_Distance is 50.
    EXPECT_NEAR(Formation_Point(carrier, 1, 1).y, 550.0, 1e-3);
    EXPECT_NEAR(Formation_Point(carrier, 1, 1).x, 500.0, 1e-3);
    // The product of the two x offsets is negative only when the two points lie on opposite sides
    // of the carrier.
    EXPECT_LT((Formation_Point(carrier, 2, 1).x - 500.0) * (Formation_Point(carrier, 2, 2).x - 500.0), 0.0);
}

TEST_F(Carrier, A_fighter_flies_to_its_formation_point_or_its_place_in_the_landing_queue) {
    carrier.Fields().Heading = 0.0;
    std::vector<TShip*> fighters;
    for (int i = 0; i < 2; ++i) {
        Carry_Fighter_Unit(carrier);
        Launch_Check();
        fighters.push_back(Ship(carrier.Fields().Launched_Fighters.back()));
    }
    TShip& second = *fighters[1];
    // Moved well away, so the plan cannot just keep a destination it already had.
    second.Set_Position(400, 400, 0);
    second.Fields().Order = Fighter_Order_Formation;
    behaviour.Plan_Movement(second);
    const D3DVECTOR p = Formation_Point(carrier, 2, 2);
    EXPECT_NEAR(second.Fields().Destination_X, p.x, 1e-3);
    EXPECT_NEAR(second.Fields().Destination_Y, p.y, 1e-3);

    // Third in the queue: 60 straight behind the carrier; first: the carrier.
    second.Fields().Order = Fighter_Order_Return;
    // Ids 90 and 91 take the first two places, leaving this fighter third. It is sent to
    // (500,440), 60 behind the carrier at heading 0; first in the queue, it is sent to the carrier
    // itself.
    carrier.Fields().Recovery_Queue = {90, 91, second.Get_ID()};
    behaviour.Plan_Movement(second);
    EXPECT_NEAR(second.Fields().Destination_X, 500.0, 1e-3);
    EXPECT_NEAR(second.Fields().Destination_Y, 440.0, 1e-3);
    carrier.Fields().Recovery_Queue = {second.Get_ID()};
    behaviour.Plan_Movement(second);
    EXPECT_NEAR(second.Fields().Destination_Y, 500.0, 1e-3);
}

TEST_F(Carrier, Takes_a_returning_fighter_aboard_and_its_unit_back_into_the_hold) {
    const std::uint16_t unit = Carry_Fighter_Unit(carrier);
    Launch_Check();
    ASSERT_TRUE(Hold(carrier).empty());
    TShip& fighter = *Ship(carrier.Fields().Launched_Fighters[0]);
    const std::uint16_t fighter_id = fighter.Get_ID();
    // Queuing the same fighter twice leaves one entry.
    behaviour.Queue_For_Recovery(carrier, fighter);
    behaviour.Queue_For_Recovery(carrier, fighter);
    EXPECT_EQ(carrier.Fields().Recovery_Queue, std::vector<std::uint16_t>{fighter_id});

    // Another carrier's fighter is refused.
    TShip& other = Add_Ship(0, 0, 1);
    // A ship with its own bay and no link to this fighter must not take it in.
    other.Fields().Fighter_Bay = 2;
    behaviour.Take_Fighter_Aboard(other, fighter);
    EXPECT_TRUE(Hold(other).empty());

    // Cleared so the single pick-up sound below is the only call counted.
    world.Sound.Calls.clear();
    behaviour.Take_Fighter_Aboard(carrier, fighter);
    EXPECT_EQ(Hold(carrier), std::vector<std::uint16_t>{unit});
    EXPECT_TRUE(carrier.Fields().Launched_Fighters.empty());
    EXPECT_TRUE(carrier.Fields().Recovery_Queue.empty());
    // The fighter is only queued for deletion and stays findable until the purge.
    EXPECT_EQ(world.List->Deletion_Queue().Count(), 1);
    ASSERT_EQ(world.Sound.Calls.size(), 1u);
    EXPECT_EQ(world.Sound.Calls[0].Sound_Name, "Pick Up Item From Space");
    world.List->Purge_Deleted();
    EXPECT_EQ(world.List->Find_By_ID(fighter_id), nullptr);
    // Boarding returns the unit to the hold, so its registry entry must survive the fighter.
    EXPECT_NE(registry.Get_Ship_Component(unit), nullptr) << "the unit lives on in the hold";
}

TEST_F(Carrier, A_fighter_lost_in_space_releases_its_unit) {
    const std::uint16_t unit = Carry_Fighter_Unit(carrier);
    Launch_Check();
    TShip& fighter = *Ship(carrier.Fields().Launched_Fighters[0]);
    // Ticked twice, and every check below holds after both. The unit's registry entry is gone, the
    // carrier no longer lists the fighter, and the fighter's Link_Word is cleared.
    fighter.Fields().Dying = true;
    behaviour.Computer_Ship_Tick(fighter, 20);
    behaviour.Computer_Ship_Tick(fighter, 20);
    EXPECT_EQ(registry.Get_Ship_Component(unit), nullptr);
    EXPECT_TRUE(carrier.Fields().Launched_Fighters.empty());
    EXPECT_EQ(fighter.Fields().Link_Word, 0);
}

// ---- Guarding and patrols

TEST(Computer_Ship, A_guard_returns_to_its_charge_and_never_patrols) {
    Pilot_World w;
    TShip& guard = w.Add_Ship(500, 500, 1);
    TShip& charge = w.Add_Ship(700, 500, 1, false);
    // Given a patrol type, yet guarding takes precedence. The charge is 200 away, beyond the guard
    // distance of 100, so the guard heads back to it and no patrol point is ever set.
    guard.Fields().Patrol_Type = "system circuit";
    guard.Set_Guard(charge.Get_ID(), 100);
    w.behaviour.Plan_Movement(guard);
    EXPECT_EQ(guard.Fields().Destination_X, 700.0);
    EXPECT_EQ(guard.Fields().Patrol_X, kNo_Patrol_Point);
}

TEST(Computer_Ship, A_circuit_patrol_visits_corners_50_inside_the_map) {
    Pilot_World w;
    w.world.Campaign.Width = 2000;
    w.world.Campaign.Height = 1200;
    TShip& ship = w.Add_Ship(1000, 600, 1);
    ship.Fields().Patrol_Type = "system circuit";
    // The four corners of a 2000 by 1200 map, each brought 50 in from both edges.
    const std::set<std::pair<double, double>> corners{{50, 50}, {1950, 50}, {50, 1150}, {1950, 1150}};
    std::set<std::pair<double, double>> seen;
    for (int i = 0; i < 40; ++i) {
        w.behaviour.Plan_Movement(ship);
        const std::pair<double, double> point{ship.Fields().Patrol_X, ship.Fields().Patrol_Y};
        ASSERT_TRUE(corners.count(point)) << point.first << ", " << point.second;
        EXPECT_EQ(ship.Fields().Destination_X, point.first);
        seen.insert(point);
        // Not there yet: the point stands.
        ship.Set_Position(1000, 600, 0);
        w.behaviour.Plan_Movement(ship);
        EXPECT_EQ(ship.Fields().Patrol_X, point.first);
        // Within 80 of it: a new corner is drawn.
        ship.Set_Position(point.first + 50, point.second + 50, 0);
    }
    EXPECT_EQ(seen.size(), 4u);
}

// ---- Chatter

class TRecording_Chatter : public TChatter_Port {
public:
    struct Line {
        Speech_Situation Situation;
        std::uint16_t Speaker, Addressed;
        std::uint32_t Colour;
        bool Friendly;
    };
    // The wait is 1000 ms, and the timer must pass it: 990 plus 10 does not speak, 990 plus 20
    // does.
    int Speech_Check_Interval() const override { return 1000; }
    // Only the Qarth race gets colour 0xFF, which the first chatter case expects.
    std::uint32_t Race_Speech_Colour(const std::string& race) const override { return race == "Qarth" ? 0xFF : 0; }
    // Records every line offered. Returning Shows tells the behaviour whether the line was shown;
    // when false, the behaviour offers the next one.
    bool Speak(Speech_Situation situation, const TShip& speaker, std::uint32_t colour, bool is_friend,
               const TShip& addressed) override {
        Lines.push_back({situation, speaker.Get_ID(), addressed.Get_ID(), colour, is_friend});
        return Shows;
    }
    std::vector<Line> Lines;
    bool Shows = true;
};

// The speaker at (500,500) has its enemy 60 east, an ally 60 west and the player's ship 50 north,
// all within earshot. The timer starts at 990, just short of the 1000 ms wait.
struct Chatter_Setup : Pilot_World {
    Chatter_Setup()
        : speaker(Add_Ship(500, 500, 1)), enemy(Add_Ship(560, 500, 2)), ally(Add_Ship(440, 500, 1)),
          player(Add_Ship(500, 550, 1, false)) {
        behaviour.Set_Chatter(&chatter);
        world.Player.Ship_ID = player.Get_ID();
        TShip_Fields& f = speaker.Fields();
        f.Race_Name = "Qarth";
        f.Max_Hull = 100;
        f.Hull = 100;
        f.AI_Target_ID = enemy.Get_ID();
        f.AI_Friend_ID = ally.Get_ID();
        speaker.Run_Fields().Chatter_Timer = 990;
    }
    TRecording_Chatter chatter;
    TShip& speaker;
    TShip& enemy;
    TShip& ally;
    TShip& player;
};

TEST(Chatter, Ships_speak_once_per_wait_and_only_where_the_player_hears) {
    {
        Chatter_Setup t;
        // 1000 is not past the wait.
        t.behaviour.Chatter_Tick(t.speaker, 10);
        EXPECT_TRUE(t.chatter.Lines.empty()) << "the wait is not over";
        t.behaviour.Chatter_Tick(t.speaker, 20);
        ASSERT_EQ(t.chatter.Lines.size(), 1u);
        const TRecording_Chatter::Line& line = t.chatter.Lines[0];
        EXPECT_EQ(line.Situation, Speech_Situation::Nearby);
        EXPECT_EQ(line.Speaker, t.speaker.Get_ID());
        EXPECT_EQ(line.Addressed, t.enemy.Get_ID());
        EXPECT_EQ(line.Colour, 0xFFu);
        EXPECT_FALSE(line.Friendly);
        // A shown line restarts the wait from 0.
        EXPECT_EQ(t.speaker.Run_Fields().Chatter_Timer, 0);
    }
    {
        Chatter_Setup t;  // no line shown: the friend is tried, and the wait goes on
        t.chatter.Shows = false;
        t.behaviour.Chatter_Tick(t.speaker, 20);
        ASSERT_EQ(t.chatter.Lines.size(), 2u);
        EXPECT_EQ(t.chatter.Lines[1].Addressed, t.ally.Get_ID());
        EXPECT_TRUE(t.chatter.Lines[1].Friendly);
        // Neither line was shown, so the timer keeps the elapsed 1010 and the ship tries again on
        // its next tick.
        EXPECT_EQ(t.speaker.Run_Fields().Chatter_Timer, 1010);
    }
    {
        Chatter_Setup t;  // the player is out of earshot
        // Moved to 200 away, out of earshot.
        t.player.Set_Position(500, 700, 0);
        t.behaviour.Chatter_Tick(t.speaker, 20);
        EXPECT_TRUE(t.chatter.Lines.empty());
    }
    {
        Chatter_Setup t;  // badly damaged, then dying
        // Hull at 25 of 100 makes the situation Almost_Dead; a dying ship's line is Death_Spin.
        t.speaker.Fields().Hull = 25;
        t.behaviour.Chatter_Tick(t.speaker, 20);
        ASSERT_FALSE(t.chatter.Lines.empty());
        EXPECT_EQ(t.chatter.Lines[0].Situation, Speech_Situation::Almost_Dead);
        t.speaker.Fields().Dying = true;
        t.speaker.Run_Fields().Chatter_Timer = 1000;
        t.chatter.Lines.clear();
        t.behaviour.Chatter_Tick(t.speaker, 20);
        ASSERT_FALSE(t.chatter.Lines.empty());
        EXPECT_EQ(t.chatter.Lines[0].Situation, Speech_Situation::Death_Spin);
    }
    {
        Chatter_Setup t;  // without the campaign's chatter nobody speaks
        t.behaviour.Set_Chatter(nullptr);
        t.behaviour.Chatter_Tick(t.speaker, 20);
        // Without a chatter port the timer does not even advance.
        EXPECT_EQ(t.speaker.Run_Fields().Chatter_Timer, 990);
    }
}

// A hit on a computer ship is talked about through the campaign's chatter,
// to the attacker, while the player is within earshot.
TEST(Chatter, A_computer_ship_hit_speaks_to_its_attacker) {
    Chatter_Setup t;
    // Because no line is shown, each situation the hit raises is offered in turn and recorded.
    t.chatter.Shows = false;  // every line is offered in turn
    t.speaker.Run_Fields().Chatter_Timer = 1010;  // its wait is over
    // The installed bolt and full crew give the hit something inside the ship to damage. The
    // expected lines are shield/armour damage, then internal damage, then being in combat, each
    // addressed to the attacker.
    t.Arm(t.speaker);
    t.speaker.Fields().Base_Max_Crew = 10;
    t.speaker.Recalculate_Ship_Stats();
    t.speaker.Fill_Crew();
    t.speaker.Take_Hit(t.enemy.Get_ID(), static_cast<std::uint8_t>(Damage_Type::Normal), 5.0,
                       t.enemy.Position());
    std::vector<Speech_Situation> said;
    for (const auto& line : t.chatter.Lines) {
        said.push_back(line.Situation);
        EXPECT_EQ(line.Speaker, t.speaker.Get_ID());
        EXPECT_EQ(line.Addressed, t.enemy.Get_ID());
    }
    EXPECT_EQ(said, (std::vector<Speech_Situation>{Speech_Situation::Taking_Shield_Armor_Damage,
                                                   Speech_Situation::Taking_Internal_Damage,
                                                   Speech_Situation::In_Combat_With}));

    t.chatter.Lines.clear();
    t.player.Set_Position(500, 700, 0);
    t.speaker.Take_Hit(t.enemy.Get_ID(), static_cast<std::uint8_t>(Damage_Type::Normal), 5.0,
                       t.enemy.Position());
    EXPECT_TRUE(t.chatter.Lines.empty()) << "the player is out of earshot";
}

TEST(Chatter, A_line_from_the_speech_texts_reaches_the_HUD) {
    Chatter_Setup t;
    TSpeech_Class table;
    // One Qarth row for the Nearby situation with chance 100, so the tick must pick it. The
    // placeholders are filled from the speaker's and the enemy's names and classes.
    table.Add_Row("Qarth", "any", "ship", "ship", 1, static_cast<std::uint16_t>(Speech_Situation::Nearby), 100,
                  "[%SourceShipName%] of [%SourceRace%] hails [%TargetShipName%], a [%TargetShipClass%]");
    std::vector<std::pair<std::string, std::uint32_t>> posted;
    TSpeech_Campaign campaign;
    campaign.Post_HUD_Message = [&](const std::string& text, std::uint32_t colour) {
        posted.emplace_back(text, colour);
    };
    TSpeech_Table_Chatter chatter(table, campaign, 1000, [](const std::string& race) {
        return race == "Qarth" ? 0x00FF00u : 0u;
    });
    t.behaviour.Set_Chatter(&chatter);
    t.speaker.Fields().Class_Texts[0] = "Vex";
    t.enemy.Fields().Class_Texts[0] = "Bob";
    t.enemy.Fields().Class_Texts[2] = "Freighter";
    t.behaviour.Chatter_Tick(t.speaker, 20);
    ASSERT_EQ(posted.size(), 1u);
    // The posted text starts with the speaker's name ("Vex - "), then the filled template, using
    // the enemy's first and third class texts.
    EXPECT_EQ(posted[0].first, "Vex - Vex of Qarth hails Bob, a Freighter");
    EXPECT_EQ(posted[0].second, 0x00FF00u);
    EXPECT_EQ(t.speaker.Run_Fields().Chatter_Timer, 0);
}

// The speech rows' chance and choice draw from the simulation's generator: a
// replay of one seed says the same lines whatever else used the shared one.
TEST(Chatter, The_lines_come_from_the_simulations_generator) {
    // Eight rows at chance 60 are enough for the 30 ticks to pick varied lines. Resetting the
    // timer to 990 before each 20 ms tick lets every tick speak.
    const auto lines = [](std::uint64_t shared_seed) {
        Chatter_Setup t;
        TSpeech_Class table;
        for (int row = 1; row <= 8; ++row)
            table.Add_Row("Qarth", "any", "ship", "ship", 1, static_cast<std::uint16_t>(Speech_Situation::Nearby), 60,
                          "line " + std::to_string(row));
        std::vector<std::string> posted;
        TSpeech_Campaign campaign;
        campaign.Post_HUD_Message = [&](const std::string& text, std::uint32_t) { posted.push_back(text); };
        // An empty colour callback; this test reads only the posted text.
        TSpeech_Table_Chatter chatter(table, campaign, 1000, {});
        t.behaviour.Set_Chatter(&chatter);
        // Only the shared generator is reseeded, while the world keeps its default seed. Identical
        // lines for shared seeds 1 and 12345 show the draws come from the world's generator.
        Random_Generator() = Game_Random(shared_seed);
        for (int i = 0; i < 30; ++i) {
            t.speaker.Run_Fields().Chatter_Timer = 990;
            t.behaviour.Chatter_Tick(t.speaker, 20);
        }
        return posted;
    };
    const std::vector<std::string> first = lines(1);
    EXPECT_GE(std::set<std::string>(first.begin(), first.end()).size(), 3u);
    EXPECT_EQ(lines(12345), first);
}

// ---- Repeatability

std::uint64_t Battle_Hash(std::uint64_t seed) {
    // Six facing pairs, 70 apart in y and 15 apart in x, each armed with a 400 ms bolt and crewed
    // with 10. A carrier with a two-place bay and two units joins them.
    Pilot_World w(seed);
    for (int i = 0; i < 6; ++i) {
        TShip& a = w.Add_Ship(400 + i * 15, 400, 1);
        TShip& b = w.Add_Ship(400 + i * 15, 470, 2);
        w.Arm(a, 400);
        w.Arm(b, 400);
        a.Fields().Base_Max_Crew = b.Fields().Base_Max_Crew = 10;
        for (TShip* s : {&a, &b}) {
            s->Recalculate_Ship_Stats();
            s->Fill_Crew();
        }
    }
    TShip& carrier = w.Add_Ship(420, 380, 1);
    w.Install_Bay(carrier, 2);
    w.Carry_Fighter_Unit(carrier);
    w.Carry_Fighter_Unit(carrier);
    // 300 steps of 20 ms gives six seconds of battle, after which the state of every object is
    // hashed.
    w.Run(300);
    return Space_State_Hash(*w.world.List);
}

TEST(Computer_Ship, One_seed_gives_one_battle) {
    // The same seed must reproduce the hash, and a different seed must change it.
    EXPECT_EQ(Battle_Hash(7), Battle_Hash(7));
    EXPECT_NE(Battle_Hash(7), Battle_Hash(8));
}

}  // namespace
}  // namespace vantorex
