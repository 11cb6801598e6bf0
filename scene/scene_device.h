#pragma once
// What the drawers need of the 3D device. The display implements it over the
// DirectX component and its render-state cache; tests record the calls. A
// drawer only calls it between the device's begin and end of scene.

#include <algorithm>
#include <optional>
#include <span>

#include "foundation/d3d_types.h"
#include "scene/billboard_geometry.h"

namespace vantorex {

class Mesh_Renderer;

// How an effect's picture mixes with what is behind it: added (bolts,
// explosions, glows of engines and lights), added by its own colour (a
// star's glow), or laid over by its own colour (nebula clouds).
enum class TEffect_Blend { Additive, Glow, Cloud };

class TScene_Device {
public:
    virtual ~TScene_Device() = default;

    virtual Mesh_Renderer& Meshes() = 0;
    // The lit, opaque, depth-writing states meshes are drawn in, with the
    // ambient light given (already brightened).
    virtual void Begin_Mesh(D3DCOLOR ambient) = 0;
    // The states of the effect billboards: z-write off, alpha blending as
    // asked (one / one, source colour / one, source colour / inverse source
    // colour), alpha test from 8, lighting as asked.
    virtual void Begin_Effect(bool lighting, TEffect_Blend blend) = 0;
    // The plain states of lines (map markers): unlit, untextured, opaque.
    virtual void Begin_Lines() = 0;

    virtual D3DMATRIX World() const = 0;
    virtual void Set_World(const D3DMATRIX& world) = 0;
    // A texture-list slot on stage 0; 0 (or a slot without a picture)
    // draws untextured.
    virtual void Bind_Slot(int slot) = 0;
    // Whether the slot holds a loaded picture.
    virtual bool Slot_Loaded(int slot) const = 0;
    virtual void Draw_Quad(const TQuad_Vertices& quad) = 0;
    // The part of the texture rectangle of the slot's picture outside which
    // the picture is black (so an effect quad drawn there adds nothing),
    // upright; none when all of it is black. The whole rectangle unless the
    // device knows better.
    virtual std::optional<TQuad_UV> Slot_Content(int slot, const TQuad_UV& uv) const {
        (void)slot;
        return TQuad_UV{std::min(uv.U0, uv.U1), std::min(uv.V0, uv.V1), std::max(uv.U0, uv.U1),
                        std::max(uv.V0, uv.V1)};
    }
    // A line list: vertices two by two.
    virtual void Draw_Lines(std::span<const D3DLVERTEX> vertices) = 0;

    // ---- The camera
    virtual D3DVECTOR Camera_Eye() const = 0;
    virtual D3DMATRIX Billboard_Matrix() const = 0;
    // Some of the sphere (centre in the current world transform's space)
    // lies in the view.
    virtual bool Is_Sphere_Visible(const D3DVECTOR& centre, double radius) const = 0;
    // The same test with the centre in world space, reading the camera only:
    // the culling of whole objects changes nothing on the device.
    virtual bool Is_World_Sphere_Visible(const D3DVECTOR& centre, double radius) const = 0;
    virtual bool System_Map_Open() const = 0;
    // The machine's brightness setting applied to a colour.
    virtual D3DCOLOR Apply_Brightness(D3DCOLOR colour) const = 0;
};

}  // namespace vantorex
