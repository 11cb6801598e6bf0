/*
 * Builds the four-corner vertex arrays the scene draws for effects: quads in their own plane for
 * the world transform to place, strips between two points turned toward the eye, and quads spanned
 * by world half-axes. All of them use one corner order: the texture's bottom-left, top-left,
 * top-right and bottom-right, which kQuad_Indices triangulates. Effect_Frame_UV and Atlas_Cell_UV
 * choose the texture rectangle a builder takes. Trim_Quad relies on that corner order to shrink a
 * built quad to a sub-rectangle, interpolating its corners, texture coordinates and colours. The
 * colour, distance and matrix helpers serve the drawers.
 */
#include "scene/billboard_geometry.h"

#include <algorithm>
#include <cmath>

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"

namespace vantorex {

TQuad_UV Effect_Frame_UV(const TBitmap_Effect& effect, int frame) {
    // Frames is indexed by the frame number itself, so entry 0 is never read; e.g.
    // Number_Of_Frames 4 with five entries accepts frames 1 to 4, but with only four entries frame
    // 4 falls back to the whole texture (0,0)-(1,1).
    if (frame < 1 || frame > effect.Number_Of_Frames || static_cast<std::size_t>(frame) >= effect.Frames.size())
        return TQuad_UV{};
    const TBitmap_Effect_Frame& f = effect.Frames[static_cast<std::size_t>(frame)];
    // The start and end coordinates are taken as stored, with no scaling.
    return TQuad_UV{static_cast<float>(f.Texture_Start_X), static_cast<float>(f.Texture_Start_Y),
                    static_cast<float>(f.Texture_End_X), static_cast<float>(f.Texture_End_Y)};
}

TQuad_Vertices Build_Billboard_Quad(double half_width, double half_height, const TQuad_UV& uv, D3DCOLOR colour) {
    const float w = static_cast<float>(half_width), h = static_cast<float>(half_height);
    // V1 goes on the -h corners and V0 on the +h corners, so the texture's top lies at +y.
    return TQuad_Vertices{MakeLitVertex(-w, -h, 0, colour, 0, uv.U0, uv.V1),
                          MakeLitVertex(-w, h, 0, colour, 0, uv.U0, uv.V0),
                          MakeLitVertex(w, h, 0, colour, 0, uv.U1, uv.V0),
                          MakeLitVertex(w, -h, 0, colour, 0, uv.U1, uv.V1)};
}

TQuad_Vertices Build_Strip(const D3DVECTOR& start, const D3DVECTOR& end, double width, const D3DVECTOR& eye,
                           D3DCOLOR start_colour, D3DCOLOR end_colour, const TQuad_UV& uv) {
    // The cross product of the line and the direction to the eye is perpendicular to both. The
    // strip's face therefore contains the line and turns toward the eye; e.g. start (0,0,0), end
    // (10,0,0), eye (5,0,10) gives side (0,-100,0), so the strip spans y and faces z.
    const D3DVECTOR along = VectorSubtract(end, start);
    const D3DVECTOR middle = VectorScale(VectorAdd(start, end), 0.5f);
    D3DVECTOR side = VectorCrossProduct(along, VectorSubtract(eye, middle));
    if (VectorMagnitude(side) < 1e-6f) {
        // Seen end on: lie flat in the play plane across the line.
        side = D3DVECTOR{-along.y, along.x, 0};
        if (VectorMagnitude(side) < 1e-6f) side = D3DVECTOR{1, 0, 0};
    }
    // Scaled to half the width, so start - side and start + side lie exactly `width` apart.
    side = VectorScale(VectorNormalize(side), static_cast<float>(width * 0.5));
    // The corner order matches the billboard quad: a and b carry the start colour and U0, c and d
    // the end colour and U1.
    const D3DVECTOR a = VectorSubtract(start, side), b = VectorAdd(start, side);
    const D3DVECTOR c = VectorAdd(end, side), d = VectorSubtract(end, side);
    return TQuad_Vertices{MakeLitVertex(a.x, a.y, a.z, start_colour, 0, uv.U0, uv.V1),
                          MakeLitVertex(b.x, b.y, b.z, start_colour, 0, uv.U0, uv.V0),
                          MakeLitVertex(c.x, c.y, c.z, end_colour, 0, uv.U1, uv.V0),
                          MakeLitVertex(d.x, d.y, d.z, end_colour, 0, uv.U1, uv.V1)};
}

TQuad_Vertices Build_World_Quad(const D3DVECTOR& centre, const D3DVECTOR& right, const D3DVECTOR& up,
                                const TQuad_UV& uv, D3DCOLOR colour) {
    // `right` and `up` are half-axes, so corners at r, u = ±1 span twice their lengths.
    const auto at = [&](float r, float u, float tu, float tv) {
        return MakeLitVertex(centre.x + r * right.x + u * up.x, centre.y + r * right.y + u * up.y,
                             centre.z + r * right.z + u * up.z, colour, 0, tu, tv);
    };
    return TQuad_Vertices{at(-1, -1, uv.U0, uv.V1), at(-1, 1, uv.U0, uv.V0), at(1, 1, uv.U1, uv.V0),
                          at(1, -1, uv.U1, uv.V1)};
}

namespace {

// Whether a + c and b + d agree, as they do for the opposite corners of a
// parallelogram (or for colours that run evenly across one).
bool Opposite_Sums_Agree(const D3DLVERTEX& a, const D3DLVERTEX& b, const D3DLVERTEX& c, const D3DLVERTEX& d) {
    // The slack grows with the larger diagonal so that big quads tolerate proportionally more
    // float rounding; e.g. a largest difference of 1000 gives a slack of about 0.1.
    const float extent = std::max({std::fabs(a.x - c.x), std::fabs(a.y - c.y), std::fabs(a.z - c.z),
                                   std::fabs(b.x - d.x), std::fabs(b.y - d.y), std::fabs(b.z - d.z)});
    const float slack = 1e-4f * (extent + 1);
    if (std::fabs(a.x + c.x - b.x - d.x) > slack || std::fabs(a.y + c.y - b.y - d.y) > slack ||
        std::fabs(a.z + c.z - b.z - d.z) > slack)
        return false;
    // Colour bytes are compared per channel as integers, so they must balance exactly.
    for (int shift = 0; shift < 32; shift += 8) {
        const auto channel = [shift](D3DCOLOR colour) { return static_cast<int>((colour >> shift) & 0xFF); };
        if (channel(a.color) + channel(c.color) != channel(b.color) + channel(d.color)) return false;
        if (channel(a.specular) + channel(c.specular) != channel(b.specular) + channel(d.specular)) return false;
    }
    return true;
}

// The part [low, high] of 0 .. 1 along an edge running from `from` to `to`
// that lies between `keep_low` and `keep_high`; the whole edge when it has no
// length in texture coordinates.
bool Kept_Span(float from, float to, float keep_low, float keep_high, float& low, float& high) {
    low = 0, high = 1;
    // An edge with no texture extent is kept whole when its single coordinate is inside the range,
    // and dropped otherwise.
    if (from == to) return from >= keep_low && from <= keep_high;
    // These are the edge parameters where the texture coordinate reaches each limit; e.g. from 0
    // to 1 with keep 0.25..0.5 gives 0.25..0.5, and from 1 to 0 gives 0.75 and 0.5, which the swap
    // orders.
    float a = (keep_low - from) / (to - from), b = (keep_high - from) / (to - from);
    if (a > b) std::swap(a, b);
    // When the division overflows or an input is NaN, the whole edge is kept.
    if (!std::isfinite(a) || !std::isfinite(b)) return true;
    low = std::max(a, 0.0f), high = std::min(b, 1.0f);
    // An overlap that is empty or a single point counts as nothing kept.
    return low < high;
}

D3DCOLOR Colour_Between(D3DCOLOR base, D3DCOLOR along_s, D3DCOLOR along_t, float s, float t) {
    if (along_s == base && along_t == base) return base;  // most quads are of one colour
    D3DCOLOR result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto channel = [shift](D3DCOLOR colour) { return static_cast<float>((colour >> shift) & 0xFF); };
        // Bilinear from three colours: the base at (0,0), along_s at s = 1, along_t at t = 1. This
        // is exact because Opposite_Sums_Agree has already required the fourth corner to fit.
        const float value = channel(base) + s * (channel(along_s) - channel(base)) + t * (channel(along_t) - channel(base));
        // Each channel is rounded to the nearest whole number and held to 0..255.
        result |= static_cast<D3DCOLOR>(std::clamp(std::lround(value), 0L, 255L)) << shift;
    }
    return result;
}

}  // namespace

