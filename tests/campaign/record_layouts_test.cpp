// The campaign's saved records, field by field in the order their tables
// give: each record filled with a value of its own per field and its bytes
// compared with the layout written out from the table, which a
// write-read-write round trip cannot do. The layout's bytes are then read
// into a fresh record and written again, so a reader that puts a value in
// another field's place fails as well.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/campaign_events.h"
#include "campaign/character.h"
#include "campaign/high_scores.h"
#include "campaign/mission_log.h"
#include "campaign/specific_job.h"
#include "space/support/record_layout.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::Reader_Of;
using testing::TRecord_Layout;
using testing::Written_Bytes;

// The layout read into `fresh` to its very end, and written again.
template <class Record>
::testing::AssertionResult Reads_Back(const TRecord_Layout& layout, Record& fresh) {
    // The layout's own bytes are fed to the record's reader, so the reader is checked against the
    // table rather than against the record's writer.
    const std::vector<std::uint8_t> bytes = layout.Bytes();
    TValue_Reader reader = Reader_Of(bytes);
    fresh.Load_From_Stream(reader);
    // A reader that stops short of the last byte would otherwise pass whenever its writer agrees
    // with it; an unread tail fails here.
    if (!reader.At_End()) return ::testing::AssertionFailure() << "the record was not read to its end";
    // Writing the freshly read record and matching the layout again catches a reader that stores a
    // value in the wrong field, since that value then comes out in the wrong place.
    return layout.Matches(Written_Bytes([&](TValue_Writer& w) { fresh.Save_To_Stream(w); }));
}

