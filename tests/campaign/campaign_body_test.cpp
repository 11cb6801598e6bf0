// The campaign file's body: written, read and written again it gives the
// same bytes; a damaged body is refused with the name of its section and the
// campaign in play stays as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "campaign_fixture.h"
#include "foundation/game_error.h"

namespace vantorex {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the key header with 4, then the campaign's body, using the given key material. The bytes
// are copied out, so they outlive the writer. A failed save is reported by the EXPECT and the
// bytes are still returned.
Bytes Body_Of(const TCampaign& campaign, const Scrambler_Key_Material& keys = Scrambler_Key_Material::Game_Tables()) {
    TValue_Writer writer(keys);
    Write_Key_Header(writer, 4);
    EXPECT_TRUE(campaign.Save_To_Stream(writer));
    return Bytes(writer.Bytes().begin(), writer.Bytes().end());
}

// Reads the body into the campaign; the error text when it is refused.
std::string Load(TCampaign& campaign, const Bytes& bytes, const std::string& file_name = "campaign.dat",
                 const Scrambler_Key_Material& keys = Scrambler_Key_Material::Game_Tables()) {
    // The reader must use the same key material the body was written with. Read_Key_Header has to
    // run first so the reader is positioned at the body. Any Game_Error, whether from the header
    // or the body, becomes the returned text. An empty string means the load succeeded.
    TValue_Reader reader(bytes, keys);
    try {
        Read_Key_Header(reader);
        EXPECT_TRUE(campaign.Load_From_Stream(reader, file_name));
        // Checks that the whole body was consumed. A section that reads fewer bytes than were
        // written would pass the other checks but fail here.
        EXPECT_TRUE(reader.At_End());
        return {};
    } catch (const Game_Error& error) {
        return error.what();
    }
}

// Every part of the campaign is filled by the test fixture, so each body section carries data
// rather than empty lists.
TCampaign Full_Campaign() {
    TCampaign campaign(test::Test_Model_Reader());
    test::Fill_Campaign(campaign);
    return campaign;
}

// Both a new and a filled campaign are checked. A byte-identical second write shows that no value
// was dropped, reordered or changed in width on the way through.
TEST(Campaign_Body, WriteReadWriteGivesTheSameBytes) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full campaign" : "new campaign");
        TCampaign original = full ? Full_Campaign() : TCampaign(test::Test_Model_Reader());
        // Loading takes its file name from the name passed to Load ("campaign.dat"). The original
        // must hold the same name, or the second body would differ from the first.
        original.Campaign_File_Name = "campaign.dat";  // what the file read is called
        const Bytes first = Body_Of(original);
        TCampaign loaded(test::Test_Model_Reader());
        ASSERT_EQ(Load(loaded, first), "");
        EXPECT_EQ(Body_Of(loaded), first);
    }
}

