#include "space/space_object_list.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "foundation/game_error.h"
#include "foundation/general_routines.h"
#include "foundation/record_fields.h"
#include "foundation/text.h"
#include "foundation/value_stream.h"
#include "space/simulation_context.h"
#include "space/space_object.h"
#include "space/space_object_kinds.h"
#include "space/view_port.h"
#include "space/space_profile.h"
#include "space/object_prefetch.h"

namespace vantorex {
namespace {

constexpr std::uint8_t kShip_Kind = static_cast<std::uint8_t>(Space_Object_Kind::Ship);

// A gap opens with room for this many objects, or for this share of those
// present when that is more.
constexpr std::size_t kLeast_Gap = 64;
constexpr std::size_t kGap_Share = 8;

// The largest grid a saved system may ask for: 16M cells (32 MB of words).
constexpr long long kMost_Grid_Cells = 16LL * 1024 * 1024;

[[noreturn]] void Section_Error(const std::string& what) { throw Game_Error("Space object section: " + what); }

}  // namespace

TSpace_Object_List::TSpace_Object_List(TSimulation_Context& context) : context_(context) {
    slots_.resize(1);
    slot_ids_.assign(1, 0);
    by_id_.assign(static_cast<std::size_t>(kLast_Object_ID) + 1, nullptr);
    grid_.Setup(width_, height_);
    range_index_.Setup(width_, height_);
    if (!context_.Objects) context_.Objects = this;
}

TSpace_Object_List::~TSpace_Object_List() {
    Clear();
    if (context_.Objects == this) context_.Objects = nullptr;
}

// ---- Objects and IDs

void TSpace_Object_List::Rebuild_Slot_IDs() {
    slot_ids_.assign(slots_.size(), 0);
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i]) slot_ids_[i] = slots_[i]->Get_ID();
}

void TSpace_Object_List::Rebuild_ID_Table() {
    std::fill(by_id_.begin(), by_id_.end(), nullptr);
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i] && slots_[i]->Get_ID() <= kLast_Object_ID && !by_id_[slots_[i]->Get_ID()])
            by_id_[slots_[i]->Get_ID()] = slots_[i].get();
}

int TSpace_Object_List::Category_Group(const TSpace_Object& object) {
    if (object.Get_Kind() == kShip_Kind) return TCategory_Index::kShip_Group;
    const int category = object.Get_Category();
    return category >= 1 && category <= kCategory_Count ? category : TCategory_Index::kNo_Group;
}

void TSpace_Object_List::Rebuild_Ships() {
    ships_.clear();
    solids_.clear();
    categories_.Clear();
    Clear_Range_Index();
    for (std::size_t i = 1; i < slots_.size(); ++i) {
        if (!slots_[i]) continue;
        categories_.Add(slots_[i]->Get_ID(), Category_Group(*slots_[i]));
        if (slots_[i]->Get_Kind() == kShip_Kind) ships_.push_back(slots_[i].get());
        if (Enters_Grid(slots_[i]->Get_Kind())) solids_.push_back(slots_[i].get());
    }
}

std::size_t TSpace_Object_List::Place_Of_ID(std::uint16_t id) const {
    const int count = Count();
    if (count == 0) return 0;
    // A read system may hold empty slots, and a damaged order must not send
    // the search astray: both fall back to a scan.
    if (!has_empty_slots_ && ID_At_Slot(1) <= ID_At_Slot(count)) {
        int low = 1, high = count;
        while (low <= high) {
            const int probe = low + (high - low) / 2;
            const std::uint16_t probe_id = ID_At_Slot(probe);
            if (probe_id == id) return Place_Of_Slot(probe);
            if (id < probe_id)
                high = probe - 1;
            else
                low = probe + 1;
        }
        return 0;
    }
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i] && slots_[i]->Get_ID() == id) return i;
    return 0;
}

int TSpace_Object_List::First_Slot_Above(std::uint16_t id) const {
    int low = 1, high = Count() + 1;
    while (low < high) {
        const int probe = low + (high - low) / 2;
        if (ID_At_Slot(probe) > id)
            high = probe;
        else
            low = probe + 1;
    }
    return low;
}

