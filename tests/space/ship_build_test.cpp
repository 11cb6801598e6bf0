// Ships built from the sample campaign's hull classes: class values, slot
// layout, starting components, statistics, and the record of the result.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "database/comp_classes.h"
#include "database/comp_config_class.h"
#include "database/ship_classes.h"
#include "database/xfile_class.h"
#include "foundation/value_lists.h"
#include "foundation/value_stream.h"
#include "space/ship.h"
#include "space/ship_build.h"
#include "space/ship_component_list.h"
#include "space/space_object_kinds.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::Reader_Of;
using testing::TTest_World;
using testing::Written_Bytes;

std::string Sample_Path(const std::string& relative) {
    return (std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach" / relative).string();
}

const TShip_Build_Files kSample_Files{true, Sample_Path("Components.txt"), true, Sample_Path("SlotsPlayer.txt")};

const TClass_Starting_Player_Ship& Sample_Hull(const std::string& name) {
    EXPECT_TRUE(Load_Starting_Player_Ships(Sample_Path("ShipsStarting.txt")));
    for (int i = 1; i <= Starting_Player_Ships.Count(); ++i)
        if (const TClass_Starting_Player_Ship* hull = Starting_Player_Ships.Get(i))
            if (hull->Ship_Class_Name == name) return *hull;
    throw std::runtime_error("no hull " + name);
}

// Cells of the registry that hold a component.
int Components_Held(const TShip_Component_List& registry) {
    int held = 0;
    for (int id = 1; id <= registry.Get_Component_Count(); ++id)
        if (registry.Get_Ship_Component(id)) ++held;
    return held;
}

class Ship_Build : public ::testing::Test {
protected:
    Ship_Build() {
        world.Context.Components = &registry;
        world.Campaign.Races = {"Halden", "Oru", "Skarn"};
    }
    TTest_World world;
    TShip_Component_List registry;
};

TEST_F(Ship_Build, A_sample_hull_gives_its_values_layout_and_starting_components) {
    const TClass_Starting_Player_Ship& hull = Sample_Hull("Wayfarer Scout");
    TShip ship(&world.Context);
    ship.Fields().AI_Controlled = true;
    ship.Fields().AI_Script_Names = {"a", "b"};
    TWordList installed;
    Build_Ship_From_Class(hull, ship, kSample_Files, "Oru", &installed);

    const TShip_Fields& f = ship.Fields();
    EXPECT_FALSE(f.AI_Controlled);
    EXPECT_EQ(f.Level, 1);
    EXPECT_EQ(ship.Object_Name(), "Wayfarer Scout");
    EXPECT_EQ(f.Class_Texts[1], hull.Short_Description);
    EXPECT_EQ(f.Class_Texts[4], "Wayfarer Hull");
    EXPECT_EQ(f.Category, Ship_Category_Ship);
    EXPECT_EQ(f.Race_Name, "Oru");
    EXPECT_EQ(f.Race, 2);
    EXPECT_EQ(f.Response_Range, 20.0);
    EXPECT_EQ(f.AI_Script_Names[0], "");
    EXPECT_EQ(f.Speed_Cap, 0.9);
    EXPECT_EQ(f.Base_Turn_Rate, 0.09);
    EXPECT_EQ(f.Base_Max_Crew, 12);
    EXPECT_EQ(f.Sound_Names[1], "Engine Small");
    EXPECT_EQ(f.Viewing_Distances[2], 84);
    EXPECT_EQ(f.Base_Resistances[4], 5);

    ASSERT_EQ(ship.Slot_Count(), 15);
    EXPECT_EQ(f.Slot_Lists[1][2], "engine");
    EXPECT_EQ(f.Slot_Mounts[1], 2);
    EXPECT_EQ(f.Word_Lists[0][0], 3000);  // arc start of slot 1 in tenths of a degree

    // Eight starting components, each in the first free slot of its kind.
    ASSERT_EQ(installed.Count(), 8);
    ASSERT_EQ(f.Inventory.Get_Inventory_Count(), 8);
    EXPECT_EQ(Components_Held(registry), 8);
    const int expected_slots[] = {1, 2, 3, 4, 8, 12, 13, 14};
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(f.Inventory.Get_Inventory_Slot(r), expected_slots[r - 1]);
        EXPECT_EQ(f.Inventory.Get_Inventory_Component_ID(r), installed.Get_Item(r));
    }
    EXPECT_EQ(f.Inventory.Get_Record_Weapon_Bank(1), 1);  // a laser in a weapon slot
    EXPECT_EQ(f.Inventory.Get_Record_Weapon_Bank(3), 0);
    EXPECT_EQ(f.Inventory.Get_Record_Section(5), Inventory_Section_Armor);
    EXPECT_EQ(f.Inventory.Get_Record_Facing(3), 3);  // the drive faces the rear
    EXPECT_EQ(f.Inventory.Get_Record_Section(6), Inventory_Section_Hull);

    // Statistics follow, and the ship starts full.
    EXPECT_GT(f.Max_Speed, 0.0);
    EXPECT_LE(f.Max_Speed, 0.9);
    EXPECT_GT(f.Max_Hull, 0);
    EXPECT_GT(f.Max_Armor[0], 0);
    EXPECT_EQ(f.Crew, f.Max_Crew);
    EXPECT_EQ(f.Energy, f.Max_Energy);
    EXPECT_EQ(f.Shields[0], f.Max_Shields[0]);
    EXPECT_GT(f.Max_Shields[0], f.Base_Max_Shields[0]);

    // With its mesh class the built ship is fully equipped; it comes back
    // from its record whole.
    TClass_XFile_List meshes;
    ASSERT_TRUE(Load_XFile_Class_List(meshes, Sample_Path("XFiles.txt")));
    const TClass_XFile* mesh = Find_XFile_Class_By_Name(meshes, "Wayfarer Hull");
    ASSERT_NE(mesh, nullptr);
    Apply_XFile_Class_To_Object(ship, *mesh);
    EXPECT_EQ(ship.Get_XFile_Name(), mesh->XFile);
    EXPECT_EQ(ship.Get_Firing_Point_Count(), mesh->Number_Of_Firing_Points);
    const auto bytes = Written_Bytes([&](TValue_Writer& w) { ship.Save_To_Stream(w); });
    Register_Ship_Kind();
    const auto object = Create_Space_Object(4);
    TValue_Reader reader = Reader_Of(bytes);
    object->Load_From_Stream(reader);
    EXPECT_TRUE(reader.At_End());
    const auto& back = dynamic_cast<const TShip&>(*object);
    EXPECT_EQ(back.Fields(), f);
    EXPECT_EQ(back.Get_Firing_Point_Count(), ship.Get_Firing_Point_Count());
}

