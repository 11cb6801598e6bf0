#pragma once
// The event engine's view of the system in play, over the live simulation:
// the player's ship (found through the player port of the list's context),
// its cargo, the ships of the system, and components made from the
// campaign's component classes and registered in the game's registry.

#include "campaign/event_world_port.h"

namespace vantorex {

class TComp_Class_List;
class TShip;
class TSpace_Object_List;

class TEvent_World_Adapter : public TEvent_World_Port {
public:
    // `classes` is the campaign's component class list, loaded with its weapon
    // scaling; both must outlive the adapter.
    TEvent_World_Adapter(TSpace_Object_List& list, const TComp_Class_List& classes)
        : list_(list), classes_(classes) {}

    bool Player_Ship_Exists() const override { return Player_Ship() != nullptr; }
    int Player_Event_Component_Count(std::int32_t event_id) const override;
    int Player_Free_Cargo_Slots() const override;
    bool Ship_With_Event_Name_In_System(const std::string& event_name) const override;
    void Remove_Player_Cargo(std::int32_t event_id) override;
    bool Make_Component(const std::string& class_name, TShip_Component& component) override;
    bool Put_Into_Player_Cargo(const TShip_Component& component) override;
    void Drop_Cargo_Pod_Beside_Player(const TShip_Component& component) override;

private:
    TShip* Player_Ship() const;

    TSpace_Object_List& list_;
    const TComp_Class_List& classes_;
};

}  // namespace vantorex
