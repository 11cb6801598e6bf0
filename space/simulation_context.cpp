/*
 * Out-of-line parts of the simulation context: a checked access to the shared generator, and the
 * table of port bindings built from the header's port list.
 */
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
    // Throws instead of dereferencing null; code that may run without a generator tests Random
    // itself.
    if (!Random) throw Game_Error("The simulation has no random generator");
    return *Random;
}

std::vector<TPort_Binding> Simulation_Context_Ports(const TSimulation_Context& ports) {
    return {VANTOREX_SIMULATION_CONTEXT_PORTS(VANTOREX_PORT_BINDING)};
}

}  // namespace vantorex