bool Trim_Quad(TQuad_Vertices& quad, const TQuad_UV& keep) {
    // Corner 1 is the texture's top-left, 2 the top-right, 0 the bottom-left.
    const D3DLVERTEX &bottom_left = quad[0], &top_left = quad[1], &top_right = quad[2], &bottom_right = quad[3];
    // Texture coordinates must form an axis-aligned rectangle and the corners a parallelogram with
    // even colours. Any other quad returns true untouched and is drawn whole.
    if (bottom_left.tu != top_left.tu || top_right.tu != bottom_right.tu || top_left.tv != top_right.tv ||
        bottom_left.tv != bottom_right.tv || !Opposite_Sums_Agree(top_left, bottom_left, bottom_right, top_right))
        return true;
    float s0, s1, t0, t1;
    // s runs along the top edge in u, and t down the left edge in v.
    if (!Kept_Span(top_left.tu, top_right.tu, keep.U0, keep.U1, s0, s1)) return false;
    if (!Kept_Span(top_left.tv, bottom_left.tv, keep.V0, keep.V1, t0, t1)) return false;
    // When nothing is cut, the quad is left exactly as given, with no interpolation rounding.
    if (s0 == 0 && s1 == 1 && t0 == 0 && t1 == 1) return true;
    // Between the corners by weights that give each corner exactly at 0 and
    // 1, so an edge that is not cut stays where the whole quad had it.
    const auto mix = [](float a, float b, float w) { return (1 - w) * a + w * b; };
    const auto at = [&](float s, float t) {
        // Starting from a copy of top_left keeps any vertex field not set below.
        D3DLVERTEX v = top_left;
        const auto point = [&](float D3DLVERTEX::*field) {
            return mix(mix(top_left.*field, top_right.*field, s), mix(bottom_left.*field, bottom_right.*field, s), t);
        };
        v.x = point(&D3DLVERTEX::x);
        v.y = point(&D3DLVERTEX::y);
        v.z = point(&D3DLVERTEX::z);
        v.tu = mix(top_left.tu, top_right.tu, s);
        v.tv = mix(top_left.tv, bottom_left.tv, t);
        v.color = Colour_Between(top_left.color, top_right.color, bottom_left.color, s, t);
        v.specular = Colour_Between(top_left.specular, top_right.specular, bottom_left.specular, s, t);
        return v;
    };
    // The new corners keep the same order; e.g. keeping u 0..0.5 of a full quad gives s0 0 and s1
    // 0.5, so the right corners move to the midpoints of the top and bottom edges.
    quad = TQuad_Vertices{at(s0, t1), at(s0, t0), at(s1, t0), at(s1, t1)};
    return true;
}

