/*
 * Keeps the Direct3D 7 device state that a derived class later draws with. Setters check their
 * arguments where a range applies, store the value, raise the matching dirty_ mark and, for the
 * states State_Changes covers, bump state_changes_ only when the stored value really differs.
 * Every draw entry point goes through the private Draw, which validates the primitive type, counts
 * and indices, updates counters_ and hands off to Do_Draw or Do_Draw_Kept. Clear validates its
 * arguments and forwards to Do_Clear. Free functions supply the starting states, count primitives,
 * issue vertex-buffer names and test a sphere against the clip volume of a combined matrix.
 */
#include "platform/render_device.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "foundation/d3d_math.h"

namespace vantorex::platform {

// Any render state without a case here, including every index the constructor walks that is not a
// named state, starts at 0.
std::uint32_t Default_Render_State(D3DRENDERSTATETYPE state) {
    switch (state) {
        case D3DRENDERSTATE_TEXTUREPERSPECTIVE: return 1;
        case D3DRENDERSTATE_ZENABLE: return 1;
        case D3DRENDERSTATE_FILLMODE: return D3DFILL_SOLID;
        case D3DRENDERSTATE_SHADEMODE: return D3DSHADE_GOURAUD;
        case D3DRENDERSTATE_ZWRITEENABLE: return 1;
        case D3DRENDERSTATE_LASTPIXEL: return 1;
        case D3DRENDERSTATE_SRCBLEND: return D3DBLEND_ONE;
        case D3DRENDERSTATE_DESTBLEND: return D3DBLEND_ZERO;
        case D3DRENDERSTATE_CULLMODE: return D3DCULL_CCW;
        case D3DRENDERSTATE_ZFUNC: return D3DCMP_LESSEQUAL;
        case D3DRENDERSTATE_ALPHAFUNC: return D3DCMP_ALWAYS;
        case D3DRENDERSTATE_CLIPPING: return 1;
        case D3DRENDERSTATE_LIGHTING: return 1;
        case D3DRENDERSTATE_COLORVERTEX: return 1;
        case D3DRENDERSTATE_LOCALVIEWER: return 1;
        case D3DRENDERSTATE_DIFFUSEMATERIALSOURCE: return D3DMCS_COLOR1;
        case D3DRENDERSTATE_SPECULARMATERIALSOURCE: return D3DMCS_COLOR2;
        // Returned as raw bits, so float states are stored in the same uint32 array as the others
        // and compared bitwise in Set_Render_State.
        case D3DRENDERSTATE_FOGDENSITY: return 0x3F800000;  // 1.0f
        case D3DRENDERSTATE_FOGEND: return 0x3F800000;
        case D3DRENDERSTATE_TEXTUREFACTOR: return 0xFFFFFFFF;
        default: return 0;
    }
}

// Only stage 0 modulates colour and passes the texture's alpha, so a fresh device textures through
// stage 0 alone. TEXCOORDINDEX defaults to the stage's own number, for example stage 2 reads
// coordinate set 2.
std::uint32_t Default_Texture_Stage_State(int stage, D3DTEXTURESTAGESTATETYPE state) {
    switch (state) {
        case D3DTSS_COLOROP: return stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        case D3DTSS_COLORARG1: return D3DTA_TEXTURE;
        case D3DTSS_COLORARG2: return D3DTA_CURRENT;
        case D3DTSS_ALPHAOP: return stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        case D3DTSS_ALPHAARG1: return D3DTA_TEXTURE;
        case D3DTSS_ALPHAARG2: return D3DTA_CURRENT;
        case D3DTSS_TEXCOORDINDEX: return static_cast<std::uint32_t>(stage);
        case D3DTSS_ADDRESS:
        case D3DTSS_ADDRESSU:
        case D3DTSS_ADDRESSV: return D3DTADDRESS_WRAP;
        case D3DTSS_MAGFILTER: return D3DTFG_POINT;
        case D3DTSS_MINFILTER: return D3DTFN_POINT;
        case D3DTSS_MIPFILTER: return D3DTFP_NONE;
        default: return 0;
    }
}

// Partial primitives are dropped, for example 7 vertices as a triangle list give 7 / 3 = 2
// triangles, and a strip or fan of 5 gives 3. Draw relies on a result of 0 to skip a draw
// entirely.
int Primitive_Count(D3DPRIMITIVETYPE type, int vertex_count) {
    switch (type) {
        case D3DPT_POINTLIST: return vertex_count;
        case D3DPT_LINELIST: return vertex_count / 2;
        case D3DPT_LINESTRIP: return vertex_count > 1 ? vertex_count - 1 : 0;
        case D3DPT_TRIANGLELIST: return vertex_count / 3;
        case D3DPT_TRIANGLESTRIP:
        case D3DPT_TRIANGLEFAN: return vertex_count > 2 ? vertex_count - 2 : 0;
    }
    // Reached for any type outside the six cases; Draw has already rejected those before calling.
    return 0;
}

std::uint32_t Sphere_Visibility(const D3DMATRIX& m, const D3DVECTOR& centre, float radius) {
    // Planes of the clip volume -w <= x <= w, -w <= y <= w, 0 <= z <= w, as
    // combinations of the matrix's columns (points are row vectors).
    const auto column = [&](int c) { return D3DVECTOR4{m.m[0][c], m.m[1][c], m.m[2][c], m.m[3][c]}; };
    // Clip coordinates are x, y, z and w, and each one is the dot product of the point (with 1
    // appended) and one of these columns.
    const D3DVECTOR4 x = column(0), y = column(1), z = column(2), w = column(3);
    const auto add = [](const D3DVECTOR4& a, const D3DVECTOR4& b) {
        return D3DVECTOR4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    };
    const auto sub = [](const D3DVECTOR4& a, const D3DVECTOR4& b) {
        return D3DVECTOR4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    };
    const struct {
        D3DVECTOR4 plane;
        std::uint32_t bit;
    } planes[] = {
        {add(w, x), D3DSTATUS_CLIPINTERSECTIONLEFT},   {sub(w, x), D3DSTATUS_CLIPINTERSECTIONRIGHT},
        {sub(w, y), D3DSTATUS_CLIPINTERSECTIONTOP},    {add(w, y), D3DSTATUS_CLIPINTERSECTIONBOTTOM},
        {z, D3DSTATUS_CLIPINTERSECTIONFRONT},          {sub(w, z), D3DSTATUS_CLIPINTERSECTIONBACK},
    };
    // Each plane is tested independently, so a sphere beyond a corner can set two bits. A sphere
    // that straddles a plane sets nothing for it.
    std::uint32_t result = 0;
    for (const auto& p : planes) {
        // The plane is normalised by its xyz length so that distance is in the sphere's own units
        // and can be compared with radius.
        const double length =
            std::sqrt(double(p.plane.x) * p.plane.x + double(p.plane.y) * p.plane.y + double(p.plane.z) * p.plane.z);
        // A degenerate plane with no xyz part cannot be normalised and is skipped, which leaves
        // that bit clear and errs towards visible.
        if (length <= 0) continue;
        const double distance =
            (double(p.plane.x) * centre.x + double(p.plane.y) * centre.y + double(p.plane.z) * centre.z + p.plane.w) /
            length;
        // With an identity matrix the left plane is (1,0,0,1); a centre at (-3,0,0) gives a
        // distance of -2, which is below -1 for radius 1, so the left bit is set.
        if (distance < -double(radius)) result |= p.bit;
    }
    return result;
}

// All three transforms start as identity, and every render and texture-stage slot is filled from
// the defaults, so the getters return defined values before any setter runs. Every dirty_ mark
// starts raised, so the first draw applies everything.
Render_Device::Render_Device() : world_(IdentityMatrix), view_(IdentityMatrix), projection_(IdentityMatrix) {
    for (std::uint32_t s = 0; s < kRender_State_Count; ++s)
        render_states_[s] = Default_Render_State(static_cast<D3DRENDERSTATETYPE>(s));
    for (int stage = 0; stage < kTexture_Stage_Count; ++stage)
        for (std::uint32_t s = 0; s < kTexture_Stage_State_Count; ++s)
            stage_states_[stage][s] = Default_Texture_Stage_State(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(s));
}

HRESULT Render_Device::Set_Viewport(const D3DVIEWPORT7& viewport) {
    // Rejects an empty size, a depth range outside 0..1, or a minimum above the maximum; the
    // stored viewport is then left as it was.
    if (viewport.dwWidth == 0 || viewport.dwHeight == 0 || viewport.dvMinZ < 0 || viewport.dvMaxZ > 1 ||
        viewport.dvMinZ > viewport.dvMaxZ)
        return E_INVALIDARG;
    // Only a differing viewport counts as a change, but the dirty mark is raised on every call.
    if (!(viewport_ == viewport)) ++state_changes_;
    viewport_ = viewport;
    dirty_.Viewport = true;
    return D3D_OK;
}

HRESULT Render_Device::Set_Transform(D3DTRANSFORMSTATETYPE kind, const D3DMATRIX& matrix) {
    switch (kind) {
        // The world transform is stored without touching state_changes_, so cached results keyed
        // on State_Changes stay valid across per-object world changes.
        case D3DTRANSFORMSTATE_WORLD: world_ = matrix; break;
        case D3DTRANSFORMSTATE_VIEW:
            // Matrices are compared byte for byte, so only a bitwise-identical matrix is treated
            // as unchanged.
            if (std::memcmp(&view_, &matrix, sizeof matrix) != 0) ++state_changes_;
            view_ = matrix;
            // View gets its own dirty mark in addition to Transforms.
            dirty_.View = true;
            break;
        case D3DTRANSFORMSTATE_PROJECTION:
            if (std::memcmp(&projection_, &matrix, sizeof matrix) != 0) ++state_changes_;
            projection_ = matrix;
            break;
        default: return E_INVALIDARG;
    }
    // Reached only for the three accepted kinds; the default case returns before any mark is
    // raised.
    dirty_.Transforms = true;
    return D3D_OK;
}

HRESULT Render_Device::Get_Transform(D3DTRANSFORMSTATETYPE kind, D3DMATRIX& matrix) const {
    switch (kind) {
        case D3DTRANSFORMSTATE_WORLD: matrix = world_; return D3D_OK;
        case D3DTRANSFORMSTATE_VIEW: matrix = view_; return D3D_OK;
        case D3DTRANSFORMSTATE_PROJECTION: matrix = projection_; return D3D_OK;
    }
    return E_INVALIDARG;
}

HRESULT Render_Device::Set_Material(const D3DMATERIAL7& material) {
    // The material is not counted in state_changes_.
    material_ = material;
    dirty_.Material = true;
    return D3D_OK;
}

HRESULT Render_Device::Set_Light(int index, const D3DLIGHT7& light) {
    // An out-of-range index returns D3DERR_LIGHT_SET_FAILED here, while Get_Light and Light_Enable
    // return E_INVALIDARG for the same index.
    if (index < 0 || index >= kMax_Lights) return D3DERR_LIGHT_SET_FAILED;
    // Accepts only light types from point through directional in enum order; anything else leaves
    // the slot untouched.
    if (light.dltType < D3DLIGHT_POINT || light.dltType > D3DLIGHT_DIRECTIONAL) return E_INVALIDARG;
    if (std::memcmp(&lights_[index], &light, sizeof light) != 0) ++state_changes_;
    lights_[index] = light;
    dirty_.Lights = true;
    return D3D_OK;
}

HRESULT Render_Device::Get_Light(int index, D3DLIGHT7& light) const {
    if (index < 0 || index >= kMax_Lights) return E_INVALIDARG;
    light = lights_[index];
    return D3D_OK;
}

HRESULT Render_Device::Light_Enable(int index, bool enable) {
    if (index < 0 || index >= kMax_Lights) return E_INVALIDARG;
    if (light_enabled_[index] != enable) ++state_changes_;
    light_enabled_[index] = enable;
    dirty_.Lights = true;
    return D3D_OK;
}

// Out-of-range indices read as disabled rather than failing.
bool Render_Device::Light_Enabled(int index) const { return index >= 0 && index < kMax_Lights && light_enabled_[index]; }

HRESULT Render_Device::Set_Render_State(D3DRENDERSTATETYPE state, std::uint32_t value) {
    // The state enum indexes render_states_ directly, so any value up to kRender_State_Count is
    // accepted, including unnamed ones.
    if (state >= kRender_State_Count) return E_INVALIDARG;
    if (render_states_[state] != value) ++state_changes_;
    render_states_[state] = value;
    dirty_.Render_States = true;
    return D3D_OK;
}

std::uint32_t Render_Device::Get_Render_State(D3DRENDERSTATETYPE state) const {
    // Out of range reads as 0, which cannot be told apart from a state really set to 0.
    return state < kRender_State_Count ? render_states_[state] : 0;
}

HRESULT Render_Device::Set_Texture_Stage_State(int stage, D3DTEXTURESTAGESTATETYPE state, std::uint32_t value) {
    // Both the stage and the state index are bounds-checked before the two-dimensional array is
    // indexed.
    if (stage < 0 || stage >= kTexture_Stage_Count || state >= kTexture_Stage_State_Count) return E_INVALIDARG;
    if (stage_states_[stage][state] != value) ++state_changes_;
    stage_states_[stage][state] = value;
    dirty_.Texture_States = true;
    return D3D_OK;
}

std::uint32_t Render_Device::Get_Texture_Stage_State(int stage, D3DTEXTURESTAGESTATETYPE state) const {
    // An invalid stage or state reads as 0, as in Get_Render_State.
    if (stage < 0 || stage >= kTexture_Stage_Count || state >= kTexture_Stage_State_Count) return 0;
    return stage_states_[stage][state];
}

// Only the pointer is stored; the device does not own the surface. A null pointer clears the
// stage, and this change is not counted in state_changes_.
HRESULT Render_Device::Set_Texture(int stage, const Pixel_Surface* surface) {
    if (stage < 0 || stage >= kTexture_Stage_Count) return E_INVALIDARG;
    textures_[stage] = surface;
    dirty_.Textures = true;
    return D3D_OK;
}

const Pixel_Surface* Render_Device::Get_Texture(int stage) const {
    return stage >= 0 && stage < kTexture_Stage_Count ? textures_[stage] : nullptr;
}

HRESULT Render_Device::Begin_Scene() {
    // Scenes do not nest: a second Begin_Scene fails, and End_Scene without Begin_Scene fails.
    // Draw does not check in_scene_.
    if (in_scene_) return D3DERR_SCENE_IN_SCENE;
    in_scene_ = true;
    return D3D_OK;
}

HRESULT Render_Device::End_Scene() {
    if (!in_scene_) return D3DERR_SCENE_NOT_IN_SCENE;
    in_scene_ = false;
    return D3D_OK;
}

HRESULT Render_Device::Clear(const TRect* rects, int count, std::uint32_t flags, D3DCOLOR color, float z,
                             std::uint32_t) {
    // A count of 0 with null rects is allowed and means the whole viewport.
    if (count < 0 || (count > 0 && !rects)) return E_INVALIDARG;
    // A clear naming neither the target nor the depth buffer succeeds without counting or drawing;
    // the stencil argument is never used.
    if ((flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER)) == 0) return D3D_OK;
    ++counters_.Clears;
    Do_Clear(rects, count, flags, color, z);
    return D3D_OK;
}

