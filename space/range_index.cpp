/*
 * Keeps each tracked ID in a doubly linked chain for the square its last position falls in. heads_
 * holds each square's first ID, next_ and prev_ link IDs, and square_of_ names an ID's square or
 * kNone. Track moves an ID between chains only when its square changes. Setup resizes the grid and
 * relinks tracked IDs at their stored positions, and box queries walk only the clamped squares.
 */
#include "space/range_index.h"

#include <algorithm>
#include <cmath>

namespace vantorex {
namespace {

// Every object ID and 0, which is none.
constexpr std::size_t kIDs = 50000;

}  // namespace

TRange_Index::TRange_Index()
    : heads_(1, 0), square_of_(kIDs, kNone), next_(kIDs, 0), prev_(kIDs, 0), positions_(kIDs) {}

int TRange_Index::Square_Coordinate(double value, int count) {
    // With count 3: a value of 130 gives square 2, 200 clamps to 2, and -5 or NaN gives 0.
    const double square = std::floor(value / kRange_Square);
    if (!(square >= 0.0)) return 0;  // below the system, or not a number
    return square >= count - 1 ? count - 1 : static_cast<int>(square);
}

void TRange_Index::Setup(int width, int height) {
    // A width of 130 gives ceil(130/64) = 3, plus one, so 4 squares across; a width of 0 or less
    // gives 1.
    across_ = std::max(1, static_cast<int>(std::ceil(std::max(0, width) / kRange_Square)) + 1);
    down_ = std::max(1, static_cast<int>(std::ceil(std::max(0, height) / kRange_Square)) + 1);
    heads_.assign(static_cast<std::size_t>(across_) * static_cast<std::size_t>(down_), 0);
    // heads_ was just cleared, so every tracked ID is relinked; Link overwrites its stale links.
    for (std::size_t id = 1; id < kIDs; ++id)
        if (square_of_[id] != kNone) Link(static_cast<std::uint16_t>(id), Square_Of(positions_[id]));
}

void TRange_Index::Clear() {
    std::fill(heads_.begin(), heads_.end(), std::uint16_t{0});
    std::fill(square_of_.begin(), square_of_.end(), kNone);
}

// Pushes the ID on the front of the square's chain.
void TRange_Index::Link(std::uint16_t id, std::uint32_t square) {
    const std::uint16_t first = heads_[square];
    next_[id] = first;
    prev_[id] = 0;
    if (first != 0) prev_[first] = id;
    heads_[square] = id;
    square_of_[id] = square;
}

void TRange_Index::Unlink(std::uint16_t id) {
    const std::uint16_t before = prev_[id], after = next_[id];
    // No predecessor means the ID was the head, so the square's head moves on.
    if (before != 0)
        next_[before] = after;
    else
        heads_[square_of_[id]] = after;
    if (after != 0) prev_[after] = before;
    square_of_[id] = kNone;
}

void TRange_Index::Track(std::uint16_t id, const D3DVECTOR& position) {
    // IDs 0 and 50000 or above are ignored. The position is stored even when the square stays the
    // same.
    if (id == 0 || id >= kIDs) return;
    positions_[id] = position;
    const std::uint32_t square = Square_Of(position);
    if (square_of_[id] == square) return;
    if (square_of_[id] != kNone) Unlink(id);
    Link(id, square);
}

void TRange_Index::Untrack(std::uint16_t id) {
    if (Tracked(id)) Unlink(id);
}

long long TRange_Index::Squares_In_Box(double x, double y, double d) const {
    if (!(d >= 0.0)) return 0;
    // Example with x = y = 100, d = 40 and 4 squares each way: squares 0 to 2 in each direction,
    // so 3 by 3, which is 9.
    const long long across = Square_Coordinate(x + d, across_) - Square_Coordinate(x - d, across_) + 1;
    const long long down = Square_Coordinate(y + d, down_) - Square_Coordinate(y - d, down_) + 1;
    return across * down;
}

}  // namespace vantorex
