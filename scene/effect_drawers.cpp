/*
 * Draws the short-lived effect objects. Each drawer casts the object to its own type and returns
 * when the cast fails, the effect is not showing, or there is no device. It then hands one or two
 * TEffect_Quad records to Draw_Effect_Quad, which checks the effect, sets the effect states and
 * world, and restores the world afterwards. The shield flash instead builds its quad in world
 * coordinates and draws it through Draw_World_Quad. Colours pass through Apply_Brightness and have
 * their alpha byte forced full.
 */
#include "scene/effect_drawers.h"

#include <algorithm>

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"
#include "scene/billboard_geometry.h"
#include "scene/effect_quad.h"
#include "scene/scene_context.h"
#include "scene/scene_device.h"
#include "space/ember.h"
#include "space/explosion.h"
#include "space/ring_explosion.h"
#include "space/shield_hit.h"
#include "space/ship.h"
#include "space/smoke.h"
#include "space/space_object_list.h"

namespace vantorex {

namespace {

constexpr D3DCOLOR kWhite = 0xFFFFFFFFu;

// A camera-facing quad of the effect's own size at the position.
void Draw_Facing_Effect(std::uint16_t effect, int frame, const D3DVECTOR& position, D3DCOLOR colour,
                        double visibility_radius, TScene_Context& context) {
    // A missing effect or unloaded bitmap has already been reported once by Drawable_Effect.
    const TBitmap_Effect* definition = Drawable_Effect(effect, context);
    if (!definition) return;
    TEffect_Quad quad;
    quad.Effect = effect;
    quad.Frame = frame;
    // The billboard rotation moved to the position turns the quad's own x/y plane toward the
    // camera.
    quad.World = Billboard_At(context.Device->Billboard_Matrix(), position);
    // The quad is built from half sizes, so the effect's full width and height are halved here.
    quad.Half_Width = definition->Width / 2;
    quad.Half_Height = definition->Height / 2;
    quad.Colour = colour;
    quad.Visibility_Radius = visibility_radius;
    Draw_Effect_Quad(quad, context);
}

}  // namespace

void TExplosion_Drawer::Draw(const TSpace_Object& object, TScene_Context& context) const {
    const auto* explosion = dynamic_cast<const TExplosion*>(&object);
    if (!explosion || !explosion->Showing() || !context.Device) return;
    // The explosion's radius becomes the culling sphere. Smoke and ember pass -1, which makes
    // Draw_Effect_Quad skip the sphere test.
    Draw_Facing_Effect(explosion->Effect(), explosion->Frame(), object.Position(), kWhite, object.Radius(), context);
}

void TSmoke_Drawer::Draw(const TSpace_Object& object, TScene_Context& context) const {
    const auto* smoke = dynamic_cast<const TSmoke*>(&object);
    if (!smoke || !smoke->Showing() || !context.Device) return;
    Draw_Facing_Effect(smoke->Effect(), smoke->Frame(), object.Position(), kWhite, -1, context);
}

void TEmber_Drawer::Draw(const TSpace_Object& object, TScene_Context& context) const {
    const auto* ember = dynamic_cast<const TEmber*>(&object);
    if (!ember || !ember->Showing() || !context.Device) return;
    // The glow tints the white quad; alpha stays full so the alpha test
    // keeps the picture's own shape.
    const D3DCOLOR tint = context.Device->Apply_Brightness(ember->Glow_Colour()) | 0xFF000000u;
    // The ember always shows frame 1.
    Draw_Facing_Effect(ember->Effect(), 1, object.Position(), tint, -1, context);
}

void TRing_Explosion_Drawer::Draw(const TSpace_Object& object, TScene_Context& context) const {
    const auto* ring = dynamic_cast<const TRing_Explosion*>(&object);
    if (!ring || !ring->Showing() || !context.Device) return;
    TScene_Device& device = *context.Device;
    const D3DVECTOR& p = object.Position();

    TEffect_Quad flat;
    flat.Effect = ring->Ring_Effect();
    // An identity rotation leaves the ring in the quad's own x/y plane, moved only to the
    // position.
    flat.World = IdentityMatrix;
    flat.World.m[3][0] = p.x, flat.World.m[3][1] = p.y, flat.World.m[3][2] = p.z;
    flat.Half_Width = flat.Half_Height = object.Radius();
    // The grey is held to a byte, and the zero alpha given to RGBA_MAKE is replaced by full alpha
    // after brightness.
    const auto grey = static_cast<std::uint8_t>(std::clamp(ring->Ring_Grey(), 0, 255));
    flat.Colour = device.Apply_Brightness(RGBA_MAKE(grey, grey, grey, 0)) | 0xFF000000u;
    Draw_Effect_Quad(flat, context);

    TEffect_Quad centre;
    centre.Effect = ring->Centre_Effect();
    centre.World = Billboard_At(device.Billboard_Matrix(), p);
    // The centre flash stays 1.25 times the starting radius while the ring grows.
    centre.Half_Width = centre.Half_Height = 1.25 * ring->Start_Radius();
    // Scale_Colour holds Centre_Factor to 0..1, so the flash fades from the full ring colour to
    // black.
    centre.Colour = device.Apply_Brightness(Scale_Colour(ring->Colour(), ring->Centre_Factor())) | 0xFF000000u;
    Draw_Effect_Quad(centre, context);
}

bool TShield_Hit_Drawer::Is_In_View(const TSpace_Object& object, const TScene_Context& context) const {
    const auto* flash = dynamic_cast<const TShield_Hit*>(&object);
    // The quad is drawn under the identity world transform, so visibility is tested at the drawn
    // position in world space.
    return flash && Is_World_Sphere_Visible(flash->Drawn_Position(), object.Radius(), context);
}

void TShield_Hit_Drawer::Draw(const TSpace_Object& object, TScene_Context& context) const {
    const auto* flash = dynamic_cast<const TShield_Hit*>(&object);
    // Nothing is drawn while the start delay runs, without an effect, or without a device or
    // object list.
    if (!flash || flash->Start_Delay() > 0 || flash->Effect() == 0 || !context.Device || !context.Objects) return;
    const TSpace_Object* ship = context.Objects->Find_By_ID(flash->Ship_ID());
    // The flash is dropped once its ship is gone or the ID now names a non-ship.
    if (!ship || ship->Get_Kind() != static_cast<int>(Space_Object_Kind::Ship)) return;
    const TBitmap_Effect* effect = Drawable_Effect(flash->Effect(), context);
    if (!effect) return;
    TScene_Device& device = *context.Device;
    const D3DMATRIX billboard = device.Billboard_Matrix();
    // Row 1 of the billboard matrix is the camera's up axis.
    const D3DVECTOR up{billboard.m[1][0], billboard.m[1][1], billboard.m[1][2]};
    const D3DVECTOR& p = flash->Drawn_Position();
    const auto r = static_cast<float>(object.Radius());
    // `right` is perpendicular to both the centre-to-impact direction and camera up, so the quad
    // spanned by right and up stays upright to the camera.
    D3DVECTOR right = VectorCrossProduct(VectorSubtract(p, flash->World_Impact_Point()), up);
    // It is normalized only when nonzero, avoiding a division by zero.
    if (VectorMagnitude(right) > 0) right = VectorNormalize(right);
    const D3DCOLOR colour = device.Apply_Brightness(flash->Colour()) | 0xFF000000u;
    // Both half-axes are scaled to the flash radius, so the quad is 2r on each side around the
    // drawn position.
    const TQuad_Vertices quad = Build_World_Quad(p, VectorScale(right, r), VectorScale(up, r),
                                                 Effect_Frame_UV(*effect, flash->Frame()), colour);
    // The flash uses additive blending.
    Draw_World_Quad(effect->Texture_Handle, effect->Bitmap_Filename, quad, TEffect_Blend::Additive, context);
}

}  // namespace vantorex
