#pragma once
// The component held by the mouse, the "hand": at most one, picked up from a
// ship's slot, a store or a jettison cell and put down elsewhere. While held
// it belongs to no inventory and lives in the component registry alone; the
// hand knows it by its registry ID. The outfitting screens apply the rules of
// picking up and putting down; this is the state they share with the game
// session, which carries the held component through a change of system and
// empties the hand whenever the registry it points into goes away (a load, a
// new game, a death).

#include <cstdint>

namespace vantorex {

class TShip_Component;
class TShip_Component_List;

class THeld_Component {
public:
    bool Is_Holding() const { return id_ != 0; }
    std::uint16_t Held_ID() const { return id_; }
    // The held component; null when the hand is empty or the registry has no
    // component of that ID.
    TShip_Component* Held(TShip_Component_List& registry) const;

    // An empty hand takes the component. False, and the hand keeps what it
    // has, when it is full (the one held would belong to nobody) or for ID 0.
    bool Hold(std::uint16_t component_id);
    // The held component leaves the hand: its ID, 0 when the hand was empty.
    std::uint16_t Take();
    // A placement that was refused gives the component back.
    bool Put_Back(std::uint16_t component_id) { return Hold(component_id); }
    // Forgets the held component (its registry is gone).
    void Clear() { id_ = 0; }

private:
    std::uint16_t id_ = 0;
};

}  // namespace vantorex
