// The event engine: which triggers match a firing, how conditionals join
// them, what every result does, the order of the one queue, and that no event
// runs away.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "campaign/campaign_events.h"
#include "event_stand_ins.h"
#include "foundation/game_error.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

using test::Event_World;

// Fills the four trigger parameters, leaving unused ones empty. An empty parameter means "any
// value" under the general matching rule.
TCampaign_Event_Trigger Trigger(std::uint8_t type, std::string p1 = {}, std::string p2 = {}, std::string p3 = {},
                                std::string p4 = {}) {
    TCampaign_Event_Trigger t;
    t.Type = type;
    t.Params = {std::move(p1), std::move(p2), std::move(p3), std::move(p4)};
    return t;
}

// A firing is an event type with up to four parameter strings, and it is matched against a
// trigger.
struct Firing {
    std::uint8_t type;
    std::string p[4];
};

// The optional setup lets a single case change the world before matching, for example to take the
// ship away.
struct Trigger_Case {
    const char* what;
    TCampaign_Event_Trigger trigger;
    Firing fired;
    bool matches;
    std::function<void(Event_World&)> setup = {};
};

TEST(Event_Triggers, EachTypeMatchesItsFiringOrTheStateNow) {
    // A time-step firing is reused for the status triggers, which ignore what was fired and read
    // the current state instead.
    const Firing time_step{18, {"243701"}};
    const std::vector<Trigger_Case> cases = {
        // The general rule: equal type, every non-empty parameter equal in any letter case.
        {"site in any system", Trigger(12, "", "Earth"), {12, {"Sol", "EARTH"}}, true},
        {"site in another system", Trigger(12, "Vega", "Earth"), {12, {"Sol", "Earth"}}, false},
        {"other type", Trigger(27, "Sol"), {12, {"Sol"}}, false},
        {"site centre, all three", Trigger(13, "guild", "Sol", "Earth"), {13, {"Guild", "sol", "earth"}}, true},
        {"site centre, one differs", Trigger(13, "guild", "Sol", "Mars"), {13, {"Guild", "Sol", "Earth"}}, false},
        {"job completed", Trigger(3, "Job 4"), {3, {"job 4"}}, true},
        {"any job, no parameters", Trigger(5), {5, {}}, true},
        {"mission completed", Trigger(7, "Rescue"), {7, {"Rescue"}}, true},
        {"mission failed, other mission", Trigger(8, "Rescue"), {8, {"Escort"}}, false},
        {"credits changed", Trigger(14), {14, {}}, true},
        {"ship killed", Trigger(15, "12"), {15, {"12"}}, true},
        {"time elapsed, that step", Trigger(18, "243701"), time_step, true},
        {"time elapsed, another step", Trigger(18, "243702"), time_step, false},
        {"enters system", Trigger(27, "Vega"), {27, {"vega"}}, true},
        {"leaves site", Trigger(28, "Sol", "Earth"), {28, {"Sol", "Earth"}}, true},
        // The distance rule replaces the general one.
        {"in range at the limit", Trigger(11, "Sol", "Beacon", "300"), {11, {"sol", "beacon", "300"}}, true},
        {"one past the limit", Trigger(11, "Sol", "Beacon", "300"), {11, {"Sol", "Beacon", "301"}}, false},
        {"range, other object", Trigger(11, "Sol", "Buoy", "300"), {11, {"Sol", "Beacon", "10"}}, false},
        {"range, no distance given", Trigger(11, "Sol", "Beacon"), {11, {"Sol", "Beacon", "10"}}, false},
        // Status triggers are judged on the state whatever was fired.
        {"mission complete", Trigger(19, "Done"), time_step, true},
        {"complete and failed: completed wins", Trigger(20, "Both"), time_step, false},
        {"mission failed", Trigger(20, "Lost"), time_step, true},
        {"invisible mission in progress", Trigger(21, "Hidden"), time_step, true},
        {"no such mission", Trigger(21, "Nowhere"), time_step, false},
        {"two tagged components aboard", Trigger(22, "7", "2"), time_step, true},
        {"three wanted", Trigger(22, "7", "3"), time_step, false},
        {"tagged, no ship", Trigger(22, "7", "1"), time_step, false, [](Event_World& w) { w.World.Ship = false; }},
        {"ten free slots", Trigger(23, "10"), time_step, true},
        {"eleven wanted", Trigger(23, "11"), time_step, false},
        {"cargo space, no ship", Trigger(23, "0"), time_step, false, [](Event_World& w) { w.World.Ship = false; }},
        {"no ship named 13", Trigger(24, "13"), time_step, true},
        {"ship 12 alive", Trigger(24, "12"), time_step, false},
        {"case-sensitive ship name", Trigger(24, "Red"), time_step, true},
        {"appearance 20 pending here", Trigger(24, "20"), time_step, false},
        {"500 credits held", Trigger(25, "500"), time_step, true},
        {"501 wanted", Trigger(25, "501"), time_step, false},
        {"jobs completed, any case", Trigger(26, "CARGO RUN", "2"), time_step, true},
        {"three jobs wanted", Trigger(26, "cargo run", "3"), time_step, false},
        {"date after", Trigger(29, "243700"), time_step, true},
        {"date not after itself", Trigger(29, "243701"), time_step, false},
        {"date before", Trigger(30, "243702"), time_step, true},
        {"bad number", Trigger(25, "lots"), time_step, false},
        {"status on another firing", Trigger(25, "500"), {27, {"Vega"}}, true},
        // Type 0 never matches, even fired by itself.
        {"none", Trigger(0), {0, {}}, false},
    };
    // Each case gets a fresh world, so one case's setup cannot leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Event_World w;
        // "Both" is completed and also failed, so it checks that completed takes precedence.
        // "Hidden" is added with its visible flag false.
        w.Add_Mission("Done").Completed = true;
        auto& both = w.Add_Mission("Both");
        both.Completed = both.Failed = true;
        w.Add_Mission("Lost").Failed = true;
        w.Add_Mission("Hidden", 0, false);
        // Event component 7 is aboard twice. Ships "12" and "red" are in the system, so trigger 24
        // compares names with case kept: "Red" is not present.
        w.World.Event_Components[7] = 2;
        w.World.Ships_In_System = {"12", "red"};
        w.Campaign.Current_Location.Map_Name = "Vega";
        // A pending appearance numbered 20 in the current system counts as ship "20" being
        // present, so "no ship named 20" fails.
        TEnemy_Specific_Appearance later;
        later.Map_Name = "Vega";
        later.Number = 20;
        later.Delay = 2;
        w.Campaign.Add_Enemy_Appearance(later);
        w.Character.Credits = 500;
        // Two completions under different letter cases add to one count of 2.
        w.Character.Count_Completed_Job("Cargo Run");
        w.Character.Count_Completed_Job("cargo run");
        // The dates are compared strictly: 243700 is before the current date, while 243701 is
        // neither before nor after it.
        w.Options.Stardate_Counter = 243701;
        if (c.setup) c.setup(w);
        // The firing's parameters are passed as the array of four, the same shape as the
        // trigger's.
        EXPECT_EQ(w.Events().Trigger_Matches(c.trigger, c.fired.type, c.fired.p), c.matches);
    }
}

