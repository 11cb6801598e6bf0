#include "campaign/event_context.h"

#include "campaign/campaign.h"
#include "campaign/character.h"
#include "campaign/event_world_port.h"
#include "campaign/jobs_port.h"
#include "campaign/message_port.h"
#include "foundation/game_options.h"

namespace vantorex {

// A port added to the context must be listed below.
static_assert(sizeof(TEvent_Context) == 6 * sizeof(void*), "list the new port in Event_Context_Ports");

std::vector<TPort_Binding> Event_Context_Ports(const TEvent_Context& c) {
    return {
        Port_Binding("Campaign", c.Campaign),
        Port_Binding("Character", c.Character),
        Port_Binding("World", c.World),
        Port_Binding("Jobs", c.Jobs, TPort_Need::Game_Not_Tools),
        Port_Binding("Messages", c.Messages, TPort_Need::Game_Not_Tools),
        Port_Binding("Options", c.Options),
    };
}

}  // namespace vantorex
