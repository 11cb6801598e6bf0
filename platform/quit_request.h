#pragma once
// A request to end the whole program rather than to close one window: SIGINT,
// SIGTERM or the desktop session ending. The window system's event reports
// it once; this remembers it, so every window still open, and any opened
// after, closes too and the program ends in order.

namespace vantorex::platform {

void Note_Quit_Request();
bool Quit_Requested();
// Forgets the request (each run of the program starts without one).
void Clear_Quit_Request();

}  // namespace vantorex::platform
