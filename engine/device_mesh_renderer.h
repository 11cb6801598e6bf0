#pragma once
// The 3D device as meshes see it: their states, textures by surface-list
// entry, the blended pass and indexed triangle lists, all on the DirectX
// component's device.

#include "engine/mesh_renderer.h"
#include "platform/d3d_device_types.h"

namespace vantorex {

class TWDirectX;
namespace platform {
class Pixel_Surface;
}

class TDevice_Mesh_Renderer : public Mesh_Renderer {
public:
    // Draws on the component's device while it is started; nothing without one.
    explicit TDevice_Mesh_Renderer(TWDirectX& direct_x) : direct_x_(direct_x) {}

    void Save_Mesh_State() override;
    void Restore_Mesh_State() override;
    D3DMATRIX World_Transform() const override;
    void Set_World_Transform(const D3DMATRIX& world) override;
    void Set_Material(const D3DMATERIAL7& material) override;
    void Bind_Texture(int surface_index) override;
    void Begin_Blended_Pass(bool additive) override;
    void Draw_Indexed_Triangles(std::span<const D3DVERTEX> vertices, std::span<const std::uint16_t> indices) override;
    void Draw_Kept_Triangles(std::span<const D3DVERTEX> vertices, std::span<const std::uint16_t> indices,
                             std::uint64_t buffer) override;

private:
    TWDirectX& direct_x_;
    struct Saved {
        D3DMATERIAL7 Material{};
        const platform::Pixel_Surface* Texture = nullptr;
        D3DMATRIX World{};
        std::uint32_t Blend = 0, Source = 0, Destination = 0;
    } saved_;
};

}  // namespace vantorex
