/*
 * Checks that the mission data loader turns "Name := value" records into mission classes, and how
 * the global load, lookup and clear functions treat the shared set. Each test writes a file into a
 * temporary folder through Data, loads it with Load, and checks the set together with the loader's
 * error lines and load notes. Missions are numbered from 1 in file order. The last test uses the
 * global set under a scoped error reporter, and it clears that set before it ends.
 */
#include "database/mission_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"

namespace vantorex {
namespace {

std::string Data(const std::string& records) { return "Missions\r\n*BEGIN*\r\n\r\n\r\n" + records + "*END*\r\n"; }

// Holds every field of one mission except the description step count, which each test appends
// itself. "TRUE" and "false" sit beside the "no" and "yes" used below, so more than one spelling
// of a boolean is read.
const std::string kMain =
    "Name := Find The Relay\r\n"
    "Displayed Name := The Lost Relay\r\n"
    "Visible := TRUE\r\n"
    "Experience for Completion := 250\r\n"
    "Game Over := false\r\n";

// Holds everything one load produces, copied out of the loader so it can be checked after the
// loader is gone.
struct Loaded {
    TDefinition_Set<TMission_Class> missions;
    std::vector<std::string> errors;
    std::vector<TLoad_Note> notes;
};

// The loader fills loaded.missions in place during Load_File, and the error lines and notes are
// read from it only after that call returns.
Loaded Load(const std::string& records) {
    test::Temp_Folder folder;
    Loaded loaded;
    TMission_Class_Data_File_Loader loader(folder.Write("missions.txt", Data(records)), loaded.missions);
    loader.Load_File();
    loaded.errors = loader.Get_Error_List();
    loaded.notes = loader.Get_Load_Notes();
    return loaded;
}

// Two records separated by a blank line. The second one has a negative experience value and a step
// count of 0, which yields an empty step list.
TEST(Mission_Classes, ReadsEveryField) {
    const auto loaded = Load(kMain +
                             "Number of Description Steps := 2\r\n"
                             "Description Step 1 := Fly to Vesta.\r\n"
                             "Description Step 2 := Dock at the relay.\r\n\r\n"
                             "Name := Side\r\nDisplayed Name := Side Job\r\nVisible := no\r\n"
                             "Experience for Completion := -5\r\nGame Over := yes\r\n"
                             "Number of Description Steps := 0\r\n");
    EXPECT_TRUE(loaded.errors.empty());
    EXPECT_TRUE(loaded.notes.empty());
    ASSERT_EQ(loaded.missions.Count(), 2);
    // The set is indexed from 1 in file order, so the second record is missions[2].
    const TMission_Class& main = loaded.missions[1];
    EXPECT_EQ(main.Name, "Find The Relay");
    EXPECT_EQ(main.Displayed_Name, "The Lost Relay");
    EXPECT_TRUE(main.Visible);
    EXPECT_EQ(main.Experience_For_Completion, 250);
    EXPECT_FALSE(main.Game_Over);
    EXPECT_EQ(main.Description_Steps, (std::vector<std::string>{"Fly to Vesta.", "Dock at the relay."}));
    const TMission_Class& side = loaded.missions[2];
    EXPECT_FALSE(side.Visible);
    EXPECT_EQ(side.Experience_For_Completion, -5);
    EXPECT_TRUE(side.Game_Over);
    EXPECT_EQ(side.Description_Step_Count(), 0);
}

// The record announces three steps but gives only steps 1 and 3, so step 3 takes the second place
// in the list.
TEST(Mission_Classes, AMissingStepMovesTheLaterOnesUp) {
    const auto loaded = Load(kMain +
                             "Number of Description Steps := 3\r\n"
                             "Description Step 1 := one\r\n"
                             "Description Step 3 := three\r\n");
    const TMission_Class& mission = loaded.missions[1];
    EXPECT_EQ(mission.Description_Steps, (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(mission.Description_Step(2), "three");
    // Readers go by the list, never by the announced count.
    EXPECT_THROW(mission.Description_Step(3), EListError);
    EXPECT_EQ(loaded.errors,
              std::vector<std::string>{"Could not find field \"Description Step 2\" in record \"Find The Relay\"."});
    ASSERT_EQ(loaded.notes.size(), 1u);
    EXPECT_EQ(loaded.notes[0].Field, "Number of Description Steps");
    EXPECT_EQ(loaded.notes[0].Line, 10);
}

TEST(Mission_Classes, MissingCountReadsNoSteps) {
    // With no count field, no step is read, even though "Description Step 1" is in the record.
    const auto loaded = Load("Name := Bare\r\nDescription Step 1 := ignored\r\n");
    const TMission_Class& mission = loaded.missions[1];
    EXPECT_TRUE(mission.Description_Steps.empty());
    EXPECT_EQ(mission.Displayed_Name, "");
    EXPECT_EQ(mission.Experience_For_Completion, 0);
    // The five absent fields (Displayed Name, Visible, Experience for Completion, Game Over and
    // the count) give five error lines, and the count's line comes last.
    EXPECT_EQ(loaded.errors.size(), 5u);
    EXPECT_EQ(loaded.errors.back(), "Could not find field \"Number of Description Steps\" in record \"Bare\".");
}

// The global loader reports its error list to whatever reporter is in scope, so this test collects
// it instead of letting it go elsewhere. A name lookup ignores letter case and returns 0 when
// nothing matches.
TEST(Mission_Classes, LoadReplacesTheSetAndFindsByAnyCase) {
    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scope(reporter);
    ASSERT_TRUE(Load_Mission_Classes(folder.Write("a.txt", Data(kMain + "Number of Description Steps := 0\r\n"))));
    EXPECT_EQ(Find_Mission_Class_By_Name("find the RELAY"), 1);
    EXPECT_EQ(Find_Mission_Class_By_Name("Other"), 0);

    // A load with errors returns false yet still replaces the set. Only "Only" remains, and the
    // earlier mission can no longer be found.
    EXPECT_FALSE(Load_Mission_Classes(folder.Write("b.txt", Data("Name := Only\r\n"))));
    EXPECT_EQ(Mission_Classes.Count(), 1);
    EXPECT_EQ(Find_Mission_Class_By_Name("Find The Relay"), 0);
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Mission Class Data File Errors: ");
    // Empties the global set so later tests do not see these missions.
    Clear_Mission_Classes();
    EXPECT_EQ(Mission_Classes.Count(), 0);
}

}  // namespace
}  // namespace vantorex
