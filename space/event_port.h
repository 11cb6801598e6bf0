#pragma once
// The campaign events the simulation raises. The campaign's event rules live
// above the simulation and hear of them through this port.

#include <cstdint>
#include <string>

namespace vantorex {

class TEvent_Port {
public:
    virtual ~TEvent_Port() = default;
    // A ship has finished dying and leaves the system; the name is the event
    // name it was given by the map or a mission (often empty).
    virtual void Event_Ship_Killed(const std::string& ship_event_id) = 0;
    // The named object lies within range of the player's ship; the distance
    // in whole units.
    virtual void Event_Player_Within_Range_Of_Space_Obj(const std::string& object_name, std::int32_t distance) {
        (void)object_name, (void)distance;
    }
};

}  // namespace vantorex
