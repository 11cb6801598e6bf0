#include "campaign/campaign_creation.h"

#include <system_error>

#include "campaign/campaign_definition.h"
#include "campaign/definition_files.h"
#include "campaign/export_character.h"
#include "campaign/game_assembly.h"
#include "campaign/game_folder.h"
#include "campaign/map_file.h"
#include "campaign/save_slots.h"
#include "campaign/saved_game.h"
#include "database/class_campaign.h"
#include "database/speech_class.h"
#include "database/xfile_class.h"
#include "foundation/debug_log.h"
#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "foundation/path_settings.h"
#include "foundation/value_lists.h"
#include "foundation/value_stream.h"
#include "space/ship.h"

namespace vantorex {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view New_Campaign_File_Name = "campaign.dat";

void Show(const TSave_Ports& ports, std::string_view text, int percent) {
    if (ports.Progress) ports.Progress->Show_Progress(text, percent);
}

// The ships' chatter: each race's random speech under the race's name, then
// the specific speeches under their identifiers. A file that fails shows its
// errors and leaves its lines out; a quiet race does not stop a new game.
void Load_Campaign_Speech(TCampaign& campaign, const TPath_Settings& paths) {
    campaign.Speech.Clear_Speech_Class();
    const TCampaign_Races& races = campaign.Races;
    for (int k = 0; k < races.Count() && k < static_cast<int>(races.Random_Speech_Files.size()); ++k)
        if (!races.Random_Speech_Files[k].empty())
            Load_Speech_File(campaign.Speech, races.Names[k], paths.Campaign_File_Path(races.Random_Speech_Files[k]));
    for (std::size_t k = 0; k < campaign.Specific_Speech_Identifiers.size() && k < campaign.Specific_Speech_Files.size();
         ++k)
        if (!campaign.Specific_Speech_Files[k].empty())
            Load_Speech_File(campaign.Speech, campaign.Specific_Speech_Identifiers[k],
                             paths.Campaign_File_Path(campaign.Specific_Speech_Files[k]));
}

// The model presets (every mesh class of the campaign, read afresh),
// missions, events and the galaxy map: read into the campaign only while it
// is made, each whatever became of the one before.
constexpr TCampaign_Data_File<TCampaign> Campaign_Part_Files[] = {
    {&TCampaign_File_Names::Master_Space_Objects_XFile_Filename,
     [](TCampaign& campaign, const std::string& path) {
         if (!Load_XFile_Classes(path) || !XFile_Class_List) return false;
         for (int i = 1; i <= XFile_Class_List->Count(); ++i)
             if (const TClass_XFile* mesh_class = XFile_Class_List->Classes.Get(i))
                 campaign.Presets.Add_Preset(*mesh_class);
         return true;
     }},
    {&TCampaign_File_Names::Missions_Filename,
     [](TCampaign& campaign, const std::string& path) { return campaign.Missions.Load_Missions_From_File(path); }},
    {&TCampaign_File_Names::Events_Filename,
     [](TCampaign& campaign, const std::string& path) { return campaign.Events.Load_Events_From_File(path); }},
    {&TCampaign_File_Names::Quadrant_Map_Filename,
     [](TCampaign& campaign, const std::string& path) { return campaign.Galaxy_Map.Build_From_Quadrant_Map(path); }},
};

// The starting system as the game plays it: read back from the file just
// written, so that a system that cannot be read fails the new game now
// rather than leaving the player in an empty one.
bool Load_Starting_System(TGame_State& state, const fs::path& folder, std::vector<std::string>& errors) {
    const TCampaign_Location& start = state.Campaign.Starting_Location;
    state.Map_File_Name = Map_File_Name(start.Map_Number);
    const fs::path file = folder / state.Map_File_Name;
    try {
        state.Options.Map_Stardate_Counter = Load_Map_File(file, *state.Objects, state.Registry);
    } catch (const Game_Error& error) {
        errors.push_back("Unable to load map \"" + file.string() + "\". (" + error.what() + ")");
        return false;
    }
    return true;
}

bool New_Character(TGame_State& state, const TPath_Settings& paths, const TNew_Career& career,
                   std::vector<std::string>& errors) {
    const std::string file = paths.Campaign_File_Path(state.Campaign.Character_Stats_Filename);
    TCharacter character;
    if (!character.Load_Character_Data(file, &errors)) {
        errors.push_back("Cannot load " + file);
        return false;
    }
    character.Set_Name(career.Captain_Name);
    character.Credits += character.Starting_Credits;
    state.Character = std::move(character);
    return true;
}

}  // namespace

