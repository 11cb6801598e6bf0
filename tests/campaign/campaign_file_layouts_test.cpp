// The files of a saved game, field by field in the order their tables give:
// the campaign file with its body, the galaxy map and model preset sections
// inside it, game.id with its display state, the head of a map file, the
// high-score table and the character carried to the next campaign. Each is
// filled with a value
// of its own per field and its bytes compared with the layout written out
// from the table; the layout's bytes are then read and written again, so a
// reader that puts a value in another field's place fails as well.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "campaign/campaign.h"
#include "campaign/export_character.h"
#include "campaign/high_scores.h"
#include "campaign/map_file.h"
#include "campaign/saved_game.h"
#include "campaign_fixture.h"
#include "saved_game_fixture.h"
#include "space/ship_component_list.h"
#include "space/support/record_layout.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::Key_Index_Of;
using testing::Reader_Of;
using testing::TRecord_Layout;
using testing::Written_Bytes;
using Bytes = std::vector<std::uint8_t>;

// Runs the given writing callable against a fresh writer and copies its bytes into a vector of the
// result's own. The whole-file tests use this; the section tests use Written_Bytes.
template <class Write>
Bytes File_Bytes(Write&& write) {
    TValue_Writer writer;
    write(writer);
    return Bytes(writer.Bytes().begin(), writer.Bytes().end());
}

// Builds a reader over the given vector through a span. Each test keeps that vector in a named
// local for as long as it reads.
TValue_Reader File_Reader(const Bytes& bytes) { return TValue_Reader(std::span<const std::uint8_t>(bytes)); }

// ---- The campaign file and its body

// The thirty names the campaign keeps from its definition, in the body's order.
const std::pair<std::string TCampaign::*, const char*> kDefinition_Names[] = {
    {&TCampaign::Name, "Name"},
    {&TCampaign::Description, "Description"},
    {&TCampaign::Intro_Text_Name, "Intro Text Name"},
    {&TCampaign::Conclusion_Text_Name, "Conclusion Text Name"},
    {&TCampaign::Character_Data_Set_Identifier, "Character Data Set Identifier"},
    {&TCampaign::AI_Script, "AI Script"},
    {&TCampaign::Character_Stats_Filename, "Character Stats Filename"},
    {&TCampaign::Display_Text_Filename, "Display Text Filename"},
    {&TCampaign::Starting_Player_Ships_Filename, "Starting Player Ships Filename"},
    {&TCampaign::Purchase_Ships_Player_Filename, "Purchase Ships Player Filename"},
    {&TCampaign::Purchase_Ships_Enemy_Filename, "Purchase Ships Enemy Filename"},
    {&TCampaign::Component_Configuration_Slots_Player_Filename, "Component Configuration Slots Player Filename"},
    {&TCampaign::Component_Configuration_Slots_Enemy_Filename, "Component Configuration Slots Enemy Filename"},
    {&TCampaign::Master_Space_Objects_XFile_Filename, "Master Space Objects XFile Filename"},
    {&TCampaign::Preset_XFiles_Filename, "Preset XFiles Filename"},
    {&TCampaign::Stellar_Object_Type_Asteroids_Low_Detail_Filename,
     "Stellar Object Type Asteroids Low Detail Filename"},
    {&TCampaign::Stellar_Object_Type_Asteroids_High_Detail_Filename,
     "Stellar Object Type Asteroids High Detail Filename"},
    {&TCampaign::Stellar_Object_Type_Nebulae_Low_Detail_Filename, "Stellar Object Type Nebulae Low Detail Filename"},
    {&TCampaign::Stellar_Object_Type_Nebulae_High_Detail_Filename,
     "Stellar Object Type Nebulae High Detail Filename"},
    {&TCampaign::Bitmap_Effects_Filename, "Bitmap Effects Filename"},
    {&TCampaign::Sound_Effects_Filename, "Sound Effects Filename"},
    {&TCampaign::Communications_Filename, "Communications Filename"},
    {&TCampaign::Master_Enemies_Filename, "Master Enemies Filename"},
    {&TCampaign::Master_Enemy_Random_Comps_Carried_Filename, "Master Enemy Random Comps Carried Filename"},
    {&TCampaign::Master_Enemy_Groups_Filename, "Master Enemy Groups Filename"},
    {&TCampaign::Master_Enemy_Appearance_Filename, "Master Enemy Appearance Filename"},
    {&TCampaign::Stores_Filename, "Stores Filename"},
    {&TCampaign::Jobs_Filename, "Jobs Filename"},
    {&TCampaign::Sites_Filename, "Sites Filename"},
    {&TCampaign::Components_Filename, "Components Filename"},
};

