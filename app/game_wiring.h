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

#include <string>
#include <vector>

#include "foundation/port_binding.h"
#include "shell/frm_main.h"

namespace vantorex {

class TGame_Session_Port;

// Puts the game into the main window's services. The live game's generator
// is seeded from the game's own when the window makes its root, so one
// seed on the command line replays one game. Making the root checks that
// every port the game needs is bound, and fails (a Game_Error naming each
// one that is not) otherwise.
void Add_Game(TMain_Window_Services& services);

// One port of the running game: whose it is ("simulation context", "event
// context", "character", "session", "live game") and how it is bound.
struct TGame_Port {
    std::string Owner;
    TPort_Binding Port;
};

// Every port of the running game as it is bound now: those of the world in
// play (its simulation context, event context and character; the shared
// simulation ports without one), the session's and the live game's
// messages. Empty while no game runs.
std::vector<TGame_Port> Running_Game_Ports();
// The session of the running game; null while none runs.
TGame_Session_Port* Running_Game_Session();

}  // namespace vantorex
