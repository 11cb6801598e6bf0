// Computer ships outfitted from the sample campaign's enemy classes: the
// budget by difficulty, the race's choices, re-outfitting, and the rules'
// corners (an engine that will not go in, one per 0 tons, resistances).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/comp_classes.h"
#include "database/comp_config_class.h"
#include "database/enemy_classes.h"
#include "database/enemy_rand_comps_carried.h"
#include "database/ship_classes.h"
#include "foundation/text.h"
#include "space/enemy_outfitting.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::TTest_World;

std::string Sample_Path(const std::string& relative) {
    return (std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach" / relative).string();
}

int Components_Held(const TShip_Component_List& registry) {
    int held = 0;
    for (int id = 1; id <= registry.Get_Component_Count(); ++id)
        if (registry.Get_Ship_Component(id)) ++held;
    return held;
}

// Installed tonnage and the count of installed components whose class name
// contains the word.
int Installed_Of(const TShip& ship, const TShip_Component_List& registry, const std::string& word) {
    int n = 0;
    const TInventory_List& inventory = ship.Fields().Inventory;
    for (int r = 1; r <= inventory.Get_Inventory_Count(); ++r) {
        const TShip_Component* c = inventory.Get_Inventory_Component(registry, r);
        if (c && inventory.Get_Inventory_Slot(r) <= ship.Slot_Count() &&
            Lower_Case(c->Class_Name).find(Lower_Case(word)) != std::string::npos)
            ++n;
    }
    return n;
}

class Enemy_Outfitting : public ::testing::Test {
protected:
    Enemy_Outfitting() {
        world.Context.Components = &registry;
        world.Campaign.Races = {"Halden", "Oru", "Skarn"};
        EXPECT_TRUE(Load_Comp_Classes(Sample_Path("Components.txt")));
        EXPECT_TRUE(Load_Comp_Config_Classes(Sample_Path("SlotsEnemy.txt")));
        EXPECT_TRUE(Load_Starting_Player_Ships(Sample_Path("ShipsEnemyPurchase.txt")));
        EXPECT_TRUE(Load_Enemy_Class_List(enemies, Sample_Path("Enemies.txt")));
        outfit.Settings = &enemies;
        // No loot tables left by tests run before.
        Enemy_Rand_Comps_Tables.Clear();
    }
    ~Enemy_Outfitting() override { Enemy_Rand_Comps_Tables.Clear(); }
    const TEnemy_Class& Enemy(const std::string& name) {
        for (int i = 1; i <= Get_Enemy_Class_Count(enemies); ++i)
            if (const TEnemy_Class* e = Get_Enemy_Class(enemies, static_cast<std::uint16_t>(i)); e && e->Name == name)
                return *e;
        throw std::runtime_error("no enemy " + name);
    }
    const TClass_Starting_Player_Ship& Hull(const TEnemy_Class& enemy) {
        const TClass_Starting_Player_Ship* hull = Find_Enemy_Purchase_Ship_Class(enemy);
        if (!hull) throw std::runtime_error("no hull for " + enemy.Name);
        return *hull;
    }
    TEnemy_Race_Settings& Race(const std::string& name) {
        for (TEnemy_Race_Settings& r : enemies.Races)
            if (r.Name == name) return r;
        throw std::runtime_error("no race " + name);
    }
    void Apply(TShip& ship, const TEnemy_Class& enemy, int level = 1) {
        Apply_Enemy_Class_To_Ship(ship, enemy, Hull(enemy), level, level, level, level, "", outfit);
    }

    TTest_World world;
    TShip_Component_List registry;
    TEnemy_Class_List enemies;
    TEnemy_Outfit_Settings outfit;
};

TEST_F(Enemy_Outfitting, Every_sample_class_is_outfitted_within_its_budget_at_every_difficulty) {
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
        outfit.Difficulty = difficulty;
        for (int i = 1; i <= Get_Enemy_Class_Count(enemies); ++i) {
            const TEnemy_Class& enemy = *Get_Enemy_Class(enemies, static_cast<std::uint16_t>(i));
            SCOPED_TRACE(enemy.Name + " at difficulty " + std::to_string(difficulty));
            registry.Clear_Components();
            TShip ship(&world.Context);
            Apply(ship, enemy, 3);
            const TShip_Fields& f = ship.Fields();
            EXPECT_TRUE(f.AI_Controlled);
            EXPECT_EQ(f.Level, 3);
            EXPECT_EQ(ship.Object_Name(), enemy.Name);
            EXPECT_EQ(f.Race_Name, enemy.Race_Group);
            EXPECT_EQ(f.AI_Script_Names[1], enemy.AI_Script_Name_Within_Range);
            EXPECT_EQ(f.Crew, f.Max_Crew);
            EXPECT_EQ(f.Energy, f.Max_Energy);
            if (enemy.Randomly_Generate_Components_For_Use) {
                const TClass_Starting_Player_Ship& hull = Hull(enemy);
                const int percent = difficulty == 1   ? enemies.Tonnage_Percent_For_Easy_Difficulty
                                    : difficulty == 2 ? enemies.Tonnage_Percent_For_Average_Difficulty
                                    : difficulty == 3 ? enemies.Tonnage_Percent_For_Advanced_Difficulty
                                                      : enemies.Tonnage_Percent_For_Expert_Difficulty;
                const int budget = Outfit_Enemy_Ship(ship, enemy, hull, 3, 3, 3, outfit);
                EXPECT_EQ(budget, percent * hull.Base_Hull_Tonnage / 100);
            }
            // Every component made is held by the ship, installed or in cargo.
            EXPECT_EQ(Components_Held(registry), f.Inventory.Get_Inventory_Count());
        }
    }
}

