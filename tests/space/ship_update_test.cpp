// A ship's own step: steering, speed, banking and movement at every time
// rate, the timers, regeneration, the warp flash, proximity events, ramming
// and the death sequence.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/enumerations.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/support/ship_ports.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::TRecording_Ship_Behaviour;
using testing::TTest_World;

constexpr double kPi = std::numbers::pi;

// A ship whose hits are recorded (the damage rules are the combat code's).
class TRecording_Ship : public TShip {
public:
    using TShip::TShip;
    void Take_Hit(std::uint16_t attacker_id, std::uint8_t damage_type, double damage, const D3DVECTOR& point) override {
        Hits.push_back({attacker_id, damage_type, damage, point});
    }
    // Struck wherever it is reached (the test ships have no model).
    bool Precise_Hit(const D3DVECTOR& start, D3DVECTOR& hit_point, double, double) const override {
        hit_point = start;
        return true;
    }
    struct Hit {
        std::uint16_t Attacker;
        std::uint8_t Type;
        double Damage;
        D3DVECTOR Point;
    };
    std::vector<Hit> Hits;
};

class Ship_Update : public ::testing::Test {
protected:
    Ship_Update() {
        world.Context.Components = &registry;
        world.Context.Ship_Behaviour = &behaviour;
    }

    TRecording_Ship& Add_Ship(double x, double y, bool ai, double radius = 5.0) {
        auto ship = std::make_unique<TRecording_Ship>(&world.Context);
        ship->Set_Position(x, y, 0.0);
        ship->Set_Radius(radius);
        TShip_Fields& f = ship->Fields();
        f.AI_Controlled = ai;
        f.Max_Speed = 0.5;
        f.Acceleration = 0.005;
        f.Turn_Rate = 0.04;
        TRecording_Ship& added = *ship;
        world.List->Add_Object(std::move(ship));
        return added;
    }

    TRecording_Ship& Add_Player(double x, double y) {
        TRecording_Ship& ship = Add_Ship(x, y, false);
        world.Player.Ship_ID = ship.Get_ID();
        return ship;
    }

    void Steps(TShip& ship, int n) {
        for (int i = 0; i < n; ++i) ship.Update(kStep_Milliseconds);
    }

    void Time_Rate(int level) { world.Options.Time_Rate = static_cast<std::uint8_t>(level); }

    TTest_World world;
    TShip_Component_List registry;
    TRecording_Ship_Behaviour behaviour;
};

// The time rate scales what a step does, not how often steps come: eight
// game seconds take 400 steps at x1 and 50 at x8, and cover the same ground
// and the same turn.
TEST_F(Ship_Update, Flight_covers_the_same_ground_per_game_second_at_every_time_rate) {
    struct Case {
        int Level;
        int Steps;
    };
    for (const Case c : {Case{1, 400}, Case{2, 200}, Case{3, 100}, Case{4, 50}}) {
        SCOPED_TRACE(c.Level);
        TTest_World w;
        w.Options.Time_Rate = static_cast<std::uint8_t>(c.Level);
        auto flyer = std::make_unique<TShip>(&w.Context);
        TShip& ship = *flyer;
        w.List->Add_Object(std::move(flyer));
        w.Player.Ship_ID = ship.Get_ID();
        ship.Set_Position(500.0, 500.0, 0.0);
        ship.Fields().Max_Speed = 0.5;
        ship.Fields().Speed = 0.25;
        ship.Set_Desired_Speed(0.25);
        for (int i = 0; i < c.Steps; ++i) ship.Update(kStep_Milliseconds);
        EXPECT_NEAR(ship.Position().y, 500.0 + 400 * 0.25, 1e-3);
        EXPECT_NEAR(ship.Position().x, 500.0, 1e-3);

        // Turning toward a heading far away: the same angle per game second.
        ship.Fields().Turn_Rate = 0.001;
        ship.Set_Desired_Heading(kPi);
        for (int i = 0; i < c.Steps / 5; ++i) ship.Update(kStep_Milliseconds);
        EXPECT_NEAR(ship.Fields().Heading, 80 * 0.001, 1e-9);
    }
}

