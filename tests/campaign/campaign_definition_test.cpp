// A new campaign takes over its definition; definitions it cannot run are
// refused with an error line.

#include "campaign/campaign_definition.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vantorex {
namespace {

// Pushes one entry onto each of the five parallel per-race lists, so a race added here has a value
// in every list. The test below relies on a name that lacks entries in the other lists not
// becoming a race.
void Add_Race(TClass_Campaign& definition, const std::string& name, const std::string& allies) {
    definition.Race_Names.push_back(name);
    definition.Race_Ship_Names_Filenames.push_back(name + "Ships.txt");
    definition.Race_Allies_Lists.push_back(allies);
    definition.Race_Random_Speech_Filenames.push_back(name + "Speech.txt");
    definition.Race_Random_Speech_Colors.Add(0x00010203);
}

// Builds a map with exactly one connection, from entrance 1 to entrance 1 of the destination map.
// Map_Number_of_Connections is set to 1 to match the one entry in each connection list.
std::unique_ptr<TClass_Campaign_Map> Defined_Map(std::uint16_t id, const std::string& name,
                                                 std::uint16_t destination, const std::string& type) {
    auto map = std::make_unique<TClass_Campaign_Map>();
    map->Map_ID = id;
    map->Map_Name = name;
    map->Map_Display_Name = name + " System";
    map->Map_Music_Filename = name + ".mp3";
    map->Entrance_IDs.Add(1);
    map->Destination_Map_Numbers.Add(destination);
    map->Destination_Entrance_IDs.Add(1);
    map->Connection_Types.push_back(type);
    map->Map_Number_of_Connections = 1;
    return map;
}

// The sizes give a grid of 52 by 49 once the remainders are dropped: 1050 / 20 = 52.5 and 990 / 20
// = 49.5. The three maps carry one connection type text each, chosen so that the takeover test
// sees three different link types.
std::unique_ptr<TClass_Campaign> Small_Definition() {
    auto definition = std::make_unique<TClass_Campaign>();
    TClass_Campaign& d = *definition;
    d.Name = "Frontier";
    d.Components_Filename = "Components.txt";
    d.Preset_XFiles_Filename = "Presets.txt";
    d.Map_Size_Width = 1050;
    d.Map_Size_Height = 990;
    d.Map_Square_Size = 20;
    d.Weapon_Scaling_Factor = 0.5;
    Add_Race(d, "Terran", "Vell");
    Add_Race(d, "Vell", "");
    d.Race_Names.push_back("Half a race");  // missing from the other lists: not taken
    d.Restricted_Site_Center_IDs = {"guild"};
    d.Restricted_Site_Restrictions = {"Fee"};
    d.Restricted_Site_Amounts.Add(250);
    d.Target_Type_Defense_Offsets[5] = 15;
    d.Target_Type_Attack_Offsets[3] = -7;
    d.Base_Ambient_Lighting_Percent = 12;
    d.Maps.Add(Defined_Map(1, "Sol", 2, "Two Way - Always"));
    d.Maps.Add(Defined_Map(2, "Vega", 1, "one way only"));
    d.Maps.Add(Defined_Map(3, "Rigel", 1, "Sideways"));
    return definition;
}

TEST(Campaign_Definition, TheCampaignTakesOverWhatItKeeps) {
    TCampaign campaign;
    std::vector<std::string> errors;
    ASSERT_TRUE(Take_Over_Campaign_Definition(campaign, *Small_Definition(), errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(campaign.Name, "Frontier");
    EXPECT_EQ(campaign.Components_Filename, "Components.txt");
    EXPECT_EQ(campaign.Preset_XFiles_Filename, "Presets.txt");
    EXPECT_EQ(campaign.Grid_Columns, 52);  // width div square size
    EXPECT_EQ(campaign.Grid_Rows, 49);
    EXPECT_DOUBLE_EQ(campaign.Weapon_Scaling_Factor, 0.5);
    EXPECT_EQ(campaign.Races.Count(), 2);
    // Races are numbered from 1 in the order added, so Terran is 1 and Vell is 2. Terran's allies
    // text names Vell but Vell's is empty, so the alliance holds in one direction only.
    EXPECT_TRUE(campaign.Races_Are_Allies(1, 2));
    EXPECT_FALSE(campaign.Races_Are_Allies(2, 1));
    EXPECT_EQ(campaign.Restricted_Site_Amounts.Get_Item(1), 250);
    EXPECT_EQ(campaign.Target_Type_Defense_Offset(5), 15);
    EXPECT_EQ(campaign.Target_Type_Attack_Offset(3), -7);
    EXPECT_EQ(campaign.Base_Ambient_Lighting_Percent, 12);

    ASSERT_EQ(campaign.Map_Count(), 3);
    // Maps are looked up by the number taken from Map_ID, so number 2 finds Vega even though it
    // was the second map added.
    const TCampaign_Map& vega = *campaign.Get_Campaign_Map(2);
    EXPECT_EQ(vega.Map_Number, 2);
    EXPECT_EQ(vega.Display_Name, "Vega System");
    ASSERT_EQ(vega.Connection_Count(), 1);
    EXPECT_EQ(vega.Connections.At(1).Destination_Map_Number, 1);
    // The text "one way only" becomes link type 4, "Two Way - Always" becomes 1, and the
    // unrecognised "Sideways" becomes 0.
    EXPECT_EQ(vega.Connections.At(1).Warp_Link_Type, 4);
    EXPECT_EQ(campaign.Get_Campaign_Map(1)->Connections.At(1).Warp_Link_Type, 1);
    EXPECT_EQ(campaign.Get_Campaign_Map(3)->Connections.At(1).Warp_Link_Type, 0);  // not a link type
}

TEST(Campaign_Definition, DefinitionsTheGameCannotRunAreRefused) {
    const auto too_many_races = Small_Definition();
    // k runs from 3 to 21, adding 19 races; with Terran and Vell that is 21 complete races, one
    // more than the limit the error names.
    for (int k = 3; k <= 21; ++k) Add_Race(*too_many_races, "Race " + std::to_string(k), "");
    const auto no_squares = Small_Definition();
    no_squares->Map_Square_Size = 0;
    const struct {
        const char* what;
        const TClass_Campaign* definition;
        const char* error;
    } cases[] = {
        {"21 races", too_many_races.get(), "The campaign has 21 races; at most 20 are allowed."},
        {"square size 0", no_squares.get(), "The campaign's map square size is 0; it must be above 0."},
    };
    for (const auto& c : cases) {
        // Each case starts with a fresh campaign holding a marker name and an errors list that
        // already has a line. This shows that a refusal appends exactly one line after the
        // existing ones and leaves the campaign as it was.
        SCOPED_TRACE(c.what);
        TCampaign campaign;
        campaign.Name = "Untouched";
        std::vector<std::string> errors = {"an earlier line"};
        EXPECT_FALSE(Take_Over_Campaign_Definition(campaign, *c.definition, errors));
        EXPECT_EQ(errors, (std::vector<std::string>{"an earlier line", c.error}));
        EXPECT_EQ(campaign.Name, "Untouched");
        // No maps means nothing of the refused definition was partly taken over.
        EXPECT_EQ(campaign.Map_Count(), 0);
    }
}

}  // namespace
}  // namespace vantorex

namespace vantorex {
namespace {

// Loads the shipped sample campaign and takes it over. It then requires every connection to have a
// recognised link type (at least 1) and a destination map that exists. Finally it saves, reloads
// and saves again, and requires the two saves to be identical.
TEST(Campaign_Definition, TheSampleCampaignStartsAndSurvivesTheCampaignFile) {
    TClass_Campaign definition;
    ASSERT_TRUE(Load_Campaign_Data_File(definition,
                                        std::string(VANTOREX_SOURCE_DIR) + "/content/Campaigns/VeyraReach/CampaignData.txt"));
    TCampaign campaign;
    std::vector<std::string> errors;
    ASSERT_TRUE(Take_Over_Campaign_Definition(campaign, definition, errors));
    ASSERT_GT(campaign.Map_Count(), 1);
    for (int i = 1; i <= campaign.Map_Count(); ++i) {
        const TCampaign_Map& map = *campaign.Get_Campaign_Map(i);
        for (int c = 1; c <= map.Connection_Count(); ++c) {
            const TCampaign_Map_Connection& connection = map.Connections.At(c);
            EXPECT_GE(connection.Warp_Link_Type, 1) << map.Name;
            EXPECT_NE(campaign.Get_Campaign_Map(connection.Destination_Map_Number), nullptr) << map.Name;
        }
    }
    // The file name is set before saving because the saved body includes it.
    campaign.Campaign_File_Name = "campaign.dat";
    TValue_Writer first;
    campaign.Save_To_Stream(first);
    TValue_Reader reader(first.Bytes());
    TCampaign loaded;
    ASSERT_TRUE(loaded.Load_From_Stream(reader, "campaign.dat"));
    TValue_Writer second;
    loaded.Save_To_Stream(second);
    // Comparing the bytes of two saves, rather than chosen fields, catches any field the loader
    // drops or puts in another field's place, because the second save then differs.
    EXPECT_TRUE(std::ranges::equal(first.Bytes(), second.Bytes()));
}

}  // namespace
}  // namespace vantorex
