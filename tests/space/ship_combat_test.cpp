// Friend or foe, aiming, and what hits do to a ship.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/enumerations.h"
#include "space/explosion.h"
#include "space/ship.h"
#include "space/ship_behaviour_port.h"
#include "space/ship_combat_rules.h"
#include "space/ship_component_list.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::TTest_World;

constexpr double kPi = std::numbers::pi;

// A headless system with a component registry, and ships in it.
struct Combat_World {
    Combat_World() { world.Context.Components = &registry; }
    Combat_World(const Combat_World&) = delete;

    // A ship in the system at (x, y), heading 0 (its front toward +y).
    TShip& Add_Ship(double x, double y, std::uint16_t race = 1, bool ai = true) {
        auto made = std::make_unique<TShip>(&world.Context);
        TShip& ship = *made;
        ship.Set_Position(x, y, 0.0);
        ship.Set_Radius(2.0);
        ship.Fields().Race = race;
        ship.Fields().AI_Controlled = ai;
        world.List->Add_Object(std::move(made));
        return ship;
    }

    void Add_Slot(TShip& ship, std::uint16_t column, std::uint16_t row, std::uint16_t mount = 1) {
        TShip_Fields& f = ship.Fields();
        f.Slot_Columns.push_back(column);
        f.Slot_Rows.push_back(row);
        for (auto& list : f.Slot_Lists) list.push_back("");
        for (auto& bytes : f.Slot_Byte_Lists) bytes.push_back(0);
        f.Slot_Mounts.push_back(mount);
    }

    std::uint16_t Put(TShip& ship, int slot, std::uint8_t section, std::uint8_t facing, std::uint16_t structure,
                      std::uint16_t bank = 0) {
        TShip_Component c;
        c.Level = 1;
        c.Tonnage_Structure = structure;
        const std::uint16_t id = registry.Add_Component(c);
        ship.Inventory().Inventory_Add(id, static_cast<std::uint16_t>(slot), bank, 0.0, facing, section);
        return id;
    }

    TShip_Component& Component(std::uint16_t id) { return *registry.Get_Ship_Component(id); }

    TTest_World world;
    TShip_Component_List registry;
};

class Ship_Combat : public ::testing::Test, public Combat_World {};

// ---- Damage by type

struct Damage_Case {
    const char* Name;
    Damage_Type Type;
    double Damage;
    int Resistance = -1;  // Ship_Resistance index, -1 none
    std::uint8_t Percent = 0;
    double Damage_Resistance = 0.0;
    bool Phased_Only = false;
    // Afterwards: front shields, front armor, hull, crew, energy, slow level,
    // the weapon's reload countdown.
    double Shield = 20, Armor = 10, Hull = 100, Crew = 50, Energy = 50, Slow = 0, Reload = 0;
};

constexpr int AP = static_cast<int>(Ship_Resistance::Armor_Piercing);
constexpr int SP = static_cast<int>(Ship_Resistance::Shield_Piercing);
constexpr int kBoth_Piercings = -2;

class Ship_Damage : public Ship_Combat, public ::testing::WithParamInterface<Damage_Case> {};

// A ship with 20 front shields, a 10-point front armor plate, a 100-point hull
// component (a weapon in bank 1), 50 crew and 50 of 100 energy, hit in front.
TEST_P(Ship_Damage, Each_type_reaches_its_stages) {
    const Damage_Case& c = GetParam();
    TShip& ship = Add_Ship(0, 0);
    Add_Slot(ship, 10, 10);
    Add_Slot(ship, 20, 10);
    Add_Slot(ship, 30, 10);
    const std::uint16_t plate = Put(ship, 1, Inventory_Section_Armor, 1, 10);
    const std::uint16_t hull = Put(ship, 2, Inventory_Section_Hull, 1, 100, 1);
    Component(hull).Weapon_Type = static_cast<std::uint8_t>(Weapon_Type::Bolt);
    if (c.Damage_Resistance > 0)
        Component(hull).Effects.Add_Effect(static_cast<std::uint8_t>(Effect_Type::Damage_Resistance),
                                           c.Damage_Resistance, 0);
    if (c.Phased_Only) {
        const std::uint16_t phased = Put(ship, 3, Inventory_Section_Cargo, 1, 10);
        Component(phased).Effects.Add_Effect(static_cast<std::uint8_t>(Effect_Type::Phased_Shields_Maximum), 1, 0);
    }
    TShip_Fields& f = ship.Fields();
    f.Base_Max_Shields = {20, 20, 20, 20};
    f.Base_Max_Crew = 50;
    f.Base_Max_Energy = 100;
    if (c.Resistance >= 0) f.Base_Resistances[static_cast<std::size_t>(c.Resistance)] = c.Percent;
    if (c.Resistance == kBoth_Piercings) f.Base_Resistances[AP] = f.Base_Resistances[SP] = c.Percent;
    ship.Recalculate_Ship_Stats();
    f.Shields = {20, 20, 20, 20};
    f.Crew = 50;
    f.Energy = 50;

    ship.Take_Hit(0, static_cast<std::uint8_t>(c.Type), c.Damage, D3DVECTOR{0, 10, 0});

    EXPECT_DOUBLE_EQ(f.Shields[0], c.Shield);
    EXPECT_DOUBLE_EQ(Component(plate).Get_Remaining_Structure(), c.Armor);
    EXPECT_DOUBLE_EQ(f.Hull, c.Hull);
    EXPECT_DOUBLE_EQ(f.Crew, c.Crew);
    EXPECT_DOUBLE_EQ(f.Energy, c.Energy);
    EXPECT_DOUBLE_EQ(f.Slow_Level, c.Slow);
    EXPECT_DOUBLE_EQ(ship.Inventory().Get_Record_Reload(2), c.Reload);
    EXPECT_EQ(f.Dying, f.Hull <= 0 || f.Crew <= 0);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(f.Shields[i], 20) << "only the facing hit loses shields";
}