// An uneven pattern, so a matrix written by columns or transposed shows.
bool Allied(int a, int b) { return (a + 2 * b) % 5 == 0; }

// Gives every field that the campaign file writes a value of its own. The numbers 2001, 1502 and
// 25 and the ids from 70001 to 70008 never coincide, so a value read into the wrong field cannot
// pass by accident.
TCampaign Distinct_Campaign() {
    TCampaign c(test::Test_Model_Reader());
    // Each of the thirty string members gets its own label as its content, which
    // Campaign_File_Layout then expects in the same order.
    for (const auto& [member, name] : kDefinition_Names) c.*member = name;
    c.Map_Width = 2001;
    c.Map_Height = 1502;
    c.Square_Size = 25;
    // Grid_Columns and Grid_Rows are set directly. 80 and 60 are 2001 / 25 = 80.04 and 1502 / 25 =
    // 60.08 with the fractions dropped.
    c.Grid_Columns = 80;
    c.Grid_Rows = 60;
    c.Map_Scaling_Factor = 1.5;
    c.Weapon_Scaling_Factor = 0.75;
    c.Job_Time_Scaling_Factor = 2.25;
    c.Starting_Player_Race = "Starting Race";
    c.Races.Add_Race("Terran", "TerranShips.txt", "Vell", "TerranSpeech.txt", 0x00FF8040);
    c.Races.Add_Race("Vell", "VellShips.txt", "nobody", "VellSpeech.txt", 0x00102030);
    // Fills every cell of the full matrix, not only the cells of the two races added. For example,
    // Allied(4, 3) gives (4 + 6) % 5 = 0, so it is true, while Allied(3, 4) gives 11 % 5 = 1, so
    // it is false. The read-back test checks exactly this pair.
    for (int a = 1; a <= kMax_Campaign_Races; ++a)
        for (int b = 1; b <= kMax_Campaign_Races; ++b) c.Races.Set_Allies_Entry(a, b, Allied(a, b));
    c.Random_Speech_Check_Interval = 45000;
    c.Specific_Speech_Identifiers = {"Pirates"};
    c.Specific_Speech_Files = {"PirateSpeech.txt"};
    c.Restricted_Site_Centre_Ids = {"guild hall", "black market"};
    c.Restricted_Site_Restrictions = {"Fee", "Toll"};
    c.Restricted_Site_Amounts.Add(500);
    // The second amount is negative, so a reader that loses the sign produces a different value.
    c.Restricted_Site_Amounts.Add(-20);
    // Each target type gets a defence offset of t * 3 and an attack offset of -100 - t. For t = 2
    // these are 6 and -102, and the read-back test checks -102.
    for (int t = 1; t <= kTarget_Types; ++t) {
        c.Set_Target_Type_Defense_Offset(t, t * 3);
        c.Set_Target_Type_Attack_Offset(t, -100 - t);
    }
    c.Starting_Location = {1, "Sol", "Sol System", 100.5, 200.25, -1.5};
    // The starting and current locations differ in every one of their six fields: map number,
    // name, display name, x, y and z.
    c.Current_Location = {2, "Vega", "Vega Reach", -3.125, 1e6, 7};

    auto map = std::make_unique<TCampaign_Map>();
    map->Map_Number = 9;
    map->Name = "Sol";
    map->Display_Name = "Sol Display";
    map->System_Type = "Core";
    map->Enemy_Appearance_Group = "Raiders";
    map->Music_Filename = "track.mp3";
    map->Physical_Type = "Yellow Dwarf";
    map->Star_Colors = {0x00010203, 0x00040506, 0x00070809};
    map->Portrait_Name = "portrait.bmp";
    map->Skybox_Names = {"l.bmp", "r.bmp", "t.bmp", "b.bmp", "f.bmp", "k.bmp"};
    auto connection = std::make_unique<TCampaign_Map_Connection>();
    *connection = {5, 6, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 3, true};
    map->Connections.Add(std::move(connection));
    c.Maps.Add(std::move(map));
    // The site and the planet come after the map's connection in the layout, each behind a count
    // of its own.
    c.Add_Map_Site(1, 7, 2, "Earth Dock", "Terra Dock", {10, 20, 1}, 55.5, "Capital", "Earth Landing");
    c.Add_Map_Planet(1, 8, 1, "Earth", "Terra", {30, 40, 2}, 66.5);
    c.Campaign_File_Name = "campaign.dat";

    // Sections pinned on their own, each with something in it so that no
    // two of them write the same bytes.
    TCampaign filled(test::Test_Model_Reader());
    test::Fill_Campaign(filled);
    // Only these five sections are moved over from the filled campaign; the rest of it is
    // discarded when the function returns.
    c.Missions = std::move(filled.Missions);
    c.Events = std::move(filled.Events);
    c.Galaxy_Map = std::move(filled.Galaxy_Map);
    c.Presets = std::move(filled.Presets);
    c.Speech = std::move(filled.Speech);

    // The two queued objects are written column by column, as parallel lists. Their empty strings
    // sit in different parameter slots, so swapping two parameter lists changes the bytes.
    c.Queue_Map_Object("Vega", 2, "Vega Station", "Crate", "", "Escort");
    c.Queue_Map_Object("Sol", 4, "Beacon", "", "Note", "");
    TEnemy_Specific_Appearance ambush;
    ambush.Kind = 3;
    ambush.Map_Name = "Vega";
    ambush.Mode = 1;
    ambush.Location = "Location";
    ambush.Number = 70001;
    ambush.Parameters = {"P1", "P2", "P3", "P4", "P5", "P6"};
    ambush.Delay = 70002;
    ambush.Value_1 = 70004;
    ambush.Value_2 = 70005;
    c.Add_Enemy_Appearance(ambush);
    // Elapsed is set on the stored record after it is added. In the layout it sits between the
    // delay (70002) and value 1 (70004).
    c.Appearances.Records.At(1).Elapsed = 70003;
    c.Add_Site_Text("Welcome back.", "Guild Hall", "Sol", "Earth");
    // These two values appear in the layout as "next job id" and "next appearance number".
    c.Last_Job_Id = 70006;
    c.Last_Appearance_Number = 70007;
    auto job = std::make_unique<TSpecific_Job>();
    job->Job_Id = 70008;
    job->Title = "Job Title";
    c.Accepted_Jobs.Add(std::move(job));
    c.Title_Music_Filename = "title.mp3";
    c.Death_Music_Filename = "death.mp3";
    c.Base_Ambient_Lighting_Percent = 20;
    c.Ship_Ambient_Lighting_Increase_Percent = 36;
    return c;
}

