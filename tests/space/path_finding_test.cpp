#include "space/path_finding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "foundation/general_routines.h"
#include "space/collision_grid.h"
#include "space/space_object_list.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::TTest_Object;
using testing::TTest_World;

constexpr std::uint8_t kPlanet = 1, kShip = 4;

struct Waypoint {
    double x, y;
};

Waypoint Next(const TTest_World& world, std::uint16_t own, std::uint16_t second, double x, double y, double to_x,
              double to_y, double fallback_x = -1, double fallback_y = -1) {
    Waypoint out{};
    world.List->Next_Waypoint(own, second, x, y, to_x, to_y, fallback_x, fallback_y, out.x, out.y);
    return out;
}

TEST(Path_Finding, AClearOrEmptyWayLeadsStraightToTheDestination) {
    TTest_World world;
    const TTest_Object& ship = world.Add(kShip, 12, 12);
    world.Add(kPlanet, 500, 800, 30);
    world.List->Rebuild_Grid();
    const Waypoint same_cell = Next(world, ship.Get_ID(), 0, 12, 12, 13.5, 14.5);
    EXPECT_EQ(same_cell.x, 13.5);
    EXPECT_EQ(same_cell.y, 14.5);
    const Waypoint open = Next(world, ship.Get_ID(), 0, 12, 12, 700, 300);
    EXPECT_EQ(open.x, 700);
    EXPECT_EQ(open.y, 300);
}

TEST(Path_Finding, APlanetInTheWayIsSteeredAround) {
    TTest_World world;
    const TTest_Object& ship = world.Add(kShip, 202, 251, 1.0);
    world.Add(kPlanet, 250, 250, 20);
    world.List->Rebuild_Grid();
    const Waypoint next = Next(world, ship.Get_ID(), 0, 202, 251, 320, 250);
    ASSERT_FALSE(next.x == 320 && next.y == 250) << "the line through the planet counted as clear";
    ASSERT_FALSE(next.x == 202 && next.y == 251) << "no way found";
    const int cell_x = TCollision_Grid::Cell_Coordinate(next.x), cell_y = TCollision_Grid::Cell_Coordinate(next.y);
    EXPECT_GE(Grid_Distance(cell_x, cell_y, 40, 50), 2);
    EXPECT_FALSE(Cell_Is_Blocked(world.List->Grid(), cell_x, cell_y, ship.Get_ID(), 0));
    // The waypoint keeps the ship's place within its own cell.
    EXPECT_DOUBLE_EQ(next.x - cell_x * 5, 2.0);
    EXPECT_DOUBLE_EQ(next.y - cell_y * 5, 1.0);
}

TEST(Path_Finding, AGoalOutsideTheGridEndsAtTheNearestExploredCell) {
    TTest_World world;
    world.List->Rebuild_Grid();
    TPath path;
    const TCollision_Grid& grid = world.List->Grid();
    ASSERT_TRUE(A_Star_Search(grid, 99, 0, 30, 50, -40, 50, grid.Cells_Across(), grid.Cells_Down(), path));
    ASSERT_GT(path.count, 0);
    for (int i = 0; i < path.count; ++i) {
        const TPath_Cell& cell = path.cells[static_cast<std::size_t>(i)];
        EXPECT_TRUE(cell.x >= 0 && cell.y >= 0 && cell.x <= grid.Cells_Across() && cell.y <= grid.Cells_Down());
    }
    // The end cell lies on the near edge of the grid, as close to the goal as it gets.
    EXPECT_EQ(path.cells[0], (TPath_Cell{0, 50}));
}

TEST(Path_Finding, BlockedNeighboursAreExpensiveNotForbidden) {
    TTest_World world;
    const TTest_Object& me = world.Add(kShip, 252.5, 252.5, 0.0);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) world.Add(kShip, 252.5 + dx * 10.0, 252.5 + dy * 10.0, 0.0);
    world.List->Rebuild_Grid();
    TPath path;
    const TCollision_Grid& grid = world.List->Grid();
    ASSERT_TRUE(A_Star_Search(grid, me.Get_ID(), 0, 50, 50, 50, 60, grid.Cells_Across(), grid.Cells_Down(), path));
    EXPECT_GT(path.count, 0);
}

