// The grid and proximity queries of the object list.

#include <algorithm>

#include "foundation/general_routines.h"
#include "space/object_prefetch.h"
#include "space/path_finding.h"
#include "space/simulation_context.h"
#include "space/space_object.h"
#include "space/space_object_kinds.h"
#include "space/space_object_list.h"
#include "space/space_profile.h"

namespace vantorex {
namespace {

}  // namespace

// Planets, asteroids, ships, stars and mines block; everything else passes.
bool TSpace_Object_List::Enters_Grid(std::uint8_t kind) {
    // The kind byte is cast to the enum, so any value outside the five listed, an unknown one
    // included, stays out of the grid.
    switch (static_cast<Space_Object_Kind>(kind)) {
        case Space_Object_Kind::Planet:
        case Space_Object_Kind::Asteroid:
        case Space_Object_Kind::Ship:
        case Space_Object_Kind::Star:
        case Space_Object_Kind::Mine:
            return true;
        default:
            return false;
    }
}

namespace {

// Find_Free_Position tries at most this many random spots before giving up.
constexpr int kFree_Position_Draws = 1001;
// Find_Free_Position_Around starts at size plus margin and widens by 10 up to 100 more. For
// example, size 20 and margin 5 give rings at 25, 35, … 125: eleven rings of 21 draws, at most 231
// tries.
constexpr int kRing_Draws = 21;
constexpr double kRing_Widening = 10.0;
constexpr double kRing_Most_Widening = 100.0;

}  // namespace

// The grid is emptied and refilled from solids_ alone, so shots, effects and other passing objects
// never come back from a grid query.
void TSpace_Object_List::Rebuild_Grid() {
    grid_.Clear();
    for (std::size_t i = 0; i < solids_.size(); ++i) {
        // Fetches the object a few entries ahead so its header is already in cache when the loop
        // reaches it. It only affects speed.
        if (i + kPrefetch_Ahead < solids_.size()) Prefetch_Object_Head(solids_[i + kPrefetch_Ahead]);
        const TSpace_Object* object = solids_[i];
        const D3DVECTOR& position = object->Position();
        grid_.Enter(object->Get_ID(), position.x, position.y, object->Get_Grid_Radius());
    }
}

void TSpace_Object_List::Collision_Candidates(const TSpace_Object& object, int& count,
                                              std::uint16_t (&ids)[kCollision_Candidate_Limit]) const {
    const D3DVECTOR& position = object.Position();
    // Adding the per-step displacement to the radius lets a fast object find what it could reach
    // during this step, not only what it touches now.
    const double reach = object.Radius() + object.Step_Displacement();
    // The exclude argument is 0, an ID never issued, so nothing is left out and the object's own
    // ID comes back among the at most 10.
    count = grid_.Gather(position.x, position.y, reach, kCollision_Candidate_Limit, 0, ids);
}

void TSpace_Object_List::Get_Grid_IDs_Within(const D3DVECTOR& point, int& count,
                                             std::uint16_t (&ids)[kCollision_Candidate_Limit], double radius,
                                             double reach) const {
    // The same gather as Collision_Candidates, but for an arbitrary point, with the caller giving
    // radius and reach.
    count = grid_.Gather(point.x, point.y, radius + reach, kCollision_Candidate_Limit, 0, ids);
}

void TSpace_Object_List::Get_Grid_IDs_Around(const TSpace_Object& object, std::uint16_t (&ids)[kGrid_Around_Limit],
                                             int& count, double half_size) const {
    const D3DVECTOR& position = object.Position();
    // Passing the object's own ID as the ID to exclude is what keeps it out of the at most 100
    // answered.
    count = grid_.Gather(position.x, position.y, half_size, kGrid_Around_Limit, object.Get_ID(), ids);
}

void TSpace_Object_List::Get_Grid_IDs_Near(const D3DVECTOR& point, TWordList& ids, double distance) const {
    grid_.Gather_Into(point.x, point.y, distance, ids);
}

void TSpace_Object_List::Object_Moved(const TSpace_Object& object) {
    const std::uint16_t id = object.Get_ID();
    // The index is moved only for an ID it already tracks and only when that ID still maps to this
    // very object. A different object holding the same ID leaves the entry untouched.
    if (range_index_.Tracked(id) && by_id_[id] == &object) range_index_.Track(id, object.Position());
}

void TSpace_Object_List::Index_Object(TSpace_Object& object) const {
    // An object that tells another list (or none) of its moves cannot be
    // followed: it is read afresh at every query.
    if (object.Context() && object.Context()->Objects == this) {
        object.Set_Followed();
        range_index_.Track(object.Get_ID(), object.Position());
    } else {
        loose_.push_back(object.Get_ID());
    }
}

void TSpace_Object_List::Unindex_Object(std::uint16_t id) {
    range_index_.Untrack(id);
    // Loose objects are few or none, so the erase pass over them is skipped when the list is
    // empty.
    if (!loose_.empty()) std::erase(loose_, id);
}

void TSpace_Object_List::Clear_Range_Index() {
    range_index_.Clear();
    loose_.clear();
    // Forgetting the indexed groups makes each group re-enter the index the next time a query asks
    // for it.
    indexed_groups_ = {};
}

void TSpace_Object_List::Find_Objects_By_Category(const TSpace_Object& object, const Category_Mask& mask,
                                                  double range, std::uint16_t (&ids)[kGrid_Around_Limit],
                                                  int& count) const {
    count = 0;
    // The ships, whose category may be any, and the other objects of the
    // wanted categories.
    TCategory_Index::Groups wanted{};
    // Category c maps to group c. The ship group is wanted as soon as any category is asked for,
    // since a ship's category is checked only later, one by one.
    for (int category = 1; category <= kCategory_Count; ++category) {
        const bool asked = mask[static_cast<std::size_t>(category - 1)] != 0;
        wanted[static_cast<std::size_t>(category)] = asked;
        wanted[TCategory_Index::kShip_Group] = wanted[TCategory_Index::kShip_Group] || asked;
    }
    const D3DVECTOR& position = object.Position();
    // Nothing lies within a range that is no number.
    if (!(range >= 0.0)) return;
    // A reach as wide as the system reads no fewer objects by place than by
    // category: those wanted are walked in ID order as they stand.
    long long members = 0;
    // Counts how many objects the wanted groups hold, to weigh a walk by category against a walk
    // by place.
    for (int group = 0; group < TCategory_Index::kGroups; ++group)
        if (wanted[static_cast<std::size_t>(group)]) members += categories_.Members(group);
    // For example, range 1000 gives reach 1000.001001, so the box does not cut off an object lying
    // exactly on the edge after rounding.
    const double reach = range * (1.0 + 1e-9) + 1e-3;  // room for rounding at the edge
    // When the box spans more index squares than there are wanted members, walking the members
    // directly costs less. For example, 500 squares against 300 members takes the in-order path.
    if (range_index_.Squares_In_Box(position.x, position.y, reach) > members) {
        Find_Objects_By_Category_In_Order(wanted, mask, position, range, ids, count);
        return;
    }
    for (int group = 0; group < TCategory_Index::kGroups; ++group) {
        // A group is indexed on first request only. From then on Object_Moved keeps its followed
        // members current, and loose ones are read afresh at each query.
        if (!wanted[static_cast<std::size_t>(group)] || indexed_groups_[static_cast<std::size_t>(group)]) continue;
        indexed_groups_[static_cast<std::size_t>(group)] = true;
        TCategory_Index::Groups only{};
        only[static_cast<std::size_t>(group)] = true;
        categories_.For_Each(only, [&](std::uint16_t id) {
            if (TSpace_Object* member = by_id_[id]) Index_Object(*member);
            return true;
        });
    }
    // Every wanted object in range, then the first 100 of them in ID order,
    // as a walk up the list would take them.
    in_range_.clear();
    // Filters by wanted group, then exact distance, then existence. A ship is checked against the
    // mask by its own category; any other object by its group.
    const auto consider = [&](std::uint16_t id, const D3DVECTOR& at) {
        const int group = categories_.Group_Of(id);
        if (group == TCategory_Index::kNo_Group || !wanted[static_cast<std::size_t>(group)]) return;
        // The negated test drops NaN distances as well as those beyond range.
        if (!(TSpace_Object::Distance_Between(position, at) <= range)) return;
        const TSpace_Object* candidate = by_id_[id];
        if (!candidate) return;
        const int category = group == TCategory_Index::kShip_Group ? candidate->Get_Category() : group;
        if (category < 1 || category > kCategory_Count || !mask[static_cast<std::size_t>(category - 1)]) return;
        in_range_.push_back(id);
    };
    // Tracked objects are measured at their indexed position, loose ones at their current
    // position.
    range_index_.For_Each_In_Box(position.x, position.y, reach,
                                 [&](std::uint16_t id) { consider(id, range_index_.Position(id)); });
    for (const std::uint16_t id : loose_)
        if (const TSpace_Object* candidate = by_id_[id]) consider(id, candidate->Position());
    const std::size_t taken = std::min<std::size_t>(in_range_.size(), kGrid_Around_Limit);
    // Only the lowest IDs, up to 100, need ordering, so a partial sort avoids sorting every object
    // in range.
    std::partial_sort(in_range_.begin(), in_range_.begin() + static_cast<std::ptrdiff_t>(taken), in_range_.end());
    for (std::size_t i = 0; i < taken; ++i) ids[count++] = in_range_[i];
}

void TSpace_Object_List::Find_Objects_By_Category_In_Order(const TCategory_Index::Groups& wanted,
                                                           const Category_Mask& mask, const D3DVECTOR& position,
                                                           double range, std::uint16_t (&ids)[kGrid_Around_Limit],
                                                           int& count) const {
    // Returning false stops the walk, so it ends as soon as 100 IDs are gathered.
    categories_.For_Each(wanted, [&](std::uint16_t id) {
        const TSpace_Object* candidate = by_id_[id];
        if (!candidate) return true;
        const int category = candidate->Get_Category();
        if (category < 1 || category > kCategory_Count || !mask[static_cast<std::size_t>(category - 1)]) return true;
        if (candidate->Distance_To_Point(position) <= range) ids[count++] = id;
        return count < kGrid_Around_Limit;
    });
}

// Scans every slot, not only solids_, and skips empty ones. A spot counts as occupied within
// margin of an object's surface. For example, radius 50 at distance 60 with margin 20 gives 10 ≤
// 20, so it is occupied.
bool TSpace_Object_List::Is_Spot_Occupied(double x, double y, double z, double margin) const {
    const D3DVECTOR spot{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i] && slots_[i]->Distance_To_Point(spot) - slots_[i]->Radius() <= margin) return true;
    return false;
}