TEST(Event_Triggers, TheConditionalJoinsTheTriggers) {
    struct Case {
        const char* conditional;
        // The non-matching triggers ask for Sol2 and Sol3, while the firing is Vega.
        int triggers;  // of three, how many match (none when the event has none)
        bool has_triggers;
        bool runs;
    };
    // Both "and" and "or" ignore letter case, and an empty conditional with three matches runs.
    // With no triggers, "and" and the empty conditional run, but "or" does not. An unknown word
    // such as "xor" never runs, even with every trigger matching.
    const Case cases[] = {
        {"or", 1, true, true},     {"OR", 0, true, false},   {"and", 3, true, true},
        {"And", 2, true, false},   {"", 3, true, true},      {"", 0, false, true},
        {"and", 0, false, true},   {"xor", 3, true, false},  {"or", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.conditional) + " with " + std::to_string(c.triggers));
        Event_World w;
        auto& event = w.Add_Event("E", c.conditional);
        if (c.has_triggers)
            for (int k = 1; k <= 3; ++k) event.Add_Trigger(27, k <= c.triggers ? "Vega" : "Sol" + std::to_string(k));
        event.Add_Result(4, "ran");
        // The display-text result adds a single "Caption|Body" line to Shown, so one line shows
        // that the event ran.
        w.Events().Event_Player_Enters_System("Vega");
        EXPECT_EQ(w.Messages.Shown.size(), c.runs ? 1u : 0u);
    }
}

