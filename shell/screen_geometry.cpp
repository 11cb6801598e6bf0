/*
 * Treats the DirectX component's viewport size as the screen size. Keeps the last known pointer
 * position in file-level state, which Track_Mouse updates from window events.
 */
#include "shell/screen_geometry.h"

#include "engine/direct_x.h"

namespace vantorex {

namespace {
// A value of -1 means no pointer: before any event arrives and after the pointer leaves the
// window.
int mouse_x = -1;
int mouse_y = -1;
}  // namespace

int Get_Screen_Width(const TWDirectX& direct_x) { return static_cast<int>(direct_x.Viewport().dwWidth); }

int Get_Screen_Height(const TWDirectX& direct_x) { return static_cast<int>(direct_x.Viewport().dwHeight); }

void Get_Mouse_Pos(int& x, int& y) {
    x = mouse_x;
    y = mouse_y;
}

void Set_Mouse_Pos(int x, int y) {
    mouse_x = x;
    mouse_y = y;
}

void Track_Mouse(const platform::Input_Event& event) {
    using platform::Input_Event_Kind;
    switch (event.Kind) {
        case Input_Event_Kind::Mouse_Move:
        case Input_Event_Kind::Mouse_Down:
        case Input_Event_Kind::Mouse_Up:
            Set_Mouse_Pos(event.X, event.Y);
            break;
        case Input_Event_Kind::Mouse_Leave:
            Set_Mouse_Pos(-1, -1);
            break;
        default:
            break;
    }
}

}  // namespace vantorex
