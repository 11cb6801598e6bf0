#pragma once
// The scene device of the game's display: the DirectX component's device,
// with every render state going through the display object's cache so the
// cache keeps describing the device after each drawer.

#include "scene/scene_device.h"
#include "shell/display_mesh_renderer.h"

namespace vantorex {

class TDisplay_Object;

class TDisplay_Scene_Device : public TScene_Device {
public:
    explicit TDisplay_Scene_Device(TDisplay_Object& display);

    Mesh_Renderer& Meshes() override { return meshes_; }
    void Begin_Mesh(D3DCOLOR ambient) override;
    void Begin_Effect(bool lighting, TEffect_Blend blend) override;
    void Begin_Lines() override;
    D3DMATRIX World() const override;
    void Set_World(const D3DMATRIX& world) override;
    void Bind_Slot(int slot) override;
    bool Slot_Loaded(int slot) const override;
    void Draw_Quad(const TQuad_Vertices& quad) override;
    std::optional<TQuad_UV> Slot_Content(int slot, const TQuad_UV& uv) const override;
    void Draw_Lines(std::span<const D3DLVERTEX> vertices) override;
    D3DVECTOR Camera_Eye() const override;
    D3DMATRIX Billboard_Matrix() const override;
    bool Is_Sphere_Visible(const D3DVECTOR& centre, double radius) const override;
    bool Is_World_Sphere_Visible(const D3DVECTOR& centre, double radius) const override;
    bool System_Map_Open() const override;
    D3DCOLOR Apply_Brightness(D3DCOLOR colour) const override;

    // Whether effect quads are cut to their pictures' non-black part (on
    // unless a test compares with the whole quads).
    bool Trim_Effects = true;

private:
    TDisplay_Object& display_;
    TDisplay_Mesh_Renderer meshes_;
};

}  // namespace vantorex
