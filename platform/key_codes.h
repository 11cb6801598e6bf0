#pragma once
// Keys as the game knows them: Windows virtual-key codes. On Windows the
// codes of letters and digits follow the keyboard layout while every other
// key keeps the code of its place, so the translation takes letters and
// digits from the layout's key (an AZERTY "A" is VK 'A') and everything else
// from the physical key. Stored key bindings keep their values.

#include <cstdint>

namespace vantorex::platform {

// Virtual-key codes the game names.
inline constexpr int VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
                     VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34,
                     VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
                     VK_SNAPSHOT = 44, VK_INSERT = 45, VK_DELETE = 46, VK_LWIN = 91, VK_RWIN = 92, VK_APPS = 93,
                     VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107, VK_SUBTRACT = 109, VK_DECIMAL = 110,
                     VK_DIVIDE = 111, VK_F1 = 112, VK_NUMLOCK = 144, VK_SCROLL = 145, VK_OEM_1 = 186,
                     VK_OEM_PLUS = 187, VK_OEM_COMMA = 188, VK_OEM_MINUS = 189, VK_OEM_PERIOD = 190,
                     VK_OEM_2 = 191, VK_OEM_3 = 192, VK_OEM_4 = 219, VK_OEM_5 = 220, VK_OEM_6 = 221,
                     VK_OEM_7 = 222, VK_OEM_102 = 226;

// The code of a key from the layout's key code (SDL_Keycode) and the
// physical key (SDL_Scancode); 0 for a key the game has no code for.
int Virtual_Key(std::int32_t keycode, int scancode);

}  // namespace vantorex::platform