TQuad_UV Atlas_Cell_UV(int cell) {
    // Cells wrap modulo 4, with negatives made positive: cell 5 gives k 0 and cell 0 gives k 3.
    const int k = ((cell - 1) % 4 + 4) % 4;
    // k % 2 picks the column and k / 2 the row; e.g. cell 3 gives k 2, which is the bottom-left
    // quarter starting at (0, 0.5).
    const float s0 = static_cast<float>(k % 2) / 2, t0 = static_cast<float>(k / 2) / 2;
    return TQuad_UV{s0, t0, s0 + 0.5f, t0 + 0.5f};
}

D3DCOLOR Scale_Colour(D3DCOLOR colour, double factor) {
    // The negated test also catches NaN, along with zero and negative factors.
    if (!(factor > 0)) factor = 0;  // NaN too
    factor = std::min(factor, 1.0);
    // Truncated, not rounded: 255 at factor 0.5 gives 127.
    const auto scale = [factor](std::uint8_t v) { return static_cast<std::uint8_t>(std::trunc(v * factor)); };
    return RGBA_MAKE(scale(RGBA_GETRED(colour)), scale(RGBA_GETGREEN(colour)), scale(RGBA_GETBLUE(colour)),
                     static_cast<std::uint8_t>(colour >> 24));
}

D3DCOLOR Engine_Glow_Colour(D3DCOLOR colour, double speed, double maximum_speed) {
    // Scale_Colour clamps the ratio, so a speed above the maximum gives the full colour and a
    // negative speed gives none.
    return Scale_Colour(colour, maximum_speed > 0 ? speed / maximum_speed : 0.0);
}

double Distance_Between(const D3DVECTOR& a, const D3DVECTOR& b) {
    // The differences are taken in double, so large float coordinates lose less precision before
    // squaring.
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

D3DMATRIX Billboard_At(const D3DMATRIX& billboard, const D3DVECTOR& position) {
    D3DMATRIX m = billboard;
    // Row 3 is the translation row; the billboard's rotation rows are kept, so the placed quad
    // still faces the camera.
    m.m[3][0] = position.x;
    m.m[3][1] = position.y;
    m.m[3][2] = position.z;
    return m;
}

}  // namespace vantorex
