#pragma once
// The shapes the scene draws besides meshes, built as plain vertex arrays so
// that they can be checked without a device: the camera-facing quad every
// bitmap effect and glow uses (one shape, placed by the world transform), the
// strip a bolt or beam draws between two points, and the texture rectangle of
// an effect's frame.

#include <array>
#include <cstdint>

#include "foundation/d3d_types.h"

namespace vantorex {

class TBitmap_Effect;

// A texture rectangle: (U0, V0) the top-left corner, (U1, V1) the bottom-right.
struct TQuad_UV {
    float U0 = 0, V0 = 0, U1 = 1, V1 = 1;
    friend bool operator==(const TQuad_UV&, const TQuad_UV&) = default;
};

using TQuad_Vertices = std::array<D3DLVERTEX, 4>;

// Both windings of the two triangles of a quad, so it shows from either side.
inline constexpr std::array<std::uint16_t, 12> kQuad_Indices = {0, 1, 3, 1, 2, 3, 3, 1, 0, 3, 2, 1};

// The rectangle of frame `frame` of the effect. A frame outside 1 .. the
// effect's frames (or an effect without frames) gives the whole texture, so a
// damaged record never reads past the frame table.
TQuad_UV Effect_Frame_UV(const TBitmap_Effect& effect, int frame);

// A quad in its own x/y plane (z 0) centred on the origin, half_width by
// half_height: corners (-w,-h), (-w,+h), (+w,+h), (+w,-h) with the texture's
// bottom-left, top-left, top-right and bottom-right.
TQuad_Vertices Build_Billboard_Quad(double half_width, double half_height, const TQuad_UV& uv, D3DCOLOR colour);

// A flat strip from `start` to `end`, `width` across, turned about its own
// line to face the eye; the texture runs along it (u 0 at the start, 1 at the
// end). When the eye lies on the line (or the two points meet) the strip lies
// in the play plane instead, so it never collapses to nothing or NaN.
// The strip carries the texture rectangle given: U0 at the start, U1 at the
// end.
TQuad_Vertices Build_Strip(const D3DVECTOR& start, const D3DVECTOR& end, double width, const D3DVECTOR& eye,
                           D3DCOLOR start_colour, D3DCOLOR end_colour, const TQuad_UV& uv = {});

// A quad in world coordinates about the centre, spanned by the half-axes
// right and up: centre - right - up, - right + up, + right + up, + right - up
// with the texture's bottom-left, top-left, top-right and bottom-right (the
// billboard quad's layout, drawn under the identity world transform).
TQuad_Vertices Build_World_Quad(const D3DVECTOR& centre, const D3DVECTOR& right, const D3DVECTOR& up,
                                const TQuad_UV& uv, D3DCOLOR colour);

// Cuts the quad down to the part whose texture coordinates lie in `keep`
// (upright: U0 <= U1, V0 <= V1), moving its corners, texture coordinates
// and colours alike so that every point left keeps what it had. Only a quad
// of the layout above (a parallelogram whose texture rectangle and colours
// run evenly across it) is cut; any other is left whole, as is one whose
// rectangle lies inside `keep`. False when nothing of the quad lies in
// `keep`.
bool Trim_Quad(TQuad_Vertices& quad, const TQuad_UV& keep);

// Cell 1 .. 4 of a 2 x 2 picture atlas, row by row from the top-left; a cell
// outside 1 .. 4 wraps round, so a damaged record still shows a quarter.
TQuad_UV Atlas_Cell_UV(int cell);

// Red, green and blue times factor (held to 0 .. 1), cut to whole numbers;
// alpha kept.
D3DCOLOR Scale_Colour(D3DCOLOR colour, double factor);

// An engine glow's colour at a speed: full at the maximum speed, none when
// stopped, none when the maximum speed is 0 or less.
D3DCOLOR Engine_Glow_Colour(D3DCOLOR colour, double speed, double maximum_speed);

double Distance_Between(const D3DVECTOR& a, const D3DVECTOR& b);

// The billboard matrix with its translation row set to the position.
D3DMATRIX Billboard_At(const D3DMATRIX& billboard, const D3DVECTOR& position);

}  // namespace vantorex
