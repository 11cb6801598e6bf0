#pragma once
// The one camera-facing (or flat) quad every bitmap effect, glow and flash is
// drawn with: the effect's texture and frame, a size, a colour, placed by a
// world transform. An effect that is missing (index 0, not loaded, without a
// frame) or whose picture is not loaded draws nothing, and is logged once by
// name: an untextured additive square would show as a bright block.

#include <cstdint>

#include <string>

#include "foundation/d3d_types.h"
#include "scene/billboard_geometry.h"
#include "scene/scene_device.h"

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
    TEffect_Blend Blend = TEffect_Blend::Additive;
    // Skip the quad when the sphere of this radius at the world transform's
    // origin lies outside the view; below 0: no test.
    double Visibility_Radius = -1;
};

// True when the quad was drawn.
bool Draw_Effect_Quad(const TEffect_Quad& quad, TScene_Context& context);

// The effect's definition when it can be drawn (loaded, with frames and a
// picture); logs once and gives none otherwise.
const TBitmap_Effect* Drawable_Effect(std::uint16_t effect, TScene_Context& context);

// Whether the texture-list slot holds a picture; when it does not, logs once
// under the picture's name (the slot number when it has no name) and the
// caller draws nothing.
bool Drawable_Slot(int slot, const std::string& picture_name, TScene_Context& context);

// A quad whose corners are already in world coordinates (strips, clouds,
// shield flashes), drawn with the slot's picture under the identity world
// transform; the world transform is put back afterwards. False, with nothing
// drawn, when the slot holds no picture (logged once by name).
bool Draw_World_Quad(int slot, const std::string& picture_name, const TQuad_Vertices& quad, TEffect_Blend blend,
                     TScene_Context& context);
// The same quad placed by the world transform given (a sprite about its own
// centre under the billboard matrix).
bool Draw_Slot_Quad(int slot, const std::string& picture_name, const TQuad_Vertices& quad, const D3DMATRIX& world,
                    TEffect_Blend blend, TScene_Context& context);

}  // namespace vantorex
