#pragma once
// Saving into a slot and loading from one without ever losing the previous
// save. A save is built complete in a staging folder beside the slot (the
// systems of the game folder copied in, then game.id, the campaign file and
// the current system written, every file through the atomic writer), read
// back, and only then swapped in for the old slot. A load checks the slot,
// copies it beside the game folder, reads it into fresh objects and only
// then takes the copy as the game folder; a failure anywhere leaves the
// running game and its folder untouched.
//
// Both raise Game_Error with the message for the player; the caller keeps
// its own state (the last slot used, say) only when they return.

#include <filesystem>
#include <memory>
#include <string>

#include "campaign/save_ports.h"
#include "campaign/saved_game.h"

namespace vantorex {

inline constexpr int kSave_Slot_Count = 10;
inline constexpr int kAutosave_Slot = 10;
// The most waits for the disk a save makes between two frames of its
// progress box.
inline constexpr int kWaits_Per_Frame = 2;

class TPath_Settings;

// The folders of the game in play and of slot 1 .. 10, below the user's data
// folder. A slot number out of range raises Game_Error.
std::filesystem::path Game_Folder(const TPath_Settings& paths);
std::filesystem::path Slot_Folder(const TPath_Settings& paths, int slot);

// A slot's folder as the player is shown it: a save cut short between its
// two renames leaves the whole previous slot beside it as "slotNN.old",
// which is put back first, so the Load list and "Resume Game" see what a
// load of the slot would find.
std::filesystem::path Listed_Slot_Folder(const TPath_Settings& paths, int slot);

// A slot put right after a save cut short (see Recover_Folder); the slot
// counts as whole when it reads (Check_Game_Folder). The note returned is
// not empty when neither the slot nor its old copy reads.
std::string Recover_Slot_Folder(const std::filesystem::path& slot);

// The slot put right and checked: its header. Game_Error naming the file
// and what is wrong with it (and the note above) when it does not read.
TGame_Id Check_Slot_Folder(const std::filesystem::path& slot);

// The autosave's description for the system the player arrived in.
std::string Autosave_Description(const std::string& system_name);

// `game_folder` holds the other systems' map files of the game in play.
void Save_Game_To_Slot(const std::filesystem::path& game_folder, const std::filesystem::path& slot_folder,
                       const TGame_State& state, const std::string& description, const TSave_Ports& ports);

// The loaded game, ready to swap in; its camera has been handed to the
// display and the assets have been reloaded through the ports.
std::unique_ptr<TGame_State> Load_Game_From_Slot(const std::filesystem::path& game_folder,
                                                 const std::filesystem::path& slot_folder,
                                                 TSimulation_Context& context, const TSave_Ports& ports,
                                                 TPreset_Model_Reader model_reader = {});

}  // namespace vantorex
