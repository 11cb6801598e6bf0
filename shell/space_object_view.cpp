/*
 * Gives the object list's shared behaviour over its 1-based Count and Get_Object_At: lookup by ID,
 * counting draw entries, preparing each object's frame, and the sight and radar tests. Those tests
 * pass some kinds from anywhere and judge the others by straight-line distance from a position.
 * The file also measures the distance between two objects and counts the campaign's whole grid
 * squares.
 */
#include "shell/space_object_view.h"

#include <algorithm>
#include <cmath>

namespace vantorex {

TSpace_Object_View* TSpace_Object_List_View::Find_By_ID(std::uint16_t id) const {
    // The list is sorted by ID; an empty position met by the binary search
    // leaves the rest to a plain walk.
    int low = 1, high = Count();
    while (low <= high) {
        const int middle = (low + high) / 2;
        TSpace_Object_View* object = Get_Object_At(middle);
        // A null position leaves the ordering unknown, so the search stops here and the walk below
        // takes over.
        if (!object) break;
        if (object->ID() == id) return object;
        if (object->ID() < id)
            low = middle + 1;
        else
            high = middle - 1;
    }
    // Reached after a plain miss or a null position; it checks every position, so an ID is still
    // found in a list with holes.
    for (int i = 1; i <= Count(); ++i)
        if (TSpace_Object_View* object = Get_Object_At(i); object && object->ID() == id) return object;
    return nullptr;
}

int TSpace_Object_List_View::Count_Draw_Entries() const {
    int entries = 0;
    for (int i = 1; i <= Count(); ++i) {
        // Each position counts once, null ones included, and then each object's sorted parts are
        // added, with a negative part count adding nothing; for example, 3 positions with one
        // object of 2 parts give 5.
        ++entries;
        if (const TSpace_Object_View* object = Get_Object_At(i)) entries += std::max(0, object->Sorted_Part_Count());
    }
    return entries;
}

void TSpace_Object_List_View::Prepare_Frame_All() {
    for (int i = 1; i <= Count(); ++i)
        if (TSpace_Object_View* object = Get_Object_At(i)) object->Prepare_Frame();
}

namespace {
double Distance_To(const D3DVECTOR& p, const D3DVECTOR& position) {
    const double dx = double(p.x) - position.x, dy = double(p.y) - position.y, dz = double(p.z) - position.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Planets, asteroid fields, nebulae, warp points and stars show from anywhere.
bool Seen_From_Anywhere(int kind) {
    switch (kind) {
        case kKind_Planet:
        case kKind_Asteroid_Field:
        case kKind_Nebula:
        case kKind_Warp_Point:
        case kKind_Star:
            return true;
        default:
            return false;
    }
}
}  // namespace

bool TSpace_Object_List_View::Is_In_Sight_Range(const TSpace_Object_View& object, const D3DVECTOR& position,
                                                double range) const {
    if (Seen_From_Anywhere(object.Get_Kind())) return true;
    if (object.Get_Kind() != kKind_Ship) return false;
    // The player's ship is in sight at any distance; other ships are in sight only within range,
    // and a distance equal to range counts as within it.
    return object.ID() == Player_Ship_ID() || Distance_To(object.Position(), position) <= range;
}

bool TSpace_Object_List_View::Is_On_Radar(const TSpace_Object_View& object, const D3DVECTOR& position,
                                          double range) const {
    if (Seen_From_Anywhere(object.Get_Kind())) return true;
    switch (object.Get_Kind()) {
        case kKind_Ship: {
            if (object.ID() == Player_Ship_ID()) return true;
            const TShip_View* ship = object.As_Ship();
            // Bases show at any distance; when As_Ship gives null, the ship falls through to the
            // range test.
            if (ship && ship->Ship_Category() == kShip_Category_Base) return true;
            return Distance_To(object.Position(), position) <= range;
        }
        case kKind_Torpedo:
        case kKind_Directed_Torpedo:
        case kKind_Bolt:
        case kKind_Cargo:
            return Distance_To(object.Position(), position) <= range;
        default:
            return false;
    }
}

double Distance_Between(const TSpace_Object_View& a, const TSpace_Object_View& b) {
    return Distance_To(a.Position(), b.Position());
}

std::int32_t TCampaign_View::Squares_Across() const {
    // Integer division drops a partial square: a width of 1000 with squares of 300 gives 3.
    return Map_Square_Size() > 0 ? Map_Width() / Map_Square_Size() : 0;
}

std::int32_t TCampaign_View::Squares_Down() const {
    return Map_Square_Size() > 0 ? Map_Height() / Map_Square_Size() : 0;
}

}  // namespace vantorex