// The mover shares its cell with its carrier. Heading home (second ID = the
// carrier), the shared cell is free and the way is straight; otherwise a
// shared cell blocks even though the mover is one of its entries, and a way
// that stays within one cell gives the caller's fallback.
TEST(Path_Finding, ACarrierIsFreeToItsOwnFightersOnly) {
    TTest_World world;
    const TTest_Object& fighter = world.Add(kShip, 252.5, 252.5, 0.0);
    const TTest_Object& carrier = world.Add(kShip, 247.5, 252.5, 0.0);
    world.List->Rebuild_Grid();
    const TCollision_Grid& grid = world.List->Grid();
    EXPECT_TRUE(Cell_Is_Blocked(grid, 50, 50, fighter.Get_ID(), 0));
    EXPECT_FALSE(Cell_Is_Blocked(grid, 50, 50, fighter.Get_ID(), carrier.Get_ID()));
    EXPECT_TRUE(Cell_Is_Blocked(grid, 48, 50, fighter.Get_ID(), 0));
    EXPECT_FALSE(Cell_Is_Blocked(grid, 48, 50, fighter.Get_ID(), carrier.Get_ID()));

    const Waypoint home = Next(world, fighter.Get_ID(), carrier.Get_ID(), 252.5, 252.5, 257.5, 252.5);
    EXPECT_EQ(home.x, 257.5);
    const Waypoint other = Next(world, fighter.Get_ID(), 0, 252.5, 252.5, 257.5, 252.5, 111, 222);
    EXPECT_EQ(other.x, 111);
    EXPECT_EQ(other.y, 222);
}

TEST(Path_Finding, OpenListTiesKeepTheEarlierNodeFirst) {
    std::vector<TSearchNode> nodes(4);
    nodes[0].f = 5, nodes[1].f = 3, nodes[2].f = 5, nodes[3].f = 4;
    std::vector<int> open;
    for (int i = 0; i < 4; ++i) Insert_By_Cost(nodes, open, i);
    EXPECT_EQ(open, (std::vector<int>{1, 3, 0, 2}));
}

// The search as its rules read, on plain lists: the open list in order of f
// (a new node before the first of greater f, a lowered one where it
// stands), the first open node taken each time.
bool Plain_Search(const TCollision_Grid& grid, std::uint16_t own, std::uint16_t second, int start_x, int start_y,
                  int goal_x, int goal_y, TPath& path) {
    path.count = 0;
    std::vector<TSearchNode> nodes;
    std::vector<int> open, closed;
    TSearchNode start;
    start.x = start_x, start.y = start_y, start.g = 1.0;
    start.h = Point_Distance(start_x, start_y, goal_x, goal_y);
    start.f = start.g + start.h;
    nodes.push_back(start);
    open.push_back(0);
    int end_node = -1;
    for (int iteration = 1; !open.empty() && iteration < kMost_Search_Iterations; ++iteration) {
        const int current_index = open.front();
        open.erase(open.begin());
        const TSearchNode current = nodes[static_cast<std::size_t>(current_index)];
        closed.push_back(current_index);
        if (current.x == goal_x && current.y == goal_y) {
            end_node = current_index;
            break;
        }
        for (int nx = current.x - 1; nx <= current.x + 1; ++nx)
            for (int ny = current.y - 1; ny <= current.y + 1; ++ny) {
                if ((nx == current.x && ny == current.y) || nx < 0 || ny < 0 || nx > grid.Cells_Across() ||
                    ny > grid.Cells_Down() || Find_Search_Node(nodes, closed, nx, ny) >= 0)
                    continue;
                const double cost = Step_Cost(grid, nodes, current, nx, ny, own, second) + current.g + 1.0;
                const double estimate = Point_Distance(nx, ny, goal_x, goal_y);
                const int known = Find_Search_Node(nodes, open, nx, ny);
                if (known < 0) {
                    TSearchNode next;
                    next.x = nx, next.y = ny, next.parent = current_index;
                    next.g = cost, next.h = estimate, next.f = cost + estimate;
                    nodes.push_back(next);
                    Insert_By_Cost(nodes, open, static_cast<int>(nodes.size()) - 1);
                } else if (TSearchNode& node = nodes[static_cast<std::size_t>(open[static_cast<std::size_t>(known)])];
                           estimate + cost < node.f) {
                    node.parent = current_index, node.g = cost, node.f = cost + estimate;
                }
            }
    }
    if (end_node < 0) {
        double best = 9999999.0;
        for (const int index : closed)
            if (nodes[static_cast<std::size_t>(index)].h < best) best = nodes[static_cast<std::size_t>(index)].h, end_node = index;
    }
    for (int index = end_node;;) {
        const TSearchNode& node = nodes[static_cast<std::size_t>(index)];
        if (node.parent < 0) return false;
        if (path.count < kMost_Path_Cells) path.cells[static_cast<std::size_t>(path.count++)] = {node.x, node.y};
        if (nodes[static_cast<std::size_t>(node.parent)].parent < 0) return true;
        index = node.parent;
    }
}

