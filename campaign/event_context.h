#pragma once
// Everything an event can reach: the campaign and its parts, the character,
// the system in play, jobs, messages and the stardate clock. Any pointer may
// be null; what needs it then does nothing (a status trigger is false).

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
    TJobs_Port* Jobs = nullptr;
    TMessage_Port* Messages = nullptr;
    const TGame_Options* Options = nullptr;  // the stardate counter
};

}  // namespace vantorex
