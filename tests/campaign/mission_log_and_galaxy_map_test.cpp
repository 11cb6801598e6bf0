// The mission log (status, descriptions, completion paying experience only
// with a ship) and the galaxy map state (visibility, types by exact name,
// link types changed in both directions).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/galaxy_map_state.h"
#include "campaign/mission_log.h"
#include "event_stand_ins.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

// Missions are looked up by name in any letter case. The description step index counts from 1, and
// an index of 0 or past the last step yields an empty description.
TEST(Mission_Log, DescriptionStepsAndStatus) {
    test::Event_World w;
    auto& m = w.Add_Mission("Rescue");
    EXPECT_EQ(m.Get_Mission_Description(), "First step");
    w.Campaign.Missions.Set_Mission_Description_Index("RESCUE", 2);
    EXPECT_EQ(m.Get_Mission_Description(), "Second step");
    for (const std::uint16_t index : {0, 4}) {
        m.Description_Step_Index = index;
        EXPECT_EQ(m.Get_Mission_Description(), "");
    }
    // A mission added as not visible still reports In_Progress, so visibility does not change its
    // status.
    w.Add_Mission("Hidden", 0, false);
    EXPECT_EQ(w.Campaign.Missions.Mission_Status("hidden"), Mission_Status_Code::In_Progress);
    EXPECT_EQ(w.Campaign.Missions.Mission_Status("none"), Mission_Status_Code::None);
    // Both calls work without a context, and completing a mission that has already failed still
    // marks it Completed.
    w.Campaign.Missions.Fail_Mission("Rescue", nullptr);
    EXPECT_EQ(w.Campaign.Missions.Mission_Status("Rescue"), Mission_Status_Code::Failed);
    w.Campaign.Missions.Complete_Mission("Rescue", nullptr);
    EXPECT_EQ(w.Campaign.Missions.Mission_Status("Rescue"), Mission_Status_Code::Completed);
    // The last of two missions with one name is the one found.
    w.Add_Mission("rescue");
    EXPECT_EQ(w.Campaign.Missions.Mission_Status("Rescue"), Mission_Status_Code::In_Progress);
}

// With a ship, the 300 experience from completion takes the character from level 1 to level 2 with
// 50 left over; without a ship, no experience is paid. The sound plays in both cases.
TEST(Mission_Log, CompletingFiresTheTriggerAndPaysOnlyWithAShip) {
    for (const bool ship : {true, false}) {
        SCOPED_TRACE(ship ? "with a ship" : "without a ship");
        test::Event_World w;
        w.World.Ship = ship;
        w.Add_Mission("Rescue", 300);
        auto& listener = w.Add_Event("Heard");
        // The listener's trigger names the mission in lower case and still fires on completion,
        // showing its result message "heard" exactly once.
        listener.Add_Trigger(7, "rescue");
        listener.Add_Result(4, "heard");
        w.Campaign.Missions.Complete_Mission("Rescue", &w.Context);
        EXPECT_EQ(w.Messages.Shown, std::vector<std::string>{"heard|"});
        EXPECT_EQ(w.Character.Level, ship ? 2 : 1);
        EXPECT_EQ(w.Character.Experience, ship ? 50 : 0);
        EXPECT_EQ(w.Messages.Sounds.back(), "Mission Completed");
    }
}

TEST(Mission_Log, ShowingAMissionFlagsItForTheScreens) {
    test::Event_World w;
    TCampaign_Mission job;
    job.Name = "Mission 1001";
    job.Visible = true;
    // Adding a visible copy with a context raises the new-mission flag and plays "New Mission".
    // Hiding it later neither raises the flag again nor plays a second sound.
    w.Campaign.Missions.Add_Mission_Copy(job, &w.Context);
    EXPECT_TRUE(w.Character.New_Mission_Flag);
    w.Character.New_Mission_Flag = false;
    w.Campaign.Missions.Set_Mission_Visible("Mission 1001", false, &w.Context);
    EXPECT_FALSE(w.Character.New_Mission_Flag);
    EXPECT_EQ(w.Messages.Sounds, std::vector<std::string>{"New Mission"});
    EXPECT_EQ(w.Campaign.Missions.Next_Mission_Number(), 1001);
}

// The file has a header line, then *BEGIN*, then key := value lines, then *END*. A loaded mission
// starts at description step 1.
TEST(Mission_Log, MissionsComeFromTheMissionsFile) {
    test::Temp_Folder folder;
    const std::string path = folder.Write("missions.txt",
                                          "Missions\n*BEGIN*\n\n\n"
                                          "Name := Rescue\n"
                                          "Displayed Name := Rescue the crew\n"
                                          "Visible := yes\n"
                                          "Experience for Completion := 150\n"
                                          "Game Over := no\n"
                                          "Number of Description Steps := 2\n"
                                          "Description Step 1 := Find them\n"
                                          "Description Step 2 := Bring them home\n"
                                          "*END*\n");
    TCampaign_Missions_List log;
    EXPECT_TRUE(log.Load_Missions_From_File(path));
    ASSERT_EQ(log.Count(), 1);
    const TCampaign_Mission& m = *log.Get_Mission(1);
    EXPECT_EQ(m.Displayed_Name, "Rescue the crew");
    EXPECT_EQ(m.Experience_For_Completion, 150);
    EXPECT_EQ(m.Description_Step_Index, 1);
    EXPECT_EQ(m.Description_Steps.size(), 2u);
}