// Spells out the expected campaign file field by field, in the order it is written. Every plain
// value is a literal that mirrors Distinct_Campaign, so a change to one must be made in the other.
// Only the sections and the accepted job come from c, through their own save methods, because
// their bytes are pinned in tests of their own.
TRecord_Layout Campaign_File_Layout(int key_index, const TCampaign& c) {
    TRecord_Layout layout(key_index);
    layout.String("version", "1.00");
    for (const auto& [member, name] : kDefinition_Names) layout.String(name, name);
    // Race data is written as one list per attribute across all races, not one record per race.
    layout.Integer("map width", 2001)
        .Integer("map height", 1502)
        .Integer("square size", 25)
        .Integer("grid columns", 80)
        .Integer("grid rows", 60)
        .Float("map scaling factor", 1.5)
        .Float("weapon scaling factor", 0.75)
        .Float("job time scaling factor", 2.25)
        .String("starting player race", "Starting Race")
        .Strings("race names", {"Terran", "Vell"})
        .Strings("race ship-names files", {"TerranShips.txt", "VellShips.txt"})
        .Strings("race allies texts", {"Vell", "nobody"})
        .Strings("race random-speech files", {"TerranSpeech.txt", "VellSpeech.txt"})
        .Integers("race speech colours", {0x00FF8040, 0x00102030})
        .Integer("random speech check interval", 45000)
        .Strings("specific speech identifiers", {"Pirates"})
        .Strings("specific speech files", {"PirateSpeech.txt"});
    // The matrix is written row by row, with a as the outer loop, for kMax_Campaign_Races squared
    // entries. Because Allied is not symmetric, a writer or reader that transposes the matrix
    // fails.
    for (int a = 1; a <= kMax_Campaign_Races; ++a)
        for (int b = 1; b <= kMax_Campaign_Races; ++b)
            layout.Bool("allies [" + std::to_string(a) + "][" + std::to_string(b) + "]", Allied(a, b));
    layout.Strings("restricted site centre ids", {"guild hall", "black market"})
        .Strings("restrictions", {"Fee", "Toll"})
        .Integers("restriction amounts", {500, -20});
    // The two offsets are interleaved per target type, defence and then attack, rather than
    // written as two separate runs.
    for (int t = 1; t <= kTarget_Types; ++t)
        layout.Integer("defence offset " + std::to_string(t), t * 3)
            .Integer("attack offset " + std::to_string(t), -100 - t);
    // Map numbers are words and coordinates are floats. "map count" comes before the map's own
    // fields, and star colours are written as colour values.
    layout.Word("starting map number", 1)
        .String("starting map name", "Sol")
        .String("starting map display name", "Sol System")
        .Float("starting x", 100.5)
        .Float("starting y", 200.25)
        .Float("starting z", -1.5)
        .Word("current map number", 2)
        .String("current map name", "Vega")
        .String("current map display name", "Vega Reach")
        .Float("current x", -3.125)
        .Float("current y", 1e6)
        .Float("current z", 7)
        .Word("map count", 1)
        .Word("map number", 9)
        .String("map name", "Sol")
        .String("map display name", "Sol Display")
        .String("system type", "Core")
        .String("enemy appearance group", "Raiders")
        .String("music file name", "track.mp3")
        .String("physical type", "Yellow Dwarf")
        .Colour("star colour 1", 0x00010203)
        .Colour("star colour 2", 0x00040506)
        .Colour("star colour 3", 0x00070809)
        .String("portrait name", "portrait.bmp");
    // The six skybox names are written in the order they were assigned.
    for (const char* skybox : {"l.bmp", "r.bmp", "t.bmp", "b.bmp", "f.bmp", "k.bmp"})
        layout.String(std::string("skybox ") + skybox, skybox);
    // The connection, the site and the planet each follow a count word. Site and planet types are
    // bytes, and their positions are three-part vectors.
    layout.Word("connection count", 1)
        .Word("connection number", 5)
        .Word("destination map number", 6)
        .Float("first x", 1.5)
        .Float("first y", 2.5)
        .Float("first z", 3.5)
        .Float("second x", 4.5)
        .Float("second y", 5.5)
        .Float("second z", 6.5)
        .Byte("warp link type", 3)
        .Bool("connection flag", true)
        .Word("site count", 1)
        .Word("site id", 7)
        .Byte("site type", 2)
        .String("site name", "Earth Dock")
        .String("site second name", "Terra Dock")
        .Vector("site position", D3DVECTOR{10, 20, 1})
        .Float("site radius", 55.5)
        .String("site colony type", "Capital")
        .String("site landing site name", "Earth Landing")
        .Word("planet count", 1)
        .Word("planet id", 8)
        .Byte("planet type", 1)
        .String("planet name", "Earth")
        .String("planet second name", "Terra")
        .Vector("planet position", D3DVECTOR{30, 40, 2})
        .Float("planet radius", 66.5)
        .String("campaign file name", "campaign.dat")
        .Part("missions section", [&](TValue_Writer& w) { c.Missions.Save_To_Stream(w); })
        .Part("events section", [&](TValue_Writer& w) { c.Events.Save_To_Stream(w); })
        .Part("galaxy map section", [&](TValue_Writer& w) { c.Galaxy_Map.Save_To_Stream(w); })
        .Part("presets section", [&](TValue_Writer& w) { c.Presets.Save_Presets(w); })
        .Part("speech section", [&](TValue_Writer& w) { c.Speech.Save_Speech_Class(w); })
        .Strings("queued map names", {"Vega", "Sol"})
        .Bytes("queued kinds", {2, 4})
        .Strings("queued parameter 1", {"Vega Station", "Beacon"})
        .Strings("queued parameter 2", {"Crate", ""})
        .Strings("queued parameter 3", {"", "Note"})
        .Strings("queued parameter 4", {"Escort", ""})
        .Word("appearance count", 1)
        .Word("appearance kind", 3)
        .String("appearance map name", "Vega")
        .Byte("appearance mode", 1)
        .String("appearance location", "Location")
        .Integer("appearance number", 70001);
    // The six appearance parameters, P1 to P6, are written in order between the appearance number
    // and its delay.
    for (int i = 1; i <= 6; ++i) layout.String("appearance parameter " + std::to_string(i), "P" + std::to_string(i));
    // "appearance elapsed" carries the value set on the stored record, which lies between the
    // delay and the two values.
    layout.Integer("appearance delay", 70002)
        .Integer("appearance elapsed", 70003)
        .Integer("appearance value 1", 70004)
        .Integer("appearance value 2", 70005)
        .Strings("site texts", {"Welcome back."})
        .Strings("site text centre names", {"Guild Hall"})
        .Strings("site text system names", {"Sol"})
        .Strings("site text site names", {"Earth"})
        .Integer("next job id", 70006)
        .Integer("next appearance number", 70007)
        .Word("accepted job count", 1)
        .Part("accepted job", [&](TValue_Writer& w) { c.Accepted_Jobs.At(1).Save_To_Stream(w); })
        .String("title music file name", "title.mp3")
        .String("death music file name", "death.mp3")
        .Word("base ambient lighting percent", 20)
        .Word("ship ambient lighting increase percent", 36);
    return layout;
}