// A world of scattered ships and rocks for the search to cross.
struct TScattered_World {
    const char* name;
    unsigned seed;
    int size;          // across and down, in units
    int objects;
    double largest;    // radius
    int trials;
};

// Among scattered ships and rocks, with goals near and far, inside objects
// and in the open, the search finds the path the plain lists find, cell for
// cell, whichever nodes it keeps aside: in a crowd, in open space where a
// search runs straight on for far more cells than it keeps round its start,
// and in a system so small that most searches meet its edges.
TEST(Path_Finding, TheSearchFindsThePathOfThePlainLists) {
    const std::vector<TScattered_World> worlds = {
        {"ships and rocks", 42, 1000, 120, 25.0, 400},
        {"a crowd", 7, 600, 300, 12.0, 200},
        {"open space, long runs", 11, 1000, 12, 8.0, 150},
        {"a small system", 5, 60, 6, 6.0, 200},
    };
    for (const TScattered_World& world : worlds) {
        SCOPED_TRACE(world.name);
        TCollision_Grid grid;
        grid.Setup(world.size, world.size);
        std::mt19937 random(world.seed);
        const double margin = std::min(20.0, world.size / 10.0);
        std::uniform_real_distribution<double> place(margin, world.size - margin), size(2.0, world.largest);
        std::vector<std::pair<double, double>> centres;
        for (int id = 1; id <= world.objects; ++id) {
            centres.emplace_back(place(random), place(random));
            grid.Enter(static_cast<std::uint16_t>(id), centres.back().first, centres.back().second, size(random));
        }
        std::uniform_int_distribution<int> pick(1, world.objects), offset(-150, 150),
            cell(0, grid.Cells_Across() - 1);
        for (int trial = 0; trial < world.trials; ++trial) {
            const int own = pick(random);
            const auto [x, y] = centres[static_cast<std::size_t>(own - 1)];
            const int start_x = TCollision_Grid::Cell_Coordinate(x), start_y = TCollision_Grid::Cell_Coordinate(y);
            int goal_x = cell(random), goal_y = cell(random);
            if (trial % 3 == 0) {  // a target's cell
                const auto [tx, ty] = centres[static_cast<std::size_t>(pick(random) - 1)];
                goal_x = TCollision_Grid::Cell_Coordinate(tx), goal_y = TCollision_Grid::Cell_Coordinate(ty);
            } else if (trial % 3 == 1) {  // somewhere near
                goal_x = std::clamp(start_x + offset(random) / 5, 0, grid.Cells_Across());
                goal_y = std::clamp(start_y + offset(random) / 5, 0, grid.Cells_Down());
            }
            const std::uint16_t second = trial % 7 == 0 ? static_cast<std::uint16_t>(pick(random)) : 0;
            SCOPED_TRACE(::testing::Message() << "trial " << trial);
            TPath found, plain;
            const bool found_way = A_Star_Search(grid, static_cast<std::uint16_t>(own), second, start_x, start_y,
                                                 goal_x, goal_y, grid.Cells_Across(), grid.Cells_Down(), found);
            const bool plain_way =
                Plain_Search(grid, static_cast<std::uint16_t>(own), second, start_x, start_y, goal_x, goal_y, plain);
            ASSERT_EQ(found_way, plain_way);
            ASSERT_EQ(found.count, plain.count);
            for (int i = 0; i < found.count; ++i)
                ASSERT_EQ(found.cells[static_cast<std::size_t>(i)], plain.cells[static_cast<std::size_t>(i)])
                    << "cell " << i;
        }
    }
}

// A small map drawn cell by cell: '#' a cell taken by another object, 'c'
// one taken by the carrier (the second ID), 'S' the start, 'G' the goal,
// anything else open. The first row is the top (the greatest y).
struct TDrawn_Case {
    const char* name;
    std::vector<const char*> rows;
    bool homing = false;        // the carrier's cells count as free
    int goal_x = -1, goal_y = -1;  // a goal off the map, when not drawn
};

