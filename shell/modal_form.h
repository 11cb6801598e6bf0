#pragma once
// The launcher, the display settings, the pick list and the error list are
// small modal forms: each paints itself into a picture of its client size,
// takes the mouse and keys in client pixels and closes by marking itself
// closed. Show_Modal opens a window for one, runs its loop until it closes
// and closes the window again.

#include <functional>
#include <memory>
#include <string>

#include "platform/form_window.h"
#include "platform/input_event.h"
#include "platform/pixel_surface.h"

namespace vantorex {

class TModal_Form {
public:
    virtual ~TModal_Form() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The window's caption (also its name for the log and for tests).
    virtual std::string Caption() const = 0;
    virtual bool Borderless() const { return true; }

    // Draws the whole form onto a picture of its client size.
    virtual void Paint(platform::Pixel_Surface& picture) = 0;

    virtual void Mouse_Down(platform::Mouse_Button /*button*/, int /*x*/, int /*y*/) {}
    virtual void Mouse_Move(int /*x*/, int /*y*/) {}
    virtual void Mouse_Up(platform::Mouse_Button /*button*/, int /*x*/, int /*y*/) {}
    // The mouse left the window.
    virtual void Mouse_Leave() {}
    virtual void Mouse_Wheel(int /*notches*/) {}
    virtual void Key_Down(int /*key*/, std::uint32_t /*shift*/) {}
    // The window system asks the form to close (its close box, Alt+F4).
    virtual void Close_Requested() { Close(); }

    void Close() { closed_ = true; }
    bool Closed() const { return closed_; }
    // Asks for a repaint at the end of the current event.
    void Invalidate() { needs_paint_ = true; }
    bool Needs_Paint() const { return needs_paint_; }
    void Painted() { needs_paint_ = false; }

    // Hands one event to the form's handlers.
    void Dispatch(const platform::Input_Event& event);

private:
    bool closed_ = false;
    bool needs_paint_ = true;
};

// Opens a window for the form and runs its loop until the form closes.
// False with the reason when no window could be made (the form stays open).
bool Show_Modal(TModal_Form& form, platform::Form_Host& host, std::string& error);

// Called once a form's window shows its first picture, before the loop
// takes any event (tests drive the form from here).
using TForm_Shown_Hook = std::function<void(TModal_Form& form, platform::Form_Window& window)>;
void Set_Form_Shown_Hook(TForm_Shown_Hook hook);

}  // namespace vantorex