using DT = Damage_Type;

INSTANTIATE_TEST_SUITE_P(
    Types, Ship_Damage,
    ::testing::Values(
        Damage_Case{"normal_carries_past_shields", DT::Normal, 30, -1, 0, 0, false, 0, 0},
        Damage_Case{"normal_reaches_the_hull", DT::Normal, 50, -1, 0, 0, false, 0, 0, 80},
        Damage_Case{"normal_stopped_by_shields", DT::Normal, 10, -1, 0, 0, false, 10},
        Damage_Case{"shields_only_never_goes_deeper", DT::Shields_Only, 1000, -1, 0, 0, false, 0},
        Damage_Case{"normal_shield_piercing_passes_normal_shields", DT::Normal_Shield_Piercing, 50, -1, 0, 0,
                    false, 20, 0, 60},
        Damage_Case{"normal_shield_piercing_held_by_phased_shields", DT::Normal_Shield_Piercing, 50, -1, 0, 0,
                    true, 0, 0, 80},
        Damage_Case{"shield_piercing", DT::Shield_Piercing, 50, -1, 0, 0, false, 20, 0, 60},
        Damage_Case{"armor_piercing", DT::Armor_Piercing, 50, -1, 0, 0, false, 0, 10, 70},
        Damage_Case{"shield_and_armor_piercing", DT::Shield_And_Armor_Piercing, 50, -1, 0, 0, false, 20, 10, 50},
        Damage_Case{"speed_slowing", DT::Speed_Slowing, 50, -1, 0, 0, false, 20, 10, 100, 50, 50, 10},
        Damage_Case{"psychic", DT::Psychic, 20, -1, 0, 0, false, 20, 10, 100, 30},
        Damage_Case{"energy_absorbing", DT::Energy_Absorbing, 20, -1, 0, 0, false, 20, 10, 100, 50, 30},
        Damage_Case{"crew_toxins_kill", DT::Crew_Toxins, 60, -1, 0, 0, false, 20, 10, 100, 0},
        Damage_Case{"disrupt_reload", DT::Disrupt_Reload_Time, 5, -1, 0, 0, false, 20, 10, 100, 50, 50, 0, 500},
        Damage_Case{"armor_piercing_resisted", DT::Armor_Piercing, 100, AP, 95, 0, false, 15},
        Damage_Case{"shield_piercing_resisted", DT::Shield_Piercing, 100, SP, 95, 0, false, 20, 5},
        Damage_Case{"both_piercings_resisted", DT::Shield_And_Armor_Piercing, 100, kBoth_Piercings, 50, 0, false, 20, 10, 75},
        Damage_Case{"slowing_resisted", DT::Speed_Slowing, 100, static_cast<int>(Ship_Resistance::Speed_Reduction),
                    95, 0, false, 20, 10, 100, 50, 50, 1},
        Damage_Case{"psychic_resisted", DT::Psychic, 100, static_cast<int>(Ship_Resistance::Psychic_Attack), 95, 0,
                    false, 20, 10, 100, 45},
        Damage_Case{"absorbing_resisted", DT::Energy_Absorbing, 100,
                    static_cast<int>(Ship_Resistance::Energy_Absorption), 95, 0, false, 20, 10, 100, 50, 45},
        Damage_Case{"toxins_resisted", DT::Crew_Toxins, 100, static_cast<int>(Ship_Resistance::Crew_Toxins), 95, 0,
                    false, 20, 10, 100, 45},
        Damage_Case{"damage_resistance_halves_internal_damage", DT::Normal, 130, -1, 0, 50, false, 0, 0, 50}),
    [](const ::testing::TestParamInfo<Damage_Case>& info) { return std::string(info.param.Name); });

