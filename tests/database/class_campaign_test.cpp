/*
 * Checks how Load_Campaign_Data_File and TClass_Campaign_Data_File_Loader read a campaign data
 * file into a TClass_Campaign. Helpers build each record as an ordered list of field name and
 * value pairs, edit it with Without, With and Join, and File_Text turns the records into file
 * text. Record 1 is the campaign itself, and each later record is one map with its numbered
 * connections. A fixture gives each test a temporary folder, a collecting error reporter in scope
 * and an empty campaign. The tests cover every field, reset on reload, errors and suspect content
 * for missing or zero values, parallel lists of unequal length, and list overflow.
 */
#include "database/class_campaign.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"
#include "foundation/error_reports.h"

namespace vantorex {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Every field of the campaign record, with a distinct value.
Fields Campaign_Record() {
    Fields fields;
    TClass_Campaign names;
    int n = 0;
    // The name fields come from Name_Fields in its own order and get the values "name 1", "name 2"
    // and so on. A test can then tell by number which field a value landed in, such as "name 6"
    // for AI_Script.
    for (const auto& name : names.Name_Fields()) fields.emplace_back(name.Field, "name " + std::to_string(++n));
    const Fields rest = {
        {"Map Size Width", "2000"},
        {"Map Size Height", "1500"},
        {"Map Square Size", "25"},
        {"Map Scaling Factor", "2.5"},
        {"Weapon Scaling Factor", "0.5"},
        {"Job Time Scaling Factor", "1.5"},
        {"Starting Player Race", "Terran"},
        {"Number Of Races", "2"},
        {"Race 1 Name", "Terran"},
        {"Race 1 Ship Names Filename", "terran_names.txt"},
        {"Race 1 Allies List", "Terran, Traders"},
        {"Race 1 Random Speech Filename", "terran_speech.txt"},
        {"Race 1 Random Speech Color", "255,128,0"},
        {"Race 2 Name", "Krell"},
        {"Race 2 Ship Names Filename", "krell_names.txt"},
        {"Race 2 Allies List", "Krell"},
        {"Race 2 Random Speech Filename", "krell_speech.txt"},
        {"Race 2 Random Speech Color", "0,0,255"},
        {"Random Speech Check Time Interval (ms)", "15000"},
        {"Number Of Specific Speech Files", "1"},
        {"Specific Speech 1 Identifier", "Station"},
        {"Specific Speech 1 Filename", "station_speech.txt"},
        {"Number Of Restricted Sites", "1"},
        {"Restricted Site 1 Site Center ID", "KRELL Prime Docks"},
        {"Restricted Site 1 Restriction", "Credits"},
        {"Restricted Site 1 Amount", "-500"},
        {"Target Type Ship Defense Offset", "1"},
        {"Target Type Base Defense Offset", "2"},
        {"Target Type Satellite Defense Offset", "4"},
        {"Target Type Fighter Defense Offset", "3"},
        {"Target Type Torpedo Defense Offset", "5"},
        {"Target Type Ship Attack Offset", "-1"},
        {"Target Type Base Attack Offset", "-2"},
        {"Target Type Satellite Attack Offset", "-4"},
        {"Target Type Fighter Attack Offset", "-3"},
        {"Title Music Filename", "title.ogg"},
        {"Death Music Filename", "death.ogg"},
        {"Base Ambient Lighting Percent For All Space Objects", "12"},
        {"Ambient Lighting Percent Increase For All Ships", "40"},
        {"Starting Map Number", "2"},
        {"Starting Map Entrance ID", "3"},
    };
    fields.insert(fields.end(), rest.begin(), rest.end());
    return fields;
}

// Drops every field whose name is in names and keeps the rest in order; a name that is not present
// changes nothing.
Fields Without(Fields fields, const std::vector<std::string>& names) {
    std::erase_if(fields, [&](const auto& field) { return std::ranges::find(names, field.first) != names.end(); });
    return fields;
}

// Replaces the value in place, so the field keeps its position; an absent name adds nothing.
Fields With(Fields fields, const std::string& name, const std::string& value) {
    for (auto& field : fields)
        if (field.first == name) field.second = value;
    return fields;
}

// The connection count is passed as text and not derived from connections, so a test can declare
// more connections than it writes.
Fields Map_Record(const std::string& id, const Fields& connections, const std::string& count) {
    Fields fields = {{"Map ID", id},
                     {"Map Name", "System " + id},
                     {"Map Display Name", "The System " + id},
                     {"Map Map Filename", "map" + id + ".txt"},
                     {"Map System Type", "Yellow"},
                     {"Map Enemy Appearance Group", "raiders"},
                     {"Map Music Filename", "music" + id + ".ogg"},
                     {"Map Number of Connections", count}};
    fields.insert(fields.end(), connections.begin(), connections.end());
    return fields;
}

Fields Connection(int i, const std::string& entrance, const std::string& map, const std::string& destination,
                  const std::string& type = "Two Way - Always") {
    // All four fields of connection i share the prefix "Map Conn i"; the type defaults to "Two Way
    // - Always".
    const std::string prefix = "Map Conn " + std::to_string(i);
    return {{prefix + " Entrance ID", entrance},
            {prefix + " Destination Map Number", map},
            {prefix + " Dest Entrance ID", destination},
            {prefix + " Connection Type", type}};
}

Fields Join(std::initializer_list<Fields> parts) {
    Fields joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

std::string File_Text(const std::vector<Fields>& records) {
    // A title line, *BEGIN* and two "----" lines, each ending in CR LF. Records are then split by
    // one blank line, and errors number them from 1 in file order.
    std::string text = "Campaign\r\n*BEGIN*\r\n----\r\n----\r\n";
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (r > 0) text += "\r\n";
        for (const auto& [name, value] : records[r]) text += name + " := " + value + "\r\n";
    }
    return text + "*END*\r\n";
}

class Campaign_File_Test : public ::testing::Test {
protected:
    // Always writes CampaignData.txt in the test's folder and returns the path that folder.Write
    // gives back.
    std::string Write(const std::vector<Fields>& records) { return folder.Write("CampaignData.txt", File_Text(records)); }

