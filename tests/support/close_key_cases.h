#pragma once
// The presses tried on a screen that closes on Escape or on the key bound to
// the command that opened it: that key bound plain and with Ctrl, pressed bare
// and with Ctrl, another key, and a key with no code while the command has
// none.

#include <cstdint>
#include <vector>

#include "foundation/virtual_keys.h"
#include "ui/display_class.h"

namespace vantorex::test {

struct TClose_Key_Case {
    const char* what;
    std::int32_t binding;  // the command's binding while the key is pressed
    std::uint16_t key;
    TShiftState shift;
    bool closes;
};

inline std::vector<TClose_Key_Case> Close_Key_Cases(std::int32_t own, std::uint16_t other, std::uint16_t letter) {
    return {
        {"Escape", own, VK_ESCAPE, 0, true},
        {"its key", own, static_cast<std::uint16_t>(own), 0, true},
        {"another key", own, other, 0, false},
        {"its key bound with Ctrl, pressed bare", 1000 + letter, letter, 0, false},
        {"its key bound with Ctrl, pressed with Ctrl", 1000 + letter, letter, ssCtrl, true},
        {"a key with no code while it has no key", 0, 0, 0, false},
    };
}

}  // namespace vantorex::test
