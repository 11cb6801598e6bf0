/*
 * Implements the scene device over the display object. Each Begin_ call sets the render states one
 * kind of drawing needs through the display's setters, and transforms, textures and draws go to
 * the DirectX device, each skipped when there is no device. Callers read World() before Set_World
 * and restore it afterwards. Slot_Content lets effect quads shrink to the visible part of their
 * texture, depending on Trim_Effects.
 */
#include "scene/display_scene_device.h"

#include "engine/direct_x.h"
#include "engine/texture_list.h"
#include "foundation/d3d_math.h"
#include "foundation/machine_options.h"
#include "platform/render_device.h"
#include "shell/display_object.h"

namespace vantorex {

TDisplay_Scene_Device::TDisplay_Scene_Device(TDisplay_Object& display) : display_(display), meshes_(display) {}

void TDisplay_Scene_Device::Begin_Mesh(D3DCOLOR ambient) {
    // The mesh pass starts from the display's default states, so states left by effect or line
    // passes do not carry over.
    display_.Restore_Default_Render_States();
    display_.Set_Ambient(ambient);
}

void TDisplay_Scene_Device::Begin_Effect(bool lighting, TEffect_Blend blend) {
    display_.Set_Lighting(lighting);
    display_.Set_ZWrite_Enable(false);
    display_.Set_Texture_Perspective(false);
    display_.Set_Alpha_Blend_Enable(true);
    // Additive gives one/one, Cloud gives source colour/inverse source colour, and any other blend
    // gives source colour/one. Z writes stay off so overlapping transparent quads do not hide each
    // other, and the alpha test at 8 or above drops near-empty texels.
    display_.Set_Src_Blend(blend == TEffect_Blend::Additive ? D3DBLEND_ONE : D3DBLEND_SRCCOLOR);
    display_.Set_Dest_Blend(blend == TEffect_Blend::Cloud ? D3DBLEND_INVSRCCOLOR : D3DBLEND_ONE);
    display_.Set_Alpha_Test_Enable(true);
    display_.Set_Alpha_Ref(8);
    display_.Set_Alpha_Func(D3DCMP_GREATEREQUAL);
}

void TDisplay_Scene_Device::Begin_Lines() {
    display_.Set_Lighting(false);
    display_.Set_ZWrite_Enable(true);
    display_.Set_Alpha_Test_Enable(false);
    display_.Set_Alpha_Blend_Enable(false);
    // Lines are drawn untextured.
    if (platform::Render_Device* device = display_.DirectX->D3DDevice()) device->Set_Texture(0, nullptr);
}

D3DMATRIX TDisplay_Scene_Device::World() const {
    // Identity is returned when there is no device.
    D3DMATRIX world = IdentityMatrix;
    if (platform::Render_Device* device = display_.DirectX->D3DDevice())
        device->Get_Transform(D3DTRANSFORMSTATE_WORLD, world);
    return world;
}

void TDisplay_Scene_Device::Set_World(const D3DMATRIX& world) {
    if (platform::Render_Device* device = display_.DirectX->D3DDevice()) {
        D3DMATRIX copy = world;
        device->Set_Transform(D3DTRANSFORMSTATE_WORLD, copy);
    }
}

void TDisplay_Scene_Device::Bind_Slot(int slot) {
    platform::Render_Device* device = display_.DirectX->D3DDevice();
    if (!device) return;
    TTexture_List* textures = display_.Texture_List();
    // A slot of 0 or less, or a missing texture list, unbinds the texture.
    device->Set_Texture(0, textures && slot > 0 ? textures->Get_Slot_Texture(slot) : nullptr);
}

bool TDisplay_Scene_Device::Slot_Loaded(int slot) const {
    TTexture_List* textures = display_.Texture_List();
    return textures && slot > 0 && textures->Get_Slot_Texture(slot) != nullptr;
}

void TDisplay_Scene_Device::Draw_Quad(const TQuad_Vertices& quad) {
    if (platform::Render_Device* device = display_.DirectX->D3DDevice())
        device->Draw_Indexed_Primitive(D3DPT_TRIANGLELIST, quad.data(), 4, kQuad_Indices.data(),
                                       static_cast<int>(kQuad_Indices.size()));
}

std::optional<TQuad_UV> TDisplay_Scene_Device::Slot_Content(int slot, const TQuad_UV& uv) const {
    TTexture_List* textures = display_.Texture_List();
    // With trimming off or no texture list, the base device's answer is used.
    if (!Trim_Effects || !textures) return TScene_Device::Slot_Content(slot, uv);
    const std::optional<Texture_Area> found = textures->Get_Slot_Content(slot, Texture_Area{uv.U0, uv.V0, uv.U1, uv.V1});
    // Nullopt means nothing of the rectangle shows, so the caller draws nothing.
    if (!found) return std::nullopt;
    return TQuad_UV{found->U0, found->V0, found->U1, found->V1};
}

void TDisplay_Scene_Device::Draw_Lines(std::span<const D3DLVERTEX> vertices) {
    if (platform::Render_Device* device = display_.DirectX->D3DDevice())
        if (vertices.size() >= 2)
            device->Draw_Primitive(D3DPT_LINELIST, vertices.data(), static_cast<int>(vertices.size()));
}

D3DVECTOR TDisplay_Scene_Device::Camera_Eye() const { return display_.Camera_Eye; }
D3DMATRIX TDisplay_Scene_Device::Billboard_Matrix() const { return display_.Billboard_Matrix; }

bool TDisplay_Scene_Device::Is_Sphere_Visible(const D3DVECTOR& centre, double radius) const {
    return display_.Is_Sphere_Visible(centre, static_cast<float>(radius));
}

bool TDisplay_Scene_Device::Is_World_Sphere_Visible(const D3DVECTOR& centre, double radius) const {
    const platform::Render_Device* device = display_.DirectX->D3DDevice();
    // Without a device the sphere counts as not visible.
    if (!device) return false;
    D3DMATRIX view, projection, all;
    device->Get_Transform(D3DTRANSFORMSTATE_VIEW, view);
    device->Get_Transform(D3DTRANSFORMSTATE_PROJECTION, projection);
    MatrixMultiply(projection, view, all);  // view x projection
    // Unlike Is_Sphere_Visible, this tests a world-space centre against view and projection alone.
    // The sphere is visible unless the returned status has the all-outside-one-plane flag set.
    return (platform::Sphere_Visibility(all, centre, static_cast<float>(radius)) & D3DSTATUS_CLIPINTERSECTIONALL) == 0;
}

bool TDisplay_Scene_Device::System_Map_Open() const { return display_.System_Map_Open; }

D3DCOLOR TDisplay_Scene_Device::Apply_Brightness(D3DCOLOR colour) const {
    // Without machine options the colour is unchanged.
    return Machine_Options ? Machine_Options->Apply_Brightness(colour) : colour;
}

}  // namespace vantorex
