// Repopulating a system: aging after a long absence, the campaign's pending
// appearances, groups and their leader, the chance rules of an appearance
// group.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "database/comp_classes.h"
#include "database/comp_config_class.h"
#include "database/enemy_appearance_group.h"
#include "database/enemy_classes.h"
#include "database/enemy_group.h"
#include "database/ship_classes.h"
#include "space/enemy_ship_maker.h"
#include "space/population_port.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/space_object_list.h"
#include "space/support/test_world.h"
#include "space/system_population.h"

namespace vantorex {
namespace {

// Joins the build-supplied source directory to the sample campaign's content folder and then the
// given file name.
std::string Sample_Path(const std::string& relative) {
    return (std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach" / relative).string();
}

// Stands in for the campaign. It has a single map, index 1 named "Ashfall", whose appearance group
// is "Raiders", the name Add_Appearance_Group gives. Its public fields let each test set level,
// difficulty, aging and the three queues the population code draws from.
class TStand_In_Campaign : public TPopulation_Port {
public:
    int Player_Level() const override { return Level; }
    int Difficulty() const override { return Difficulty_Value; }
    bool System_Has_Aged() const override { return Aged; }
    int Current_Map_Index() const override { return 1; }
    std::string Map_Name(int) const override { return "Ashfall"; }
    std::string Map_Appearance_Group(int) const override { return "Raiders"; }
    // The map name is ignored: every map takes from the same Immediate queue, and
    // Take_Due_Appearance likewise from Due.
    bool Take_Immediate_Appearance(const std::string&, TPopulation_Appearance& a) override {
        return Take(Immediate, a);
    }
    bool Take_Due_Appearance(const std::string&, TPopulation_Appearance& a) override { return Take(Due, a); }
    // Hands out queued jobs first-in first-out, each only once. An empty queue answers false and
    // leaves q as it was.
    bool Take_Queued_Object(const std::string&, TQueued_Population& q) override {
        if (Queued.empty()) return false;
        q = Queued.front();
        Queued.pop_front();
        return true;
    }
    // Only the race "Skarn" gets a path. Skarn_Names stays empty unless the Unique_Ship_Names
    // fixture sets it, so in the plain fixture no race has a names file.
    std::string Race_Ship_Names_File(const std::string& race) const override {
        return race == "Skarn" ? Skarn_Names : std::string();
    }

    // Level 3 is what an aged system's map ship is raised to in the first test, and the level
    // every new appearance ship gets there.
    int Level = 3;
    std::string Skarn_Names;
    int Difficulty_Value = 2;
    bool Aged = false;
    std::deque<TPopulation_Appearance> Immediate, Due;
    std::deque<TQueued_Population> Queued;

private:
    // Shared by both appearance queues. It copies the front into a and pops it, so each appearance
    // is given once. On an empty queue it answers false and leaves a untouched.
    static bool Take(std::deque<TPopulation_Appearance>& from, TPopulation_Appearance& a) {
        if (from.empty()) return false;
        a = from.front();
        from.pop_front();
        return true;
    }
};

// Loads the sample campaign's components, slot layouts, purchasable ship classes and enemy classes
// for every test. The global enemy group and appearance group lists are cleared on entry and on
// exit, so groups added by one test never reach the next.
class System_Population : public ::testing::Test {
protected:
    System_Population() {
        // Components made while building ships go into this registry, which the first test
        // compares against what the ships carry.
        world.Context.Components = &registry;
        // The grid covers 1000 by 1000, wide enough for every position the tests use, up to (600,
        // 600).
        world.List->Setup_Grid(1000, 1000);
        EXPECT_TRUE(Load_Comp_Classes(Sample_Path("Components.txt")));
        EXPECT_TRUE(Load_Comp_Config_Classes(Sample_Path("SlotsEnemy.txt")));
        EXPECT_TRUE(Load_Starting_Player_Ships(Sample_Path("ShipsEnemyPurchase.txt")));
        EXPECT_TRUE(Load_Enemy_Class_List(enemies, Sample_Path("Enemies.txt")));
        Enemy_Groups.Clear();
        Enemy_Appearance_Groups.Clear();
    }
    ~System_Population() override {
        Enemy_Groups.Clear();
        Enemy_Appearance_Groups.Clear();
    }
    // Makes a group whose follow distance is 40, the Guard_Distance checked later, and whose
    // members keep the given order and leader flags.
    void Add_Group(const std::string& name, const std::vector<std::pair<std::string, bool>>& members) {
        auto group = std::make_unique<TCampaign_Enemy_Group>();
        group->Group_Name = name;
        group->Follow_Distance = 40;
        for (const auto& [class_name, leader] : members) {
            auto member = std::make_unique<TCampaign_Enemy_Group_Enemy>();
            member->Class_Name = class_name;
            member->Is_Leader = leader;
            group->Group_Enemies.Add(std::move(member));
        }
        Enemy_Groups.Add(std::move(group));
    }
    // Adds the single "Raiders" group with one "Skarn Needle" entry. chance is the base chance,
    // per_difficulty the rise per difficulty step, and repeats how many rolls the entry gets.
    void Add_Appearance_Group(std::uint16_t chance, std::uint16_t per_difficulty, std::uint16_t repeats) {
        auto group = std::make_unique<TCampaign_Enemy_Appearance_Group>();
        group->Appearance_Group_Name = "Raiders";
        auto entry = std::make_unique<TCampaign_Enemy_Appearance_Group_Enemy>();
        entry->Name = "Skarn Needle";
        entry->Ship_Repeats = repeats;
        entry->Chance = chance;
        entry->Inc_Chance_Per_Difficulty = per_difficulty;
        group->Possible_Enemy_Ships.Add(std::move(entry));
        Enemy_Appearance_Groups.Add(std::move(group));
    }
    // Counts only list entries that are TShip, so objects of other kinds are not counted.
    int Ships() const {
        int n = 0;
        for (int i = 1; i <= world.List->Count(); ++i) n += dynamic_cast<const TShip*>(world.List->Get_Object_At(i)) != nullptr;
        return n;
    }

    // The members are declared in the order they depend on each other. The world, registry and
    // enemy classes exist before outfit, maker and with take references to them.
    testing::TTest_World world{5};
    TShip_Component_List registry;
    TEnemy_Class_List enemies;
    TEnemy_Outfit_Settings outfit{&enemies, 2};
    TEnemy_Ship_Maker maker{*world.List, outfit};
    TStand_In_Campaign campaign;
    // Named `with` so calls read as the population acting, as in Create_Enemy_Ship(with, ...).
    TSystem_Population with{*world.List, maker, campaign, outfit};
};

TEST_F(System_Population, A_system_left_long_is_aged_and_rolled_again_a_recent_one_only_gets_its_appearances) {
    Add_Appearance_Group(100, 0, 2);
    for (const bool aged : {false, true}) {
        SCOPED_TRACE(aged);
        // Both the list and the registry are reset each round, so the component count compares
        // only this round's ships.
        world.List->Clear();
        registry.Clear_Components();
        campaign.Aged = aged;
        // A ship left from before (temporary) and a map ship of a lower level.
        const std::uint16_t old_spawn = Create_Enemy_Ship(with, "Skarn Needle", 100, 100, 0, true);
        TMap_Ship_Request request;
        request.Enemy_Class_Name = request.Name = "Skarn Reaver";
        request.X = 300, request.Y = 300;
        std::vector<std::string> errors;
        // Built through the maker directly, this map ship starts at level 1. A later check expects
        // it to reach 3 only when the system has aged.
        const std::uint16_t map_ship = maker.Create_Enemy_Ship_For_Map(request, errors);
        ASSERT_GT(map_ship, 0);
        TPopulation_Appearance ambush;
        ambush.Type = 1;
        ambush.Class_Name = "Skarn Interceptor";
        ambush.Number = 12;
        // Appearance number 12 is expected back as the ship's Event_ID text "12".
        campaign.Immediate = {ambush};

        Load_Map_Objects(with, 0);
        EXPECT_EQ(world.List->Find_By_ID(old_spawn) != nullptr, !aged);
        const auto& kept = dynamic_cast<const TShip&>(*world.List->Find_By_ID(map_ship));
        EXPECT_EQ(kept.Fields().Level, aged ? 3 : 1);
        EXPECT_EQ(kept.Object_Name(), "Skarn Reaver");
        // Aged: the old spawn is gone, and the map ship, the ambush and two Needle rolls at chance
        // 100 give 1 + 1 + 2 = 4. Recent: old spawn, map ship and ambush give 3, and no roll is
        // made.
        EXPECT_EQ(Ships(), aged ? 1 + 1 + 2 : 2 + 1);
        EXPECT_TRUE(campaign.Immediate.empty());
        const auto* made = dynamic_cast<const TShip*>(world.List->Find_By_Name("Skarn Interceptor"));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Fields().Event_ID, "12");
        EXPECT_EQ(made->Fields().Level, 3);
        // Every component made is held by a ship.
        int held = 0, aboard = 0;
        // Component IDs run from 1 to the count, and removed ones answer null, so only live
        // components are counted.
        for (int id = 1; id <= registry.Get_Component_Count(); ++id) held += registry.Get_Ship_Component(id) != nullptr;
        for (int i = 1; i <= world.List->Count(); ++i)
            if (const auto* ship = dynamic_cast<const TShip*>(world.List->Get_Object_At(i)))
                aboard += ship->Fields().Inventory.Get_Inventory_Count();
        EXPECT_EQ(held, aboard);
    }
}

// Members listed before their leader used to follow ID 0.
TEST_F(System_Population, Every_member_of_a_group_follows_its_leader_wherever_it_is_listed) {
    // The leader is listed second, between the two followers. That is the case where a follower
    // comes before its leader is made.
    Add_Group("Pack", {{"Skarn Needle", false}, {"Skarn Reaver", true}, {"Skarn Needle", false}});
    std::vector<std::uint16_t> ids;
    // Asked for as "pack" though the group was added as "Pack", so the lookup must ignore case.
    // IDs come back in listing order, which puts the leader at ids[1].
    const std::uint16_t leader = Create_Enemy_Group(with, "pack", &ids, 500, 500, 0, true);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(leader, ids[1]);
    for (const std::uint16_t id : {ids[0], ids[2]}) {
        const auto& ship = dynamic_cast<const TShip&>(*world.List->Find_By_ID(id));
        EXPECT_EQ(ship.Fields().Guard_Object_ID, leader);
        EXPECT_EQ(ship.Fields().Guard_Distance, 40);
    }
    // An unknown group name gives leader 0.
    EXPECT_EQ(Create_Enemy_Group(with, "nobody", &ids, 0, 0, 0, false), 0);
}

// Counts the ships asked for and makes none: the chance rules over many
// draws without building a ship each time.
class TCounting_Ship_Maker : public TMap_Ship_Maker {
public:
    // Answers 0 as if nothing were made, so no ship enters the list and only the request is
    // counted.
    std::uint16_t Create_Enemy_Ship_For_Map(const TMap_Ship_Request&, std::vector<std::string>&) override {
        ++Requests;
        return 0;
    }
    int Requests = 0;
};

// Chance 0 with 50 per step above average: never at difficulty 1 or 2,
// half the time at 3, always at 4. Four hundred tries under a fixed seed
// tell each step from its neighbour.
TEST_F(System_Population, An_entry_s_chance_grows_with_difficulty_above_average) {
    // Chance 0 with 50 per step and 400 repeats. At difficulty 3 the chance is 50, which gives
    // about 200 requests, and the window is 150 to 250. At difficulty 4 the chance is 100, which
    // gives exactly 400.
    Add_Appearance_Group(0, 50, 400);
    struct Case {
        int difficulty;
        int fewest, most;
    } cases[] = {{1, 0, 0}, {2, 0, 0}, {3, 150, 250}, {4, 400, 400}};
    for (const Case& c : cases) {
        TCounting_Ship_Maker counter;
        campaign.Difficulty_Value = c.difficulty;
        // Uses a temporary population over the counter instead of the fixture's maker, so requests
        // are counted and nothing is built.
        Generate_Map_Contents(TSystem_Population{*world.List, counter, campaign, outfit}, 1, "raid", "", 400, 400, 0,
                              true);
        EXPECT_GE(counter.Requests, c.fewest) << c.difficulty;
        EXPECT_LE(counter.Requests, c.most) << c.difficulty;
    }
}

// A roll with no spot to gather at (the aging roll, a job's group whose
// place is not in the system) puts every ship on a free spot of its own
// across the system, not around the corner the empty spot names.
TEST_F(System_Population, Ships_rolled_without_a_spot_spread_over_the_system) {
    // Chance 100 with 6 repeats, so each roll is expected to make exactly six ships.
    Add_Appearance_Group(100, 0, 6);
    for (const bool aged : {true, false}) {
        SCOPED_TRACE(aged ? "the aging roll" : "a job's group whose place is missing");
        world.List->Clear();
        campaign.Aged = aged;
        // A queued job in the "Raiders" group whose station the system does not have.
        if (!aged) campaign.Queued = {TQueued_Population{2, "No Such Station", "Raiders", "", ""}};
        Load_Map_Objects(with, 0);
        std::vector<D3DVECTOR> spots;
        for (int i = 1; i <= world.List->Count(); ++i)
            if (const auto* ship = dynamic_cast<const TShip*>(world.List->Get_Object_At(i)))
                spots.push_back(ship->Position());
        ASSERT_EQ(spots.size(), 6u);
        // An empty spot would mean (0, 0). Every ship must lie more than 60 units from it.
        for (const D3DVECTOR& at : spots) EXPECT_GT(std::hypot(at.x, at.y), 60.0) << at.x << ", " << at.y;
    }
}

// What an appearance tells its ship, table by type: the first text is the
// ship's name for types 1 and 2, the second its captain's for type 1 only;
// an empty text is handed on like any other.
TEST_F(System_Population, An_appearance_hands_its_texts_to_its_ship_even_empty_ones) {
    struct Case {
        int type;
        const char* first;
        const char* second;
        const char* name;
        bool captain_given;
    } cases[] = {{1, "Gallows Due", "Mira Voss", "Gallows Due", true},
                 {1, "", "", "", true},
                 {2, "Gallows Due", "Mira Voss", "Gallows Due", false},
                 {2, "", "Mira Voss", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " '" + c.first + "' '" + c.second + "'");
        world.List->Clear();
        TPopulation_Appearance a;
        a.Type = c.type;
        a.Number = 5;
        a.Class_Name = "Skarn Interceptor";
        a.First_Text = c.first;
        a.Second_Text = c.second;
        // Made one at a time, with the list cleared before each case, so Find_By_Name finds the
        // ship of this case.
        Create_Appearance(with, a, false, 1);
        const auto* ship = dynamic_cast<const TShip*>(world.List->Find_By_Name("Skarn Interceptor"));
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->Get_Ship_Name(), c.name);
        // Class_Texts[1] holds the captain for type 1 even when the text is empty. For type 2 it
        // must differ from the second text, even "Mira Voss".
        EXPECT_EQ(ship->Fields().Class_Texts[1] == c.second, c.captain_given);
    }
}

// Every ship an appearance reaches flashes in when it warps in, a ship
// already in the system (type 4) too; appearances made as the system loads
// do not flash.
TEST_F(System_Population, Every_ship_an_appearance_reaches_flashes_when_it_warps_in) {
    struct Case {
        int type;
        bool warp_in;
        std::uint8_t flash;
    } cases[] = {{1, true, 2}, {4, true, 2}, {1, false, 0}, {4, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.warp_in ? " warping in" : " at load"));
        world.List->Clear();
        TMap_Ship_Request request;
        request.Enemy_Class_Name = "Skarn Reaver";
        request.Name = "Old Hulk";
        request.X = request.Y = 500;
        std::vector<std::string> errors;
        // Made first so that the type 4 appearance finds an existing ship named "Old Hulk".
        ASSERT_GT(maker.Create_Enemy_Ship_For_Map(request, errors), 0);
        TPopulation_Appearance a;
        a.Type = c.type;
        a.Number = 8;
        a.Class_Name = c.type == 4 ? "Old Hulk" : "Skarn Needle";
        // A warp-in goes through the Due queue and Spawn_Due_Appearances. A load goes through the
        // Immediate queue and Load_Map_Objects.
        if (c.warp_in) campaign.Due = {a};
        else campaign.Immediate = {a};
        if (c.warp_in) Spawn_Due_Appearances(with);
        else Load_Map_Objects(with, 0);
        const auto* ship = dynamic_cast<const TShip*>(world.List->Find_By_Name(a.Class_Name));
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->Fields().Event_ID, "8");
        EXPECT_EQ(ship->Fields().Warp_Flash_State, c.flash);
    }
}

