#pragma once
// The 3D device: the states, transforms, material and lights the game sets,
// the primitives it draws, and the back buffer it draws 2D onto after the 3D
// passes.
//
// The device holds every value in Direct3D's terms (row vectors, left-handed
// space, depth 0..1, ARGB colours) and answers the getters from those. A
// real implementation turns them into its graphics library's state only
// when it draws; the state it has given the library is its own business, so
// a cache of states kept above the device can never disagree with what is
// drawn.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/d3d_types.h"
#include "platform/canvas_target.h"
#include "platform/d3d_device_types.h"
#include "platform/pixel_surface.h"

namespace vantorex::platform {

enum class Vertex_Kind {
    Lit,      // D3DVERTEX: position, normal, texture coordinates; lit by the device
    Pre_Lit,  // D3DLVERTEX: position, ARGB colours, texture coordinates
};

// What the device's states add up to before a draw.
struct Device_Counters {
    long long Draws = 0;
    long long Vertices = 0;
    long long Clears = 0;
};

class Render_Device {
public:
    Render_Device();
    virtual ~Render_Device() = default;
    Render_Device(const Render_Device&) = delete;
    Render_Device& operator=(const Render_Device&) = delete;

    // ---- States (stored; applied at the next draw)
    HRESULT Set_Viewport(const D3DVIEWPORT7& viewport);
    D3DVIEWPORT7 Get_Viewport() const { return viewport_; }
    HRESULT Set_Transform(D3DTRANSFORMSTATETYPE kind, const D3DMATRIX& matrix);
    HRESULT Get_Transform(D3DTRANSFORMSTATETYPE kind, D3DMATRIX& matrix) const;
    HRESULT Set_Material(const D3DMATERIAL7& material);
    D3DMATERIAL7 Get_Material() const { return material_; }
    HRESULT Set_Light(int index, const D3DLIGHT7& light);
    HRESULT Get_Light(int index, D3DLIGHT7& light) const;
    HRESULT Light_Enable(int index, bool enable);
    bool Light_Enabled(int index) const;
    HRESULT Set_Render_State(D3DRENDERSTATETYPE state, std::uint32_t value);
    std::uint32_t Get_Render_State(D3DRENDERSTATETYPE state) const;
    HRESULT Set_Texture_Stage_State(int stage, D3DTEXTURESTAGESTATETYPE state, std::uint32_t value);
    std::uint32_t Get_Texture_Stage_State(int stage, D3DTEXTURESTAGESTATETYPE state) const;
    // The surface drawn as the texture of a stage; none draws untextured.
    // The device uploads it when first used and again whenever it changed.
    HRESULT Set_Texture(int stage, const Pixel_Surface* surface);
    const Pixel_Surface* Get_Texture(int stage) const;

    // ---- Scenes and drawing
    HRESULT Begin_Scene();
    HRESULT End_Scene();
    bool In_Scene() const { return in_scene_; }
    // Clears the rectangles (the viewport when count is 0) of the target,
    // the depth buffer or both.
    HRESULT Clear(const TRect* rects, int count, std::uint32_t flags, D3DCOLOR color, float z, std::uint32_t stencil);
    HRESULT Draw_Primitive(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, int count);
    HRESULT Draw_Primitive(D3DPRIMITIVETYPE type, const D3DLVERTEX* vertices, int count);
    HRESULT Draw_Indexed_Primitive(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, int vertex_count,
                                   const std::uint16_t* indices, int index_count);
    HRESULT Draw_Indexed_Primitive(D3DPRIMITIVETYPE type, const D3DLVERTEX* vertices, int vertex_count,
                                   const std::uint16_t* indices, int index_count);
    // Vertices that stay exactly as they are for as long as `buffer` names
    // them (a name from New_Vertex_Buffer_Name, never given to other
    // vertices): the device may keep its own copy under the name and draw
    // from it. Buffer 0 is an ordinary draw.
    HRESULT Draw_Kept_Primitive(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, int vertex_count,
                                const std::uint16_t* indices, int index_count, std::uint64_t buffer);

