#pragma once
// What every part of the simulation shares for one system in play: the game's
// one random generator, the options that scale a step (time rate, difficulty),
// and the ports through which the headless simulation reaches the world above
// it (sound, the view, meshes, textures, errors, the campaign, the character,
// the player). Every random draw of the simulation goes through `Random`, so
// one seed and one input script replay a run exactly.
//
// The running game binds every port (Simulation_Context_Ports lists them;
// the game's assembly checks them). The display's ports (sound, view,
// meshes, textures) and the error reporter are the only ones a headless tool
// (vantorex-data system, battle, career) runs without: the simulation then
// makes no sound, shows nothing and reports nothing. Each port has a
// recording stand-in in tests/space/support/ so the simulation runs in a
// unit test.

#include <vector>

#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "foundation/port_binding.h"

namespace vantorex {

class TAI_Script_Cache;
class TSound_Port;
class TView_Port;
class TMesh_Port;
class TTexture_Port;
class TError_Reporter;
class TCampaign_Port;
class TCharacter_Port;
class TPlayer_Port;
class TEvent_Port;
class TSpace_Object_List;
class TShip_Component_List;
class TPreset_Port;
class TShip_Behaviour_Port;

struct TSimulation_Context {
    Game_Random* Random = nullptr;
    TGame_Options* Options = nullptr;
    // The AI script the computer ships fly by (the game owns the cache; map
    // loading fills it). Null: no AI types, so computer ships hold still.
    TAI_Script_Cache* AI_Scripts = nullptr;

    // The display's, and the error reporter: a headless tool runs without
    // them.
    TSound_Port* Sound = nullptr;
    TView_Port* View = nullptr;
    TMesh_Port* Meshes = nullptr;
    TTexture_Port* Textures = nullptr;
    TError_Reporter* Errors = nullptr;
    TCampaign_Port* Campaign = nullptr;
    TCharacter_Port* Character = nullptr;
    TPlayer_Port* Player = nullptr;
    TEvent_Port* Events = nullptr;

    // The list the system's objects live in, through which an object queues
    // its own deletion; the list sets it when it is made over this context.
    TSpace_Object_List* Objects = nullptr;

    // The registry of component instances the ships' inventories point into.
    TShip_Component_List* Components = nullptr;

    // The campaign's model presets (the meshes of mines and cargo pods).
    TPreset_Port* Presets = nullptr;

    // The ship work that lives outside the ship: the computer pilot,
    // chatter, fighters, mines and cargo pods.
    TShip_Behaviour_Port* Ship_Behaviour = nullptr;

    // Per-step quantities scaled by the time rate (x1 without options).
    double Scale_Float_By_Time_Rate(double value) const {
        return Options ? Options->Scale_Float_By_Time_Rate(value) : value;
    }
    int Scale_By_Time_Rate(int value) const { return Options ? Options->Scale_By_Time_Rate(value) : value; }

    // A draw from the context's generator; a context without one is a
    // programming error, reported rather than crashing.
    Game_Random& Generator() const;
};

// Every port of the context, in the order of the struct.
std::vector<TPort_Binding> Simulation_Context_Ports(const TSimulation_Context& context);

}  // namespace vantorex