// Shield regeneration from damage feeds on what gets past the shields.
TEST_F(Ship_Combat, Damage_past_the_shields_feeds_their_regeneration) {
    TShip& ship = Add_Ship(0, 0);
    TShip_Fields& f = ship.Fields();
    f.Max_Shields = {40, 40, 40, 40};
    f.Shields = {10, 30, 39, 0};
    f.Max_Hull = f.Max_Armor[0] = 0;
    f.Shield_Regeneration_From_Damage = 0.4;
    // Base values keep the maxima through the recalculation.
    f.Base_Max_Shields = {40, 40, 40, 40};
    f.Hull = 1;
    ship.Take_Hit(0, static_cast<std::uint8_t>(Damage_Type::Normal), 30.0, D3DVECTOR{0, 10, 0});
    // 20 got through: every facing gains 20 × 0.4 / 4 = 2, capped at 40.
    EXPECT_DOUBLE_EQ(f.Shields[0], 2.0);
    EXPECT_DOUBLE_EQ(f.Shields[1], 32.0);
    EXPECT_DOUBLE_EQ(f.Shields[2], 40.0);
    EXPECT_DOUBLE_EQ(f.Shields[3], 2.0);
}

// ---- Internal damage

// Lines are swept from the side hit: the front from the lowest row, the rear
// from the highest, the right from the highest column, the left from the
// lowest. Slots lie beyond the usual 700 rows and 548 columns on purpose.
TEST_F(Ship_Combat, Internal_damage_starts_at_the_line_nearest_the_hit) {
    struct Case {
        int Facing;
        int Damaged_Slot;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 1}}) {
        TShip& ship = Add_Ship(0, 0);
        Add_Slot(ship, 10, 10);
        Add_Slot(ship, 900, 400);
        Add_Slot(ship, 300, 60000);
        std::uint16_t ids[3];
        for (int slot = 1; slot <= 3; ++slot) ids[slot - 1] = Put(ship, slot, Inventory_Section_Hull, 1, 20);
        ship.Internal_Damage(c.Facing, 20.0);
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(Component(ids[slot - 1]).Is_Destroyed(), slot == c.Damaged_Slot)
                << "facing " << c.Facing << " slot " << slot;
    }
}

// A hit larger than every hull component together destroys them all and
// ends; so does one with nothing to hit, and one at a ship whose hull
// components lie outside its layout.
TEST_F(Ship_Combat, Internal_damage_ends_when_the_hit_outlasts_every_hull_component) {
    TShip& ship = Add_Ship(0, 0);
    Add_Slot(ship, 0, 0);
    Add_Slot(ship, 600, 65535);
    Add_Slot(ship, 65535, 701);
    std::uint16_t ids[3];
    for (int slot = 1; slot <= 3; ++slot) ids[slot - 1] = Put(ship, slot, Inventory_Section_Hull, 2, 20);
    Put(ship, 9, Inventory_Section_Hull, 1, 20);  // outside the layout
    for (int facing = 1; facing <= 4; ++facing) ship.Internal_Damage(facing, 1.0e9);
    for (std::uint16_t id : ids) EXPECT_TRUE(Component(id).Is_Destroyed());

    TShip& bare = Add_Ship(50, 50);
    bare.Internal_Damage(1, 1.0e9);
    bare.Take_Hit(0, static_cast<std::uint8_t>(Damage_Type::Normal), 1.0e9, D3DVECTOR{50, 60, 0});
    EXPECT_TRUE(bare.Fields().Dying);
}

// Armor plates of the facing hit take the damage in inventory order; other
// facings' plates are untouched.
TEST_F(Ship_Combat, Armor_plates_of_the_facing_hit_take_the_damage_in_turn) {
    TShip& ship = Add_Ship(0, 0);
    const std::uint16_t a = Put(ship, 1, Inventory_Section_Armor, 2, 10);
    const std::uint16_t side = Put(ship, 2, Inventory_Section_Armor, 4, 10);
    const std::uint16_t b = Put(ship, 3, Inventory_Section_Armor, 2, 10);
    EXPECT_DOUBLE_EQ(ship.Armor_Hit(2, 15.0), 0.0);
    EXPECT_TRUE(Component(a).Is_Destroyed());
    EXPECT_EQ(Component(b).Get_Remaining_Structure(), 5);
    EXPECT_EQ(Component(side).Get_Remaining_Structure(), 10);
    EXPECT_DOUBLE_EQ(ship.Armor_Hit(2, 8.0), 3.0);
}

// ---- Facings and arcs

TEST_F(Ship_Combat, Facing_of_a_point_around_the_ship) {
    struct Case {
        double Heading, X, Y;
        int Facing;
    };
    const Case cases[] = {
        {0, 0, 10, 1},  {0, 10, 0, 2},   {0, 0, -10, 3},  {0, -10, 0, 4},
        {0, -10, 10, 1},  // on the line between front and left: front
        {0, 10, 10, 1},   // between front and right: front
        {0, -10, -10, 3},  // between rear and left: rear
        {0, 10, -10, 2},   // between right and rear: right
        {kPi / 2, -10, 0, 1},  // heading toward -x
        {kPi / 2, 0, 10, 2},   {kPi, 0, 10, 3},  {3 * kPi / 2, 0, 10, 4},
    };
    TShip& ship = Add_Ship(0, 0);
    for (const Case& c : cases) {
        ship.Fields().Heading = c.Heading;
        EXPECT_EQ(ship.Facing_Of_Point(D3DVECTOR{static_cast<float>(c.X), static_cast<float>(c.Y), 0}), c.Facing)
            << "heading " << c.Heading << " at " << c.X << ", " << c.Y;
    }
}

