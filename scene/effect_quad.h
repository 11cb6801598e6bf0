#pragma once
// The one camera-facing (or flat) quad every bitmap effect, glow and flash is
// drawn with: the effect's texture and frame, a size, a colour, placed by a
// world transform. An effect that is missing (index 0, not loaded, without a
// frame) or whose picture is not loaded draws nothing, and is logged once by
// name: an untextured additive square would show as a bright block.

#include <cstdint>

#include "foundation/d3d_types.h"

namespace vantorex {

class TBitmap_Effect;
class TScene_Context;

struct TEffect_Quad {
    std::uint16_t Effect = 0;
    int Frame = 1;
    D3DMATRIX World;
    double Half_Width = 0;
    double Half_Height = 0;
    D3DCOLOR Colour = 0xFFFFFFFFu;
    bool Lighting = false;
    // Skip the quad when the sphere of this radius at the world transform's
    // origin lies outside the view; below 0: no test.
    double Visibility_Radius = -1;
};

// True when the quad was drawn.
bool Draw_Effect_Quad(const TEffect_Quad& quad, TScene_Context& context);

// The effect's definition when it can be drawn (loaded, with frames and a
// picture); logs once and gives none otherwise.
const TBitmap_Effect* Drawable_Effect(std::uint16_t effect, TScene_Context& context);

}  // namespace vantorex
