#include "space/collision_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "foundation/value_lists.h"
#include "space/space_profile.h"

namespace vantorex {

void TCollision_Grid::Setup(int width, int height) {
    cells_across_ = std::max(0, width / kGrid_Cell_Size);
    cells_down_ = std::max(0, height / kGrid_Cell_Size);
    tile_stride_ = static_cast<std::size_t>(cells_down_ >> kGrid_Tile_Shift) + 1;
    tile_blocks_.assign((static_cast<std::size_t>(cells_across_ >> kGrid_Tile_Shift) + 1) * tile_stride_, 0);
    cells_.assign((tile_blocks_.size() + 1) << (2 * kGrid_Tile_Shift), 0);
    marks_.assign(tile_blocks_.size() + 1, 0);
    blocks_in_use_ = 0;
    taken_tiles_.clear();
    buckets_.assign(static_cast<std::size_t>(kBucket_Capacity) + 1, TBucket{});
    buckets_in_use_ = 0;
    entries_dropped_ = 0;
    entries_.clear();
}

void TCollision_Grid::Clear() {
    // Bucket counts are left: a bucket is set afresh when it is handed out.
    // Blocks are emptied as they are handed out again, so only the tiles
    // taken let go of theirs.
    buckets_in_use_ = 0;
    for (const std::uint32_t tile : taken_tiles_) tile_blocks_[tile] = 0;
    taken_tiles_.clear();
    blocks_in_use_ = 0;
    entries_.clear();
}

void TCollision_Grid::Clamp_Cell(int& cell_x, int& cell_y) const {
    cell_x = std::clamp(cell_x, 0, cells_across_);
    cell_y = std::clamp(cell_y, 0, cells_down_);
}

void TCollision_Grid::Take_Tiles(int x0, int y0, int x1, int y1) {
    constexpr std::size_t kBlock = std::size_t{1} << (2 * kGrid_Tile_Shift);
    for (int tx = x0 >> kGrid_Tile_Shift; tx <= x1 >> kGrid_Tile_Shift; ++tx)
        for (int ty = y0 >> kGrid_Tile_Shift; ty <= y1 >> kGrid_Tile_Shift; ++ty) {
            const std::size_t tile = static_cast<std::size_t>(tx) * tile_stride_ + static_cast<std::size_t>(ty);
            if (tile_blocks_[tile]) continue;
            const std::uint32_t block = ++blocks_in_use_;
            std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(block * kBlock), kBlock, std::uint16_t{0});
            marks_[block] = 0;
            tile_blocks_[tile] = block;
            taken_tiles_.push_back(static_cast<std::uint32_t>(tile));
        }
}

void TCollision_Grid::Enter(std::uint16_t id, double x, double y, double r) {
    int x0 = Cell_Coordinate(x - r) - 1, y0 = Cell_Coordinate(y - r) - 1;
    int x1 = Cell_Coordinate(x + r) + 1, y1 = Cell_Coordinate(y + r) + 1;
    Clamp_Cell(x0, y0);
    Clamp_Cell(x1, y1);
    entries_.push_back(TEntry{id, false, x0, y0, x1, y1});
    Take_Tiles(x0, y0, x1, y1);
    constexpr int kMask = (1 << kGrid_Tile_Shift) - 1;
    for (int cx = x0; cx <= x1; ++cx) {
        const std::uint32_t* blocks =
            &tile_blocks_[static_cast<std::size_t>(cx >> kGrid_Tile_Shift) * tile_stride_];
        const int column = (cx & kMask) << kGrid_Tile_Shift;
        // Down the column a tile at a time: the run of cells within one
        // tile lies side by side, and every cell of it holds something
        // afterwards (a cell a full bucket turns the ID away from held
        // something already), so its marks are set together.
        for (int cy = y0; cy <= y1;) {
            const std::uint32_t block = blocks[cy >> kGrid_Tile_Shift];
            std::uint16_t* words = &cells_[(static_cast<std::size_t>(block) << (2 * kGrid_Tile_Shift)) |
                                           static_cast<std::size_t>(column)];
            const int run_end = std::min(y1, cy | kMask);
            const unsigned run = (0xFFu >> (kMask - (run_end & kMask))) & (0xFFu << (cy & kMask));
            marks_[block] |= static_cast<std::uint64_t>(run) << column;
            for (; cy <= run_end; ++cy) {
                std::uint16_t& word = words[cy & kMask];
                if (word == 0) {
                    word = id;
                } else if (word < kBucket_Base) {
                    if (buckets_in_use_ >= kBucket_Capacity) {
                        entries_.back().Dropped = true;
                        ++entries_dropped_;
                        VANTOREX_PROFILE_COUNT(Bucket_Overflows, 1);
                        continue;
                    }
                    const int bucket = ++buckets_in_use_;
                    std::uint16_t* entries = buckets_[static_cast<std::size_t>(bucket)].Words.data();
                    entries[0] = 2;
                    entries[1] = word;
                    entries[2] = id;
                    word = static_cast<std::uint16_t>(kBucket_Base + bucket);
                } else {
                    const int bucket = word - kBucket_Base;
                    std::uint16_t* entries = buckets_[static_cast<std::size_t>(bucket)].Words.data();
                    std::uint16_t& count = entries[0];
                    if (count >= kBucket_Size) {
                        entries_.back().Dropped = true;
                        ++entries_dropped_;
                        VANTOREX_PROFILE_COUNT(Bucket_Overflows, 1);
                        continue;
                    }
                    ++count;
                    entries[count] = id;
                }
            }
        }
    }
}

