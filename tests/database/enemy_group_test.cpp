/*
 * Checks how enemy group records are read from a small data file written to a temporary folder.
 * The records are loaded either into the global `Enemy_Groups` set or into a set the test
 * supplies, and the test checks the group fields, each member's fields and the errors reported.
 * The fixture sends reports to a collecting reporter for the whole test and empties the global set
 * afterwards, so one test's load cannot change the counts seen by the next.
 */
#include "database/enemy_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"

namespace vantorex {
namespace {

// Wraps record text in the header, `*BEGIN*` marker, two blank lines and `*END*` marker used by
// every file in these tests; records inside are separated by a blank line.
std::string Data_File(const std::string& records) { return "Groups\n*BEGIN*\n\n\n" + records + "*END*\n"; }

class Enemy_Group_Test : public ::testing::Test {
protected:
    // `Enemy_Groups` is global and outlives the test, so it must be emptied here for later tests
    // such as `LoaderFillsTheSetItIsGiven` to start from a count of 0.
    void TearDown() override { Clear_Enemy_Groups(); }

    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    // Declared after `reporter` so it is built after it and destroyed before it, routing reports
    // into `reporter` only while both exist.
    TScoped_Error_Reporter scope{reporter};
};

TEST_F(Enemy_Group_Test, ReadsGroupsWithTheirMembers) {
    const std::string path = folder.Write(
        "Groups.txt", Data_File("Group Name := Raider Pack\nFollow Distance := 300\nRace Group := Pirates\n"
                                "Leader Name := Raider Leader\nNumber In Group := 2\n"
                                "Group Enemy 1 Class Name := Raider Leader\nGroup Enemy 1 Is Leader := yes\n"
                                "Group Enemy 1 Ship Level Plus := 2\nGroup Enemy 1 Number of Modifiers := 2\n"
                                "Group Enemy 1 Modifier 1 Type := Veteran\nGroup Enemy 1 Modifier 2 Type := Shielded\n"
                                "Group Enemy 2 Class Name := Raider\nGroup Enemy 2 Is Leader := false\n"
                                "Group Enemy 2 Ship Level Plus := 0\nGroup Enemy 2 Number of Modifiers := 0\n"
                                "\nGroup Name := Lone\nFollow Distance := 0\nRace Group := Pirates\n"
                                "Leader Name := \nNumber In Group := 0\n"));
    // The streamed message is built only when the assertion fails, so `at(0)` runs only when there
    // is an error to show.
    ASSERT_TRUE(Load_Enemy_Groups(path)) << reporter.Error_Lists().at(0).Lines.at(0);
    ASSERT_EQ(Enemy_Groups.Count(), 2);
    // Sets are indexed from 1, so `At(1)` is the first record in the file.
    const auto& pack = Enemy_Groups.At(1);
    EXPECT_EQ(pack.Group_Name, "Raider Pack");
    EXPECT_EQ(pack.Follow_Distance, 300);
    EXPECT_EQ(pack.Race_Group, "Pirates");
    EXPECT_EQ(pack.Leader_Name, "Raider Leader");
    ASSERT_EQ(pack.Number_In_Group, 2);
    ASSERT_EQ(pack.Group_Enemies.Count(), 2);
    const auto& leader = pack.Group_Enemies.At(1);
    EXPECT_EQ(leader.Class_Name, "Raider Leader");
    EXPECT_TRUE(leader.Is_Leader);
    EXPECT_EQ(leader.Ship_Level_Plus, 2);
    // A `Number of Modifiers` of 2 reads `Modifier 1 Type` and `Modifier 2 Type`, kept in that
    // order.
    EXPECT_EQ(leader.Modifier_Types, (std::vector<std::string>{"Veteran", "Shielded"}));
    EXPECT_FALSE(pack.Group_Enemies.At(2).Is_Leader);
    // `Number In Group` of 0 reads no member fields, and the empty `Leader Name` value did not
    // make the load fail.
    EXPECT_EQ(Enemy_Groups.At(2).Group_Enemies.Count(), 0);
}

TEST_F(Enemy_Group_Test, MemberWithoutIsLeaderIsReportedAndNotTheLeader) {
    const std::string path = folder.Write(
        "Groups.txt", Data_File("Group Name := Pair\nFollow Distance := 100\nRace Group := Pirates\n"
                                "Leader Name := Raider\nNumber In Group := 1\nGroup Enemy 1 Class Name := Raider\n"
                                "Group Enemy 1 Ship Level Plus := 1\nGroup Enemy 1 Number of Modifiers := 1\n"));
    // The load reports failure, yet the record is still stored with whatever fields were found.
    EXPECT_FALSE(Load_Enemy_Groups(path));
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Enemy Groups Data File Errors: ");
    // Errors follow read order: `Is Leader` is looked for before the modifier types, and each
    // quotes the group's name.
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              (std::vector<std::string>{"Could not find field \"Group Enemy 1 Is Leader\" in record \"Pair\".",
                                        "Could not find field \"Group Enemy 1 Modifier 1 Type\" in record \"Pair\"."}));
    const auto& member = Enemy_Groups.At(1).Group_Enemies.At(1);
    // A missing `Is Leader` leaves the default of false, and the missing modifier type adds
    // nothing to the list, while `Ship Level Plus` is still read.
    EXPECT_FALSE(member.Is_Leader);
    EXPECT_TRUE(member.Modifier_Types.empty());
    EXPECT_EQ(member.Ship_Level_Plus, 1);
}

TEST_F(Enemy_Group_Test, LoaderFillsTheSetItIsGiven) {
    const std::string path = folder.Write(
        "Groups.txt", Data_File("Group Name := Lone\nFollow Distance := 0\nRace Group := X\nLeader Name := Y\n"
                                "Number In Group := 0\n"));
    TDefinition_Set<TCampaign_Enemy_Group> own;
    // A loader built directly writes into `own`; the global set stays at 0 because nothing here
    // touches it and `TearDown` cleared it.
    TCampaign_Enemy_Group_Data_File_Loader loader(path, own);
    loader.Load_File();
    EXPECT_EQ(own.Count(), 1);
    EXPECT_EQ(Enemy_Groups.Count(), 0);
}

}  // namespace
}  // namespace vantorex
