// Accepting jobs: the mission and the events built for each objective, the
// limit of three jobs, and whole jobs run through the event engine: paid
// out in objective order, or timed out with their waiting enemies removed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/error_reports.h"
#include "foundation/game_options.h"
#include "job_fixture.h"

namespace vantorex {
namespace {

using test::Job_World;

// "T12 Alder|Alder Prime||" for a trigger, "R4 ..." for a result.
std::vector<std::string> Describe(const TCampaign_Event& e) {
    std::vector<std::string> lines;
    lines.push_back(e.Name + " group " + std::to_string(e.Group_Id) + (e.Enabled ? " on " : " off ") + e.Conditional +
                    (e.Permanent ? " permanent" : ""));
    const auto part = [](char c, const TCampaign_Event_Part& p) {
        return c + std::to_string(p.Type) + " " + p.Params[0] + "|" + p.Params[1] + "|" + p.Params[2] + "|" +
               p.Params[3];
    };
    for (const auto& t : e.Triggers) lines.push_back(part('T', t));
    for (const auto& r : e.Results) lines.push_back(part('R', r));
    return lines;
}

void Add_Courier(Job_World& w) {
    auto& c = w.Data.Add_Class("Courier");
    test::Add_Cargo(c, "Cargo", 3);
    test::Add_Planet(c, "Pickup", "here", true);
    test::Add_System(c, "Dest System", 0, 0).Specific_System_Name = "Brack";
    test::Add_Planet(c, "Destination", "Dest System", true);
    test::Add_Objective(c, "load cargo 1 at planet 2", "Cargo", "Pickup", "Load the ore.", "Cargo loaded.");
    test::Add_Objective(c, "Drop Cargo 1 at Planet 2", "Cargo", "Destination", "Deliver the ore.", "");
    c.Time_Expired_Message = "Too late.";
}

// Enter a system, then scan a planet there.
void Add_Survey(Job_World& w) {
    auto& c = w.Data.Add_Class("Survey");
    test::Add_System(c, "Where", 1, 1);
    test::Add_Planet(c, "Rock", "Where", false);
    auto& d = test::Add_Parameter<TJob_Class_Parameter_Distance>(c, "Range");
    d.Minimum_Amount = d.Maximum_Amount = 100;
    test::Add_Objective(c, "enter system 1", "Where", "", "Go to Brack.", "Arrived.");
    test::Add_Objective(c, "scan planet 1 within distance 2", "Rock", "Range", "Scan the rock.", "Scanned.");
}

// Kill a raider; a raider pack waits in the hunt system too.
void Add_Bounty(Job_World& w) {
    auto& c = w.Data.Add_Class("Bounty");
    test::Add_System(c, "Hunt", 2, 2);
    auto& ship = test::Add_Parameter<TJob_Class_Parameter_Ship>(c, "Target");
    ship.System_Location = "Hunt";
    ship.Specific_Enemy_Class_Names = {"Reaver"};
    ship.Specific_Ship_Names = {"Fang"};
    test::Add_Objective(c, "kill target ship 1", "Target", "", "Destroy the Fang.", "Bounty paid.");
    c.Time_Expired_Message = "The Fang got away.";
    c.Enemy_Appearance_Max_Groups = 1;
    c.Enemy_Appearance_Chances.Add(100);
    c.Enemy_Appearance_Inc_Chances_Per_Diff.Add(0);
    c.Enemy_Appearance_Repeats.Add(1);
    c.Enemy_Appearance_Types = {"Param System"};
    c.Enemy_Appearance_Vars = {"Hunt"};
    c.Enemy_Appearance_Group_Names = {"Skarn Pack"};
    c.Enemy_Appearance_Specific_Names = {"raiders"};
    c.Enemy_Appearance_Specific_Systems = {""};
}

TEST(Job_Acceptance, BuildsTheMissionAndExactlyTheEventsOfEachObjective) {
    Job_World w;
    Add_Courier(w);
    w.Board.Generate_Site_Jobs(7);
    ASSERT_EQ(w.Campaign.Offered_Jobs.Count(), 1);
    TWordList first;
    first.Add(1);
    std::vector<std::string> errors;
    ASSERT_TRUE(w.Board.Accept_Jobs(first, errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(w.Campaign.Offered_Jobs.Count(), 0);
    ASSERT_EQ(w.Campaign.Accepted_Jobs.Count(), 1);
    const TSpecific_Job& job = w.Accepted(1);
    EXPECT_EQ(job.Mission_Number, 1001);

    const TCampaign_Mission* mission = w.Campaign.Missions.Find_Mission("Mission 1001");
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->Displayed_Name, "Courier mission");
    EXPECT_TRUE(mission->Visible);
    EXPECT_FALSE(mission->Completed || mission->Failed || mission->Game_Over);
    EXPECT_EQ(mission->Description_Step_Index, 1);
    EXPECT_EQ(mission->Description_Steps, (std::vector<std::string>{"Load the ore.", "Deliver the ore."}));
    EXPECT_TRUE(w.Character.New_Mission_Flag);

    const std::string id = std::to_string(job.Job_Id);
    const std::vector<std::vector<std::string>> expected = {
        {"Event 1001 group 1001 on and", "T12 Alder|Alder Prime||", "T23 3|||", "R23 Ore Crate|3|1|",
         "R1 Mission 1001|2||", "R4 Cargo Loaded|Cargo loaded.||", "R6 Event 1002|true||"},
        // Waits for the cargo to be loaded; no text for an empty description.
        {"Event 1002 group 1001 off and", "T12 Brack|Brack Station||", "T22 1|3||", "R20 1|||", "R19 1500|||",
         "R30 80|||", "R7 " + id + "|alder jobs|Courier|", "R21 " + id + "|1||", "R10 Mission 1001|||"},
        {"Event 1003 group 1001 on and", "T18 1040|||", "T21 Mission 1001|||", "R19 -300|||", "R30 -20|||",
         "R4 Time Expired|Too late.||", "R8 " + id + "|alder jobs|Courier|", "R21 " + id + "|1||",
         "R11 Mission 1001|||"},
        {"Event 1004 group 1001 on or", "T7 Mission 1001|||", "T8 Mission 1001|||", "R22 1001|||"},
    };
    ASSERT_EQ(w.Events().Count(), static_cast<int>(expected.size()));
    for (int i = 1; i <= w.Events().Count(); ++i) EXPECT_EQ(Describe(w.Events().Get_Event(i)), expected[i - 1]);
}

TEST(Job_Acceptance, KillAndEscortPlaceTheirShipsUnderTheJobsNumber) {
    Job_World w;
    Add_Bounty(w);
    auto& escort = w.Data.Add_Class("Escort");
    auto& ship = test::Add_Parameter<TJob_Class_Parameter_Ship_With_Captain>(escort, "Convoy");
    ship.Specific_Enemy_Class_Names = {"Reaver"};
    ship.Specific_Captain_Sexes = {"Female"};
    auto& groups = test::Add_Parameter<TJob_Class_Parameter_Ship_Groups>(escort, "Raiders");
    groups.Chances.Add(100);
    groups.Chances.Add(100);
    groups.Specific_Enemy_Groups = {"Pack", "Pack"};
    groups.Delay_Days = {"3", "4"};
    test::Add_Objective(escort, "escort ship 1 against enemies 2", "Convoy", "Raiders", "Escort.", "Safe.",
                        "Lost.");
    ASSERT_TRUE(w.Take("Bounty"));
    ASSERT_TRUE(w.Take("Escort"));

    // Bounty: number 1, its ship in Corsa, and one queued raider pack there.
    // Escort: number 2, the escorted ship as number 3 carrying the job's
    // number as its tag (value 2), two groups hunting that tag (value 1).
    ASSERT_EQ(w.Campaign.Appearances.Count(), 4);
    const auto& target = w.Campaign.Appearances.Records.At(1);
    EXPECT_EQ(target.Kind, 1);
    EXPECT_EQ(target.Number, 1);
    EXPECT_EQ(target.Map_Name, "Corsa");
    EXPECT_EQ(target.Parameters[0], "Reaver");
    EXPECT_EQ(target.Parameters[1], "Fang");
    EXPECT_EQ(target.Value_1, 0);
    EXPECT_EQ(target.Value_2, 0);
    const auto& convoy = w.Campaign.Appearances.Records.At(2);
    EXPECT_EQ(convoy.Number, 3);
    EXPECT_EQ(convoy.Value_1, 0);
    EXPECT_EQ(convoy.Value_2, 2);
    EXPECT_EQ(convoy.Parameters[2], "Ama Okafor");
    for (int i : {3, 4}) {
        EXPECT_EQ(w.Campaign.Appearances.Records.At(i).Kind, 3);
        EXPECT_EQ(w.Campaign.Appearances.Records.At(i).Number, 2);
        EXPECT_EQ(w.Campaign.Appearances.Records.At(i).Parameters[3], "Pack");
        EXPECT_EQ(w.Campaign.Appearances.Records.At(i).Delay, i);
        EXPECT_EQ(w.Campaign.Appearances.Records.At(i).Value_1, 2);
        EXPECT_EQ(w.Campaign.Appearances.Records.At(i).Value_2, 0);
    }
    // Every appearance a job places has mode 1.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(w.Campaign.Appearances.Records.At(i).Mode, 1) << i;
    ASSERT_EQ(w.Campaign.Queued_Objects.Count(), 1);
    TQueued_Map_Object queued;
    ASSERT_TRUE(w.Campaign.Queued_Objects.Get_Queued_Map_Object(1, queued));
    EXPECT_EQ(queued.Map_Name, "Corsa");
    EXPECT_EQ(queued.Kind, 1);
    EXPECT_EQ(queued.Parameters, (std::array<std::string, 4>{"Corsa", "Skarn Pack", "raiders", ""}));

    // The escort's three events: two ways to succeed, one to lose the ship;
    // whichever runs switches the other two off.
    const int cleared = w.Events().Find_Event("Event 1004");
    ASSERT_GT(cleared, 0);
    EXPECT_EQ(Describe(w.Events().Get_Event(cleared)),
              (std::vector<std::string>{"Event 1004 group 1002 on and", "T15 2|||", "T24 2|||",
                                        "R4 Escort Complete|Safe.||", "R19 1500|||", "R30 80|||",
                                        "R7 2||Escort|", "R21 2|2||", "R10 Mission 1002|||",
                                        "R6 Event 1005|false||", "R6 Event 1006|false||"}));
    EXPECT_EQ(Describe(w.Events().Get_Event(cleared + 2)),
              (std::vector<std::string>{"Event 1006 group 1002 on and", "T15 3|||", "R4 Escort Killed|Lost.||",
                                        "R19 -300|||", "R30 -20|||", "R8 2||Escort|", "R21 2|2||",
                                        "R11 Mission 1002|||"}));

    // A removed escort takes its raiders and the escorted ship along; the
    // bounty's ship stays.
    w.Board.Remove_Player_Job(w.Accepted(2).Job_Id, 2);
    ASSERT_EQ(w.Campaign.Appearances.Count(), 1);
    EXPECT_EQ(w.Campaign.Appearances.Records.At(1).Number, 1);
}

// An object whose location names no system is queued all the same, but
// leaves its place among the job's groups to the next location.
TEST(Job_Acceptance, ObjectsWithNoSystemAreQueuedButNotCounted) {
    Job_World w;
    Add_Bounty(w);
    auto& c = w.Data.Classes.At(1);
    c.Enemy_Appearance_Vars = {"No Such Parameter"};
    c.Enemy_Appearance_Chances.Add(100);
    c.Enemy_Appearance_Inc_Chances_Per_Diff.Add(0);
    c.Enemy_Appearance_Repeats.Add(1);
    c.Enemy_Appearance_Types.push_back("Job Path - System");
    c.Enemy_Appearance_Vars.push_back("");
    c.Enemy_Appearance_Group_Names.push_back("Second Pack");
    c.Enemy_Appearance_Specific_Names.push_back("");
    c.Enemy_Appearance_Specific_Systems.push_back("Dross");
    ASSERT_TRUE(w.Take("Bounty"));
    ASSERT_EQ(w.Campaign.Queued_Objects.Count(), 2);
    TQueued_Map_Object queued;
    ASSERT_TRUE(w.Campaign.Queued_Objects.Get_Queued_Map_Object(1, queued));
    EXPECT_EQ(queued.Map_Name, "");
    EXPECT_EQ(queued.Parameters[1], "Skarn Pack");
    ASSERT_TRUE(w.Campaign.Queued_Objects.Get_Queued_Map_Object(2, queued));
    EXPECT_EQ(queued.Map_Name, "Dross");
    EXPECT_EQ(queued.Parameters[1], "Second Pack");
}

// Above average difficulty every location is likelier and a job places more
// groups: chance 0 + 100 and one more group for each step above 2.
TEST(Job_Acceptance, HarderDifficultiesPlaceMoreOfTheJobsGroups) {
    struct Case {
        std::uint8_t Difficulty;
        int Queued;
    };
    for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 2}, Case{4, 3}}) {
        SCOPED_TRACE(int{c.Difficulty});
        Job_World w;
        w.Options.Difficulty = c.Difficulty;
        auto& job = w.Data.Add_Class("Patrol");
        test::Add_System(job, "Beat", 1, 1);
        test::Add_Objective(job, "enter system 1", "Beat", "", "Patrol.", "Done.");
        job.Enemy_Appearance_Max_Groups = 1;
        job.Enemy_Appearance_Max_Groups_Inc_Per_Diff = 1;
        for (int l = 0; l < 4; ++l) {
            job.Enemy_Appearance_Chances.Add(0);
            job.Enemy_Appearance_Inc_Chances_Per_Diff.Add(100);
            job.Enemy_Appearance_Repeats.Add(1);
            job.Enemy_Appearance_Types.push_back("Param System");
            job.Enemy_Appearance_Vars.push_back("Beat");
            job.Enemy_Appearance_Group_Names.push_back("Pack " + std::to_string(l + 1));
            job.Enemy_Appearance_Specific_Names.push_back("");
            job.Enemy_Appearance_Specific_Systems.push_back("");
        }
        ASSERT_TRUE(w.Take("Patrol"));
        EXPECT_EQ(w.Campaign.Queued_Objects.Count(), c.Queued);
    }
}