TEST(Campaign_Body, ReadingRestoresEveryPart) {
    TCampaign loaded(test::Test_Model_Reader());
    ASSERT_EQ(Load(loaded, Body_Of(Full_Campaign())), "");
    EXPECT_EQ(loaded.Components_Filename, "Definition string 30");
    EXPECT_EQ(loaded.Grid_Columns, 80);
    // A third has no exact binary value. EXPECT_DOUBLE_EQ allows a few units in the last place of
    // difference.
    EXPECT_DOUBLE_EQ(loaded.Job_Time_Scaling_Factor, 2.0 / 3.0);
    EXPECT_EQ(loaded.Find_Race("vell"), 2);
    EXPECT_TRUE(loaded.Races_Are_Allies(1, 2));
    // Alliance is one-way: race 1 lists race 2 as an ally, but race 2 does not list race 1.
    EXPECT_FALSE(loaded.Races_Are_Allies(2, 1));
    EXPECT_EQ(loaded.Target_Type_Defense_Offset(19), 57);
    EXPECT_EQ(loaded.Current_Location, (TCampaign_Location{2, "Vega", "Vega Reach", -3.125, 1e6, 7}));
    ASSERT_EQ(loaded.Map_Count(), 2);
    const TCampaign_Map& sol = *loaded.Get_Campaign_Map(1);
    EXPECT_EQ(sol.Skybox_Names[5], "k.bmp");
    EXPECT_EQ(sol.Star_Colors[1], 0x00102030);
    ASSERT_EQ(sol.Site_Count(), 1);
    EXPECT_EQ(sol.Sites.At(1).Landing_Site_Name, "Earth Dock");
    EXPECT_EQ(sol.Planets.At(1).Position, (D3DVECTOR{10, 20, 0}));
    EXPECT_EQ(sol.Connections.At(1).Warp_Link_Type, 4);
    ASSERT_EQ(loaded.Presets.Count(), 2);
    // The radius is not in the body. It comes from the model reader after the presets are read.
    EXPECT_DOUBLE_EQ(loaded.Presets.Get_Preset_Radius(1), 10);  // models are loaded again
    EXPECT_EQ(loaded.Speech.Count(), 1);
    TEnemy_Specific_Appearance ambush;
    ASSERT_TRUE(loaded.Get_Enemy_Appearance(1, ambush));
    EXPECT_EQ(ambush.Elapsed, 2);
    EXPECT_EQ(ambush.Parameters[5], "Warp 1");
    EXPECT_EQ(loaded.Queued_Objects.Count(), 2);
    EXPECT_EQ(loaded.Next_Appearance_Number(), 13);
    EXPECT_EQ(loaded.Ship_Ambient_Lighting_Increase_Percent, 35);
    ASSERT_EQ(loaded.Missions.Count(), 1);
    EXPECT_EQ(loaded.Missions.Get_Mission(1)->Get_Mission_Description(), "Fly them");
    EXPECT_EQ(loaded.Missions.Mission_Status("mission 1001"), Mission_Status_Code::Failed);
    EXPECT_EQ(loaded.Missions.Next_Mission_Number(), 1002);
    ASSERT_EQ(loaded.Events.Count(), 2);
    EXPECT_EQ(loaded.Events.Get_Event(1).Triggers[0].Param(3), "300");
    EXPECT_EQ(loaded.Events.Get_Event(1).Results[0].Param(4), "Vega Station");
    EXPECT_EQ(loaded.Events.To_Delete(), std::vector<std::string>{"Event 1002"});
    EXPECT_EQ(loaded.Events.Next_Group_Id(), 1002);
    ASSERT_EQ(loaded.Galaxy_Map.Count(), 1);
    EXPECT_EQ(loaded.Galaxy_Map.Find_Quadrant_System_By_Id(1)->Icons, std::vector<std::string>{"star.bmp"});
    EXPECT_EQ(loaded.Galaxy_Map.Legend_Descriptions, std::vector<std::string>{"Core worlds"});
}

TEST(Campaign_Body, TheFileNameReadWinsOverTheOneSaved) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/home/player/.local/share/vantorex/CurrGame/Campaign.dat", "Campaign.dat"},
        {"Savegames\\slot03\\campaign.dat", "campaign.dat"},
        {"renamed.dat", "renamed.dat"},
    };
    // One body is reused for every case, so only the path given to Load differs.
    const Bytes body = Body_Of(Full_Campaign());
    for (const auto& c : cases) {
        // The campaign is built without a model reader. Only names and folder are checked here.
        TCampaign loaded;
        loaded.Set_Campaign_Folder("Frontier");
        // The kept name is the last part after either a slash or a backslash, for example
        // "Savegames\slot03\campaign.dat" gives "campaign.dat".
        ASSERT_EQ(Load(loaded, body, c.path), "");
        EXPECT_EQ(loaded.Campaign_File_Name, c.name);
        EXPECT_EQ(loaded.Campaign_Folder, "Frontier");  // not part of the body
    }
}

TEST(Campaign_Body, AShortFourthQueuedParameterListIsPadded) {
    TCampaign campaign = Full_Campaign();
    // An empty fourth list stands in for older bodies. The loader pads it with one empty string
    // per queued object, two here, while the other parameters of object 2 are read as written.
    campaign.Queued_Objects.Parameters[3].clear();  // as bodies saved before the fourth parameter
    TCampaign loaded;
    ASSERT_EQ(Load(loaded, Body_Of(campaign)), "");
    EXPECT_EQ(loaded.Queued_Objects.Parameters[3], (std::vector<std::string>{"", ""}));
    TQueued_Map_Object object;
    ASSERT_TRUE(loaded.Queued_Objects.Get_Queued_Map_Object(2, object));
    EXPECT_EQ(object.Parameters[2], "Note");
}

