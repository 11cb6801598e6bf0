/*
 * Tests for loading the enemy appearance groups file. Record 1 of the file fills a global settings
 * object, and every later record becomes a group in a global set, starting at position 1. Each
 * group lists possible ships and possible groups. Missing fields are reported but keep their
 * defaults, and a group's repeat count is always 1. The loader class can also fill a set and
 * settings object supplied by the caller, which leaves the globals untouched. TearDown clears both
 * globals.
 */
#include "database/enemy_appearance_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"

namespace vantorex {
namespace {

// Unlike the display-texts helper, this adds no separators, so callers put the "\n" between
// records themselves.
std::string Data_File(const std::string& records) { return "Appearances\n*BEGIN*\n\n\n" + records + "*END*\n"; }

// Has no name field, so errors in it are reported by record number (see the missing-field test).
const char* const Settings_Record =
    "Chance for Enemy Ship Modifier Percent := 15\n"
    "Diff Level Incr Enemy Ship Mod Percent := 5\n";

const char* const Contested_Record =
    "Appearance Group Name := contested\n"
    "Number Of Possible Enemy Ships := 1\n"
    "Ship 1 Name := Raider\n"
    "Ship 1 Num Variations := 2\n"
    "Ship 1 Variation 1 Name := Raider Veteran\n"
    "Ship 1 Variation 2 Name := Raider Ace\n"
    "Ship 1 Ship Repeats := 3\n"
    "Ship 1 Minimum Level For Appearance := 2\n"
    "Ship 1 Chance := 60\n"
    "Ship 1 Inc Chance Per Difficulty := 10\n"
    "Number Of Possible Enemy Groups := 1\n"
    "Group 1 Name := Raider Pack\n"
    "Group 1 Num Variations := 0\n"
    "Group 1 Ship Repeats := 9\n"
    "Group 1 Minimum Level For Appearance := 4\n"
    "Group 1 Chance := 25\n"
    "Group 1 Inc Chance Per Difficulty := 50\n";

class Enemy_Appearance_Group_Test : public ::testing::Test {
protected:
    void TearDown() override { Clear_Enemy_Appearance_Groups(); }

    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scope{reporter};
};

// Two groups follow the settings record. The second has zero ships and zero groups, which checks
// that a group can be empty.
TEST_F(Enemy_Appearance_Group_Test, RecordOneIsTheSettingsAndGroupsFollowFromPositionOne) {
    const std::string path = folder.Write(
        "Appear.txt", Data_File(std::string(Settings_Record) + "\n" + Contested_Record +
                                "\nAppearance Group Name := quiet\nNumber Of Possible Enemy Ships := 0\n"
                                "Number Of Possible Enemy Groups := 0\n"));
    ASSERT_TRUE(Load_Enemy_Appearance_Groups(path));
    ASSERT_NE(Enemy_Appearance_Settings, nullptr);
    EXPECT_EQ(Enemy_Appearance_Settings->Chance_for_Enemy_Ship_Modifier_Percent, 15);
    EXPECT_EQ(Enemy_Appearance_Settings->Diff_Level_Incr_Enemy_Ship_Mod_Percent, 5);

    // Three records give two groups, because record 1 goes to the settings and not to the set.
    ASSERT_EQ(Enemy_Appearance_Groups.Count(), 2);
    const auto& contested = Enemy_Appearance_Groups.At(1);
    EXPECT_EQ(contested.Appearance_Group_Name, "contested");
    ASSERT_EQ(contested.Number_Of_Possible_Enemy_Ships, 1);
    const auto& ship = contested.Possible_Enemy_Ships.At(1);
    EXPECT_EQ(ship.Name, "Raider");
    // Variations are kept in file order, one per "Num Variations".
    EXPECT_EQ(ship.Variations, (std::vector<std::string>{"Raider Veteran", "Raider Ace"}));
    EXPECT_EQ(ship.Ship_Repeats, 3);
    EXPECT_EQ(ship.Minimum_Level_For_Appearance, 2);
    EXPECT_EQ(ship.Chance, 60);
    EXPECT_EQ(ship.Inc_Chance_Per_Difficulty, 10);
    ASSERT_EQ(contested.Number_Of_Possible_Enemy_Groups, 1);
    const auto& pack = contested.Possible_Enemy_Groups.At(1);
    EXPECT_EQ(pack.Name, "Raider Pack");
    // The file says 9, but the group's repeat count comes out as 1.
    EXPECT_EQ(pack.Ship_Repeats, 1) << "a group appears once per roll, whatever the file says";
    EXPECT_EQ(pack.Minimum_Level_For_Appearance, 4);
    EXPECT_EQ(pack.Chance, 25);
    EXPECT_EQ(pack.Inc_Chance_Per_Difficulty, 50);
    EXPECT_EQ(Enemy_Appearance_Groups.At(2).Appearance_Group_Name, "quiet");
}

TEST_F(Enemy_Appearance_Group_Test, OnlyTheSettingsRecordGivesSettingsAndNoGroups) {
    ASSERT_TRUE(Load_Enemy_Appearance_Groups(folder.Write("Appear.txt", Data_File(Settings_Record))));
    EXPECT_NE(Enemy_Appearance_Settings, nullptr);
    EXPECT_EQ(Enemy_Appearance_Groups.Count(), 0);

    Clear_Enemy_Appearance_Groups();
    // Clearing the groups also resets the settings pointer, so the two globals are emptied
    // together.
    EXPECT_EQ(Enemy_Appearance_Settings, nullptr);
}

TEST_F(Enemy_Appearance_Group_Test, MissingFieldsAreReportedAndDefaultsKept) {
    // The settings record lacks its chance field. Ship 1 declares one variation but gives no name
    // for it and has no repeat, level or chance fields. The group has no Ship Repeats line at all.
    const std::string path = folder.Write(
        "Appear.txt", Data_File("Diff Level Incr Enemy Ship Mod Percent := 5\n\n"
                                "Appearance Group Name := sparse\nNumber Of Possible Enemy Ships := 1\n"
                                "Ship 1 Name := Raider\nShip 1 Num Variations := 1\n"
                                "Number Of Possible Enemy Groups := 1\nGroup 1 Name := Pack\n"
                                "Group 1 Num Variations := 0\nGroup 1 Minimum Level For Appearance := 1\n"
                                "Group 1 Chance := 10\nGroup 1 Inc Chance Per Difficulty := 0\n"));
    EXPECT_FALSE(Load_Enemy_Appearance_Groups(path));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Enemy Appearance Groups Data File Errors: ");
    // Lines come in reading order. The settings record, which has no name, is cited as "record 1",
    // and the group is cited by its name. No line mentions "Group 1 Ship Repeats", so that field
    // is not treated as required.
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              (std::vector<std::string>{
                  "Could not find field \"Chance for Enemy Ship Modifier Percent\" in record 1.",
                  "Could not find field \"Ship 1 Variation 1 Name\" in record \"sparse\".",
                  "Could not find field \"Ship 1 Ship Repeats\" in record \"sparse\".",
                  "Could not find field \"Ship 1 Minimum Level For Appearance\" in record \"sparse\".",
                  "Could not find field \"Ship 1 Chance\" in record \"sparse\".",
                  "Could not find field \"Ship 1 Inc Chance Per Difficulty\" in record \"sparse\"."}));
    const auto& ship = Enemy_Appearance_Groups.At(1).Possible_Enemy_Ships.At(1);
    // The variation named in the count but absent from the file leaves no empty entry behind.
    EXPECT_TRUE(ship.Variations.empty());
    EXPECT_EQ(ship.Ship_Repeats, 0);
    EXPECT_EQ(ship.Chance, 0);
    // The group still gets a repeat count of 1 with the field absent.
    EXPECT_EQ(Enemy_Appearance_Groups.At(1).Possible_Enemy_Groups.At(1).Ship_Repeats, 1);
}

TEST_F(Enemy_Appearance_Group_Test, LoaderFillsTheSetAndSettingsItIsGiven) {
    const std::string path = folder.Write("Appear.txt", Data_File(std::string(Settings_Record) + "\n" + Contested_Record));
    TDefinition_Set<TCampaign_Enemy_Appearance_Group> groups;
    std::unique_ptr<TCampaign_Enemy_Appearance_Settings> settings;
    TCampaign_Enemy_Appearance_Group_Data_File_Loader loader(path, groups, settings);
    loader.Load_File();
    EXPECT_TRUE(loader.Get_Error_List().empty());
    EXPECT_EQ(groups.Count(), 1);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Chance_for_Enemy_Ship_Modifier_Percent, 15);
    EXPECT_EQ(Enemy_Appearance_Groups.Count(), 0);
    EXPECT_EQ(Enemy_Appearance_Settings, nullptr);
    // A group's repeat count in the file is pointed out to the checker.
    ASSERT_EQ(loader.Get_Load_Notes().size(), 1u);
    EXPECT_EQ(loader.Get_Load_Notes()[0].Field, "Group 1 Ship Repeats");
}

}  // namespace
}  // namespace vantorex