    // For each sphere (centre in the current world transform's space):
    // D3DSTATUS_CLIPINTERSECTION bits of the frustum planes it lies wholly
    // outside; 0 when some of it may be seen.
    std::uint32_t Compute_Sphere_Visibility(const D3DVECTOR& centre, float radius) const;

    // ---- The back buffer
    // 2D drawing onto the render target, in order with the 3D draws. It
    // never writes depth and leaves every 3D state as set.
    virtual Canvas_Target& Back_Buffer() = 0;
    // A copy of the render target's pixels (0x00RRGGBB, row 0 at the top):
    // for screenshots and tests, never for drawing.
    virtual std::shared_ptr<Pixel_Surface> Read_Back() = 0;

    const Device_Counters& Counters() const { return counters_; }
    // Waits until everything drawn so far is in the render target.
    virtual void Finish() {}
    // Once per shown frame: the device drops the copies of pictures it has
    // not drawn for a while (their surfaces may be gone).
    virtual void End_Frame() {}

protected:
    // The drawing itself, after the arguments are checked.
    virtual void Do_Clear(const TRect* rects, int count, std::uint32_t flags, D3DCOLOR color, float z) = 0;
    virtual void Do_Draw(D3DPRIMITIVETYPE type, Vertex_Kind kind, const void* vertices, int vertex_count,
                         const std::uint16_t* indices, int index_count) = 0;
    // Lit vertices kept under a buffer name (never 0); drawn like any others
    // unless the device keeps copies.
    virtual void Do_Draw_Kept(D3DPRIMITIVETYPE type, const D3DVERTEX* vertices, int vertex_count,
                              const std::uint16_t* indices, int index_count, std::uint64_t) {
        Do_Draw(type, Vertex_Kind::Lit, vertices, vertex_count, indices, index_count);
    }

    // Change marks the implementation clears once it has applied them.
    struct Dirty {
        bool Render_States = true;
        bool Texture_States = true;
        bool Transforms = true;
        bool View = true;
        bool Material = true;
        bool Lights = true;
        bool Viewport = true;
        bool Textures = true;
    };
    Dirty dirty_;
    const D3DMATRIX& World() const { return world_; }
    const D3DMATRIX& View() const { return view_; }
    const D3DMATRIX& Projection() const { return projection_; }
    const D3DLIGHT7& Light(int index) const { return lights_[index]; }
    // Counts the changes to the render and texture-stage states, the
    // viewport, the view, the projection and the lights (not the world, the
    // material or the textures): an unchanged count means none of them
    // changed, so what was read of them before still holds.
    std::uint64_t State_Changes() const { return state_changes_; }
    Device_Counters counters_;

private:
    HRESULT Draw(D3DPRIMITIVETYPE type, Vertex_Kind kind, const void* vertices, int vertex_count,
                 const std::uint16_t* indices, int index_count, std::uint64_t buffer = 0);

    D3DVIEWPORT7 viewport_{};
    D3DMATRIX world_, view_, projection_;
    D3DMATERIAL7 material_{};
    D3DLIGHT7 lights_[kMax_Lights]{};
    bool light_enabled_[kMax_Lights]{};
    std::uint32_t render_states_[kRender_State_Count]{};
    std::uint32_t stage_states_[kTexture_Stage_Count][kTexture_Stage_State_Count]{};
    const Pixel_Surface* textures_[kTexture_Stage_Count]{};
    bool in_scene_ = false;
    std::uint64_t state_changes_ = 0;
};

// The render states and texture-stage states a new device starts with
// (Direct3D 7's defaults).
std::uint32_t Default_Render_State(D3DRENDERSTATETYPE state);
std::uint32_t Default_Texture_Stage_State(int stage, D3DTEXTURESTAGESTATETYPE state);

// A vertex-buffer name no one has had before (never 0).
std::uint64_t New_Vertex_Buffer_Name();

// The number of vertices a primitive of count primitives uses, and back.
int Primitive_Count(D3DPRIMITIVETYPE type, int vertex_count);

// The sphere test on an explicit world × view × projection product.
std::uint32_t Sphere_Visibility(const D3DMATRIX& world_view_projection, const D3DVECTOR& centre, float radius);

}  // namespace vantorex::platform