// A one-parameter job, with every list holding exactly one entry, so each list's count and its
// single item both appear in the layout.
TEST(Campaign_Record_Layout, AcceptedJob) {
    // Every field gets its own value (70001 onward for Integer fields, 301 onward for Word fields,
    // distinct strings) so that two fields swapped by the writer give different bytes; equal
    // values would hide the swap.
    TSpecific_Job job;
    job.Job_Id = 70001;
    job.Offered_In_System = "Offered In";
    job.Job_Class_Index = 301;
    job.Site_Object_Id = 302;
    job.Site_Name = "Site Name";
    job.Site_Class_Name = "site class";
    job.Site_Centre_Name = "Centre Name";
    job.Site_Centre_Entry = 7;
    job.Site_Centre_Id = "centre id";
    job.Title = "Title";
    job.Body = "Body";
    job.Employer = "Employer";
    job.Job_Value = 70002;
    job.Job_Failure_Cost = 70003;
    job.Experience_Value = 70004;
    job.Experience_Failure_Cost = 70005;
    job.Duration = 303;
    job.Job_Name = "Job Name";
    job.Mission_Name = "Mission Name";
    job.Requirement_Order = "In Order";
    // Objective_Count is set to 1 to agree with the one-entry objective lists; the layout writes
    // it as its own Word before those lists.
    job.Objective_Count = 1;
    job.Objective_Types = {"enter system 1"};
    job.Objective_Param_1s = {"P1"};
    job.Objective_Param_2s = {"P2"};
    job.Objective_Mission_Descriptions = {"Mission"};
    job.Objective_Completed_Descriptions = {"Completed"};
    job.Objective_Failed_Descriptions = {"Failed"};
    job.Time_Expired_Message = "Expired";
    TJob_Parameter p;
    p.Kind = 4;
    p.Name = "Param Name";
    p.Value = "Param Value";
    p.Amount = 70006;
    p.Second_Value = "Second Value";
    p.Keywords = {"***SHIP_NAME***"};
    p.Keyword_Values = {"Fang"};
    // The record holds no count of its own for the parameters; the layout expects a "parameter
    // count" Word of 1 and then that parameter's fields inline, kind first.
    job.Parameters = {p};
    job.Portrait_Kind = 2;
    job.Portrait_Picture = "Picture";
    job.Portrait_Caption = "Caption";
    job.List_Display_Height = 304;
    job.Appearance_Max_Groups = 305;
    job.Appearance_Max_Groups_Increase = 306;
    // Chances, chance increases and repeats are number lists and the layout writes them as Words
    // lists, while the five appearance lists after them are string lists.
    job.Appearance_Chances.Add(51);
    job.Appearance_Chance_Increases.Add(52);
    job.Appearance_Repeats.Add(53);
    job.Appearance_Types = {"Param System"};
    job.Appearance_Vars = {"Var"};
    job.Appearance_Group_Names = {"Group"};
    job.Appearance_Specific_Names = {"Specific Name"};
    job.Appearance_Specific_Systems = {"Specific System"};
    job.Mission_Number = 307;

    TRecord_Layout layout;
    // The entry kind fixes each value's encoding: site centre entry 7 is a Byte, job class index
    // 301 a Word and job value 70002 an Integer, so a writer that uses the wrong width for one
    // field shifts every byte after it.
    layout
                                      .Integer("job id", 70001)
                                      .String("offered in system", "Offered In")
                                      .Word("job class index", 301)
                                      .Word("site object id", 302)
                                      .String("site name", "Site Name")
                                      .String("site class name", "site class")
                                      .String("site centre name", "Centre Name")
                                      .Byte("site centre entry", 7)
                                      .String("site centre id", "centre id")
                                      .String("title", "Title")
                                      .String("body", "Body")
                                      .String("employer", "Employer")
                                      .Integer("job value", 70002)
                                      .Integer("job failure cost", 70003)
                                      .Integer("experience value", 70004)
                                      .Integer("experience failure cost", 70005)
                                      .Word("duration", 303)
                                      .String("job name", "Job Name")
                                      .String("mission name", "Mission Name")
                                      .String("requirement order", "In Order")
                                      .Word("objective count", 1)
                                      .Strings("objective types", {"enter system 1"})
                                      .Strings("objective param 1s", {"P1"})
                                      .Strings("objective param 2s", {"P2"})
                                      .Strings("objective mission descriptions", {"Mission"})
                                      .Strings("objective completed descriptions", {"Completed"})
                                      .Strings("objective failed descriptions", {"Failed"})
                                      .String("time expired message", "Expired")
                                      .Word("parameter count", 1)
                                      .Byte("parameter kind", 4)
                                      .String("parameter name", "Param Name")
                                      .String("parameter value", "Param Value")
                                      .Integer("parameter amount", 70006)
                                      .String("parameter second value", "Second Value")
                                      .Strings("parameter keywords", {"***SHIP_NAME***"})
                                      .Strings("parameter keyword values", {"Fang"})
                                      .Byte("portrait kind", 2)
                                      .String("portrait picture", "Picture")
                                      .String("portrait caption", "Caption")
                                      .Word("list display height", 304)
                                      .Word("max groups", 305)
                                      .Word("max groups increase", 306)
                                      .Words("appearance chances", {51})
                                      .Words("appearance chance increases", {52})
                                      .Words("appearance repeats", {53})
                                      .Strings("appearance types", {"Param System"})
                                      .Strings("appearance vars", {"Var"})
                                      .Strings("appearance group names", {"Group"})
                                      .Strings("appearance specific names", {"Specific Name"})
                                      .Strings("appearance specific systems", {"Specific System"})
                                      .Word("mission number", 307);
    // Matches compares the writer's bytes with the layout entry by entry; the fresh record then
    // proves the reader against the same bytes.
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { job.Save_To_Stream(w); })));
    TSpecific_Job read;
    EXPECT_TRUE(Reads_Back(layout, read));
}

