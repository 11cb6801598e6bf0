// The campaign's systems, locations, counters, jobs and hit-chance offsets.

#include "campaign/campaign.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantorex {
namespace {

// Music_Filename is derived from the name, so music look-ups can be checked. Connections are
// numbered 1, 2, … in the order of `destinations`.
std::unique_ptr<TCampaign_Map> Map(const std::string& name, std::vector<std::uint16_t> destinations = {}) {
    auto map = std::make_unique<TCampaign_Map>();
    map->Name = name;
    map->Music_Filename = name + ".mp3";
    std::uint16_t number = 0;
    for (const std::uint16_t destination : destinations) {
        auto connection = std::make_unique<TCampaign_Map_Connection>();
        connection->Connection_Number = ++number;
        connection->Destination_Map_Number = destination;
        map->Connections.Add(std::move(connection));
    }
    return map;
}

// Sol (1) leads to Vega (2) twice and to Rigel (3); a second "Vega" (4) comes last.
TCampaign Four_Systems() {
    TCampaign campaign;
    // Sol's connections 1 to 4 lead to maps 2, 3, 2 and 4.
    campaign.Maps.Add(Map("Sol", {2, 3, 2, 4}));
    campaign.Maps.Add(Map("Vega"));
    campaign.Maps.Add(Map("Rigel"));
    campaign.Maps.Add(Map("VEGA"));
    return campaign;
}

TEST(Campaign, SystemLookUpsTakeTheLastMatch) {
    const TCampaign campaign = Four_Systems();
    // Matching ignores case, and both map 2 "Vega" and map 4 "VEGA" match; the later one, 4, is
    // returned.
    EXPECT_EQ(campaign.Find_Campaign_Map("vega"), 4);
    EXPECT_EQ(campaign.Find_Campaign_Map("Sol"), 1);
    EXPECT_EQ(campaign.Find_Campaign_Map("Altair"), 0);
    const TCampaign_Map& sol = *campaign.Get_Campaign_Map(1);
    // Rigel is map 3, which only connection 2 reaches.
    EXPECT_EQ(campaign.Find_Map_Connection_To(sol, "Rigel"), 2);
    EXPECT_EQ(campaign.Find_Map_Connection_To(sol, "Vega"), 4);  // the later Vega, by its own number
    EXPECT_EQ(campaign.Find_Map_Connection_To(sol, "Altair"), 0);
    // Rigel has no connections, so nothing is found even though Sol exists.
    EXPECT_EQ(campaign.Find_Map_Connection_To(*campaign.Get_Campaign_Map(3), "Sol"), 0);
}

TEST(Campaign, EventsChangeOnlyANamedSystem) {
    TCampaign campaign = Four_Systems();
    // The system is resolved like Find_Campaign_Map, so "vega" changes map 4 and leaves map 2
    // alone. An unknown name such as "Altair" changes nothing.
    campaign.Set_Map_System_Type("vega", "Nebula");
    campaign.Set_Map_Enemy_Appearance_Group("RIGEL", "Pirates");
    campaign.Set_Map_System_Type("Altair", "Ignored");
    EXPECT_EQ(campaign.Get_Campaign_Map(4)->System_Type, "Nebula");
    EXPECT_EQ(campaign.Get_Campaign_Map(2)->System_Type, "");
    EXPECT_EQ(campaign.Get_Campaign_Map(3)->Enemy_Appearance_Group, "Pirates");
}

TEST(Campaign, PlanetsAndSitesAreRegisteredOnlyOnAnExistingSystem) {
    TCampaign campaign = Four_Systems();
    // Indexes 0, 5 and -1 fall outside 1..4 and are ignored. Index 2 appears twice, and both
    // registrations are kept as separate entries.
    for (const int index : {0, 5, -1, 2, 2}) {
        campaign.Add_Map_Planet(index, 40, 1, "Vega II", "Outpost", {1, 2, 3}, 30.5);
        campaign.Add_Map_Site(index, 41, 2, "Vega Dock", "", {4, 5, 6}, 8, "Mining", "Dock Alpha");
    }
    const TCampaign_Map& vega = *campaign.Get_Campaign_Map(2);
    ASSERT_EQ(vega.Planet_Count(), 2);
    ASSERT_EQ(vega.Site_Count(), 2);
    EXPECT_EQ(vega.Planets.At(1).Name, "Vega II");
    EXPECT_DOUBLE_EQ(vega.Planets.At(2).Radius, 30.5);
    const TCampaign_Map_Site& site = vega.Sites.At(1);
    EXPECT_EQ(site.Site_Id, 41);
    EXPECT_EQ(site.Position, (D3DVECTOR{4, 5, 6}));
    EXPECT_EQ(site.Colony_Type, "Mining");
    EXPECT_EQ(site.Landing_Site_Name, "Dock Alpha");
    for (const int other : {1, 3, 4}) EXPECT_EQ(campaign.Get_Campaign_Map(other)->Planet_Count(), 0);
}

TEST(Campaign, TheCurrentSystemsMusicFollowsTheLocation) {
    TCampaign campaign = Four_Systems();
    // The default current location names no existing map, so there is no music.
    EXPECT_EQ(campaign.Get_Current_Map_Music(), "");  // no system yet
    campaign.Set_Current_Location(3, "Rigel", "Rigel Expanse", 1, 2, 3);
    EXPECT_EQ(campaign.Get_Current_Map_Music(), "Rigel.mp3");
    EXPECT_EQ(campaign.Current_Location, (TCampaign_Location{3, "Rigel", "Rigel Expanse", 1, 2, 3}));
    // Map number 9 does not exist, so the music falls back to empty.
    campaign.Set_Current_Location(9, "Gone", "", 0, 0, 0);
    EXPECT_EQ(campaign.Get_Current_Map_Music(), "");
}

// Each counter starts at 0 and is incremented before it is returned, and Last_Job_Id holds the
// last value handed out.
TEST(Campaign, CountersHandOutOneFirst) {
    TCampaign campaign;
    EXPECT_EQ(campaign.Next_Job_Id(), 1);
    EXPECT_EQ(campaign.Next_Job_Id(), 2);
    EXPECT_EQ(campaign.Next_Appearance_Number(), 1);
    EXPECT_EQ(campaign.Last_Job_Id, 2);
}

TEST(Campaign, RemovingAnAcceptedJobTakesTheLastWithItsId) {
    TCampaign campaign;
    // The ids are 5, 7, 5. Removing 5 should drop the third job, the last with that id, so the
    // first job object survives.
    for (const int id : {5, 7, 5}) {
        auto job = std::make_unique<TSpecific_Job>();
        job->Job_Id = id;
        campaign.Accepted_Jobs.Add(std::move(job));
    }
    const TSpecific_Job* first = campaign.Accepted_Jobs.Get(1);
    // Removing an id no job has leaves the count at 3.
    campaign.Remove_Accepted_Job(9);
    EXPECT_EQ(campaign.Accepted_Jobs.Count(), 3);
    campaign.Remove_Accepted_Job(5);
    ASSERT_EQ(campaign.Accepted_Jobs.Count(), 2);
    EXPECT_EQ(campaign.Accepted_Jobs.Get(1), first);
    EXPECT_EQ(campaign.Accepted_Jobs.At(2).Job_Id, 7);
}

TEST(Campaign, TargetTypeOffsetsOutsideOneToNineteenAreIgnored) {
    TCampaign campaign;
    // Types 0, 20 and -3 are outside 1..19 and are dropped. Reading an out-of-range type yields 0.
    for (const int type : {0, 1, 19, 20, -3}) {
        campaign.Set_Target_Type_Defense_Offset(type, 100 + type);
        campaign.Set_Target_Type_Attack_Offset(type, 200 + type);
    }
    EXPECT_EQ(campaign.Target_Type_Defense_Offset(1), 101);
    EXPECT_EQ(campaign.Target_Type_Attack_Offset(19), 219);
    EXPECT_EQ(campaign.Target_Type_Defense_Offset(20), 0);
    EXPECT_EQ(campaign.Target_Type_Attack_Offset(0), 0);
}

}  // namespace
}  // namespace vantorex
