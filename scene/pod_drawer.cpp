/*
 * Draws tumbling pods in two stages. Draw renders the preset model at the pod's world matrix
 * through TMesh_Drawer::Draw_Tree, with no override surface. While Lit_Pod accepts the pod, it
 * counts as transparent and reports one sorted part per light point. Each part's light point is
 * carried into world space by the pod's transform and drawn there as a billboard effect quad.
 */
#include "scene/pod_drawer.h"

#include <string>

#include "campaign/campaign.h"
#include "foundation/d3d_math.h"
#include "meshes/xfile_frame.h"
#include "scene/billboard_geometry.h"
#include "scene/effect_quad.h"
#include "scene/mesh_drawer.h"
#include "scene/scene_context.h"
#include "scene/scene_device.h"
#include "space/tumbling_pod.h"

namespace vantorex {

namespace {

// Gives nullptr for a non-pod, for an unlit pod, and for a pod with no light points. Every
// lit-only member goes through this test, so they agree on when lights exist.
const TTumbling_Pod* Lit_Pod(const TSpace_Object& object) {
    const auto* pod = dynamic_cast<const TTumbling_Pod*>(&object);
    return pod && pod->Light_On() && !pod->Lights().empty() ? pod : nullptr;
}

}  // namespace

bool TPod_Drawer::Is_Transparent(const TSpace_Object& object) const { return Lit_Pod(object) != nullptr; }

int TPod_Drawer::Sorted_Part_Count(const TSpace_Object& object) const {
    const TTumbling_Pod* pod = Lit_Pod(object);
    return pod ? static_cast<int>(pod->Lights().size()) : 0;
}

D3DVECTOR TPod_Drawer::Light_Position(const TTumbling_Pod& pod, int part) {
    // Parts are numbered from 1: part 1 reads Lights()[0]. Callers check the range first.
    const TLight_Point& light = pod.Lights()[static_cast<std::size_t>(part - 1)];
    return pod.Transform_Point(
        D3DVECTOR{static_cast<float>(light.X), static_cast<float>(light.Y), static_cast<float>(light.Z)});
}

double TPod_Drawer::Sorted_Part_Distance(const TSpace_Object& object, int part, const TScene_Context& context) const {
    const TTumbling_Pod* pod = Lit_Pod(object);
    // An out-of-range part, or no device, gives 0 rather than reading past the list.
    if (!pod || !context.Device || part < 1 || part > Sorted_Part_Count(object)) return 0.0;
    return Distance_Between(context.Device->Camera_Eye(), Light_Position(*pod, part));
}

void TPod_Drawer::Draw(const TSpace_Object& object, TScene_Context& context) const {
    const auto* pod = dynamic_cast<const TTumbling_Pod*>(&object);
    if (!pod || !context.Device) return;
    // A missing campaign is treated like a preset that did not load. Mesh index 3, for example,
    // logs under the key "preset:3".
    TCD3DFileObject* root = context.Campaign ? context.Campaign->Presets.Get_Preset_Mesh(pod->Mesh_Index()) : nullptr;
    if (!root) {
        const std::string preset = std::to_string(pod->Mesh_Index());
        context.Report_Once("preset:" + preset, "Preset model " + preset + " is not drawn: it did not load");
        return;
    }
    TMesh_Drawer::Draw_Tree(*root, pod->World_Matrix(), kNo_Surface, context, context.Object_Ambient());
}

void TPod_Drawer::Draw_Sorted_Part(const TSpace_Object& object, int part, TScene_Context& context) const {
    const TTumbling_Pod* pod = Lit_Pod(object);
    if (!pod || !context.Device || part < 1 || part > Sorted_Part_Count(object)) return;
    const D3DVECTOR centre = Light_Position(*pod, part);
    TEffect_Quad quad;
    quad.Effect = pod->Light_Effect();
    quad.Frame = pod->Light_Frame();
    quad.World = Billboard_At(context.Device->Billboard_Matrix(), centre);
    // A light size of 8 gives half extents of 4, an 8-wide square. The cull radius of 8 covers the
    // corner distance of about 5.66.
    quad.Half_Width = quad.Half_Height = pod->Light_Size() / 2;
    quad.Visibility_Radius = pod->Light_Size();
    // The result is not used; an undrawable effect is logged on the effect-quad path.
    Draw_Effect_Quad(quad, context);
}

}  // namespace vantorex