// The short way round across 0 / 2π, and a turn that reaches its heading
// stops on it rather than passing it.
TEST_F(Ship_Update, Turn_toward_takes_the_short_way_and_stops_on_the_heading) {
    struct Case {
        double Heading, Desired, Expected;
    };
    TShip& ship = Add_Player(500, 500);
    for (const Case c : {Case{0.1, 2 * kPi - 0.1, 0.06}, Case{2 * kPi - 0.1, 0.1, 2 * kPi - 0.06},
                         Case{1.0, 1.02, 1.02}, Case{1.0, 0.5, 0.96}, Case{3.0, 3.0 + kPi - 0.01, 3.04}}) {
        ship.Fields().Heading = c.Heading;
        ship.Set_Desired_Heading(c.Desired);
        ship.Turn_Toward(0, 0);
        EXPECT_NEAR(ship.Fields().Heading, c.Expected, 1e-12) << c.Heading << " -> " << c.Desired;
    }
    // A computer ship turns toward the point: straight ahead on +x is 3π/2.
    TShip& ai = Add_Ship(100, 100, true);
    ai.Fields().Heading = 3 * kPi / 2 - 0.01;
    ai.Turn_Toward(200, 100);
    EXPECT_NEAR(ai.Fields().Heading, 3 * kPi / 2, 1e-12);
}

TEST_F(Ship_Update, Speed_control_slows_for_turns_above_a_quarter_turn_and_stops_at_the_destination) {
    TShip& ship = Add_Ship(100, 100, true);
    TShip_Fields& f = ship.Fields();
    ship.Set_Destination(100, 900);
    ship.Run_Fields().Waypoint_X = 100;
    ship.Run_Fields().Waypoint_Y = 900;
    struct Case {
        double Error;
        double Expected_Change;
    };
    for (const Case c : {Case{kPi / 4, +0.005}, Case{kPi / 4 + 1e-6, -0.010}, Case{-kPi / 4 - 1e-6, -0.010}}) {
        f.Speed = 0.2;  // above 10 × the acceleration
        f.Heading = 0.0;
        f.Steering_Heading = c.Error;
        ship.Control_Speed();
        EXPECT_NEAR(f.Speed, 0.2 + c.Expected_Change, 1e-12) << c.Error;
    }

    // Within 1.0 of the destination: dead stop and no destination.
    f.Speed = 0.4;
    ship.Set_Destination(100.5, 100.5);
    ship.Control_Speed();
    EXPECT_EQ(f.Speed, 0.0);
    EXPECT_EQ(f.Destination_X, kNo_Destination);
    EXPECT_EQ(f.Destination_Y, kNo_Destination);

    // A computer ship without a destination stays where it is.
    Steps(ship, 50);
    EXPECT_EQ(ship.Position().x, 100.0f);
    EXPECT_EQ(ship.Position().y, 100.0f);
}

TEST_F(Ship_Update, The_player_outside_the_map_crawls_at_a_tenth_of_the_maximum) {
    struct Case {
        double X, Y;
        double Top_Speed;
    };
    for (const Case c : {Case{500, 500, 0.5}, Case{-10, 500, 0.05}, Case{500, 1010, 0.05}}) {
        TShip& ship = Add_Player(c.X, c.Y);
        // Away from the map: toward -x, or toward +y above it.
        const double away = c.Y > 1000 ? 0.0 : kPi / 2;
        ship.Fields().Heading = away;
        ship.Set_Desired_Heading(away);
        ship.Set_Desired_Speed(0.5);
        Steps(ship, 200);
        EXPECT_NEAR(ship.Fields().Speed, c.Top_Speed, 1e-9) << c.X << "," << c.Y;
    }
}

TEST_F(Ship_Update, Desired_speed_is_capped_by_overload_and_slowing) {
    struct Case {
        int Used, Capacity;
        double Slow, Expected;
    };
    TShip& ship = Add_Player(500, 500);
    TShip_Fields& f = ship.Fields();
    f.Max_Speed = 0.4;
    for (const Case c : {Case{100, 100, 0, 0.4}, Case{150, 100, 0, 0.3}, Case{160, 100, 0, 0.2},
                         Case{201, 100, 0, 0.1}, Case{16, 0, 0, 0.2}, Case{0, 100, 100, 0.0},
                         Case{0, 100, 50, 0.2}, Case{160, 100, 75, 0.1}}) {
        f.Cargo_Tonnage_Used = c.Used;
        f.Cargo_Tonnage_Capacity = c.Capacity;
        f.Slow_Level = c.Slow;
        ship.Set_Desired_Speed(9.0);
        EXPECT_NEAR(f.Desired_Speed, c.Expected, 1e-12) << c.Used << "/" << c.Capacity << " slow " << c.Slow;
    }
    ship.Set_Desired_Speed(-1.0);
    EXPECT_EQ(f.Desired_Speed, 0.0);
}

