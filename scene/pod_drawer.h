#pragma once
// Mines and cargo pods: the tumbling preset model at the pod's own world
// matrix, and while a light is lit, one camera-facing sprite per blinking
// light, each drawn on its own in the sorted pass. A pod whose preset model
// is missing is not drawn (logged once by preset), its lights still are.

#include "scene/object_drawer.h"

namespace vantorex {

class TTumbling_Pod;

class TPod_Drawer : public TObject_Drawer {
public:
    // Only while its lights are lit.
    bool Is_Transparent(const TSpace_Object& object) const override;
    int Sorted_Part_Count(const TSpace_Object& object) const override;
    double Sorted_Part_Distance(const TSpace_Object& object, int part, const TScene_Context& context) const override;
    void Draw(const TSpace_Object& object, TScene_Context& context) const override;
    void Draw_Sorted_Part(const TSpace_Object& object, int part, TScene_Context& context) const override;

    // Where light `part` (1 .. count) sits in world space.
    static D3DVECTOR Light_Position(const TTumbling_Pod& pod, int part);
};

}  // namespace vantorex
