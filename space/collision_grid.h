#pragma once
// The coarse grid over a star system in which the solid objects are entered
// once per step, so that collision tests, weapon proximity tests and the path
// search look at the few IDs near a point instead of every object.
//
// Cells are 5 x 5 units. A cell word is 0 (empty), an object ID (1..49999), or
// 50000 + b for a cell that more objects touch: b names one of 5000 buckets
// of 10 IDs. Cell words stay 16-bit and buckets fixed so the grid is a few
// flat arrays, sized once per system and rebuilt every step without
// allocating. An object that would need a 5001st bucket or an 11th place in a
// bucket is left out of that cell for the step (counted in Entries_Dropped).
// A bucket keeps its count in its first word and its IDs after it, on one
// line of memory, so a crowded cell costs one read where it cost two.
//
// The cells are kept in tiles of 8 x 8, and only the tiles that hold an
// entry have cells of their own: a small map of the tiles gives each taken
// tile a block of 64 words, handed out in the order the rebuild first
// touches them, and sends every other tile to one block that stays empty. A
// wide system's cells far outgrow the processor's caches, while the blocks
// of a step's taken tiles lie packed together: a battle's thousands of
// shots, each reading the cells round it every step, find them in the cache
// far more often, and emptying the grid is only letting go of the blocks.
// Each block also has a word of 64 bits, one per cell, set for the cells
// that hold anything: a gathering reads those few words (packed together
// and small enough to stay in the cache) and only the cells they name, so
// the empty cells round a shot, most of those it looks at, cost no read of
// the cells at all.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace vantorex {

class TWordList;

inline constexpr int kGrid_Cell_Size = 5;
inline constexpr int kBucket_Capacity = 5000;
inline constexpr int kBucket_Size = 10;
inline constexpr std::uint16_t kBucket_Base = 50000;
inline constexpr int kCollision_Candidate_Limit = 10;
inline constexpr int kGrid_Around_Limit = 100;
inline constexpr int kGrid_Tile_Shift = 3;  // tiles of 8 x 8 cells
// A gathering of at most this many finds its repeats among those it holds.
inline constexpr int kFew_Gathered = 16;

class TCollision_Grid {
public:
    TCollision_Grid() { Setup(0, 0); }

    // Sizes the grid for a system of width x height units, all cells empty.
    void Setup(int width, int height);
    int Cells_Across() const { return cells_across_; }
    int Cells_Down() const { return cells_down_; }

    // Every cell empty, every bucket free.
    void Clear();
    // Enters an ID in every cell from one cell left of and below x - r, y - r
    // to one cell right of and above x + r, y + r.
    void Enter(std::uint16_t id, double x, double y, double r);

    // The cell coordinate of a distance: trunc(v / 5), toward zero, so a
    // point just left of the system still lies in cell 0 once clamped.
    // Not-a-number gives 0 and huge values are held to +-1e9 so the
    // conversion is always defined.
    // (The conversion to int itself cuts toward zero.)
    static int Cell_Coordinate(double value) {
        const double cell = value / kGrid_Cell_Size;
        if (cell != cell) return 0;
        return static_cast<int>(cell < -1e9 ? -1e9 : cell > 1e9 ? 1e9 : cell);
    }
    // Limits a cell to 0..cells across, 0..cells down.
    void Clamp_Cell(int& cell_x, int& cell_y) const;

    std::uint16_t Cell_Word(int cell_x, int cell_y) const {
        return cells_[Cell_Index(tile_blocks_[Tile_Of(cell_x, cell_y)], cell_x, cell_y)];
    }
    // Whether any cell of the cell's tile holds an entry.
    bool Tile_Taken(int cell_x, int cell_y) const { return tile_blocks_[Tile_Of(cell_x, cell_y)] != 0; }
    int Buckets_In_Use() const { return buckets_in_use_; }
    int Bucket_Count(int bucket) const { return buckets_[static_cast<std::size_t>(bucket)].Words[0]; }
    // Entry 1..count of a bucket.
    std::uint16_t Bucket_Entry(int bucket, int entry) const {
        return buckets_[static_cast<std::size_t>(bucket)].Words[static_cast<std::size_t>(entry)];
    }
    long long Entries_Dropped() const { return entries_dropped_; }