// A starting component used to stay in the registry, held by no ship, when
// its slot was not found: every build of that hull leaked one for the rest
// of the career and into every saved system.
TEST_F(Ship_Build, A_starting_component_without_a_free_slot_leaves_the_registry) {
    TClass_Starting_Player_Ship hull = Sample_Hull("Wayfarer Scout");
    // One at the front (its cell would sit among the installed ones) and
    // one at the end: no third light weapon slot, and no turret slot at all.
    hull.Starting_Component_Class_Names.insert(hull.Starting_Component_Class_Names.begin(), "Pulse Laser");
    hull.Starting_Component_Locations.insert(hull.Starting_Component_Locations.begin(), "turret");
    hull.Starting_Component_Class_Names.push_back("Pulse Laser");
    hull.Starting_Component_Locations.push_back("weapon (light)");
    TShip ship(&world.Context);
    TWordList installed;
    Build_Ship_From_Class(hull, ship, kSample_Files, "Halden", &installed);
    EXPECT_EQ(installed.Count(), 8);
    EXPECT_EQ(ship.Fields().Inventory.Get_Inventory_Count(), 8);
    EXPECT_EQ(Components_Held(registry), 8);
    EXPECT_EQ(registry.Get_Component_Count(), 8);  // the freed front cell was taken again
}

TEST_F(Ship_Build, Without_its_layout_file_a_ship_gets_no_slots_and_no_components) {
    const TClass_Starting_Player_Ship& hull = Sample_Hull("Wayfarer Scout");
    TShip_Build_Files files = kSample_Files;
    files.Slot_Layout_File = Sample_Path("NoSuchSlots.txt");
    TCollecting_Error_Reporter errors;
    TScoped_Error_Reporter scoped(errors);
    TShip ship(&world.Context);
    Build_Ship_From_Class(hull, ship, files, "Halden");
    EXPECT_EQ(ship.Slot_Count(), 0);
    EXPECT_EQ(ship.Fields().Inventory.Get_Inventory_Count(), 0);
    EXPECT_EQ(Components_Held(registry), 0);
    EXPECT_EQ(ship.Fields().Max_Speed, 0.0);  // no engine
    EXPECT_EQ(ship.Fields().Crew, 12.0);      // the class's crew alone
}

}  // namespace
}  // namespace vantorex
