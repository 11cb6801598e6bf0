#pragma once
// Registers the makers of the bitmap-effect objects (explosion, ring
// explosion, smoke, ember) with the kind factory, so a saved system can bring
// them back. The game calls it once at start-up, before any system is read.

namespace vantorex {

void Register_Effect_Kinds();

}  // namespace vantorex