// A character with every scalar, every rating array, both number lists, both string lists and all
// twenty race hostilities set, so no field is written as a default.
TEST(Campaign_Record_Layout, Character) {
    TCharacter c;
    c.Name = "Ada Varn";
    c.Level = 301;
    c.Credits = 70001;
    c.Experience = 70002;
    c.Unspent_Command_Points = 302;
    c.New_Mission_Flag = true;
    c.Command_Points_Per_Level = 303;
    c.Starting_Credits = 70003;
    // The three rating arrays share one index; index 0 gives 1.5, 20.25 and 40.75 and index 6
    // gives 7.5, 26.25 and 46.75, and the layout below expects exactly seven of each.
    for (std::size_t i = 0; i < c.Ratings.size(); ++i) {
        c.Ratings[i] = 1.5 + static_cast<double>(i);
        c.Rating_Steps[i] = 20.25 + static_cast<double>(i);
        c.Rating_Maxima[i] = 40.75 + static_cast<double>(i);
    }
    c.Experience_Added_Past_Last_Level = 70004;
    c.Experience_Table.Add(100);
    c.Experience_Table.Add(250);
    c.Completed_Job_Names = {"courier"};
    c.Completed_Job_Counts.Add(3);
    c.Paid_Sites = {"alder town"};
    // Hostility of index r is 0.5 times (r + 1): 0.5 for the first race up to 10.0 for the
    // twentieth, matching the twenty floats the layout lists.
    for (std::size_t r = 0; r < c.Race_Hostility.size(); ++r) c.Race_Hostility[r] = 0.5 * static_cast<double>(r + 1);

    TRecord_Layout layout;
    // New_Mission_Flag sits between two Word fields as a Bool, so a writer that widens or drops it
    // shifts the command points per level.
    layout.String("name", "Ada Varn")
        .Word("level", 301)
        .Integer("credits", 70001)
        .Integer("experience", 70002)
        .Word("unspent command points", 302)
        .Bool("new-mission flag", true)
        .Word("command points per level", 303)
        .Integer("starting credits", 70003);
    // The arrays are written one after another in full, all seven ratings, then all seven steps,
    // then all seven maxima, not interleaved index by index.
    for (int i = 0; i < 7; ++i) layout.Float("rating " + std::to_string(i + 1), 1.5 + i);
    for (int i = 0; i < 7; ++i) layout.Float("rating step " + std::to_string(i + 1), 20.25 + i);
    for (int i = 0; i < 7; ++i) layout.Float("rating maximum " + std::to_string(i + 1), 40.75 + i);
    // The experience table is written as Integers and the completed job counts as Words, so the
    // two number lists differ in width.
    layout.Integer("experience added past the last level", 70004)
        .Integers("experience table", {100, 250})
        .Strings("completed job names", {"courier"})
        .Words("completed job counts", {3})
        .Strings("paid sites", {"alder town"});
    // Twenty hostility floats, race 1 to race 20, are written last, after the paid sites.
    for (int r = 1; r <= 20; ++r) layout.Float("hostility of race " + std::to_string(r), 0.5 * r);
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { c.Save_To_Stream(w); })));
    TCharacter read;
    EXPECT_TRUE(Reads_Back(layout, read));
}

// The missions section: the count, each mission, then the next mission
// number.
TEST(Campaign_Record_Layout, MissionsSection) {
    // The second mission leaves Visible, Failed, Game_Over and its steps unset, and the layout
    // writes them as false and an empty list, so those unset values are checked too.
    TCampaign_Missions_List missions;
    TCampaign_Mission first;
    first.Name = "Mission 1";
    first.Displayed_Name = "First Light";
    first.Visible = true;
    first.Completed = false;
    first.Failed = true;
    first.Experience_For_Completion = 70001;
    first.Game_Over = true;
    first.Description_Step_Index = 302;
    first.Description_Steps = {"Step one", "Step two"};
    TCampaign_Mission second;
    second.Name = "Mission 2";
    second.Displayed_Name = "Second";
    second.Completed = true;
    second.Experience_For_Completion = 70002;
    second.Description_Step_Index = 303;
    missions.Add_Mission_Copy(first, nullptr);
    missions.Add_Mission_Copy(second, nullptr);
    // The next mission number is read from the list after both adds, so the test does not fix how
    // adding a mission moves it.
    const std::int32_t next = missions.Next_Mission_Number();

    TRecord_Layout layout;
    // Each mission is written whole before the next one starts, and its description steps are a
    // string list, so mission 2's empty list still takes its place as an empty Strings entry.
    layout.Word("mission count", 2)
        .String("name 1", "Mission 1")
        .String("displayed name 1", "First Light")
        .Bool("visible 1", true)
        .Bool("completed 1", false)
        .Bool("failed 1", true)
        .Integer("experience for completion 1", 70001)
        .Bool("game over 1", true)
        .Word("description step index 1", 302)
        .Strings("description steps 1", {"Step one", "Step two"})
        .String("name 2", "Mission 2")
        .String("displayed name 2", "Second")
        .Bool("visible 2", false)
        .Bool("completed 2", true)
        .Bool("failed 2", false)
        .Integer("experience for completion 2", 70002)
        .Bool("game over 2", false)
        .Word("description step index 2", 303)
        .Strings("description steps 2", {})
        .Integer("next mission number", next);
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { missions.Save_To_Stream(w); })));
    TCampaign_Missions_List read;
    EXPECT_TRUE(Reads_Back(layout, read));
}

