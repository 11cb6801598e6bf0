#pragma once
// Small windows drawn by the CPU: the launcher, the display settings, the
// pick list and the error list. Each is a window of a fixed client size that
// shows a picture made in memory and reports mouse and keys in its own
// client pixels. The forms run their own modal loops on these events.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/input_event.h"
#include "platform/pixel_surface.h"

namespace vantorex::platform {

struct Form_Request {
    std::string Title;
    int Width = 0;  // client size
    int Height = 0;
    // No caption or frame (the launcher and the settings forms).
    bool Borderless = false;
};

class Form_Window {
public:
    virtual ~Form_Window() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Shows the picture (its top left at the client's top left).
    virtual void Show(const Pixel_Surface& picture) = 0;
    // The next event of this window, if any; never waits. Events of other
    // windows are dropped: the form is modal.
    virtual bool Poll_Event(Input_Event& event) = 0;
    // Waits up to timeout_ms (negative: for ever) for an event of this window.
    virtual bool Wait_Event(Input_Event& event, int timeout_ms) = 0;
};

// Opens forms and web pages.
class Form_Host {
public:
    virtual ~Form_Host() = default;
    // Null with the reason when the window cannot be made.
    virtual std::unique_ptr<Form_Window> Open_Form(const Form_Request& request, std::string& error) = 0;
    // Opens the address in the desktop's browser; false with the reason.
    virtual bool Open_URL(const std::string& url, std::string& error) = 0;
};

// Forms as SDL windows.
class Sdl_Form_Host : public Form_Host {
public:
    Sdl_Form_Host();
    ~Sdl_Form_Host() override;
    Sdl_Form_Host(const Sdl_Form_Host&) = delete;
    Sdl_Form_Host& operator=(const Sdl_Form_Host&) = delete;

    std::unique_ptr<Form_Window> Open_Form(const Form_Request& request, std::string& error) override;
    bool Open_URL(const std::string& url, std::string& error) override;

    // Puts an event for the form on the window system's queue, as the
    // window system would (tests drive forms this way). Mouse positions are
    // client pixels. False when the queue refused it.
    static bool Push_Event(const Form_Window& form, const Input_Event& event);

private:
    bool video_started_ = false;
};

}  // namespace vantorex::platform