TEST(Campaign_File_Layout, CampaignFileAndBody) {
    const TCampaign c = Distinct_Campaign();
    // The bytes actually written are compared with the layout built using the key index found in
    // those same bytes.
    const Bytes written = File_Bytes([&](TValue_Writer& w) { Write_Campaign_File(w, c); });
    EXPECT_TRUE(Campaign_File_Layout(Key_Index_Of(written), c).Matches(written));

    // This time the layout itself is the input, built with key index 4.
    const Bytes layout = Campaign_File_Layout(4, c).Bytes();
    TCampaign read(test::Test_Model_Reader());
    TValue_Reader reader = File_Reader(layout);
    Read_Campaign_File(reader, read, "campaign.dat");
    // At_End shows that the reader consumed exactly the layout's bytes, neither fewer nor more.
    EXPECT_TRUE(reader.At_End());
    EXPECT_EQ(read.Map_Width, 2001);
    EXPECT_TRUE(read.Races_Are_Allies(4, 3));
    EXPECT_FALSE(read.Races_Are_Allies(3, 4));
    EXPECT_EQ(read.Target_Type_Attack_Offset(2), -102);
    // Writing the campaign just read and matching the same layout again catches a reader that
    // swaps two fields of the same type, which the spot checks above could miss.
    const Bytes again = File_Bytes([&](TValue_Writer& w) { Write_Campaign_File(w, read); });
    EXPECT_TRUE(Campaign_File_Layout(Key_Index_Of(again), c).Matches(again));
}

