/*
 * Passes mine laying and component drops straight to the free functions of the same names and
 * answers their results unchanged.
 */
#include "space/weapon_behaviour.h"

#include "space/cargo_drop.h"
#include "space/mine_laying.h"

namespace vantorex {

bool TWeapon_Behaviour::Lay_Mine(TShip& ship, const TShip_Component& component) {
    return vantorex::Lay_Mine(ship, component);
}

bool TWeapon_Behaviour::Drop_Component_In_Space(TShip& ship, std::uint16_t component_id, const D3DVECTOR& point,
                                                int mode) {
    return vantorex::Drop_Component_In_Space(ship, component_id, point, mode);
}

}  // namespace vantorex
