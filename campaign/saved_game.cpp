#include "campaign/saved_game.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <vector>

#include "campaign/game_folder.h"
#include "campaign/map_file.h"
#include "campaign/save_file_limits.h"
#include "campaign/saved_parts.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"
#include "space/space_object.h"
#include "space/simulation_context.h"
#include "space/space_object_kinds.h"

namespace vantorex {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Default_Campaign_File_Name = "campaign.dat";

std::string Campaign_File_Name_Of(const TCampaign& campaign) {
    return campaign.Campaign_File_Name.empty() ? std::string(Default_Campaign_File_Name)
                                               : fs::path(campaign.Campaign_File_Name).filename().string();
}

void Show(const TSave_Ports& ports, std::string_view text, int percent) {
    if (ports.Progress) ports.Progress->Show_Progress(text, percent);
}

// A file named inside game.id must be a plain name: a saved game never
// reaches outside its own folder.
void Check_Plain_Name(const std::string& name, const char* what) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos)
        throw Game_Error(std::string("game.id names no usable ") + what + " file: \"" + name + "\"");
}

fs::path Required_File(const fs::path& folder, const std::string& name, const char* what) {
    Check_Plain_Name(name, what);
    fs::path file = Find_Game_File(folder, name);
    if (file.empty()) throw Game_Error(std::string("The ") + what + " file \"" + name + "\" is missing from " + folder.string());
    return file;
}

bool Same_Name(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool Is_Map_File_Name(const std::string& name) {
    constexpr std::string_view ending = ".map";
    return name.size() > ending.size() && Same_Name(std::string_view(name).substr(name.size() - ending.size()), ending);
}

// The name of the file a map was written as: the last part of the path it
// holds after its key index. Only the head of the file is read.
std::string Written_Map_Name(const fs::path& file) {
    constexpr std::size_t head_bytes = 8192;  // a key index and a path
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Game_Error("it cannot be read");
    std::vector<std::uint8_t> head(head_bytes);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    TValue_Reader reader(head);
    Read_Key_Header(reader);
    const std::string path = Read_String(reader);
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Each system's map file must hold that system: one copied over another
// (its objects' IDs repeat between systems) would load the wrong system, and
// the player's ship with it. The current system's file must show its name;
// another system's file whose head cannot even be read is a file of no
// system, which a load's whole read of it reports (a save copies it as it is).
void Check_Map_Belongs(const fs::path& file, bool current) {
    const std::string name = file.filename().string();
    std::string written;
    try {
        // Every map of the slot is copied with it: none may be of a size the
        // game never writes.
        Check_Save_File_Size(file, Map_File_Limit, "map");
    } catch (const Game_Error& error) {
        throw Game_Error("Unable to load map \"" + file.string() + "\". (" + error.what() + ")");
    }
    try {
        written = Written_Map_Name(file);
    } catch (const Game_Error& error) {
        if (!current) return;
        throw Game_Error("Unable to load map \"" + file.string() + "\". (" + error.what() + ")");
    }
    if (!Same_Name(written, name))
        throw Game_Error("Unable to load map \"" + file.string() + "\". (it holds the system saved as \"" + written +
                         "\", not " + name + ")");
}

// The map files of the folder other than the current system's, in name order
// so that of two damaged files the same one is named every time.
std::vector<fs::path> Other_Map_Files(const fs::path& folder, const fs::path& current) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code kind_error;
        const std::string name = entry.path().filename().string();
        if (!Same_Name(name, current.filename().string()) && entry.is_regular_file(kind_error) &&
            Is_Map_File_Name(name))
            files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

// The other systems' maps, each read whole into objects that are thrown
// away: a file the jump into its system would refuse (damaged, or with bytes
// after its last value) refuses the load now, before the slot is copied. The
// objects live over a context of their own with no ports, so reading them
// shows, plays and draws nothing and takes nothing from the game's random
// numbers, and the game's own list keeps its context. One list serves every
// file: a list's grids are set up for a whole system, and made once they are
// only cleared for the next.
void Read_Other_Maps(const std::vector<fs::path>& files) {
    if (files.empty()) return;
    TSimulation_Context scratch;
    TSpace_Object_List objects(scratch);
    for (const fs::path& file : files) {
        TShip_Component_List registry;
        try {
            TValue_Reader reader = TValue_Reader::Load_From_File(file);
            Read_Map_File(reader, file.string(), objects, registry);
        } catch (const Game_Error& error) {
            throw Game_Error("Unable to load map \"" + file.string() + "\". (" + error.what() + ")");
        }
    }
}

void Check_Map_Files(const fs::path& folder, const fs::path& current) {
    Check_Map_Belongs(current, true);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code kind_error;
        if (entry.path() != current && entry.is_regular_file(kind_error) &&
            Is_Map_File_Name(entry.path().filename().string()))
            Check_Map_Belongs(entry.path(), false);
    }
}

}  // namespace