TEST(Job_Acceptance, AtMostThreeJobsRunAtOnce) {
    Job_World w;
    Add_Survey(w);
    ASSERT_TRUE(w.Take("Survey"));
    ASSERT_TRUE(w.Take("Survey"));
    w.Board.Generator().Create_Job_By_Class_Name("Survey");
    w.Board.Generator().Create_Job_By_Class_Name("Survey");  // empties the list first
    ASSERT_TRUE(w.Board.Generator().Create_Specific_Job(1, "", 0, "", 0, "", ""));
    ASSERT_EQ(w.Campaign.Offered_Jobs.Count(), 2);
    const std::int32_t second = w.Offer(2).Job_Id;

    TWordList ticked;
    ticked.Add(1);
    ticked.Add(2);
    std::vector<std::string> errors;
    EXPECT_TRUE(w.Board.Accept_Jobs(ticked, errors));
    EXPECT_EQ(w.Campaign.Accepted_Jobs.Count(), 3);
    EXPECT_EQ(errors, (std::vector<std::string>{"You cannot have more than 3 jobs in progress at once. "}));
    ASSERT_EQ(w.Campaign.Offered_Jobs.Count(), 1);
    EXPECT_EQ(w.Offer(1).Job_Id, second);

    errors.clear();
    EXPECT_FALSE(w.Board.Accept_Jobs(ticked, errors));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(w.Campaign.Offered_Jobs.Count(), 1);
}

