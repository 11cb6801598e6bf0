#pragma once
// The game's window and the display objects made on it: the render target
// (the game's screen, of the output size, with its depth buffer), the 3D
// device drawing onto it, and the present that shows it in the window,
// scaled with letterbox in full screen.
//
// The steps are separate so the DirectX component can start them in its own
// order and release them by how far a start got.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/d3d_types.h"
#include "platform/input_event.h"
#include "platform/platform_types.h"
#include "platform/render_device.h"

namespace vantorex::platform {

struct Window_Rect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const Window_Rect&, const Window_Rect&) = default;
};

class Render_Target {
public:
    virtual ~Render_Target() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Gives the target a depth buffer of the format; false with the reason.
    virtual bool Attach_Depth(const Z_Buffer_Format& format, std::string& error) = 0;
    virtual void Release_Depth() = 0;
    virtual bool Has_Depth() const = 0;
};

// One channel of a display's gamma ramp: what each of the 256 levels of the
// picture shows as, 0 .. 65535.
using Gamma_Table = std::array<std::uint16_t, 256>;

struct Window_Request {
    std::string Title = "Vantorex";
    int Width = 1024;  // client size
    int Height = 768;
    // Made but not shown (benchmarks, tests that need no screen).
    bool Hidden = false;
};

class Game_Window {
public:
    virtual ~Game_Window() = default;

    // ---- The window as a form
    virtual Window_Rect Placement() const = 0;
    virtual void Set_Placement(const Window_Rect& rect) = 0;
    // Borderless and above other windows (full screen), or an ordinary
    // window again.
    virtual void Set_Full_Screen_Style(bool full_screen) = 0;
    virtual void Maximize() = 0;
    virtual void Minimize() = 0;
    virtual void Restore() = 0;
    // The client area, and the same in desktop coordinates.
    virtual TRect Client_Rect() const = 0;
    virtual TRect Client_To_Screen(const TRect& rect) const = 0;
    // Asks for a repaint of the whole client area.
    virtual void Invalidate() = 0;
    // Lets the window system catch up (no event is taken off the queue).
    virtual void Process_Messages() = 0;
    virtual void Show_Cursor(bool show) = 0;

    // ---- Display objects
    // Exclusive: the window covers its display alone (full screen);
    // otherwise it is one window on the desktop.
    virtual bool Set_Exclusive(bool exclusive, std::string& error) = 0;
    virtual bool Set_Display_Mode(const Display_Mode& mode, std::string& error) = 0;
    virtual void Restore_Display_Mode() = 0;
    virtual std::unique_ptr<Render_Target> Create_Render_Target(int width, int height, std::string& error) = 0;
    // The device on a target; its state starts as a new device's.
    virtual std::unique_ptr<Render_Device> Create_Device(Render_Target& target, std::string& error) = 0;
    // Shows source (in the target) on destination (client coordinates),
    // scaled to fit with letterbox when the sizes differ. Waits for it.
    virtual bool Present(Render_Target& target, const TRect& source, const TRect& destination, std::string& error) = 0;

    // ---- Gamma
    // Sets the gamma ramp of the display the window is on. False when the
    // display has none that can be set (many X servers, Xvfb, Wayland): the
    // picture then keeps its own levels. The display's own ramp comes back
    // by Restore_Gamma and when the window goes.
    virtual bool Set_Gamma_Ramp(const Gamma_Table& red, const Gamma_Table& green, const Gamma_Table& blue) {
        (void)red, (void)green, (void)blue;
        return false;
    }
    virtual void Restore_Gamma() {}

    // ---- Events
    // The next event, if any; never waits.
    virtual bool Poll_Event(Input_Event& event) = 0;
    // Waits up to timeout_ms (negative: for ever) for an event.
    virtual bool Wait_Event(Input_Event& event, int timeout_ms) = 0;
};

}  // namespace vantorex::platform