// The events section: the count, each event with its triggers and results,
// the queue, the events to delete, the next event number and group id.
TEST(Campaign_Record_Layout, EventsSection) {
    // One event with one trigger and two results, the second result given only two parameters.
    TCampaign_Events_List events;
    TCampaign_Event e;
    e.Name = "Event 7";
    e.Group_Id = 301;
    e.Enabled = true;
    e.Permanent = false;
    e.Map = "Alder";
    e.Conditional = "and";
    e.Add_Trigger(12, "t1", "t2", "t3", "t4");
    e.Add_Result(19, "r1", "r2", "r3", "r4");
    // A result given two parameters is still written with all four: the layout expects empty
    // strings for param 3 and param 4.
    e.Add_Result(4, "caption", "text");
    events.Add_Event_Copy(e);
    // The next event number and next group id are read from the list after the add, so the test
    // does not fix how adding an event moves them.
    const std::int32_t next_event = events.Next_Event_Number();
    const std::int32_t next_group = events.Next_Group_Id();

    TRecord_Layout layout;
    // Each trigger and result is written as a Byte type followed by its four parameter strings;
    // the trigger count and result count are Words ahead of them.
    layout.Word("event count", 1)
        .String("name", "Event 7")
        .Word("group id", 301)
        .Bool("enabled", true)
        .Bool("permanent", false)
        .String("map", "Alder")
        .String("conditional", "and")
        .Word("trigger count", 1)
        .Byte("trigger type", 12)
        .String("trigger param 1", "t1")
        .String("trigger param 2", "t2")
        .String("trigger param 3", "t3")
        .String("trigger param 4", "t4")
        .Word("result count", 2)
        .Byte("result 1 type", 19)
        .String("result 1 param 1", "r1")
        .String("result 1 param 2", "r2")
        .String("result 1 param 3", "r3")
        .String("result 1 param 4", "r4")
        .Byte("result 2 type", 4)
        .String("result 2 param 1", "caption")
        .String("result 2 param 2", "text")
        .String("result 2 param 3", "")
        .String("result 2 param 4", "")
        .Strings("queue", {})
        .Strings("to delete", {})
        .Integer("next event number", next_event)
        .Integer("next group id", next_group);
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { events.Save_To_Stream(w); })));
    TCampaign_Events_List read;
    EXPECT_TRUE(Reads_Back(layout, read));
}

// The rank is written last, as the entry the layout calls "last text"; level is a Word and
// experience an Integer between the strings.
TEST(Campaign_Record_Layout, HighScoreEntry) {
    THigh_Score entry;
    entry.Captain_Name = "Ada Varn";
    entry.Ship_Name = "Salt and Iron";
    entry.Campaign_Name = "The Veyra Reach";
    entry.Level = 301;
    entry.Experience = 70001;
    entry.Rank = "Lieutenant (Grade 2)";
    TRecord_Layout layout;
    layout.String("captain name", "Ada Varn")
        .String("ship name", "Salt and Iron")
        .String("campaign name", "The Veyra Reach")
        .Word("level", 301)
        .Integer("experience", 70001)
        .String("last text", "Lieutenant (Grade 2)");
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { entry.Save_To_Stream(w); })));
    THigh_Score read;
    EXPECT_TRUE(Reads_Back(layout, read));
}

}  // namespace
}  // namespace vantorex
