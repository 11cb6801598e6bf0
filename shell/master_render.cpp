/*
 * Draws one frame's space objects from the display object's list. Objects that pass the sight and
 * view checks are drawn at once when opaque. Transparent objects, and the parts they sort
 * themselves, become entries in four parallel 1-based arrays. Render_Order is then quick-sorted by
 * distance, farthest first, and the entries are drawn in that order. The arrays are sized before
 * collection and emptied before and after each pass, so no entry carries over to the next frame.
 * The free Master_Render() keeps one pass object in a static and renders Display_Object when it is
 * set.
 */
#include "shell/master_render.h"

#include <algorithm>

#include "shell/display_object.h"
#include "shell/space_object_view.h"

namespace vantorex {

void TMaster_Render::Empty() {
    Render_Object_Index.clear();
    Render_Distance.clear();
    Render_Part.clear();
    Render_Order.clear();
    Render_Count = 0;
}

void TMaster_Render::Size_For(int entries) {
    // Slot 0 is unused, so room is entries plus one. It is capped at 65536 slots because entry
    // numbers must fit Render_Order's 16-bit elements: for example, 10 entries give 11 slots.
    const std::size_t room = static_cast<std::size_t>(std::min(entries, 65535)) + 1;
    Render_Object_Index.assign(room, 0);
    Render_Distance.assign(room, 0.0);
    Render_Part.assign(room, 0);
    Render_Order.assign(room, 0);
}

void TMaster_Render::Add_Render_Entry(int ObjectIndex, int Part, double Distance) {
    // Entry numbers are 16-bit: entries past the last number are left out.
    if (Render_Count >= 65535) return;
    // The pre-increment makes the first entry number 1. When more entries arrive than Size_For
    // counted, all four arrays grow together so their indices stay aligned.
    const std::size_t e = static_cast<std::size_t>(++Render_Count);
    if (e >= Render_Order.size()) {
        Render_Object_Index.resize(e + 1);
        Render_Distance.resize(e + 1);
        Render_Part.resize(e + 1);
        Render_Order.resize(e + 1);
    }
    Render_Object_Index[e] = ObjectIndex;
    Render_Part[e] = Part;
    Render_Distance[e] = Distance;
    // Each entry starts in its own place. Only Render_Order is permuted by the sort; the other
    // three arrays stay indexed by entry number.
    Render_Order[e] = static_cast<std::uint16_t>(e);
}

void TMaster_Render::Sort_Render_Entries() {
    if (Render_Count > 1) Quick_Sort_Render_Entries(1, Render_Count);
}

// Hoare-style partition of Render_Order[Low..High], comparing the distances the entries point to.
// The tests are reversed, so larger distances end on the left: distances 3, 9, 5 become 9, 3, 5
// after the first pass, and 9, 5, 3 after sorting 2..3. Equal distances stop both scans, so every
// round swaps and moves i and j on.
void TMaster_Render::Quick_Sort_Render_Entries(int Low, int High) {
    const auto distance = [this](int k) {
        return Render_Distance[Render_Order[static_cast<std::size_t>(k)]];
    };
    const double pivot = distance((Low + High) / 2);
    int i = Low, j = High;
    do {
        while (distance(i) > pivot) ++i;
        while (distance(j) < pivot) --j;
        if (i <= j) {
            std::swap(Render_Order[static_cast<std::size_t>(i)], Render_Order[static_cast<std::size_t>(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (j > Low) Quick_Sort_Render_Entries(Low, j);
    if (i < High) Quick_Sort_Render_Entries(i, High);
}

void TMaster_Render::Master_Render(TDisplay_Object& display) {
    if (TSpace_Object_List_View* objects = display.Space_Objects()) Master_Render(display, *objects);
}

void TMaster_Render::Master_Render(const TDisplay_Object& display, TSpace_Object_List_View& objects) {
    Empty();
    D3DVECTOR player_position{};
    double sight_range = 0;
    // An ID of 0, or no object found for the ID, leaves the position at the origin and the sight
    // range at 0 for the sight test below.
    if (const std::uint16_t player = objects.Player_Ship_ID())
        if (const TSpace_Object_View* ship = objects.Find_By_ID(player)) {
            player_position = ship->Position();
            sight_range = ship->Sight_Range();
        }
    Size_For(objects.Count_Draw_Entries());
    for (int i = 1; i <= objects.Count(); ++i) {
        TSpace_Object_View* object = objects.Get_Object_At(i);
        if (!object) continue;
        // Objects outside the player ship's sight range are skipped only while the system map is
        // open.
        if (display.System_Map_Open && !objects.Is_In_Sight_Range(*object, player_position, sight_range)) continue;
        if (!object->Is_In_View()) continue;
        // Opaque objects draw immediately in list order and make no entry.
        if (!object->Is_Transparent()) {
            object->Draw();
            continue;
        }
        // Part 0 stands for the whole object. Sorted parts get numbers 1..Sorted_Part_Count with
        // their own distances, so one object can give several entries drawn at different depths.
        Add_Render_Entry(i, 0, object->Distance_To_Camera());
        if (object->Has_Sorted_Parts())
            for (int j = 1; j <= object->Sorted_Part_Count(); ++j)
                Add_Render_Entry(i, j, object->Sorted_Part_Distance(j));
    }
    Sort_Render_Entries();
    for (int k = 1; k <= Render_Count; ++k) {
        const std::size_t e = Render_Order[static_cast<std::size_t>(k)];
        // Entries keep only the list position, so the object is fetched again and skipped if that
        // position now gives none.
        TSpace_Object_View* object = objects.Get_Object_At(Render_Object_Index[e]);
        if (!object) continue;
        if (Render_Part[e] == 0)
            object->Draw();
        else
            object->Draw_Sorted_Part(Render_Part[e]);
    }
    Empty();
}

void Master_Render() {
    // Static, so every call uses the same pass object; nothing is drawn while Display_Object is
    // null.
    static TMaster_Render pass;
    if (Display_Object) pass.Master_Render(*Display_Object);
}

}  // namespace vantorex
