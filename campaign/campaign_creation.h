#pragma once
// A new game: a campaign's data folder turned into a running game. The
// campaign definition is read and taken over, every system is made and
// written at stardate 0, the warp connections learn where they arrive, the
// model presets, missions, events and galaxy map are loaded, the campaign
// file is written, the starting system is read back and the player's ship
// (a new one, or the one carried over from the last campaign) is put in it.
//
// Everything is built beside the game folder and into a fresh state: only a
// creation that succeeded replaces the game folder and the game in play, so
// a failed one leaves the previous game (and its folder) as it was.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "campaign/map_entrances.h"
#include "campaign/save_ports.h"

namespace vantorex {

class TLive_Game;
class TPath_Settings;

// The new-game dialogs' choices.
struct TNew_Career {
    std::string Campaign_Folder;  // the bare folder name under the campaigns folder
    int Difficulty = 2;           // 1 .. 4
    std::string Ship_Class;       // a starting hull's "Ship Class Name"
    std::string Ship_Name;
    std::string Captain_Name;
    // The career carried over from the last campaign ("ExportCharacter.dat");
    // empty for a new one. The file is never removed here: it stays until
    // the new campaign has been saved once.
    std::filesystem::path Import_File;
};

// Progress 0, 10, then per system up to 90, and 100 once the campaign file
// is written; "Loading Campaign..." 90, "Loading Sound Effects..." 92
// (through the assets port), "Loading Bitmap Effects Data..." 94, "Loading
// Map..." 96, "Setting Up Player Ship..." 98. On success the new
// world is in play and the paths' campaign folder is the chosen one; the
// caller then loads what play needs (TLive_Game::Load_Play_Definitions). On
// failure nothing changes: the game in play, the game folder and the paths'
// campaign folder (and the display's search paths) are as they were; the
// definition sets the making read are the new campaign's, so a game in play
// loads its own again. A failure up to the campaign file is shown here, under
// "Errors creating campaign: ", and leaves `errors` as it was; the reasons
// of a later one are appended to `errors` for the caller to show.
// `maker` makes the systems and the ship (campaign_maker.h over the
// simulation).
bool Create_Campaign(TLive_Game& game, TPath_Settings& paths, const TNew_Career& career, TNew_Campaign_Port& maker,
                     const TSave_Ports& ports, std::vector<std::string>& errors);

struct TGame_State;

// Puts the career carried over into the state: the character, its ship (its
// carried components registered anew, the ship's inventory remapped to the
// new IDs all at once) at the campaign's starting position in the current
// system, which becomes the player's ship. False with the reason appended
// when the file cannot be read; the state is then unchanged and the file
// stays.
bool Import_Character(const std::filesystem::path& file, TGame_State& state, std::vector<std::string>& errors);

}  // namespace vantorex
