/*
 * Runs one modal form in a window from the host. It opens a window of the form's size and border
 * setting, paints the first picture and calls the shown hook if one is set. It then waits for
 * events, hands each to the form through Dispatch and repaints at most once per batch, only when
 * the form asked. The loop ends when the form marks itself closed or a quit request is seen, which
 * closes the form through Close_Requested. One picture of the client size is reused for every
 * repaint.
 */
#include "shell/modal_form.h"

#include "foundation/quit_request.h"

namespace vantorex {

namespace {

TForm_Shown_Hook& Shown_Hook() {
    // A function-local static, so the hook exists before first use; an empty hook is skipped by
    // Show_Modal.
    static TForm_Shown_Hook hook;
    return hook;
}

void Repaint(TModal_Form& form, platform::Form_Window& window, platform::Pixel_Surface& picture) {
    // The repaint request is cleared before Paint, so an Invalidate made while painting still asks
    // for another repaint.
    form.Painted();
    form.Paint(picture);
    window.Show(picture);
}

}  // namespace

void Set_Form_Shown_Hook(TForm_Shown_Hook hook) { Shown_Hook() = std::move(hook); }

void TModal_Form::Dispatch(const platform::Input_Event& event) {
    using Kind = platform::Input_Event_Kind;
    switch (event.Kind) {
        case Kind::Mouse_Down: Mouse_Down(event.Button, event.X, event.Y); break;
        case Kind::Mouse_Move: Mouse_Move(event.X, event.Y); break;
        case Kind::Mouse_Up: Mouse_Up(event.Button, event.X, event.Y); break;
        case Kind::Mouse_Leave: Mouse_Leave(); break;
        case Kind::Mouse_Wheel: Mouse_Wheel(event.Wheel); break;
        case Kind::Key_Down: Key_Down(event.Key, event.Shift); break;
        case Kind::Close: Close_Requested(); break;
        // Event kinds with no handler here are dropped.
        default: break;
    }
}

bool Show_Modal(TModal_Form& form, platform::Form_Host& host, std::string& error) {
    platform::Form_Request request;
    request.Title = form.Caption();
    request.Width = form.Width();
    request.Height = form.Height();
    request.Borderless = form.Borderless();
    std::unique_ptr<platform::Form_Window> window = host.Open_Form(request, error);
    // On failure the form is left open and error carries the host's reason.
    if (!window) return false;
    platform::Pixel_Surface picture(form.Width(), form.Height());
    Repaint(form, *window, picture);
    if (Shown_Hook()) Shown_Hook()(form, *window);
    // A request to end the program closes every form, as its close box
    // would; one opened after the request closes at once.
    const auto quit_seen = [&] {
        if (!form.Closed() && Quit_Requested()) {
            // Close_Requested runs first so the form reacts as to its close box; Close follows
            // because an override may leave the form open.
            form.Close_Requested();
            form.Close();
        }
        return form.Closed();
    };
    while (!quit_seen()) {
        platform::Input_Event event;
        // A wait that yields no event goes round again, checking for a quit before the next wait.
        if (!window->Wait_Event(event, -1)) continue;
        form.Dispatch(event);
        // Everything that waits is handled before the repaint.
        while (!quit_seen() && window->Poll_Event(event)) form.Dispatch(event);
        if (!form.Closed() && form.Needs_Paint()) Repaint(form, *window, picture);
    }
    return true;
}

}  // namespace vantorex
