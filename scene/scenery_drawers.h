#pragma once
// The scenery that is more than a model: a star's camera-facing glow, the
// clouds of a nebula and the vortex of a warp point. Each glow, cloud and
// sprite is a part of its own in the sorted pass, so they blend far to near
// among the other transparent objects.

#include "scene/mesh_drawer.h"

namespace vantorex {

// The star's model lit with 0.8 grey, then its glow (part 1): the "Star Glow"
// effect's first frame, tinted by the model's glow colour, three times the
// star's radius each way, added by its own colour.
class TStar_Drawer : public TMesh_Drawer {
public:
    bool Is_Transparent(const TSpace_Object&) const override { return true; }
    // The glow reaches past the model.
    bool Is_In_View(const TSpace_Object& object, const TScene_Context& context) const override;
    int Sorted_Part_Count(const TSpace_Object&) const override { return 1; }
    double Sorted_Part_Distance(const TSpace_Object& object, int part, const TScene_Context& context) const override;
    void Draw(const TSpace_Object& object, TScene_Context& context) const override;
    void Draw_Sorted_Part(const TSpace_Object& object, int part, TScene_Context& context) const override;
};

// Nothing as a whole; cloud i is part i: its atlas cell on a camera-facing
// square of the cloud size each way, grey as bright as the cloud's pulse.
class TNebula_Drawer : public TObject_Drawer {
public:
    bool Is_Transparent(const TSpace_Object&) const override { return true; }
    // Any cloud may show: the orbit, the height the clouds rise to and their
    // size about the centre.
    bool Is_In_View(const TSpace_Object& object, const TScene_Context& context) const override;
    int Sorted_Part_Count(const TSpace_Object& object) const override;
    double Sorted_Part_Distance(const TSpace_Object& object, int part, const TScene_Context& context) const override;
    void Draw(const TSpace_Object&, TScene_Context&) const override {}
    void Draw_Sorted_Part(const TSpace_Object& object, int part, TScene_Context& context) const override;
};

// The centre's current atlas cell as the whole (part 0), each swirling
// sprite's own cell as part i; all 10 x 10 camera-facing squares, added.
class TWarp_Point_Drawer : public TObject_Drawer {
public:
    bool Is_Transparent(const TSpace_Object&) const override { return true; }
    bool Is_In_View(const TSpace_Object& object, const TScene_Context& context) const override;
    int Sorted_Part_Count(const TSpace_Object& object) const override;
    double Sorted_Part_Distance(const TSpace_Object& object, int part, const TScene_Context& context) const override;
    void Draw(const TSpace_Object& object, TScene_Context& context) const override;
    void Draw_Sorted_Part(const TSpace_Object& object, int part, TScene_Context& context) const override;
};

}  // namespace vantorex
