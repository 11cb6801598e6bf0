/*
 * Holds at most one component by its nonzero registry ID, 0 meaning an empty hand; the registry is
 * searched only when the component itself is asked for.
 */
#include "screens/held_component.h"

#include "space/ship_component_list.h"

namespace vantorex {

TShip_Component* THeld_Component::Held(TShip_Component_List& registry) const {
    return id_ != 0 ? registry.Get_Ship_Component(id_) : nullptr;
}

bool THeld_Component::Hold(std::uint16_t component_id) {
    if (component_id == 0 || id_ != 0) return false;
    id_ = component_id;
    return true;
}

std::uint16_t THeld_Component::Take() {
    const std::uint16_t id = id_;
    id_ = 0;
    return id;
}

}  // namespace vantorex
