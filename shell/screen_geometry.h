#pragma once
// The screen the game draws on and the mouse pointer over it: the size that
// the controls, the HUD and picking work in, and the pointer's position in
// the same pixels.

#include "platform/input_event.h"

namespace vantorex {

class TWDirectX;

// The DirectX component's viewport width and height; 0 while it has none.
int Get_Screen_Width(const TWDirectX& direct_x);
int Get_Screen_Height(const TWDirectX& direct_x);

// The pointer in screen pixels as the window last reported it. Before the
// first report and after the pointer has left the window it is (-1, -1),
// outside the screen, so nothing lies under it.
void Get_Mouse_Pos(int& x, int& y);
void Set_Mouse_Pos(int x, int y);
// The frame loop passes every window event here: moves, presses and
// releases carry the pointer's position (entering the window carries none:
// the first move after it does); leaving the window puts it outside.
void Track_Mouse(const platform::Input_Event& event);

}  // namespace vantorex
