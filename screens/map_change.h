#pragma once
// The player's change of star system once the warp-out flash has ended.
//
// The ship leaves the system's object list, its components and the held
// component leave the registry as copies; the system left is written to its
// map file in the game folder; the system entered is read from its own into
// the same list; the ship, its components (renumbered) and the held
// component go into the new system; the campaign's location moves, the
// computer ships of the system come in, the camera follows, the ship gets its
// warp cool-down; then the game is autosaved into slot 10 through the slot
// protocol, the system's graphics and music are loaded, its name is
// announced and the campaign hears that the player entered it.
//
// Nothing is lost when a file fails. A system left that cannot be written,
// or a system entered that cannot be read, stops the change: the system left
// is as it was (read back from the file just written when the new one had
// half replaced it), the ship, its components and the held component return
// to it, no autosave is made and the reason is shown. A failed autosave
// leaves the player in the new system with the previous slot 10 whole, and
// is shown too.

#include <filesystem>
#include <functional>
#include <string>

#include "campaign/save_ports.h"
#include "screens/game_tick.h"

namespace vantorex {

class THeld_Component;
class TSession_Screens_Port;
struct TGame_State;

// The cool-downs that keep a ship just arrived from warping straight back:
// set on arrival, and again once the new system's graphics are in.
inline constexpr std::int32_t kWarp_Cool_Down_On_Arrival = 30000;
inline constexpr std::int32_t kWarp_Cool_Down_After_Reload = 20000;

struct TMap_Change_Setup {
    // Where the systems' map files live, and slot 10.
    std::filesystem::path Game_Folder;
    std::filesystem::path Autosave_Folder;
    // The autosave's ports; their file check guards the map file of the
    // system left as well.
    TSave_Ports Save_Ports;
    THeld_Component* Hand = nullptr;
    TSession_Screens_Port* Screens = nullptr;
    // Brings in the computer ships of the system entered (it is the
    // campaign's current system by then); whether it has aged.
    std::function<void(bool aged)> Populate;
};

struct TMap_Change_Result {
    bool Moved = false;
    bool Autosaved = false;
    // Why the change or the autosave failed; empty when all went well.
    std::string Error;
};

TMap_Change_Result Move_Player_To_New_Map(TGame_State& state, const TMap_Change_Setup& setup,
                                          const TWarp_Destination& destination);

}  // namespace vantorex