// Raising goes by the ship's level alone: a ship no computer flies is raised
// too, but the player's own ship never is.
TEST_F(System_Population, Raising_reaches_every_ship_below_the_level_named_after_its_class_but_the_player_s) {
    std::vector<std::string> errors;
    TMap_Ship_Request request;
    request.Enemy_Class_Name = request.Name = "Skarn Reaver";
    request.X = request.Y = 200;
    // All three ships are of class "Skarn Reaver". Only their flags, the player's ship ID and one
    // name differ.
    const std::uint16_t drifting = maker.Create_Enemy_Ship_For_Map(request, errors);
    request.X = request.Y = 600;
    const std::uint16_t player = maker.Create_Enemy_Ship_For_Map(request, errors);
    // A ship the map named otherwise is not found by its class name.
    request.Name = "Old Hulk";
    request.X = request.Y = 400;
    const std::uint16_t renamed = maker.Create_Enemy_Ship_For_Map(request, errors);
    ASSERT_GT(drifting, 0);
    ASSERT_GT(player, 0);
    ASSERT_GT(renamed, 0);
    auto& hulk = dynamic_cast<TShip&>(*world.List->Find_By_ID(renamed));
    const int hulk_level = hulk.Fields().Level;
    // Requires the renamed ship to be below 4, so an unchanged level shows it was passed over and
    // not merely already high enough.
    ASSERT_LT(hulk_level, 4);
    auto& derelict = dynamic_cast<TShip&>(*world.List->Find_By_ID(drifting));
    auto& own = dynamic_cast<TShip&>(*world.List->Find_By_ID(player));
    derelict.Fields().AI_Controlled = false;
    own.Fields().AI_Controlled = false;
    // The player port names this ship, which is what keeps the raise off it.
    world.Player.Ship_ID = player;
    // The inventory count is kept to prove the player's ship is not refitted either.
    const int own_components = own.Fields().Inventory.Get_Inventory_Count();
    campaign.Level = 4;
    Raise_Enemy_Ship_Levels(with);
    // Reaches 4 although no computer flies it.
    EXPECT_EQ(derelict.Fields().Level, 4);
    EXPECT_EQ(own.Fields().Level, 1);
    EXPECT_FALSE(own.Fields().AI_Controlled);
    EXPECT_EQ(own.Fields().Inventory.Get_Inventory_Count(), own_components);
    EXPECT_EQ(hulk.Fields().Level, hulk_level);
}