template <class Take>
bool TCollision_Grid::Take_Word(std::uint16_t word, Take&& take) const {
    if (word == 0) return true;
    if (word < kBucket_Base) return take(word);
    const int bucket = word - kBucket_Base;
    if (bucket > kBucket_Capacity) return true;
    const std::uint16_t* entries = buckets_[static_cast<std::size_t>(bucket)].Words.data();
    const int count = entries[0];
    for (int entry = 1; entry <= count; ++entry)
        if (!take(entries[entry])) return false;
    return true;
}

template <class Take>
void TCollision_Grid::For_Each_In_Cell(int cell_x, int cell_y, Take&& take) const {
    Take_Word(Cell_Word(cell_x, cell_y), [&](std::uint16_t id) {
        take(id);
        return true;
    });
}

template <class Take>
void TCollision_Grid::For_Each_In_Box_By_Cells(int x0, int y0, int x1, int y1, Take&& take) const {
    constexpr int kMask = (1 << kGrid_Tile_Shift) - 1;
    const int ty0 = y0 >> kGrid_Tile_Shift, ty1 = y1 >> kGrid_Tile_Shift;
    // The cells of the first and of the last tile down that lie in the box.
    const unsigned first_cells = (0xFFu << (y0 & kMask)) & 0xFFu;
    const unsigned last_cells = 0xFFu >> (kMask - (y1 & kMask));
    // A cell word met before names nothing new: a single ID already offered,
    // or (a bucket belonging to one cell alone) never. The same object down
    // a column, as a ship spans many cells, is passed over at once.
    std::uint16_t last = 0;
    for (int cx = x0; cx <= x1; ++cx) {
        // The tiles down one column lie side by side in the map.
        const std::uint32_t* blocks =
            &tile_blocks_[static_cast<std::size_t>(cx >> kGrid_Tile_Shift) * tile_stride_];
        const int column = (cx & kMask) << kGrid_Tile_Shift;
        for (int ty = ty0; ty <= ty1; ++ty) {
            const std::uint32_t block = blocks[ty];
            if (!block) continue;
            unsigned taken = static_cast<unsigned>(marks_[block] >> column) & 0xFFu;
            if (ty == ty0) taken &= first_cells;
            if (ty == ty1) taken &= last_cells;
            while (taken) {
                const int row = std::countr_zero(taken);
                taken &= taken - 1;
                const std::size_t cell = (static_cast<std::size_t>(block) << (2 * kGrid_Tile_Shift)) |
                                         static_cast<std::size_t>(column | row);
                const std::uint16_t word = cells_[cell];
                if (word == last) continue;
                last = word;
                if (!Take_Word(word, take)) return;
            }
        }
    }
}

std::uint32_t TCollision_Grid::Next_Stamp() const {
    if (seen_.empty()) seen_.assign(std::size_t{1} << 16, 0);
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        stamp_ = 1;
    }
    return stamp_;
}

namespace {

// Cell_Coordinate held to 0..last: below 0 (or not a number) is 0, past the
// last cell the last, and only what lies between is cut to a whole cell.
int Cell_Within(double value, int last) {
    const double cell = value / kGrid_Cell_Size;
    if (!(cell >= 0.0)) return 0;
    if (cell >= last) return last;
    return static_cast<int>(cell);
}

}  // namespace

// Asked for by every shot every step: worked out here, where the gatherings
// can take it in.
inline void TCollision_Grid::Cell_Box(double x, double y, double d, int& x0, int& y0, int& x1, int& y1) const {
    x0 = Cell_Within(x - d, cells_across_), y0 = Cell_Within(y - d, cells_down_);
    x1 = Cell_Within(x + d, cells_across_), y1 = Cell_Within(y + d, cells_down_);
}

bool TCollision_Grid::Cell_Holds(int cell_x, int cell_y, std::uint16_t id) const {
    bool held = false;
    For_Each_In_Cell(cell_x, cell_y, [&](std::uint16_t other) { held = held || other == id; });
    return held;
}

bool TCollision_Grid::Box_Walk_Is_Long(int x0, int y0, int x1, int y1) const {
    const long long cells = (static_cast<long long>(x1) - x0 + 1) * (static_cast<long long>(y1) - y0 + 1);
    return cells > 2 * static_cast<long long>(entries_.size()) + 64;
}