// A campaign in play that a failed load must leave alone.
TCampaign Running_Campaign() {
    // Holds distinctive contents so a load that leaked any part of a damaged body would change its
    // bytes.
    TCampaign running(test::Test_Model_Reader());
    running.Name = "The running game";
    running.Races.Add_Race("Zorn", "", "", "", 0);
    running.Add_Site_Text("Still here", "Dock", "", "");
    running.Set_Campaign_Folder("Running");
    return running;
}

TEST(Campaign_Body, ListsThatNoLongerMatchRefuseTheLoadBySection) {
    const struct {
        const char* what;
        std::function<void(TCampaign&)> damage;
        const char* section;
    } cases[] = {
        {"a race without a ship-names file", [](TCampaign& c) { c.Races.Names.push_back("Ghost"); }, "races"},
        {"a race without a colour", [](TCampaign& c) { c.Races.Speech_Colors.Add(1); }, "races"},
        {"21 races",
         [](TCampaign& c) {
             // All five race lists grow together, so they stay matched and only the count of 21
             // causes the refusal.
             while (c.Races.Count() < 21) {
                 c.Races.Names.push_back("Race " + std::to_string(c.Races.Count()));
                 c.Races.Ship_Names_Files.emplace_back();
                 c.Races.Allies_Texts.emplace_back();
                 c.Races.Random_Speech_Files.emplace_back();
                 c.Races.Speech_Colors.Add(0);
             }
         },
         "races"},
        {"a speech file without identifier", [](TCampaign& c) { c.Specific_Speech_Files.push_back("x"); },
         "specific speech"},
        {"an amount without site", [](TCampaign& c) { c.Restricted_Site_Amounts.Add(5); }, "restricted sites"},
        {"a queued kind without object", [](TCampaign& c) { c.Queued_Objects.Kinds.Add(1); }, "queued job objects"},
        {"a fourth parameter too many", [](TCampaign& c) { c.Queued_Objects.Parameters[3].push_back("x"); },
         "queued job objects"},
        {"a site name without text", [](TCampaign& c) { c.Site_Texts.Site_Names.push_back("x"); }, "site texts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TCampaign damaged = Full_Campaign();
        c.damage(damaged);
        TCampaign running = Running_Campaign();
        // Taken before the load. A byte-equal body afterwards shows the refused load changed
        // nothing that is written.
        const Bytes before = Body_Of(running);
        // rfind with position 0 finds the text only at the start, so comparing with 0 checks that
        // the error begins with the section's message.
        EXPECT_EQ(Load(running, Body_Of(damaged)).rfind(std::string("The campaign file is damaged in its ") +
                                                            c.section + " section",
                                                        0),
                  0u);
        EXPECT_EQ(Body_Of(running), before);
        // The folder is checked on its own because it is not part of the body.
        EXPECT_EQ(running.Campaign_Folder, "Running");
    }
}

TEST(Campaign_Body, ATruncatedBodyFailsWherePartOfASectionIsMissing) {
    const Bytes body = Body_Of(Full_Campaign());
    TCampaign running = Running_Campaign();
    const Bytes before = Body_Of(running);
    std::vector<std::string> sections_hit;
    // Every prefix from 2 bytes up to one byte short of the whole body must be refused with a
    // section name. Shorter lengths are not tried.
    for (std::size_t length = 2; length < body.size(); ++length) {
        const std::string error = Load(running, Bytes(body.begin(), body.begin() + length));
        ASSERT_EQ(error.rfind("The campaign file is damaged in its ", 0), 0u) << length << ": " << error;
        // 36 is the length of "The campaign file is damaged in its ". What lies between that and "
        // section" is the section's name.
        const std::string section = error.substr(36, error.find(" section") - 36);
        // Lengths grow one at a time, so sections are recorded in the order their reads first
        // fail, which is the order they were written.
        if (std::find(sections_hit.begin(), sections_hit.end(), section) == sections_hit.end())
            sections_hit.push_back(section);
    }
    // The same running campaign took every truncated load, so one comparison covers them all.
    EXPECT_EQ(Body_Of(running), before);
    // Every section of the body is met on the way, in the order written.
    EXPECT_EQ(sections_hit,
              (std::vector<std::string>{"definition names", "map geometry", "scaling factors", "starting race",
                                        "races", "speech interval", "specific speech", "allies",
                                        "restricted sites", "target type offsets", "starting location",
                                        "current location", "systems", "campaign file name", "missions", "events",
                                        "galaxy map", "model presets", "speech", "queued job objects",
                                        "enemy appearances", "site texts", "counters", "accepted jobs", "music",
                                        "ambient lighting"}));
}

// Bytes of a body written without scrambling, where a value can be found
// and replaced by another of a different width.
Bytes Replace(const Bytes& bytes, const Bytes& from, const Bytes& to) {
    // The pattern must occur exactly once, so the replacement lands on the intended value. The
    // replacement may be longer or shorter, which shifts all later bytes.
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(at, bytes.end());
    EXPECT_EQ(std::search(at + 1, bytes.end(), from.begin(), from.end()), bytes.end()) << "not unique";
    Bytes result(bytes.begin(), at);
    result.insert(result.end(), to.begin(), to.end());
    result.insert(result.end(), at + static_cast<std::ptrdiff_t>(from.size()), bytes.end());
    return result;
}

TEST(Campaign_Body, ValuesOutOfTheirRangeRefuseTheLoad) {
    // The same plain key material is used for writing and reading, so the byte patterns searched
    // for below appear in the body as written.
    const Scrambler_Key_Material plain = Scrambler_Key_Material::Zero_Tables();
    TCampaign campaign = Full_Campaign();
    // Kind 77 followed by the one-letter map name "Q" gives a byte run that occurs only once in
    // the body.
    campaign.Appearances.Records.At(1).Kind = 77;
    campaign.Appearances.Records.At(1).Map_Name = "Q";
    // Distinctive values that precede the accepted-jobs count. They are stored low byte first, as
    // 0x0D 0x0C 0x0B 0x0A, then the count's Int8 of 0.
    campaign.Last_Job_Id = 0x0A0B0C0D;
    campaign.Last_Appearance_Number = 0x01020304;
    const Bytes body = Body_Of(campaign, plain);
    TCampaign check;
    // The unaltered body must load, so a failure below comes only from the replaced value.
    ASSERT_EQ(Load(check, body, "campaign.dat", plain), "");

    const struct {
        const char* what;
        Bytes from, to;
        const char* error;
    } cases[] = {
        {"an appearance kind of 300", {Tag_Int8, 77, Tag_String, 1, 'Q'}, {Tag_Int16, 0x2C, 0x01, Tag_String, 1, 'Q'},
         "The campaign file is damaged in its enemy appearances section: an enemy appearance of kind 300"},
        {"four accepted jobs",
         {Tag_Int32, 0x0D, 0x0C, 0x0B, 0x0A, Tag_Int32, 0x04, 0x03, 0x02, 0x01, Tag_Int8, 0},
         {Tag_Int32, 0x0D, 0x0C, 0x0B, 0x0A, Tag_Int32, 0x04, 0x03, 0x02, 0x01, Tag_Int8, 4},
         "The campaign file is damaged in its accepted jobs section: 4 accepted jobs where the most is 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TCampaign running = Running_Campaign();
        // 300 is 0x012C. As an Int16 it is stored low byte first as 0x2C 0x01, one byte wider than
        // the Int8 it replaces. A count of 4 exceeds the most allowed, 3.
        EXPECT_EQ(Load(running, Replace(body, c.from, c.to), "campaign.dat", plain), c.error);
        // The name stands for the whole running campaign being left as it was after the refused
        // load.
        EXPECT_EQ(running.Name, "The running game");
    }
}

}  // namespace
}  // namespace vantorex
