#pragma once
// What the simulation needs to know of the view without drawing anything:
// where the camera is, whether a sphere can be seen, and where the system's
// light comes from (the system's size sets it when the grid is laid out).

#include "foundation/d3d_types.h"

namespace vantorex {

class TView_Port {
public:
    virtual ~TView_Port() = default;
    virtual D3DVECTOR Camera_Position() const = 0;
    virtual bool Is_Sphere_Visible(const D3DVECTOR& centre, double radius) const = 0;
    virtual void Set_Light_Direction(double x, double y, double z) = 0;
};

}  // namespace vantorex
