// The campaign as system population reads it: a job's appearance handed over
// field by field and taken out, and a race's ship-names file found in the
// campaign's folder.

#include "campaign/population_port_adapter.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/path_settings.h"

namespace vantorex {
namespace {

// Take_Immediate_Appearance finds the record by its map name and maps it field by field: Kind
// becomes Type, Mode becomes Location_Kind, and the six Parameters fill, in order, class name,
// first text, second text, group name, tag and location.
TEST(Campaign_Population_Port, An_appearance_is_handed_over_in_the_order_jobs_write_it_and_taken_out) {
    TCampaign campaign;
    TEnemy_Specific_Appearance record;
    record.Kind = 1;
    record.Map_Name = "Ashfall";
    record.Mode = 1;
    record.Number = 17;
    record.Parameters = {"Skarn Needle", "Gallows Due", "Mira Voss", "Pack", "System Circuit", "anywhere"};
    record.Value_1 = 5;
    record.Value_2 = 6;
    campaign.Appearances.Add_Enemy_Appearance(record);
    TCampaign_Population_Port port(campaign, 3, 2, false);

    TPopulation_Appearance a;
    ASSERT_TRUE(port.Take_Immediate_Appearance("Ashfall", a));
    EXPECT_EQ(a.Type, 1);
    EXPECT_EQ(a.Location_Kind, 1);
    EXPECT_EQ(a.Number, 17);
    EXPECT_EQ(a.Class_Name, "Skarn Needle");
    EXPECT_EQ(a.First_Text, "Gallows Due");
    EXPECT_EQ(a.Second_Text, "Mira Voss");
    EXPECT_EQ(a.Group_Name, "Pack");
    EXPECT_EQ(a.Tag, "System Circuit");
    EXPECT_EQ(a.Location, "anywhere");
    EXPECT_EQ(a.Value_1, 5);
    EXPECT_EQ(a.Value_2, 6);
    // Taking the appearance removes it from the campaign's list, so a second take for the same map
    // finds nothing and returns false.
    EXPECT_EQ(campaign.Appearances.Count(), 0);
    EXPECT_FALSE(port.Take_Immediate_Appearance("Ashfall", a));
}

TEST(Campaign_Population_Port, A_race_s_ship_names_file_lies_in_the_campaign_s_folder) {
    TCampaign campaign;
    campaign.Races.Add_Race("Skarn", "ShipNames_Skarn.txt", "", "", 0);
    TPath_Settings paths("/games/vantorex", "/home/pilot/.vantorex");
    paths.Set_Campaign_Folder("VeyraReach");
    // With path settings given, the race's stored file name is resolved through Campaign_File_Path
    // for the campaign folder set just above.
    const TCampaign_Population_Port port(campaign, 1, 2, false, &paths);
    EXPECT_EQ(port.Race_Ship_Names_File("Skarn"), paths.Campaign_File_Path("ShipNames_Skarn.txt"));
    // A race the campaign does not hold gives an empty string, not a path.
    EXPECT_EQ(port.Race_Ship_Names_File("Oru"), "");
    const TCampaign_Population_Port bare(campaign, 1, 2, false);
    // Without path settings the stored file name comes back unchanged, with no folder in front.
    EXPECT_EQ(bare.Race_Ship_Names_File("Skarn"), "ShipNames_Skarn.txt");
}

}  // namespace
}  // namespace vantorex