TEST_F(Enemy_Outfitting, One_seed_outfits_the_same_ship) {
    const TEnemy_Class& enemy = Enemy("Skarn Warlord");
    TShip_Fields first;
    for (int run = 0; run < 2; ++run) {
        TTest_World again(42);
        TShip_Component_List components;
        again.Context.Components = &components;
        TShip ship(&again.Context);
        Apply_Enemy_Class_To_Ship(ship, enemy, Hull(enemy), 2, 2, 2, 2, "", outfit);
        if (run == 0) first = ship.Fields();
        else EXPECT_EQ(ship.Fields(), first);
    }
}

// An engine that cannot go in (here one no vehicle may carry) left the engine
// slot free, so the fill tried the same slot for ever; so did a race whose
// engine entries all failed their rolls.
TEST_F(Enemy_Outfitting, The_engine_fill_ends_when_no_engine_goes_in) {
    const TEnemy_Class& enemy = Enemy("Skarn Reaver");
    struct Case {
        const char* name;
        std::string engine;
        int chance;
    } cases[] = {{"unknown class", "No Such Drive", 100}, {"no roll passes", "Skarn Burner", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEnemy_Race_Settings& skarn = Race("Skarn");
        skarn.Engines.Classes = {c.engine};
        skarn.Engines.Chance = {};
        skarn.Engines.Chance.Add(static_cast<std::uint16_t>(c.chance));
        skarn.Engines.Inc_Chance_Per_Level = {};
        registry.Clear_Components();
        TShip ship(&world.Context);
        Apply(ship, enemy);
        EXPECT_EQ(Installed_Of(ship, registry, "burner"), 0);
        EXPECT_EQ(Components_Held(registry), ship.Fields().Inventory.Get_Inventory_Count());
    }
}

// A wanted component with one per 0 tons of hull is fitted once, not
// skipped and not divided by zero.
TEST_F(Enemy_Outfitting, One_per_hull_tonnage_of_zero_fits_one) {
    const TEnemy_Class& enemy = Enemy("Skarn Warlord");
    TEnemy_Race_Settings& skarn = Race("Skarn");
    ASSERT_GT(skarn.Wanted_Components.Count(), 0);
    TEnemy_Wanted_Components& wanted = skarn.Wanted_Components;
    const std::string wanted_class = wanted.Classes[0];
    wanted.Chance = {};
    wanted.Chance.Add(100);
    wanted.One_Per_Hull_Tonnage = {};
    wanted.One_Per_Hull_Tonnage.Add(0);
    skarn.Class_Wanted_Components = {};
    // No weapons, so their reactors leave the hull slots and tonnage free.
    skarn.Weapon_Tonnage_Usage_Percent = 0;
    TShip ship(&world.Context);
    Apply(ship, enemy);
    EXPECT_EQ(Installed_Of(ship, registry, wanted_class), 1);
}

// Outfitting a ship again (raised to a new level) used to leave everything
// it had in the registry; components an event tagged must stay aboard.
TEST_F(Enemy_Outfitting, Re_outfitting_releases_the_old_components_but_keeps_event_items) {
    const TEnemy_Class& enemy = Enemy("Skarn Interceptor");
    TShip ship(&world.Context);
    Apply(ship, enemy, 1);
    const TInventory_List& inventory = ship.Fields().Inventory;
    ASSERT_GT(inventory.Get_Inventory_Count(), 1);
    const int event_item = inventory.Get_Inventory_Component_ID(1);
    registry.Get_Ship_Component(event_item)->Set_Component_Event_ID(9);

    Apply(ship, enemy, 4);
    EXPECT_EQ(ship.Fields().Level, 4);
    EXPECT_EQ(Components_Held(registry), inventory.Get_Inventory_Count());
    bool kept = false;
    for (int r = 1; r <= inventory.Get_Inventory_Count(); ++r)
        kept = kept || inventory.Get_Inventory_Component_ID(r) == event_item;
    EXPECT_TRUE(kept);
    ASSERT_NE(registry.Get_Ship_Component(event_item), nullptr);
    EXPECT_EQ(registry.Get_Ship_Component(event_item)->Event_ID, 9);
}

// Five of the six resistances get the enemy bonus, always within 0 .. 95;
// speed reduction keeps the hull's value.
TEST_F(Enemy_Outfitting, Resistances_get_the_level_bonus_within_0_to_95) {
    const TEnemy_Class& enemy = Enemy("Skarn Needle");
    const TClass_Starting_Player_Ship& hull = Hull(enemy);
    struct Case {
        int base, per_level, level;
    } cases[] = {{0, 0, 1}, {10, 5, 3}, {90, 10, 5}, {60000, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        enemies.Enemy_Base_Resist_All_Start = static_cast<std::uint16_t>(c.base);
        enemies.Enemy_Resist_All_Modifier_Per_Level_Added_Amount = static_cast<std::uint16_t>(c.per_level);
        TShip ship(&world.Context);
        Apply(ship, enemy, c.level);
        const auto& r = ship.Fields().Base_Resistances;
        const int bonus = c.base + c.per_level * (c.level - 1);
        EXPECT_EQ(r[0], std::min(hull.Base_Resistance_Shield_Piercing + bonus, 95));
        EXPECT_EQ(r[4], std::min(hull.Base_Resistance_Psychic + bonus, 95));
        EXPECT_EQ(r[5], hull.Base_Resistance_Speed_Reduction);
    }
}

TEST_F(Enemy_Outfitting, Class_overrides_limit_weapons_and_cargo_holds) {
    TEnemy_Class enemy = Enemy("Skarn Needle");
    ASSERT_TRUE(enemy.Override_Tonnage_Usage_Percent_For_Race);
    Race("Skarn").Wanted_Components.Classes = {"Cargo Hold"};
    for (const int max_weapons : {0, 1}) {
        enemy.Override_Max_Weapons = static_cast<std::uint16_t>(max_weapons);
        enemy.Override_Weapon_Tonnage_Usage_Percent = 100;
        enemy.Override_Cargo_Hold_Tonnage_Usage_Percent = 0;
        registry.Clear_Components();
        TShip ship(&world.Context);
        Apply(ship, enemy);
        int weapons = 0;
        const TInventory_List& inventory = ship.Fields().Inventory;
        // Installed ones: a weapon in the hold is loot, not armament.
        for (int r = 1; r <= inventory.Get_Inventory_Count(); ++r) {
            const TShip_Component* c = inventory.Get_Inventory_Component(registry, r);
            if (c && c->Weapon_Type > 0 && inventory.Get_Inventory_Slot(r) <= ship.Slot_Count()) ++weapons;
        }
        EXPECT_LE(weapons, max_weapons);
        EXPECT_EQ(Installed_Of(ship, registry, "cargo hold"), 0);
    }
}

TEST_F(Enemy_Outfitting, The_class_s_random_loot_table_gives_cargo_by_chance_and_level) {
    TEnemy_Class enemy = Enemy("Skarn Needle");
    enemy.Comps_Carried_Grouping_Name = "Loot";
    enemy.Components_Carried.clear();
    Enemy_Rand_Comps_Tables.Clear();
    auto table = std::make_unique<TCampaign_Enemy_Rand_Comps_Carried>();
    table->Ship_Grouping_Name = "loot";
    auto section = std::make_unique<TCampaign_Enemy_Rand_Comps_Section>();
    section->Base_Chance = 0;
    section->Chance_Per_Enemy_Level = 50;  // never at level 1, always from level 3
    section->Possible_Component_Classes = {Get_Comp_Class(*Comp_Class_List, 1)->Class_Name};
    table->Sections.Add(std::move(section));
    Enemy_Rand_Comps_Tables.Add(std::move(table));
    for (const int level : {1, 3}) {
        registry.Clear_Components();
        TShip ship(&world.Context);
        Apply(ship, enemy, level);
        const TInventory_List& inventory = ship.Fields().Inventory;
        int cargo = 0;
        for (int r = 1; r <= inventory.Get_Inventory_Count(); ++r)
            cargo += inventory.Get_Record_Section(r) == Inventory_Section_Cargo;
        EXPECT_EQ(cargo, level == 1 ? 0 : 1) << level;
    }
    Enemy_Rand_Comps_Tables.Clear();
}

// Enough reactors go in for what the components use: every sample class
// outfitted at random makes at least the energy it uses, unless its hull
// has no free hull slot left for another reactor, what is left of its
// tonnage budget cannot take one (weapons and the rest go in first) or the
// race may choose a reactor word that finds no reactor for its kind of
// hull. Some
// class needs more than one reactor, so a fill that stops after the first
// falls short.
TEST_F(Enemy_Outfitting, An_outfitted_ship_makes_the_energy_its_components_use) {
    constexpr int kEnergy_Regeneration = 8;
    constexpr int kLevel = 3;
    int most_reactors = 0;
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
        outfit.Difficulty = difficulty;
        for (int i = 1; i <= Get_Enemy_Class_Count(enemies); ++i) {
            const TEnemy_Class& enemy = *Get_Enemy_Class(enemies, static_cast<std::uint16_t>(i));
            if (!enemy.Randomly_Generate_Components_For_Use) continue;
            SCOPED_TRACE(enemy.Name + " at difficulty " + std::to_string(difficulty));
            registry.Clear_Components();
            TShip ship(&world.Context);
            Apply(ship, enemy, kLevel);
            double use = 0.0, generation = 0.0, installed = 0.0;
            int reactors = 0;
            const TInventory_List& inventory = ship.Fields().Inventory;
            for (int r = 1; r <= inventory.Get_Inventory_Count(); ++r) {
                const TShip_Component* c = inventory.Get_Inventory_Component(registry, r);
                if (!c || inventory.Get_Inventory_Slot(r) > ship.Slot_Count()) continue;
                const TComp_Class* made_from = Find_Comp_Class_By_Name(*Comp_Class_List, c->Class_Name);
                ASSERT_NE(made_from, nullptr) << c->Class_Name;
                use += Get_Comp_Class_Energy_Per_Second(*made_from);
                installed += made_from->Tonnage_Space_Taken;
                const double made = made_from->Effects.Get_Total_Effect_Amount(kEnergy_Regeneration, kLevel, 0.0);
                generation += made;
                reactors += made > 0.0;
            }
            most_reactors = std::max(most_reactors, reactors);
            const bool hull_full =
                Find_Free_Slot(ship, "Inner Hull", 0) == 0 && Find_Free_Slot(ship, "Outer Hull", 0) == 0;
            const int percent[] = {0, enemies.Tonnage_Percent_For_Easy_Difficulty,
                                   enemies.Tonnage_Percent_For_Average_Difficulty,
                                   enemies.Tonnage_Percent_For_Advanced_Difficulty,
                                   enemies.Tonnage_Percent_For_Expert_Difficulty};
            const double left = std::trunc(percent[difficulty] / 100.0 * Hull(enemy).Base_Hull_Tonnage) - installed;
            // The reactors the race may choose; a choice that no class of
            // this hull's kind answers, or whose smallest class makes no
            // energy, installs none.
            double heaviest_reactor = 0.0;
            bool unanswered_choice = false;
            for (const std::string& word : Race(enemy.Race_Group).Reactors.Classes) {
                const TComp_Class* reactor =
                    Find_Comp_Class_By_Name(*Comp_Class_List, Choose_Smallest_Comp_Class(word, ship.Get_Category()));
                if (reactor && reactor->Effects.Get_Total_Effect_Amount(kEnergy_Regeneration, kLevel, 0.0) > 0.0)
                    heaviest_reactor = std::max(heaviest_reactor, static_cast<double>(reactor->Tonnage_Space_Taken));
                else
                    unanswered_choice = true;
            }
            EXPECT_TRUE(generation >= use || hull_full || left < heaviest_reactor || unanswered_choice)
                << generation << " made, " << use << " used, " << left << " tons left";
        }
    }
    EXPECT_GE(most_reactors, 2);
}

// The sample races' reactor words each find, for the hull of every ship the
// race outfits, a reactor that makes energy: otherwise the ship goes out with
// none (as the bare word "fusion" once found the Fusion Drive, an engine).
TEST_F(Enemy_Outfitting, The_sample_races_reactor_words_find_reactors_that_make_energy) {
    constexpr int kEnergy_Regeneration = 8;
    for (int i = 1; i <= Get_Enemy_Class_Count(enemies); ++i) {
        const TEnemy_Class& enemy = *Get_Enemy_Class(enemies, static_cast<std::uint16_t>(i));
        if (!enemy.Randomly_Generate_Components_For_Use) continue;
        TShip ship(&world.Context);
        Apply(ship, enemy, 1);
        for (const std::string& word : Race(enemy.Race_Group).Reactors.Classes) {
            SCOPED_TRACE(enemy.Name + ": \"" + word + "\"");
            const TComp_Class* reactor =
                Find_Comp_Class_By_Name(*Comp_Class_List, Choose_Smallest_Comp_Class(word, ship.Get_Category()));
            ASSERT_NE(reactor, nullptr);
            EXPECT_GT(reactor->Effects.Get_Total_Effect_Amount(kEnergy_Regeneration, 1, 0.0), 0.0) << reactor->Name;
        }
    }
}

// Shields and armour go by facing, each facing's share of the budget by its
// own ratio: a facing whose ratio is 0 gets none, and the shield ratios are
// not the armour's.
TEST_F(Enemy_Outfitting, Shields_and_armour_are_split_over_the_facings_by_their_own_ratios) {
    const TEnemy_Class& enemy = Enemy("Skarn Warlord");
    ASSERT_FALSE(enemy.Override_Tonnage_Usage_Percent_For_Race);
    struct Case {
        std::array<double, 4> shield, armour;
    } cases[] = {{{1, 0, 0, 0}, {0, 0, 0, 1}}, {{0, 0, 1, 0}, {0, 1, 0, 0}}, {{0, 1, 0, 1}, {1, 0, 1, 0}}};
    TEnemy_Race_Settings& skarn = Race("Skarn");
    skarn.Shield_Tonnage_Usage_Percent = 40;
    skarn.Armor_Tonnage_Usage_Percent = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shield[0]) + std::to_string(c.shield[1]) + std::to_string(c.shield[2]) +
                     std::to_string(c.shield[3]));
        skarn.Shield_Strength_Ratios = c.shield;
        skarn.Armor_Strength_Ratios = c.armour;
        registry.Clear_Components();
        TShip ship(&world.Context);
        Apply(ship, enemy);
        std::array<int, 4> shields{}, armour{};
        const TInventory_List& inventory = ship.Fields().Inventory;
        for (int r = 1; r <= inventory.Get_Inventory_Count(); ++r) {
            const TShip_Component* comp = inventory.Get_Inventory_Component(registry, r);
            const int facing = inventory.Get_Record_Facing(r);
            if (!comp || inventory.Get_Inventory_Slot(r) > ship.Slot_Count() || facing < 1 || facing > 4) continue;
            const std::string name = Lower_Case(comp->Class_Name);
            if (name.find("baffle") != std::string::npos) ++shields[static_cast<std::size_t>(facing - 1)];
            if (name.find("alloy") != std::string::npos) ++armour[static_cast<std::size_t>(facing - 1)];
        }
        for (std::size_t f = 0; f < 4; ++f) {
            SCOPED_TRACE(f + 1);
            EXPECT_EQ(shields[f] > 0, c.shield[f] > 0);
            EXPECT_EQ(armour[f] > 0, c.armour[f] > 0);
        }
    }
}