TEST(Job_Run, TwoObjectivesAdvancePayOutAndAreRemoved) {
    Job_World w;
    Add_Survey(w);
    ASSERT_TRUE(w.Take("Survey"));
    const TCampaign_Mission& mission = *w.Campaign.Missions.Find_Mission("Mission 1001");
    const std::string rock = w.Accepted(1).Parameter_Value(2);

    // The last objective alone does nothing while the first is not done.
    w.Events().Event_Player_Within_Range_Of_Space_Obj("Brack", rock, 50);
    EXPECT_EQ(w.Character.Credits, 0);
    EXPECT_EQ(w.Campaign.Accepted_Jobs.Count(), 1);
    EXPECT_EQ(mission.Description_Step_Index, 1);

    w.Events().Event_Player_Enters_System("Brack");
    EXPECT_EQ(mission.Description_Step_Index, 2);
    EXPECT_EQ(w.Messages.Shown.back(), "Arrived In System|Arrived.");
    EXPECT_EQ(w.Character.Credits, 0);

    w.Events().Event_Player_Within_Range_Of_Space_Obj("Brack", rock, 101);  // too far
    EXPECT_EQ(w.Character.Credits, 0);
    w.Events().Event_Player_Within_Range_Of_Space_Obj("Brack", rock, 100);
    EXPECT_EQ(w.Character.Credits, 1500);
    EXPECT_EQ(w.Character.Experience, 80);
    EXPECT_TRUE(mission.Completed);
    EXPECT_EQ(w.Messages.Shown.back(), "Target Scanned|Scanned.");
    EXPECT_EQ(w.Campaign.Accepted_Jobs.Count(), 0);

    w.Events().Event_Time_Elapsed(w.Options.Stardate_Counter + 1);
    EXPECT_EQ(w.Events().Count(), 0);
}