// The atomic pre-increment makes the first name 1, so 0 stays free to mean no buffer, and
// concurrent callers each get a distinct name.
std::uint64_t New_Vertex_Buffer_Name() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

HRESULT Render_Device::Draw(D3DPRIMITIVETYPE type, Vertex_Kind kind, const void* vertices, int vertex_count,
                            const std::uint16_t* indices, int index_count, std::uint64_t buffer) {
    // The type is checked as a range over the enum's order, from point list to triangle fan.
    if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN) return D3DERR_INVALIDPRIMITIVETYPE;
    if (vertex_count < 0 || index_count < 0 || (vertex_count > 0 && !vertices)) return E_INVALIDARG;
    if (indices) {
        // Every index must address a supplied vertex, so an implementation can index without its
        // own bounds checks. For example, index 3 with 3 vertices is rejected.
        for (int i = 0; i < index_count; ++i)
            if (indices[i] >= vertex_count) return E_INVALIDARG;
        // For indexed draws the primitive count comes from the index count, for example 2 indices
        // as a triangle list give 0 primitives and return success without drawing.
        if (Primitive_Count(type, index_count) == 0) return D3D_OK;
    } else if (Primitive_Count(type, vertex_count) == 0) {
        return D3D_OK;
    }
    // Counters are raised only for draws that reach the implementation.
    ++counters_.Draws;
    // An indexed draw counts indices, not distinct vertices.
    counters_.Vertices += indices ? index_count : vertex_count;
    // Only lit vertices with a nonzero name take the kept path; since Draw_Kept_Primitive always
    // passes Lit, buffer 0 falls through to Do_Draw.
    if (buffer != 0 && kind == Vertex_Kind::Lit)
        Do_Draw_Kept(type, static_cast<const D3DVERTEX*>(vertices), vertex_count, indices, index_count, buffer);
    else
        Do_Draw(type, kind, vertices, vertex_count, indices, index_count);
    return D3D_OK;
}