    // The IDs in the cells within d of (x, y), walked cell x by cell x and
    // within each cell y by cell y, each ID once, at most `limit`; `left_out`
    // (when not 0) is never gathered. Answers the count written to `out`.
    int Gather(double x, double y, double d, int limit, std::uint16_t left_out, std::uint16_t* out) const;
    // The same with no limit, appending to the list the IDs it lacks.
    void Gather_Into(double x, double y, double d, TWordList& list) const;

private:
    // The cells are stored tile by tile, each tile's 8 x 8 cells together,
    // so the few cells round a point mostly share a line of memory.
    std::size_t Tile_Of(int cell_x, int cell_y) const {
        return static_cast<std::size_t>(cell_x >> kGrid_Tile_Shift) * tile_stride_ +
               static_cast<std::size_t>(cell_y >> kGrid_Tile_Shift);
    }
    static std::size_t Cell_Index(std::uint32_t block, int cell_x, int cell_y) {
        constexpr int kMask = (1 << kGrid_Tile_Shift) - 1;
        return (static_cast<std::size_t>(block) << (2 * kGrid_Tile_Shift)) |
               (static_cast<std::size_t>(cell_x & kMask) << kGrid_Tile_Shift) |
               static_cast<std::size_t>(cell_y & kMask);
    }
    void Take_Tiles(int x0, int y0, int x1, int y1);
    // Calls take(id) for each ID of a cell in order.
    template <class Take>
    void For_Each_In_Cell(int cell_x, int cell_y, Take&& take) const;
    // Calls take(id) for each ID of a cell word in order while take answers
    // true; answers false once it has answered false.
    template <class Take>
    bool Take_Word(std::uint16_t word, Take&& take) const;
    // The cell walk of a box (cell x by cell x, within a cell x cell y by
    // cell y), reading only the cells that the blocks' marks say are taken,
    // while take answers true.
    template <class Take>
    void For_Each_In_Box_By_Cells(int x0, int y0, int x1, int y1, Take&& take) const;
    void Cell_Box(double x, double y, double d, int& x0, int& y0, int& x1, int& y1) const;

    int cells_across_ = 0;
    int cells_down_ = 0;
    // Block 0, all empty, then one block of 64 cell words per tile taken
    // since the last Clear; room for every tile, sized once per system.
    std::vector<std::uint16_t> cells_;
    std::size_t tile_stride_ = 1;  // tiles down
    // The block of each tile (0: no entry in it since the last Clear).
    std::vector<std::uint32_t> tile_blocks_;
    std::uint32_t blocks_in_use_ = 0;
    // The tiles Enter has taken since the last Clear.
    std::vector<std::uint32_t> taken_tiles_;
    // For each block, bit (cell x mod 8) x 8 + (cell y mod 8) set when that
    // cell holds anything; block 0's stays clear.
    std::vector<std::uint64_t> marks_;
    int buckets_in_use_ = 0;
    // Word 0 the count, words 1..10 the IDs; bucket 0 unused. Aligned so
    // that each lies on a single line.
    struct alignas(32) TBucket {
        std::array<std::uint16_t, 16> Words;
    };
    static_assert(sizeof(TBucket) == 32 && kBucket_Size < 16);
    std::vector<TBucket> buckets_;
    long long entries_dropped_ = 0;
    // Every Enter since the last Clear, in order: the ID, its clamped cell
    // rectangle and whether a full bucket left it out of any of its cells.
    struct TEntry {
        std::uint16_t Id;
        bool Dropped;
        int X0, Y0, X1, Y1;
    };
    std::vector<TEntry> entries_;
    mutable std::vector<std::pair<std::uint64_t, std::uint16_t>> order_;
    bool Cell_Holds(int cell_x, int cell_y, std::uint16_t id) const;
    bool Box_Walk_Is_Long(int x0, int y0, int x1, int y1) const;
    template <class Take>
    void For_Each_In_Box_By_Entries(int x0, int y0, int x1, int y1, Take&& take) const;
    // The IDs one wide gathering has taken, marked with its stamp (a fresh
    // stamp per gathering empties the marks at once). A gathering of a few
    // looks among those it holds instead, which stays in the cache.
    std::uint32_t Next_Stamp() const;
    mutable std::vector<std::uint32_t> seen_;
    mutable std::uint32_t stamp_ = 0;
};

}  // namespace vantorex
