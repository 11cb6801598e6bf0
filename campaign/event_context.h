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

struct TEvent_Context {
    TCampaign* Campaign = nullptr;
    TCharacter* Character = nullptr;
    TEvent_World_Port* World = nullptr;
    // A headless tool runs without these two.
    TJobs_Port* Jobs = nullptr;
    TMessage_Port* Messages = nullptr;
    const TGame_Options* Options = nullptr;  // the stardate counter
};

// Every port of the context, in the order of the struct.
std::vector<TPort_Binding> Event_Context_Ports(const TEvent_Context& context);

}  // namespace vantorex
