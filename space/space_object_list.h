#pragma once
// Every object of the current star system. The list owns its objects, issues
// their 16-bit IDs (1..49999), finds them by ID, removes them only through a
// deletion queue purged after the update pass, runs the update pass, and
// writes and reads the object section of a system's map file. It also carries
// the collision grid with its queries and the entry to the path search.
//
// Slots are 1-based and kept in ascending ID order; slot 0 stays empty. A slot
// may be empty only as read from a saved system, until the next purge closes
// the gaps.

#include <array>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/d3d_types.h"
#include "foundation/value_lists.h"
#include "space/category_index.h"
#include "space/collision_grid.h"
#include "space/range_index.h"

namespace vantorex {

class TSpace_Object;
class TValue_Writer;
class TValue_Reader;
struct TSimulation_Context;

inline constexpr std::uint16_t kFirst_Object_ID = 1;
inline constexpr std::uint16_t kLast_Object_ID = 49999;
inline constexpr int kCategory_Count = 19;

// Which categories a category query wants: entry c - 1 nonzero for category c.
using Category_Mask = std::array<std::uint8_t, kCategory_Count>;

class TSpace_Object_List {
public:
    explicit TSpace_Object_List(TSimulation_Context& context);
    ~TSpace_Object_List();
    TSpace_Object_List(const TSpace_Object_List&) = delete;
    TSpace_Object_List& operator=(const TSpace_Object_List&) = delete;

    TSimulation_Context& Context() const { return context_; }

