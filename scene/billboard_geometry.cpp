#include "scene/billboard_geometry.h"

#include <algorithm>
#include <cmath>

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"

namespace vantorex {

TQuad_UV Effect_Frame_UV(const TBitmap_Effect& effect, int frame) {
    if (frame < 1 || frame > effect.Number_Of_Frames || static_cast<std::size_t>(frame) >= effect.Frames.size())
        return TQuad_UV{};
    const TBitmap_Effect_Frame& f = effect.Frames[static_cast<std::size_t>(frame)];
    return TQuad_UV{static_cast<float>(f.Texture_Start_X), static_cast<float>(f.Texture_Start_Y),
                    static_cast<float>(f.Texture_End_X), static_cast<float>(f.Texture_End_Y)};
}

TQuad_Vertices Build_Billboard_Quad(double half_width, double half_height, const TQuad_UV& uv, D3DCOLOR colour) {
    const float w = static_cast<float>(half_width), h = static_cast<float>(half_height);
    return TQuad_Vertices{MakeLitVertex(-w, -h, 0, colour, 0, uv.U0, uv.V1),
                          MakeLitVertex(-w, h, 0, colour, 0, uv.U0, uv.V0),
                          MakeLitVertex(w, h, 0, colour, 0, uv.U1, uv.V0),
                          MakeLitVertex(w, -h, 0, colour, 0, uv.U1, uv.V1)};
}

TQuad_Vertices Build_Strip(const D3DVECTOR& start, const D3DVECTOR& end, double width, const D3DVECTOR& eye,
                           D3DCOLOR start_colour, D3DCOLOR end_colour, const TQuad_UV& uv) {
    const D3DVECTOR along = VectorSubtract(end, start);
    const D3DVECTOR middle = VectorScale(VectorAdd(start, end), 0.5f);
    D3DVECTOR side = VectorCrossProduct(along, VectorSubtract(eye, middle));
    if (VectorMagnitude(side) < 1e-6f) {
        // Seen end on: lie flat in the play plane across the line.
        side = D3DVECTOR{-along.y, along.x, 0};
        if (VectorMagnitude(side) < 1e-6f) side = D3DVECTOR{1, 0, 0};
    }
    side = VectorScale(VectorNormalize(side), static_cast<float>(width * 0.5));
    const D3DVECTOR a = VectorSubtract(start, side), b = VectorAdd(start, side);
    const D3DVECTOR c = VectorAdd(end, side), d = VectorSubtract(end, side);
    return TQuad_Vertices{MakeLitVertex(a.x, a.y, a.z, start_colour, 0, uv.U0, uv.V1),
                          MakeLitVertex(b.x, b.y, b.z, start_colour, 0, uv.U0, uv.V0),
                          MakeLitVertex(c.x, c.y, c.z, end_colour, 0, uv.U1, uv.V0),
                          MakeLitVertex(d.x, d.y, d.z, end_colour, 0, uv.U1, uv.V1)};
}

TQuad_Vertices Build_World_Quad(const D3DVECTOR& centre, const D3DVECTOR& right, const D3DVECTOR& up,
                                const TQuad_UV& uv, D3DCOLOR colour) {
    const auto at = [&](float r, float u, float tu, float tv) {
        return MakeLitVertex(centre.x + r * right.x + u * up.x, centre.y + r * right.y + u * up.y,
                             centre.z + r * right.z + u * up.z, colour, 0, tu, tv);
    };
    return TQuad_Vertices{at(-1, -1, uv.U0, uv.V1), at(-1, 1, uv.U0, uv.V0), at(1, 1, uv.U1, uv.V0),
                          at(1, -1, uv.U1, uv.V1)};
}

TQuad_UV Atlas_Cell_UV(int cell) {
    const int k = ((cell - 1) % 4 + 4) % 4;
    const float s0 = static_cast<float>(k % 2) / 2, t0 = static_cast<float>(k / 2) / 2;
    return TQuad_UV{s0, t0, s0 + 0.5f, t0 + 0.5f};
}

D3DCOLOR Scale_Colour(D3DCOLOR colour, double factor) {
    if (!(factor > 0)) factor = 0;  // NaN too
    factor = std::min(factor, 1.0);
    const auto scale = [factor](std::uint8_t v) { return static_cast<std::uint8_t>(std::trunc(v * factor)); };
    return RGBA_MAKE(scale(RGBA_GETRED(colour)), scale(RGBA_GETGREEN(colour)), scale(RGBA_GETBLUE(colour)),
                     static_cast<std::uint8_t>(colour >> 24));
}

D3DCOLOR Engine_Glow_Colour(D3DCOLOR colour, double speed, double maximum_speed) {
    return Scale_Colour(colour, maximum_speed > 0 ? speed / maximum_speed : 0.0);
}

double Distance_Between(const D3DVECTOR& a, const D3DVECTOR& b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

D3DMATRIX Billboard_At(const D3DMATRIX& billboard, const D3DVECTOR& position) {
    D3DMATRIX m = billboard;
    m.m[3][0] = position.x;
    m.m[3][1] = position.y;
    m.m[3][2] = position.z;
    return m;
}

}  // namespace vantorex
