/*
 * Registers every kind's maker by calling each group's own registration: ships, then effects,
 * scenery and weapons.
 */
#include "space/space_object_kinds_registration.h"

#include "space/effect_kinds.h"
#include "space/scenery_kinds.h"
#include "space/ship.h"
#include "space/weapon_kinds.h"

namespace vantorex {

void Register_Space_Object_Kinds() {
    Register_Ship_Kind();
    Register_Effect_Kinds();
    Register_Scenery_Kinds();
    Register_Weapon_Kinds();
}

}  // namespace vantorex