TEST_F(Ship_Update, Slowing_wears_off_by_the_scaled_step) {
    for (const int level : {1, 4}) {
        Time_Rate(level);
        TShip& ship = Add_Player(500, 500);
        ship.Fields().Slow_Level = 1.0;
        Steps(ship, 5);
        EXPECT_NEAR(ship.Fields().Slow_Level, level == 1 ? 0.9 : 0.2, 1e-9);
        Steps(ship, 50);
        EXPECT_EQ(ship.Fields().Slow_Level, 0.0);
    }
}

// Banking follows the turn still to make, by the scaled turn rate, and never
// beyond a quarter turn either way.
TEST_F(Ship_Update, Banking_follows_the_turn_left_to_make) {
    struct Case {
        int Level;
        double Error, Bank, Expected;
    };
    TShip& ship = Add_Player(500, 500);
    TShip_Fields& f = ship.Fields();
    for (const Case c : {
             Case{1, 0.0, 0.03, 0.0},       // level, within a step of level
             Case{1, 0.0, 0.5, 0.46},       // level, toward 0
             Case{1, 0.0, -0.5, -0.46},
             Case{1, 0.5, 0.1, 0.14},       // more turn than bank: bank into it
             Case{1, -0.5, -0.1, -0.14},
             Case{4, 0.5, 0.1, 0.42},       // x8: eight steps' worth
             Case{1, 0.2, 0.3, 0.26},       // turn nearly done: unbank
             Case{1, 0.3, 0.3, 0.3},        // a long turn matching the bank: held
             Case{1, 0.02, 0.03, 0.0},      // bank within a step of level
             Case{1, 1.0, 0.78, kPi / 4},   // never beyond a quarter turn
             Case{4, -1.0, -0.6, -kPi / 4},
         }) {
        Time_Rate(c.Level);
        f.Heading = 0.0;
        f.Steering_Heading = c.Error;
        f.Bank_Angle = c.Bank;
        ship.Bank();
        EXPECT_NEAR(f.Bank_Angle, c.Expected, 1e-12) << "x" << c.Level << " error " << c.Error << " bank " << c.Bank;
    }
}

// The regeneration comes every 200 ms of game time: ten steps at x1, two at
// x8 (the excess of a tick is not carried over).
TEST_F(Ship_Update, Regeneration_ticks_every_200_game_milliseconds) {
    struct Case {
        int Level;
        int Steps_Before;
    };
    for (const Case c : {Case{1, 9}, Case{2, 4}, Case{3, 2}, Case{4, 1}}) {
        Time_Rate(c.Level);
        TShip& ship = Add_Ship(500, 500, true);
        TShip_Fields& f = ship.Fields();
        f.Max_Energy = 100;
        f.Energy_Regeneration = 10.0;
        f.Max_Crew = 20;
        f.Crew = 10.0;
        f.Crew_Regeneration = 5.0;
        f.Max_Shields = {50, 50, 50, 50};
        f.Shields = {0, 49.5, 50, 0};
        f.Shield_Regeneration = 5.0;
        Steps(ship, c.Steps_Before);
        EXPECT_EQ(f.Energy, 0.0) << "x" << c.Level;
        Steps(ship, 1);
        EXPECT_NEAR(f.Energy, 2.0, 1e-12) << "x" << c.Level;
        EXPECT_NEAR(f.Crew, 11.0, 1e-12);
        EXPECT_NEAR(f.Shields[0], 1.0, 1e-12);
        EXPECT_NEAR(f.Shields[1], 50.0, 1e-12);  // capped
        EXPECT_NEAR(f.Shields[3], 1.0, 1e-12);
    }
}