// Gives each fixture its own names file in a temporary folder whose name holds the process ID and
// the fixture's address. The destructor removes the folder and everything in it.
class Unique_Ship_Names : public System_Population {
protected:
    Unique_Ship_Names() {
        // Of this process alone: test programs of other build trees may run
        // the same test at the same moment, with the fixture at the same
        // address.
        folder = std::filesystem::temp_directory_path() /
                 ("vantorex_names_" + std::to_string(::getpid()) + "_" +
                  std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(folder);
        campaign.Skarn_Names = (folder / "ShipNames_Skarn.txt").string();
    }
    ~Unique_Ship_Names() override { std::filesystem::remove_all(folder); }
    // Written in binary mode, so the "\r\n" endings in the text reach the file unchanged.
    void Write_Names(const std::string& text) const {
        std::ofstream(campaign.Skarn_Names, std::ios::binary) << text;
    }
    std::string Name_Of(std::uint16_t id) const {
        const auto* ship = dynamic_cast<const TShip*>(world.List->Find_By_ID(id));
        return ship ? ship->Get_Ship_Name() : "<none>";
    }
    std::filesystem::path folder;
};

TEST_F(Unique_Ship_Names, Ships_of_a_flagged_class_take_free_names_of_their_race_s_file) {
    // Spaces around a name, CRLF line endings and a blank line. The expected names are trimmed,
    // and the blank line yields no name.
    Write_Names("  Cinder Fang \r\n\r\nHollow Tooth\r\nRed Wake\r\n");
    const std::set<std::string> file_names{"Cinder Fang", "Hollow Tooth", "Red Wake"};
    std::set<std::string> given;
    // Placed 60 units apart, each with a different name expected.
    for (int i = 0; i < 3; ++i) given.insert(Name_Of(Create_Enemy_Ship(with, "Skarn Needle", 100.0 + 60 * i, 100, 0, true)));
    // Three ships, three different names, every one a trimmed line.
    EXPECT_EQ(given, file_names);
    // With every name taken a ship still gets one of them.
    EXPECT_TRUE(file_names.count(Name_Of(Create_Enemy_Ship(with, "Skarn Needle", 400, 400, 0, true))));
    // A class without the flag keeps its own name.
    EXPECT_EQ(Name_Of(Create_Enemy_Ship(with, "Skarn Interceptor", 500, 500, 0, true)), "Skarn Interceptor");
    // A group's members are named too.
    Add_Group("Pack", {{"Skarn Reaver", true}, {"Skarn Needle", false}});
    // Clearing the list frees all three names, so the two members must draw two distinct ones
    // afresh.
    world.List->Clear();
    std::vector<std::uint16_t> ids;
    Create_Enemy_Group(with, "Pack", &ids, 600, 600, 0, true);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_TRUE(file_names.count(Name_Of(ids[0])));
    EXPECT_TRUE(file_names.count(Name_Of(ids[1])));
    EXPECT_NE(Name_Of(ids[0]), Name_Of(ids[1]));
}

TEST_F(Unique_Ship_Names, A_names_file_is_read_again_when_it_changes_and_a_missing_one_names_nothing) {
    Write_Names("Cinder Fang\n");
    // Only one name is listed, so the first ship must take it.
    EXPECT_EQ(Name_Of(Create_Enemy_Ship(with, "Skarn Needle", 100, 100, 0, true)), "Cinder Fang");
    world.List->Clear();
    // A new content, including a comma and a longer line, must be picked up instead of the first
    // file's name.
    Write_Names("Ashen Spur, the Longer Name\n");
    EXPECT_EQ(Name_Of(Create_Enemy_Ship(with, "Skarn Needle", 100, 100, 0, true)), "Ashen Spur, the Longer Name");
    world.List->Clear();
    std::filesystem::remove(campaign.Skarn_Names);
    // With the file removed the ship keeps its class name.
    EXPECT_EQ(Name_Of(Create_Enemy_Ship(with, "Skarn Needle", 100, 100, 0, true)), "Skarn Needle");
}

TEST_F(System_Population, An_appearance_s_texts_tag_and_values_go_onto_the_ship_and_survive_a_raise) {
    TPopulation_Appearance own;
    own.Type = 1;
    own.Number = 41;
    own.Class_Name = "Skarn Interceptor";
    own.First_Text = "Gallows Due";
    own.Second_Text = "Mira Voss";
    // The tag is expected on the ship as Patrol_Type in lower case, "system circuit". Value_1
    // becomes Hunt_Tag and Value_2 becomes Own_Tag.
    own.Tag = "System Circuit";
    own.Value_1 = 7;
    own.Value_2 = 9;
    Create_Appearance(with, own, false, 1);
    auto* ship = dynamic_cast<TShip*>(world.List->Find_By_Name("Skarn Interceptor"));
    ASSERT_NE(ship, nullptr);
    // The same checks run before and after the raise, so raising must keep every field the
    // appearance set.
    const auto check = [](const TShip& s, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(s.Fields().Event_ID, "41");
        EXPECT_EQ(s.Get_Ship_Name(), "Gallows Due");
        EXPECT_EQ(s.Fields().Class_Texts[1], "Mira Voss");
        EXPECT_EQ(s.Fields().Patrol_Type, "system circuit");
        EXPECT_EQ(s.Fields().Hunt_Tag, 7);
        EXPECT_EQ(s.Fields().Own_Tag, 9);
    };
    check(*ship, "made");
    campaign.Level = 5;
    Raise_Enemy_Ship_Levels(with);
    EXPECT_EQ(ship->Fields().Level, 5);
    check(*ship, "raised");

    // A group appearance: every member carries number, tag and values, the
    // first text as its description, and keeps its own name.
    Add_Group("Pack", {{"Skarn Reaver", true}, {"Skarn Interceptor", false}});
    TPopulation_Appearance pack;
    // Type 3 names a group instead of a class. Its first text becomes each member's description,
    // not a ship name.
    pack.Type = 3;
    pack.Number = 42;
    pack.Group_Name = "Pack";
    pack.First_Text = "Ashfall";
    pack.Tag = "Search and Destroy";
    pack.Value_1 = 3;
    world.List->Clear();
    Create_Appearance(with, pack, false, 1);
    int members = 0;
    for (int i = 1; i <= world.List->Count(); ++i) {
        const auto* member = dynamic_cast<const TShip*>(world.List->Get_Object_At(i));
        if (!member) continue;
        ++members;
        EXPECT_EQ(member->Fields().Event_ID, "42");
        EXPECT_EQ(member->Description(), "Ashfall");
        EXPECT_EQ(member->Fields().Patrol_Type, "search and destroy");
        EXPECT_EQ(member->Fields().Hunt_Tag, 3);
        // The name stays the member's own object name, unlike a type 1 ship, which takes the first
        // text as its name.
        EXPECT_EQ(member->Get_Ship_Name(), member->Object_Name());
    }
    EXPECT_EQ(members, 2);
}

}  // namespace
}  // namespace vantorex
