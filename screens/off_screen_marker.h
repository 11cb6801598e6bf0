#pragma once
// Where the HUD names a target that the view does not show: at the edge of
// the view above the HUD, on the line from the view's middle towards the
// target, with an arrow that points out to it. A target in view, or one the
// view's middle looks straight at, needs no marker.

#include <optional>

#include "foundation/d3d_types.h"

namespace vantorex {

struct TOff_Screen_Marker {
    int X = 0, Y = 0;  // the arrow's place on the screen
    char Arrow = '>';  // '<', '>', '^' or 'v': the edge it points through
};

struct TView_Frame {
    D3DVECTOR Eye{}, At{}, Up{};
    int Width = 1024;
    int View_Height = 568;  // the rows above the HUD
    int Screen_Height = 768;
};

// The marker for a target at `target` with this radius; none while any of
// it shows in the view.
std::optional<TOff_Screen_Marker> Off_Screen_Marker(const TView_Frame& view, const D3DVECTOR& target, double radius);

}  // namespace vantorex