// A slot of the kind in the weapon group (0 none), appended to the ship's layout.
void Add_Slot(TShip& ship, const std::string& kind, std::uint16_t group) {
    TShip_Fields& f = ship.Fields();
    f.Slot_Columns.push_back(0);
    f.Slot_Rows.push_back(0);
    for (auto& list : f.Slot_Lists) list.push_back("");
    f.Slot_Lists[1].back() = kind;
    for (auto& bytes : f.Slot_Byte_Lists) bytes.push_back(1);
    f.Slot_Mounts.push_back(group);
}

void Occupy(TShip& ship, int slot) {
    ship.Fields().Inventory.Inventory_Add(static_cast<std::uint16_t>(90 + slot), static_cast<std::uint16_t>(slot), 1,
                                          0.0, 1, 2);
}

// A small layout of its own: bolt slots of one kind in weapon groups 1
// and 2 (two each, group 1 listed first), a torpedo slot in group 3, an
// engine in no group. The answer is a slot, so the group shows even where
// the kinds repeat.
TEST_F(Enemy_Outfitting, Weapons_go_to_the_group_with_the_fewest_of_the_groups_that_take_them) {
    TShip ship(&world.Context);
    Add_Slot(ship, "Weapon Bolt", 1);
    Add_Slot(ship, "Weapon Bolt", 1);
    Add_Slot(ship, "Weapon Bolt", 2);
    Add_Slot(ship, "Weapon Bolt", 2);
    Add_Slot(ship, "Weapon Torpedo", 3);
    Add_Slot(ship, "Engine", 0);
    // Each step: the slot filled before asking (0 none), the category, the answer.
    struct Step {
        int fill;
        const char* category;
        int slot;
    } steps[] = {
        {0, "bolt", 1},     // all empty: the lowest group
        {0, "TORPEDO", 5},  // any letter case
        {0, "engine", 0},   // not a weapon slot
        {1, "bolt", 3},     // group 1 has one, group 2 none
        {3, "bolt", 2},     // one each: the lowest again
        {2, "bolt", 4},     // group 1 full
        {4, "bolt", 0},     // no bolt slot left; group 3 takes none
        {0, "torpedo", 5},
    };
    for (const Step& step : steps) {
        if (step.fill) Occupy(ship, step.fill);
        EXPECT_EQ(Find_Free_Weapon_Slot(ship, step.category), step.slot) << step.fill << " " << step.category;
    }
}