// ---- Sections of the body

TEST(Campaign_File_Layout, GalaxyMapSection) {
    // One system whose link, text-line and icon counts match the lengths of the lists it carries.
    TQuadrant_Map_System_List galaxy;
    TQuadrant_Map_System system;
    system.System_Id = 301;
    system.Name = "Sol";
    system.System_Type = 4;
    system.X = 302;
    system.Y = 303;
    system.Visible = true;
    system.Link_Count = 2;
    system.Linked_System_Ids.Add(304);
    system.Linked_System_Ids.Add(305);
    system.Link_Types.Add(6);
    system.Link_Types.Add(7);
    system.Text_Line_Count = 1;
    system.Text_Lines = {"Home"};
    system.Icon_Count = 3;
    system.Icons = {"star.bmp", "ring.bmp", "moon.bmp"};
    galaxy.Add_System(system);
    galaxy.Legend_System_Types.Add(5);
    galaxy.Legend_System_Types.Add(8);
    galaxy.Legend_Descriptions = {"Core worlds", "Frontier"};

    TRecord_Layout layout;
    // The system's three counts are written together, ahead of its lists, and the lists are
    // written column by column. The legend, by contrast, interleaves each type with its
    // description.
    layout.Word("system count", 1)
        .Word("system id", 301)
        .String("name", "Sol")
        .Byte("system type", 4)
        .Word("x", 302)
        .Word("y", 303)
        .Bool("visible", true)
        .Word("link count", 2)
        .Word("text line count", 1)
        .Word("icon count", 3)
        .Words("linked system ids", {304, 305})
        .Bytes("link types", {6, 7})
        .Strings("text lines", {"Home"})
        .Strings("icons", {"star.bmp", "ring.bmp", "moon.bmp"})
        .Word("legend count", 2)
        .Byte("legend type 1", 5)
        .String("legend description 1", "Core worlds")
        .Byte("legend type 2", 8)
        .String("legend description 2", "Frontier");
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { galaxy.Save_To_Stream(w); })));

    TQuadrant_Map_System_List read;
    const Bytes bytes = layout.Bytes();
    TValue_Reader reader = Reader_Of(bytes);
    ASSERT_TRUE(read.Load_From_Stream(reader));
    ASSERT_EQ(read.Count(), 1);
    // The counts read back must equal the stored ones, not only the lists.
    EXPECT_EQ(read.Get_Quadrant_System(1)->Link_Count, 2);
    EXPECT_EQ(read.Get_Quadrant_System(1)->Icon_Count, 3);
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { read.Save_To_Stream(w); })));
}

