#pragma once
// Everything an event can reach: the campaign and its parts, the character,
// the system in play, jobs, messages and the stardate clock.
//
// The running game binds every port (Event_Context_Ports lists them; the
// game's assembly checks them once a world is in play). Only a headless tool
// (vantorex-data career) runs events without the screens' messages and the
// job board: what needs them then does nothing. Without a world (a status
// trigger asked before the system is in play) a trigger on it is false.

#include <vector>

#include "foundation/port_binding.h"

namespace vantorex {

class TCampaign;
class TCharacter;
class TEvent_World_Port;
class TJobs_Port;
class TMessage_Port;
class TGame_Options;

// Every port of the context, once (port_binding.h). A headless tool runs
// without the jobs and the messages; the options hold the stardate counter.
#define VANTOREX_EVENT_CONTEXT_PORTS(PORT)          \
    PORT(TCampaign*, Campaign, Game)                \
    PORT(TCharacter*, Character, Game)              \
    PORT(TEvent_World_Port*, World, Game)           \
    PORT(TJobs_Port*, Jobs, Game_Not_Tools)         \
    PORT(TMessage_Port*, Messages, Game_Not_Tools)  \
    PORT(const TGame_Options*, Options, Game)

struct TEvent_Context {
    VANTOREX_EVENT_CONTEXT_PORTS(VANTOREX_PORT_MEMBER)
};

// Every port of the context, in the order of the struct.
std::vector<TPort_Binding> Event_Context_Ports(const TEvent_Context& ports);

}  // namespace vantorex