// Every weapon slot counts toward its group's load, and a group takes a
// category when any of its slots is of that kind, taken or not. Group 1
// holds one bolt slot; group 2 a bolt and a torpedo slot. With group 1's
// bolt and group 2's torpedo taken both groups hold one: group 1, the lower,
// is chosen, and its bolt slot is taken, so no slot is found although
// group 2's bolt slot is free.
TEST_F(Enemy_Outfitting, A_group_whose_slots_of_the_kind_are_taken_still_takes_its_turn) {
    struct Case {
        std::vector<int> taken;
        int slot;
    } cases[] = {
        {{}, 1},      // both empty: the lower group
        {{1}, 2},     // group 1 holds one, group 2 none
        {{3}, 1},     // the torpedo counts toward group 2's load
        {{1, 3}, 0},  // one each: group 1 again, and its bolt slot is taken
        {{1, 2}, 0},  // no bolt slot left
    };
    for (const Case& c : cases) {
        TShip ship(&world.Context);
        Add_Slot(ship, "Weapon Bolt", 1);
        Add_Slot(ship, "Weapon Bolt", 2);
        Add_Slot(ship, "Weapon Torpedo", 2);
        for (const int slot : c.taken) Occupy(ship, slot);
        EXPECT_EQ(Find_Free_Weapon_Slot(ship, "bolt"), c.slot) << ::testing::PrintToString(c.taken);
    }
}

