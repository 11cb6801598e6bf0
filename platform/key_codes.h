#pragma once
// Keys as the game knows them: Windows virtual-key codes. On Windows the
// codes of letters and digits follow the keyboard layout while every other
// key keeps the code of its place, so the translation takes letters and
// digits from the layout's key (an AZERTY "A" is VK 'A') and everything else
// from the physical key. Stored key bindings keep their values.

#include <cstdint>

#include "foundation/virtual_keys.h"

namespace vantorex::platform {

// The code of a key from the layout's key code (SDL_Keycode) and the
// physical key (SDL_Scancode); 0 for a key the game has no code for.
int Virtual_Key(std::int32_t keycode, int scancode);

}  // namespace vantorex::platform
