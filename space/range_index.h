#pragma once
// Where the objects a category query may want stand, so that the query reads
// the objects near it instead of every object of its categories: with a
// thousand ships a side, each ship's autofire looking for a target read all
// of them, and the battle's cost grew with the square of its ships.
//
// The system is cut into squares of kRange_Square units; each square holds
// the IDs standing in it (a chain through per-ID links), and each tracked
// ID its position as last set. A position outside the system counts in the
// nearest border square, so a box of squares clamped alike still holds every
// ID within the box's reach. The list tells the index of every move.

#include <cstdint>
#include <vector>

#include "foundation/d3d_types.h"

namespace vantorex {

inline constexpr double kRange_Square = 64.0;

class TRange_Index {
public:
    TRange_Index();

    // Squares for a system of width x height units; the IDs tracked stay.
    void Setup(int width, int height);
    // Nothing tracked.
    void Clear();

    bool Tracked(std::uint16_t id) const { return id < square_of_.size() && square_of_[id] != kNone; }
    // Tracks the ID at the position, or moves it there when tracked.
    void Track(std::uint16_t id, const D3DVECTOR& position);
    void Untrack(std::uint16_t id);
    // The position last given for a tracked ID.
    const D3DVECTOR& Position(std::uint16_t id) const { return positions_[id]; }

    // The squares a box of x - d .. x + d by y - d .. y + d touches, clamped
    // to the system (0 for a reach that is not a number).
    long long Squares_In_Box(double x, double y, double d) const;
    // Calls visit(id) for every ID tracked in those squares, in no order.
    template <class Visit>
    void For_Each_In_Box(double x, double y, double d, Visit&& visit) const {
        if (!(d >= 0.0)) return;
        const int x0 = Square_Coordinate(x - d, across_), x1 = Square_Coordinate(x + d, across_);
        const int y0 = Square_Coordinate(y - d, down_), y1 = Square_Coordinate(y + d, down_);
        for (int sx = x0; sx <= x1; ++sx)
            for (int sy = y0; sy <= y1; ++sy)
                for (std::uint16_t id = heads_[Square_Index(sx, sy)]; id != 0; id = next_[id]) visit(id);
    }

    // The square coordinate of a distance, clamped to 0 .. count - 1 (0 for
    // one that is not a number).
    static int Square_Coordinate(double value, int count);

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::uint32_t Square_Index(int sx, int sy) const {
        return static_cast<std::uint32_t>(sx) * static_cast<std::uint32_t>(down_) + static_cast<std::uint32_t>(sy);
    }
    std::uint32_t Square_Of(const D3DVECTOR& position) const {
        return Square_Index(Square_Coordinate(position.x, across_), Square_Coordinate(position.y, down_));
    }
    void Link(std::uint16_t id, std::uint32_t square);
    void Unlink(std::uint16_t id);

    int across_ = 1, down_ = 1;
    std::vector<std::uint16_t> heads_;       // first ID of each square, 0 for none
    std::vector<std::uint32_t> square_of_;   // per ID, kNone when not tracked
    std::vector<std::uint16_t> next_, prev_; // the chain of the ID's square
    std::vector<D3DVECTOR> positions_;
};

}  // namespace vantorex
