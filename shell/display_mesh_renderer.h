#pragma once
// The mesh renderer of the 3D pass: meshes draw on the DirectX component's
// device, and the blend and alpha-test states of their blended pass go
// through the display object's render-state cache, so that the cache keeps
// describing the device after every mesh.

#include "engine/device_mesh_renderer.h"

namespace vantorex {

class TDisplay_Object;

class TDisplay_Mesh_Renderer : public Mesh_Renderer {
public:
    explicit TDisplay_Mesh_Renderer(TDisplay_Object& display);

    void Save_Mesh_State() override;
    void Restore_Mesh_State() override;
    D3DMATRIX World_Transform() const override { return device_.World_Transform(); }
    void Set_World_Transform(const D3DMATRIX& world) override { device_.Set_World_Transform(world); }
    void Set_Material(const D3DMATERIAL7& material) override { device_.Set_Material(material); }
    void Bind_Texture(int surface_index) override { device_.Bind_Texture(surface_index); }
    void Begin_Blended_Pass(bool additive) override;
    void Draw_Indexed_Triangles(std::span<const D3DVERTEX> vertices, std::span<const std::uint16_t> indices) override {
        device_.Draw_Indexed_Triangles(vertices, indices);
    }
    void Draw_Kept_Triangles(std::span<const D3DVERTEX> vertices, std::span<const std::uint16_t> indices,
                             std::uint64_t buffer) override {
        device_.Draw_Kept_Triangles(vertices, indices, buffer);
    }

private:
    TDisplay_Object& display_;
    TDevice_Mesh_Renderer device_;
    struct Saved {
        D3DMATERIAL7 Material{};
        const platform::Pixel_Surface* Texture = nullptr;
        D3DMATRIX World{};
        bool Blend = false;
        std::uint32_t Source = 0, Destination = 0;
    } saved_;
};

}  // namespace vantorex
