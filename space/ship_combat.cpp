#include "space/ship.h"

namespace vantorex {

// Damage by type through shields, armor and the internal components. Until it
// is written a ship takes no harm.
void TShip::Take_Hit(std::uint16_t attacker_id, std::uint8_t damage_type, double damage, const D3DVECTOR& point) {
    (void)attacker_id, (void)damage_type, (void)damage, (void)point;
}

}  // namespace vantorex
