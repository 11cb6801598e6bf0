// An escort job played out headless: taken at the board, its ships made
// when the player's system is populated, and the raiders sent after the
// ship they were placed to hunt, across the system, until they hit it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "campaign/population_port_adapter.h"
#include "database/bitmap_effect.h"
#include "database/comp_classes.h"
#include "database/comp_config_class.h"
#include "database/enemy_appearance_group.h"
#include "database/enemy_classes.h"
#include "database/enemy_group.h"
#include "database/xfile_class.h"
#include "database/ship_classes.h"
#include "job_fixture.h"
#include "space/ai_script_cache.h"
#include "space/computer_ship_behaviour.h"
#include "space/enemy_outfitting.h"
#include "space/enemy_ship_maker.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/space_object_list.h"
#include "space/support/test_world.h"
#include "space/system_population.h"

namespace vantorex {
namespace {

// Builds a path into the sample campaign under the source tree, so the test reads the same content
// files wherever it runs.
std::string Sample_Path(const std::string& relative) {
    return (std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach" / relative).string();
}

// Holds a headless world wired to real content, plus one escort job class whose parameters are a
// convoy ship and a raider group.
class Escort_Run : public ::testing::Test {
protected:
    // Points the world's context at the fixture's registry, behaviour and script cache, then loads
    // the sample content. Each load is checked with EXPECT, so a missing file is reported and the
    // test still runs on.
    Escort_Run() {
        world.Context.Components = &registry;
        world.Context.Ship_Behaviour = &behaviour;
        world.Context.AI_Scripts = &scripts;
        world.List->Setup_Grid(1000, 1000);
        world.Campaign.Races = {"Oru", "Skarn"};
        EXPECT_TRUE(Load_Comp_Classes(Sample_Path("Components.txt")));
        EXPECT_TRUE(Load_Comp_Config_Classes(Sample_Path("SlotsEnemy.txt")));
        EXPECT_TRUE(Load_Starting_Player_Ships(Sample_Path("ShipsEnemyPurchase.txt")));
        EXPECT_TRUE(Load_Enemy_Class_List(enemies, Sample_Path("Enemies.txt")));
        EXPECT_TRUE(scripts.Load_AI_Script_File(Sample_Path("AIScript.txt"), 1.0));
        // The meshes give the ships their firing points, the effects their
        // shots something to fly as.
        EXPECT_TRUE(Load_XFile_Classes(Sample_Path("XFiles.txt")));
        EXPECT_TRUE(Load_Bitmap_Effects(Sample_Path("BitmapEffects.txt")));
        // These group lists are global and outlive a test, so they are emptied before the pair is
        // added and again in the destructor.
        Enemy_Appearance_Groups.Clear();
        Enemy_Groups.Clear();
        // The loop adds two Skarn Reavers. The first is the leader and the second is a follower,
        // kept 30 away.
        auto pair = std::make_unique<TCampaign_Enemy_Group>();
        pair->Group_Name = "Reaver Pair";
        pair->Follow_Distance = 30;
        for (const bool leader : {true, false}) {
            auto member = std::make_unique<TCampaign_Enemy_Group_Enemy>();
            member->Class_Name = "Skarn Reaver";
            member->Is_Leader = leader;
            pair->Group_Enemies.Add(std::move(member));
        }
        Enemy_Groups.Add(std::move(pair));

        // Job data names each enemy class with its race, size and bitmap, and lists the group's
        // members by class.
        jobs.Data.Enemies = {{"Oru Trader", {"Oru", "Medium", "trader.bmp"}},
                             {"Skarn Reaver", {"Skarn", "Medium", "reaver.bmp"}}};
        jobs.Data.Groups = {{"Reaver Pair", {"Skarn Reaver", "Skarn Reaver"}}};
        auto& escort = jobs.Data.Add_Class("Escort");
        // Parameter 1 is one Oru Trader named "Slow Barge". Parameter 2 is the Reaver Pair, at a
        // 100 chance and with a delay of "0" days, so it appears as soon as the system is
        // populated.
        auto& convoy = test::Add_Parameter<TJob_Class_Parameter_Ship_With_Captain>(escort, "Convoy");
        convoy.Specific_Enemy_Class_Names = {"Oru Trader"};
        convoy.Specific_Ship_Names = {"Slow Barge"};
        auto& raiders = test::Add_Parameter<TJob_Class_Parameter_Ship_Groups>(escort, "Raiders");
        raiders.Chances.Add(100);
        raiders.Specific_Enemy_Groups = {"Reaver Pair"};
        raiders.Delay_Days = {"0"};
        // The objective text refers to the parameters by their order of adding: ship 1 is Convoy
        // and enemies 2 are Raiders.
        test::Add_Objective(escort, "escort ship 1 against enemies 2", "Convoy", "Raiders", "Escort.", "Safe.",
                            "Lost.");
    }
    // Frees the global mesh, effect and group lists, so the next test starts from empty ones.
    ~Escort_Run() override {
        Free_XFile_Class_List();
        Clear_Bitmap_Effects();
        Enemy_Groups.Clear();
        Enemy_Appearance_Groups.Clear();
    }

    // The object list is 1-based. Only objects that cast to TShip are kept, and all other objects
    // are skipped.
    std::vector<TShip*> Ships() const {
        std::vector<TShip*> ships;
        for (int i = 1; i <= world.List->Count(); ++i)
            if (auto* ship = dynamic_cast<TShip*>(world.List->Get_Object_At(i))) ships.push_back(ship);
        return ships;
    }

    // Members are built in declaration order, and that order is required here: outfit takes the
    // enemy list, maker takes the world's list and outfit, and behaviour takes a fighter maker
    // from maker.
    test::Job_World jobs;
    testing::TTest_World world{3};
    TShip_Component_List registry;
    TAI_Script_Cache scripts;
    TEnemy_Class_List enemies;
    TEnemy_Outfit_Settings outfit{&enemies, 2};
    TEnemy_Ship_Maker maker{*world.List, outfit};
    TComputer_Ship_Behaviour behaviour{maker.Fighter_Maker()};
};

TEST_F(Escort_Run, TheRaidersOfAnEscortHuntDownTheEscortedShip) {
    // Taking the job records its appearances in the campaign. Populating the map then makes the
    // ships and takes the appearances off the list, which is why the count drops to 0.
    ASSERT_TRUE(jobs.Take("Escort"));
    TCampaign_Population_Port port(jobs.Campaign, 3, 2, false);
    Load_Map_Objects(TSystem_Population{*world.List, maker, port, outfit}, 0);
    EXPECT_EQ(jobs.Campaign.Appearances.Count(), 0);

    TShip* convoy = nullptr;
    std::vector<TShip*> raiders;
    // Exactly one ship carries the trader's class name. Every other ship made is taken to be a
    // raider, and exactly two are expected.
    for (TShip* ship : Ships()) {
        if (ship->Object_Name() == "Oru Trader") convoy = ship;
        else raiders.push_back(ship);
    }
    ASSERT_NE(convoy, nullptr);
    ASSERT_EQ(raiders.size(), 2u);
    // The escorted ship carries the job's number; the raiders hunt it. The
    // escorted ship hunts nothing, so it keeps to its own course.
    EXPECT_GT(convoy->Fields().Own_Tag, 0);
    EXPECT_EQ(convoy->Fields().Hunt_Tag, 0);
    EXPECT_EQ(convoy->Get_Ship_Name(), "Slow Barge");
    for (const TShip* raider : raiders) {
        EXPECT_EQ(raider->Fields().Hunt_Tag, convoy->Fields().Own_Tag);
        EXPECT_EQ(raider->Fields().Own_Tag, 0);
    }

    // Far beyond what the raiders would see of it on their own.
    convoy->Set_Position(700, 700, 0);
    for (std::size_t i = 0; i < raiders.size(); ++i) raiders[i]->Set_Position(300 + 30.0 * i, 300, 0);
    ASSERT_GT(convoy->Distance_To_Object(raiders[1]), 500);

    // Strength is the hull plus all four shield facings, so a hit on any facing counts.
    const auto strength = [](const TShip& ship) {
        const TShip_Fields& f = ship.Fields();
        return f.Hull + f.Shields[0] + f.Shields[1] + f.Shields[2] + f.Shields[3];
    };
    const double before = strength(*convoy);
    // Ships are later found again by ID, because Purge_Deleted can remove an object and leave a
    // held pointer dangling.
    const std::uint16_t convoy_id = convoy->Get_ID();
    std::vector<std::uint16_t> raider_ids;
    for (const TShip* raider : raiders) raider_ids.push_back(raider->Get_ID());
    bool targeted = false, hit = false;
    // The loop runs at most 5000 updates of 20 each. It stops once a raider has locked on and the
    // convoy has been hit, or once the convoy is gone.
    for (int step = 0; step < 5000 && !(targeted && hit); ++step) {
        // The grid is rebuilt before each update so that nearby-object searches see the new
        // positions. Deleted objects are purged after the update.
        world.List->Rebuild_Grid();
        world.List->Update_All(20);
        world.List->Purge_Deleted();
        const auto* escorted = dynamic_cast<const TShip*>(world.List->Find_By_ID(convoy_id));
        // A convoy no longer in the list was destroyed, which counts as hit.
        hit = hit || !escorted || strength(*escorted) < before;
        for (const std::uint16_t id : raider_ids)
            if (const auto* raider = dynamic_cast<const TShip*>(world.List->Find_By_ID(id)))
                targeted = targeted || raider->Fields().AI_Target_ID == convoy_id;
        // With the convoy gone, nothing is left for the raiders to target.
        if (!escorted) break;
    }
    EXPECT_TRUE(targeted);
    EXPECT_TRUE(hit);
}

}  // namespace
}  // namespace vantorex
