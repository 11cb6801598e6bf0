#pragma once
// The game itself in the main window: the title screen and the other game
// screens over a running game session, the live game under it with the
// display's ports (the models, pictures, presets, sounds and view the
// simulation uses), the drawing of the system in play and the loading of
// its graphics whenever a system is entered (a new game, a load, a warp),
// and what scripted play and the camera read of the game in play.
//
// Everything is made with the main window's root and goes with it, before
// the display it draws on.

#include "shell/frm_main.h"

namespace vantorex {

// Puts the game into the main window's services. The live game's generator
// is seeded from the game's own when the window makes its root, so one
// seed on the command line replays one game.
void Add_Game(TMain_Window_Services& services);

}  // namespace vantorex
