#pragma once
// Showing the game's screen in a window of another shape: the largest
// rectangle of the screen's shape centred in the window, and the way back
// from window pixels to screen pixels (for the mouse).

#include "foundation/d3d_types.h"

namespace vantorex::platform {

// The rectangle of area that a source_w x source_h picture fills, centred,
// keeping its shape. The whole area for an empty size.
TRect Letterbox(int source_w, int source_h, const TRect& area);

// A window position in the picture's pixels, given where the picture is
// shown; positions left of or above the picture come out negative, past it
// beyond its size.
void Window_To_Picture(int window_x, int window_y, const TRect& shown, int source_w, int source_h, int& x, int& y);

}  // namespace vantorex::platform
