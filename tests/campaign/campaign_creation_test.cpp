// A new game made from the sample campaign: every system written at
// stardate 0, the campaign file, the player's ship at the start, progress
// from 10 to 90 and on; a creation that fails for any reason leaves the game
// in progress and its folder as they were.

#include "campaign/campaign_creation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "campaign/campaign_maker.h"
#include "campaign/export_character.h"
#include "campaign/game_assembly.h"
#include "campaign/game_folder.h"
#include "campaign/map_file.h"
#include "campaign/model_presets.h"
#include "campaign/saved_game.h"
#include "foundation/error_reports.h"
#include "foundation/path_settings.h"
#include "foundation/value_stream.h"
#include "saved_game_fixture.h"
#include "space/cargo_pod.h"
#include "space/mine.h"
#include "space/ship.h"
#include "space/ship_component.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;
using test::TRecording_Progress_Port;
using test::TScratch_Folder;

constexpr int kSample_Maps = 9;

std::string Read_Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write_Text(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

void Replace_In(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Read_Text(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    Write_Text(file, text);
}

// Hands everything to the real maker, with a hook after the systems are
// written and one that can take the player's ship away.
class THooked_Maker : public TNew_Campaign_Port {
public:
    explicit THooked_Maker(TNew_Campaign_Port& real) : real_(real) {}
    std::function<void(const fs::path&)> After_Maps;
    bool No_Ship = false;

    bool Make_System_Maps(TCampaign& campaign, const TClass_Campaign& definition, const fs::path& folder,
                          TProgress_Port* progress, std::vector<std::string>& errors) override {
        const bool made = real_.Make_System_Maps(campaign, definition, folder, progress, errors);
        if (made && After_Maps) After_Maps(folder);
        return made;
    }
    std::uint16_t Make_Player_Ship(TCampaign& campaign, const std::string& hull, const std::string& name,
                                   TSpace_Object_List& objects, std::vector<std::string>& errors) override {
        if (No_Ship) return 0;
        return real_.Make_Player_Ship(campaign, hull, name, objects, errors);
    }

private:
    TNew_Campaign_Port& real_;
};

// Public: the table of failures arranges the fixture from lambdas.
class Campaign_Creation_Test : public ::testing::Test {
public:
    Campaign_Creation_Test() {
        fs::create_directories(Campaign_Folder().parent_path());
        fs::copy(fs::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach", Campaign_Folder(),
                 fs::copy_options::recursive);
        fs::copy(fs::path(VANTOREX_SOURCE_DIR) / "content" / "Data", content_.Path() / "Data",
                 fs::copy_options::recursive);
        career_.Campaign_Folder = "VeyraReach";
        career_.Ship_Class = "Wayfarer Scout";
        career_.Ship_Name = "Salt and Iron";
        career_.Captain_Name = "Ada Varn";
        ports_.Progress = &progress_;
        ports_.Display = &display_;
    }

    fs::path Campaign_Folder() const { return content_.Path() / "Campaigns" / "VeyraReach"; }
    fs::path Game_Folder_Path() const { return user_.Path() / "CurrGame"; }

    bool Create(TNew_Campaign_Port* maker = nullptr) {
        TSpace_Campaign_Maker real(game_.Display_Ports(), paths_, 1, career_.Difficulty);
        return Create_Campaign(game_, paths_, career_, maker ? *maker : real, ports_, errors_);
    }

    TScratch_Folder content_;
    TScratch_Folder user_;
    TPath_Settings paths_{content_.Path(), user_.Path()};
    TLive_Game game_{5};
    TNew_Career career_;
    TRecording_Progress_Port progress_;
    test::TRecording_Display_Port display_;
    TSave_Ports ports_;
    std::vector<std::string> errors_;
    TCollecting_Error_Reporter reports_;
    TScoped_Error_Reporter scoped_{reports_};
};

TEST_F(Campaign_Creation_Test, MakesEverySystemAtStardateZeroAndPutsThePlayerAtTheStart) {
    ASSERT_TRUE(Create()) << (errors_.empty() ? "" : errors_.front());
    EXPECT_TRUE(errors_.empty());
    ASSERT_TRUE(game_.In_Play());

    // Every system in the game folder, each written at stardate 0.
    for (int i = 1; i <= kSample_Maps; ++i) {
        TLive_World scratch(game_.Display_Ports());
        scratch.Take_State(std::make_unique<TGame_State>(scratch.Context()));
        TGame_State& s = scratch.State();
        EXPECT_EQ(Load_Map_File(Game_Folder_Path() / Map_File_Name(i), *s.Objects, s.Registry), 0) << i;
        EXPECT_GT(s.Objects->Count(), 0) << i;
    }
    EXPECT_FALSE(fs::exists(Game_Folder_Path() / Map_File_Name(kSample_Maps + 1)));

    // The campaign file holds the campaign in play.
    const TGame_State& state = game_.State();
    TCampaign read;
    TValue_Reader reader = TValue_Reader::Load_From_File(Game_Folder_Path() / "campaign.dat");
    Read_Campaign_File(reader, read, "campaign.dat");
    EXPECT_EQ(read.Name, "The Veyra Reach");
    EXPECT_EQ(read.Map_Count(), kSample_Maps);
    EXPECT_EQ(read.Current_Location, state.Campaign.Starting_Location);
    EXPECT_EQ(read.Presets.Count(), state.Campaign.Presets.Count());
    EXPECT_GT(read.Presets.Count(), 0);
    EXPECT_GT(read.Missions.Count(), 0);
    EXPECT_GT(read.Events.Count(), 0);
    // Chatter of every race and the specific speech, by identifier.
    for (const char* identifier : {"Halden", "Oru", "Skarn"})
        EXPECT_NE(std::find(read.Speech.Identifier.begin(), read.Speech.Identifier.end(), identifier),
                  read.Speech.Identifier.end())
            << identifier;

    // Planets and sites registered; every warp connection knows where it
    // arrives (the sample has no connection arriving at the origin).
    for (int i = 1; i <= kSample_Maps; ++i) {
        const TCampaign_Map& map = *read.Get_Campaign_Map(i);
        EXPECT_FALSE(map.Physical_Type.empty()) << i;
        for (int c = 1; c <= map.Connection_Count(); ++c) {
            const TCampaign_Map_Connection& connection = *map.Connections.Get(c);
            EXPECT_TRUE(connection.First_X != 0 || connection.First_Y != 0) << i << " " << c;
        }
    }

    // The player: the chosen captain with the starting credits, the chosen
    // hull with its name at the starting entrance of the starting system.
    const TCampaign_Location& start = state.Campaign.Starting_Location;
    EXPECT_EQ(start.Map_Number, 1);
    EXPECT_EQ(start.Map_Name, "Haldenport");
    EXPECT_EQ(state.Map_File_Name, "1.map");
    EXPECT_EQ(state.Options.Map_Stardate_Counter, 0);
    EXPECT_EQ(state.Character.Name, "Ada Varn");
    EXPECT_GT(state.Character.Credits, 0);
    EXPECT_EQ(state.Character.Credits, state.Character.Starting_Credits);
    const auto* ship = dynamic_cast<const TShip*>(state.Objects->Find_By_ID(state.Player_Ship_ID));
    ASSERT_NE(ship, nullptr);
    EXPECT_FALSE(ship->Fields().AI_Controlled);
    EXPECT_EQ(ship->Get_Ship_Name(), "Salt and Iron");
    EXPECT_GT(ship->Inventory().Get_Inventory_Count(), 0);
    EXPECT_NEAR(ship->Position().x, start.X, 1e-3);
    EXPECT_NEAR(ship->Position().y, start.Y, 1e-3);
    EXPECT_EQ(state.Options.Ship_Name, "Salt and Iron");
    ASSERT_EQ(display_.Applied.size(), 1u);
    EXPECT_EQ(display_.Applied[0].Followed_Object_ID, state.Player_Ship_ID);
    EXPECT_TRUE(display_.Applied[0].Following);
    EXPECT_EQ(state.Camera, display_.Applied[0]);
    EXPECT_EQ(state.Options.Player_Name, "Ada Varn");
    // The simulation reaches this game through the world's ports.
    EXPECT_EQ(game_.Context().Player->Player_Ship_ID(), state.Player_Ship_ID);
    EXPECT_EQ(game_.Context().Objects, state.Objects.get());
    EXPECT_EQ(game_.Context().Campaign->Find_Race("Halden"), 1);
}

// The creation's own steps run from 0 to 100, reached once, when the
// campaign file has been written; the loading steps of the new game follow.
TEST_F(Campaign_Creation_Test, ProgressRunsFromTenByEightyOverTheSystemsToNinetyAndEndsWithTheCampaignFile) {
    bool file_written_at_100 = false;
    progress_.On_Show = [&](std::string_view text) {
        if (text == "Campaign creation in progress..." && progress_.Percents.back() == 100)
            file_written_at_100 = fs::exists(Staging_Folder_Of(Game_Folder_Path()) / "campaign.dat");
    };
    ASSERT_TRUE(Create());
    std::vector<int> expected_steps;
    for (int i = 1; i <= kSample_Maps; ++i) expected_steps.push_back(10 + 80 * i / kSample_Maps);
    const std::vector<int>& p = progress_.Percents;
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front(), 0);
    const auto loading = std::find(progress_.Texts.begin(), progress_.Texts.end(), "Loading Campaign...");
    ASSERT_NE(loading, progress_.Texts.begin());
    ASSERT_NE(loading, progress_.Texts.end());
    const auto creation_end = p.begin() + (loading - progress_.Texts.begin());
    EXPECT_TRUE(std::is_sorted(p.begin(), creation_end));
    EXPECT_EQ(*(creation_end - 1), 100);
    EXPECT_EQ(*(loading - 1), "Campaign creation in progress...");
    EXPECT_EQ(std::count(p.begin(), p.end(), 100), 1) << "shown once";
    EXPECT_TRUE(file_written_at_100);
    for (const int step : expected_steps) EXPECT_NE(std::find(p.begin(), p.end(), step), p.end()) << step;
    EXPECT_NE(std::find(p.begin(), p.end(), 10), p.end());
}

// After the systems the campaign's effects are loaded at their own steps,
// the sounds through the assets port once, between their two texts.
TEST_F(Campaign_Creation_Test, TheEffectsLoadAtTheirOwnStepsBeforeTheMap) {
    struct Sounds : test::TRecording_Assets_Port {
        const TRecording_Progress_Port* progress = nullptr;
        std::vector<std::string> loaded;
        std::vector<std::size_t> at_step;
        void Load_Sound_Effects(const std::string& file) override {
            loaded.push_back(file);
            at_step.push_back(progress->Texts.size());
        }
    } sounds;
    sounds.progress = &progress_;
    ports_.Assets = &sounds;
    ASSERT_TRUE(Create()) << (errors_.empty() ? "" : errors_.front());
    const std::vector<std::string>& texts = progress_.Texts;
    const auto at = std::find(texts.begin(), texts.end(), "Loading Campaign...");
    ASSERT_NE(at, texts.end());
    const std::size_t first = static_cast<std::size_t>(at - texts.begin());
    const std::vector<std::pair<std::string, int>> expected = {
        {"Loading Campaign...", 90},         {"Loading Sound Effects...", 92}, {"Loading Bitmap Effects Data...", 94},
        {"Loading Map...", 96},              {"Setting Up Player Ship...", 98},
    };
    ASSERT_GE(texts.size(), first + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(texts[first + i], expected[i].first) << i;
        EXPECT_EQ(progress_.Percents[first + i], expected[i].second) << i;
    }
    EXPECT_EQ(sounds.loaded, std::vector<std::string>{game_.State().Campaign.Sound_Effects_Filename});
    EXPECT_FALSE(sounds.loaded.front().empty());
    EXPECT_EQ(sounds.at_step, std::vector<std::size_t>{first + 2}) << "after its text, before the bitmap effects'";
}

// A new game plays the campaign file it wrote, read back as a resumed game
// would read it: a change made to the file between writing and reading is
// what the game in play has.
TEST_F(Campaign_Creation_Test, TheGameInPlayHasTheCampaignReadBackFromItsFile) {
    progress_.On_Show = [this](std::string_view text) {
        if (text != "Loading Campaign...") return;
        const fs::path file = Staging_Folder_Of(Game_Folder_Path()) / "campaign.dat";
        TCampaign written;
        TValue_Reader reader = TValue_Reader::Load_From_File(file);
        Read_Campaign_File(reader, written, "campaign.dat");
        written.Title_Music_Filename = "Read back.ogg";
        TValue_Writer writer;
        Write_Campaign_File(writer, written);
        writer.Save_To_File(file);
    };
    ASSERT_TRUE(Create()) << (errors_.empty() ? "" : errors_.front());
    const TCampaign& campaign = game_.State().Campaign;
    EXPECT_EQ(campaign.Title_Music_Filename, "Read back.ogg");
    EXPECT_EQ(campaign.Campaign_Folder, "VeyraReach");
}

// Each way a new game can fail: nothing is in play, the folder of the game
// before is as it was, and the reason is among the error lines: up to the
// campaign file in the list the creation shows under "Errors creating
// campaign: ", after it in those handed back to the caller.
TEST_F(Campaign_Creation_Test, AFailedCreationLeavesTheGameBeforeAsItWas) {
    struct Case {
        const char* name;
        std::function<void(Campaign_Creation_Test&, THooked_Maker&)> arrange;
        std::string expected_line;  // a regular expression
    };
    constexpr std::size_t kCreation_Cases = 6;  // the first six fail before the campaign file is written
    const std::vector<Case> cases = {
        {"missing destination entrance",
         [](Campaign_Creation_Test& t, THooked_Maker&) {
             Replace_In(t.Campaign_Folder() / "CampaignData.txt", "Map Conn 1 Dest Entrance ID := 1",
                        "Map Conn 1 Dest Entrance ID := 49");
         },
         "Error Entrance Not Found  - For Map 2: Map 1 Connection 1 has destination entrance 49\\."},
        {"starting entrance missing",
         [](Campaign_Creation_Test& t, THooked_Maker&) {
             Replace_In(t.Campaign_Folder() / "CampaignData.txt", "Starting Map Entrance ID := 3",
                        "Starting Map Entrance ID := 40");
         },
         "Cannot find campaign starting position\\."},
        {"grid cell size 0",
         [](Campaign_Creation_Test& t, THooked_Maker&) {
             Replace_In(t.Campaign_Folder() / "CampaignData.txt", "Map Square Size := 10", "Map Square Size := 0");
         },
         ".*square size is 0.*"},
        {"missing system definition",
         [](Campaign_Creation_Test& t, THooked_Maker&) { fs::remove(t.Campaign_Folder() / "Map_Tessary.txt"); },
         "Could not generate map: Tessary"},
        {"difficulty out of range", [](Campaign_Creation_Test& t, THooked_Maker&) { t.career_.Difficulty = 5; },
         "The difficulty must be 1 to 4, not 5\\."},
        {"campaign file refused",
         [](Campaign_Creation_Test& t, THooked_Maker&) {
             t.ports_.Before_File_Write = [](const fs::path& file) { return file.filename() != "campaign.dat"; };
         },
         ".*campaign\\.dat.*"},
        {"unknown starting ship", [](Campaign_Creation_Test& t, THooked_Maker&) { t.career_.Ship_Class = "Barge"; },
         "Cannot find starting ship class: Barge"},
        {"no ship and no reason", [](Campaign_Creation_Test&, THooked_Maker& maker) { maker.No_Ship = true; },
         "The player's ship could not be made\\."},
        {"starting system unreadable",
         [](Campaign_Creation_Test&, THooked_Maker& maker) {
             maker.After_Maps = [](const fs::path& folder) { Write_Text(folder / "1.map", "damaged"); };
         },
         "Unable to load map .*1\\.map.*"},
        {"campaign file unreadable once written",
         [](Campaign_Creation_Test& t, THooked_Maker&) {
             t.progress_.On_Show = [&t](std::string_view text) {
                 if (text == "Loading Campaign...")
                     Write_Text(Staging_Folder_Of(t.Game_Folder_Path()) / "campaign.dat", "damaged");
             };
         },
         "Unable to load campaign file .*campaign\\.dat.*"},
        {"missing import file",
         [](Campaign_Creation_Test& t, THooked_Maker&) { t.career_.Import_File = t.user_.Path() / "Temp" / "none.dat"; },
         "Unable to load Character .*"},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        TCollecting_Error_Reporter reports;
        TScoped_Error_Reporter scoped(reports);
        Campaign_Creation_Test& t = *this;
        // Fresh sample and a game folder from before.
        fs::remove_all(Campaign_Folder());
        fs::copy(fs::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach", Campaign_Folder(),
                 fs::copy_options::recursive);
        fs::remove_all(Game_Folder_Path());
        fs::create_directories(Game_Folder_Path());
        Write_Text(Game_Folder_Path() / "4.map", "the game before");
        t.career_.Ship_Class = "Wayfarer Scout";
        t.career_.Difficulty = 2;
        t.career_.Import_File.clear();
        t.ports_.Before_File_Write = {};
        t.progress_.On_Show = {};
        errors_.clear();
        TSpace_Campaign_Maker real(game_.Display_Ports(), paths_, 1, 2);
        THooked_Maker maker(real);
        c.arrange(t, maker);

        EXPECT_FALSE(Create(&maker));
        EXPECT_FALSE(game_.In_Play());
        const std::regex wanted(c.expected_line);
        const auto matches = [&](const std::vector<std::string>& lines) {
            return std::any_of(lines.begin(), lines.end(),
                               [&](const std::string& line) { return std::regex_match(line, wanted); });
        };
        const auto creation_list =
            std::find_if(reports.Error_Lists().begin(), reports.Error_Lists().end(),
                         [](const auto& list) { return list.Header == "Errors creating campaign: "; });
        if (k < kCreation_Cases) {
            ASSERT_NE(creation_list, reports.Error_Lists().end());
            EXPECT_TRUE(matches(creation_list->Lines)) << creation_list->Lines.front();
            EXPECT_TRUE(errors_.empty()) << errors_.front();
        } else {
            EXPECT_EQ(creation_list, reports.Error_Lists().end());
            EXPECT_TRUE(matches(errors_)) << (errors_.empty() ? std::string("no error lines") : errors_.front());
        }
        EXPECT_EQ(Read_Text(Game_Folder_Path() / "4.map"), "the game before");
        EXPECT_FALSE(fs::exists(Game_Folder_Path() / "campaign.dat"));
        EXPECT_FALSE(fs::exists(Staging_Folder_Of(Game_Folder_Path())));
    }
}

TEST_F(Campaign_Creation_Test, AFailedCreationKeepsTheGameInPlay) {
    ASSERT_TRUE(Create());
    paths_.Set_Campaign_Folder("Elsewhere");  // as if the game in play came from another campaign
    const std::uint16_t ship_id = game_.State().Player_Ship_ID;
    const TGame_State* before = &game_.State();
    game_.State().Options.Pending_Next_Campaign = "Ember Reach";
    career_.Ship_Class = "Barge";
    EXPECT_FALSE(Create());
    ASSERT_TRUE(game_.In_Play());
    EXPECT_EQ(&game_.State(), before);
    EXPECT_EQ(paths_.Get_Campaign_Folder(), "Elsewhere");
    // The offer of the next campaign is still there to try again.
    EXPECT_EQ(game_.State().Options.Pending_Next_Campaign, "Ember Reach");
    EXPECT_EQ(game_.Context().Player->Player_Ship_ID(), ship_id);
}

TEST_F(Campaign_Creation_Test, ACareerCarriedOverKeepsItsShipAndCargoAndTheExportFileStays) {
    ASSERT_TRUE(Create());
    TGame_State& first = game_.State();
    auto& ship = dynamic_cast<TShip&>(*first.Objects->Find_By_ID(first.Player_Ship_ID));
    std::vector<const TShip_Component*> carried;
    for (int i = 1; i <= ship.Inventory().Get_Inventory_Count(); ++i) {
        TShip_Component* component = ship.Inventory().Get_Inventory_Component(first.Registry, i);
        ASSERT_NE(component, nullptr);
        component->Event_ID = 100 + i;
        carried.push_back(component);
    }
    ASSERT_FALSE(carried.empty());
    first.Character.Credits = 777;
    const fs::path file = user_.Path() / "Temp" / "ExportCharacter.dat";
    fs::create_directories(file.parent_path());
    Save_Export_Character(file, first.Character, ship, carried);

    career_.Import_File = file;
    career_.Ship_Class = "no such hull";  // not asked for: the ship comes along
    ASSERT_TRUE(Create()) << (errors_.empty() ? "" : errors_.front());
    const TGame_State& next = game_.State();
    const auto* imported = dynamic_cast<const TShip*>(next.Objects->Find_By_ID(next.Player_Ship_ID));
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->Get_Ship_Name(), "Salt and Iron");
    EXPECT_EQ(next.Character.Credits, 777);
    EXPECT_NEAR(imported->Position().x, next.Campaign.Starting_Location.X, 1e-3);
    ASSERT_EQ(imported->Inventory().Get_Inventory_Count(), static_cast<int>(carried.size()));
    for (int i = 1; i <= imported->Inventory().Get_Inventory_Count(); ++i) {
        const TShip_Component* component = imported->Inventory().Get_Inventory_Component(next.Registry, i);
        ASSERT_NE(component, nullptr) << i;
        EXPECT_EQ(component->Event_ID, 100 + i) << i;
    }
    // Kept until the new campaign has been saved once.
    EXPECT_TRUE(fs::exists(file));
}

