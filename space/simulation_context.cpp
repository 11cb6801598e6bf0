#include "space/simulation_context.h"

#include "foundation/error_reports.h"
#include "foundation/game_error.h"
#include "space/ai_script_cache.h"
#include "space/campaign_port.h"
#include "space/character_port.h"
#include "space/event_port.h"
#include "space/mesh_port.h"
#include "space/player_port.h"
#include "space/preset_port.h"
#include "space/ship_behaviour_port.h"
#include "space/ship_component_list.h"
#include "space/sound_port.h"
#include "space/space_object_list.h"
#include "space/texture_port.h"
#include "space/view_port.h"

namespace vantorex {

Game_Random& TSimulation_Context::Generator() const {
    if (!Random) throw Game_Error("The simulation has no random generator");
    return *Random;
}

// A port added to the context must be listed below.
static_assert(sizeof(TSimulation_Context) == 16 * sizeof(void*), "list the new port in Simulation_Context_Ports");

std::vector<TPort_Binding> Simulation_Context_Ports(const TSimulation_Context& c) {
    constexpr TPort_Need tools_lack = TPort_Need::Game_Not_Tools;
    return {
        Port_Binding("Random", c.Random),
        Port_Binding("Options", c.Options),
        Port_Binding("AI_Scripts", c.AI_Scripts),
        Port_Binding("Sound", c.Sound, tools_lack),
        Port_Binding("View", c.View, tools_lack),
        Port_Binding("Meshes", c.Meshes, tools_lack),
        Port_Binding("Textures", c.Textures, tools_lack),
        Port_Binding("Errors", c.Errors, tools_lack),
        Port_Binding("Campaign", c.Campaign),
        Port_Binding("Character", c.Character),
        Port_Binding("Player", c.Player),
        Port_Binding("Events", c.Events),
        Port_Binding("Objects", c.Objects),
        Port_Binding("Components", c.Components),
        Port_Binding("Presets", c.Presets),
        Port_Binding("Ship_Behaviour", c.Ship_Behaviour),
    };
}

}  // namespace vantorex
