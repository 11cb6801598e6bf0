#pragma once
// What every HUD panel reads besides the ships: the layout (every offset 0
// without a settings file) and the game options (their defaults before a
// game starts).

#include "foundation/game_options.h"
#include "foundation/hud_settings.h"

namespace vantorex {

const THUD_Settings& HUD_Layout();
const TGame_Options& HUD_Options();

}  // namespace vantorex