// A regeneration's repair that moves no component's whole damage point is not
// followed by a recalculation once the regeneration has recalculated. It must
// still end where recalculating after every repair ends: when a point is
// crossed by the hull's repair (which changes the armor's regeneration), by a
// later armor repair (the facing-1 plate also holds the shields' maximum), by
// none, and when a component was damaged after the last recalculation.
TEST_F(Ship_Update, A_regeneration_ends_where_recalculating_after_every_repair_ends) {
    struct Case {
        const char* Name;
        std::array<double, 4> Plate_Damage;  // by facing
        double Hull_Damage;
        double Unrecalculated_Damage;  // added to the hull part after the recalculation
    };
    const auto fitted = [this](const Case& c) -> TShip& {
        TShip& ship = Add_Ship(500, 500, true);
        TShip_Fields& f = ship.Fields();
        for (int i = 0; i < 5; ++i) {
            f.Slot_Columns.push_back(0);
            f.Slot_Rows.push_back(0);
            for (auto& list : f.Slot_Lists) list.push_back("");
            for (auto& bytes : f.Slot_Byte_Lists) bytes.push_back(0);
            f.Slot_Mounts.push_back(0);
        }
        const auto add = [&](int slot, std::uint8_t facing, std::uint8_t section, double damage,
                             std::initializer_list<std::pair<Effect_Type, double>> effects) {
            TShip_Component part;
            part.Level = 1;
            part.Tonnage_Structure = 10;
            part.Damage = damage;
            part.Repair_Priority = static_cast<std::uint8_t>(slot);
            for (const auto& [type, amount] : effects)
                part.Effects.Add_Effect(static_cast<std::uint8_t>(type), amount, 0.0);
            ship.Inventory().Inventory_Add(registry.Add_Component(part), static_cast<std::uint16_t>(slot), 0, 0.0,
                                           facing, section);
        };
        add(1, 1, Inventory_Section_Armor, c.Plate_Damage[0], {{Effect_Type::Shields_Maximum, 40.0}});
        for (std::uint8_t facing = 2; facing <= 4; ++facing)
            add(facing, facing, Inventory_Section_Armor, c.Plate_Damage[facing - 1u], {});
        add(5, 0, Inventory_Section_Hull, c.Hull_Damage,
            {{Effect_Type::Hull_Regeneration, 2.0}, {Effect_Type::Armor_Regeneration, 1.5},
             {Effect_Type::Shields_Regeneration, 5.0}});
        ship.Recalculate_Ship_Stats();
        registry.Get_Ship_Component(ship.Inventory().Get_Inventory_Component_ID(5))->Damage +=
            c.Unrecalculated_Damage;
        return ship;
    };
    for (const Case& c : {Case{"no whole point crossed", {3.95, 2.5, 1.5, 0.0}, 1.5, 0.0},
                          Case{"crossed by a later armor repair", {3.5, 2.5, 0.0, 0.0}, 0.0, 0.0},
                          Case{"crossed by the hull repair", {3.95, 0.0, 1.5, 2.5}, 1.3, 0.0},
                          Case{"damaged since the last recalculation", {3.95, 2.5, 0.0, 0.0}, 1.5, 3.0}}) {
        SCOPED_TRACE(c.Name);
        TShip& regenerated = fitted(c);
        TShip& reference = fitted(c);
        Steps(regenerated, 10);  // the tenth step regenerates
        // What each repair with its own recalculation gives.
        TShip_Fields& r = reference.Fields();
        if (r.Hull < r.Max_Hull) reference.Repair_Section(Inventory_Section_Hull, r.Hull_Regeneration * 0.2);
        for (std::size_t i = 0; i < 4; ++i) {
            if (r.Armor[i] < r.Max_Armor[i]) reference.Repair_Section(Inventory_Section_Armor, r.Armor_Regeneration * 0.2);
            if (r.Shields[i] < r.Max_Shields[i])
                r.Shields[i] = std::min<double>(r.Shields[i] + r.Shield_Regeneration * 0.2, r.Max_Shields[i]);
        }
        const TShip_Fields& f = regenerated.Fields();
        EXPECT_EQ(f.Hull, r.Hull);
        EXPECT_EQ(f.Armor, r.Armor);
        EXPECT_EQ(f.Max_Armor, r.Max_Armor);
        EXPECT_EQ(f.Max_Shields, r.Max_Shields);
        EXPECT_EQ(f.Shields, r.Shields);
        EXPECT_EQ(f.Armor_Regeneration, r.Armor_Regeneration);
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(regenerated.Inventory().Get_Inventory_Component(registry, i)->Damage,
                      reference.Inventory().Get_Inventory_Component(registry, i)->Damage)
                << "record " << i;
    }
}

TEST_F(Ship_Update, Dying_crew_kills_the_ship_when_the_last_go) {
    TRecording_Ship& ship = Add_Ship(500, 500, true);
    TShip_Fields& f = ship.Fields();
    f.Max_Crew = 10;
    f.Crew = 3.0;
    f.Crew_Death_Rate = 5.0;  // one per tick
    Steps(ship, 10);
    EXPECT_NEAR(f.Crew, 2.0, 1e-12);
    EXPECT_TRUE(ship.Hits.empty());
    Steps(ship, 20);
    EXPECT_EQ(f.Crew, 0.0);
    ASSERT_EQ(ship.Hits.size(), 1u);
    EXPECT_EQ(ship.Hits[0].Attacker, 0);
    EXPECT_EQ(ship.Hits[0].Type, 1);
    EXPECT_EQ(ship.Hits[0].Damage, 1.0);
}

