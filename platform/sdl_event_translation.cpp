/*
 * Converts SDL events into the game's Input_Event, attaching a shift state made of the keyboard
 * modifiers and mouse buttons. Modifiers are read from SDL at translation time rather than taken
 * from the event, and for every event except motion the buttons are read the same way. Side mouse
 * buttons and unhandled event types yield false with the event cleared, and SDL_QUIT also records
 * a program-wide quit request.
 */
#include "platform/sdl_event_translation.h"

#include "foundation/quit_request.h"
#include "platform/key_codes.h"

namespace vantorex::platform {

std::uint32_t Sdl_Shift_State(std::uint32_t mouse_buttons) {
    // The modifier state is read live, so it reflects the moment of translation, not the moment
    // the event was queued.
    const SDL_Keymod mod = SDL_GetModState();
    std::uint32_t shift = 0;
    if (mod & KMOD_SHIFT) shift |= ssShift;
    if (mod & KMOD_ALT) shift |= ssAlt;
    if (mod & KMOD_CTRL) shift |= ssCtrl;
    if (mouse_buttons & SDL_BUTTON_LMASK) shift |= ssLeft;
    if (mouse_buttons & SDL_BUTTON_RMASK) shift |= ssRight;
    if (mouse_buttons & SDL_BUTTON_MMASK) shift |= ssMiddle;
    return shift;
}

// Only the left, right and middle buttons map; for any other button this returns false and the
// caller drops the event.
bool Sdl_Mouse_Button(Uint8 sdl_button, Mouse_Button& button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: button = Mouse_Button::Left; return true;
        case SDL_BUTTON_RIGHT: button = Mouse_Button::Right; return true;
        case SDL_BUTTON_MIDDLE: button = Mouse_Button::Middle; return true;
        default: return false;
    }
}

// Event types without a window, SDL_QUIT among them, give 0.
Uint32 Sdl_Event_Window(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return e.key.windowID;
        case SDL_MOUSEMOTION: return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return e.button.windowID;
        case SDL_MOUSEWHEEL: return e.wheel.windowID;
        case SDL_WINDOWEVENT: return e.window.windowID;
        default: return 0;
    }
}

bool Translate_Sdl_Input(const SDL_Event& e, Input_Event& event) {
    // Clearing first keeps fields from a previous event out of the result and makes the false
    // cases return a cleared event.
    event = {};
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            event.Kind = e.type == SDL_KEYDOWN ? Input_Event_Kind::Key_Down : Input_Event_Kind::Key_Up;
            event.Key = Virtual_Key(e.key.keysym.sym, e.key.keysym.scancode);
            event.Repeat = e.key.repeat != 0;
            // Key events carry no button state, so the buttons held now are read instead.
            event.Shift = Sdl_Shift_State(SDL_GetMouseState(nullptr, nullptr));
            return true;
        case SDL_MOUSEMOTION:
            event.Kind = Input_Event_Kind::Mouse_Move;
            event.X = e.motion.x;
            event.Y = e.motion.y;
            // Motion events carry their own button state, so it is used directly.
            event.Shift = Sdl_Shift_State(e.motion.state);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!Sdl_Mouse_Button(e.button.button, event.Button)) return false;
            event.Kind = e.type == SDL_MOUSEBUTTONDOWN ? Input_Event_Kind::Mouse_Down : Input_Event_Kind::Mouse_Up;
            event.X = e.button.x;
            event.Y = e.button.y;
            event.Shift = Sdl_Shift_State(SDL_GetMouseState(nullptr, nullptr));
            return true;
        case SDL_MOUSEWHEEL:
            event.Kind = Input_Event_Kind::Mouse_Wheel;
            // A flipped wheel is negated, so a positive Wheel always means the same physical
            // direction.
            event.Wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            event.Shift = Sdl_Shift_State(SDL_GetMouseState(nullptr, nullptr));
            return true;
        case SDL_QUIT:
            // A signal or the session's end: the whole program goes.
            Note_Quit_Request();
            event.Kind = Input_Event_Kind::Close;
            return true;
        default:
            return false;
    }
}

}  // namespace vantorex::platform
