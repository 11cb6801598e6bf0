#pragma once
// Keys as the game knows them: Windows virtual-key codes, and the bits of
// the shift state that come with a key or a mouse event. They are plain
// values the screens compare keys with and key bindings are stored in, so
// they live here, below both the platform (which makes them from the
// window system's events) and the screens (which read them).

#include <cstdint>

namespace vantorex {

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

// Shift-state bits, in the forms library's order.
inline constexpr std::uint32_t ssShift = 0x01;
inline constexpr std::uint32_t ssAlt = 0x02;
inline constexpr std::uint32_t ssCtrl = 0x04;
inline constexpr std::uint32_t ssLeft = 0x08;
inline constexpr std::uint32_t ssRight = 0x10;
inline constexpr std::uint32_t ssMiddle = 0x20;

}  // namespace vantorex