// The IDs of the box as the cell walk meets them (cell x by cell x, within
// a cell x cell y by cell y, within a cell in the order they were entered),
// worked out from the entries: each entry first meets the walk in the box's
// corner cell of its rectangle, unless a full bucket left it out of cells,
// when its first cell that holds it is looked for. A box far larger than the
// list of entries is answered this way without visiting all its cells.
template <class Take>
void TCollision_Grid::For_Each_In_Box_By_Entries(int x0, int y0, int x1, int y1, Take&& take) const {
    order_.clear();
    for (std::size_t seq = 0; seq < entries_.size(); ++seq) {
        const TEntry& e = entries_[seq];
        if (e.X1 < x0 || e.X0 > x1 || e.Y1 < y0 || e.Y0 > y1) continue;
        int first_x = std::max(e.X0, x0), first_y = std::max(e.Y0, y0);
        if (e.Dropped) {
            bool found = false;
            for (int cx = first_x; cx <= std::min(e.X1, x1) && !found; ++cx)
                for (int cy = std::max(e.Y0, y0); cy <= std::min(e.Y1, y1) && !found; ++cy)
                    if (Cell_Holds(cx, cy, e.Id)) {
                        first_x = cx, first_y = cy;
                        found = true;
                    }
            if (!found) continue;
        }
        order_.push_back({(static_cast<std::uint64_t>(first_x) << 42) | (static_cast<std::uint64_t>(first_y) << 21) |
                              static_cast<std::uint64_t>(seq),
                          e.Id});
    }
    std::sort(order_.begin(), order_.end());
    for (const auto& [key, id] : order_)
        if (!take(id)) return;
}

namespace {

// The IDs a gathering of a few holds, with the one left out in every place
// not yet taken: whether an ID is wanted is one comparison with all sixteen
// at once instead of a walk along those held. (An object spans many cells,
// so most of the IDs a gathering meets it holds already.)
class TFew_Held {
public:
    explicit TFew_Held(std::uint16_t left_out) {
        for (std::size_t i = 0; i < kPlaces; ++i) held_[i] = left_out;
    }
    bool Holds(std::uint16_t id) const {
#if defined(__GNUC__)
        // Two halves of eight, as wide as the plainest vector unit.
        using Lanes = std::uint16_t __attribute__((vector_size(16)));
        using Pair = std::uint64_t __attribute__((vector_size(16)));
        Lanes low, high;
        __builtin_memcpy(&low, held_, sizeof low);
        __builtin_memcpy(&high, held_ + kPlaces / 2, sizeof high);
        const Pair same = reinterpret_cast<Pair>((low == id) | (high == id));
        return (same[0] | same[1]) != 0;
#else
        bool held = false;
        for (const std::uint16_t h : held_) held = held || h == id;
        return held;
#endif
    }
    void Put(int place, std::uint16_t id) { held_[place] = id; }

private:
    static constexpr std::size_t kPlaces = kFew_Gathered;
    alignas(32) std::uint16_t held_[kPlaces];
};

}  // namespace

int TCollision_Grid::Gather(double x, double y, double d, int limit, std::uint16_t left_out,
                            std::uint16_t* out) const {
    if (limit <= 0) return 0;
    int x0, y0, x1, y1;
    Cell_Box(x, y, d, x0, y0, x1, y1);
    int count = 0;
    // An object spans many cells: gathered once, where first met. The few
    // a collision test asks for are looked for among those gathered; a wide
    // gathering marks them instead.
    const auto walk = [&](auto&& take) {
        if (Box_Walk_Is_Long(x0, y0, x1, y1))
            For_Each_In_Box_By_Entries(x0, y0, x1, y1, take);
        else
            For_Each_In_Box_By_Cells(x0, y0, x1, y1, take);
    };
    if (limit <= kFew_Gathered) {
        TFew_Held held(left_out);
        walk([&](std::uint16_t id) {
            if (held.Holds(id)) return true;
            held.Put(count, id);
            out[count++] = id;
            return count < limit;
        });
        return count;
    }
    const std::uint32_t stamp = Next_Stamp();
    walk([&](std::uint16_t id) {
        if (id == left_out || seen_[id] == stamp) return true;
        seen_[id] = stamp;
        out[count++] = id;
        return count < limit;
    });
    return count;
}

void TCollision_Grid::Gather_Into(double x, double y, double d, TWordList& list) const {
    int x0, y0, x1, y1;
    Cell_Box(x, y, d, x0, y0, x1, y1);
    const std::uint32_t stamp = Next_Stamp();
    for (const std::uint16_t id : list) seen_[id] = stamp;
    const auto take = [&](std::uint16_t id) {
        if (seen_[id] == stamp) return true;
        seen_[id] = stamp;
        list.Add(id);
        return true;
    };
    if (Box_Walk_Is_Long(x0, y0, x1, y1))
        For_Each_In_Box_By_Entries(x0, y0, x1, y1, take);
    else
        For_Each_In_Box_By_Cells(x0, y0, x1, y1, take);
}

}  // namespace vantorex
