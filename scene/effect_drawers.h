#pragma once
// The four short-lived effect objects, each a quad of its bitmap effect
// drawn in the sorted, additive pass; none of them shows while its start
// delay runs. Explosion and smoke show their current frame, camera-facing,
// in white; the ember its first frame tinted by its colour and brightness;
// the ring a flat ring in the play plane greying as it grows, with a
// camera-facing flash at its centre fading in the ring's colour. The shield
// flash shares their states.

#include "scene/object_drawer.h"

namespace vantorex {

class TEffect_Drawer : public TObject_Drawer {
public:
    bool Is_Transparent(const TSpace_Object&) const override { return true; }
};

class TExplosion_Drawer : public TEffect_Drawer {
public:
    void Draw(const TSpace_Object& object, TScene_Context& context) const override;
};

class TSmoke_Drawer : public TEffect_Drawer {
public:
    void Draw(const TSpace_Object& object, TScene_Context& context) const override;
};

class TEmber_Drawer : public TEffect_Drawer {
public:
    void Draw(const TSpace_Object& object, TScene_Context& context) const override;
};

class TRing_Explosion_Drawer : public TEffect_Drawer {
public:
    void Draw(const TSpace_Object& object, TScene_Context& context) const override;
};

// The flash on a ship's shield: a quad on the ship's sphere turned toward the
// impact, upright to the camera, in its colour; nothing while its start
// delay runs or once its ship is gone.
class TShield_Hit_Drawer : public TEffect_Drawer {
public:
    bool Is_In_View(const TSpace_Object& object, const TScene_Context& context) const override;
    void Draw(const TSpace_Object& object, TScene_Context& context) const override;
};

}  // namespace vantorex
