#pragma once
// The one call through which a ship's weapon fire makes its shot: the object
// of the component's weapon type (torpedo, directed torpedo, beam or bolt)
// at the launch point, with the component's display effect, launched and
// added to the system.

#include <cstdint>

#include "foundation/d3d_types.h"

namespace vantorex {

class TSpace_Object_List;

struct TWeapon_Shot {
    std::uint16_t Shooter_ID = 0;
    std::uint16_t Target_ID = 0;
    std::uint16_t Component_ID = 0;  // the firing weapon in the registry
    D3DVECTOR Launch_Point{};        // world space: the mount, or the shooter's centre
    // Beams only: the mount in the shooter's own coordinates, its number, and
    // whether the shooter's hit roll succeeded.
    D3DVECTOR Mount_Point{};
    std::uint16_t Mount = 0;
    bool Beam_Hits = true;
};

// Answers the new object's ID; 0 when nothing was fired: no such component in
// the list's registry, a weapon type that is not fired (mines are laid), or a
// display effect that is missing or has no usable speed (reported once per
// effect name; the shot is skipped rather than flying with an endless lead or
// a beam dividing by nothing).
std::uint16_t Launch_Weapon_Object(TSpace_Object_List& list, const TWeapon_Shot& shot);

}  // namespace vantorex