std::size_t TSpace_Object_List::First_Place_Above(std::uint16_t id) const {
    if (!has_empty_slots_) {
        const int slot = First_Slot_Above(id);
        return slot > Count() ? slots_.size() : Place_Of_Slot(slot);
    }
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i] && slots_[i]->Get_ID() > id) return i;
    return slots_.size();
}

bool TSpace_Object_List::ID_In_Use(std::uint16_t id) const { return Find_By_ID(id) != nullptr; }

bool TSpace_Object_List::Recently_Freed(std::uint16_t id) const {
    return std::binary_search(freed_last_purge_.begin(), freed_last_purge_.end(), id) ||
           std::binary_search(freed_purge_before_.begin(), freed_purge_before_.end(), id);
}

void TSpace_Object_List::Close_Gap() {
    if (gap_size_ == 0) return;
    const auto begin = static_cast<std::ptrdiff_t>(gap_begin_);
    const auto end = static_cast<std::ptrdiff_t>(gap_begin_ + gap_size_);
    slots_.erase(slots_.begin() + begin, slots_.begin() + end);
    slot_ids_.erase(slot_ids_.begin() + begin, slot_ids_.begin() + end);
    gap_begin_ = gap_size_ = 0;
    ++slot_changes_;
}

std::size_t TSpace_Object_List::Make_Place_For(std::uint16_t id) {
    const std::size_t next = First_Place_Above(id);
    if (next == slots_.size()) {
        // Above every ID in use: at the end, where nothing moves.
        slots_.emplace_back();
        slot_ids_.push_back(0);
        return next;
    }
    if (has_empty_slots_) {
        // A read system's slots stay as they are until the next purge; the
        // object goes in among them.
        Close_Gap();
        const std::size_t place = First_Place_Above(id);
        slots_.emplace(slots_.begin() + static_cast<std::ptrdiff_t>(place));
        slot_ids_.insert(slot_ids_.begin() + static_cast<std::ptrdiff_t>(place), 0);
        return place;
    }
    const auto at = [](auto& array, std::size_t place) { return array.begin() + static_cast<std::ptrdiff_t>(place); };
    if (gap_size_ == 0) {
        // A new gap before the next object: everything above moves once.
        const std::size_t size = std::max<std::size_t>(kLeast_Gap, static_cast<std::size_t>(Count()) / kGap_Share);
        const std::size_t old_end = slots_.size();
        slots_.resize(old_end + size);
        slot_ids_.resize(old_end + size, 0);
        std::move_backward(at(slots_, next), at(slots_, old_end), slots_.end());
        std::move_backward(at(slot_ids_, next), at(slot_ids_, old_end), slot_ids_.end());
        gap_begin_ = next;
        gap_size_ = size;
    } else if (gap_begin_ + gap_size_ < next) {
        // The gap lies lower: the objects between it and the next one move
        // down across it.
        const std::size_t gap_end = gap_begin_ + gap_size_;
        std::move(at(slots_, gap_end), at(slots_, next), at(slots_, gap_begin_));
        std::move(at(slot_ids_, gap_end), at(slot_ids_, next), at(slot_ids_, gap_begin_));
        gap_begin_ += next - gap_end;
    } else if (gap_begin_ > next) {
        // The gap lies higher: the objects from the next one up to it move
        // up across it.
        std::move_backward(at(slots_, next), at(slots_, gap_begin_), at(slots_, gap_begin_ + gap_size_));
        std::move_backward(at(slot_ids_, next), at(slot_ids_, gap_begin_), at(slot_ids_, gap_begin_ + gap_size_));
        gap_begin_ = next;
    }
    // The object takes the gap's lowest place, so the gap stays above it,
    // where the next ID issued goes.
    const std::size_t place = gap_begin_++;
    --gap_size_;
    return place;
}

