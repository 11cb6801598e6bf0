#pragma once
// A ship: its model, then its warp flash, its heading marker while the system
// map is open, and one camera-facing glow per engine point drawn on its own
// in the sorted pass, as bright as the ship is fast.

#include <array>

#include "foundation/d3d_types.h"
#include "scene/mesh_drawer.h"

namespace vantorex {

class TShip;

// Map marker colours (red, green, blue; alpha 0).
enum class TMarker_Side { Player, Friend, Hostile, Targeted_Hostile };
D3DCOLOR Map_Marker_Colour(TMarker_Side side);

// Three lines (six vertices) of an arrow in the play plane at the position,
// pointing along the heading (-sin h, cos h): s = 2 × radius, the tip 1.5 s
// ahead, the back corners 0.5 s to either side of the point s behind.
std::array<D3DLVERTEX, 6> Build_Map_Marker(const D3DVECTOR& position, double heading, double radius,
                                           D3DCOLOR colour);

class TShip_Drawer : public TMesh_Drawer {
public:
    bool Is_Transparent(const TSpace_Object&) const override { return true; }
    int Sorted_Part_Count(const TSpace_Object& object) const override;
    // From the camera's eye to the glow of engine point `part`.
    double Sorted_Part_Distance(const TSpace_Object& object, int part, const TScene_Context& context) const override;
    void Draw(const TSpace_Object& object, TScene_Context& context) const override;
    void Draw_Sorted_Part(const TSpace_Object& object, int part, TScene_Context& context) const override;

    static TMarker_Side Marker_Side(const TShip& ship, const TScene_Context& context);
    // Where engine point `part`'s glow sits in world space.
    static D3DVECTOR Glow_Position(const TShip& ship, int part);
};

}  // namespace vantorex
