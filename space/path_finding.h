#pragma once
// Steering around solid objects. When nothing solid lies on the straight
// line, a ship heads for its destination; otherwise a small A* search over
// the collision grid finds a way round and the ship heads for the farthest
// early cell of it. The search takes at most 99 nodes, so a boxed-in ship
// heads for the explored cell nearest its goal and asks again later.
//
// Two IDs steer the blocking test: the mover's own, and a second one (the
// carrier of a fighter coming home, else 0) whose cells count as free.

#include <array>
#include <cstdint>
#include <vector>

namespace vantorex {

class TCollision_Grid;

inline constexpr int kMost_Path_Cells = 100;
inline constexpr int kMost_Search_Iterations = 100;  // the iteration that ends the search
inline constexpr int kMost_Line_Samples = 201;
inline constexpr double kBlocked_Step_Cost = 10000.0;
inline constexpr double kTurn_Step_Cost = 3.0;

struct TPath_Cell {
    int x = 0, y = 0;
    friend bool operator==(const TPath_Cell&, const TPath_Cell&) = default;
};

// From the end cell back to the cell next to the start.
struct TPath {
    int count = 0;
    std::array<TPath_Cell, kMost_Path_Cells> cells{};
};

// One cell of the search; parent is an index into the search's node pool.
struct TSearchNode {
    int x = 0, y = 0;
    int parent = -1;  // -1 for the start
    double f = 0, g = 0, h = 0;
};

// With a second ID: blocked when the cell holds an ID other than the two (a
// bucket when any entry is neither and not 0).
bool Cell_Blocked(const TCollision_Grid& grid, int cell_x, int cell_y, std::uint16_t own_id,
                  std::uint16_t second_id);
// The test the search uses: without a second ID any cell word other than 0
// and the own ID blocks (a shared cell always does); with one, Cell_Blocked.
bool Cell_Is_Blocked(const TCollision_Grid& grid, int cell_x, int cell_y, std::uint16_t own_id,
                     std::uint16_t second_id);

double Step_Cost(const TCollision_Grid& grid, const std::vector<TSearchNode>& nodes, const TSearchNode& current,
                 int cell_x, int cell_y, std::uint16_t own_id, std::uint16_t second_id);
// The 0-based place in the list of the node of that cell, or -1.
int Find_Search_Node(const std::vector<TSearchNode>& nodes, const std::vector<int>& list, int x, int y);
// Before the first open node of strictly greater f; equal f keeps the earlier first.
void Insert_By_Cost(const std::vector<TSearchNode>& nodes, std::vector<int>& open, int node);

bool Line_Is_Clear(const TCollision_Grid& grid, std::uint16_t own_id, std::uint16_t second_id, int start_x,
                   int start_y, int end_x, int end_y, int last_cell_x, int last_cell_y);
bool A_Star_Search(const TCollision_Grid& grid, std::uint16_t own_id, std::uint16_t second_id, int start_x,
                   int start_y, int goal_x, int goal_y, int last_cell_x, int last_cell_y, TPath& path);
void Next_Waypoint(const TCollision_Grid& grid, std::uint16_t own_id, std::uint16_t second_id, double x, double y,
                   double destination_x, double destination_y, double fallback_x, double fallback_y,
                   double& out_x, double& out_y);

}  // namespace vantorex
