#include "scene/effect_quad.h"

#include <algorithm>
#include <string>

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"
#include "scene/billboard_geometry.h"
#include "scene/scene_context.h"
#include "scene/scene_device.h"
#include "space/effect_support.h"

namespace vantorex {

namespace {

// Every effect blend (one / one, source colour / one, source colour /
// inverse source colour) leaves the screen as it was where the texture is
// black, so the quad is cut to the picture's non-black part: the same
// pixels, far fewer of them filled. False when nothing of it would show.
bool Trim_To_Content(TQuad_Vertices& quad, int slot, const TQuad_UV& uv, const TScene_Device& device) {
    const std::optional<TQuad_UV> content = device.Slot_Content(slot, uv);
    return content && Trim_Quad(quad, *content);
}

}  // namespace

const TBitmap_Effect* Drawable_Effect(std::uint16_t effect, TScene_Context& context) {
    if (effect == 0) return nullptr;  // no effect chosen: nothing to say
    const TBitmap_Effect* definition = Showable_Effect(effect);
    if (!definition) {
        context.Report_Once("effect:" + std::to_string(effect),
                            "Bitmap effect " + std::to_string(effect) + " is not drawn: it is not loaded");
        return nullptr;
    }
    if (!context.Device || !context.Device->Slot_Loaded(definition->Texture_Handle)) {
        context.Report_Once("effect bitmap:" + definition->Bitmap_Filename,
                            "Bitmap effect " + definition->Effect_Name + " is not drawn: its bitmap " +
                                definition->Bitmap_Filename + " is not loaded");
        return nullptr;
    }
    return definition;
}

bool Draw_Effect_Quad(const TEffect_Quad& quad, TScene_Context& context) {
    const TBitmap_Effect* effect = Drawable_Effect(quad.Effect, context);
    if (!effect) return false;
    TScene_Device& device = *context.Device;
    const D3DMATRIX saved = device.World();
    device.Begin_Effect(quad.Lighting, quad.Blend);
    device.Set_World(quad.World);
    bool drawn = false;
    if (quad.Visibility_Radius < 0 || device.Is_Sphere_Visible(D3DVECTOR{}, quad.Visibility_Radius)) {
        const TQuad_UV uv = Effect_Frame_UV(*effect, quad.Frame);
        TQuad_Vertices vertices = Build_Billboard_Quad(quad.Half_Width, quad.Half_Height, uv, quad.Colour);
        if (Trim_To_Content(vertices, effect->Texture_Handle, uv, device)) {
            device.Bind_Slot(effect->Texture_Handle);
            device.Draw_Quad(vertices);
        }
        drawn = true;
    }
    device.Set_World(saved);
    return drawn;
}

bool Drawable_Slot(int slot, const std::string& picture_name, TScene_Context& context) {
    if (context.Device && context.Device->Slot_Loaded(slot)) return true;
    const std::string name = picture_name.empty() ? "slot " + std::to_string(slot) : picture_name;
    context.Report_Once("picture:" + name, "Picture " + name + " is not drawn: it is not loaded");
    return false;
}

bool Draw_World_Quad(int slot, const std::string& picture_name, const TQuad_Vertices& quad, TEffect_Blend blend,
                     TScene_Context& context) {
    return Draw_Slot_Quad(slot, picture_name, quad, IdentityMatrix, blend, context);
}

bool Draw_Slot_Quad(int slot, const std::string& picture_name, const TQuad_Vertices& quad, const D3DMATRIX& world,
                    TEffect_Blend blend, TScene_Context& context) {
    if (!Drawable_Slot(slot, picture_name, context)) return false;
    TScene_Device& device = *context.Device;
    const D3DMATRIX saved = device.World();
    device.Begin_Effect(false, blend);
    device.Set_World(world);
    TQuad_Vertices vertices = quad;
    // Every texel the quad can sample lies in the box of its corners'
    // texture coordinates, whatever their layout.
    TQuad_UV uv{quad[0].tu, quad[0].tv, quad[0].tu, quad[0].tv};
    for (const D3DLVERTEX& corner : quad) {
        uv.U0 = std::min(uv.U0, corner.tu), uv.U1 = std::max(uv.U1, corner.tu);
        uv.V0 = std::min(uv.V0, corner.tv), uv.V1 = std::max(uv.V1, corner.tv);
    }
    if (Trim_To_Content(vertices, slot, uv, device)) {
        device.Bind_Slot(slot);
        device.Draw_Quad(vertices);
    }
    device.Set_World(saved);
    return true;
}

}  // namespace vantorex