TEST(Ship_Combat_Rules, Firing_arcs) {
    struct Case {
        std::uint16_t Start, End;
        double Heading, X, Y;
        bool In;
    };
    const Case cases[] = {
        {0, 900, 0, 10, 10, true},     // front-right quarter
        {0, 900, 0, -10, 10, false},
        {0, 900, 0, 10, -10, false},
        {2700, 3600, 0, -10, 10, true},  // front-left quarter
        {0, 3600, 0, 0, -10, true},      // all round, not a single bearing
        {900, 4500, 0, -10, 0, true},
        {0, 900, kPi, -10, -10, true},   // turned about: the quarter faces -y, +x side mirrored
        {1350, 2250, 0, 0, -10, true},   // rear
        {1350, 2250, 0, 0, 10, false},
    };
    for (const Case& c : cases) {
        double lo = 0, hi = 0;
        Firing_Arc_Limits(c.Start, c.End, c.Heading, lo, hi);
        EXPECT_EQ(Bearing_In_Range(Bearing_Between(0, 0, c.X, c.Y), lo, hi), c.In)
            << c.Start << ".." << c.End << " heading " << c.Heading << " at " << c.X << ", " << c.Y;
    }
}

// ---- Hit chance and experience

TEST(Ship_Combat_Rules, Hit_chance) {
    struct Case {
        int Attack, Defense;
        double Distance;
        int Level_1, Level_2, Chance;
    };
    const Case cases[] = {
        {20, 20, 60, 3, 3, 50},      // even
        {20, 20, 61, 3, 3, 50},      // half a unit more defense truncates away
        {60, 20, 60, 3, 3, 75},
        {1000, 1, 0, 5, 5, 95},      // capped high
        {1, 1000, 0, 5, 5, 5},       // capped low
        {20, 20, 60, 9, 3, 75},      // a higher level: × 9 / 12 × 2
        {20, 20, 60, 1, 3, 25},
        {20, 20, 60, 0, 0, 50},      // two unlevelled ships: an even contest, not 0/0
        {20, 20, 60, 0, 3, 5},       // an unlevelled shooter: 50 × 0, held at the floor
        {20, 20, 60, 3, 0, 95},      // an unlevelled target: 50 × 2, held at the ceiling
        {20, 20, 60, 1, 1, 50},
        {-10, -5, 0, 3, 3, 95},      // D < 1 is lifted at the attacker's gain: 25 vs 1
        {-50, 10, 60, 3, 3, 5},      // A < 1 is lifted at the defender's gain: 1 vs 61
        {0, 0, 60, 3, 3, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hit_Chance_Percent(c.Attack, c.Defense, c.Distance, c.Level_1, c.Level_2), c.Chance)
            << c.Attack << " vs " << c.Defense << " at " << c.Distance << ", levels " << c.Level_1 << "/"
            << c.Level_2;
}

TEST_F(Ship_Combat, Hit_chance_of_ships_uses_ratings_categories_and_the_campaign) {
    TShip& shooter = Add_Ship(0, 0);
    TShip& target = Add_Ship(0, 60);
    shooter.Fields().Level = target.Fields().Level = 3;
    shooter.Fields().Attack_Rating = 30;
    target.Fields().Reduce_Target_Attack = 10;
    target.Fields().Defense_Rating = 25;
    shooter.Fields().Reduce_Target_Defense = 5;
    EXPECT_EQ(shooter.Hit_Chance(target.Get_ID()), 50);
    world.Campaign.Defense_Offsets[1] = 20;  // target category 1
    EXPECT_EQ(shooter.Hit_Chance(target.Get_ID()), 33);
    shooter.Fields().Category = Ship_Category_Fighter;
    world.Campaign.Attack_Offsets[3] = 10;  // shooter category 3, plus 3 × level
    EXPECT_EQ(shooter.Hit_Chance(target.Get_ID()), 49);  // 39 / (39 + 40)
    EXPECT_EQ(shooter.Hit_Chance(0), 0);
    EXPECT_EQ(shooter.Hit_Chance(999), 0);
}

// The killer's level is its ship's, not its captain's: the player's ship
// counts the level it was built with, whatever the character has reached.
TEST_F(Ship_Combat, Kill_experience) {
    TShip& player = Add_Ship(0, 0, 1, false);
    world.Player.Ship_ID = player.Get_ID();
    TShip& victim = Add_Ship(0, 50, 2);
    victim.Fields().Level = 4;
    victim.Fields().Max_Hull = 300;
    victim.Fields().Does_Attack_Player = true;
    world.Character.Level = 7;
    player.Fields().Level = 2;
    EXPECT_EQ(victim.Kill_Experience(player), 1000);  // 4 / 2 × (200 + 300)
    player.Fields().Level = 1;
    EXPECT_EQ(victim.Kill_Experience(player), 2000);
    player.Fields().Level = 0;  // would divide by 0: counts as 1
    EXPECT_EQ(victim.Kill_Experience(player), 2000);
    victim.Fields().Does_Attack_Player = false;
    EXPECT_EQ(victim.Kill_Experience(player), 0);
}

// The target's level is its ship's, the player's ship's included; only the
// player shooting brings the captain's level in.
TEST_F(Ship_Combat, Hit_chance_levels_are_the_ships_but_the_player_shoots_with_the_captains) {
    TShip& player = Add_Ship(0, 0, 1, false);
    world.Player.Ship_ID = player.Get_ID();
    TShip& enemy = Add_Ship(0, 60, 2);
    for (TShip* ship : {&player, &enemy}) {
        ship->Fields().Attack_Rating = 20;
        ship->Fields().Defense_Rating = 20;
    }
    player.Fields().Level = 1;
    enemy.Fields().Level = 3;
    world.Character.Level = 9;
    EXPECT_EQ(enemy.Hit_Chance(player.Get_ID()), 75);   // 50 × 3 / (3 + 1) × 2
    EXPECT_EQ(player.Hit_Chance(enemy.Get_ID()), 75);   // 50 × 9 / (9 + 3) × 2
}

// ---- Friend or foe

TEST_F(Ship_Combat, Friend_or_foe) {
    TShip& player = Add_Ship(0, 0, 1, false);
    world.Player.Ship_ID = player.Get_ID();
    TShip& carrier = Add_Ship(100, 0, 2);
    TShip& fighter_a = Add_Ship(110, 0, 3);
    TShip& fighter_b = Add_Ship(120, 0, 4);
    for (TShip* fighter : {&fighter_a, &fighter_b}) {
        fighter->Fields().Linked = true;
        fighter->Fields().Carrier_ID = carrier.Get_ID();
    }
    TShip& player_fighter = Add_Ship(10, 0, 5);
    player_fighter.Fields().Linked = true;
    player_fighter.Fields().Carrier_ID = player.Get_ID();
    TShip& ally = Add_Ship(200, 0, 1);    // the player's race
    TShip& stranger = Add_Ship(300, 0, 6);  // no ally of anyone
    world.Campaign.Allies = {{2, 6}};

    EXPECT_FALSE(fighter_a.Is_Hostile_To(fighter_b)) << "fighters of one carrier, whatever their races";
    EXPECT_FALSE(fighter_a.Is_Hostile_To(carrier));
    EXPECT_FALSE(carrier.Is_Hostile_To(fighter_b));
    EXPECT_TRUE(player_fighter.Is_Hostile_To(carrier)) << "the player's fighter takes the player's side";
    EXPECT_FALSE(player_fighter.Is_Hostile_To(ally));
    EXPECT_TRUE(carrier.Is_Hostile_To(player_fighter));
    EXPECT_FALSE(ally.Is_Hostile_To(player_fighter));
    EXPECT_FALSE(carrier.Is_Hostile_To(stranger)) << "allied races";
    EXPECT_TRUE(ally.Is_Hostile_To(stranger));
    EXPECT_FALSE(ally.Is_Hostile_To(player));
    EXPECT_TRUE(stranger.Is_Hostile_To(player));

    // An allied race turns on the player for a grudge or for contraband.
    world.Character.Hostile_Races = {1};
    EXPECT_TRUE(ally.Is_Hostile_To(player));
    EXPECT_TRUE(ally.Is_Hostile_To(player_fighter));
    world.Character.Hostile_Races.clear();
    const std::uint16_t contraband = Put(player, 9, Inventory_Section_Cargo, 0, 5);
    Component(contraband).Illegal = true;
    EXPECT_TRUE(ally.Is_Hostile_To(player));

    // With the player's ship gone from the system its side is nobody's foe.
    const auto away = world.List->Remove_Object(player.Get_ID());
    EXPECT_FALSE(stranger.Is_Hostile_To(player_fighter));
    EXPECT_FALSE(player_fighter.Is_Hostile_To(stranger));
}

TEST_F(Ship_Combat, Target_scan_and_nearest_target) {
    TShip& self = Add_Ship(500, 500, 1);
    TShip& far_enemy = Add_Ship(500, 640, 2);  // beyond 100
    TShip& enemy = Add_Ship(560, 500, 2);
    TShip& nearer_enemy = Add_Ship(500, 530, 2);
    TShip& corner = Add_Ship(580, 580, 2);     // in the square, outside the circle
    TShip& friend_ship = Add_Ship(450, 500, 1);
    world.List->Rebuild_Grid();

    std::uint16_t enemy_id = 0, friend_id = 0;
    for (int i = 0; i < 20; ++i) {
        self.Scan_For_Targets(enemy_id, friend_id);
        EXPECT_TRUE(enemy_id == enemy.Get_ID() || enemy_id == nearer_enemy.Get_ID()) << enemy_id;
        EXPECT_EQ(friend_id, friend_ship.Get_ID());
    }
    (void)far_enemy;

    std::array<bool, 20> flags{};
    flags[Ship_Category_Ship] = true;
    EXPECT_EQ(self.Find_Nearest_Target(flags, 200.0), nearer_enemy.Get_ID());
    nearer_enemy.Fields().Dying = true;
    EXPECT_EQ(self.Find_Nearest_Target(flags, 200.0), enemy.Get_ID());
    // A wreck is no target for the scan either: no weapon could fire at it.
    for (int i = 0; i < 20; ++i) {
        self.Scan_For_Targets(enemy_id, friend_id);
        EXPECT_EQ(enemy_id, enemy.Get_ID());
    }
    EXPECT_EQ(self.Find_Nearest_Target(flags, 50.0), 0);
    flags[Ship_Category_Ship] = false;
    EXPECT_EQ(self.Find_Nearest_Target(flags, 200.0), 0);

    // Nobody near: a hunter falls back on the first ship with its tag.
    TShip& lone = Add_Ship(50, 50, 1);
    lone.Fields().Hunt_Tag = 7;
    far_enemy.Fields().Own_Tag = 7;
    world.List->Rebuild_Grid();
    lone.Scan_For_Targets(enemy_id, friend_id);
    EXPECT_EQ(enemy_id, far_enemy.Get_ID());
    EXPECT_EQ(friend_id, 0);
    // ... and on the next one with the tag once that one is a wreck, even
    // while it is still the hunter's target.
    corner.Fields().Own_Tag = 7;
    lone.Fields().AI_Target_ID = far_enemy.Get_ID();
    far_enemy.Fields().Dying = true;
    lone.Scan_For_Targets(enemy_id, friend_id);
    EXPECT_EQ(enemy_id, corner.Get_ID());
    corner.Fields().Dying = true;
    lone.Scan_For_Targets(enemy_id, friend_id);
    EXPECT_EQ(enemy_id, 0);
}

// ---- Firing

// A shooter with one bolt in bank 1 on a firing point covering its
// front-right quarter, and a target in that quarter.
struct Firing_Setup : Combat_World {
    Firing_Setup() : shooter(Add_Ship(0, 0, 1, false)), target(Add_Ship(10, 10, 2)) {
        world.Player.Ship_ID = shooter.Get_ID();
        shooter.Add_Firing_Point(D3DVECTOR{0, 0, 0}, 0, 900);  // the front-right quarter
        Add_Slot(shooter, 0, 0, 1);
        weapon = Put(shooter, 1, Inventory_Section_Hull, 1, 50, 1);
        TShip_Component& w = Component(weapon);
        w.Weapon_Type = static_cast<std::uint8_t>(Weapon_Type::Bolt);
        w.Set_Target_Flag(Ship_Category_Ship, true);
        w.Damage_Point_Blank = 10;
        w.Maximum_Range = 100;
        w.Reload_Time = 1500;
        shooter.Set_Target_ID(target.Get_ID());
    }

    TShip& shooter;
    TShip& target;
    std::uint16_t weapon = 0;
};

class Ship_Firing : public ::testing::Test, public Firing_Setup {};

TEST_F(Ship_Firing, A_bank_fires_its_ready_weapons_that_bear) {
    EXPECT_TRUE(shooter.Weapon_Bank_Can_Fire(1));
    EXPECT_FALSE(shooter.Weapon_Bank_Can_Fire(2));
    shooter.Fire_Weapon_Bank(1);
    EXPECT_DOUBLE_EQ(shooter.Inventory().Get_Record_Reload(1), 1500.0);
    EXPECT_FALSE(shooter.Weapon_Bank_Can_Fire(1)) << "reloading";
}

TEST_F(Ship_Firing, What_stops_a_shot) {
    const struct {
        const char* Why;
        void (*Change)(Firing_Setup&);
    } cases[] = {
        {"out of the arc", [](Firing_Setup& t) { t.target.Set_Position(-10, 10, 0); }},
        {"out of range", [](Firing_Setup& t) { t.target.Set_Position(100, 100, 0); }},
        {"reloading", [](Firing_Setup& t) { t.shooter.Inventory().Set_Record_Reload(1, 20); }},
        {"target dying", [](Firing_Setup& t) { t.target.Fields().Dying = true; }},
        {"category not targeted", [](Firing_Setup& t) { t.target.Fields().Category = Ship_Category_Base; }},
        {"not a weapon", [](Firing_Setup& t) { t.Component(t.weapon).Weapon_Type = 0; }},
        {"no target", [](Firing_Setup& t) { t.shooter.Set_Target_ID(0); }},
        {"target gone", [](Firing_Setup& t) { t.shooter.Set_Target_ID(999); }},
        {"mount 0", [](Firing_Setup& t) { t.shooter.Fields().Slot_Mounts[0] = 0; }},
        {"shooter dying", [](Firing_Setup& t) { t.shooter.Fields().Dying = true; }},
    };
    for (const auto& c : cases) {
        Firing_Setup t;
        c.Change(t);
        EXPECT_FALSE(t.shooter.Weapon_Bank_Can_Fire(1)) << c.Why;
        t.shooter.Fire_Weapon_Bank(1);
        EXPECT_NE(t.shooter.Inventory().Get_Record_Reload(1), 1500.0) << c.Why;
    }
}

TEST_F(Ship_Firing, Autofire_picks_the_nearest_enemy_every_100_ms) {
    Component(weapon).Autofires = true;
    shooter.Set_Target_ID(0);
    shooter.Run_Fields().Autofire_Timer = 0;
    shooter.Autofire_Tick(80);
    EXPECT_DOUBLE_EQ(shooter.Inventory().Get_Record_Reload(1), 0.0);
    shooter.Autofire_Tick(20);
    EXPECT_DOUBLE_EQ(shooter.Inventory().Get_Record_Reload(1), 1500.0);
    EXPECT_EQ(shooter.Run_Fields().Autofire_Timer, 0);
}

// ---- Death

TEST_F(Ship_Combat, The_killing_hit_starts_the_death_and_pays_the_player) {
    TShip& player = Add_Ship(0, 0, 1, false);
    world.Player.Ship_ID = player.Get_ID();
    TShip& carrier = Add_Ship(100, 0, 2);
    TShip& victim = Add_Ship(0, 50, 2);
    TShip_Fields& f = victim.Fields();
    f.Linked = true;
    f.Carrier_ID = carrier.Get_ID();
    carrier.Fields().Launched_Fighters = {victim.Get_ID(), 77};
    carrier.Fields().Recovery_Queue = {victim.Get_ID()};
    f.Level = 2;
    f.Does_Attack_Player = true;
    f.Heading = 1.0;
    f.Base_Max_Crew = 10;
    Add_Slot(victim, 0, 0);
    Add_Slot(victim, 0, 0);
    Put(victim, 1, Inventory_Section_Hull, 1, 30);
    victim.Recalculate_Ship_Stats();
    victim.Fill_Crew();
    player.Fields().Level = 2;
    world.Character.Level = 5;

    victim.Take_Hit(player.Get_ID(), static_cast<std::uint8_t>(Damage_Type::Normal), 100.0, D3DVECTOR{0, 40, 0});
    ASSERT_TRUE(f.Dying);
    EXPECT_GE(f.Death_Countdown, 2000);
    EXPECT_LE(f.Death_Countdown, 4000);
    EXPECT_DOUBLE_EQ(f.Death_Heading, 1.0);
    ASSERT_FALSE(world.Sound.Calls.empty());
    EXPECT_EQ(world.Sound.Calls.back().Sound_Name, "Code Omega");
    EXPECT_EQ(world.Character.Experience_Added, std::vector<std::int32_t>{130});  // 2 / 2 × (100 + 30)
    ASSERT_EQ(world.Character.Hostility.size(), 1u);
    EXPECT_EQ(world.Character.Hostility[0].Race, 2);
    EXPECT_EQ(carrier.Fields().Launched_Fighters, std::vector<std::uint16_t>{77});
    EXPECT_TRUE(carrier.Fields().Recovery_Queue.empty());

    // The wreck takes no further hits.
    const double crew = f.Crew;
    victim.Take_Hit(player.Get_ID(), static_cast<std::uint8_t>(Damage_Type::Psychic), 5.0, D3DVECTOR{0, 40, 0});
    EXPECT_EQ(f.Crew, crew);
    EXPECT_EQ(world.Character.Experience_Added.size(), 1u);
    // Only the death's own step ends it.
    EXPECT_EQ(world.List->Deletion_Queue().Count(), 0);
}

TEST_F(Ship_Combat, The_killing_hit_bursts_into_flame_at_once) {
    TShip& attacker = Add_Ship(0, 0, 2);
    TShip& victim = Add_Ship(0, 50, 1);
    victim.Set_Radius(8.0);
    const int before = world.List->Count();
    victim.Take_Hit(attacker.Get_ID(), static_cast<std::uint8_t>(Damage_Type::Normal), 10.0, D3DVECTOR{0, 60, 0});
    ASSERT_TRUE(victim.Fields().Dying);

    // 5 to 10 blasts within half a radius of the wreck, each starting within
    // half a second, before the death step's own half-second timer has run.
    const int bursts = world.List->Count() - before;
    EXPECT_GE(bursts, 5);
    EXPECT_LE(bursts, 10);
    for (int i = before + 1; i <= world.List->Count(); ++i) {
        const auto* burst = dynamic_cast<const TExplosion*>(world.List->Get_Object_At(i));
        ASSERT_NE(burst, nullptr);
        EXPECT_GE(burst->Start_Delay(), 1);
        EXPECT_LE(burst->Start_Delay(), 500);
        EXPECT_LE(std::abs(burst->Position().x - 0.0f), 4.0f);
        EXPECT_LE(std::abs(burst->Position().y - 50.0f), 4.0f);
    }
    EXPECT_EQ(victim.Fields().Death_Explosion_Timer, 0);

    // A hit it survives makes none.
    TShip& survivor = Add_Ship(50, 50, 1);
    survivor.Fields().Base_Max_Crew = 10;
    Add_Slot(survivor, 0, 0);
    Put(survivor, 1, Inventory_Section_Hull, 1, 30);
    survivor.Recalculate_Ship_Stats();
    survivor.Fill_Crew();
    const int count = world.List->Count();
    survivor.Take_Hit(attacker.Get_ID(), static_cast<std::uint8_t>(Damage_Type::Normal), 10.0, D3DVECTOR{50, 60, 0});
    EXPECT_FALSE(survivor.Fields().Dying);
    EXPECT_EQ(world.List->Count(), count);
}

// The player's own ship dying updates the career summary.
TEST_F(Ship_Combat, The_players_ship_dying_updates_the_summary) {
    TShip& player = Add_Ship(0, 0, 1, false);
    world.Player.Ship_ID = player.Get_ID();
    player.Take_Hit(0, static_cast<std::uint8_t>(Damage_Type::Normal), 10.0, D3DVECTOR{0, 10, 0});
    EXPECT_TRUE(player.Fields().Dying);
    EXPECT_EQ(world.Character.Summaries, std::vector<std::uint16_t>{player.Get_ID()});
    EXPECT_TRUE(world.Character.Experience_Added.empty());
}

// ---- Chatter

// Stands in for the pilot: records each line a ship asks to say.
class TRecording_Pilot : public TShip_Behaviour_Port {
public:
    void Say_Chatter(TShip& ship, Speech_Situation situation, std::uint16_t other_id) override {
        Speakers.push_back(ship.Get_ID());
        Situations.push_back(static_cast<int>(situation));
        Others.push_back(other_id);
    }
    std::vector<std::uint16_t> Speakers, Others;
    std::vector<int> Situations;
};

// A hit says what it reached, in the order it reached it, to the attacker:
// 3 for shields and for armor, 4 for the inside, and then 2 whether the ship
// lives or dies. A ship with 20 front shields, a 10-point front armor plate
// and a 100-point hull component, hit in front.
TEST_F(Ship_Combat, A_hit_tells_the_pilot_what_it_reached) {
    const struct {
        const char* Name;
        Damage_Type Type;
        double Damage;
        std::vector<int> Said;
        double Shields = 20;
        bool Dies = false;
    } cases[] = {
        {"held by the shields", DT::Normal, 10, {3, 2}},
        {"past the shields into the armor", DT::Normal, 25, {3, 3, 2}},
        {"into the hull", DT::Normal, 50, {3, 3, 4, 2}},
        {"shields down: the armor alone", DT::Normal, 5, {3, 2}, 0},
        {"shields only", DT::Shields_Only, 1000, {3, 2}},
        {"shield piercing", DT::Shield_Piercing, 50, {3, 4, 2}},
        {"armor piercing", DT::Armor_Piercing, 50, {3, 4, 2}},
        {"psychic reaches neither", DT::Psychic, 5, {2}},
        {"the killing hit", DT::Normal, 1000, {3, 3, 4, 2}, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Combat_World w;
        TRecording_Pilot pilot;
        w.world.Context.Ship_Behaviour = &pilot;
        TShip& attacker = w.Add_Ship(0, 30, 2);
        TShip& ship = w.Add_Ship(0, 0);
        w.Add_Slot(ship, 10, 10);
        w.Add_Slot(ship, 20, 10);
        w.Put(ship, 1, Inventory_Section_Armor, 1, 10);
        w.Put(ship, 2, Inventory_Section_Hull, 1, 100);
        TShip_Fields& f = ship.Fields();
        f.Base_Max_Shields = {20, 20, 20, 20};
        f.Base_Max_Crew = 50;
        ship.Recalculate_Ship_Stats();
        ship.Fill_Crew();
        f.Shields = {c.Shields, 20, 20, 20};

        ship.Take_Hit(attacker.Get_ID(), static_cast<std::uint8_t>(c.Type), c.Damage, D3DVECTOR{0, 10, 0});
        EXPECT_EQ(pilot.Situations, c.Said);
        EXPECT_EQ(pilot.Speakers, std::vector<std::uint16_t>(c.Said.size(), ship.Get_ID()));
        EXPECT_EQ(pilot.Others, std::vector<std::uint16_t>(c.Said.size(), attacker.Get_ID()));
        EXPECT_EQ(f.Dying, c.Dies);

        pilot.Situations.clear();
        ship.Take_Hit(attacker.Get_ID(), static_cast<std::uint8_t>(c.Type), c.Damage, D3DVECTOR{0, 10, 0});
        if (c.Dies) EXPECT_TRUE(pilot.Situations.empty()) << "a wreck says nothing";
    }
}

}  // namespace
}  // namespace vantorex
