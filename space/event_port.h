#pragma once
// The campaign events the simulation raises. The campaign's event rules live
// above the simulation and hear of them through this port.

#include <string>

namespace vantorex {

class TEvent_Port {
public:
    virtual ~TEvent_Port() = default;
    // A ship has finished dying and leaves the system; the name is the event
    // name it was given by the map or a mission (often empty).
    virtual void Event_Ship_Killed(const std::string& ship_event_id) = 0;
};

}  // namespace vantorex