    // ---- Objects and IDs
    // Number of slots in use (empty slots of a read system included).
    int Count() const { return static_cast<int>(slots_.size() - gap_size_) - 1; }
    std::uint16_t Last_ID() const { return last_id_; }
    const std::string& Map_Path() const { return map_path_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Issues the next free ID after the last one (49999 wraps to 1), inserts
    // the object in ID order, gives it the ID and answers it. An ID freed by
    // either of the last two purges that freed anything is passed over while
    // another is free, so a stale reference to a gone object does not find a
    // newcomer at once. With every ID in use it raises Game_Error and the
    // object is freed.
    std::uint16_t Add_Object(std::unique_ptr<TSpace_Object> object);
    TSpace_Object* Find_By_ID(std::uint16_t id) const;
    // Case-insensitive.
    TSpace_Object* Find_By_Name(const std::string& name) const;
    TSpace_Object* Find_Ship_By_Number(std::int32_t number) const;
    // nullptr outside 1..Count and for an empty slot.
    TSpace_Object* Get_Object_At(int index) const;
    TSpace_Object* Random_Warp_Point() const;
    TSpace_Object* Random_Planet() const;
    // Takes the object with that ID out without freeing it (the player's ship
    // moving to another system); nullptr when there is none.
    std::unique_ptr<TSpace_Object> Remove_Object(std::uint16_t id);
    // The IDs of every ship not flagged for removal, in list order.
    void Get_Ship_IDs(TWordList& ids) const;
    // Every ship in the list, in list order: the searches that look for a
    // ship among all objects read these few instead.
    const std::vector<TSpace_Object*>& Ships() const { return ships_; }
    // Case-sensitive; ships already queued for deletion do not count.
    bool Ship_Name_In_Use(const std::string& name) const;

    // ---- Deletion
    void Queue_Deletion(std::uint16_t id) { deletion_queue_.Add(id); }
    const TWordList& Deletion_Queue() const { return deletion_queue_; }
    // Frees the queued objects (each once, in queue order) and closes the
    // gaps. IDs queued while it runs (by a destructor) stay queued for the
    // next purge; a purge started from within a purge returns at once.
    void Purge_Deleted();
    void Purge_Removed();
    // Queues each cargo pod with a chance of 80 in 100, then purges.
    void Purge_Cargo();
    void Clear();
    // Every object hears that the context it was given is now whole (the
    // game the system belongs to is wired up).
    void Context_Completed();

    // ---- The update pass
    // Every object present at any moment of the pass is updated exactly once,
    // objects added during the pass included.
    void Update_All(int elapsed_ms);
    // Whether the pass running (or, between passes, the last one) has
    // updated the object.
    bool Updated_This_Pass(const TSpace_Object& object) const;

    // ---- Saved systems
    bool Save_Space_Object_List(TValue_Writer& writer) const;
    // Replaces the whole contents with the object section read. A damaged
    // section raises Game_Error naming the record at fault and leaves the list
    // as it was.
    bool Load_Space_Object_List(TValue_Reader& reader, const std::string& map_path);

    // ---- Grid and proximity queries
    // Sizes the system and its grid, and points the light at its centre.
    void Setup_Grid(int width, int height);
    void Rebuild_Grid();
    const TCollision_Grid& Grid() const { return grid_; }
    // IDs in the cells within the object's radius plus its per-step
    // displacement (at the present time rate), at most 10, its own included.
    void Collision_Candidates(const TSpace_Object& object, int& count,
                              std::uint16_t (&ids)[kCollision_Candidate_Limit]) const;
    void Get_Grid_IDs_Within(const D3DVECTOR& point, int& count, std::uint16_t (&ids)[kCollision_Candidate_Limit],
                             double radius, double reach) const;
    // At most 100, never the object's own ID.
    void Get_Grid_IDs_Around(const TSpace_Object& object, std::uint16_t (&ids)[kGrid_Around_Limit], int& count,
                             double half_size) const;
    void Get_Grid_IDs_Near(const D3DVECTOR& point, TWordList& ids, double distance) const;
    // Objects of the wanted categories within range of the object, at most
    // 100, in list order (the object itself included).
    void Find_Objects_By_Category(const TSpace_Object& object, const Category_Mask& mask, double range,
                                  std::uint16_t (&ids)[kGrid_Around_Limit], int& count) const;
    // Told by an object of this list that it has moved.
    void Object_Moved(const TSpace_Object& object);
    bool Is_Spot_Occupied(double x, double y, double z, double margin) const;
    // Random spots until a free one; true when the spot handed back is free.
    bool Find_Free_Position(double& x, double& y, double& z, double margin) const;
    bool Find_Free_Position_Around(const D3DVECTOR& centre, double& x, double& y, double& z, double size,
                                   double margin) const;
    bool Find_Free_Position_Around_Object(const TSpace_Object& object, double& x, double& y, double& z,
                                          double margin) const;
    void Clamp_Cell(int& cell_x, int& cell_y) const { grid_.Clamp_Cell(cell_x, cell_y); }

    // ---- Path finding
    // The point to steer for now on the way to the destination.
    void Next_Waypoint(std::uint16_t own_id, std::uint16_t second_id, double x, double y, double destination_x,
                       double destination_y, double fallback_x, double fallback_y, double& out_x,
                       double& out_y) const;

private:
    // Slot numbers count the objects in order; places are where they sit in
    // the array, which may hold an unused run (the gap, see below).
    std::size_t Place_Of_Slot(int slot) const {
        const auto s = static_cast<std::size_t>(slot);
        return s < gap_begin_ ? s : s + gap_size_;
    }
    std::uint16_t ID_At_Slot(int slot) const { return slot_ids_[Place_Of_Slot(slot)]; }
    // The place of the object with the ID, 0 when there is none.
    std::size_t Place_Of_ID(std::uint16_t id) const;
    // The first slot whose object's ID is above the ID (Count + 1 when none);
    // only for a list without empty slots.
    int First_Slot_Above(std::uint16_t id) const;
    // The place of the first object whose ID is above the ID, the array's
    // end when there is none.
    std::size_t First_Place_Above(std::uint16_t id) const;
    // An empty place between the objects below the ID and those above it.
    std::size_t Make_Place_For(std::uint16_t id);
    void Close_Gap();
    bool ID_In_Use(std::uint16_t id) const;
    bool Recently_Freed(std::uint16_t id) const;
    TSpace_Object* Random_Of_Kind(std::uint8_t kind) const;

    TSimulation_Context& context_;
    // Place 0 stays unused. Objects sit in ascending ID order; an empty place
    // is either an empty slot of a read system (a slot like any other) or
    // part of the gap, which is no slot at all: a run of unused places that
    // an object added between two others takes without the objects above it
    // moving. Without it, once the IDs have wrapped round, every object added
    // low in the order moved the thousands above it. The gap sits where the
    // last such object went, since the IDs issued next follow it; every purge
    // closes it.
    std::vector<std::unique_ptr<TSpace_Object>> slots_;
    // The ID in each place (0 for an empty one), side by side, so that the
    // search for an ID reads one small array instead of every object it
    // passes. Kept alike with the places by every change to them.
    std::vector<std::uint16_t> slot_ids_;
    // The object of each ID (nullptr for an ID not in use), kept alike with
    // the slots: Find_By_ID, asked thousands of times a step, reads one entry
    // instead of halving its way through the ID order.
    std::vector<TSpace_Object*> by_id_;
    std::size_t gap_begin_ = 0;
    std::size_t gap_size_ = 0;
    void Rebuild_Slot_IDs();
    void Rebuild_ID_Table();
    // The ships among the objects, in ID order, kept alike with the places.
    std::vector<TSpace_Object*> ships_;
    // The objects that enter the grid (planets, asteroids, ships, stars and
    // mines), in ID order, kept alike with the places: the grid is rebuilt
    // every step from these few instead of every shot and spark.
    std::vector<TSpace_Object*> solids_;
    static bool Enters_Grid(std::uint8_t kind);
    void Rebuild_Ships();
    // The ships and the other objects by category, by ID, kept alike with
    // the places: the category query reads only the objects it may want.
    TCategory_Index categories_;
    static int Category_Group(const TSpace_Object& object);
    // The objects of the groups the category query has been asked for, by
    // where they stand: every object whose moves this list hears of (its
    // context's list is this one) in the range index, the others (loose)
    // read at every query. A group enters when first asked for.
    mutable TRange_Index range_index_;
    mutable TCategory_Index::Groups indexed_groups_{};
    mutable std::vector<std::uint16_t> loose_;
    mutable std::vector<std::uint16_t> in_range_;
    void Index_Object(TSpace_Object& object) const;
    void Unindex_Object(std::uint16_t id);
    void Clear_Range_Index();
    void Find_Objects_By_Category_In_Order(const TCategory_Index::Groups& wanted, const Category_Mask& mask,
                                           const D3DVECTOR& position, double range,
                                           std::uint16_t (&ids)[kGrid_Around_Limit], int& count) const;
    TWordList deletion_queue_;
    bool purging_ = false;
    std::uint16_t last_id_ = 0;
    std::string map_path_;
    int width_ = 1000;
    int height_ = 1000;
    TCollision_Grid grid_;
    bool has_empty_slots_ = false;
    // Bumped whenever objects move between places (an add, a removal, a
    // purge); the update pass finds its place again when it changes under
    // an update.
    unsigned long long slot_changes_ = 0;
    // While the update pass runs: the ID of the object it reached in its
    // walk up the order, and the objects added since below that ID, which
    // it updates first, lowest ID first (a heap).
    bool updating_ = false;
    // The number of the pass running or last run: an object carries the
    // number of the pass that updated it, so a pass starts without first
    // visiting every object to clear a mark.
    std::uint32_t pass_ = 0;
    std::uint16_t pass_reached_id_ = 0;
    std::vector<std::uint16_t> added_behind_;
    // IDs freed by the last two purges that freed anything, each sorted.
    std::vector<std::uint16_t> freed_last_purge_;
    std::vector<std::uint16_t> freed_purge_before_;
};

}  // namespace vantorex