// Each preset is its mesh class record (pinned with the classes) and then
// its model file name.
TEST(Campaign_File_Layout, ModelPresetsSection) {
    TCampaign_Presets presets(test::Test_Model_Reader());
    // Two presets with different names and model files, so that the per-preset parts differ.
    presets.Add_Preset(test::Mesh_Class("Cargo Pod", "flat.x", 2));
    presets.Add_Preset(test::Mesh_Class("Mine", "raised.x", 0));
    TRecord_Layout layout;
    layout.Word("preset count", 2);
    for (int i = 1; i <= 2; ++i) {
        const std::string n = " " + std::to_string(i);
        // Each preset is its mesh class record, written by Save_XFile_Class_To_Stream, followed by
        // its model file name.
        layout.Part("mesh class" + n, [&](TValue_Writer& w) { Save_XFile_Class_To_Stream(*presets.Get_Preset_XFile(i), w); })
            .String("model file name" + n, i == 1 ? "flat.x" : "raised.x");
    }
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { presets.Save_Presets(w); })));

    TCampaign_Presets read(test::Test_Model_Reader());
    const Bytes bytes = layout.Bytes();
    TValue_Reader reader = Reader_Of(bytes);
    ASSERT_TRUE(read.Load_Presets(reader));
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Get_Preset_XFile(2)->Name, "Mine");
    // Reading back the second preset checks both the name inside its class record and the model
    // file name that follows the record.
    EXPECT_EQ(read.Get_Preset_File_Name(2), "raised.x");
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { read.Save_Presets(w); })));
}

// ---- game.id and the map file's head

TRecord_Layout Game_Id_Layout(int key_index, const TGame_Id& id) {
    TRecord_Layout layout(key_index);
    // The options are copied into a local that the "game options" part writes from. The camera and
    // the character are written by their own writers.
    TGame_Options options = id.Options;
    layout.String("description", "Autosave - Vega")
        .String("version", "1.00")
        .String("map file name", "7.map")
        .String("campaign file name", "campaign.dat")
        .Word("player ship ID", 301)
        .String("campaign folder", "Frontier")
        .Part("game options", [&](TValue_Writer& w) { Write_Game_Options(w, options); })
        .Part("display state", [&](TValue_Writer& w) { Write_Camera_Record(w, id.Camera); })
        .Part("character", [&](TValue_Writer& w) { id.Character.Save_To_Stream(w); });
    return layout;
}