namespace {

// game.id in file order; the description comes first, so the list of slots
// reads it alone.
template <class Id, class Parts>
void Game_Id_Parts(Id& id, Parts& parts) {
    parts.Key_Header();
    parts.Fields([&](auto& io) {
        io.String(id.Description);
        io.Version();
        io.String(id.Map_File_Name, id.Campaign_File_Name);
        io.Word(id.Player_Ship_ID);
        io.String(id.Campaign_Folder);
    });
    parts.Record(id.Options);
    parts.Record(id.Camera);
    parts.Record(id.Character);
    parts.Nothing_Follows("header");
}

}  // namespace

void Write_Game_Id(TValue_Writer& writer, const TGame_Id& id) {
    TParts_Writer parts(writer);
    Game_Id_Parts(id, parts);
}

void Read_Game_Id(TValue_Reader& reader, TGame_Id& id) {
    TParts_Reader parts(reader);
    Game_Id_Parts(id, parts);
}

namespace {

// The campaign file: its key, the version, the campaign's body (named by the
// file's name as it goes now), nothing after.
template <class Campaign, class Parts>
void Campaign_File_Parts(Campaign& campaign, const std::string& file_name, Parts& parts) {
    parts.Key_Header();
    parts.Fields([](auto& io) { io.Version(); });
    parts.Part(
        campaign, [](TValue_Writer& writer, const TCampaign& saved) { saved.Save_To_Stream(writer); },
        [&](TValue_Reader& reader, TCampaign& read) { read.Load_From_Stream(reader, file_name); });
    parts.Nothing_Follows("campaign");
}

}  // namespace

void Write_Campaign_File(TValue_Writer& writer, const TCampaign& campaign) {
    TParts_Writer parts(writer);
    Campaign_File_Parts(campaign, campaign.Campaign_File_Name, parts);
}

void Read_Campaign_File(TValue_Reader& reader, TCampaign& campaign, const std::string& file_name) {
    TParts_Reader parts(reader);
    Campaign_File_Parts(campaign, file_name, parts);
    // A grid with squares of no size cannot place a single object.
    if (campaign.Square_Size <= 0) throw Game_Error("the grid cell size is " + std::to_string(campaign.Square_Size));
}

std::string Read_Game_Id_Description(const fs::path& folder) {
    try {
        const fs::path file = Find_Game_File(folder, Game_Id_File_Name);
        if (file.empty()) return {};
        TValue_Reader reader = TValue_Reader::Load_From_File(file);
        Read_Key_Header(reader);
        return Read_String(reader);
    } catch (const Game_Error&) {
        return {};
    }
}

void Save_Game_Files(const fs::path& folder, const TGame_State& state, const std::string& description,
                     const TSave_Ports& ports) {
    const std::string campaign_name = Campaign_File_Name_Of(state.Campaign);
    const fs::path map_file = folder / state.Map_File_Name;
    Check_Plain_Name(state.Map_File_Name, "map");
    try {
        Show(ports, "Saving Header Information...", 10);
        {
            TGame_Id id;
            id.Description = description;
            id.Map_File_Name = state.Map_File_Name;
            id.Campaign_File_Name = campaign_name;
            id.Player_Ship_ID = state.Player_Ship_ID;
            id.Campaign_Folder = state.Campaign_Folder;
            id.Options = state.Options;
            id.Camera = ports.Display ? ports.Display->Capture_Display_State() : state.Camera;
            id.Character = state.Character;
            TValue_Writer writer;
            Write_Game_Id(writer, id);
            Write_Game_File(writer, folder / Game_Id_File_Name, ports.Before_File_Write);
        }
        Show(ports, "Saving Campaign...", 20);
        {
            const fs::path file = folder / campaign_name;
            try {
                TValue_Writer writer;
                Write_Campaign_File(writer, state.Campaign);
                Write_Game_File(writer, file, ports.Before_File_Write);
            } catch (const Game_Error& error) {
                throw Game_Error("Unable to save campaign file \"" + file.string() + "\". (" + error.what() + ")");
            }
        }
        Show(ports, "Saving Map...", 30);
        Save_Map_File(map_file, state.Options.Stardate_Counter, *state.Objects, state.Registry,
                      ports.Before_File_Write);
    } catch (const Game_Error& error) {
        throw Game_Error("Unable to save game file \"" + map_file.string() + "\". (" + error.what() + ")");
    }
}

namespace {

// Why a folder has no game.id to read, for the player who looks there.
std::string Missing_Game_Id_Reason(const fs::path& slot) {
    // "slot02/" of a file that stands there would not even be looked at.
    std::string text = slot.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    const fs::path folder(text);
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::exists(status)) return "there is no folder " + folder.string();
    if (!fs::is_directory(status)) return folder.string() + " is a file, not a folder";
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (Same_Name(entry.path().filename().string(), Game_Id_File_Name))
            return "it is not a file" + std::string(entry.is_directory(error) ? " but a folder" : "");
    return "the file is missing";
}

}  // namespace

