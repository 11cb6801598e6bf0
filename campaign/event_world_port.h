#pragma once
// What the event engine asks of, and does to, the system in play: the
// player's ship and its cargo, and the ships of the current system. The live
// simulation implements it; tests use a recording stand-in.

#include <cstdint>
#include <string>

namespace vantorex {

class TShip_Component;

class TEvent_World_Port {
public:
    virtual ~TEvent_World_Port() = default;

    virtual bool Player_Ship_Exists() const = 0;
    // Components aboard the player's ship tagged with that event id; 0 without a ship.
    virtual int Player_Event_Component_Count(std::int32_t event_id) const = 0;
    // Free cargo slots of the player's ship; 0 without a ship.
    virtual int Player_Free_Cargo_Slots() const = 0;
    // Is a ship of the current system, not queued for deletion, carrying that
    // event name (exact comparison)?
    virtual bool Ship_With_Event_Name_In_System(const std::string& event_name) const = 0;

    // Removes every component of the player's ship tagged with that event id.
    virtual void Remove_Player_Cargo(std::int32_t event_id) = 0;
    // Makes a component of the named component class (the campaign's
    // components file, with its weapon scaling); false when no such class.
    virtual bool Make_Component(const std::string& class_name, TShip_Component& component) = 0;
    // Registers the component and puts it into a free cargo slot of the
    // player's ship; false (and nothing registered) when the hold is full.
    virtual bool Put_Into_Player_Cargo(const TShip_Component& component) = 0;
    // Registers the component inside a new cargo pod placed beside the
    // player's ship.
    virtual void Drop_Cargo_Pod_Beside_Player(const TShip_Component& component) = 0;
};

}  // namespace vantorex
