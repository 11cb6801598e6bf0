#pragma once
// One drawer per kind of space object. A drawer reads the object and never
// changes it: the simulation keeps its own world matrices, and drawing an
// object any number of times leaves the simulation as it was. Drawers are
// registered by kind code, so a new kind of object plugs in with one line.

#include <array>
#include <memory>

#include "foundation/d3d_types.h"
#include "space/space_object_kinds.h"

namespace vantorex {

class TScene_Context;
class TSpace_Object;

class TObject_Drawer {
public:
    virtual ~TObject_Drawer() = default;

    // Drawn after the opaque objects, farthest first.
    virtual bool Is_Transparent(const TSpace_Object& /*object*/) const { return false; }
    // Whether any of it can show; tested before anything of it reaches the
    // device, so what lies outside the view costs no state change or draw.
    virtual bool Is_In_View(const TSpace_Object& object, const TScene_Context& context) const;
    // From the camera's eye to the object's position.
    virtual double Distance_To_Camera(const TSpace_Object& object, const TScene_Context& context) const;
    // Parts drawn on their own in the sorted pass, 1 .. count.
    virtual int Sorted_Part_Count(const TSpace_Object& /*object*/) const { return 0; }
    virtual double Sorted_Part_Distance(const TSpace_Object& /*object*/, int /*part*/,
                                        const TScene_Context& /*context*/) const {
        return 0.0;
    }
    virtual void Draw(const TSpace_Object& object, TScene_Context& context) const = 0;
    virtual void Draw_Sorted_Part(const TSpace_Object& /*object*/, int /*part*/, TScene_Context& /*context*/) const {}
    // Once a frame before anything is drawn.
    virtual void Prepare_Frame(const TSpace_Object& /*object*/, TScene_Context& /*context*/) const {}
};

class TDrawer_Registry {
public:
    // Replaces the kind's drawer; kinds outside 1 .. 17 are ignored.
    void Register(int kind, std::shared_ptr<const TObject_Drawer> drawer);
    // None for a kind without a drawer: such objects are not drawn.
    const TObject_Drawer* Find(int kind) const;

private:
    std::array<std::shared_ptr<const TObject_Drawer>, kLast_Space_Object_Kind + 1> drawers_{};
};

// The world-space sphere test, whatever world transform a drawer left; false
// without a device.
bool Is_World_Sphere_Visible(const D3DVECTOR& centre, double radius, const TScene_Context& context);

// A drawer for every drawn kind: planets, asteroids, stars, nebulae, warp
// points, ships, the shots and beams, mines and cargo pods, the effect
// objects and shield flashes.
void Register_Standard_Drawers(TDrawer_Registry& registry);

}  // namespace vantorex