TGame_Id Check_Game_Folder(const fs::path& folder) {
    const fs::path id_file = Find_Game_File(folder, Game_Id_File_Name);
    if (id_file.empty())
        throw Game_Error("Unable to load game file \"" + (folder / Game_Id_File_Name).string() + "\". (" +
                         Missing_Game_Id_Reason(folder) + ")");
    TGame_Id id;
    fs::path map_file;
    try {
        Check_Save_File_Size(id_file, Game_Id_Limit, "header");
        TValue_Reader reader = TValue_Reader::Load_From_File(id_file);
        Read_Game_Id(reader, id);
        Check_Save_File_Size(Required_File(folder, id.Campaign_File_Name, "campaign"), Campaign_File_Limit,
                             "campaign file");
        map_file = Required_File(folder, id.Map_File_Name, "map");
    } catch (const Game_Error& error) {
        throw Game_Error("Unable to load game file \"" + id_file.string() + "\". (" + error.what() + ")");
    }
    Check_Map_Files(folder, map_file);
    return id;
}

void Read_Saved_Campaign(const fs::path& folder, const TGame_Id& id, TCampaign& campaign) {
    const fs::path campaign_file = Required_File(folder, id.Campaign_File_Name, "campaign");
    try {
        Check_Save_File_Size(campaign_file, Campaign_File_Limit, "campaign file");
        TValue_Reader reader = TValue_Reader::Load_From_File(campaign_file);
        Read_Campaign_File(reader, campaign, id.Campaign_File_Name);
    } catch (const Game_Error& error) {
        throw Game_Error("Unable to load campaign file \"" + campaign_file.string() + "\". (" + error.what() + ")");
    }
}

std::unique_ptr<TGame_State> Load_Game_Files(const fs::path& folder, const fs::path& map_folder,
                                             TSimulation_Context& context, const TSave_Ports& ports,
                                             TPreset_Model_Reader model_reader) {
    Show(ports, "Loading Header Information...", 10);
    TGame_Id id = Check_Game_Folder(folder);
    auto state = std::make_unique<TGame_State>(context, std::move(model_reader));
    state->Player_Ship_ID = id.Player_Ship_ID;
    state->Campaign_Folder = id.Campaign_Folder;
    state->Options = id.Options;
    state->Camera = id.Camera;
    state->Character = id.Character;
    state->Map_File_Name = id.Map_File_Name;

    Show(ports, "Loading Campaign...", 20);
    Read_Saved_Campaign(folder, id, state->Campaign);
    state->Campaign.Campaign_Folder = id.Campaign_Folder;
    // The campaign knows which system the player is in; game.id must name
    // that system's map.
    if (const std::uint16_t number = state->Campaign.Current_Location.Map_Number;
        number != 0 && !Same_Name(Map_File_Name(number), id.Map_File_Name))
        throw Game_Error("Unable to load game file \"" + (folder / Game_Id_File_Name).string() +
                         "\". (it names the map " + id.Map_File_Name + ", but the campaign is in system " +
                         std::to_string(number) + ")");
    // The campaign's definitions and bitmap effects are read here; its sound
    // effects only once the whole game has loaded, so that a load that fails
    // leaves the game in play with its own.
    Show(ports, "Loading Bitmap Effects Data...", 40);
    if (ports.Campaign_Read) ports.Campaign_Read(*state);

    Show(ports, "Loading Map...", 50);
    const fs::path map_file = Required_File(folder, id.Map_File_Name, "map");
    TValue_Reader reader = [&] {
        try {
            Check_Save_File_Size(map_file, Map_File_Limit, "map");
            return TValue_Reader::Load_From_File(map_file);
        } catch (const Game_Error& error) {
            throw Game_Error("Unable to load map \"" + map_file.string() + "\". (" + error.what() + ")");
        }
    }();
    try {
        state->Options.Map_Stardate_Counter =
            Read_Map_File(reader, (map_folder / id.Map_File_Name).string(), *state->Objects, state->Registry);
    } catch (const Game_Error& error) {
        throw Game_Error("Unable to load map \"" + map_file.string() + "\". (" + error.what() + ")");
    }
    // Without its ship the game would open on the death screen and record a
    // death that never happened.
    // The ship's number is game.id's and the ship the map's: either file may
    // be the stranger (a game.id copied from another game, say), so the
    // reason names game.id beside the map the failure is reported for.
    const TSpace_Object* player = state->Objects->Find_By_ID(state->Player_Ship_ID);
    const std::string ship = std::string(Game_Id_File_Name) + " names the player's ship " +
                             std::to_string(state->Player_Ship_ID);
    if (!player)
        throw Game_Error("Unable to load game file \"" + map_file.string() + "\". (" + ship + ", but " +
                         map_file.filename().string() + " holds no such object: the two are not of one game)");
    if (player->Get_Kind() != static_cast<std::uint8_t>(Space_Object_Kind::Ship))
        throw Game_Error("Unable to load game file \"" + map_file.string() + "\". (" + ship + ", but in " +
                         map_file.filename().string() + " that is a " + Space_Object_Kind_Name(player->Get_Kind()) +
                         ", not a ship)");
    // The other systems' maps are copied with the slot and read at the jump
    // into each: one that would fail there fails the load here instead.
    Read_Other_Maps(Other_Map_Files(folder, map_file));
    return state;
}

}  // namespace vantorex
