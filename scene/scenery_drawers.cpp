/*
 * Draws stars, nebulae and warp points. Each method casts the generic object to its own type, and
 * it draws nothing or returns 0 when the cast fails, the device is missing or a part number lies
 * outside 1 to the part count. The whole object and its sorted parts are drawn separately. Parts
 * are ranked by their distance from the camera eye, and each cloud and warp square is culled again
 * against its own sphere. Glows, clouds and warp squares all face the camera through the device's
 * billboard matrix.
 */
#include "scene/scenery_drawers.h"

#include <algorithm>
#include <cmath>

#include "foundation/d3d_math.h"
#include "scene/billboard_geometry.h"
#include "scene/effect_quad.h"
#include "scene/scene_context.h"
#include "scene/scene_device.h"
#include "space/nebulae.h"
#include "space/star.h"
#include "space/warp_point.h"

namespace vantorex {

namespace {

// Warp squares are drawn untinted.
constexpr D3DCOLOR kWhite = 0xFFFFFFFFu;
// Half the side of a warp point's centre and sprite squares.
constexpr double kWarp_Quad_Half = 5.0;

// Rows 0 and 1 of the billboard matrix serve as the two edge directions of a cloud's square.
D3DVECTOR Row(const D3DMATRIX& m, int r) { return D3DVECTOR{m.m[r][0], m.m[r][1], m.m[r][2]}; }

}  // namespace

// ---- Star

bool TStar_Drawer::Is_In_View(const TSpace_Object& object, const TScene_Context& context) const {
    const auto* star = dynamic_cast<const TStar*>(&object);
    // The glow counts only when the star has a glow effect. Example: radius 10 with glow size 30
    // tests a 30-unit sphere; with no effect it tests 10.
    const double glow = star && star->Glow_Effect() != 0 ? star->Glow_Size() : 0.0;
    return Is_World_Sphere_Visible(object.Position(), std::max(object.Radius(), glow), context);
}

double TStar_Drawer::Sorted_Part_Distance(const TSpace_Object& object, int, const TScene_Context& context) const {
    // The single glow part ranks at the star's own centre distance.
    return TObject_Drawer::Distance_To_Camera(object, context);
}

void TStar_Drawer::Draw(const TSpace_Object& object, TScene_Context& context) const {
    const auto* star = dynamic_cast<const TStar*>(&object);
    if (!star || !context.Device) return;
    // The model is lit with 0.8 grey after the device's brightness is applied.
    Draw_Mesh(*star, context, context.Device->Apply_Brightness(D3DRGB(0.8f, 0.8f, 0.8f)));
}

void TStar_Drawer::Draw_Sorted_Part(const TSpace_Object& object, int, TScene_Context& context) const {
    const auto* star = dynamic_cast<const TStar*>(&object);
    if (!star || !context.Device || star->Glow_Effect() == 0) return;
    TEffect_Quad glow;
    glow.Effect = star->Glow_Effect();
    glow.World = Billboard_At(context.Device->Billboard_Matrix(), object.Position());
    glow.Half_Width = glow.Half_Height = star->Glow_Size();
    // The alpha byte is forced to full whatever the brightness step leaves in it; how the glow
    // mixes is left to the glow blend.
    glow.Colour = context.Device->Apply_Brightness(star->Star_Glow_Colour()) | 0xFF000000u;
    glow.Blend = TEffect_Blend::Glow;
    Draw_Effect_Quad(glow, context);
}

// ---- Nebula

bool TNebula_Drawer::Is_In_View(const TSpace_Object& object, const TScene_Context& context) const {
    const auto* nebula = dynamic_cast<const TNebulae*>(&object);
    // A nebula without clouds is never in view, since it draws nothing as a whole.
    if (!nebula || nebula->Cloud_Count() == 0) return false;
    // The absolute value makes a negative orbit height reach as far as a positive one. Example:
    // radius 100, height -20, cloud size 15 gives 100 + 50 + 15 = 165.
    const double reach = object.Radius() + 2.5 * std::abs(nebula->Orbit_Height()) + nebula->Cloud_Size();
    return Is_World_Sphere_Visible(object.Position(), reach, context);
}

int TNebula_Drawer::Sorted_Part_Count(const TSpace_Object& object) const {
    const auto* nebula = dynamic_cast<const TNebulae*>(&object);
    return nebula ? nebula->Cloud_Count() : 0;
}

double TNebula_Drawer::Sorted_Part_Distance(const TSpace_Object& object, int part,
                                            const TScene_Context& context) const {
    const auto* nebula = dynamic_cast<const TNebulae*>(&object);
    // Part numbers are 1-based, so part 1 is the first cloud.
    if (!nebula || !context.Device || part < 1 || part > nebula->Cloud_Count()) return 0.0;
    return Distance_Between(context.Device->Camera_Eye(),
                            nebula->Clouds()[static_cast<std::size_t>(part - 1)].Position);
}

void TNebula_Drawer::Draw_Sorted_Part(const TSpace_Object& object, int part, TScene_Context& context) const {
    const auto* nebula = dynamic_cast<const TNebulae*>(&object);
    if (!nebula || !context.Device || part < 1 || part > nebula->Cloud_Count()) return;
    const TNebula_Cloud& cloud = nebula->Clouds()[static_cast<std::size_t>(part - 1)];
    // Each cloud is culled by itself, since the nebula's sphere covers all of them together.
    if (!Is_World_Sphere_Visible(cloud.Position, cloud.Size, context)) return;
    const D3DMATRIX billboard = context.Device->Billboard_Matrix();
    const auto size = static_cast<float>(cloud.Size);
    // The pulse scale becomes a grey level: 0.5 gives trunc(127.5) = 127, and scales below 0 or
    // above 1 clamp to 0 and 255.
    const auto grey = static_cast<std::uint8_t>(std::clamp(std::trunc(255 * cloud.Scale), 0.0, 255.0));
    const D3DCOLOR colour = context.Device->Apply_Brightness(RGBA_MAKE(grey, grey, grey, 0)) | 0xFF000000u;
    // The edges are the billboard's first two rows scaled by the cloud size, so the square always
    // faces the camera.
    const TQuad_Vertices quad = Build_World_Quad(cloud.Position, VectorScale(Row(billboard, 0), size),
                                                 VectorScale(Row(billboard, 1), size), Atlas_Cell_UV(cloud.Variant),
                                                 colour);
    Draw_World_Quad(nebula->Texture_Slot(), nebula->Cloud_Texture_Name(), quad, TEffect_Blend::Cloud, context);
}

// ---- Warp point

namespace {

void Draw_Warp_Square(const D3DVECTOR& position, int cell, int slot, const std::string& picture,
                      TScene_Context& context) {
    // Callers have already checked for a device. The centre and every sprite share this path:
    // cull, then add one camera-facing square with the given atlas cell.
    if (!Is_World_Sphere_Visible(position, kWarp_Quad_Half, context)) return;
    const TQuad_Vertices quad = Build_Billboard_Quad(kWarp_Quad_Half, kWarp_Quad_Half, Atlas_Cell_UV(cell), kWhite);
    Draw_Slot_Quad(slot, picture, quad, Billboard_At(context.Device->Billboard_Matrix(), position),
                   TEffect_Blend::Additive, context);
}

}  // namespace

bool TWarp_Point_Drawer::Is_In_View(const TSpace_Object& object, const TScene_Context& context) const {
    // The radius is padded by the square's half size so the centre square's edges still count.
    return Is_World_Sphere_Visible(object.Position(), object.Radius() + kWarp_Quad_Half, context);
}

int TWarp_Point_Drawer::Sorted_Part_Count(const TSpace_Object& object) const {
    const auto* warp = dynamic_cast<const TWarp_Point*>(&object);
    return warp ? warp->Sprite_Count() : 0;
}

double TWarp_Point_Drawer::Sorted_Part_Distance(const TSpace_Object& object, int part,
                                                const TScene_Context& context) const {
    const auto* warp = dynamic_cast<const TWarp_Point*>(&object);
    if (!warp || !context.Device || part < 1 || part > warp->Sprite_Count()) return 0.0;
    return Distance_Between(context.Device->Camera_Eye(), warp->Sprites()[static_cast<std::size_t>(part - 1)].Position);
}

void TWarp_Point_Drawer::Draw(const TSpace_Object& object, TScene_Context& context) const {
    const auto* warp = dynamic_cast<const TWarp_Point*>(&object);
    if (!warp || !context.Device) return;
    // The centre's atlas cell is the warp point's current frame, on the centre texture.
    Draw_Warp_Square(object.Position(), warp->Frame(), warp->Center_Texture_Slot(), warp->Center_Texture_Name(),
                     context);
}

void TWarp_Point_Drawer::Draw_Sorted_Part(const TSpace_Object& object, int part, TScene_Context& context) const {
    const auto* warp = dynamic_cast<const TWarp_Point*>(&object);
    if (!warp || !context.Device || part < 1 || part > warp->Sprite_Count()) return;
    const TWarp_Sprite& sprite = warp->Sprites()[static_cast<std::size_t>(part - 1)];
    // Each sprite uses its own variant as the atlas cell, on the cloud texture.
    Draw_Warp_Square(sprite.Position, sprite.Variant, warp->Cloud_Texture_Slot(), warp->Cloud_Texture_Name(), context);
}

}  // namespace vantorex
