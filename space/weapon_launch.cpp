#include "space/weapon_launch.h"

namespace vantorex {

bool Launch_Weapon(TShip& shooter, const TShip_Component& component, const TWeapon_Launch& launch) {
    (void)shooter, (void)component, (void)launch;
    return false;
}

}  // namespace vantorex