// The live game over a created campaign: a save into a slot loads back into
// a fresh world whose ports reach the loaded state; a slot that does not
// load leaves the world in play as it was.
using Live_Game_Test = Campaign_Creation_Test;

TEST_F(Live_Game_Test, ASavedGameLoadsBackIntoAFreshWorld) {
    ASSERT_TRUE(Create());
    std::string error;
    ASSERT_TRUE(game_.Save_To_Slot(paths_, 1, "First", ports_, error)) << error;
    const std::int32_t credits = game_.State().Character.Credits;
    game_.State().Character.Credits = 1;
    const TLive_World* before = &game_.World();

    ASSERT_TRUE(game_.Load_From_Slot(paths_, 1, ports_, error)) << error;
    EXPECT_NE(&game_.World(), before);
    const TGame_State& loaded = game_.State();
    EXPECT_EQ(loaded.Character.Credits, credits);
    EXPECT_EQ(game_.Context().Objects, loaded.Objects.get());
    EXPECT_EQ(game_.Context().Components, &loaded.Registry);
    EXPECT_EQ(game_.Context().Options, &loaded.Options);
    EXPECT_EQ(game_.Context().Player->Player_Ship_ID(), loaded.Player_Ship_ID);
    EXPECT_NE(loaded.Objects->Find_By_ID(loaded.Player_Ship_ID), nullptr);
    EXPECT_EQ(game_.World().Event_Context().Campaign, &loaded.Campaign);
    EXPECT_EQ(loaded.Campaign.Events.Context(), &game_.World().Event_Context());

    before = &game_.World();
    EXPECT_FALSE(game_.Load_From_Slot(paths_, 2, ports_, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(&game_.World(), before);
    EXPECT_EQ(game_.State().Character.Credits, credits);
}

// A game resumed in a fresh program has its cargo pods' and mines' models:
// the display finds models only in the campaign's folders, which it learns
// of once the campaign file is read, and the presets read with that file are
// read again then.
class TSearch_Path_Assets : public TGame_Assets_Port {
public:
    void Set_Campaign_Search_Paths(const std::string& campaign_folder) override { Folder = campaign_folder; }
    void Load_Sound_Effects(const std::string&) override {}
    std::string Folder;
};

TEST_F(Live_Game_Test, AGameResumedInAFreshProgramHasItsPresetModels) {
    ASSERT_TRUE(Create());
    std::string error;
    ASSERT_TRUE(game_.Save_To_Slot(paths_, 1, "First", ports_, error)) << error;

    TSearch_Path_Assets assets;
    TLive_Game fresh(5, [this, &assets](const std::string& model, std::string& bytes) {
        if (assets.Folder.empty()) return false;
        std::ifstream in(Campaign_Folder() / "xfiles" / model, std::ios::binary);
        if (!in) return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    });
    TSave_Ports ports = ports_;
    ports.Assets = &assets;
    ASSERT_TRUE(fresh.Load_From_Slot(paths_, 1, ports, error)) << error;
    const TCampaign_Presets& presets = fresh.State().Campaign.Presets;
    for (const char* name : {"Cargo", "Mine 1"}) {
        const int preset = presets.Find_Preset(name);
        ASSERT_NE(preset, 0) << name;
        EXPECT_NE(presets.Get_Preset_Mesh(preset), nullptr) << name;
        EXPECT_GT(presets.Get_Preset_Radius(preset), 0) << name;
    }
}

// A cargo pod and a mine floating in the system when the game was saved
// come back with their models and the mine with its figures: the system is
// read before the loaded game is wired up, and they finish their set-up once
// it is.
TEST_F(Live_Game_Test, PodsAndMinesOfALoadedGameKeepTheirModels) {
    ASSERT_TRUE(Create());
    TSpace_Object_List& objects = *game_.State().Objects;
    auto pod = std::make_unique<TCargo>(&game_.Context());
    pod->Set_Position(40, 0, 30);
    const std::uint16_t pod_id = objects.Add_Object(std::move(pod));
    auto mine = std::make_unique<TMine>(&game_.Context());
    mine->Set_Position(-40, 0, 30);
    mine->Set_Mine(0, game_.State().Player_Ship_ID);
    const std::uint16_t mine_id = objects.Add_Object(std::move(mine));
    std::string error;
    ASSERT_TRUE(game_.Save_To_Slot(paths_, 1, "Pods", ports_, error)) << error;

    TLive_Game fresh(5);
    ASSERT_TRUE(fresh.Load_From_Slot(paths_, 1, ports_, error)) << error;
    const TCampaign_Presets& presets = fresh.State().Campaign.Presets;
    const auto* loaded_pod = dynamic_cast<const TCargo*>(fresh.State().Objects->Find_By_ID(pod_id));
    const auto* loaded_mine = dynamic_cast<const TMine*>(fresh.State().Objects->Find_By_ID(mine_id));
    ASSERT_NE(loaded_pod, nullptr);
    ASSERT_NE(loaded_mine, nullptr);
    EXPECT_NE(presets.Find_Preset("Cargo"), 0);
    EXPECT_EQ(loaded_pod->Mesh_Index(), presets.Find_Preset("Cargo"));
    EXPECT_NE(presets.Find_Preset("Mine 1"), 0);
    EXPECT_EQ(loaded_mine->Mesh_Index(), presets.Find_Preset("Mine 1"));
    EXPECT_EQ(loaded_mine->Layer_ID(), game_.State().Player_Ship_ID);
}

TEST_F(Live_Game_Test, PlayDefinitionsWireTheEventWorldAndPopulateTheSystem) {
    ASSERT_TRUE(Create());
    std::vector<std::string> errors;
    EXPECT_TRUE(game_.Load_Play_Definitions(paths_, errors)) << (errors.empty() ? "" : errors.front());
    EXPECT_NE(game_.World().Event_Context().World, nullptr);
    EXPECT_NE(game_.Enemy_Classes(), nullptr);
    EXPECT_FALSE(game_.AI_Scripts().Cached_Name().empty());
    const int before = game_.State().Objects->Count();
    game_.Populate_Current_System(true);
    EXPECT_GE(game_.State().Objects->Count(), before);
    EXPECT_NE(game_.State().Objects->Find_By_ID(game_.State().Player_Ship_ID), nullptr);
}

// A definition file that does not read leaves its line however the files
// after it read: the components and enemy classes, read further on, keep
// their own error lines apart, and the lines already there stay.
TEST_F(Live_Game_Test, EveryPlayDefinitionThatFailsKeepsItsLine) {
    ASSERT_TRUE(Create());
    const std::vector<std::pair<const char*, std::string TCampaign_File_Names::*>> cases = {
        {"mesh classes, before the components", &TCampaign_File_Names::Master_Space_Objects_XFile_Filename},
        {"enemy layouts, before the enemy classes", &TCampaign_File_Names::Component_Configuration_Slots_Enemy_Filename},
        {"components", &TCampaign_File_Names::Components_Filename},
    };
    for (const auto& [name, member] : cases) {
        SCOPED_TRACE(name);
        TCampaign& campaign = game_.State().Campaign;
        const std::string kept = campaign.*member;
        campaign.*member = "Gone.txt";
        std::vector<std::string> errors = {"a line from before"};
        EXPECT_FALSE(game_.Load_Play_Definitions(paths_, errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front(), "a line from before");
        EXPECT_NE(std::find(errors.begin(), errors.end(), "Cannot load " + paths_.Campaign_File_Path("Gone.txt")),
                  errors.end());
        campaign.*member = kept;
    }
    std::vector<std::string> errors;
    EXPECT_TRUE(game_.Load_Play_Definitions(paths_, errors)) << (errors.empty() ? "" : errors.front());
}

// The live game's pilot makes the fighters carriers launch, the player's own
// among them, in a new game and after a load alike: a ship of the unit's
// enemy class, of the carrier's race, linked to the carrier.
TEST_F(Live_Game_Test, ACarrierLaunchesItsFighterInANewGameAndAfterALoad) {
    ASSERT_TRUE(Create());
    std::vector<std::string> errors;
    ASSERT_TRUE(game_.Load_Play_Definitions(paths_, errors)) << (errors.empty() ? "" : errors.front());
    const auto launch = [this] {
        TGame_State& s = game_.State();
        auto* carrier = dynamic_cast<TShip*>(s.Objects->Find_By_ID(s.Player_Ship_ID));
        ASSERT_NE(carrier, nullptr);
        carrier->Fields().Fighter_Bay = 2;
        TShip_Component unit;
        unit.Class_Name = "Brood Fighter";
        unit.Level = 1;
        const std::uint16_t unit_id = s.Registry.Add_Component(unit);
        ASSERT_TRUE(game_.Behaviour().Launch_Fighter(*carrier, *s.Registry.Get_Ship_Component(unit_id)));
        ASSERT_EQ(carrier->Fields().Launched_Fighters.size(), 1u);
        const auto* fighter = dynamic_cast<const TShip*>(s.Objects->Find_By_ID(carrier->Fields().Launched_Fighters[0]));
        ASSERT_NE(fighter, nullptr);
        EXPECT_EQ(fighter->Fields().Class_Texts[0], "Fighter 1");
        EXPECT_EQ(fighter->Fields().Race_Name, carrier->Fields().Race_Name);
        EXPECT_TRUE(fighter->Fields().Linked);
        EXPECT_EQ(fighter->Fields().Carrier_ID, carrier->Get_ID());
        EXPECT_EQ(fighter->Fields().Link_Word, unit_id);
        EXPECT_EQ(fighter->Context(), &game_.Context()) << "flies in the world in play";
    };
    std::string error;
    ASSERT_TRUE(game_.Save_To_Slot(paths_, 1, "Before", ports_, error)) << error;
    launch();

    ASSERT_TRUE(game_.Load_From_Slot(paths_, 1, ports_, error)) << error;
    ASSERT_TRUE(game_.Load_Play_Definitions(paths_, errors)) << (errors.empty() ? "" : errors.front());
    launch();
}

// Old IDs 4 and 3 come in that order and get the new IDs 3 and 4: replaced
// one after the other, both records would end on the same component.
TEST(Import_Character_Test, RemapsTheInventoryAsOneSimultaneousMapping) {
    TLive_Game game;
    auto world = game.New_World();
    TGame_State& state = world->State();
    state.Registry.Add_Component(TShip_Component{});
    state.Registry.Add_Component(TShip_Component{});

    TShip ship(&world->Context());
    ship.Fields().Class_Texts[0] = "Lark";
    TShip_Component four, three;
    four.ID = 4, four.Event_ID = 40;
    three.ID = 3, three.Event_ID = 30;
    ship.Inventory().Inventory_Add(4, 1, 1, 0.0, 1, 1);
    ship.Inventory().Inventory_Add(3, 2, 1, 0.0, 1, 1);
    TScratch_Folder folder;
    const fs::path file = folder.Path() / "ExportCharacter.dat";
    TCharacter character;
    character.Name = "Ada Varn";
    Save_Export_Character(file, character, ship, {&four, &three});

    std::vector<std::string> errors;
    ASSERT_TRUE(Import_Character(file, state, errors));
    const auto* imported = dynamic_cast<const TShip*>(state.Objects->Find_By_ID(state.Player_Ship_ID));
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->Inventory().Get_Component_In_Slot(state.Registry, 1)->Event_ID, 40);
    EXPECT_EQ(imported->Inventory().Get_Component_In_Slot(state.Registry, 2)->Event_ID, 30);
    EXPECT_EQ(state.Character.Name, "Ada Varn");
}

TEST(Import_Character_Test, ADamagedFileFailsWithItsNameAndStays) {
    TLive_Game game;
    auto world = game.New_World();
    TScratch_Folder folder;
    const fs::path file = folder.Path() / "ExportCharacter.dat";
    Write_Text(file, "not a career");
    std::vector<std::string> errors;
    EXPECT_FALSE(Import_Character(file, world->State(), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_EQ(world->State().Player_Ship_ID, 0);
    EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace vantorex