bool Import_Character(const fs::path& file, TGame_State& state, std::vector<std::string>& errors) {
    TImported_Character imported;
    try {
        imported = Load_Export_Character(file);
    } catch (const Game_Error& error) {
        errors.push_back(error.what());
        return false;
    }
    auto* ship = dynamic_cast<TShip*>(imported.Ship.get());
    if (!ship) {
        errors.push_back("Unable to load Character \"" + file.string() + "\". (it holds no ship)");
        return false;
    }
    // The registry hands out new IDs; the inventory takes them all at once,
    // so an old ID that equals another's new ID is not remapped twice.
    const auto mapping = Register_Imported_Components(imported, state.Registry);
    if (!mapping.empty()) {
        TWordList old_ids, new_ids;
        for (const auto& [old_id, new_id] : mapping) old_ids.Add(old_id), new_ids.Add(new_id);
        ship->Inventory().Remap_Component_IDs(old_ids, new_ids);
    }
    ship->Set_Context(&state.Objects->Context());
    ship->Set_Model(ship->Get_XFile_Name(), ship->Get_Texture_Name(), ship->Get_Extra_Name(), true);
    const TCampaign_Location& start = state.Campaign.Starting_Location;
    ship->Set_Position(start.X, start.Y, start.Z);
    state.Character = std::move(imported.Character);
    state.Player_Ship_ID = state.Objects->Add_Object(std::move(imported.Ship));
    return true;
}