TEST(Campaign_File_Layout, GameId) {
    // The options are left at their defaults; the other fields get distinct values so that each
    // string lands in a checkable place.
    TGame_Id id;
    id.Description = "Autosave - Vega";
    id.Map_File_Name = "7.map";
    id.Campaign_File_Name = "campaign.dat";
    id.Player_Ship_ID = 301;
    id.Campaign_Folder = "Frontier";
    id.Camera.Followed_Object_ID = 302;
    id.Character.Name = "Character Name";
    const Bytes written = File_Bytes([&](TValue_Writer& w) { Write_Game_Id(w, id); });
    EXPECT_TRUE(Game_Id_Layout(Key_Index_Of(written), id).Matches(written));

    // The layout is built with key index 6 and read back as a whole game.id.
    const Bytes layout = Game_Id_Layout(6, id).Bytes();
    TGame_Id read;
    TValue_Reader reader = File_Reader(layout);
    Read_Game_Id(reader, read);
    EXPECT_TRUE(reader.At_End());
    EXPECT_EQ(read.Description, "Autosave - Vega");
    EXPECT_EQ(read.Map_File_Name, "7.map");
    EXPECT_EQ(read.Campaign_File_Name, "campaign.dat");
    EXPECT_EQ(read.Player_Ship_ID, 301);
    EXPECT_EQ(read.Campaign_Folder, "Frontier");
    EXPECT_EQ(read.Camera.Followed_Object_ID, 302);
    EXPECT_EQ(read.Character.Name, "Character Name");
}

// The head of a map file: the path it was written to, the version and the
// stardate, then the object and component sections (each pinned on its
// own); the registry holds a component so the two sections differ.
TEST(Campaign_File_Layout, MapFileHead) {
    testing::TTest_World world;
    TShip_Component_List registry;
    TShip_Component component;
    component.Name = "Kept Laser";
    registry.Add_Component(component);
    // Builds the expected head for a given key index: the path, the version and the stardate,
    // followed by the object list section and the component registry section.
    const auto layout_for = [&](int key_index) {
        TRecord_Layout layout(key_index);
        layout.String("path written to", "CurrGame/7.map")
            .String("version", "1.00")
            .Integer("stardate", 243817)
            .Part("object section", [&](TValue_Writer& w) { world.List->Save_Space_Object_List(w); })
            .Part("registry section", [&](TValue_Writer& w) { registry.Save_Ship_Component_List(w); });
        return layout;
    };
    const Bytes written =
        File_Bytes([&](TValue_Writer& w) { Write_Map_File(w, "CurrGame/7.map", 243817, *world.List, registry); });
    EXPECT_TRUE(layout_for(Key_Index_Of(written)).Matches(written));

    const Bytes layout = layout_for(2).Bytes();
    TShip_Component_List read_registry;
    TValue_Reader reader = File_Reader(layout);
    // Read_Map_File returns the stardate it read and fills the registry passed to it, so the one
    // component must come back by name.
    EXPECT_EQ(Read_Map_File(reader, "CurrGame/7.map", *world.List, read_registry), 243817);
    ASSERT_EQ(read_registry.Get_Component_Count(), 1);
    EXPECT_EQ(read_registry.Get_Ship_Component(1)->Name, "Kept Laser");
}

// The display's state in game.id: the camera's five values, the object it
// follows, its mode and whether it follows.
TEST(Campaign_File_Layout, DisplayState) {
    // The record's fields are five floats, followed object 301, camera mode 302 and the following
    // flag.
    const TCamera_Record record{{1.5, -2.25, 300.0, 0.5, 1.75}, 301, 302, true};
    TRecord_Layout layout;
    layout.Float("camera x", 1.5)
        .Float("camera y", -2.25)
        .Float("camera z", 300.0)
        .Float("camera angle 1", 0.5)
        .Float("camera angle 2", 1.75)
        .Word("followed object ID", 301)
        .Word("camera mode", 302)
        .Bool("following", true);
    EXPECT_TRUE(layout.Matches(Written_Bytes([&](TValue_Writer& w) { Write_Camera_Record(w, record); })));
    const Bytes bytes = layout.Bytes();
    TValue_Reader reader = Reader_Of(bytes);
    // The record read back is compared whole against the original.
    EXPECT_EQ(Read_Camera_Record(reader), record);
    EXPECT_TRUE(reader.At_End());
}

