#pragma once
// The one translation of SDL's input events into the game's: keys as
// virtual-key codes with the shift state, mouse buttons, moves and the
// wheel, and the program's quit request. The game's window and the forms
// both read their events through it, so a change to key handling is made
// once. Window events (focus, size, close) stay with each window, which
// knows what they mean for it.

#include <SDL.h>

#include <cstdint>

#include "platform/input_event.h"

namespace vantorex::platform {

// The shift-state bits of the keyboard's modifiers now and of the mouse
// buttons SDL reports as held (SDL_BUTTON_LMASK and so on).
std::uint32_t Sdl_Shift_State(std::uint32_t mouse_buttons);

// The game's button of an SDL mouse button; false for the others (the side
// buttons).
bool Sdl_Mouse_Button(Uint8 sdl_button, Mouse_Button& button);

// The window an input or window event belongs to; 0 for events of no window
// (the quit request among them).
Uint32 Sdl_Event_Window(const SDL_Event& e);

// Fills `event` from a key, mouse or quit event and returns true; false
// (with `event` cleared) for every other event. Mouse positions are in the
// window's own pixels. The quit request is noted for the whole program.
bool Translate_Sdl_Input(const SDL_Event& e, Input_Event& event);

}  // namespace vantorex::platform