namespace {

// The trace of a new campaign, step by step as each begins (the "Start
// Campaign" section of the debug log).
void Trace(std::string_view step) { Write_Debug_Log(Debug_Section_Start_Campaign, step); }

bool Create_New_Game(TLive_Game& game, TPath_Settings& paths, const TNew_Career& career, TNew_Campaign_Port& maker,
                     const TSave_Ports& ports, std::vector<std::string>& errors) {
    const std::size_t errors_before = errors.size();
    const auto failed = [&] { return errors.size() > errors_before; };
    // What goes wrong up to the campaign file is the campaign's own list,
    // shown here under its own heading; the caller shows what comes after.
    const auto creation_failed = [&] {
        const std::vector<std::string> lines(errors.begin() + static_cast<std::ptrdiff_t>(errors_before),
                                             errors.end());
        errors.resize(errors_before);
        Display_Error_List(lines, Error_Headers::Creating_Campaign, "");
        return false;
    };

    if (career.Difficulty < 1 || career.Difficulty > 4) {
        errors.push_back("The difficulty must be 1 to 4, not " + std::to_string(career.Difficulty) + ".");
        return creation_failed();
    }
    Show(ports, "Campaign creation in progress...", 0);
    Trace("Path_Settings.Set_Campaign_Directory");
    paths.Set_Campaign_Folder(career.Campaign_Folder);
    if (ports.Assets) ports.Assets->Set_Campaign_Search_Paths(career.Campaign_Folder);

    // 1. The definition, taken over by a fresh campaign.
    Trace("CreateCampaign_Create_Campaign");
    std::unique_ptr<TLive_World> world = game.New_World();
    TGame_State* state = &world->State();
    TCampaign& campaign = state->Campaign;
    TClass_Campaign definition;
    const std::string definition_file = paths.Campaign_Data_File_Path();
    if (!Load_Campaign_Data_File(definition, definition_file)) {
        errors.push_back("Cannot load " + definition_file);
        return creation_failed();
    }
    if (!Take_Over_Campaign_Definition(campaign, definition, errors)) return creation_failed();
    campaign.Campaign_Folder = career.Campaign_Folder;
    campaign.Campaign_File_Name = std::string(New_Campaign_File_Name);
    state->Campaign_Folder = career.Campaign_Folder;
    state->Options.Difficulty = static_cast<std::uint8_t>(career.Difficulty);
    state->Objects->Setup_Grid(campaign.Map_Width, campaign.Map_Height);
    Show(ports, "Campaign creation in progress...", 10);

    // 2. Every system, written beside the game folder.
    const fs::path game_folder = Game_Folder(paths);
    Recover_Folder(game_folder);
    fs::path staging;
    try {
        staging = Make_Staging_Folder(game_folder);
    } catch (const Game_Error& error) {
        errors.push_back(error.what());
        return creation_failed();
    }
    const auto abandon = [&] {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        return false;
    };
    if (!maker.Make_System_Maps(campaign, definition, staging, ports.Progress, errors)) {
        if (!failed()) errors.push_back("The campaign's systems could not be made.");
        abandon();
        return creation_failed();
    }

    // 3. Presets, missions, events, the galaxy map; the player starts where
    // the campaign does.
    Read_Campaign_Data_Files(Campaign_Part_Files, definition, paths, campaign, TData_File_Failure::Reads_On, &errors);
    Load_Campaign_Speech(campaign, paths);
    Show(ports, "Campaign creation in progress...", 90);
    const TCampaign_Location start = campaign.Starting_Location;
    campaign.Set_Current_Location(start.Map_Number, start.Map_Name, start.Map_Display_Name, start.X, start.Y,
                                  start.Z);
    if (start.Map_Number == 0 && !failed()) errors.push_back("Cannot find campaign starting position.");
    if (failed()) {
        abandon();
        return creation_failed();
    }

    // 4. The campaign file.
    try {
        TValue_Writer writer;
        Write_Campaign_File(writer, campaign);
        Write_Game_File(writer, staging / New_Campaign_File_Name, ports.Before_File_Write);
    } catch (const Game_Error& error) {
        errors.push_back(error.what());
        abandon();
        return creation_failed();
    }
    Show(ports, "Campaign creation in progress...", 100);

    // 5. The campaign as play has it: read back from the file just written,
    // so a new game starts from exactly what resuming it would give, and a
    // campaign file that cannot be read fails the new game now rather than
    // at its first load. Then what play needs beyond its definitions: the
    // sound effects and the bitmap effects.
    Trace("Load_Campaign");
    Show(ports, "Loading Campaign...", 90);
    const fs::path campaign_file = staging / New_Campaign_File_Name;
    try {
        TValue_Reader reader = TValue_Reader::Load_From_File(campaign_file);
        Read_Campaign_File(reader, campaign, std::string(New_Campaign_File_Name));
    } catch (const Game_Error& error) {
        errors.push_back("Unable to load campaign file \"" + campaign_file.string() + "\". (" + error.what() + ")");
        return abandon();
    }
    Trace("Load_All_Sound_Effects");
    Show(ports, "Loading Sound Effects...", 92);
    if (ports.Assets) ports.Assets->Load_Sound_Effects(campaign.Sound_Effects_Filename);
    Show(ports, "Loading Bitmap Effects Data...", 94);
    TDefinition_Reading effects{campaign};
    if (!Read_Campaign_Data_File(Bitmap_Effects_File(), campaign, paths, effects, &errors)) return abandon();

    // 6. The starting system, and the player's ship in it.
    Trace("Load_Map");
    Show(ports, "Loading Map...", 96);
    if (!Load_Starting_System(*state, staging, errors)) return abandon();
    Show(ports, "Setting Up Player Ship...", 98);
    if (!career.Import_File.empty()) {
        if (!Import_Character(career.Import_File, *state, errors)) return abandon();
    } else {
        Trace("CreateCampaign_Create_Player_Ship");
        if (!New_Character(*state, paths, career, errors)) return abandon();
        state->Player_Ship_ID =
            maker.Make_Player_Ship(campaign, career.Ship_Class, career.Ship_Name, *state->Objects, errors);
    }
    // A game without the player's ship would open on the death screen.
    if (state->Player_Ship_ID == 0 || !state->Objects->Find_By_ID(state->Player_Ship_ID)) {
        if (!failed()) errors.push_back("The player's ship could not be made.");
        return abandon();
    }
    if (failed()) return abandon();

    // 7. Into play.
    try {
        Replace_Folder(staging, game_folder);
    } catch (const Game_Error& error) {
        errors.push_back(error.what());
        return abandon();
    }
    // The camera follows the player's new ship.
    state->Camera.Followed_Object_ID = state->Player_Ship_ID;
    state->Camera.Following = true;
    if (ports.Display) ports.Display->Apply_Display_State(state->Camera);
    world->Rewire();
    world->Speech_Campaign().Current_System_Name = start.Map_Display_Name;
    world->Update_Player_Summary();
    game.Adopt(std::move(world));
    return true;
}

}  // namespace

bool Create_Campaign(TLive_Game& game, TPath_Settings& paths, const TNew_Career& career, TNew_Campaign_Port& maker,
                     const TSave_Ports& ports, std::vector<std::string>& errors) {
    const std::string previous_folder = paths.Get_Campaign_Folder();
    if (Create_New_Game(game, paths, career, maker, ports, errors)) return true;
    // The game in play goes on finding its own campaign's files.
    paths.Set_Campaign_Folder(previous_folder);
    if (ports.Assets && !previous_folder.empty()) ports.Assets->Set_Campaign_Search_Paths(previous_folder);
    return false;
}

}  // namespace vantorex