// ---- Highscores.dat and ExportCharacter.dat

// The table's ten entries in place order, each pinned on its own.
TEST(Campaign_File_Layout, HighScoreTable) {
    THigh_Scores_List table;
    // Only two entries are filled. The layout still contains kHigh_Score_Count parts, so the
    // unfilled entries are pinned as they are saved.
    table.Insert_High_Score({"Ada Varn", "Salt and Iron", "The Veyra Reach", 4, 900, "Commander"});
    table.Insert_High_Score({"Bo Hale", "Kestrel", "The Veyra Reach", 2, 80, "Ensign"});
    const auto layout_for = [&](int key_index) {
        TRecord_Layout layout(key_index);
        layout.String("version", "1.00");
        for (int k = 1; k <= kHigh_Score_Count; ++k)
            layout.Part("entry " + std::to_string(k),
                        [&](TValue_Writer& w) { table.Get_High_Score(k)->Save_To_Stream(w); });
        return layout;
    };
    const Bytes written = File_Bytes([&](TValue_Writer& w) { table.Save_To_Stream(w); });
    EXPECT_TRUE(layout_for(Key_Index_Of(written)).Matches(written));

    const Bytes layout = layout_for(7).Bytes();
    THigh_Scores_List read;
    TValue_Reader reader = File_Reader(layout);
    read.Load_From_Stream(reader);
    // The whole table is compared after reading; the result of Load_From_Stream itself is not
    // checked.
    EXPECT_EQ(read, table);
}

// The path it was written to, the version, the character, the player's
// ship, then each carried place: whether it holds a component, and the
// component when it does.
TEST(Campaign_File_Layout, ExportedCharacter) {
    test::TGame_Fixture game;
    const TSpace_Object& ship = *game.State->Objects->Find_By_ID(game.State->Player_Ship_ID);
    // The fixture's registry supplies component 1 as the component carried in place 1.
    const TShip_Component& component = *game.State->Registry.Get_Ship_Component(1);
    const TCharacter& character = game.State->Character;
    const auto layout_for = [&](int key_index) {
        TRecord_Layout layout(key_index);
        layout.String("path written to", "Temp/ExportCharacter.dat")
            .String("version", "1.00")
            .Part("character", [&](TValue_Writer& w) { character.Save_To_Stream(w); })
            .Part("ship", [&](TValue_Writer& w) { ship.Save_To_Stream(w); })
            .Word("carried count", 2)
            .Bool("place 1 holds a component", true)
            .Part("place 1 component", [&](TValue_Writer& w) { component.Save_Ship_Component(w); })
            .Bool("place 2 holds a component", false);
        return layout;
    };
    const Bytes written = File_Bytes([&](TValue_Writer& w) {
        // The carried list has two places. The first holds the component and the second is null,
        // so the file writes true followed by the component, then only false.
        Write_Export_Character(w, "Temp/ExportCharacter.dat", character, ship, {&component, nullptr});
    });
    EXPECT_TRUE(layout_for(Key_Index_Of(written)).Matches(written));

    const Bytes layout = layout_for(9).Bytes();
    TValue_Reader reader = File_Reader(layout);
    const TImported_Character read = Read_Export_Character(reader);
    EXPECT_TRUE(reader.At_End());
    ASSERT_EQ(read.Carried.size(), 2u);
    ASSERT_NE(read.Carried[0], nullptr);
    EXPECT_EQ(read.Carried[1], nullptr);
    // The file is rewritten from what was read, with the second place left empty again, and must
    // match the same layout.
    const Bytes again = File_Bytes([&](TValue_Writer& w) {
        Write_Export_Character(w, "Temp/ExportCharacter.dat", read.Character, *read.Ship,
                               {read.Carried[0].get(), nullptr});
    });
    EXPECT_TRUE(layout_for(Key_Index_Of(again)).Matches(again));
}

}  // namespace
}  // namespace vantorex
