// career show --slot N: slot N read as the load dialog reads it, into fresh
// objects (the game in progress is not touched), and summed up in one line.
// career resave --slot N [--to M]: slot N read so and saved into slot M
// (default N) through the slot protocol, with its own description.

#include <cstdio>
#include <filesystem>

#include "campaign/game_assembly.h"
#include "campaign/game_folder.h"
#include "campaign/save_slots.h"
#include "campaign/saved_game.h"
#include "database/bitmap_effect.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"
#include "space/space_object.h"
#include "tools/data_career.h"

namespace vantorex::tools {

namespace fs = std::filesystem;

namespace {

std::string Bare_Folder_Name(std::string folder) {
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    const std::size_t cut = folder.find_last_of("/\\");
    return cut == std::string::npos ? folder : folder.substr(cut + 1);
}

// The bitmap effects of the slot's campaign, which its stars and engines
// look up as they are read.
void Load_Campaign_Effects(const fs::path& slot, TPath_Settings paths) {
    const TGame_Id id = Check_Game_Folder(slot);
    paths.Set_Campaign_Folder(Bare_Folder_Name(id.Campaign_Folder));
    TCampaign campaign;
    Read_Saved_Campaign(slot, id, campaign);
    Load_Bitmap_Effects(paths.Campaign_File_Path(campaign.Bitmap_Effects_Filename));
}

// The slot's game in a world of its own; Game_Error when it cannot be read.
std::unique_ptr<TLive_World> Read_Slot(TLive_Game& game, const TPath_Settings& paths, const fs::path& slot) {
    Check_Slot_Folder(slot);
    Load_Campaign_Effects(slot, paths);
    auto world = game.Empty_World();
    world->Take_State(Load_Game_Files(slot, Game_Folder(paths), world->Context(), TSave_Ports{}));
    return world;
}

bool Valid_Slot(int slot) { return slot >= 1 && slot <= kSave_Slot_Count; }

}  // namespace

void Print_Career_Line(int slot, const std::string& description, const TGame_State& state) {
    const TSpace_Object* ship = state.Objects->Find_By_ID(state.Player_Ship_ID);
    int objects = 0;
    for (int i = 1; i <= state.Objects->Count(); ++i) objects += state.Objects->Get_Object_At(i) != nullptr;
    std::printf("slot %d %s campaign %s map %s stardate %d credits %d ship %s objects %d\n", slot,
                Quoted(description).c_str(), Quoted(Bare_Folder_Name(state.Campaign_Folder)).c_str(),
                Quoted(state.Campaign.Current_Location.Map_Name).c_str(), state.Options.Stardate_Counter,
                state.Character.Credits, Quoted(ship ? ship->Get_Ship_Name() : std::string()).c_str(), objects);
}

int Run_Career_Show(const std::vector<std::string>& args) {
    const auto arguments = Parse_Career_Arguments(args);
    if (!arguments || !arguments->Slot || !Valid_Slot(*arguments->Slot) || !arguments->Positional.empty() ||
        arguments->To_Slot)
        return Career_Usage();
    const TPath_Settings paths = Career_Paths(*arguments);
    // Reading a slot may put back the files a save broke off.
    std::string problem;
    const auto lock = Lock_Career_Folder(paths, problem);
    if (!lock) return Career_Error(problem);
    try {
        TLive_Game game;
        const fs::path slot = Slot_Folder(paths, *arguments->Slot);
        const auto world = Read_Slot(game, paths, slot);
        Print_Career_Line(*arguments->Slot, Read_Game_Id_Description(slot), world->State());
    } catch (const Game_Error& error) {
        return Career_Error(error.what());
    }
    return 0;
}

int Run_Career_Resave(const std::vector<std::string>& args) {
    const auto arguments = Parse_Career_Arguments(args);
    if (!arguments || !arguments->Slot || !Valid_Slot(*arguments->Slot) || !arguments->Positional.empty() ||
        (arguments->To_Slot && !Valid_Slot(*arguments->To_Slot)))
        return Career_Usage();
    const TPath_Settings paths = Career_Paths(*arguments);
    // Reading a slot may put back the files a save broke off.
    std::string problem;
    const auto lock = Lock_Career_Folder(paths, problem);
    if (!lock) return Career_Error(problem);
    const int to = arguments->To_Slot.value_or(*arguments->Slot);
    try {
        TLive_Game game;
        const fs::path from = Slot_Folder(paths, *arguments->Slot);
        const auto world = Read_Slot(game, paths, from);
        const std::string description = Read_Game_Id_Description(from);
        // The slot's other systems come along from the slot itself.
        Save_Game_To_Slot(from, Slot_Folder(paths, to), world->State(), description, TSave_Ports{});
        Print_Career_Line(to, description, world->State());
    } catch (const Game_Error& error) {
        return Career_Error(error.what());
    }
    return 0;
}

}  // namespace vantorex::tools
