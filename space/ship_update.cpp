#include "space/ship.h"

namespace vantorex {

// The ship's step: flight, timers, regeneration, death. Until it is written a
// ship only ages.
void TShip::Update(int elapsed_ms) { TXFile_Object::Update(elapsed_ms); }

}  // namespace vantorex
