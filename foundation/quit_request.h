#pragma once
// A request to end the whole program rather than to close one window: SIGINT,
// SIGTERM, the desktop session ending, or the player's "Quit". The window
// system's event (or the game's menu) reports it once; this remembers it, so
// every window still open, and any opened after, closes too and the program
// ends in order. A plain flag, not the platform: the screens set it and the
// frame loop reads it.

namespace vantorex {

void Note_Quit_Request();
bool Quit_Requested();
// Forgets the request (each run of the program starts without one).
void Clear_Quit_Request();

}  // namespace vantorex
