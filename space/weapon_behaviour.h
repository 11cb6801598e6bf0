#pragma once
// The ship behaviour that puts mines and cargo pods into space. The computer
// pilot and the fighters build on it.

#include "space/ship_behaviour_port.h"

namespace vantorex {

class TWeapon_Behaviour : public TShip_Behaviour_Port {
public:
    bool Lay_Mine(TShip& ship, const TShip_Component& component) override;
    bool Drop_Component_In_Space(TShip& ship, std::uint16_t component_id, const D3DVECTOR& point,
                                 int mode) override;
};

}  // namespace vantorex