bool TSpace_Object_List::Find_Free_Position(double& x, double& y, double& z, double margin) const {
    Game_Random& random = context_.Generator();
    // Integer division keeps spots 1% away from each border. For example, width 1000 keeps x
    // between 10 and 990.
    const int margin_x = width_ / 100, margin_y = height_ / 100;
    bool free = false;
    // The answer is whether the spot handed back is free, the last draw
    // included.
    for (int draw = 0; draw < kFree_Position_Draws && !free; ++draw) {
        x = Random_Range(random, margin_x, width_ - margin_x);
        y = Random_Range(random, margin_y, height_ - margin_y);
        z = 0.0;
        free = !Is_Spot_Occupied(x, y, 0.0, margin);
    }
    return free;
}

bool TSpace_Object_List::Find_Free_Position_Around(const D3DVECTOR& centre, double& x, double& y, double& z,
                                                   double size, double margin) const {
    Game_Random& random = context_.Generator();
    const double margin_x = width_ / 100, margin_y = height_ / 100;
    const double first = size + margin;
    for (double r = first; r <= first + kRing_Most_Widening; r += kRing_Widening) {
        for (int draw = 0; draw < kRing_Draws; ++draw) {
            // Side picks one edge of the square of half-side r around the centre, and t places the
            // spot along it in hundredths. For example, centre (500,500), r 30, side 3 and t 0.25
            // give (485,470).
            const int side = Random_Range(random, 1, 4);
            const double t = Random_Range(random, 0, 100) / 100.0;
            const double along_x = centre.x - r + t * 2 * r;
            const double along_y = centre.y - r + t * 2 * r;
            switch (side) {
                case 1: x = centre.x - r, y = along_y; break;
                case 2: x = centre.x + r, y = along_y; break;
                case 3: x = along_x, y = centre.y - r; break;
                default: x = along_x, y = centre.y + r; break;
            }
            z = 0.0;
            // Clamping into the border margins can move the spot away from its ring, but it is
            // still tested before being answered.
            x = std::clamp(x, margin_x, width_ - margin_x);
            y = std::clamp(y, margin_y, height_ - margin_y);
            if (!Is_Spot_Occupied(x, y, 0.0, margin)) return true;
        }
    }
    return false;
}

bool TSpace_Object_List::Find_Free_Position_Around_Object(const TSpace_Object& object, double& x, double& y,
                                                          double& z, double margin) const {
    // The object's size serves as the distance of the first ring from its position.
    return Find_Free_Position_Around(object.Position(), x, y, z, object.Get_Size(), margin);
}

void TSpace_Object_List::Next_Waypoint(std::uint16_t own_id, std::uint16_t second_id, double x, double y,
                                       double destination_x, double destination_y, double fallback_x,
                                       double fallback_y, double& out_x, double& out_y) const {
    // While a profile is active, the path search's time is charged to Path_Finding, and the phase
    // before is restored on return.
    const TPhase_Scope phase(Step_Phase::Path_Finding);
    vantorex::Next_Waypoint(grid_, own_id, second_id, x, y, destination_x, destination_y, fallback_x, fallback_y,
                            out_x, out_y);
}

}  // namespace vantorex
