#pragma once
// What a mesh needs of the 3D device to draw itself. The display device
// implements it; a mesh calls it only between the device's begin and end of
// scene. Textures are named by their entry in the DirectX component's
// surface list; the device makes (and remakes, when the surface's Version
// changes) its own copy of a surface's pixels when it is bound.

#include <cstdint>
#include <span>

#include "foundation/d3d_types.h"

namespace vantorex {

class Mesh_Renderer {
public:
    virtual ~Mesh_Renderer() = default;

    // Keeps the material, the stage-0 texture, the world transform and the
    // alpha-blend enable, source and destination blend states, to be put
    // back by Restore_Mesh_State (which also turns alpha testing off).
    virtual void Save_Mesh_State() = 0;
    virtual void Restore_Mesh_State() = 0;

    virtual D3DMATRIX World_Transform() const = 0;
    virtual void Set_World_Transform(const D3DMATRIX& world) = 0;
    virtual void Set_Material(const D3DMATERIAL7& material) = 0;
    // Binds a surface of the surface list to stage 0; kNo_Surface (-1), or
    // an index that names no surface, draws untextured.
    virtual void Bind_Texture(int surface_index) = 0;

    // The states of the blended pass: alpha blending on with source alpha /
    // inverse source alpha (one / one when additive), and alpha testing
    // (greater or equal to 8) where the device supports it.
    virtual void Begin_Blended_Pass(bool additive) = 0;

    // A triangle list of lit-by-device vertices (position, normal, one
    // texture coordinate set); indices are into the whole vertex array.
    virtual void Draw_Indexed_Triangles(std::span<const D3DVERTEX> vertices,
                                        std::span<const std::uint16_t> indices) = 0;
    // The same, of vertices that stay as they are while `buffer` names them
    // (see platform::New_Vertex_Buffer_Name): the device may keep them.
    virtual void Draw_Kept_Triangles(std::span<const D3DVERTEX> vertices, std::span<const std::uint16_t> indices,
                                     std::uint64_t) {
        Draw_Indexed_Triangles(vertices, indices);
    }
};

}  // namespace vantorex
