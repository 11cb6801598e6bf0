/*
 * Checks how event class records are read: a header of scalar fields, then counted triggers and
 * results whose type names become enum values and decide how many `Param` fields are read for each
 * entry. Most tests go through `Load`, which writes a file to a temporary folder, runs a loader
 * into a fresh set and copies out its errors and load notes, so no error reporter is needed.
 * Together they check defaults for missing fields, error wording and record naming, out-of-range
 * exceptions from the accessors, and load notes. The last test uses the global
 * `Load_Event_Classes` with a collecting reporter to check that a load replaces the set, including
 * on a missing file.
 */
#include "database/event_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/enumerations.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"

namespace vantorex {
namespace {

// Frames records under an `Events` header with the `*BEGIN*`/`*END*` markers and two blank lines.
std::string Data(const std::string& records) { return "Events\n*BEGIN*\n\n\n" + records + "*END*\n"; }

// Five lines that follow `Event Name` in a full record; leaving the name out of this block lets a
// test omit it.
const std::string kHeader =
    "Event Group ID := 4\n"
    "Event Enabled := true\n"
    "Event Permanent := yes\n"
    "Event Triggered Only On Map := Sol\n"
    "Trigger Conditionals := 1 and 2\n";

// Holds what one load produced, by value, so it stays valid after the temporary folder is gone.
struct Loaded {
    TDefinition_Set<TEvent_Class> events;
    std::vector<std::string> errors;
    std::vector<TLoad_Note> notes;
};

// The file lives only as long as `folder`, so everything needed is copied into `loaded` before
// returning.
Loaded Load(const std::string& records) {
    test::Temp_Folder folder;
    Loaded loaded;
    // The loader is handed `loaded.events`, so the parsed records land directly in the returned
    // struct.
    TEvent_Class_Data_File_Loader loader(folder.Write("events.txt", Data(records)), loaded.events);
    loader.Load_File();
    // Errors come from the loader's own list, since no reporter is installed in these tests.
    loaded.errors = loader.Get_Error_List();
    loaded.notes = loader.Get_Load_Notes();
    return loaded;
}

TEST(Event_Classes, ReadsEveryFieldWithParametersByType) {
    const auto loaded = Load("Event Name := Raider Down\n" + kHeader +
                             "Number of Triggers := 2\n"
                             "Trigger 1 Type := Ship Killed\n"
                             "Trigger 1 Param 1 := Red Fang\n"
                             "Trigger 2 Type := Player Enters Site Center\n"
                             "Trigger 2 Param 1 := a\n"
                             "Trigger 2 Param 2 := b\n"
                             "Trigger 2 Param 3 := c\n"
                             "Number of Results := 2\n"
                             "Result 1 Type := Display Site Text\n"
                             "Result 1 Param 1 := x\n"
                             "Result 1 Param 2 := y\n"
                             "Result 1 Param 3 := z\n"
                             "Result 2 Type := End Game\n");
    // `front()` is reached only when the expectation fails, so the list is then non-empty.
    EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    ASSERT_EQ(loaded.events.Count(), 1);
    const TEvent_Class& event = loaded.events[1];
    EXPECT_EQ(event.Name, "Raider Down");
    EXPECT_EQ(event.Group_ID, 4);
    EXPECT_TRUE(event.Enabled);
    EXPECT_TRUE(event.Permanent);
    EXPECT_EQ(event.Triggered_Only_On_Map, "Sol");
    EXPECT_EQ(event.Trigger_Conditionals, "1 and 2");
    ASSERT_EQ(event.Trigger_Count(), 2);
    // Types are stored as the int value of the enum matched from the type name.
    EXPECT_EQ(event.Trigger(1).Type, static_cast<int>(Event_Trigger_Type::Ship_Killed));
    EXPECT_EQ(event.Trigger(1).Param_1, "Red Fang");
    EXPECT_EQ(event.Trigger(2).Type, static_cast<int>(Event_Trigger_Type::Player_Enters_Site_Center));
    // Player Enters Site Center reads three parameters, reachable by number through `Param`.
    EXPECT_EQ(event.Trigger(2).Param(3), "c");
    ASSERT_EQ(event.Result_Count(), 2);
    EXPECT_EQ(event.Result(1).Type, static_cast<int>(Event_Result_Type::Display_Site_Text));
    EXPECT_EQ(event.Result(1).Param_1 + event.Result(1).Param_2 + event.Result(1).Param_3, "xyz");
    // End Game takes no parameters, so none are given and none are reported.
    EXPECT_EQ(event.Result(2).Type, static_cast<int>(Event_Result_Type::End_Game));
    // The accessors accept 1 to the count (1 to 3 for `Param`) and throw `EListError` outside it,
    // including at 0.
    EXPECT_THROW(event.Trigger(3), EListError);
    EXPECT_THROW(event.Result(0), EListError);
    EXPECT_THROW(event.Trigger(1).Param(4), EListError);
}

TEST(Event_Classes, MissingFieldsKeepDefaultsAndAreReported) {
    const auto loaded = Load("Event Name := Bare\n");
    ASSERT_EQ(loaded.events.Count(), 1);
    const TEvent_Class& event = loaded.events[1];
    // Missing numbers default to 0, flags to false, and counts to 0, so no entries are read.
    EXPECT_EQ(event.Group_ID, 0);
    EXPECT_FALSE(event.Enabled);
    EXPECT_EQ(event.Trigger_Count(), 0);
    const std::vector<std::string> expected = {
        "Could not find field \"Event Group ID\" in record \"Bare\".",
        "Could not find field \"Event Enabled\" in record \"Bare\".",
        "Could not find field \"Event Permanent\" in record \"Bare\".",
        "Could not find field \"Event Triggered Only On Map\" in record \"Bare\".",
        "Could not find field \"Trigger Conditionals\" in record \"Bare\".",
        "Could not find field \"Number of Triggers\" in record \"Bare\".",
        "Could not find field \"Number of Results\" in record \"Bare\"."};
    // Errors follow field order; with both counts missing, no trigger or result fields are looked
    // for.
    EXPECT_EQ(loaded.errors, expected);
}

// An event without its name: the missing name is reported under the name of
// the event before it, and the event's other lines by its number, since its
// own (empty) name is then set.
TEST(Event_Classes, NamelessEventIsReportedUnderThePreviousNameThenByNumber) {
    // The second record repeats `kHeader` but has neither `Event Name` nor `Number of Results`;
    // the first record is complete and reports nothing.
    const auto loaded = Load("Event Name := Raider Down\n" + kHeader +
                             "Number of Triggers := 0\nNumber of Results := 0\n\n" + kHeader +
                             "Number of Triggers := 0\n");
    EXPECT_EQ(loaded.errors, (std::vector<std::string>{
                                 "Could not find field \"Event Name\" in record \"Raider Down\".",
                                 "Could not find field \"Number of Results\" in record 2.",
                             }));
}

TEST(Event_Classes, MissingOrUnknownTypeGivesTypeNone) {
    // The type is compared exactly: another letter case is unknown.
    const auto loaded = Load("Event Name := E\n" + kHeader +
                             "Number of Triggers := 2\n"
                             "Trigger 2 Type := ship killed\n"
                             "Number of Results := 0\n");
    // The missing type and the wrong-case type both fall back to 0.
    const TEvent_Class& event = loaded.events[1];
    ASSERT_EQ(event.Trigger_Count(), 2);
    EXPECT_EQ(event.Trigger(1).Type, 0);
    EXPECT_EQ(event.Trigger(2).Type, 0);
    const std::vector<std::string> expected = {"Could not find field \"Trigger 1 Type\" in record \"E\".",
                                               "Unknown value \"\" for Trigger 1 Type in record \"E\".",
                                               "Unknown value \"ship killed\" for Trigger 2 Type in record \"E\"."};
    // A missing `Type` is reported twice: once as not found, then as an empty value that matches
    // no type.
    EXPECT_EQ(loaded.errors, expected);
}

TEST(Event_Classes, ReadsOnlyTheParametersTheTypeTakes) {
    const auto loaded = Load("Event Name := E\n" + kHeader +
                             "Number of Triggers := 1\n"
                             "Trigger 1 Type := Job Any Completed Or Failed\n"
                             "Trigger 1 Param 1 := stray\n"
                             "Number of Results := 1\n"
                             "Result 1 Type := Display Text\n"
                             "Result 1 Param 1 := only one\n");
    const TEvent_Class& event = loaded.events[1];
    // Job Any Completed Or Failed reads no parameters, so the stray `Param 1` line is left unread.
    EXPECT_EQ(event.Trigger(1).Param_1, "");
    EXPECT_EQ(event.Result(1).Param_1, "only one");
    // Display Text reads two parameters, so only the missing second one is reported.
    const std::vector<std::string> expected = {"Could not find field \"Result 1 Param 2\" in record \"E\"."};
    EXPECT_EQ(loaded.errors, expected);
    // The stray parameter loads silently; the checker notes it.
    ASSERT_EQ(loaded.notes.size(), 1u);
    EXPECT_EQ(loaded.notes[0].Field, "Trigger 1 Param 1");
    EXPECT_EQ(loaded.notes[0].Line, 13);
}

TEST(Event_Classes, ZeroCountsReadNoEntries) {
    const auto loaded = Load("Event Name := E\n" + kHeader +
                             "Number of Triggers := 0\n"
                             "Trigger 1 Type := Ship Killed\n"
                             "Number of Results := 0\n");
    // A trigger line beyond a zero count is skipped without an error.
    EXPECT_TRUE(loaded.errors.empty());
    EXPECT_EQ(loaded.events[1].Trigger_Count(), 0);
    EXPECT_EQ(loaded.events[1].Result_Count(), 0);
}

TEST(Event_Classes, LoadReplacesTheSetAndReportsAMissingFile) {
    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    // The global loader reports through the installed reporter, which collects lists here.
    TScoped_Error_Reporter scope(reporter);
    const auto two = folder.Write("two.txt", Data("Event Name := A\n" + kHeader +
                                                  "Number of Triggers := 0\nNumber of Results := 0\n\n"
                                                  "Event Name := B\n" +
                                                  kHeader + "Number of Triggers := 0\nNumber of Results := 0\n"));
    ASSERT_TRUE(Load_Event_Classes(two));
    EXPECT_EQ(Event_Classes.Count(), 2);
    EXPECT_EQ(Event_Classes[2].Name, "B");
    // A clean load sends no error list.
    EXPECT_TRUE(reporter.Error_Lists().empty());

    // This path is built but never written, so the load cannot find it.
    const auto missing = (folder.Path() / "missing.txt").string();
    EXPECT_FALSE(Load_Event_Classes(missing));
    // The failed load still empties the set, dropping the two records loaded before.
    EXPECT_EQ(Event_Classes.Count(), 0);
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Event Class Data File Errors: ");
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              std::vector<std::string>{"Unable to load data file: \"" + missing + "\"."});
    // There is no fixture here, so the global set is cleared by hand.
    Clear_Event_Classes();
}

}  // namespace
}  // namespace vantorex
