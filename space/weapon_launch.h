#pragma once
// The step between a ship deciding to fire and a shot in space. The ship
// works out everything about the shot (where it leaves from, whether a beam
// will connect); the weapon objects make and launch it.

#include <cstdint>
#include <string>

#include "foundation/d3d_types.h"

namespace vantorex {

class TShip;
class TShip_Component;

struct TWeapon_Launch {
    std::uint8_t Weapon_Type = 0;  // 1 torpedo, 2 directed torpedo, 3 beam, 4 bolt
    std::uint16_t Shooter_ID = 0;
    std::uint16_t Target_ID = 0;
    std::uint16_t Component_ID = 0;
    D3DVECTOR Launch_Point{};     // world space
    int Mount = 0;                // firing point, 0 the ship's centre
    D3DVECTOR Mount_Position{};   // the firing point in model space
    bool Beam_Hits = false;       // a beam's hit roll, made before launch
    std::string Display_Effect;   // the component's weapon effect
};

// Makes the shot and adds it to the shooter's object list; answers whether a
// shot was made. Until the weapon objects exist no shot is made.
bool Launch_Weapon(TShip& shooter, const TShip_Component& component, const TWeapon_Launch& launch);

}  // namespace vantorex
