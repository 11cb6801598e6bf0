#pragma once
// The weapons in flight, all in the sorted, additive pass: a bolt and a
// directed torpedo are strips along their flight turned to face the eye, a
// torpedo a camera-facing sprite, each showing its effect's current frame in
// white; a beam a strip from its mount to its end, with the firing flare at
// the mount tinted by the beam's colour. A shot already spent, or a beam
// finished or without its shooter, shows nothing.

#include "foundation/d3d_types.h"
#include "scene/object_drawer.h"

namespace vantorex {

class TProjectile;

class TShot_Drawer : public TObject_Drawer {
public:
    bool Is_Transparent(const TSpace_Object&) const override { return true; }
};

// The strip of a shot flying along a direction: the effect's width along it,
// its height across, centred on the shot.
class TStrip_Shot_Drawer : public TShot_Drawer {
public:
    void Draw(const TSpace_Object& object, TScene_Context& context) const override;

protected:
    virtual D3DVECTOR Direction(const TProjectile& shot) const = 0;
};

class TBolt_Drawer : public TStrip_Shot_Drawer {
protected:
    D3DVECTOR Direction(const TProjectile& shot) const override;
};

class TDirected_Torpedo_Drawer : public TStrip_Shot_Drawer {
protected:
    // (-sin h, cos h, 0) of its heading.
    D3DVECTOR Direction(const TProjectile& shot) const override;
};

class TTorpedo_Drawer : public TShot_Drawer {
public:
    void Draw(const TSpace_Object& object, TScene_Context& context) const override;
};

class TBeam_Drawer : public TShot_Drawer {
public:
    // A sphere of the beam's radius about its middle, its start or its end
    // in view; never once finished.
    bool Is_In_View(const TSpace_Object& object, const TScene_Context& context) const override;
    // The nearest of its middle, start and end.
    double Distance_To_Camera(const TSpace_Object& object, const TScene_Context& context) const override;
    void Draw(const TSpace_Object& object, TScene_Context& context) const override;
};

}  // namespace vantorex