TEST(Job_Run, TimeOutCostsFailsAndTakesTheJobsEnemiesAlong) {
    Job_World w;
    Add_Bounty(w);
    w.Options.Stardate_Counter = 900;
    ASSERT_TRUE(w.Take("Bounty"));
    // The first job is gone without its events having run: its ship stays.
    w.Campaign.Remove_Accepted_Job(w.Accepted(1).Job_Id);
    w.Options.Stardate_Counter = 1000;
    ASSERT_TRUE(w.Take("Bounty"));
    ASSERT_TRUE(w.Take("Bounty"));
    ASSERT_EQ(w.Campaign.Appearances.Count(), 3);
    ASSERT_EQ(w.Campaign.Queued_Objects.Count(), 3);
    w.Character.Credits = 1000;
    w.Character.Experience = 50;

    // Both remaining jobs time out at the same stardate.
    w.Events().Event_Time_Elapsed(w.Options.Stardate_Counter + 39);
    EXPECT_EQ(w.Campaign.Accepted_Jobs.Count(), 2);
    w.Events().Event_Time_Elapsed(w.Options.Stardate_Counter + 40);
    EXPECT_EQ(w.Character.Credits, 400);
    EXPECT_EQ(w.Character.Experience, 10);
    EXPECT_EQ(w.Messages.Shown, (std::vector<std::string>{"Time Expired|The Fang got away.",
                                                          "Time Expired|The Fang got away."}));
    EXPECT_TRUE(w.Campaign.Missions.Find_Mission("Mission 1002")->Failed);
    EXPECT_TRUE(w.Campaign.Missions.Find_Mission("Mission 1003")->Failed);
    EXPECT_FALSE(w.Campaign.Missions.Find_Mission("Mission 1001")->Failed);
    EXPECT_EQ(w.Campaign.Accepted_Jobs.Count(), 0);
    // Only the first job's target waits on. Queued objects carry no number:
    // those no accepted job could have placed go with the last job.
    ASSERT_EQ(w.Campaign.Appearances.Count(), 1);
    EXPECT_EQ(w.Campaign.Appearances.Records.At(1).Number, 1);
    EXPECT_EQ(w.Campaign.Queued_Objects.Count(), 0);

    w.Events().Event_Time_Elapsed(w.Options.Stardate_Counter + 41);
    // The first job's events stay: its mission never ended.
    EXPECT_EQ(w.Events().Count(), 3);
    // Its number still takes its ship along although the job is gone.
    w.Board.Remove_Player_Job(1, 1);
    EXPECT_EQ(w.Campaign.Appearances.Count(), 0);
}

