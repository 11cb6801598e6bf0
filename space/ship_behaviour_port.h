#pragma once
// What a ship's step hands to work that lives outside the ship's own code:
// the computer pilot, radio chatter, a fighter coming home,
// mines and fighter launches from carried items, and the cargo pods a dying
// ship spills. Every operation does nothing by default, so a system without
// these parts still flies: ships steer, regenerate and die, but nobody thinks
// for them and nothing is spilled.

#include <cstdint>

#include "foundation/d3d_types.h"
#include "foundation/enumerations.h"

namespace vantorex {

class TShip;
class TShip_Component;

class TShip_Behaviour_Port {
public:
    virtual ~TShip_Behaviour_Port() = default;

    // The computer pilot of an AI-controlled ship: the frame's elapsed time
    // (its think, mine and launch timers count it).
    virtual void Computer_Ship_Tick(TShip& ship, int elapsed_ms) { (void)ship, (void)elapsed_ms; }
    // Radio chatter of an AI-controlled ship; one step of 20 ms.
    virtual void Chatter_Tick(TShip& ship, int step_ms) { (void)ship, (void)step_ms; }
    // A line of the ship's, about the situation, to the other object (its
    // target when it fires, its attacker when it is hit); heard only when
    // the ship's chatter wait is over.
    virtual void Say_Chatter(TShip& ship, Speech_Situation situation, std::uint16_t other_id) {
        (void)ship, (void)situation, (void)other_id;
    }

    // A returning fighter close to its carrier: taken aboard when within two
    // of its radii, else queued for recovery (the step has checked the
    // distance is within reach).
    virtual void Take_Fighter_Aboard(TShip& carrier, TShip& fighter) { (void)carrier, (void)fighter; }
    virtual void Queue_For_Recovery(TShip& carrier, TShip& fighter) { (void)carrier, (void)fighter; }

    // Using a carried mine or fighter unit. True when it went out, and only
    // then does the item leave the hold.
    virtual bool Lay_Mine(TShip& ship, const TShip_Component& component) {
        (void)ship, (void)component;
        return false;
    }
    virtual bool Launch_Fighter(TShip& ship, const TShip_Component& component) {
        (void)ship, (void)component;
        return false;
    }

    // A dying ship's component floating out in a cargo pod at the point;
    // mode 2 for the player's ship, 1 for others. True when a pod now holds
    // it; otherwise the component leaves play.
    virtual bool Drop_Component_In_Space(TShip& ship, std::uint16_t component_id, const D3DVECTOR& point,
                                         int mode) {
        (void)ship, (void)component_id, (void)point, (void)mode;
        return false;
    }
};

}  // namespace vantorex