TEST_F(Ship_Update, Warp_flash_runs_its_range_by_the_scaled_step) {
    for (const int level : {1, 4}) {
        Time_Rate(level);
        TShip& ship = Add_Player(500, 500);
        world.Sound.Calls.clear();
        ship.Start_Warp_Flash(1);
        ASSERT_FALSE(world.Sound.Calls.empty());
        EXPECT_EQ(world.Sound.Calls.back().Sound_Name, "Warp Flash Exit");
        EXPECT_EQ(ship.Fields().Warp_Flash_Level, 20.0);
        const int steps = level == 1 ? 40 : 5;
        Steps(ship, steps - 1);
        EXPECT_FALSE(ship.Is_Warp_Flash_Finished()) << "x" << level;
        Steps(ship, 1);
        EXPECT_TRUE(ship.Is_Warp_Flash_Finished()) << "x" << level;

        ship.Start_Warp_Flash(2);
        EXPECT_EQ(world.Sound.Calls.back().Sound_Name, "Warp Flash Enter");
        EXPECT_EQ(ship.Fields().Warp_Flash_Level, 0.0);
        Steps(ship, steps);
        EXPECT_TRUE(ship.Is_Warp_Flash_Finished());
        EXPECT_EQ(ship.Fields().Warp_Flash_Effect, 0);
    }
}

TEST_F(Ship_Update, The_player_hears_of_objects_within_100_every_five_game_seconds) {
    TShip& ship = Add_Player(500, 500);
    world.Add(2, 550.4, 500, 2.0).Set_Object_Name("Beacon");
    world.Add(2, 500, 650, 2.0).Set_Object_Name("Far Rock");
    // In a cell the walk of 100 reaches, though 103.5 away: heard, with its
    // own distance for the event to weigh.
    world.Add(2, 603.5, 500, 2.0).Set_Object_Name("Edge Buoy");
    world.List->Rebuild_Grid();
    ship.Run_Fields().Proximity_Event_Timer = 0;
    Steps(ship, 249);
    EXPECT_TRUE(world.Events.Near.empty());
    Steps(ship, 1);
    ASSERT_EQ(world.Events.Near.size(), 2u);
    EXPECT_EQ(world.Events.Near[0].Name, "Beacon");
    EXPECT_EQ(world.Events.Near[0].Distance, 50);
    EXPECT_EQ(world.Events.Near[1].Name, "Edge Buoy");
    EXPECT_EQ(world.Events.Near[1].Distance, 103);

    // A dying player hears nothing.
    ship.Fields().Dying = true;
    ship.Fields().Death_Countdown = 1000000;
    ship.Run_Fields().Proximity_Event_Timer = 4999;
    Steps(ship, 2);
    EXPECT_EQ(world.Events.Near.size(), 2u);
}

TEST_F(Ship_Update, The_pilot_gets_the_frame_time_and_autofire_and_chatter_a_step) {
    TShip& ai = Add_Ship(100, 100, true);
    TShip& player = Add_Player(300, 300);
    Time_Rate(2);
    ai.Run_Fields().Autofire_Timer = 0;
    ai.Update(35);
    player.Update(35);
    ASSERT_EQ(behaviour.Calls.size(), 2u);  // the player's ship has no pilot
    EXPECT_EQ(behaviour.Calls[0].What, "think");
    EXPECT_EQ(behaviour.Calls[0].Value, 35);
    EXPECT_EQ(behaviour.Calls[1].What, "chatter");
    EXPECT_EQ(behaviour.Calls[1].Value, 20);
    EXPECT_EQ(ai.Run_Fields().Autofire_Timer, 40);  // a step, scaled

    // Under a step's worth of time nothing happens at all.
    behaviour.Calls.clear();
    ai.Update(5);
    EXPECT_TRUE(behaviour.Calls.empty());
}

TEST_F(Ship_Update, A_fighter_keeps_out_of_collisions_for_real_time_at_any_rate) {
    Time_Rate(4);
    TShip& fighter = Add_Ship(100, 100, true);
    fighter.Fields().Linked = true;
    fighter.Fields().No_Collision_Time = 100;
    Steps(fighter, 4);
    EXPECT_EQ(fighter.Fields().No_Collision_Time, 20);
    EXPECT_FALSE(fighter.Can_Collide());
    Steps(fighter, 2);
    EXPECT_EQ(fighter.Fields().No_Collision_Time, 0);
    EXPECT_TRUE(fighter.Can_Collide());
}