// Each objective waits for the one before it; an objective of no known type
// has no event and is passed over.
TEST(Job_Run, ObjectivesCompleteOnlyInOrder) {
    Job_World w;
    auto& c = w.Data.Add_Class("Tour");
    test::Add_System(c, "First", 0, 0).Specific_System_Name = "Brack";
    test::Add_System(c, "Last", 0, 0).Specific_System_Name = "Corsa";
    test::Add_Objective(c, "enter system 1", "First", "", "Go to Brack.", "");
    test::Add_Objective(c, "sing at system 1", "First", "", "Sing.", "");
    test::Add_Objective(c, "enter system 1", "Last", "", "Go to Corsa.", "");
    ASSERT_TRUE(w.Take("Tour"));
    const TCampaign_Mission& mission = *w.Campaign.Missions.Find_Mission("Mission 1001");
    EXPECT_TRUE(w.Events().Get_Event(1).Enabled);
    EXPECT_FALSE(w.Events().Get_Event(2).Enabled);

    w.Events().Event_Player_Enters_System("Corsa");
    EXPECT_EQ(w.Character.Credits, 0);
    EXPECT_FALSE(mission.Completed);
    w.Events().Event_Player_Enters_System("Brack");
    EXPECT_EQ(mission.Description_Step_Index, 2);
    EXPECT_TRUE(w.Events().Get_Event(2).Enabled);
    w.Events().Event_Player_Enters_System("Corsa");
    EXPECT_EQ(w.Character.Credits, 1500);
    EXPECT_TRUE(mission.Completed);
}

