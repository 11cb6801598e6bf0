/*
 * Meshes draw on the DirectX device, while their blend and alpha states go through the display
 * object's cached setters. Save_Mesh_State records the device's material, stage-0 texture and
 * world transform, along with the cache's blend flag and factors. Restore_Mesh_State puts them
 * back, so each restore needs a save before it; otherwise the zeroed defaults of saved_ are
 * applied. Both skip the device part when there is no device.
 */
#include "shell/display_mesh_renderer.h"

#include "engine/direct_x.h"
#include "shell/display_object.h"

namespace vantorex {

TDisplay_Mesh_Renderer::TDisplay_Mesh_Renderer(TDisplay_Object& display)
    : display_(display), device_(*display.DirectX) {}

void TDisplay_Mesh_Renderer::Save_Mesh_State() {
    if (platform::Render_Device* device = display_.DirectX->D3DDevice()) {
        saved_.Material = device->Get_Material();
        saved_.Texture = device->Get_Texture(0);
        device->Get_Transform(D3DTRANSFORMSTATE_WORLD, saved_.World);
    }
    const TRender_State_Cache& cache = display_.Render_State_Cache();
    saved_.Blend = cache.Alpha_Blend_Enable;
    saved_.Source = cache.Src_Blend;
    saved_.Destination = cache.Dest_Blend;
}

void TDisplay_Mesh_Renderer::Restore_Mesh_State() {
    if (platform::Render_Device* device = display_.DirectX->D3DDevice()) {
        device->Set_Material(saved_.Material);
        device->Set_Texture(0, saved_.Texture);
        device->Set_Transform(D3DTRANSFORMSTATE_WORLD, saved_.World);
    }
    display_.Set_Alpha_Blend_Enable(saved_.Blend);
    display_.Set_Src_Blend(saved_.Source);
    display_.Set_Dest_Blend(saved_.Destination);
    // Alpha testing is not saved: a restore always leaves it off, whatever it was before.
    display_.Set_Alpha_Test_Enable(false);
}

void TDisplay_Mesh_Renderer::Begin_Blended_Pass(bool additive) {
    display_.Set_Alpha_Blend_Enable(true);
    display_.Set_Src_Blend(additive ? D3DBLEND_ONE : D3DBLEND_SRCALPHA);
    display_.Set_Dest_Blend(additive ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
    display_.Set_Alpha_Test_Enable(true);  // stays off on a device without it
    display_.Set_Alpha_Ref(8);
    display_.Set_Alpha_Func(D3DCMP_GREATEREQUAL);
}

}  // namespace vantorex