TEST_F(Ship_Update, Ramming_costs_each_side_what_the_other_is_worth) {
    // Into a rock: 1000 to the ship, nothing to the rock.
    TRecording_Ship& rammer = Add_Ship(100, 100, true);
    world.Add(2, 104, 100, 2.0);
    world.List->Rebuild_Grid();
    const int objects = world.List->Count();
    EXPECT_TRUE(rammer.Check_Ram_Collision());
    ASSERT_EQ(rammer.Hits.size(), 1u);
    EXPECT_EQ(rammer.Hits[0].Damage, 1000.0);
    EXPECT_EQ(world.List->Count(), objects + 1);  // the explosion

    // Ship into ship: each takes the other's hull and shields, the player
    // five times over.
    TRecording_Ship& player = Add_Player(300, 300);
    TRecording_Ship& other = Add_Ship(305, 300, true);
    player.Fields().Hull = 40, player.Fields().Shields = {1, 2, 3, 4};
    other.Fields().Hull = 20, other.Fields().Shields = {0, 0, 5, 0};
    world.List->Rebuild_Grid();
    EXPECT_TRUE(player.Check_Ram_Collision());
    ASSERT_EQ(player.Hits.size(), 1u);
    EXPECT_EQ(player.Hits[0].Damage, 125.0);
    EXPECT_EQ(player.Hits[0].Attacker, other.Get_ID());
    ASSERT_EQ(other.Hits.size(), 1u);
    EXPECT_EQ(other.Hits[0].Damage, 50.0);
    EXPECT_EQ(other.Hits[0].Attacker, player.Get_ID());

    // Nothing near: no collision; a dying ship rams nothing.
    TRecording_Ship& alone = Add_Ship(800, 800, true);
    world.List->Rebuild_Grid();
    EXPECT_FALSE(alone.Check_Ram_Collision());
    other.Fields().Dying = true;
    EXPECT_FALSE(other.Check_Ram_Collision());
}

TEST_F(Ship_Update, The_death_countdown_ends_in_deletion_spill_and_one_event) {
    for (const int level : {1, 4}) {
        Time_Rate(level);
        behaviour.Dropped.clear();
        world.Events.Ships_Killed.clear();
        TShip& ship = Add_Ship(500, 500, true);
        TShip_Fields& f = ship.Fields();
        f.Event_ID = "Pirate Boss";
        f.Dying = true;
        f.Death_Countdown = 1600;
        f.Heading_Tumble_Rate = 0.01;
        f.Slot_Columns.clear();
        ship.Add_To_Cargo(registry.Add_Component(TShip_Component{}));
        const int before = world.List->Count();
        const int steps = level == 1 ? 80 : 10;
        Steps(ship, steps - 1);
        EXPECT_TRUE(world.List->Deletion_Queue().Index_Of(ship.Get_ID()) < 0) << "x" << level;
        EXPECT_GT(world.List->Count(), before);  // death explosions
        Steps(ship, 1);
        EXPECT_GE(world.List->Deletion_Queue().Index_Of(ship.Get_ID()), 1) << "x" << level;
        ASSERT_EQ(world.Events.Ships_Killed.size(), 1u);
        EXPECT_EQ(world.Events.Ships_Killed[0], "Pirate Boss");
        EXPECT_EQ(behaviour.Dropped.size(), 1u);
        Steps(ship, 3);  // stepped again before the purge: nothing twice
        EXPECT_EQ(world.Events.Ships_Killed.size(), 1u);
        world.List->Purge_Deleted();
    }
}

TEST_F(Ship_Update, A_returning_fighter_near_its_carrier_is_queued_or_taken_aboard) {
    struct Case {
        double Distance;
        const char* Expected;
    };
    for (const Case c : {Case{20.0, "queue"}, Case{16.0, "aboard"}, Case{30.0, nullptr}}) {
        behaviour.Calls.clear();
        TShip& carrier = Add_Ship(1000 + c.Distance * 40, 200, true, 30.0);
        TShip& fighter = Add_Ship(carrier.Position().x - c.Distance, 200, true, 8.0);
        fighter.Fields().Linked = true;
        fighter.Fields().Carrier_ID = carrier.Get_ID();
        fighter.Fields().Order = Fighter_Order_Return;
        fighter.Land_On_Carrier();
        const int landed = behaviour.Count("queue") + behaviour.Count("aboard");
        if (!c.Expected) {
            EXPECT_EQ(landed, 0);
            continue;
        }
        ASSERT_EQ(landed, 1) << c.Distance;
        EXPECT_EQ(behaviour.Calls.back().What, c.Expected);
    }
}

