/*
 * Routes one platform event to the root control's matching handler and returns that handler's
 * answer; any other kind of event returns false.
 */
#include "ui/input_dispatch.h"

namespace vantorex {

bool Dispatch_Input_Event(TDisplay_Class& root, const platform::Input_Event& event) {
    using platform::Input_Event_Kind;
    switch (event.Kind) {
        case Input_Event_Kind::Mouse_Move: return root.MouseMove(event.Shift, event.X, event.Y);
        case Input_Event_Kind::Mouse_Down: return root.MouseDown(event.Button, event.Shift, event.X, event.Y);
        // Releases are passed on with false as the last argument.
        case Input_Event_Kind::Mouse_Up: return root.MouseUp(event.Button, event.Shift, event.X, event.Y, false);
        case Input_Event_Kind::Key_Down: {
            // Codes of 0 or below, or above 0xFFFF, are rejected before narrowing, so no
            // out-of-range value is cut down into a different 16-bit key.
            if (event.Key <= 0 || event.Key > 0xFFFF) return false;
            std::uint16_t key = static_cast<std::uint16_t>(event.Key);
            return root.KeyDown(key, event.Shift);
        }
        default: return false;
    }
}

}  // namespace vantorex