HRESULT Render_Device::Draw_Kept_Primitive(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, int vertex_count,
                                           const std::uint16_t* indices, int index_count, std::uint64_t buffer) {
    // A kept draw must be indexed; the null check happens before Draw so this returns E_INVALIDARG
    // even when the primitive count would be 0.
    if (!indices) return E_INVALIDARG;
    return Draw(type, Vertex_Kind::Lit, vertices, vertex_count, indices, index_count, buffer);
}

HRESULT Render_Device::Draw_Primitive(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, int count) {
    // Non-indexed draws pass null indices, so Draw counts primitives from the vertex count.
    return Draw(type, Vertex_Kind::Lit, vertices, count, nullptr, 0);
}

HRESULT Render_Device::Draw_Primitive(D3DPRIMITIVETYPE type, const D3DLVERTEX* vertices, int count) {
    return Draw(type, Vertex_Kind::Pre_Lit, vertices, count, nullptr, 0);
}

HRESULT Render_Device::Draw_Indexed_Primitive(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, int vertex_count,
                                              const std::uint16_t* indices, int index_count) {
    if (!indices) return E_INVALIDARG;
    return Draw(type, Vertex_Kind::Lit, vertices, vertex_count, indices, index_count);
}

HRESULT Render_Device::Draw_Indexed_Primitive(D3DPRIMITIVETYPE type, const D3DLVERTEX* vertices, int vertex_count,
                                              const std::uint16_t* indices, int index_count) {
    if (!indices) return E_INVALIDARG;
    return Draw(type, Vertex_Kind::Pre_Lit, vertices, vertex_count, indices, index_count);
}

// The centre is in the space the current world transform maps from, so world, view and projection
// are all folded into one matrix before the plane test.
std::uint32_t Render_Device::Compute_Sphere_Visibility(const D3DVECTOR& centre, float radius) const {
    D3DMATRIX world_view, all;
    MatrixMultiply(view_, world_, world_view);       // world × view
    MatrixMultiply(projection_, world_view, all);    // (world × view) × projection
    return Sphere_Visibility(all, centre, radius);
}

}  // namespace vantorex::platform
