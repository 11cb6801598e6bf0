#pragma once
// The campaign's events that ships raise: the player's ship coming close to
// an object, and a ship destroyed. The campaign's event system lives above
// the simulation and listens through this port.

#include <cstdint>
#include <string>

namespace vantorex {

class TShip_Event_Port {
public:
    virtual ~TShip_Event_Port() = default;
    // The named object lies within range of the player's ship; the distance
    // in whole units.
    virtual void Event_Player_Within_Range_Of_Space_Obj(const std::string& object_name, std::int32_t distance) = 0;
    // The ship with that event ID has been destroyed and leaves the system.
    virtual void Event_Ship_Killed(const std::string& event_id) = 0;
};

}  // namespace vantorex