// Builds a system of type 1 whose links all have type 1, keeping Link_Count equal to the number of
// linked ids.
TQuadrant_Map_System System(std::uint16_t id, const std::string& name, std::vector<std::uint16_t> links) {
    TQuadrant_Map_System s;
    s.System_Id = id;
    s.Name = name;
    s.System_Type = 1;
    s.Link_Count = static_cast<std::uint16_t>(links.size());
    for (const std::uint16_t link : links) {
        s.Linked_System_Ids.Add(link);
        s.Link_Types.Add(1);
    }
    return s;
}

// Copies the link types into a vector so they can be compared as a whole.
std::vector<int> Types(const TQuadrant_Map_System& s) { return {s.Link_Types.begin(), s.Link_Types.end()}; }

// Setting Alpha's links to Red changes both of its links and the matching return links in Beta and
// Gamma (their links back to system 1). Beta's link to 4 and Delta's link are left alone. The
// system name matches in any case, but type names must match exactly.
TEST(Galaxy_Map, ALinkTypeChangeAffectsBothDirectionsOnly) {
    TQuadrant_Map_System_List map;
    map.Add_System(System(1, "Alpha", {2, 3}));
    map.Add_System(System(2, "Beta", {1, 4}));
    map.Add_System(System(3, "Gamma", {1}));
    map.Add_System(System(4, "Delta", {2}));
    map.Set_Quad_Link_Types("alpha", "Red");
    EXPECT_EQ(Types(*map.Find_Quadrant_System("Alpha")), (std::vector<int>{3, 3}));
    EXPECT_EQ(Types(*map.Find_Quadrant_System("Beta")), (std::vector<int>{3, 1}));
    EXPECT_EQ(Types(*map.Find_Quadrant_System("Gamma")), (std::vector<int>{3}));
    EXPECT_EQ(Types(*map.Find_Quadrant_System("Delta")), (std::vector<int>{1}));
    // Type names are exact: another letter case changes nothing.
    map.Set_Quad_Link_Types("Alpha", "green");
    map.Set_Quad_System_Type("Alpha", "dark green");
    EXPECT_EQ(Types(*map.Find_Quadrant_System("Alpha")), (std::vector<int>{3, 3}));
    EXPECT_EQ(map.Find_Quadrant_System("Alpha")->System_Type, 1);
    map.Set_Quad_System_Type("Alpha", "Dark Green");
    EXPECT_EQ(map.Find_Quadrant_System("Alpha")->System_Type, 8);
    // An unknown system name is ignored without an error.
    map.Set_Quad_System_Type("Nowhere", "Red");
    EXPECT_EQ(map.Find_Quadrant_System_By_Id(4)->Name, "Delta");
    EXPECT_EQ(map.Find_Quadrant_System_By_Id(9), nullptr);
}

// Building from the file replaces the systems already in the list (Old is gone). X is Xloc plus
// the offset: 10 + 5 = 15. The test expects Yellow to give system type 4 and the Green link to
// give link type 2.
TEST(Galaxy_Map, BuiltFromTheQuadrantMapFile) {
    test::Temp_Folder folder;
    const std::string good = folder.Write(
        "quadrant.txt",
        "Quadrant\n*BEGIN*\n\n\n"
        "Systems Xloc Offset := 5\nSystems Yloc Offset := 0\nNumber of Legend Items := 1\n"
        "Legend 1 System Type := Red\nLegend 1 Description := Hostile\n\n"
        "System ID := 1\nSystem Name := Sol\nSystem Type := Yellow\nSystem Xloc := 10\nSystem Yloc := 20\n"
        "Is Visible := true\nNumber Of Links := 1\nLink 1 System ID := 2\nLink 1 Type := Green\n"
        "Number Of Text Lines := 1\nText Line 1 := Home\nNumber Of Icons := 1\nIcon 1 := base\n\n"
        "*END*\n");
    TQuadrant_Map_System_List map;
    map.Add_System(System(9, "Old", {}));
    EXPECT_TRUE(map.Build_From_Quadrant_Map(good));
    ASSERT_EQ(map.Count(), 1);
    const TQuadrant_Map_System& sol = *map.Get_Quadrant_System(1);
    EXPECT_EQ(sol.X, 15);
    EXPECT_EQ(sol.System_Type, 4);
    EXPECT_EQ(Types(sol), std::vector<int>{2});
    EXPECT_EQ(sol.Linked_System_Ids.Get_Item(1), 2);
    EXPECT_EQ(sol.Text_Lines, std::vector<std::string>{"Home"});
    EXPECT_EQ(map.Legend_Descriptions, std::vector<std::string>{"Hostile"});
    // A missing file returns false and still empties the list.
    EXPECT_FALSE(map.Build_From_Quadrant_Map(folder.Folder() + "missing.txt"));
    EXPECT_EQ(map.Count(), 0);
}

// Result 18 reveals a system by name on the galaxy map when the player enters Vega; the unknown
// name "Missing" is skipped and adds no system.
TEST(Galaxy_Map, EnteringASystemOnTheMapRevealsIt) {
    test::Event_World w;
    w.Campaign.Galaxy_Map.Add_System(System(1, "Vega", {}));
    auto& reveal = w.Add_Event("Reveal", "and", true);
    reveal.Add_Result(18, "Vega");
    reveal.Add_Result(18, "Missing");
    w.Events().Event_Player_Enters_System("Vega");
    EXPECT_TRUE(w.Campaign.Galaxy_Map.Get_Quadrant_System(1)->Visible);
    EXPECT_EQ(w.Campaign.Galaxy_Map.Count(), 1);
}

}  // namespace
}  // namespace vantorex
