#pragma once
// What the game's window tells the game: keys as Windows virtual-key codes
// with the shift state, the mouse in render-target pixels, focus changes and
// the close request.

#include <cstdint>

#include "foundation/virtual_keys.h"

namespace vantorex::platform {

enum class Mouse_Button { Left, Right, Middle };

enum class Input_Event_Kind {
    None,
    Key_Down,
    Key_Up,
    Mouse_Move,
    Mouse_Down,
    Mouse_Up,
    Mouse_Wheel,
    Mouse_Enter,
    Mouse_Leave,
    Focus_Gained,
    Focus_Lost,
    Minimized,
    Restored,
    Close,       // the window's close button
    Music_End,   // a music stream reached its end
    Wake,        // posted to end a wait, carries nothing
};

struct Input_Event {
    Input_Event_Kind Kind = Input_Event_Kind::None;
    int Key = 0;  // virtual-key code; 0 for a key without one
    bool Repeat = false;
    std::uint32_t Shift = 0;
    int X = 0, Y = 0;  // render-target pixels
    Mouse_Button Button = Mouse_Button::Left;
    int Wheel = 0;  // notches, away from the user positive
};

}  // namespace vantorex::platform