std::uint16_t TSpace_Object_List::Add_Object(std::unique_ptr<TSpace_Object> object) {
    if (!object) throw Game_Error("No space object to add");
    // First round: the next ID that is neither in use nor freed lately;
    // second round: any ID not in use. Each round tries every ID once.
    std::uint16_t issued = 0;
    for (int round = 0; round < 2 && issued == 0; ++round) {
        std::uint16_t candidate = last_id_;
        for (int tries = 0; tries < kLast_Object_ID; ++tries) {
            candidate = candidate >= kLast_Object_ID ? kFirst_Object_ID : static_cast<std::uint16_t>(candidate + 1);
            if (ID_In_Use(candidate)) continue;
            if (round == 0 && Recently_Freed(candidate)) continue;
            issued = candidate;
            break;
        }
    }
    if (issued == 0) throw Game_Error("No free space object ID: the system already holds 49999 objects");
    last_id_ = issued;

    TSpace_Object* added = object.get();
    if (!added->Context()) added->Set_Context(&context_);
    const std::size_t place = Make_Place_For(issued);
    slots_[place] = std::move(object);
    slot_ids_[place] = issued;
    by_id_[issued] = added;
    ++slot_changes_;
    // The update pass has walked past this ID already: it comes back for it.
    if (updating_ && issued < pass_reached_id_) {
        added_behind_.push_back(issued);
        std::push_heap(added_behind_.begin(), added_behind_.end(), std::greater<>());
    }
    added->Set_ID(issued);
    // A newcomer (perhaps from another system's list) is not yet updated.
    added->Set_Updated_Pass(0);
    const auto by_id = [](std::uint16_t id, const TSpace_Object* object) { return id < object->Get_ID(); };
    if (added->Get_Kind() == kShip_Kind)
        ships_.insert(std::upper_bound(ships_.begin(), ships_.end(), issued, by_id), added);
    if (Enters_Grid(added->Get_Kind()))
        solids_.insert(std::upper_bound(solids_.begin(), solids_.end(), issued, by_id), added);
    categories_.Add(issued, Category_Group(*added));
    if (const int group = categories_.Group_Of(issued);
        group != TCategory_Index::kNo_Group && indexed_groups_[static_cast<std::size_t>(group)])
        Index_Object(*added);
    added->Refresh_World_Matrix();
    return issued;
}

TSpace_Object* TSpace_Object_List::Find_By_ID(std::uint16_t id) const {
    return id <= kLast_Object_ID ? by_id_[id] : nullptr;
}

TSpace_Object* TSpace_Object_List::Find_By_Name(const std::string& name) const {
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i] && Same_Text(slots_[i]->Object_Name(), name)) return slots_[i].get();
    return nullptr;
}

TSpace_Object* TSpace_Object_List::Find_Ship_By_Number(std::int32_t number) const {
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i] && slots_[i]->Get_Kind() == kShip_Kind && slots_[i]->Get_Ship_Number() == number)
            return slots_[i].get();
    return nullptr;
}

TSpace_Object* TSpace_Object_List::Get_Object_At(int index) const {
    if (index < 1 || index > Count()) return nullptr;
    return slots_[Place_Of_Slot(index)].get();
}

TSpace_Object* TSpace_Object_List::Random_Of_Kind(std::uint8_t kind) const {
    int matches = 0;
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i] && slots_[i]->Get_Kind() == kind) ++matches;
    if (matches == 0) return nullptr;
    int pick = Random_Range(context_.Generator(), 1, matches);
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i] && slots_[i]->Get_Kind() == kind && --pick == 0) return slots_[i].get();
    return nullptr;
}

TSpace_Object* TSpace_Object_List::Random_Warp_Point() const {
    return Random_Of_Kind(static_cast<std::uint8_t>(Space_Object_Kind::Warp_Point));
}

TSpace_Object* TSpace_Object_List::Random_Planet() const {
    return Random_Of_Kind(static_cast<std::uint8_t>(Space_Object_Kind::Planet));
}

std::unique_ptr<TSpace_Object> TSpace_Object_List::Remove_Object(std::uint16_t id) {
    std::unique_ptr<TSpace_Object> taken;
    Close_Gap();
    for (std::size_t i = 1; i < slots_.size();) {
        if (slots_[i] && slots_[i]->Get_ID() == id) {
            taken = std::move(slots_[i]);
            if (by_id_[id] == taken.get()) by_id_[id] = nullptr;
            std::erase(ships_, taken.get());
            std::erase(solids_, taken.get());
            categories_.Remove(id);
            Unindex_Object(id);
            slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
            slot_ids_.erase(slot_ids_.begin() + static_cast<std::ptrdiff_t>(i));
            ++slot_changes_;
        } else {
            ++i;
        }
    }
    return taken;
}

