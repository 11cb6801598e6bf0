/*
 * Checks the loader that reads a character class rules file into a TCharacter_Class. Each test
 * writes a one-record file to a temporary folder, gives its path and an empty unique_ptr to
 * TCharacter_Class_Data_File_Loader, calls Load_File, then inspects the filled rules, the error
 * list and the load notes. The last test uses the global Load_Character_Class instead, with a
 * scoped collecting reporter catching the error list a failed load sends. It shows that each load
 * builds fresh rules in Character_Class until Clear_Character_Class empties it.
 */
#include "database/character_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"

namespace vantorex {
namespace {

std::string Data(const std::string& record) { return "Rules\n*BEGIN*\n\n\n" + record + "*END*\n"; }

// Every field but the experience levels, each with a distinct value.
const std::string kRules =
    "Command Points Per Level := 3\n"
    "Starting Credits := 5000\n"
    "Base Attack Rating := 10\n"
    "Base Defense Rating := 11\n"
    "Base Negotiation := 12\n"
    "Base Hull Regeneration Rate Per Second := 0.1\n"
    "Base Armor Regeneration Rate Per Second := 0.2\n"
    "Base Shields Regeneration Rate Per Second := 0.3\n"
    "Base Energy Regeneration Rate Per Second := 0.4\n"
    "Attack Rating - X Per 1 Command Pt := 1.5\n"
    "Defense Rating - X Per 1 Command Pt := 2.5\n"
    "Negotiation - X Per 1 Command Pt := 3.5\n"
    "Hull Regen - X Per 1 Command Pt := 0.01\n"
    "Armor Regen - X Per 1 Command Pt := 0.02\n"
    "Shields Regen - X Per 1 Command Pt := 0.03\n"
    "Energy Regen - X Per 1 Command Pt := 0.04\n"
    "Maximum Attack Rating := 100\n"
    "Maximum Defense Rating := 101\n"
    "Maximum Negotiation := 102\n"
    "Maximum Hull Regen := 5.5\n"
    "Maximum Armor Regen := 6.5\n"
    "Maximum Shields Regen := 7.5\n"
    "Maximum Energy Regen := 8.5\n"
    "Experience Added Past Last Level := 2000\n";

TEST(Character_Class, ReadsEveryField) {
    test::Temp_Folder folder;
    std::unique_ptr<TCharacter_Class> rules;
    TCharacter_Class_Data_File_Loader loader(
        folder.Write("rules.txt", Data(kRules + "Number Of Experience Levels := 3\nExperience For Level 1 := 0\n"
                                                "Experience For Level 2 := 100\nExperience For Level 3 := 300\n")),
        rules);
    loader.Load_File();
    EXPECT_TRUE(loader.Get_Error_List().empty());
    ASSERT_TRUE(rules);
    const TCharacter_Class& r = *rules;
    EXPECT_EQ(r.Command_Points_Per_Level, 3);
    EXPECT_EQ(r.Starting_Credits, 5000);
    EXPECT_EQ(r.Base_Attack_Rating + r.Base_Defense_Rating + r.Base_Negotiation, 33);
    EXPECT_DOUBLE_EQ(r.Base_Hull_Regeneration_Rate_Per_Second, 0.1);
    EXPECT_DOUBLE_EQ(r.Base_Armor_Regeneration_Rate_Per_Second, 0.2);
    EXPECT_DOUBLE_EQ(r.Base_Shields_Regeneration_Rate_Per_Second, 0.3);
    EXPECT_DOUBLE_EQ(r.Base_Energy_Regeneration_Rate_Per_Second, 0.4);
    EXPECT_DOUBLE_EQ(r.Attack_Rating_Per_Command_Point, 1.5);
    EXPECT_DOUBLE_EQ(r.Defense_Rating_Per_Command_Point, 2.5);
    EXPECT_DOUBLE_EQ(r.Negotiation_Per_Command_Point, 3.5);
    EXPECT_DOUBLE_EQ(r.Hull_Regen_Per_Command_Point, 0.01);
    EXPECT_DOUBLE_EQ(r.Armor_Regen_Per_Command_Point, 0.02);
    EXPECT_DOUBLE_EQ(r.Shields_Regen_Per_Command_Point, 0.03);
    EXPECT_DOUBLE_EQ(r.Energy_Regen_Per_Command_Point, 0.04);
    EXPECT_EQ(r.Maximum_Attack_Rating, 100);
    EXPECT_EQ(r.Maximum_Defense_Rating, 101);
    EXPECT_EQ(r.Maximum_Negotiation, 102);
    EXPECT_DOUBLE_EQ(r.Maximum_Hull_Regen, 5.5);
    EXPECT_DOUBLE_EQ(r.Maximum_Armor_Regen, 6.5);
    EXPECT_DOUBLE_EQ(r.Maximum_Shields_Regen, 7.5);
    EXPECT_DOUBLE_EQ(r.Maximum_Energy_Regen, 8.5);
    EXPECT_EQ(r.Experience_Added_Past_Last_Level, 2000);
    // Level 3 holds 300, so Get_Item counts levels from 1.
    ASSERT_EQ(r.Experience_For_Level.Count(), 3);
    EXPECT_EQ(r.Experience_For_Level.Get_Item(3), 300);
}

TEST(Character_Class, AMissingLevelShortensTheList) {
    test::Temp_Folder folder;
    std::unique_ptr<TCharacter_Class> rules;
    TCharacter_Class_Data_File_Loader loader(
        folder.Write("rules.txt", Data(kRules + "Number Of Experience Levels := 3\nExperience For Level 1 := 0\n"
                                                "Experience For Level 3 := 300\n")),
        rules);
    loader.Load_File();
    // Level 2 is reported missing as a field of the record named "Record". Level 3's value is then
    // stored second rather than leaving a gap, so the list has two entries and index 3 is out of
    // range.
    EXPECT_EQ(loader.Get_Error_List(),
              std::vector<std::string>{"Could not find field \"Experience For Level 2\" in record \"Record\"."});
    ASSERT_EQ(rules->Experience_For_Level.Count(), 2);
    EXPECT_EQ(rules->Experience_For_Level.Get_Item(2), 300);
    EXPECT_THROW(rules->Experience_For_Level.Get_Item(3), EListError);
    ASSERT_EQ(loader.Get_Load_Notes().size(), 1u);
    EXPECT_EQ(loader.Get_Load_Notes()[0].Field, "Number Of Experience Levels");
    EXPECT_EQ(loader.Get_Load_Notes()[0].Line, 29);
}

TEST(Character_Class, MoreLevelsThanTheListHoldsStopTheLoad) {
    test::Temp_Folder folder;
    // One level more than a TLongintList can hold. Adding the last one fails, and the loader
    // reports that as its single "Unable to load data file" error, leaving fewer levels than
    // declared.
    const int levels = TLongintList::Largest_Capacity + 1;
    std::string record = kRules + "Number Of Experience Levels := " + std::to_string(levels) + "\n";
    for (int i = 1; i <= levels; ++i)
        record += "Experience For Level " + std::to_string(i) + " := " + std::to_string(i) + "\n";
    std::unique_ptr<TCharacter_Class> rules;
    TCharacter_Class_Data_File_Loader loader(folder.Write("rules.txt", Data(record)), rules);
    loader.Load_File();
    ASSERT_EQ(loader.Get_Error_List().size(), 1u);
    // rfind from position 0 checks only that the error starts with this text; the path after it is
    // not compared.
    EXPECT_EQ(loader.Get_Error_List()[0].rfind("Unable to load data file: \"", 0), 0u);
    EXPECT_LT(rules->Experience_For_Level.Count(), levels);
}

TEST(Character_Class, LoadingAgainReplacesTheRules) {
    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scope(reporter);
    ASSERT_TRUE(Load_Character_Class(
        folder.Write("a.txt", Data(kRules + "Number Of Experience Levels := 1\nExperience For Level 1 := 7\n"))));
    EXPECT_EQ(Character_Class->Starting_Credits, 5000);
    // This file has only the first field of kRules.
    const auto failed = folder.Write("b.txt", Data("Command Points Per Level := 9\n"));
    EXPECT_FALSE(Load_Character_Class(failed));
    ASSERT_TRUE(Character_Class);
    EXPECT_EQ(Character_Class->Command_Points_Per_Level, 9);
    // Starting_Credits drops from 5000 to 0, so the failed load replaced the earlier rules instead
    // of filling in over them.
    EXPECT_EQ(Character_Class->Starting_Credits, 0);
    EXPECT_EQ(Character_Class->Experience_For_Level.Count(), 0);
    EXPECT_EQ(Character_Class_File_Name, failed);  // noted whether or not the load succeeds
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Character Class Data File Errors: ");
    EXPECT_EQ(reporter.Error_Lists()[0].Lines.front(),
              "Could not find field \"Starting Credits\" in record \"Record\".");
    // The 23 missing kRules fields plus the missing level count give 24 lines.
    EXPECT_EQ(reporter.Error_Lists()[0].Lines.size(), 24u);
    Clear_Character_Class();
    EXPECT_FALSE(Character_Class);
}

}  // namespace
}  // namespace vantorex
