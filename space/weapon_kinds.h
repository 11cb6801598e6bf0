#pragma once
// Registers the makers of the weapon objects (torpedo, directed torpedo,
// beam, bolt, cargo pod, shield hit, mine) with the kind factory, so a saved
// system can bring them back. The game calls it once at start-up, beside
// Register_Effect_Kinds, before any system is read.

namespace vantorex {

void Register_Weapon_Kinds();

}  // namespace vantorex
