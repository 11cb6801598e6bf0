/*
 * Lists every port of an event context by expanding the port macro with VANTOREX_PORT_BINDING, one
 * binding per port.
 */
#include "campaign/event_context.h"

#include "campaign/campaign.h"
#include "campaign/character.h"
#include "campaign/event_world_port.h"
#include "campaign/jobs_port.h"
#include "campaign/message_port.h"
#include "foundation/game_options.h"

namespace vantorex {

std::vector<TPort_Binding> Event_Context_Ports(const TEvent_Context& ports) {
    return {VANTOREX_EVENT_CONTEXT_PORTS(VANTOREX_PORT_BINDING)};
}

}  // namespace vantorex