// A whole outfitting: the Halden Patrol's cutter, given light mounts in
// three weapon groups (two each, groups 1 and 2 first in slot order) and the
// race's "Brawler" preference of three light weapons, gets one in each
// group. The race's light weapons name more than one kind of slot in their
// placement text ("weapon (light), weapon (heavy)"); the mounts are found
// by the category they were chosen for.
TEST_F(Enemy_Outfitting, A_whole_outfitting_spreads_the_weapons_over_the_groups) {
    TComp_Config_Class* layout = nullptr;
    for (int i = 1; i <= Comp_Config_Classes.Count(); ++i)
        if (Comp_Config_Classes.Get(i)->Layout_Name == "Cutter Layout") layout = Comp_Config_Classes.Get(i);
    ASSERT_NE(layout, nullptr);
    // The layouts stay loaded for the tests that follow: put this one back.
    struct TRestore {
        TComp_Config_Class& Layout;
        TComp_Config_Class Kept;
        ~TRestore() { Layout = Kept; }
    } restore{*layout, *layout};
    for (const std::uint16_t group : {1, 2, 3, 3}) {
        layout->X_Positions.Add(0);
        layout->Y_Positions.Add(0);
        layout->Group_Names.push_back(std::to_string(group));
        layout->Comp_Types_Allowed.push_back("weapon (light)");
        layout->Comp_Type_Abbreviations.push_back("WL");
        layout->Comp_Box_Color_Indexes.Add(1);
        layout->Ship_Sections.Add(layout->Ship_Sections.Get_Item(1));
        layout->Ship_Side_Facings.Add(1);
        layout->Weapon_Firing_Points.Add(group);
        layout->Weapon_Arc_Starts.Add(0);
        layout->Weapon_Arc_Ends.Add(3600);
    }
    TEnemy_Class patrol = Enemy("Halden Patrol");
    patrol.Weapon_Preference_Name = "Brawler";
    for (int difficulty = 1; difficulty <= 4; ++difficulty) {
        SCOPED_TRACE(difficulty);
        outfit.Difficulty = difficulty;
        registry.Clear_Components();
        TShip ship(&world.Context);
        Apply(ship, patrol);
        std::map<int, int> per_group;
        const TShip_Fields& f = ship.Fields();
        for (int r = 1; r <= f.Inventory.Get_Inventory_Count(); ++r) {
            const TShip_Component* c = f.Inventory.Get_Inventory_Component(registry, r);
            const int slot = f.Inventory.Get_Inventory_Slot(r);
            if (c && c->Weapon_Type > 0 && slot <= ship.Slot_Count())
                ++per_group[f.Slot_Mounts[static_cast<std::size_t>(slot - 1)]];
        }
        EXPECT_EQ(per_group, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    }
}

}  // namespace
}  // namespace vantorex
