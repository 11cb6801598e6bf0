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

// Every port of the context, once (port_binding.h): AI_Scripts is the AI
// script the computer ships fly by (the game owns the cache; map loading
// fills it; null: no AI types, so computer ships hold still). Sound to
// Errors are the display's and the error reporter, which a headless tool
// runs without. Objects is the list the system's objects live in, through
// which an object queues its own deletion (the list sets it when it is made
// over this context); Components the registry of component instances the
// ships' inventories point into; Presets the campaign's model presets (the
// meshes of mines and cargo pods); Ship_Behaviour the ship work that lives
// outside the ship (the computer pilot, chatter, fighters, mines and cargo
// pods).
#define VANTOREX_SIMULATION_CONTEXT_PORTS(PORT)     \
    PORT(Game_Random*, Random, Game)                \
    PORT(TGame_Options*, Options, Game)             \
    PORT(TAI_Script_Cache*, AI_Scripts, Game)       \
    PORT(TSound_Port*, Sound, Game_Not_Tools)       \
    PORT(TView_Port*, View, Game_Not_Tools)         \
    PORT(TMesh_Port*, Meshes, Game_Not_Tools)       \
    PORT(TTexture_Port*, Textures, Game_Not_Tools)  \
    PORT(TError_Reporter*, Errors, Game_Not_Tools)  \
    PORT(TCampaign_Port*, Campaign, Game)           \
    PORT(TCharacter_Port*, Character, Game)         \
    PORT(TPlayer_Port*, Player, Game)               \
    PORT(TEvent_Port*, Events, Game)                \
    PORT(TSpace_Object_List*, Objects, Game)        \
    PORT(TShip_Component_List*, Components, Game)   \
    PORT(TPreset_Port*, Presets, Game)              \
    PORT(TShip_Behaviour_Port*, Ship_Behaviour, Game)

struct TSimulation_Context {
    VANTOREX_SIMULATION_CONTEXT_PORTS(VANTOREX_PORT_MEMBER)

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
std::vector<TPort_Binding> Simulation_Context_Ports(const TSimulation_Context& ports);

}  // namespace vantorex