void TSpace_Object_List::Get_Ship_IDs(TWordList& ids) const {
    ids.Clear();
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i] && slots_[i]->Get_Kind() == kShip_Kind && !slots_[i]->Remove_Flag())
            ids.Add(slots_[i]->Get_ID());
}

bool TSpace_Object_List::Ship_Name_In_Use(const std::string& name) const {
    for (std::size_t i = 1; i < slots_.size(); ++i) {
        const TSpace_Object* object = slots_[i].get();
        if (object && object->Get_Kind() == kShip_Kind && object->Get_Ship_Name() == name &&
            deletion_queue_.Index_Of(object->Get_ID()) < 0)
            return true;
    }
    return false;
}

// ---- Deletion

void TSpace_Object_List::Purge_Deleted() {
    if (purging_) return;
    purging_ = true;
    // The queue is taken whole: IDs that destructors queue meanwhile land in
    // the fresh queue and wait for the next purge.
    TWordList queue;
    std::swap(queue, deletion_queue_);

    // Slots are found while the list is still whole; an ID queued twice
    // finds its slot taken already and frees nothing more.
    std::vector<std::size_t> doomed_slots;
    std::vector<char> taken(slots_.size(), 0);
    for (const std::uint16_t id : queue) {
        const std::size_t slot = Place_Of_ID(id);
        if (slot == 0 || taken[slot]) continue;  // gone, never there, or twice
        taken[slot] = 1;
        doomed_slots.push_back(slot);
    }
    std::vector<std::unique_ptr<TSpace_Object>> doomed;
    std::vector<std::uint16_t> freed_ids;
    for (const std::size_t slot : doomed_slots) {
        const std::uint16_t id = slots_[slot]->Get_ID();
        freed_ids.push_back(id);
        categories_.Remove(id);
        Unindex_Object(id);
        if (by_id_[id] == slots_[slot].get()) by_id_[id] = nullptr;
        doomed.push_back(std::move(slots_[slot]));
    }
    if (!doomed.empty()) {
        // The empty places close up, the IDs beside them moving alike (so
        // no object is read for its ID). The gap's places are empty too: it
        // closes with the rest.
        std::size_t kept = 1;
        for (std::size_t place = 1; place < slots_.size(); ++place) {
            if (!slots_[place]) continue;
            if (place != kept) {
                slots_[kept] = std::move(slots_[place]);
                slot_ids_[kept] = slot_ids_[place];
            }
            ++kept;
        }
        slots_.resize(kept);
        slot_ids_.resize(kept);
        gap_begin_ = gap_size_ = 0;
        has_empty_slots_ = false;
        std::vector<const TSpace_Object*> doomed_solids;
        for (const auto& object : doomed)
            if (Enters_Grid(object->Get_Kind())) doomed_solids.push_back(object.get());
        if (!doomed_solids.empty()) {
            // Every ship is solid too.
            std::sort(doomed_solids.begin(), doomed_solids.end());
            const auto doomed_one = [&](const TSpace_Object* object) {
                return std::binary_search(doomed_solids.begin(), doomed_solids.end(), object);
            };
            std::erase_if(ships_, doomed_one);
            std::erase_if(solids_, doomed_one);
        }
        ++slot_changes_;
        std::sort(freed_ids.begin(), freed_ids.end());
        freed_purge_before_ = std::move(freed_last_purge_);
        freed_last_purge_ = std::move(freed_ids);
        // Freed in queue order, with the list already whole again.
        for (auto& object : doomed) {
            object->Release_Held_Components();
            object.reset();
        }
    }
    purging_ = false;
}

void TSpace_Object_List::Purge_Removed() {
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i] && slots_[i]->Remove_Flag()) Queue_Deletion(slots_[i]->Get_ID());
    Purge_Deleted();
}

void TSpace_Object_List::Purge_Cargo() {
    const auto cargo = static_cast<std::uint8_t>(Space_Object_Kind::Cargo);
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i] && slots_[i]->Get_Kind() == cargo && Random_Range(context_.Generator(), 1, 100) <= 80)
            Queue_Deletion(slots_[i]->Get_ID());
    Purge_Deleted();
}

void TSpace_Object_List::Context_Completed() {
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i]) slots_[i]->Context_Completed();
}

