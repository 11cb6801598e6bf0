#include "campaign/save_slots.h"

#include <system_error>

#include "campaign/game_folder.h"
#include "foundation/flush_later.h"
#include "foundation/game_error.h"
#include "foundation/path_settings.h"

namespace vantorex {

namespace fs = std::filesystem;

namespace {

void Remove_Quietly(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace

fs::path Game_Folder(const TPath_Settings& paths) { return fs::path(paths.Current_Game_Folder_Path()); }

fs::path Slot_Folder(const TPath_Settings& paths, int slot) {
    if (slot < 1 || slot > kSave_Slot_Count) throw Game_Error("There is no save slot " + std::to_string(slot));
    return fs::path(paths.Savegame_Slot_Path(static_cast<unsigned>(slot)));
}

std::string Recover_Slot_Folder(const fs::path& slot) {
    return Recover_Folder(slot, [](const fs::path& folder) {
        try {
            Check_Game_Folder(folder);
            return true;
        } catch (const Game_Error&) {
            return false;
        }
    });
}

TGame_Id Check_Slot_Folder(const fs::path& slot) {
    const std::string note = Recover_Slot_Folder(slot);
    try {
        return Check_Game_Folder(slot);
    } catch (const Game_Error& error) {
        if (note.empty()) throw;
        throw Game_Error(std::string(error.what()) + " " + note);
    }
}

fs::path Listed_Slot_Folder(const TPath_Settings& paths, int slot) {
    const fs::path folder = Slot_Folder(paths, slot);
    Recover_Slot_Folder(folder);
    return folder;
}

std::string Autosave_Description(const std::string& system_name) { return "Autosave - " + system_name; }

void Save_Game_To_Slot(const fs::path& game_folder, const fs::path& slot_folder, const TGame_State& state,
                       const std::string& description, const TSave_Ports& ports) {
    Recover_Slot_Folder(slot_folder);
    const fs::path staging = Make_Staging_Folder(slot_folder);
    try {
        // Nothing reads the staging folder before it is swapped in: its
        // files go to the disk together, just before.
        TFlush_Later flush_later(staging);
        std::error_code error;
        if (fs::is_directory(game_folder, error)) Copy_Game_Files(game_folder, staging, ports.Before_File_Write);
        Save_Game_Files(staging, state, description, ports);
        // The progress box stays alive while the disk catches up.
        const auto again = [&ports] {
            if (ports.Progress) ports.Progress->Show_Progress_Again();
        };
        // Two waits at most between frames: a warp's autosave holds the
        // screen no longer than that.
        if (std::string why; !flush_later.Flush(&why, again, kWaits_Per_Frame))
            throw Game_Error("Unable to write " + staging.string() + ": " + why);
        // What is swapped in must load: read its header back and find its files.
        Check_Game_Folder(staging);
        if (ports.Before_File_Write && !ports.Before_File_Write(slot_folder))
            throw Game_Error("Unable to replace " + slot_folder.string() + ": refused");
        again();
        Replace_Folder(staging, slot_folder);
    } catch (...) {
        Remove_Quietly(staging);
        throw;
    }
}

std::unique_ptr<TGame_State> Load_Game_From_Slot(const fs::path& game_folder, const fs::path& slot_folder,
                                                 TSimulation_Context& context, const TSave_Ports& ports,
                                                 TPreset_Model_Reader model_reader) {
    Recover_Folder(game_folder);
    // An empty or broken slot is found out before anything is copied.
    Check_Slot_Folder(slot_folder);
    const fs::path staging = Make_Staging_Folder(game_folder);
    std::unique_ptr<TGame_State> state;
    try {
        // Read from the slot itself, not from a copy: a damaged file is
        // then named where the player can find it, and a file refused is
        // never copied. Reading changes nothing in the slot; the copy made
        // once it has read becomes the game folder.
        state = Load_Game_Files(slot_folder, game_folder, context, ports, std::move(model_reader));
        Copy_Game_Files(slot_folder, staging, {});
        Replace_Folder(staging, game_folder);
    } catch (...) {
        Remove_Quietly(staging);
        throw;
    }
    if (ports.Display) ports.Display->Apply_Display_State(state->Camera);
    if (ports.Assets) ports.Assets->Set_Campaign_Search_Paths(state->Campaign_Folder);
    return state;
}

}  // namespace vantorex
