#pragma once
// A component floating out into space in a cargo pod.

#include <cstdint>

#include "foundation/d3d_types.h"

namespace vantorex {

class TShip;

// Makes a cargo pod holding the component at the point, in the ship's
// object list, its light of the colour `mode` (2 blue for what the player's
// ship lets go, 1 red for others). True when a pod now holds the component;
// false for a component not in the registry or a system with no room, and
// then the caller still owns it.
bool Drop_Component_In_Space(TShip& ship, std::uint16_t component_id, const D3DVECTOR& point, int mode);

}  // namespace vantorex