    test::Temp_Folder folder;
    TCollecting_Error_Reporter reporter;
    // Declared after reporter, so it is built after it and destroyed first. While it lives,
    // reported error lists reach reporter.
    TScoped_Error_Reporter scope{reporter};
    TClass_Campaign campaign;
};

TEST_F(Campaign_File_Test, EveryFieldOfTheCampaignRecord) {
    ASSERT_TRUE(Load_Campaign_Data_File(campaign, Write({Campaign_Record()})));
    EXPECT_TRUE(reporter.Error_Lists().empty());
    int n = 0;
    // Name_Fields pairs each field name with a pointer to its member, so this checks that every
    // name landed where Campaign_Record numbered it.
    for (const auto& name : campaign.Name_Fields()) EXPECT_EQ(*name.Value, "name " + std::to_string(++n)) << name.Field;
    EXPECT_EQ(campaign.Name, "name 1");
    EXPECT_EQ(campaign.AI_Script, "name 6");
    EXPECT_EQ(campaign.Master_Enemy_Random_Comps_Carried_Filename, "name 33");
    EXPECT_EQ(campaign.Map_Size_Width, 2000);
    EXPECT_EQ(campaign.Map_Size_Height, 1500);
    EXPECT_EQ(campaign.Map_Square_Size, 25);
    EXPECT_DOUBLE_EQ(campaign.Map_Scaling_Factor, 2.5);
    EXPECT_DOUBLE_EQ(campaign.Weapon_Scaling_Factor, 0.5);
    EXPECT_DOUBLE_EQ(campaign.Job_Time_Scaling_Factor, 1.5);
    EXPECT_EQ(campaign.Starting_Player_Race, "Terran");

    ASSERT_EQ(campaign.Race_Count(), 2);
    const TCampaign_Race krell = campaign.Get_Race(2);
    EXPECT_EQ(krell.Name, "Krell");
    EXPECT_EQ(krell.Ship_Names_Filename, "krell_names.txt");
    EXPECT_EQ(krell.Allies_List, "Krell");
    EXPECT_EQ(krell.Random_Speech_Filename, "krell_speech.txt");
    // Colours pack as red + green * 256 + blue * 65536. "0,0,255" gives 255 * 65536 = 0xFF0000,
    // and race 1's "255,128,0" gives 255 + 128 * 256.
    EXPECT_EQ(krell.Random_Speech_Color, 0xFF0000u);  // blue in a Windows colour
    EXPECT_EQ(campaign.Get_Race(1).Random_Speech_Color, 255u + 128u * 256u);
    EXPECT_EQ(campaign.Random_Speech_Check_Time_Interval, 15000);

    ASSERT_EQ(campaign.Specific_Speech_Count(), 1);
    EXPECT_EQ(campaign.Get_Specific_Speech(1).Identifier, "Station");
    EXPECT_EQ(campaign.Get_Specific_Speech(1).Filename, "station_speech.txt");

    ASSERT_EQ(campaign.Restricted_Site_Count(), 1);
    // The site ID is stored lower-cased.
    EXPECT_EQ(campaign.Get_Restricted_Site(1).Site_Center_ID, "krell prime docks");
    EXPECT_EQ(campaign.Get_Restricted_Site(1).Restriction, "Credits");
    EXPECT_EQ(campaign.Get_Restricted_Site(1).Amount, -500);

    // The file's offsets are chosen so category n gives n: 1 ship, 2 base, 3 fighter, 4 satellite,
    // 5 torpedo. Attack offsets are the negatives, and category 5 has no attack offset in the
    // file, so it reads 0.
    for (int category = 1; category <= 5; ++category) {
        EXPECT_EQ(campaign.Target_Type_Defense_Offset(category), category);
        EXPECT_EQ(campaign.Target_Type_Attack_Offset(category), category == 5 ? 0 : -category);
    }
    // Categories outside 1 to 5 give 0 for both offsets instead of failing.
    for (int category : {0, 6, 19, 20, -1}) {
        EXPECT_EQ(campaign.Target_Type_Defense_Offset(category), 0);
        EXPECT_EQ(campaign.Target_Type_Attack_Offset(category), 0);
    }

    EXPECT_EQ(campaign.Title_Music_Filename, "title.ogg");
    EXPECT_EQ(campaign.Death_Music_Filename, "death.ogg");
    EXPECT_EQ(campaign.Base_Ambient_Lighting_Percent, 12);
    EXPECT_EQ(campaign.Ambient_Lighting_Percent_Increase_For_Ships, 40);
    EXPECT_EQ(campaign.Starting_Map_Number, 2);
    EXPECT_EQ(campaign.Starting_Map_Entrance_ID, 3);
    // A campaign file with only record 1 has no maps.
    EXPECT_EQ(campaign.Maps.Count(), 0);
}

TEST_F(Campaign_File_Test, ReloadClearsToTheDefaults) {
    ASSERT_TRUE(Load_Campaign_Data_File(
        campaign, Write({Campaign_Record(), Map_Record("1", Connection(1, "1", "2", "1"), "1")})));
    ASSERT_EQ(campaign.Maps.Count(), 1);

    // Everything but the names: every later field keeps its default.
    std::vector<std::string> names;
    for (const auto& name : TClass_Campaign().Name_Fields()) names.emplace_back(name.Field);
    Fields only_names;
    for (const auto& field : Campaign_Record())
        if (std::ranges::find(names, field.first) != names.end()) only_names.push_back(field);
    // Loading only the name fields fails, yet the campaign is still reset. The map from the first
    // load is gone, and every other field is back at its default rather than its earlier value.
    EXPECT_FALSE(Load_Campaign_Data_File(campaign, Write({only_names})));
    EXPECT_EQ(campaign.Maps.Count(), 0);
    EXPECT_EQ(campaign.Map_Size_Width, 1000);
    EXPECT_EQ(campaign.Map_Size_Height, 1000);
    EXPECT_EQ(campaign.Map_Square_Size, 10);
    EXPECT_DOUBLE_EQ(campaign.Map_Scaling_Factor, 1.0);
    EXPECT_DOUBLE_EQ(campaign.Weapon_Scaling_Factor, 1.0);
    EXPECT_DOUBLE_EQ(campaign.Job_Time_Scaling_Factor, 1.0);
    EXPECT_EQ(campaign.Starting_Player_Race, "");
    EXPECT_EQ(campaign.Race_Count(), 0);
    EXPECT_TRUE(campaign.Race_Names.empty());
    EXPECT_EQ(campaign.Race_Random_Speech_Colors.Count(), 0);
    EXPECT_EQ(campaign.Random_Speech_Check_Time_Interval, 0);
    EXPECT_EQ(campaign.Specific_Speech_Count(), 0);
    EXPECT_EQ(campaign.Restricted_Site_Count(), 0);
    EXPECT_EQ(campaign.Target_Type_Defense_Offset(1), 0);
    EXPECT_EQ(campaign.Target_Type_Attack_Offset(1), 0);
    EXPECT_EQ(campaign.Title_Music_Filename, "");
    EXPECT_EQ(campaign.Base_Ambient_Lighting_Percent, 5);
    EXPECT_EQ(campaign.Ambient_Lighting_Percent_Increase_For_Ships, 35);
    EXPECT_EQ(campaign.Starting_Map_Number, 0);
    EXPECT_EQ(campaign.Starting_Map_Entrance_ID, 0);
}

TEST_F(Campaign_File_Test, MissingSquareSizeIsReportedUnderTheMapHeaderAndKeepsTen) {
    const auto path = Write({Without(Campaign_Record(), {"Map Square Size"})});
    // The load fails, but the missing field keeps its default of 10 and the other fields are still
    // read, as the width of 2000 shows.
    EXPECT_FALSE(Load_Campaign_Data_File(campaign, path));
    EXPECT_EQ(campaign.Map_Square_Size, 10);
    EXPECT_EQ(campaign.Map_Size_Width, 2000);
    ASSERT_EQ(reporter.Error_Lists().size(), 1u);
    // The campaign file has always been reported under this header.
    EXPECT_EQ(reporter.Error_Lists()[0].Header, "Map Class Data File Errors: ");
    EXPECT_EQ(reporter.Error_Lists()[0].File_Name, path);
    // Campaign errors name the record by its number.
    EXPECT_EQ(reporter.Error_Lists()[0].Lines,
              (std::vector<std::string>{"Could not find field \"Map Square Size\" in record 1."}));
}

TEST_F(Campaign_File_Test, MapRecordsWithTheirConnections) {
    // Map 2 declares two connections; the second is one-way to map 3, entrance 1.
    const auto path = Write({Campaign_Record(),
                             Map_Record("1", Connection(1, "1", "2", "1"), "1"),
                             Map_Record("2",
                                        Join({Connection(1, "1", "1", "1"), Connection(2, "2", "3", "1", "One Way")}),
                                        "2")});
    ASSERT_TRUE(Load_Campaign_Data_File(campaign, path));
    ASSERT_EQ(campaign.Maps.Count(), 2);
    // At counts maps from 1, so At(2) is the second map record.
    const TClass_Campaign_Map& map = campaign.Maps.At(2);
    EXPECT_EQ(map.Map_ID, 2);
    EXPECT_EQ(map.Map_Name, "System 2");
    EXPECT_EQ(map.Map_Display_Name, "The System 2");
    EXPECT_EQ(map.Map_Map_Filename, "map2.txt");
    EXPECT_EQ(map.Map_System_Type, "Yellow");
    EXPECT_EQ(map.Map_Enemy_Appearance_Group, "raiders");
    EXPECT_EQ(map.Map_Music_Filename, "music2.ogg");
    EXPECT_EQ(map.Map_Number_of_Connections, 2);
    ASSERT_EQ(map.Connection_Count(), 2);
    const TCampaign_Connection second = map.Get_Connection(2);
    EXPECT_EQ(second.Entrance_ID, 2);
    EXPECT_EQ(second.Destination_Map_Number, 3);
    EXPECT_EQ(second.Destination_Entrance_ID, 1);
    EXPECT_EQ(second.Connection_Type, "One Way");
    // Connections are counted from 1, so both 0 and 3 are out of range for a map with two.
    EXPECT_THROW(map.Get_Connection(3), EListError);
    EXPECT_THROW(map.Get_Connection(0), EListError);
}

TEST_F(Campaign_File_Test, DroppedConnectionsKeepTheCountTheFileGave) {
    // Connections 2 to 4 each have one ID of 0 or missing; 1 and 5 are whole.
    Fields connections = Join({Connection(1, "1", "2", "1"), Connection(2, "2", "3", "0"),
                               Connection(3, "0", "3", "1"), Connection(4, "3", "0", "1"),
                               Connection(5, "4", "3", "2", "Last")});
    // Removing connection 2's destination entrance leaves it missing rather than 0. Only the
    // missing field becomes an error; the zeros in connections 3 and 4 do not.
    connections = Without(connections, {"Map Conn 2 Dest Entrance ID"});
    const auto path = Write({Campaign_Record(), Map_Record("1", connections, "5")});
    TClass_Campaign_Data_File_Loader loader(path, campaign);
    loader.Load_File();
    EXPECT_EQ(loader.Get_Error_List(),
              (std::vector<std::string>{"Could not find field \"Map Conn 2 Dest Entrance ID\" in record 2."}));
    const TClass_Campaign_Map& map = campaign.Maps.At(1);
    // The declared 5 is kept even though only connections 1 and 5 survive. All four per-connection
    // lists keep the same two entries, so they stay aligned and Get_Connection(2) is the file's
    // fifth connection.
    EXPECT_EQ(map.Map_Number_of_Connections, 5);
    EXPECT_EQ(map.Connection_Count(), 2);
    EXPECT_EQ(map.Entrance_IDs.Count(), 2);
    EXPECT_EQ(map.Destination_Map_Numbers.Count(), 2);
    EXPECT_EQ(map.Destination_Entrance_IDs.Count(), 2);
    EXPECT_EQ(map.Connection_Types.size(), 2u);
    EXPECT_EQ(map.Get_Connection(2).Connection_Type, "Last");
    EXPECT_THROW(map.Get_Connection(3), EListError);
    // Three suspect-content entries, the same number as the dropped connections.
    EXPECT_EQ(loader.Get_Suspect_Content().size(), 3u);
}

TEST_F(Campaign_File_Test, RaceListsStayUnpaddedAndAreReadUpToTheShortest) {
    // Race 2 has no ship names file: its race 3 value moves up to race 2.
    Fields record = With(Campaign_Record(), "Number Of Races", "3");
    record = Without(record, {"Race 2 Ship Names Filename"});
    record.insert(record.end(), {{"Race 3 Name", "Traders"},
                                 {"Race 3 Ship Names Filename", "trader_names.txt"},
                                 {"Race 3 Allies List", "Terran"},
                                 {"Race 3 Random Speech Filename", "trader_speech.txt"},
                                 {"Race 3 Random Speech Color", "1,2,3"}});
    const auto path = Write({record});
    TClass_Campaign_Data_File_Loader loader(path, campaign);
    loader.Load_File();
    EXPECT_EQ(loader.Get_Error_List(),
              (std::vector<std::string>{"Could not find field \"Race 2 Ship Names Filename\" in record 1."}));
    // The names list holds all three races, but the ship names list is not padded for race 2's
    // missing value, so race 3's file sits at index 2.
    EXPECT_EQ(campaign.Race_Names.size(), 3u);
    EXPECT_EQ(campaign.Race_Ship_Names_Filenames,
              (std::vector<std::string>{"terran_names.txt", "trader_names.txt"}));
    // Race_Count is the length of the shortest race list. Get_Race(2) therefore pairs Krell's
    // other fields with the Traders' ship names file, and race 3 is out of range.
    ASSERT_EQ(campaign.Race_Count(), 2);
    EXPECT_EQ(campaign.Get_Race(2).Ship_Names_Filename, "trader_names.txt");
    EXPECT_THROW(campaign.Get_Race(3), EListError);
    ASSERT_EQ(loader.Get_Suspect_Content().size(), 1u);
    // The single note points at the race count, which no longer matches the lists.
    EXPECT_EQ(loader.Get_Suspect_Content()[0].Field, "Number Of Races");
}

TEST_F(Campaign_File_Test, SpeechAndSiteListsAreReadUpToTheShortest) {
    // Each pair loses one of its two lists, so each count drops to 0 while the other list still
    // holds its entry. The two shortened groups give two suspect-content entries.
    Fields record = Without(Campaign_Record(), {"Specific Speech 1 Filename", "Restricted Site 1 Amount"});
    TClass_Campaign_Data_File_Loader loader(Write({record}), campaign);
    loader.Load_File();
    EXPECT_EQ(campaign.Specific_Speech_Identifiers.size(), 1u);
    EXPECT_EQ(campaign.Specific_Speech_Count(), 0);
    EXPECT_THROW(campaign.Get_Specific_Speech(1), EListError);
    EXPECT_EQ(campaign.Restricted_Site_Center_IDs.size(), 1u);
    EXPECT_EQ(campaign.Restricted_Site_Count(), 0);
    EXPECT_THROW(campaign.Get_Restricted_Site(1), EListError);
    EXPECT_EQ(loader.Get_Suspect_Content().size(), 2u);
}

TEST_F(Campaign_File_Test, MoreRaceColoursThanTheListHoldsFailTheLoad) {
    TDWordList full;
    // Adds entries until Add throws EListError, to learn how many a TDWordList holds; one race
    // more than that cannot all be stored.
    try {
        for (;;) full.Add(0);
    } catch (const EListError&) {
    }
    const int races = full.Count() + 1;
    // Moves Number Of Races to the end of the record, now carrying the larger count.
    Fields record = Without(Campaign_Record(), {"Number Of Races"});
    record.emplace_back("Number Of Races", std::to_string(races));
    std::string file = File_Text({record});
    std::string colours;
    for (int i = 1; i <= races; ++i) colours += "Race " + std::to_string(i) + " Random Speech Color := 1,2,3\r\n";
    // The colour lines go just before *END*, after every other field of the record.
    file.insert(file.find("*END*"), colours);
    const auto path = folder.Write("CampaignData.txt", file);
    TClass_Campaign_Data_File_Loader loader(path, campaign);
    loader.Load_File();
    ASSERT_FALSE(loader.Get_Error_List().empty());
    // The overflow ends with the loader's own "Unable to load data file" line naming the path,
    // after any missing-field errors.
    EXPECT_EQ(loader.Get_Error_List().back(), "Unable to load data file: \"" + path + "\".");
    // The other race fields are missing, so the error cap may end the load
    // before the list is full; either way nothing goes past the list.
    EXPECT_LE(campaign.Race_Random_Speech_Colors.Count(), full.Count());
}

TEST(Campaign_Class, AddCampaignMapAppendsAndClearFreesEveryMap) {
    TClass_Campaign campaign;
    // Add_Campaign_Map takes ownership of each map and appends it, so the second map added is at
    // 2.
    Add_Campaign_Map(campaign, std::make_unique<TClass_Campaign_Map>());
    auto second = std::make_unique<TClass_Campaign_Map>();
    second->Map_ID = 7;
    Add_Campaign_Map(campaign, std::move(second));
    ASSERT_EQ(campaign.Maps.Count(), 2);
    EXPECT_EQ(campaign.Maps.At(2).Map_ID, 7);
    // Get(0) yields nullptr, not the first map added.
    EXPECT_EQ(campaign.Maps.Get(0), nullptr);
    // Clear_Campaign frees the maps it owns and leaves the list empty.
    Clear_Campaign(campaign);
    EXPECT_EQ(campaign.Maps.Count(), 0);
}

}  // namespace
}  // namespace vantorex
