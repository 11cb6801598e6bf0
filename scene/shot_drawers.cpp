/*
 * Draws weapons in flight through the drawer interface: each drawer casts the object it is handed
 * to the shot type it expects and draws nothing when the cast fails. Every `Draw` first goes
 * through `Flying_Shot`, or for beams its own checks, and then `Drawable_Effect`, so an object
 * missing its device, its effect or its life leaves the frame untouched. Bolts and directed
 * torpedoes share the strip path and differ only in the direction they supply, while torpedoes and
 * beam flares go through `TEffect_Quad` billboards.
 */
#include "scene/shot_drawers.h"

#include <algorithm>
#include <cmath>

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"
#include "scene/billboard_geometry.h"
#include "scene/effect_quad.h"
#include "scene/scene_context.h"
#include "scene/scene_device.h"
#include "space/beam.h"
#include "space/bolt.h"
#include "space/directed_torpedo.h"
#include "space/torpedo.h"

namespace vantorex {

namespace {

constexpr D3DCOLOR kWhite = 0xFFFFFFFFu;

// The shot only when it is a projectile, not yet spent, and the context has a device to draw with;
// every later step dereferences `context.Device` without checking it again.
const TProjectile* Flying_Shot(const TSpace_Object& object, const TScene_Context& context) {
    const auto* shot = dynamic_cast<const TProjectile*>(&object);
    return shot && !shot->Spent() && context.Device ? shot : nullptr;
}

}  // namespace

void TStrip_Shot_Drawer::Draw(const TSpace_Object& object, TScene_Context& context) const {
    const TProjectile* shot = Flying_Shot(object, context);
    if (!shot) return;
    const TBitmap_Effect* effect = Drawable_Effect(shot->Display_Effect(), context);
    if (!effect) return;
    // A zero direction is left as it is rather than normalised, which would divide by zero; both
    // strip ends then fall on the shot's position.
    D3DVECTOR along = Direction(*shot);
    if (VectorMagnitude(along) > 0) along = VectorNormalize(along);
    // Half the effect's width each way: a width of 32 puts the ends 16 units behind and 16 ahead
    // of the shot.
    along = VectorScale(along, static_cast<float>(effect->Width / 2));
    const D3DVECTOR& p = object.Position();
    const TQuad_Vertices strip = Build_Strip(VectorSubtract(p, along), VectorAdd(p, along), effect->Height,
                                             context.Device->Camera_Eye(), kWhite, kWhite,
                                             Effect_Frame_UV(*effect, shot->Frame()));
    Draw_World_Quad(effect->Texture_Handle, effect->Bitmap_Filename, strip, TEffect_Blend::Additive, context);
}

D3DVECTOR TBolt_Drawer::Direction(const TProjectile& shot) const {
    const auto* bolt = dynamic_cast<const TBolt*>(&shot);
    // Anything that is not a bolt gets the zero vector, so its strip collapses onto the shot's
    // position.
    return bolt ? bolt->Direction() : D3DVECTOR{};
}

D3DVECTOR TDirected_Torpedo_Drawer::Direction(const TProjectile& shot) const {
    const double h = shot.Get_Heading();
    // A heading of 0 gives (0, 1, 0), and a heading of π/2 gives (-1, 0, 0).
    return D3DVECTOR{static_cast<float>(-std::sin(h)), static_cast<float>(std::cos(h)), 0};
}

void TTorpedo_Drawer::Draw(const TSpace_Object& object, TScene_Context& context) const {
    const TProjectile* shot = Flying_Shot(object, context);
    if (!shot) return;
    const TBitmap_Effect* effect = Drawable_Effect(shot->Display_Effect(), context);
    if (!effect) return;
    TEffect_Quad quad;
    quad.Effect = shot->Display_Effect();
    quad.Frame = shot->Frame();
    // The device's billboard matrix moved to the shot's position, so the sprite turns to face the
    // camera.
    quad.World = Billboard_At(context.Device->Billboard_Matrix(), object.Position());
    quad.Half_Width = effect->Width / 2;
    quad.Half_Height = effect->Height / 2;
    Draw_Effect_Quad(quad, context);
}

bool TBeam_Drawer::Is_In_View(const TSpace_Object& object, const TScene_Context& context) const {
    const auto* beam = dynamic_cast<const TBeam*>(&object);
    if (!beam || beam->Finished()) return false;
    // Checking the middle and both ends lets a long beam stay drawn while only one end is on
    // screen.
    for (const D3DVECTOR* point : {&beam->Midpoint(), &beam->Start(), &beam->End()})
        if (Is_World_Sphere_Visible(*point, object.Radius(), context)) return true;
    return false;
}

double TBeam_Drawer::Distance_To_Camera(const TSpace_Object& object, const TScene_Context& context) const {
    const auto* beam = dynamic_cast<const TBeam*>(&object);
    if (!beam || !context.Device) return TObject_Drawer::Distance_To_Camera(object, context);
    const D3DVECTOR eye = context.Device->Camera_Eye();
    // Only a starting value: the loop always replaces it with the nearest of the three points.
    double nearest = 99999999.0;
    for (const D3DVECTOR* point : {&beam->Midpoint(), &beam->Start(), &beam->End()})
        nearest = std::min(nearest, Distance_Between(eye, *point));
    return nearest;
}

void TBeam_Drawer::Draw(const TSpace_Object& object, TScene_Context& context) const {
    const auto* beam = dynamic_cast<const TBeam*>(&object);
    // Unlike other shots, a beam also needs its shooter present, since its strip starts at the
    // mount.
    if (!beam || !beam->Shooter_Present() || beam->Finished() || !context.Device) return;
    TScene_Device& device = *context.Device;
    if (const TBitmap_Effect* effect = Drawable_Effect(beam->Display_Effect(), context)) {
        // The side reaches the beam's radius either way from the line.
        const TQuad_Vertices strip = Build_Strip(beam->Start(), beam->End(), 2 * object.Radius(), device.Camera_Eye(),
                                                 kWhite, kWhite, Effect_Frame_UV(*effect, beam->Frame()));
        Draw_World_Quad(effect->Texture_Handle, effect->Bitmap_Filename, strip, TEffect_Blend::Additive, context);
    }
    // The flare is independent of the strip: it still draws when the beam's own effect could not
    // be drawn.
    if (!beam->Flare_Shown()) return;
    const TBitmap_Effect* flare = Drawable_Effect(beam->Flare_Effect(), context);
    if (!flare) return;
    TEffect_Quad quad;
    quad.Effect = beam->Flare_Effect();
    quad.Frame = beam->Flare_Frame();
    quad.World = Billboard_At(device.Billboard_Matrix(), beam->Start());
    quad.Half_Width = flare->Width / 2;
    quad.Half_Height = flare->Height / 2;
    // The beam's colour after the device's brightness, with the alpha byte forced full whatever
    // the colour carried.
    quad.Colour = device.Apply_Brightness(beam->Beam_Colour()) | 0xFF000000u;
    quad.Visibility_Radius = beam->Flare_Radius();
    Draw_Effect_Quad(quad, context);
}

}  // namespace vantorex
