#pragma once
// Turns a component class into a live component at a level: its value and
// energy use grow by the class list's per-level settings, its weapon damage by
// the class's increase per level, and the abilities that only add to its
// structure or energy use are folded into those fields.

#include "database/comp_classes.h"
#include "foundation/game_random.h"
#include "space/ship_component.h"

namespace vantorex {

// Fills the component (its ID 0, undamaged, not a store item) from the class
// at a level drawn from level_low .. level_high (callers mostly pass one
// level). With L1 = level - 1:
// - value = (base value + VA * L1) * (VP * L1 + 100) %, truncated;
// - energy use = (energy consumption + EA * L1) * (EP * L1 + 100) %, truncated;
// - point-blank damage = base damage + L1 * damage increase per level;
// - each "Additional Tonnage Structure" ability adds its whole amount at the
//   level to the structure, and each "Additional Energy Consumption" ability
//   to the energy use; both leave the ability list.
// VP, EP, VA and EA are the class list's settings. Money and energy are worked
// in whole numbers and held within their fields: a structure stays within
// 0 .. 65535 and a value or energy use within the 32-bit range. A level below
// 1 is made at level 1.
void Make_Component_From_Class(TShip_Component& component, const TComp_Class& component_class,
                               const TComp_Class_List& settings, int level_low, int level_high,
                               Game_Random& random);

}  // namespace vantorex
