/*
 * Clears the shipyard's kept offer; the other clears do nothing.
 */
#include "screens/game_offers.h"

#include "screens/ship_purchase_info.h"

namespace vantorex {

void TGame_Offers::Clear_Shipyard_Offers() { Ship_Purchase_Info().Clear(); }

}  // namespace vantorex
