#pragma once
// Registers the makers of the scenery objects (planet, asteroid, nebula, warp
// point, star) with the kind factory, so a saved system can bring them back.
// The game calls it once at start-up, before any system is read, beside the
// registration of the effect kinds.

namespace vantorex {

void Register_Scenery_Kinds();

}  // namespace vantorex
