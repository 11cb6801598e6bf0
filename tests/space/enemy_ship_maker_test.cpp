// Computer ships made for a system: the two reasons a ship cannot be made,
// and a ship that can be landed on becoming a site of its system.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/comp_classes.h"
#include "database/comp_config_class.h"
#include "database/enemy_classes.h"
#include "database/ship_classes.h"
#include "space/enemy_ship_maker.h"
#include "space/map_record_port.h"
#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/space_object_list.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

// Points into the sample campaign's content under the source tree, so the tests read the same data
// files as the other space tests.
std::string Sample_Path(const std::string& relative) {
    return (std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach" / relative).string();
}

// Takes the map's place as the maker's record port: it always reports map index 3, ignores looks
// and planets, and records each added site as "index id [colony] site", e.g. "3 7 [] Trader Deck"
// for ship 7 on map 3 with no colony.
class TSites : public TMap_Record_Port {
public:
    int Map_Index() const override { return 3; }
    void Set_System_Look(const TClass_Map&) override {}
    void Add_Map_Planet(int, std::uint16_t, std::uint8_t, const std::string&, const std::string&, const D3DVECTOR&,
                        double) override {}
    void Add_Map_Site(int index, std::uint16_t id, std::uint8_t, const std::string&, const std::string&,
                      const D3DVECTOR&, double, const std::string& colony, const std::string& site) override {
        Sites.push_back(std::to_string(index) + " " + std::to_string(id) + " [" + colony + "] " + site);
    }
    std::vector<std::string> Sites;
};

class Enemy_Ship_Maker : public ::testing::Test {
protected:
    // Each load that fails marks the test failed but lets construction go on, so later checks
    // still run.
    Enemy_Ship_Maker() {
        world.Context.Components = &registry;
        EXPECT_TRUE(Load_Comp_Classes(Sample_Path("Components.txt")));
        EXPECT_TRUE(Load_Comp_Config_Classes(Sample_Path("SlotsEnemy.txt")));
        EXPECT_TRUE(Load_Starting_Player_Ships(Sample_Path("ShipsEnemyPurchase.txt")));
        EXPECT_TRUE(Load_Enemy_Class_List(enemies, Sample_Path("Enemies.txt")));
    }
    testing::TTest_World world;
    TShip_Component_List registry;
    TEnemy_Class_List enemies;
    TSites sites;
    // Members are initialised in declaration order, so world, enemies and sites already exist when
    // the maker takes references to them.
    TEnemy_Ship_Maker maker{*world.List, {&enemies, 2}, &sites};
    std::vector<std::string> errors;
};

TEST_F(Enemy_Ship_Maker, A_missing_class_or_hull_makes_nothing_and_says_why) {
    // A copy of a real class under a new name whose purchase hull does not exist, so the class
    // lookup succeeds and only the hull lookup fails.
    TEnemy_Class hull_less = *Get_Enemy_Class(enemies, 1);
    hull_less.Name = "Ghost";
    hull_less.Enemy_Ship_Purchase_Class_Name = "No Such Hull";
    Add_Enemy_Class(enemies, hull_less, 0);
    // "ghost" is lower case yet finds "Ghost": the expected message is about the hull, not the
    // class, so class names match regardless of letter case.
    struct Case {
        const char* name;
        const char* error;
    } cases[] = {{"Nobody", "Could not locate Enemy Class: Nobody"},
                 {"ghost", "Could not locate Enemy Class - Enemy Ship Purchase Class Name: No Such Hull"}};
    for (const Case& c : cases) {
        errors.clear();
        TMap_Ship_Request request;
        request.Enemy_Class_Name = c.name;
        // A failed request returns id 0 and adds exactly one message, with no earlier messages
        // left in the list.
        EXPECT_EQ(maker.Create_Enemy_Ship_For_Map(request, errors), 0);
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
    }
    // Neither failure leaves a half-made ship in the object list.
    EXPECT_EQ(world.List->Count(), 0);
}

TEST_F(Enemy_Ship_Maker, A_ship_is_placed_named_and_registered_as_a_site_when_it_has_one) {
    TMap_Ship_Request request;
    request.Map_Index = 3;
    request.Level = 2;
    request.Enemy_Class_Name = "oru trader";
    request.Name = "Trader One";
    request.Landing_Site_Name = "Trader Deck";
    request.X = 120, request.Y = 80, request.Z = 4;
    const std::uint16_t id = maker.Create_Enemy_Ship_For_Map(request, errors);
    ASSERT_GT(id, 0);
    const auto& ship = dynamic_cast<const TShip&>(*world.List->Find_By_ID(id));
    EXPECT_EQ(ship.Object_Name(), "Trader One");
    EXPECT_EQ(ship.Fields().Level, 2);
    EXPECT_EQ(ship.Position().x, 120.0f);
    EXPECT_FALSE(ship.Remove_Flag());
    // The site takes its map index from the request and its id from the new ship; the colony part
    // stays empty.
    EXPECT_EQ(sites.Sites, std::vector<std::string>{"3 " + std::to_string(id) + " [] Trader Deck"});

    // A launched fighter is temporary and no site.
    const std::uint16_t fighter =
        Create_Ship_Of_Enemy_Class(maker, "Skarn Needle", 1, "", "", 10, 10, 0, errors);
    ASSERT_GT(fighter, 0);
    EXPECT_TRUE(world.List->Find_By_ID(fighter)->Remove_Flag());
    EXPECT_EQ(world.List->Find_By_ID(fighter)->Object_Name(), "Skarn Needle");
    // The fighter had no landing site name, so the one site recorded is still the trader's.
    EXPECT_EQ(sites.Sites.size(), 1u);
}

}  // namespace
}  // namespace vantorex