// Where the open list's order decides the way: open ground, walls with a gap,
// ships standing in rows, mirror-image ways of equal cost, a goal walled in,
// the start on its goal, corners and edges of the grid and goals beyond them.
TEST(Path_Finding, DrawnMapsGiveThePathOfThePlainLists) {
    const std::vector<TDrawn_Case> cases = {
        {"open ground, goal across it", {"..........G", "...........", "...........", "S.........."}},
        {"a wall with a gap at its end",
         {"......G.....", "............", "##########..", "............", "......S....."}},
        {"a wall straight ahead, ways of equal cost round both ends",
         {".....G.....", "...........", "...#####...", "...........", ".....S....."}},
        {"fleets standing in facing rows",
         {"............G...........", "........................", "#.#.#.#.#.#.#.#.#.#.#.#.",
          "#.#.#.#.#.#.#.#.#.#.#.#.", "........................", "#.#.#.#.#.#S#.#.#.#.#.#.",
          "#.#.#.#.#.#.#.#.#.#.#.#."}},
        {"a row packed shoulder to shoulder",
         {"......G......", ".............", "#############", "#####S#######", "#############"}},
        {"a diagonal wall, many ways bettered by going straight",
         {"G.........", ".#........", "..#.......", "...#......", "....#.....", ".....#....", "......#...",
          ".......#..", "........S.", ".........."}},
        {"the goal walled in all round",
         {"...........", "...#####...", "...#...#...", "...#.G.#...", "...#...#...", "...#####...",
          "...........", ".....S....."}},
        {"the start boxed in", {"....G....", ".........", "...###...", "...#S#...", "...###..."}},
        {"the start on its goal", {".....", "..#..", ".#S#.", "....."}, false, 2, 1},
        {"a corner start, the goal beyond the far edge", {"...#", "..#.", "....", "S..."}, false, 60, 60},
        {"an edge start, the goal beyond the near edge", {"..#..", "S.#..", "..#.."}, false, -30, 1},
        {"the goal far beyond what a search takes", {"S.#", "..#", "..."}, false, 39, 39},
        {"a carrier's cells in the way of one of its fighters, going home",
         {"....G....", ".........", "..ccccc..", "....S....", "........."}, true},
        {"the same cells for a ship of another carrier",
         {"....G....", ".........", "..ccccc..", "....S....", "........."}, false},
    };
    constexpr std::uint16_t kOwn = 1, kCarrier = 2;
    for (const TDrawn_Case& drawn : cases) {
        SCOPED_TRACE(drawn.name);
        TCollision_Grid grid;
        grid.Setup(40 * kGrid_Cell_Size, 40 * kGrid_Cell_Size);
        const int height = static_cast<int>(drawn.rows.size());
        int start_x = -1, start_y = -1, goal_x = drawn.goal_x, goal_y = drawn.goal_y;
        std::uint16_t next_id = 3;
        for (int row = 0; row < height; ++row)
            for (int x = 0; drawn.rows[static_cast<std::size_t>(row)][x] != '\0'; ++x) {
                const int y = height - 1 - row;
                const double cx = x * kGrid_Cell_Size + 2.5, cy = y * kGrid_Cell_Size + 2.5;
                switch (drawn.rows[static_cast<std::size_t>(row)][x]) {
                    case '#': grid.Enter(next_id++, cx, cy, 0.0); break;
                    case 'c': grid.Enter(kCarrier, cx, cy, 0.0); break;
                    case 'S': start_x = x, start_y = y, grid.Enter(kOwn, cx, cy, 0.0); break;
                    case 'G': goal_x = x, goal_y = y; break;
                    default: break;
                }
            }
        ASSERT_GE(start_x, 0);
        const std::uint16_t second = drawn.homing ? kCarrier : 0;
        TPath found, plain;
        const bool found_way = A_Star_Search(grid, kOwn, second, start_x, start_y, goal_x, goal_y, grid.Cells_Across(),
                                             grid.Cells_Down(), found);
        const bool plain_way = Plain_Search(grid, kOwn, second, start_x, start_y, goal_x, goal_y, plain);
        ASSERT_EQ(found_way, plain_way);
        ASSERT_EQ(found.count, plain.count);
        for (int i = 0; i < found.count; ++i)
            ASSERT_EQ(found.cells[static_cast<std::size_t>(i)], plain.cells[static_cast<std::size_t>(i)]) << "cell " << i;
    }
}

}  // namespace
}  // namespace vantorex