void TSpace_Object_List::Clear() {
    std::vector<std::unique_ptr<TSpace_Object>> doomed;
    doomed.swap(slots_);
    slots_.resize(1);
    slot_ids_.assign(1, 0);
    std::fill(by_id_.begin(), by_id_.end(), nullptr);
    ships_.clear();
    solids_.clear();
    categories_.Clear();
    Clear_Range_Index();
    gap_begin_ = gap_size_ = 0;
    has_empty_slots_ = false;
    ++slot_changes_;
    doomed.clear();
    deletion_queue_.Clear();
}

// ---- The update pass

namespace {

// Where the profile charges an object's own update.
Step_Phase Phase_Of_Kind(std::uint8_t kind) {
    switch (static_cast<Space_Object_Kind>(kind)) {
        case Space_Object_Kind::Ship: return Step_Phase::Ships;
        case Space_Object_Kind::Torpedo:
        case Space_Object_Kind::Directed_Torpedo:
        case Space_Object_Kind::Bolt:
        case Space_Object_Kind::Mine: return Step_Phase::Projectiles;
        case Space_Object_Kind::Beam: return Step_Phase::Beams;
        case Space_Object_Kind::Explosion:
        case Space_Object_Kind::Ring_Explosion:
        case Space_Object_Kind::Cargo:
        case Space_Object_Kind::Smoke:
        case Space_Object_Kind::Ember:
        case Space_Object_Kind::Shield_Hit: return Step_Phase::Effects;
        default: return Step_Phase::Scenery;
    }
}

}  // namespace

bool TSpace_Object_List::Updated_This_Pass(const TSpace_Object& object) const {
    return pass_ != 0 && object.Updated_Pass() == pass_;
}

void TSpace_Object_List::Update_All(int elapsed_ms) {
    if (++pass_ == 0) {
        // The numbers wrapped round: every mark is cleared once.
        for (std::size_t i = 1; i < slots_.size(); ++i)
            if (slots_[i]) slots_[i]->Set_Updated_Pass(0);
        pass_ = 1;
    }
    // Each object is updated when it is the lowest ID not yet updated: the
    // pass walks up the order, and an object added below the place it has
    // reached is updated next, before the walk goes on.
    updating_ = true;
    pass_reached_id_ = 0;
    added_behind_.clear();
    const auto update = [&](TSpace_Object* object) {
        object->Set_Updated_Pass(pass_);
        const auto changes = slot_changes_;
        const std::uint16_t id = object->Get_ID();
        if (Active_Space_Profile) {
            const TPhase_Scope phase(Phase_Of_Kind(object->Get_Kind()));
            object->Update(elapsed_ms);
        } else {
            // Without a profile the kind is not asked for: one call less
            // for each of a battle's thousands of objects.
            object->Update(elapsed_ms);
        }
        if (changes == slot_changes_) {
            object->Refresh_World_Matrix();
            return false;
        }
        if (TSpace_Object* still = Find_By_ID(id); still == object) still->Refresh_World_Matrix();
        return true;
    };
    std::size_t i = 1;
    bool moved = false;
    for (;;) {
        if (!added_behind_.empty()) {
            std::pop_heap(added_behind_.begin(), added_behind_.end(), std::greater<>());
            const std::uint16_t id = added_behind_.back();
            added_behind_.pop_back();
            TSpace_Object* object = Find_By_ID(id);
            if (object && object->Updated_Pass() != pass_) moved = update(object) || moved;
            continue;
        }
        // Objects moved under an update: the walk goes on from the first
        // object above the one it reached.
        if (moved) i = First_Place_Above(pass_reached_id_);
        moved = false;
        if (i >= slots_.size()) break;
        if (i + kPrefetch_Ahead < slots_.size()) Prefetch_Object(slots_[i + kPrefetch_Ahead].get());
        TSpace_Object* object = slots_[i].get();
        if (!object || object->Updated_Pass() == pass_) {
            ++i;
            continue;
        }
        pass_reached_id_ = object->Get_ID();
        moved = update(object);
        ++i;
    }
    updating_ = false;
    added_behind_.clear();
}

// ---- Saved systems

namespace {

// The object section's head; each slot follows it as the word of its kind (0
// for an empty slot) and the object's own record, which the kind picks.
struct TObject_Section_Head {
    std::int32_t Count = 0;
    std::int32_t Last_ID = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    TWordList Deletion_Queue;