TEST_F(Ship_Update, Smoke_grows_with_hull_damage_and_stops_when_dying) {
    struct Case {
        int Tonnage;
        double Hull;
        int Points;
    };
    for (const Case c : {Case{300, 100, 0}, Case{300, 75, 0}, Case{300, 74, 1}, Case{300, 30, 2}, Case{300, 0, 3},
                         Case{300, -5, 3}, Case{1000, 0, 5}, Case{0, 10, 1}}) {
        TShip& ship = Add_Ship(500, 500, true);
        TShip_Fields& f = ship.Fields();
        f.Max_Hull = 100;
        f.Hull_Tonnage_Capacity = c.Tonnage;
        f.Hull = c.Hull;
        ship.Update_Damage_Smoke();
        EXPECT_EQ(f.Smoke_Point_Count, c.Points) << c.Tonnage << " " << c.Hull;
        EXPECT_EQ(f.Smoke_Flag, c.Points > 0);
        if (c.Points == 0) continue;

        // Once the timer passes its draw (21 .. 40 ms), one puff per point.
        const int before = world.List->Count();
        f.Smoke_Timer = 40;
        ship.Update_Damage_Smoke();
        EXPECT_EQ(world.List->Count(), before + c.Points);
        EXPECT_EQ(f.Smoke_Timer, 0);

        f.Dying = true;
        ship.Update_Damage_Smoke();
        EXPECT_FALSE(f.Smoke_Flag);
        EXPECT_EQ(f.Smoke_Point_Count, 0);
    }
    // No hull to speak of: no smoke, and no division by a zero hull.
    TShip& bare = Add_Ship(500, 500, true);
    bare.Update_Damage_Smoke();
    EXPECT_EQ(bare.Fields().Smoke_Point_Count, 0);
}

TEST_F(Ship_Update, The_engine_sound_loops_once_and_follows_the_ship) {
    TShip& ship = Add_Ship(500, 500, true);
    ship.Fields().Sound_Names[1] = "Engine Hum";
    world.Sound.Calls.clear();
    ship.Update_Engine_Sound();
    ship.Update_Engine_Sound();  // not moved: nothing
    ship.Set_Position(510, 500, 0);
    ship.Update_Engine_Sound();
    ASSERT_EQ(world.Sound.Calls.size(), 2u);
    EXPECT_EQ(world.Sound.Calls[0].What, "loop");
    EXPECT_EQ(world.Sound.Calls[0].Sound_Name, "Engine Hum");
    EXPECT_EQ(world.Sound.Calls[1].What, "move");
    EXPECT_EQ(world.Sound.Calls[1].Position.x, 510.0f);
    ship.Stop_Engine_Sound();
    EXPECT_EQ(world.Sound.Calls.back().What, "stop");
    EXPECT_EQ(ship.Run_Fields().Engine_Sound_Handle, 0);

    // A ship without an engine sound stays silent.
    TShip& quiet = Add_Ship(600, 600, true);
    world.Sound.Calls.clear();
    quiet.Update_Engine_Sound();
    EXPECT_TRUE(world.Sound.Calls.empty());
}

// Kept as designed: a ship with an empty energy pool reloads nothing, not
// even a weapon that costs no energy.
TEST_F(Ship_Update, A_ship_without_energy_reloads_nothing) {
    TShip& ship = Add_Ship(500, 500, true);
    TShip_Component gun;
    gun.Weapon_Type = 1;
    gun.Reload_Time = 1000;
    gun.Tonnage_Structure = 10;
    const std::uint16_t id = registry.Add_Component(gun);
    ship.Inventory().Inventory_Add(id, 1, 1, 500.0, 1, Inventory_Section_Hull);
    ship.Fields().Energy = 0.0;
    Steps(ship, 5);
    EXPECT_EQ(ship.Inventory().Get_Record_Reload(1), 500.0);
    ship.Fields().Max_Energy = 10;
    ship.Fields().Energy = 10.0;
    Steps(ship, 5);
    EXPECT_EQ(ship.Inventory().Get_Record_Reload(1), 400.0);
}

