// Making jobs at a job centre under fixed seeds: which classes are offered
// and how often, the systems and planets a job's parameters take, and the
// texts it is offered with.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/game_options.h"
#include "job_fixture.h"

namespace vantorex {
namespace {

using test::Job_World;

// Collects the ids of the current offers into a set, so two boards can be compared without regard
// to order.
std::set<std::int32_t> Offered_Ids(Job_World& w) {
    std::set<std::int32_t> ids;
    for (int i = 1; i <= w.Campaign.Offered_Jobs.Count(); ++i) ids.insert(w.Offer(i).Job_Id);
    return ids;
}

// setup runs on a fresh world before one generation at object 7; check then inspects the result.
struct Generation_Case {
    const char* name;
    std::function<void(Job_World&)> setup;
    std::function<void(Job_World&)> check;
};

// Each case's name is passed to SCOPED_TRACE, so a failure reports which case it came from.
const Generation_Case kCases[] = {
    {"the same site twice keeps its offers, a map change makes new ones",
     [](Job_World& w) { w.Data.Add_Class("Errand"); },
     [](Job_World& w) {
         // The runner has already generated once at Alder Prime, loading the definitions once.
         const auto first = Offered_Ids(w);
         ASSERT_EQ(first.size(), 1u);
         // The same site again brings no new load and the same offer ids.
         w.Board.Generate_Site_Jobs(7);
         EXPECT_EQ(Offered_Ids(w), first);
         EXPECT_EQ(w.Data.Load_Count, 1);
         // Forgetting the last site makes the next call build a new board with new ids, even
         // though nothing else changed.
         w.Board.Clear_Last_Job_Site();
         w.Board.Generate_Site_Jobs(7);
         const auto again = Offered_Ids(w);
         ASSERT_EQ(again.size(), 1u);
         EXPECT_NE(again, first);
         // Each load is matched by a free.
         EXPECT_EQ(w.Data.Free_Count, w.Data.Load_Count);
         // Object ids count per system: the same id elsewhere is another site.
         w.Campaign.Set_Current_Location(2, "Brack", "Brack", 0, 0, 0);
         // Brack's objects are numbered 20 to 23, so object 7 there is no site. The board built
         // there is empty and the Alder offers are gone.
         w.Board.Generate_Site_Jobs(7);
         EXPECT_EQ(w.Campaign.Offered_Jobs.Count(), 0);
     }},
    {"a board kept from an earlier landing names its due dates from today, and so does the job taken from it",
     [](Job_World& w) {
         auto& c = w.Data.Add_Class("Errand");  // 40 days
         c.Description_Titles = {"Due [%JobFailureDate%]"};
         c.Description_Bodies = {"By stardate [%JobFailureDate%], not a day after [%JobFailureDate%]."};
         test::Add_Planet(c, "Pickup", "here", true, "[%PickupPlanet%]");
         test::Add_Objective(c, "load cargo 1 at planet 1", "Pickup", "Pickup", "Load by [%JobFailureDate%].",
                             "Loaded.");
         c.Time_Expired_Message = "It was due by [%JobFailureDate%].";
     },
     [](Job_World& w) {
         ASSERT_EQ(w.Campaign.Offered_Jobs.Count(), 1);
         const std::int32_t id = w.Offer(1).Job_Id;
         // The due date is stardate 1000 plus 40 days, 1040, shown as 10.40.
         EXPECT_EQ(w.Offer(1).Body, "By stardate 10.40, not a day after 10.40.");
         w.Options.Stardate_Counter = 1100;  // took off, flew about, landed again
         // The site is the same, so the kept board is reused, but every date token is filled again
         // from the new stardate: 1100 + 40 = 1140, shown as 11.40.
         w.Board.Generate_Site_Jobs(7);
         ASSERT_EQ(w.Campaign.Offered_Jobs.Count(), 1);
         const TSpecific_Job& kept = w.Offer(1);
         EXPECT_EQ(kept.Job_Id, id) << "the same board";
         EXPECT_EQ(kept.Title, "Due 11.40");
         EXPECT_EQ(kept.Body, "By stardate 11.40, not a day after 11.40.");
         EXPECT_EQ(kept.Objective_Mission_Descriptions[0], "Load by 11.40.");
         EXPECT_EQ(kept.Time_Expired_Message, "It was due by 11.40.");
         // Taken later still: the texts and the deadline agree.
         w.Options.Stardate_Counter = 1130;
         TWordList first;
         first.Add(1);
         std::vector<std::string> errors;
         ASSERT_TRUE(w.Board.Accept_Jobs(first, errors));
         EXPECT_EQ(w.Accepted(1).Title, "Due 11.70");
         EXPECT_EQ(w.Accepted(1).Time_Expired_Message, "It was due by 11.70.");
         std::vector<std::string> deadlines;  // the time triggers of the job's events
         // Events are 1-based. Only triggers of type 18 are collected, and their first parameter
         // holds the stardate.
         for (int i = 1; i <= w.Events().Count(); ++i)
             for (const auto& t : w.Events().Get_Event(i).Triggers)
                 if (t.Type == 18) deadlines.push_back(t.Params[0]);
         EXPECT_EQ(deadlines, std::vector<std::string>{"1170"});
     }},
    {"repeats 0 is tried once, repeats 3 up to three times",
     [](Job_World& w) {
         w.Data.Add_Class("Once");
         w.Data.Add_Class("Thrice").Job_Repeats = 3;
     },
     [](Job_World& w) {
         // Both classes have chance 100, so every try succeeds: one try for repeats 0 plus three
         // for repeats 3 makes 4 offers, in class order.
         ASSERT_EQ(w.Campaign.Offered_Jobs.Count(), 4);
         EXPECT_EQ(w.Offer(1).Job_Name, "Once");
         for (int i = 2; i <= 4; ++i) EXPECT_EQ(w.Offer(i).Job_Name, "Thrice");
     }},
    {"a class above the character's level or for another centre is not offered",
     [](Job_World& w) {
         // Job_World sets the character to level 1, one below this minimum.
         w.Data.Add_Class("Veteran").Minimum_Level_For_Appearance = 2;
         // Only the "alder jobs" centre exists at Alder Prime.
         w.Data.Add_Class("Elsewhere").Job_Present_At_Site_Center_IDs = "dross jobs";
     },
     [](Job_World& w) { EXPECT_EQ(w.Campaign.Offered_Jobs.Count(), 0); }},
    {"no site class for the object, or a failed load: no offers",
     [](Job_World& w) {
         w.Data.Add_Class("Errand");
         w.Data.Loads = false;
     },
     [](Job_World& w) {
         EXPECT_EQ(w.Campaign.Offered_Jobs.Count(), 0);
         // Even after the failed load, Free_Definitions is called once.
         EXPECT_EQ(w.Data.Free_Count, 1);
         w.Data.Loads = true;
         // Object 8 is Alder II, a planet with no site class, so there is no centre to offer at.
         w.Board.Generate_Site_Jobs(8);  // Alder II has no site
         EXPECT_EQ(w.Campaign.Offered_Jobs.Count(), 0);
     }},
    {"a system parameter with no system in its jump range gives no offer",
     [](Job_World& w) {
         // Dross is only three jumps away, so a range of 4 to 6 matches nothing.
         test::Add_System(w.Data.Add_Class("Too Far"), "Target", 4, 6);
         // No system has the type "Nebula".
         test::Add_System(w.Data.Add_Class("Wrong Type"), "Target", 1, 3, "Nebula");
         // Within 1 to 3 jumps only Dross has the type "Hostile", and the test expects it to match
         // through the word "hostile" in this list.
         test::Add_System(w.Data.Add_Class("Hostile Only"), "Target", 1, 3, "hostile nebula");
     },
     [](Job_World& w) {
         ASSERT_EQ(w.Campaign.Offered_Jobs.Count(), 1);
         EXPECT_EQ(w.Offer(1).Job_Name, "Hostile Only");
         // Parameter 1 is the system parameter, and its value is the system name.
         EXPECT_EQ(w.Offer(1).Parameter_Value(1), "Dross");
     }},
    {"planets without a second name and planets already chosen are skipped",
     [](Job_World& w) {
         auto& c = w.Data.Add_Class("Two Planets");
         // Six tries at chance 100 give six offers.
         c.Job_Repeats = 6;
         auto& system = test::Add_System(c, "Where", 0, 0);
         system.Specific_System_Name = "Brack";
         test::Add_Planet(c, "First", "Where", false);
         test::Add_Planet(c, "Second", "Where", false);
         // Brack has only two planets with a second name: a third cannot be found.
         auto& three = w.Data.Add_Class("Three Planets");
         auto& at = test::Add_System(three, "Where", 0, 0);
         at.Specific_System_Name = "Brack";
         // Three Planets cannot fill its third planet, so it is never offered; all six offers
         // below are Two Planets.
         for (const char* name : {"First", "Second", "Third"}) test::Add_Planet(three, name, "Where", false);
     },
     [](Job_World& w) {
         ASSERT_EQ(w.Campaign.Offered_Jobs.Count(), 6);
         for (int i = 1; i <= w.Campaign.Offered_Jobs.Count(); ++i) {
             const TSpecific_Job& job = w.Offer(i);
             EXPECT_EQ(job.Job_Name, "Two Planets");
             const std::set<std::string> names = {job.Parameter_Value(2), job.Parameter_Value(3)};
             EXPECT_EQ(names, (std::set<std::string>{"Brack I", "Brack III"}));
             // The second value of a planet parameter is its system.
             EXPECT_EQ(job.Parameter_Second_Value(2), "Brack");
         }
     }},
    {"a planet with a site: only sites whose landing site name is allowed",
     [](Job_World& w) {
         auto& c = w.Data.Add_Class("Docked");
         c.Job_Repeats = 3;
         // As the test expects, "Brack Dock" in this list matches the landing site name "brack
         // dock", while "oru market" alone matches no site, so Nowhere is not offered.
         test::Add_Planet(c, "Dock", "Brack", true).Allowed_Site_Types = "Brack Dock, Oru Market";
         test::Add_Planet(w.Data.Add_Class("Nowhere"), "Dock", "Brack", true).Allowed_Site_Types = "oru market";
     },
     [](Job_World& w) {
         ASSERT_EQ(w.Campaign.Offered_Jobs.Count(), 3);
         // Brack Station is the only site in Brack, so each of the three offers takes it.
         for (int i = 1; i <= 3; ++i) EXPECT_EQ(w.Offer(i).Parameter_Value(1), "Brack Station");
     }},
    {"tokens: the employer is empty in the body and shown in the objectives",
     [](Job_World& w) {
         auto& c = w.Data.Add_Class("Courier");
         // Minimum equals maximum, so the value is exactly 12345, which the body shows as 12,345.
         c.Job_Min_Value = c.Job_Max_Value = 12345;
         c.Description_Titles = {"[%CargoCount%] [%CargoName%] for [%PlayerShipName%]"};
         c.Description_Bodies = {"Pays [%JobValue%], costs [%JobFailureCost%], due [%JobFailureDate%]; "
                                 "ask [%EmployerName%]."};
         c.Description_Employers = {"Factor of [%PlayerCaptainName%]"};
         test::Add_Cargo(c, "Cargo", 3);
         test::Add_Planet(c, "Pickup", "here", true, "[%PickupPlanet%]");
         test::Add_Objective(c, "load cargo 1 at planet 2", "Cargo", "Pickup",
                             "Load at [%PickupPlanet%] for [%EmployerName%].", "Loaded [%ExperienceValue%].");
         c.Time_Expired_Message = "[%EmployerName%] gave up.";
     },
     [](Job_World& w) {
         ASSERT_EQ(w.Campaign.Offered_Jobs.Count(), 1);
         const TSpecific_Job& job = w.Offer(1);
         EXPECT_EQ(job.Title, "3 crates of ore for Wayfarer");
         // The cost of 300 and the due date of 10.40 come from Add_Class; in the body
         // [%EmployerName%] becomes empty.
         EXPECT_EQ(job.Body, "Pays 12,345, costs 300, due 10.40; ask .");
         EXPECT_EQ(job.Employer, "Factor of Mara Venn");
         // In objectives and the expiry message the employer token takes the employer text, which
         // is itself already expanded with the captain's name.
         EXPECT_EQ(job.Objective_Mission_Descriptions[0], "Load at Alder Prime for Factor of Mara Venn.");
         // 80 is the level-1 experience set by Add_Class.
         EXPECT_EQ(job.Objective_Completed_Descriptions[0], "Loaded 80.");
         EXPECT_EQ(job.Time_Expired_Message, "Factor of Mara Venn gave up.");
         // Parameter 1 is the cargo, so the planet is parameter 2; "here" finds Alder Prime, the
         // only site at Alder.
         EXPECT_EQ(job.Parameter_Value(2), "Alder Prime");
         EXPECT_EQ(job.Parameter_Second_Value(2), "Alder");
         EXPECT_EQ(job.Site_Centre_Id, "alder jobs");
         EXPECT_EQ(job.Site_Centre_Name, "Job Board");
         EXPECT_EQ(job.Site_Class_Name, "alder town");
         EXPECT_EQ(job.Offered_In_System, "Alder");
         // No portrait type is set, and the test expects kind 0.
         EXPECT_EQ(job.Portrait_Kind, 0);
     }},
    {"a ship parameter: class from its group's leader, a name from its race's file, the portrait",
     [](Job_World& w) {
         auto& c = w.Data.Add_Class("Bounty");
         // The portrait type "Parameter" with the name "Target" takes the portrait from the ship
         // parameter of that name.
         c.Job_Portrait_Type = "Parameter";
         c.Job_Portrait_Param = "Target";
         auto& ship = test::Add_Parameter<TJob_Class_Parameter_Ship>(c, "Target");
         ship.Var_String_Flag_Ship_Name = "[%TargetShipName%]";
         ship.Specific_Enemy_Groups = {"Pack"};
         // The padded delay is expected back trimmed to "2".
         ship.Delay_Days = {" 2 "};
         c.Description_Titles = {"Hunt [%TargetShipName%]"};
         auto& lost = w.Data.Add_Class("Unknown Class");
         // "Ghost" is not among the fake's enemy classes, so this class gives no offer and only
         // Bounty remains.
         test::Add_Parameter<TJob_Class_Parameter_Ship>(lost, "Target").Specific_Enemy_Class_Names = {"Ghost"};
     },
     [](Job_World& w) {
         ASSERT_EQ(w.Campaign.Offered_Jobs.Count(), 1);
         const TSpecific_Job& job = w.Offer(1);
         const std::string name = job.Parameter_Keyword_Value(1, kKeyword_Ship_Name);
         EXPECT_TRUE(name == "Blade" || name == "Fang") << name;
         EXPECT_EQ(job.Title, "Hunt " + name);
         // Pack's first member, Warlord, is the class taken.
         EXPECT_EQ(job.Parameter_Keyword_Value(1, kKeyword_Enemy_Class_Name), "Warlord");
         EXPECT_EQ(job.Parameter_Keyword_Value(1, kKeyword_Start_Delay), "2");
         // The ship parameter sets no system, and the test expects the current system, Alder.
         EXPECT_EQ(job.Parameter_Second_Value(1), "Alder");
         // Kind 2 takes the Warlord's picture, with the ship name in quotes as caption.
         EXPECT_EQ(job.Portrait_Kind, 2);
         EXPECT_EQ(job.Portrait_Picture, "warlord.bmp");
         EXPECT_EQ(job.Portrait_Caption, "\"" + name + "\"");
     }},
};

// At difficulty 4 a base chance of 40 with 10 more per step is a chance of
// 60: under one seed the same tries succeed as with a plain 60.
TEST(Job_Generation, DifficultyRaisesTheChance) {
    // Each call builds a fresh world seeded with 7 and makes 60 tries, so two settings with the
    // same chance give identical counts.
    const auto offers = [](int base, int increase, int difficulty) {
        Job_World w;
        auto& c = w.Data.Add_Class("Chancy");
        c.Base_Chance_For_Appearance = static_cast<std::uint16_t>(base);
        c.Inc_Chance_Per_Difficulty = static_cast<std::uint16_t>(increase);
        c.Job_Repeats = 60;
        w.Options.Difficulty = static_cast<std::uint8_t>(difficulty);
        w.Board.Generate_Site_Jobs(7);
        return w.Campaign.Offered_Jobs.Count();
    };
    const int sixty = offers(60, 0, 2);
    // These bounds show a chance of 60 is neither 0 nor 100.
    EXPECT_GT(sixty, 20);
    EXPECT_LT(sixty, 55);
    // Together the equalities show the increase counts from difficulty 2: 40 + 10 × (4 − 2) = 60,
    // while at difficulty 2 nothing is added and the chance stays 40.
    EXPECT_EQ(offers(40, 10, 4), sixty);
    EXPECT_EQ(offers(40, 10, 2), offers(40, 0, 4));
    // With the same draws, 40 per try gives fewer offers than 60.
    EXPECT_LT(offers(40, 10, 2), sixty);
}

// Above level 1 both experience numbers scale with the levels gained:
// (level - 1) x modifier x number, truncated; level 1 keeps them as drawn.
TEST(Job_Generation, ExperienceScalesWithTheLevelsAboveTheFirst) {
    struct Case {
        std::uint16_t Level;
        std::int32_t Experience, Failure_Cost;
    };
    // With modifier 0.75, experience 80 and failure cost 20: level 2 gives 1 × 0.75 × 80 = 60 and
    // 1 × 0.75 × 20 = 15, level 3 gives 120 and 30, level 5 gives 4 × 0.75 × 80 = 240 and 60.
    for (const Case c : {Case{1, 80, 20}, Case{2, 60, 15}, Case{3, 120, 30}, Case{5, 240, 60}}) {
        SCOPED_TRACE(c.Level);
        Job_World w;
        w.Options.Player_Level = c.Level;
        w.Data.Add_Class("Errand").Job_Experience_Modifier_Per_Character_Level = 0.75;
        w.Board.Generate_Site_Jobs(7);
        ASSERT_EQ(w.Campaign.Offered_Jobs.Count(), 1);
        EXPECT_EQ(w.Offer(1).Experience_Value, c.Experience);
        EXPECT_EQ(w.Offer(1).Experience_Failure_Cost, c.Failure_Cost);
    }
}

// Each case gets a fresh world, so setup changes and seed-7 draws never carry over from one case
// to the next.
TEST(Job_Generation, UnderFixedSeeds) {
    for (const Generation_Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Job_World w;
        c.setup(w);
        w.Board.Generate_Site_Jobs(7);
        c.check(w);
    }
}

}  // namespace
}  // namespace vantorex
