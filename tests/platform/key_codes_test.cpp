/*
 * Checks Virtual_Key, which turns an SDL key code together with its physical scancode into a
 * Windows-style virtual-key code. In these cases letters come from the typed key code, so AZERTY
 * and QWERTZ swaps give the letter printed on the key. Digit keys count by their place whatever
 * the layout types on them, such as & or an accented letter on the 1 and 2 keys. Named and keypad
 * keys map to their VK_ constants, and an all-zero input gives 0.
 */
#include "platform/key_codes.h"

#include <gtest/gtest.h>

namespace vantorex::platform {
namespace {

// SDL's numbers for the physical keys the table uses.
enum Scancode {
    // Only the scancodes the cases use are listed, at their SDL values; the gaps are keys no case
    // needs.
    A = 4, M = 16, Q = 20, W = 26, Y = 28, Z = 29, Digit_1 = 30, Digit_2 = 31, Digit_0 = 39, Return = 40, Escape = 41,
    Backspace = 42, Tab = 43, Space = 44, Minus = 45, Equals = 46, Left_Bracket = 47, Semicolon = 51, Grave = 53,
    Comma = 54, Slash = 56, F1 = 58, F12 = 69, Page_Up = 75, Right = 79, Up = 82, Keypad_Divide = 84,
    Keypad_Enter = 88, Keypad_1 = 89, Keypad_0 = 98, Keypad_Period = 99, Non_Us_Backslash = 100, Left_Ctrl = 224,
    Right_Shift = 229
};
// SDL's key codes outside the printable range: the scancode with bit 30.
constexpr std::int32_t Special(int scancode) { return scancode | (1 << 30); }

// Each case gives the key code SDL would report and the scancode of the key pressed, so another
// layout is imitated by pairing a character with a different physical place.
TEST(Key_Codes, LettersAndDigitsFollowTheLayoutOtherKeysTheirPlace) {
    const struct {
        const char* what;
        std::int32_t keycode;
        int scancode;
        int expected;
    } cases[] = {
        {"QWERTY A", 'a', A, 'A'},
        {"AZERTY: the Q place types A", 'a', Q, 'A'},
        {"AZERTY: the A place types Q", 'q', A, 'Q'},
        {"AZERTY: the W place types Z", 'z', W, 'Z'},
        {"QWERTZ: the Y place types Z", 'z', Y, 'Z'},
        {"QWERTZ: the Z place types Y", 'y', Z, 'Y'},
        {"AZERTY: M beside L", 'm', Semicolon, 'M'},
        {"AZERTY: the M place types a comma", ',', M, VK_OEM_COMMA},
        {"QWERTY 1", '1', Digit_1, '1'},
        {"AZERTY: & on the 1 key is still 1", '&', Digit_1, '1'},
        {"AZERTY: e acute on the 2 key is still 2", 0xE9, Digit_2, '2'},
        {"digit 0", '0', Digit_0, '0'},
        {"Return", '\r', Return, VK_RETURN},
        {"keypad Enter", Special(Keypad_Enter), Keypad_Enter, VK_RETURN},
        {"Escape", 27, Escape, VK_ESCAPE},
        {"Backspace", 8, Backspace, VK_BACK},
        {"Tab", 9, Tab, VK_TAB},
        {"Space", ' ', Space, VK_SPACE},
        {"F1", Special(F1), F1, VK_F1},
        {"F12", Special(F12), F12, VK_F1 + 11},
        {"Page Up", Special(Page_Up), Page_Up, VK_PRIOR},
        {"Right", Special(Right), Right, VK_RIGHT},
        {"Up", Special(Up), Up, VK_UP},
        {"keypad 1", Special(Keypad_1), Keypad_1, VK_NUMPAD0 + 1},
        {"keypad 0", Special(Keypad_0), Keypad_0, VK_NUMPAD0},
        {"keypad period", Special(Keypad_Period), Keypad_Period, VK_DECIMAL},
        {"keypad divide", Special(Keypad_Divide), Keypad_Divide, VK_DIVIDE},
        {"minus by place", '-', Minus, VK_OEM_MINUS},
        {"QWERTZ sharp s on the minus place", 0xDF, Minus, VK_OEM_MINUS},
        {"equals", '=', Equals, VK_OEM_PLUS},
        {"left bracket", '[', Left_Bracket, VK_OEM_4},
        {"grave", '`', Grave, VK_OEM_3},
        {"comma", ',', Comma, VK_OEM_COMMA},
        {"slash", '/', Slash, VK_OEM_2},
        {"the key beside left Shift", '<', Non_Us_Backslash, VK_OEM_102},
        {"left Ctrl", Special(Left_Ctrl), Left_Ctrl, VK_CONTROL},
        {"right Shift", Special(Right_Shift), Right_Shift, VK_SHIFT},
        {"unknown", 0, 0, 0},
    };
    // Special sets bit 30, so Special(F12) is 69 | 0x40000000; the F12 and keypad 1 cases expect
    // VK_F1 + 11 and VK_NUMPAD0 + 1, which rely on those VK_ codes running in order.
    for (const auto& c : cases) EXPECT_EQ(Virtual_Key(c.keycode, c.scancode), c.expected) << c.what;
}

}  // namespace
}  // namespace vantorex::platform
