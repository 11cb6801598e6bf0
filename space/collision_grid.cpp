#include "space/collision_grid.h"

#include <algorithm>
#include <cmath>

#include "foundation/value_lists.h"

namespace vantorex {

void TCollision_Grid::Setup(int width, int height) {
    cells_across_ = std::max(0, width / kGrid_Cell_Size);
    cells_down_ = std::max(0, height / kGrid_Cell_Size);
    stride_ = static_cast<std::size_t>(cells_down_) + 1;
    cells_.assign((static_cast<std::size_t>(cells_across_) + 1) * stride_, 0);
    bucket_counts_.assign(kBucket_Capacity + 1, 0);
    buckets_.assign(static_cast<std::size_t>(kBucket_Capacity + 1) * (kBucket_Size + 1), 0);
    buckets_in_use_ = 0;
    entries_dropped_ = 0;
}

void TCollision_Grid::Clear() {
    // Bucket counts are left: a bucket is set afresh when it is handed out.
    buckets_in_use_ = 0;
    std::fill(cells_.begin(), cells_.end(), std::uint16_t{0});
}

int TCollision_Grid::Cell_Coordinate(double value) {
    const double cell = value / kGrid_Cell_Size;
    if (std::isnan(cell)) return 0;
    return static_cast<int>(std::trunc(std::clamp(cell, -1e9, 1e9)));
}

void TCollision_Grid::Clamp_Cell(int& cell_x, int& cell_y) const {
    cell_x = std::clamp(cell_x, 0, cells_across_);
    cell_y = std::clamp(cell_y, 0, cells_down_);
}

void TCollision_Grid::Enter(std::uint16_t id, double x, double y, double r) {
    int x0 = Cell_Coordinate(x - r) - 1, y0 = Cell_Coordinate(y - r) - 1;
    int x1 = Cell_Coordinate(x + r) + 1, y1 = Cell_Coordinate(y + r) + 1;
    Clamp_Cell(x0, y0);
    Clamp_Cell(x1, y1);
    for (int cx = x0; cx <= x1; ++cx) {
        for (int cy = y0; cy <= y1; ++cy) {
            std::uint16_t& word = Cell(cx, cy);
            if (word == 0) {
                word = id;
            } else if (word < kBucket_Base) {
                if (buckets_in_use_ >= kBucket_Capacity) {
                    ++entries_dropped_;
                    continue;
                }
                const int bucket = ++buckets_in_use_;
                std::uint16_t* entries = &buckets_[static_cast<std::size_t>(bucket) * (kBucket_Size + 1)];
                bucket_counts_[static_cast<std::size_t>(bucket)] = 2;
                entries[1] = word;
                entries[2] = id;
                word = static_cast<std::uint16_t>(kBucket_Base + bucket);
            } else {
                const int bucket = word - kBucket_Base;
                std::uint16_t& count = bucket_counts_[static_cast<std::size_t>(bucket)];
                if (count >= kBucket_Size) {
                    ++entries_dropped_;
                    continue;
                }
                ++count;
                buckets_[static_cast<std::size_t>(bucket) * (kBucket_Size + 1) + count] = id;
            }
        }
    }
}

template <class Take>
void TCollision_Grid::For_Each_In_Cell(int cell_x, int cell_y, Take&& take) const {
    const std::uint16_t word = Cell_Word(cell_x, cell_y);
    if (word == 0) return;
    if (word < kBucket_Base) {
        take(word);
        return;
    }
    const int bucket = word - kBucket_Base;
    if (bucket > kBucket_Capacity) return;
    const int count = bucket_counts_[static_cast<std::size_t>(bucket)];
    for (int entry = 1; entry <= count; ++entry) take(Bucket_Entry(bucket, entry));
}

void TCollision_Grid::Cell_Box(double x, double y, double d, int& x0, int& y0, int& x1, int& y1) const {
    x0 = Cell_Coordinate(x - d), y0 = Cell_Coordinate(y - d);
    x1 = Cell_Coordinate(x + d), y1 = Cell_Coordinate(y + d);
    Clamp_Cell(x0, y0);
    Clamp_Cell(x1, y1);
}

int TCollision_Grid::Gather(double x, double y, double d, int limit, std::uint16_t left_out,
                            std::uint16_t* out) const {
    int x0, y0, x1, y1;
    Cell_Box(x, y, d, x0, y0, x1, y1);
    int count = 0;
    for (int cx = x0; cx <= x1 && count < limit; ++cx) {
        for (int cy = y0; cy <= y1 && count < limit; ++cy) {
            For_Each_In_Cell(cx, cy, [&](std::uint16_t id) {
                if (count >= limit || id == left_out) return;
                if (std::find(out, out + count, id) != out + count) return;
                out[count++] = id;
            });
        }
    }
    return count;
}

void TCollision_Grid::Gather_Into(double x, double y, double d, TWordList& list) const {
    int x0, y0, x1, y1;
    Cell_Box(x, y, d, x0, y0, x1, y1);
    for (int cx = x0; cx <= x1; ++cx)
        for (int cy = y0; cy <= y1; ++cy)
            For_Each_In_Cell(cx, cy, [&](std::uint16_t id) {
                if (list.Index_Of(id) < 0) list.Add(id);
            });
}

}  // namespace vantorex
