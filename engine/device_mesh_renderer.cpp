/*
 * Forwards each Mesh_Renderer call to the DirectX component's device, fetched again on every call,
 * so every method does nothing while there is no device. Save_Mesh_State and Restore_Mesh_State
 * bracket a mesh's drawing: the material, the stage-0 texture, the world transform and the three
 * blend states are captured before and written back after. Restore also switches off the alpha
 * test that Begin_Blended_Pass may have turned on.
 */
#include "engine/device_mesh_renderer.h"

#include "engine/direct_x.h"
#include "foundation/d3d_math.h"

namespace vantorex {

void TDevice_Mesh_Renderer::Save_Mesh_State() {
    platform::Render_Device* device = direct_x_.D3DDevice();
    if (!device) return;
    saved_.Material = device->Get_Material();
    saved_.Texture = device->Get_Texture(0);
    device->Get_Transform(D3DTRANSFORMSTATE_WORLD, saved_.World);
    saved_.Blend = device->Get_Render_State(D3DRENDERSTATE_ALPHABLENDENABLE);
    saved_.Source = device->Get_Render_State(D3DRENDERSTATE_SRCBLEND);
    saved_.Destination = device->Get_Render_State(D3DRENDERSTATE_DESTBLEND);
}

void TDevice_Mesh_Renderer::Restore_Mesh_State() {
    platform::Render_Device* device = direct_x_.D3DDevice();
    if (!device) return;
    device->Set_Material(saved_.Material);
    device->Set_Texture(0, saved_.Texture);
    device->Set_Transform(D3DTRANSFORMSTATE_WORLD, saved_.World);
    device->Set_Render_State(D3DRENDERSTATE_ALPHABLENDENABLE, saved_.Blend);
    device->Set_Render_State(D3DRENDERSTATE_SRCBLEND, saved_.Source);
    device->Set_Render_State(D3DRENDERSTATE_DESTBLEND, saved_.Destination);
    // The alpha test state is not saved; it is always switched off here, since Begin_Blended_Pass
    // may have enabled it.
    device->Set_Render_State(D3DRENDERSTATE_ALPHATESTENABLE, 0);
}

D3DMATRIX TDevice_Mesh_Renderer::World_Transform() const {
    // Without a device the identity matrix is returned, so callers that compose transforms still
    // get a usable matrix.
    D3DMATRIX world = IdentityMatrix;
    if (platform::Render_Device* device = direct_x_.D3DDevice()) device->Get_Transform(D3DTRANSFORMSTATE_WORLD, world);
    return world;
}

void TDevice_Mesh_Renderer::Set_World_Transform(const D3DMATRIX& world) {
    if (platform::Render_Device* device = direct_x_.D3DDevice()) device->Set_Transform(D3DTRANSFORMSTATE_WORLD, world);
}

void TDevice_Mesh_Renderer::Set_Material(const D3DMATERIAL7& material) {
    if (platform::Render_Device* device = direct_x_.D3DDevice()) device->Set_Material(material);
}

void TDevice_Mesh_Renderer::Bind_Texture(int surface_index) {
    // An index naming no surface draws untextured.
    if (platform::Render_Device* device = direct_x_.D3DDevice())
        device->Set_Texture(0, direct_x_.GetSurfaceInterface(surface_index));
}

void TDevice_Mesh_Renderer::Begin_Blended_Pass(bool additive) {
    platform::Render_Device* device = direct_x_.D3DDevice();
    if (!device) return;
    device->Set_Render_State(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    // Additive adds the source to the destination at full weight; otherwise the source blends over
    // by its alpha: src*a + dst*(1-a).
    device->Set_Render_State(D3DRENDERSTATE_SRCBLEND, additive ? D3DBLEND_ONE : D3DBLEND_SRCALPHA);
    device->Set_Render_State(D3DRENDERSTATE_DESTBLEND, additive ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
    // Only when the component asks for alpha compare: pixels whose alpha is below 8 fail the test
    // and are not drawn.
    if (direct_x_.AlphaCompare()) {
        device->Set_Render_State(D3DRENDERSTATE_ALPHATESTENABLE, 1);
        device->Set_Render_State(D3DRENDERSTATE_ALPHAREF, 8);
        device->Set_Render_State(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    }
}

void TDevice_Mesh_Renderer::Draw_Indexed_Triangles(std::span<const D3DVERTEX> vertices,
                                                   std::span<const std::uint16_t> indices) {
    if (platform::Render_Device* device = direct_x_.D3DDevice())
        device->Draw_Indexed_Primitive(D3DPT_TRIANGLELIST, vertices.data(), static_cast<int>(vertices.size()),
                                       indices.data(), static_cast<int>(indices.size()));
}

void TDevice_Mesh_Renderer::Draw_Kept_Triangles(std::span<const D3DVERTEX> vertices,
                                                std::span<const std::uint16_t> indices, std::uint64_t buffer) {
    if (platform::Render_Device* device = direct_x_.D3DDevice())
        device->Draw_Kept_Primitive(D3DPT_TRIANGLELIST, vertices.data(), static_cast<int>(vertices.size()),
                                    indices.data(), static_cast<int>(indices.size()), buffer);
}

}  // namespace vantorex
