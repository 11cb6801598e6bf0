#include "space/ship.h"

namespace vantorex {

void TShip::Recalculate_Ship_Stats() {}

}  // namespace vantorex