// Queued objects carry no job number: a job's leave the campaign with it
// unless another accepted job could have placed the same ones.
TEST(Job_Run, QueuedObjectsStayWhileAnotherJobCouldOwnThem) {
    Job_World w;
    Add_Bounty(w);
    ASSERT_TRUE(w.Take("Bounty"));
    w.Options.Stardate_Counter = 1010;
    ASSERT_TRUE(w.Take("Bounty"));
    ASSERT_EQ(w.Campaign.Queued_Objects.Count(), 2);
    w.Events().Event_Time_Elapsed(1040);
    EXPECT_EQ(w.Campaign.Accepted_Jobs.Count(), 1);
    EXPECT_EQ(w.Campaign.Appearances.Count(), 1);
    EXPECT_EQ(w.Campaign.Queued_Objects.Count(), 2);
    w.Events().Event_Time_Elapsed(1050);
    EXPECT_EQ(w.Campaign.Accepted_Jobs.Count(), 0);
    EXPECT_EQ(w.Campaign.Appearances.Count(), 0);
    EXPECT_EQ(w.Campaign.Queued_Objects.Count(), 0);
}

TEST(Job_Run, JobExecuteAcceptsTheNamedClassOrReportsIt) {
    Job_World w;
    Add_Survey(w);
    TCollecting_Error_Reporter reporter;
    TScoped_Error_Reporter scoped(reporter);
    w.Board.Generate_Site_Jobs(7);
    ASSERT_EQ(w.Campaign.Offered_Jobs.Count(), 1);
    TCampaign_Event& event = w.Add_Event("Hire");
    event.Add_Trigger(27, "Alder");
    event.Add_Result(9, "survey");
    event.Add_Result(9, "Ghost Job");
    w.Events().Event_Player_Enters_System("Alder");
    ASSERT_EQ(w.Campaign.Accepted_Jobs.Count(), 1);
    EXPECT_EQ(w.Accepted(1).Job_Name, "Survey");
    EXPECT_EQ(w.Campaign.Offered_Jobs.Count(), 0);
    // The board's offers went with the executed job: the next visit makes new ones.
    w.Board.Generate_Site_Jobs(7);
    EXPECT_EQ(w.Campaign.Offered_Jobs.Count(), 1);
    ASSERT_EQ(reporter.Messages().size(), 1u);
    EXPECT_EQ(reporter.Messages()[0].Caption, "Error");
    EXPECT_EQ(reporter.Messages()[0].Text, "Error creating job: Ghost Job");
}

}  // namespace
}  // namespace vantorex