TEST_F(Ship_Update, Platforms_turn_on_their_own) {
    struct Case {
        std::uint8_t Platform;
        int Level;
        double Turned;
    };
    for (const Case c : {Case{Platform_Rotating, 1, 0.04}, Case{Platform_Rotating, 4, 0.32},
                         Case{Platform_Tracking, 1, 0.02}, Case{Platform_Tracking, 3, 0.08}}) {
        Time_Rate(c.Level);
        TShip& ship = Add_Ship(500, 500, true);
        ship.Fields().Platform_Type = c.Platform;
        ship.Fields().Heading = 1.0;
        Steps(ship, 1);
        EXPECT_NEAR(ship.Fields().Heading, 1.0 + c.Turned, 1e-12);
        EXPECT_EQ(ship.Position().x, 500.0f);  // platforms do not fly
    }
    // A dying tracker holds its death heading (the tumble aside).
    Time_Rate(1);
    TShip& wreck = Add_Ship(500, 500, true);
    wreck.Fields().Platform_Type = Platform_Tracking;
    wreck.Fields().Dying = true;
    wreck.Fields().Death_Countdown = 100000;
    wreck.Fields().Death_Heading = 2.5;
    Steps(wreck, 1);
    EXPECT_NEAR(wreck.Fields().Heading, 2.5, 1e-12);
}

TEST_F(Ship_Update, A_wreck_bursts_around_itself_and_ends_in_a_ring) {
    TShip& ship = Add_Ship(500, 500, true, 20.0);
    const int before = world.List->Count();
    ship.Death_Explosions();
    const int bursts = world.List->Count() - before;
    EXPECT_GE(bursts, 5);
    EXPECT_LE(bursts, 10);
    for (int i = before + 1; i <= world.List->Count(); ++i) {
        const TSpace_Object* burst = world.List->Get_Object_At(i);
        EXPECT_LE(std::abs(burst->Position().x - 500.0f), 10.0f);
        EXPECT_LE(std::abs(burst->Position().z), 10.0f);
    }

    // The ring needs the mesh class's explosion and a size.
    ship.Final_Explosion();
    EXPECT_EQ(world.List->Count(), before + bursts);
    ship.Set_Explosion("Big Ring", 0xFFFFFF, 40.0);
    ship.Final_Explosion();
    EXPECT_EQ(world.List->Count(), before + bursts + 1);
    EXPECT_EQ(world.List->Get_Object_At(world.List->Count())->Get_Kind(), 8);
}

TEST_F(Ship_Update, The_players_regeneration_tick_lets_race_grudges_fade) {
    TShip& player = Add_Player(500, 500);
    TShip& other = Add_Ship(600, 600, true);
    Steps(player, 10);
    Steps(other, 10);
    EXPECT_EQ(world.Character.Decays, std::vector<int>{200});
}

// A computer ship asks for a new waypoint about every half path cell it
// crosses, and flies toward the waypoint it has meanwhile.
TEST_F(Ship_Update, A_computer_ship_follows_its_waypoints_to_the_destination) {
    TShip& ship = Add_Ship(100, 100, true);
    world.List->Rebuild_Grid();
    ship.Fields().Max_Speed = 0.5;  // a new path every 100 ms of steps
    ship.Set_Destination(100, 160);
    ship.Run_Fields().Path_Timer = 0;
    Steps(ship, 5);
    EXPECT_EQ(ship.Run_Fields().Waypoint_X, 0.0);  // none asked for yet
    Steps(ship, 1);
    EXPECT_NEAR(ship.Run_Fields().Waypoint_X, 100.0, 5.0);
    EXPECT_GT(ship.Run_Fields().Waypoint_Y, 100.0);
    Steps(ship, 1000);
    EXPECT_NEAR(ship.Position().y, 160.0, 1.0);
    EXPECT_EQ(ship.Fields().Destination_X, kNo_Destination);
    EXPECT_EQ(ship.Fields().Speed, 0.0);
}

// A fighter closing on its carrier keeps full speed rather than stopping at
// a point that moves.
TEST_F(Ship_Update, A_fighter_homing_on_its_carrier_keeps_its_speed) {
    TShip& carrier = Add_Ship(100, 300, true, 20.0);
    TShip& fighter = Add_Ship(100, 299.5, true, 3.0);
    TShip_Fields& f = fighter.Fields();
    f.Linked = true;
    f.Carrier_ID = carrier.Get_ID();
    f.Order = Fighter_Order_Return;
    fighter.Run_Fields().Carrier_Position = carrier.Position();
    fighter.Run_Fields().Waypoint_X = carrier.Position().x;
    fighter.Run_Fields().Waypoint_Y = carrier.Position().y;
    f.Destination_X = carrier.Position().x;
    f.Destination_Y = carrier.Position().y;
    f.Speed = 0.5;
    f.Steering_Heading = f.Heading = 0.0;
    fighter.Control_Speed();
    EXPECT_EQ(f.Speed, 0.5);
    f.Order = 0;  // the same point, not homing: it has arrived
    fighter.Control_Speed();
    EXPECT_EQ(f.Speed, 0.0);
}

}  // namespace
}  // namespace vantorex
