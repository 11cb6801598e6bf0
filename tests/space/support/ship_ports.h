/*
 * Test double for the ship behaviour port. Each hook appends a Call that names the action and
 * carries a ship and a value. Launches and drops answer from Accept_Launch and Accept_Drop, so a
 * test can refuse them.
 */
#pragma once
// Stand-ins for the ports a ship's step and items reach: they record what the
// ship asked and answer as the test sets.

#include <cstdint>
#include <string>
#include <vector>

#include "space/ship.h"
#include "space/ship_behaviour_port.h"
#include "space/ship_component.h"

namespace vantorex::testing {

class TRecording_Ship_Behaviour : public TShip_Behaviour_Port {
public:
    void Computer_Ship_Tick(TShip& ship, int elapsed_ms) override { Calls.push_back({"think", ship.Get_ID(), elapsed_ms}); }
    void Chatter_Tick(TShip& ship, int step_ms) override { Calls.push_back({"chatter", ship.Get_ID(), step_ms}); }
    // For "aboard" and "queue", Ship holds the fighter and Value holds the carrier.
    void Take_Fighter_Aboard(TShip& carrier, TShip& fighter) override {
        Calls.push_back({"aboard", fighter.Get_ID(), carrier.Get_ID()});
    }
    void Queue_For_Recovery(TShip& carrier, TShip& fighter) override {
        Calls.push_back({"queue", fighter.Get_ID(), carrier.Get_ID()});
    }
    // For "mine" and "fighter", Value holds the component's ID.
    bool Lay_Mine(TShip& ship, const TShip_Component& c) override {
        Calls.push_back({"mine", ship.Get_ID(), c.ID});
        return Accept_Launch;
    }
    bool Launch_Fighter(TShip& ship, const TShip_Component& c) override {
        Calls.push_back({"fighter", ship.Get_ID(), c.ID});
        return Accept_Launch;
    }
    // Drops go to Dropped rather than Calls, and the ship is not recorded.
    bool Drop_Component_In_Space(TShip& ship, std::uint16_t id, const D3DVECTOR& point, int mode) override {
        (void)ship;
        Dropped.push_back({id, point, mode});
        return Accept_Drop;
    }

    struct Call {
        std::string What;
        int Ship = 0;
        int Value = 0;
    };
    struct Drop {
        std::uint16_t ID;
        D3DVECTOR Point;
        int Mode;
    };
    std::vector<Call> Calls;
    std::vector<Drop> Dropped;
    bool Accept_Launch = true;
    bool Accept_Drop = true;

    // Counts the recorded calls whose What matches.
    int Count(const std::string& what) const {
        int n = 0;
        for (const Call& c : Calls) n += c.What == what;
        return n;
    }
};

}  // namespace vantorex::testing
