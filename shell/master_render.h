#pragma once
// The master render pass: every space object of the current star system,
// once per frame, inside the device scene after the backdrop. Opaque objects
// are drawn at once in list order (the depth buffer sorts them); transparent
// objects, and the parts of objects that sort their parts themselves, are
// collected with their camera distances and drawn farthest first, so their
// blending comes out right.

#include <cstdint>
#include <vector>

namespace vantorex {

class TDisplay_Object;
class TSpace_Object_List_View;

class TMaster_Render {
public:
    // Draws the display object's current system; nothing without one.
    void Master_Render(TDisplay_Object& display);
    void Master_Render(const TDisplay_Object& display, TSpace_Object_List_View& objects);

    // One entry: list position, part (0 for the whole object), distance.
    void Add_Render_Entry(int ObjectIndex, int Part, double Distance);
    // Render_Order farthest first (only with more than one entry).
    void Sort_Render_Entries();
    void Quick_Sort_Render_Entries(int Low, int High);

    // 1-based, as drawn; element 0 unused.
    std::vector<int> Render_Object_Index;
    std::vector<double> Render_Distance;
    std::vector<int> Render_Part;
    std::vector<std::uint16_t> Render_Order;
    int Render_Count = 0;

private:
    void Empty();
    void Size_For(int entries);
};

// The pass the game's 3D drawing calls, on the game's display object.
void Master_Render();

}  // namespace vantorex