    template <class Self, class Io>
    static void Fields(Self& self, Io& io) {
        io.Word(self.Count);
        io.Integer(self.Last_ID, self.Width, self.Height);
        io.Word(self.Deletion_Queue);
    }
};

}  // namespace

bool TSpace_Object_List::Save_Space_Object_List(TValue_Writer& writer) const {
    Write_Record(writer, TObject_Section_Head{Count(), last_id_, width_, height_, deletion_queue_});
    for (int slot = 1; slot <= Count(); ++slot) {
        const TSpace_Object* object = slots_[Place_Of_Slot(slot)].get();
        if (!object) {
            Write_Word(writer, 0);
            continue;
        }
        Write_Word(writer, object->Get_Kind());
        object->Save_To_Stream(writer);
    }
    return true;
}

bool TSpace_Object_List::Load_Space_Object_List(TValue_Reader& reader, const std::string& map_path) {
    // Everything is read aside first: a damaged section leaves the list whole.
    TObject_Section_Head head;
    try {
        Read_Record(reader, head);
    } catch (const Game_Error& error) {
        Section_Error(std::string("header: ") + error.what());
    }
    const int count = head.Count, last_id = head.Last_ID, width = head.Width, height = head.Height;
    if (count > kLast_Object_ID)
        Section_Error("header: " + std::to_string(count) + " objects, more than 49999");
    if (last_id < 0 || last_id > kLast_Object_ID)
        Section_Error("header: last ID " + std::to_string(last_id) + " is outside 0..49999");
    if (width < 1 || height < 1 ||
        (static_cast<long long>(width / kGrid_Cell_Size) + 1) * (height / kGrid_Cell_Size + 1) > kMost_Grid_Cells)
        Section_Error("header: system size " + std::to_string(width) + " x " + std::to_string(height) +
                      " is out of range");

    std::vector<std::unique_ptr<TSpace_Object>> slots(static_cast<std::size_t>(count) + 1);
    bool empty_slots = false;
    int previous_id = 0;
    for (int i = 1; i <= count; ++i) {
        int kind = -1;
        try {
            kind = Read_Word(reader);
            if (kind == 0) {
                empty_slots = true;
                continue;
            }
            if (kind > kLast_Space_Object_Kind) throw Game_Error("unknown kind " + std::to_string(kind));
            std::unique_ptr<TSpace_Object> object = Create_Space_Object(kind);
            if (!object->Load_From_Stream(reader)) throw Game_Error("the record could not be read");
            const int id = object->Get_ID();
            if (id < kFirst_Object_ID || id > kLast_Object_ID)
                throw Game_Error("ID " + std::to_string(id) + " is outside 1..49999");
            if (id <= previous_id)
                throw Game_Error("ID " + std::to_string(id) + " does not follow ID " + std::to_string(previous_id));
            previous_id = id;
            object->Set_Context(&context_);
            object->Set_Model(object->Get_XFile_Name(), object->Get_Texture_Name(), object->Get_Extra_Name(), true);
            object->Refresh_World_Matrix();
            slots[static_cast<std::size_t>(i)] = std::move(object);
        } catch (const Game_Error& error) {
            std::string which = "record " + std::to_string(i) + " of " + std::to_string(count);
            if (kind > 0) which += " (" + Space_Object_Kind_Name(kind) + ")";
            Section_Error(which + ": " + error.what());
        }
    }

    Clear();
    slots_.swap(slots);
    Rebuild_Slot_IDs();
    Rebuild_ID_Table();
    Rebuild_Ships();
    has_empty_slots_ = empty_slots;
    map_path_ = map_path;
    last_id_ = static_cast<std::uint16_t>(last_id);
    deletion_queue_ = std::move(head.Deletion_Queue);
    freed_last_purge_.clear();
    freed_purge_before_.clear();
    Setup_Grid(width, height);
    return true;
}

// ---- Grid set-up

void TSpace_Object_List::Setup_Grid(int width, int height) {
    width_ = width;
    height_ = height;
    grid_.Setup(width, height);
    range_index_.Setup(width, height);
    if (context_.View) context_.View->Set_Light_Direction(width / 2.0, height / 2.0, 0.0);
}

}  // namespace vantorex
