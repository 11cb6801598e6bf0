#pragma once
// The window's input handed to the root of the control tree: mouse moves,
// presses and releases in render-target pixels, and key presses as virtual
// keys with the shift state. Other events are not the tree's.

#include "platform/input_event.h"
#include "ui/display_class.h"

namespace vantorex {

// The dispatch's result: true when the event was on the root (moves,
// presses) or handled (keys); releases are always false.
bool Dispatch_Input_Event(TDisplay_Class& root, const platform::Input_Event& event);

}  // namespace vantorex