// Each case runs one result and then checks it with its own lambda on the world.
struct Result_Case {
    const char* what;
    std::uint8_t type;
    std::array<std::string, 4> params;
    std::function<void(Event_World&)> check;
};

TEST(Event_Results, EachResultActsOnItsPart) {
    const std::vector<Result_Case> cases = {
        {"mission description", 1, {"Rescue", "2"},
         [](Event_World& w) { EXPECT_EQ(w.Campaign.Missions.Find_Mission("Rescue")->Get_Mission_Description(), "Second step"); }},
        {"site text", 3, {"Hello", "Guild", "Sol", "Earth"},
         [](Event_World& w) {
             std::vector<std::string> texts;
             w.Campaign.Take_Site_Texts(texts, "guild", "Sol", "Earth");
             EXPECT_EQ(texts, std::vector<std::string>{"Hello"});
         }},
        {"display text", 4, {"Caption", "Body"},
         [](Event_World& w) { EXPECT_EQ(w.Messages.Shown, std::vector<std::string>{"Caption|Body"}); }},
        {"event enable yes", 6, {"other", "YES"},
         [](Event_World& w) { EXPECT_TRUE(w.Events().Get_Event(w.Events().Find_Event("Other")).Enabled); }},
        {"event enable anything else disables", 6, {"Sleeper", "maybe"},
         [](Event_World& w) { EXPECT_FALSE(w.Events().Get_Event(w.Events().Find_Event("Sleeper")).Enabled); }},
        {"job completed counts and fires 5 then 3", 7, {"", "Cargo Run", "Job 4"},
         [](Event_World& w) {
             EXPECT_EQ(w.Character.Completed_Job_Count("cargo run"), 1);
             EXPECT_EQ(w.Messages.Shown, (std::vector<std::string>{"any job|", "job 4|"}));
         }},
        {"job failed fires 5 then 4", 8, {"", "", "Job 4"},
         [](Event_World& w) { EXPECT_EQ(w.Messages.Shown, (std::vector<std::string>{"any job|", "job 4 failed|"})); }},
        {"job execute", 9, {"Courier"}, [](Event_World& w) { EXPECT_EQ(w.Jobs.Executed, std::vector<std::string>{"Courier"}); }},
        {"mission completed pays and fires 7", 10, {"rescue"},
         [](Event_World& w) {
             EXPECT_EQ(w.Campaign.Missions.Mission_Status("Rescue"), Mission_Status_Code::Completed);
             EXPECT_EQ(w.Character.Level, 2);
             EXPECT_EQ(w.Messages.Shown, std::vector<std::string>{"rescued|"});
             EXPECT_EQ(w.Messages.Sounds, (std::vector<std::string>{"New Level", "Mission Completed"}));
         }},
        {"mission failed", 11, {"Rescue"},
         [](Event_World& w) {
             EXPECT_EQ(w.Campaign.Missions.Mission_Status("Rescue"), Mission_Status_Code::Failed);
             EXPECT_EQ(w.Messages.Sounds, std::vector<std::string>{"Mission Failed"});
         }},
        {"mission visible", 12, {"Secret", "true"},
         [](Event_World& w) {
             EXPECT_TRUE(w.Campaign.Missions.Find_Mission("Secret")->Visible);
             EXPECT_TRUE(w.Character.New_Mission_Flag);
             EXPECT_EQ(w.Messages.Sounds, std::vector<std::string>{"New Mission"});
         }},
        // A mission hidden again leaves the log quietly.
        {"mission hidden", 12, {"Rescue", "false"},
         [](Event_World& w) {
             ASSERT_NE(w.Campaign.Missions.Find_Mission("Rescue"), nullptr);
             EXPECT_FALSE(w.Campaign.Missions.Find_Mission("Rescue")->Visible);
             EXPECT_FALSE(w.Character.New_Mission_Flag);
             EXPECT_TRUE(w.Messages.Sounds.empty());
         }},
        {"galaxy system visible", 18, {"vega"},
         [](Event_World& w) { EXPECT_TRUE(w.Campaign.Galaxy_Map.Find_Quadrant_System("Vega")->Visible); }},
        {"credits up fire 14", 19, {"250"},
         [](Event_World& w) {
             EXPECT_EQ(w.Character.Credits, 750);
             EXPECT_EQ(w.Messages.Shown, std::vector<std::string>{"credits|"});
         }},
        {"credits down stop at 0", 19, {"-900"}, [](Event_World& w) { EXPECT_EQ(w.Character.Credits, 0); }},
        {"remove cargo", 20, {"7"}, [](Event_World& w) { EXPECT_EQ(w.World.Removed_Event_Ids, std::vector<std::int32_t>{7}); }},
        {"remove cargo, no ship", 20, {"7"},
         [](Event_World& w) { EXPECT_TRUE(w.World.Removed_Event_Ids.empty()); }},
        {"remove job", 21, {"4"}, [](Event_World& w) { EXPECT_EQ(w.Jobs.Removed, std::vector<std::int32_t>{4}); }},
        {"delete group marks", 22, {"77"},
         [](Event_World& w) {
             EXPECT_EQ(w.Events().To_Delete(), std::vector<std::string>{"Sleeper"});
             EXPECT_NE(w.Events().Find_Event("Sleeper"), 0);
         }},
        {"add cargo", 23, {"Ore", "2", "9"},
         [](Event_World& w) {
             ASSERT_EQ(w.World.Cargo.size(), 2u);
             EXPECT_EQ(w.World.Cargo[1].Event_ID, 9);
             EXPECT_TRUE(w.World.Pods.empty());
         }},
        {"add cargo, full hold drops pods", 23, {"Ore", "3", "9"},
         [](Event_World& w) {
             EXPECT_EQ(w.World.Cargo.size(), 1u);
             ASSERT_EQ(w.World.Pods.size(), 2u);
             EXPECT_EQ(w.World.Pods[0].Event_ID, 9);
         }},
        {"add cargo, no ship", 23, {"Ore", "1", "9"},
         [](Event_World& w) { EXPECT_TRUE(w.World.Cargo.empty() && w.World.Pods.empty()); }},
        {"add cargo, unknown class", 23, {"Gold", "1", "9"},
         [](Event_World& w) { EXPECT_TRUE(w.World.Cargo.empty() && w.World.Pods.empty()); }},
        {"add cargo, count past 16 bits", 23, {"Ore", "65536", "9"},
         [](Event_World& w) {
             EXPECT_TRUE(w.World.Cargo.empty());
             EXPECT_EQ(w.Messages.Log.size(), 1u);
         }},
        {"add cargo, event id past 16 bits", 23, {"Ore", "1", "70000"},
         [](Event_World& w) { EXPECT_TRUE(w.World.Cargo.empty()); }},
        {"add cargo, count 0", 23, {"Ore", "0", "9"}, [](Event_World& w) { EXPECT_TRUE(w.World.Cargo.empty()); }},
        {"race allies", 24, {"Vell", "Terran"}, [](Event_World& w) { EXPECT_TRUE(w.Campaign.Races_Are_Allies(2, 1)); }},
        {"enemy appearance group", 25, {"sol", "Pirates"},
         [](Event_World& w) { EXPECT_EQ(w.Campaign.Get_Campaign_Map(1)->Enemy_Appearance_Group, "Pirates"); }},
        {"map system type", 26, {"Sol", "Frontier"},
         [](Event_World& w) { EXPECT_EQ(w.Campaign.Get_Campaign_Map(1)->System_Type, "Frontier"); }},
        {"galaxy system type", 27, {"Vega", "Red"},
         [](Event_World& w) { EXPECT_EQ(w.Campaign.Galaxy_Map.Find_Quadrant_System("Vega")->System_Type, 3); }},
        {"galaxy link types", 28, {"Vega", "Green"},
         [](Event_World& w) { EXPECT_EQ(w.Campaign.Galaxy_Map.Find_Quadrant_System("Vega")->Link_Types.Get_Item(1), 2); }},
        {"next campaign", 29, {"Part Two"},
         [](Event_World& w) { EXPECT_EQ(w.Messages.Next_Campaigns, std::vector<std::string>{"Part Two"}); }},
        {"experience down keeps the level", 30, {"-50"},
         [](Event_World& w) {
             EXPECT_EQ(w.Character.Experience, 0);
             EXPECT_EQ(w.Character.Level, 1);
         }},
        {"experience up", 30, {"250"},
         [](Event_World& w) {
             EXPECT_EQ(w.Character.Level, 2);
             EXPECT_EQ(w.Character.Experience, 30);
         }},
        {"bad number logs and does nothing", 19, {"ten"},
         [](Event_World& w) {
             EXPECT_EQ(w.Character.Credits, 500);
             EXPECT_EQ(w.Messages.Log.size(), 1u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Event_World w;
        w.Character.Credits = 500;
        w.Character.Experience = 30;
        w.Add_Mission("Rescue", 300);
        w.Add_Mission("Secret", 0, false);
        w.Campaign.Races.Add_Race("Terran", "", "", "", 0);
        w.Campaign.Races.Add_Race("Vell", "", "", "", 0);
        w.Campaign.Rebuild_Race_Allies();
        auto sol = std::make_unique<TCampaign_Map>();
        sol->Name = "Sol";
        w.Campaign.Maps.Add(std::move(sol));
        TQuadrant_Map_System vega;
        vega.System_Id = 2;
        vega.Name = "Vega";
        vega.Linked_System_Ids.Add(1);
        vega.Link_Types.Add(1);
        w.Campaign.Galaxy_Map.Add_System(std::move(vega));
        w.World.Free_Slots = 1;
        // The ship is taken away for any case whose name contains "no ship".
        if (std::string(c.what).find("no ship") != std::string::npos) w.World.Ship = false;
        // Only the plain "add cargo" case has room for its whole load. The others keep 1 free
        // slot.
        if (c.type == 23 && std::string(c.what) == "add cargo") w.World.Free_Slots = 10;
        // Listeners that show what the result fired.
        w.Add_Event("Other").Enabled = false;
        w.Add_Event("Sleeper").Group_Id = 77;
        w.Events().Get_Event(w.Events().Find_Event("Sleeper")).Add_Trigger(0);
        // Each listener is permanent. It shows its own name when its type and parameter are fired,
        // which makes the chain of firings from a result visible.
        for (const auto& [name, type, param] :
             std::vector<std::tuple<std::string, std::uint8_t, std::string>>{{"any job", 5, ""},
                                                                            {"job 4", 3, "Job 4"},
                                                                            {"job 4 failed", 4, "Job 4"},
                                                                            {"rescued", 7, "Rescue"},
                                                                            {"credits", 14, ""}}) {
            auto& listener = w.Add_Event(name, "and", true);
            listener.Add_Trigger(type, param);
            listener.Add_Result(4, name);
        }
        TCampaign_Event_Result result;
        result.Type = c.type;
        result.Params = c.params;
        // Runner receives the case's result object directly, so all four parameters are kept.
        // Killing ship "runner" fires it.
        auto& runner = w.Add_Event("Runner");
        runner.Add_Trigger(15, "runner");
        runner.Results.push_back(result);
        w.Events().Event_Ship_Killed("runner");
        c.check(w);
    }
}

// Each of these result types must leave the saved campaign identical byte for byte, and must show,
// play, run or move nothing.
TEST(Event_Results, TheNoOpResultsChangeNothing) {
    for (const std::uint8_t type : {0, 2, 5, 13, 14, 15, 16, 17, 31, 255}) {
        SCOPED_TRACE(static_cast<int>(type));
        Event_World w;
        w.Character.Credits = 10;
        auto& event = w.Add_Event("E");
        event.Add_Result(type, "Sol", "1", "2", "3");
        TValue_Writer before;
        w.Campaign.Save_To_Stream(before);
        w.Events().Execute_Event_Result(event.Results[0]);
        TValue_Writer after;
        w.Campaign.Save_To_Stream(after);
        EXPECT_TRUE(std::ranges::equal(before.Bytes(), after.Bytes()));
        EXPECT_EQ(w.Character.Credits, 10);
        EXPECT_TRUE(w.Messages.Shown.empty() && w.Messages.Sounds.empty() && w.Jobs.Executed.empty() &&
                    w.World.Cargo.empty() && w.World.Removed_Event_Ids.empty());
    }
}

// A result's firing runs what it matched before the rest of the outer queue
// and before the outer event's later results.
TEST(Event_Queue, AResultsEventsRunBeforeTheRestOfTheQueue) {
    // A's credits result fires 14, so C and D run, in list order, before A2. B runs only after A
    // has finished. C's experience result adds a level-neutral 5 and shows nothing.
    Event_World w;
    auto& a = w.Add_Event("A");
    a.Add_Trigger(27, "Sol");
    a.Add_Result(4, "A1");
    a.Add_Result(19, "1");  // fires "Player Changes Credits"
    a.Add_Result(4, "A2");
    auto& b = w.Add_Event("B");
    b.Add_Trigger(27, "Sol");
    b.Add_Result(4, "B");
    auto& c = w.Add_Event("C");
    c.Add_Trigger(14);
    c.Add_Result(4, "C1");
    c.Add_Result(30, "5");
    auto& d = w.Add_Event("D");
    d.Add_Trigger(14);
    d.Add_Result(4, "D");
    w.Events().Event_Player_Enters_System("Sol");
    EXPECT_EQ(w.Messages.Shown, (std::vector<std::string>{"A1|", "C1|", "D|", "A2|", "B|"}));
    EXPECT_TRUE(w.Events().Queue().empty());
}

TEST(Event_Queue, ASavedQueueRunsAtTheNextFiring) {
    // The section as a saved game holds it: "Saved" waits in the queue twice.
    Event_World w;
    TCampaign_Event saved;
    saved.Name = "Saved";
    saved.Enabled = true;
    saved.Add_Trigger(15, "never");
    saved.Add_Result(4, "saved");
    TCampaign_Event now = saved;
    now.Name = "Now";
    now.Triggers[0] = Trigger(27, "Sol");
    now.Results[0].Params[0] = "now";
    TValue_Writer writer;
    Write_Word(writer, 2);
    saved.Save_To_Stream(writer);
    now.Save_To_Stream(writer);
    Write_Strings(writer, {"Saved", "Saved"});
    Write_Strings(writer, {});
    Write_Integer(writer, 1004);
    Write_Integer(writer, 1002);
    TValue_Reader reader(writer.Bytes());
    w.Events().Load_From_Stream(reader);
    EXPECT_EQ(w.Events().Queue().size(), 2u);
    EXPECT_EQ(w.Events().Next_Group_Id(), 1003);
    // The saved queue runs first, then what this firing matched; a
    // non-permanent event queued twice runs once.
    w.Events().Event_Player_Enters_System("Sol");
    EXPECT_EQ(w.Messages.Shown, (std::vector<std::string>{"saved|", "now|"}));
}

// Deleting group 1001 leaves Doomed running on the next firing. The time step then removes that
// group only, keeps group 1002 and empties the marks.
TEST(Event_Queue, GroupDeletionWaitsForTheNextTimeStep) {
    Event_World w;
    auto& doomed = w.Add_Event("Doomed", "and", true);
    doomed.Group_Id = 1001;
    doomed.Add_Trigger(27, "Sol");
    doomed.Add_Result(4, "still here");
    auto& keeper = w.Add_Event("Keeper", "and", true);
    keeper.Group_Id = 1002;
    auto& deleter = w.Add_Event("Deleter");
    deleter.Add_Trigger(15, "boss");
    deleter.Add_Result(22, "1001");
    w.Events().Event_Ship_Killed("boss");
    EXPECT_NE(w.Events().Find_Event("Doomed"), 0);
    w.Events().Event_Player_Enters_System("Sol");
    EXPECT_EQ(w.Messages.Shown.size(), 1u);
    w.Events().Event_Time_Elapsed(5);
    EXPECT_EQ(w.Events().Find_Event("Doomed"), 0);
    EXPECT_NE(w.Events().Find_Event("Keeper"), 0);
    EXPECT_TRUE(w.Events().To_Delete().empty());
}

// A permanent event whose own result keeps it matching: "while the player
// has credits, give credits". It runs once per firing and the firing ends.
TEST(Event_Runaway, APermanentCreditsLoopEnds) {
    Event_World w;
    auto& loop = w.Add_Event("Loop", "and", true);
    loop.Add_Trigger(25, "0");
    loop.Add_Result(19, "10");
    w.Events().Event_Player_Enters_System("Sol");
    EXPECT_EQ(w.Character.Credits, 10);
    EXPECT_TRUE(w.Events().Get_Event(1).Enabled);
    ASSERT_EQ(w.Messages.Log.size(), 1u);
    EXPECT_NE(w.Messages.Log[0].find("Loop"), std::string::npos);
    w.Events().Event_Player_Enters_System("Sol");
    EXPECT_EQ(w.Character.Credits, 20);
}

// Adding 1 credit fires 14, and Once then adds 10 twice, giving 21. It is disabled before its
// results run, so its own credit changes do not run it again and nothing is logged.
TEST(Event_Runaway, ANonPermanentEventIsDisabledBeforeItsResults) {
    Event_World w;
    auto& once = w.Add_Event("Once");
    once.Add_Trigger(14);
    once.Add_Result(19, "10");
    once.Add_Result(19, "10");
    w.Character.Add_Credits(1);
    EXPECT_EQ(w.Character.Credits, 21);
    EXPECT_FALSE(w.Events().Get_Event(1).Enabled);
    EXPECT_TRUE(w.Messages.Log.empty());
}

// Each link shows k and fails job k + 1, whose failure matches the next link's trigger 4. Only
// kMax_Event_Nesting links show text, and one log line says "nested".
TEST(Event_Runaway, NestingIsCapped) {
    // Event k waits for job k to fail and fails job k + 1: a chain deeper than the cap.
    Event_World w;
    const int chain = kMax_Event_Nesting + 4;
    for (int k = 1; k <= chain; ++k) {
        auto& e = w.Add_Event("Chain " + std::to_string(k));
        e.Add_Trigger(4, "job " + std::to_string(k));
        e.Add_Result(4, std::to_string(k));
        e.Add_Result(8, "", "", "job " + std::to_string(k + 1));
    }
    w.Events().Event_Job_Failed("job 1");
    EXPECT_EQ(w.Messages.Shown.size(), static_cast<std::size_t>(kMax_Event_Nesting));
    ASSERT_EQ(w.Messages.Log.size(), 1u);
    EXPECT_NE(w.Messages.Log[0].find("nested"), std::string::npos);
}

// The credits start at 0 and each run adds 1, so the final balance counts the runs. A second
// firing gets a fresh allowance and doubles the total.
TEST(Event_Runaway, RunsPerFiringAreCapped) {
    // Seven permanent events that each change the credits: every order of
    // them is a distinct chain, far more runs than one firing may take.
    Event_World w;
    for (int k = 1; k <= 7; ++k) {
        auto& e = w.Add_Event("Spender " + std::to_string(k), "and", true);
        e.Add_Trigger(14);
        e.Add_Result(19, "1");
    }
    w.Events().Event_Player_Changes_Credits();
    EXPECT_EQ(w.Character.Credits, kMax_Event_Runs_Per_Firing);
    bool capped = false;
    for (const auto& line : w.Messages.Log) capped = capped || line.find("runs from one firing") != std::string::npos;
    EXPECT_TRUE(capped);
    EXPECT_LE(w.Messages.Log.size(), 8u);  // each looping event and the cap once
    w.Events().Event_Player_Changes_Credits();
    EXPECT_EQ(w.Character.Credits, 2 * kMax_Event_Runs_Per_Firing);
}

// Loading the saved campaign replaces the event list, dropping "Not saved". The loaded event has
// no triggers and an empty conditional, so it runs on any firing.
TEST(Event_List, AReadCampaignStillReachesTheGame) {
    Event_World w;
    w.Add_Event("Saved").Add_Result(4, "saved");
    TValue_Writer writer;
    w.Campaign.Save_To_Stream(writer);
    w.Add_Event("Not saved");
    TValue_Reader reader(writer.Bytes());
    ASSERT_TRUE(w.Campaign.Load_From_Stream(reader, "campaign.dat"));
    EXPECT_EQ(w.Events().Count(), 1);
    w.Events().Event_Player_Enters_System("Sol");
    EXPECT_EQ(w.Messages.Shown, std::vector<std::string>{"saved|"});
}

TEST(Event_List, LookUpsCountersAndCopies) {
    Event_World w;
    w.Add_Event("Twin").Group_Id = 1;
    w.Add_Event("twin").Group_Id = 2;
    // The names differ only by case, and the look-up returns the later one. Delete removes that
    // same one, which leaves group 1.
    EXPECT_EQ(w.Events().Find_Event("TWIN"), 2);
    EXPECT_EQ(w.Events().Find_Event("none"), 0);
    w.Events().Delete_Event("Twin");
    ASSERT_EQ(w.Events().Count(), 1);
    EXPECT_EQ(w.Events().Get_Event(1).Group_Id, 1);
    w.Events().Delete_Event("none");
    // With nothing yet handed out, both counters start at 1001.
    EXPECT_EQ(w.Events().Next_Event_Number(), 1001);
    EXPECT_EQ(w.Events().Next_Group_Id(), 1001);
    TWriteable_Campaign_Event built;
    built.Name = "Built";
    // Add_Trigger and Add_Result return the new entry's 1-based number. Param(4) reads the fourth
    // parameter.
    EXPECT_EQ(built.Add_Trigger(11, "Sol", "Buoy", "50", "extra"), 1);
    EXPECT_EQ(built.Add_Result(3, "a", "b", "c", "d"), 1);
    const auto& copy = w.Events().Add_Event_Copy(built);
    EXPECT_EQ(copy.Triggers, built.Triggers);
    EXPECT_EQ(copy.Results[0].Param(4), "d");
}

// Loading the file replaces the existing "Old" event. Its Player Enters System trigger for Vega
// matches a firing for "vega", and the two display parameters are joined with "|".
TEST(Event_List, EventsComeFromTheEventsFile) {
    test::Temp_Folder folder;
    const std::string path = folder.Write("events.txt",
                                          "Events\n*BEGIN*\n\n\n"
                                          "Event Name := Arrival\n"
                                          "Event Group ID := 4\n"
                                          "Event Enabled := true\n"
                                          "Event Permanent := no\n"
                                          "Event Triggered Only On Map := Sol\n"
                                          "Trigger Conditionals := and\n"
                                          "Number of Triggers := 1\n"
                                          "Trigger 1 Type := Player Enters System\n"
                                          "Trigger 1 Param 1 := Vega\n"
                                          "Number of Results := 1\n"
                                          "Result 1 Type := Display Text\n"
                                          "Result 1 Param 1 := Welcome\n"
                                          "Result 1 Param 2 := to Vega\n"
                                          "*END*\n");
    Event_World w;
    w.Add_Event("Old");
    EXPECT_TRUE(w.Events().Load_Events_From_File(path));
    ASSERT_EQ(w.Events().Count(), 1);
    EXPECT_EQ(w.Events().Get_Event(1).Map, "Sol");
    w.Events().Event_Player_Enters_System("vega");
    EXPECT_EQ(w.Messages.Shown, std::vector<std::string>{"Welcome|to Vega"});
}

}  // namespace
}  // namespace vantorex
