#include "space/path_finding.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/general_routines.h"
#include "space/collision_grid.h"
#include "space/space_profile.h"

namespace vantorex {
namespace {

int Clamp_To(int value, int last) { return std::clamp(value, 0, std::max(0, last)); }

constexpr double kNo_Best_Estimate = 9999999.0;

// Point_Distance of two cells, here where the search can inline it: the
// squares of whole numbers add up exactly, so it answers the same.
inline double Cell_Distance(int x1, int y1, int x2, int y2) {
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return std::sqrt(dx * dx + dy * dy);
}

// Which node a cell has in this search, if any. A cell gets at most one node
// (a closed cell is passed over, an open one improved in place), so the
// search asks here instead of walking its open and closed lists for every
// neighbour. A search takes fewer than kMost_Search_Iterations nodes, each a
// step from one taken before, so every cell it meets lies within that many
// cells of the start: a square window round the start answers directly. An
// entry counts only when it carries the search's stamp, so a new search
// starts with an empty window without clearing it.
class TCell_Nodes {
public:
    void Start(int centre_x, int centre_y) {
        if (entries_.empty()) entries_.assign(static_cast<std::size_t>(kSide) * kSide, 0);
        if (++stamp_ == 0) {
            std::fill(entries_.begin(), entries_.end(), 0);
            stamp_ = 1;
        }
        left_ = centre_x - kReach;
        bottom_ = centre_y - kReach;
    }
    int Find(int x, int y) const {
        const std::size_t at = Index(x, y);
        if (at >= entries_.size()) return -1;
        const std::uint64_t entry = entries_[at];
        return static_cast<std::uint32_t>(entry >> 32) == stamp_ ? static_cast<int>(static_cast<std::uint32_t>(entry))
                                                                 : -1;
    }
    void Add(int x, int y, int node) {
        const std::size_t at = Index(x, y);
        if (at < entries_.size())
            entries_[at] = static_cast<std::uint64_t>(stamp_) << 32 | static_cast<std::uint32_t>(node);
    }

private:
    static constexpr int kReach = kMost_Search_Iterations;
    static constexpr int kSide = 2 * kReach + 1;
    // The entry of a cell, or past the end for a cell outside the window.
    std::size_t Index(int x, int y) const {
        const auto dx = static_cast<unsigned>(x - left_), dy = static_cast<unsigned>(y - bottom_);
        if (dx >= static_cast<unsigned>(kSide) || dy >= static_cast<unsigned>(kSide)) return entries_.size();
        return static_cast<std::size_t>(dx) * kSide + dy;
    }
    std::vector<std::uint64_t> entries_;
    std::uint32_t stamp_ = 0;
    int left_ = 0, bottom_ = 0;
};

// An open node in the open list's order, beside the greatest f of the open
// nodes from the head to it. That greatest never falls along the list, so
// the first open node of greater f than some value is found by halving,
// wherever improvements have lowered nodes in place.
struct TOpen_Entry {
    double max_f;
    int node;
};

// What one search works in, kept from search to search so that a search
// allocates nothing once the first has run.
// A node's standing: open (in the open list), closed, or set aside for good
// (an open node the list no longer keeps, as it would never be taken).
enum : char { kOpen_Node = 0, kClosed_Node = 1, kSet_Aside_Node = 2 };

struct TSearch_Space {
    std::vector<TSearchNode> nodes;
    std::vector<char> closed_flags;  // the standing of each node
    std::vector<int> closed;
    std::vector<TOpen_Entry> open;
    TCell_Nodes cell_nodes;
};

// The place of the first open entry from the head on whose greatest f is
// above f (the list's end when none is): halving without branches, as
// where a new node lands is hard to foretell.
//
// Most new nodes land at one of the ends: a step toward the goal often costs
// less than the head's f (the head), and most of the rest cost at least the
// greatest f of all (the end, where a full list drops them), so the two ends
// are asked before halving what lies between them.
std::size_t First_Greater(const std::vector<TOpen_Entry>& open, std::size_t head, double f) {
    if (open.size() == head || f < open[head].max_f) return head;
    if (!(f < open.back().max_f)) return open.size();
    // Now the first greater lies after the head and no later than the last.
    std::size_t first = head + 1, length = open.size() - 1 - first;
    if (length == 0) return first;
    while (length > 1) {
        const std::size_t half = length / 2;
        first = f < open[first + half].max_f ? first : first + half;
        length -= half;
    }
    return first + (f < open[first].max_f ? 0 : 1);
}

// Makes the greatest f right again from `from` on, after the node there was
// lowered or the head moved to it; stops where it agrees with what it held,
// as all after agrees too.
void Refresh_Open_Max(const std::vector<TSearchNode>& nodes, std::vector<TOpen_Entry>& open, std::size_t head,
                      std::size_t from) {
    double running = from > head ? open[from - 1].max_f : -std::numeric_limits<double>::infinity();
    for (std::size_t i = from; i < open.size(); ++i) {
        running = std::max(running, nodes[static_cast<std::size_t>(open[i].node)].f);
        if (i > from && open[i].max_f == running) return;
        open[i].max_f = running;
    }
}

}  // namespace

bool Cell_Blocked(const TCollision_Grid& grid, int cell_x, int cell_y, std::uint16_t own_id,
                  std::uint16_t second_id) {
    const std::uint16_t word = grid.Cell_Word(cell_x, cell_y);
    if (word == 0) return false;
    if (word < kBucket_Base) return word != own_id && word != second_id;
    const int bucket = word - kBucket_Base;
    if (bucket > kBucket_Capacity) return false;
    const int count = grid.Bucket_Count(bucket);
    for (int entry = 1; entry <= count; ++entry) {
        const std::uint16_t id = grid.Bucket_Entry(bucket, entry);
        if (id != 0 && id != own_id && id != second_id) return true;
    }
    return false;
}

bool Cell_Is_Blocked(const TCollision_Grid& grid, int cell_x, int cell_y, std::uint16_t own_id,
                     std::uint16_t second_id) {
    if (second_id != 0) return Cell_Blocked(grid, cell_x, cell_y, own_id, second_id);
    const std::uint16_t word = grid.Cell_Word(cell_x, cell_y);
    return word != 0 && word != own_id;
}

double Step_Cost(const TCollision_Grid& grid, const std::vector<TSearchNode>& nodes, const TSearchNode& current,
                 int cell_x, int cell_y, std::uint16_t own_id, std::uint16_t second_id) {
    double cost = 0.0;
    if (Cell_Is_Blocked(grid, cell_x, cell_y, own_id, second_id)) cost += kBlocked_Step_Cost;
    if (current.parent >= 0) {
        const TSearchNode& parent = nodes[static_cast<std::size_t>(current.parent)];
        if (cell_x - current.x != current.x - parent.x || cell_y - current.y != current.y - parent.y)
            cost += kTurn_Step_Cost;
    }
    return cost;
}

int Find_Search_Node(const std::vector<TSearchNode>& nodes, const std::vector<int>& list, int x, int y) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TSearchNode& node = nodes[static_cast<std::size_t>(list[i])];
        if (node.x == x && node.y == y) return static_cast<int>(i);
    }
    return -1;
}

void Insert_By_Cost(const std::vector<TSearchNode>& nodes, std::vector<int>& open, int node) {
    const double f = nodes[static_cast<std::size_t>(node)].f;
    const auto place = std::find_if(open.begin(), open.end(),
                                    [&](int other) { return nodes[static_cast<std::size_t>(other)].f > f; });
    open.insert(place, node);
}

bool Line_Is_Clear(const TCollision_Grid& grid, std::uint16_t own_id, std::uint16_t second_id, int start_x,
                   int start_y, int end_x, int end_y, int last_cell_x, int last_cell_y) {
    const double distance = Point_Distance(start_x, start_y, end_x, end_y);
    if (distance <= 0) return true;
    const double step_x = (end_x - start_x) / distance, step_y = (end_y - start_y) / distance;
    double px = start_x, py = start_y;
    bool clear = true, reached = false;
    for (int sample = 1; sample <= kMost_Line_Samples; ++sample) {
        // The four corners of the unit square at p.
        const double corners[4][2] = {{px, py}, {px + 0.999, py}, {px, py + 0.999}, {px + 0.999, py + 0.999}};
        for (const auto& corner : corners) {
            if (reached) break;
            const int cx = Clamp_To(static_cast<int>(std::trunc(corner[0])), last_cell_x);
            const int cy = Clamp_To(static_cast<int>(std::trunc(corner[1])), last_cell_y);
            if (Cell_Is_Blocked(grid, cx, cy, own_id, second_id))
                clear = false;
            else
                reached = cx == end_x && cy == end_y;
        }
        if (!clear || reached) break;
        px += step_x;
        py += step_y;
    }
    return clear;
}

bool A_Star_Search(const TCollision_Grid& grid, std::uint16_t own_id, std::uint16_t second_id, int start_x,
                   int start_y, int goal_x, int goal_y, int last_cell_x, int last_cell_y, TPath& path) {
    path.count = 0;
    thread_local TSearch_Space space;
    std::vector<TSearchNode>& nodes = space.nodes;
    std::vector<char>& closed_flags = space.closed_flags;
    TCell_Nodes& cell_nodes = space.cell_nodes;
    std::vector<TOpen_Entry>& open = space.open;
    std::vector<int>& closed = space.closed;
    nodes.clear();
    closed_flags.clear();
    open.clear();
    closed.clear();
    cell_nodes.Start(start_x, start_y);
    TSearchNode start;
    start.x = start_x, start.y = start_y, start.g = 1.0;
    start.h = Point_Distance(start_x, start_y, goal_x, goal_y);
    start.f = start.g + start.h;
    nodes.push_back(start);
    closed_flags.push_back(kOpen_Node);
    cell_nodes.Add(start_x, start_y, 0);
    open.push_back({start.f, 0});

    // The open list runs from `head`: taking its first node moves the head
    // instead of shifting the whole list.
    std::size_t head = 0;
    int end_node = -1;
    for (int iteration = 1;; ++iteration) {
        if (head == open.size() || iteration >= kMost_Search_Iterations) break;
        const int current_index = open[head++].node;
        // An open node that has at least as many before it as the search has
        // nodes left to take is never taken: every take moves it one place
        // up, and nothing ahead of it ever falls behind it. Nor does it change
        // the places of those ahead of it. So the list keeps only as many
        // nodes as are left to take (the rest stay known in their cells).
        const std::size_t left_to_take = static_cast<std::size_t>(kMost_Search_Iterations - 1 - iteration);
        if (open.size() - head > left_to_take) {
            for (std::size_t i = head + left_to_take; i < open.size(); ++i)
                closed_flags[static_cast<std::size_t>(open[i].node)] = kSet_Aside_Node;
            open.resize(head + left_to_take);
        }
        Refresh_Open_Max(nodes, open, head, head);
        const TSearchNode current = nodes[static_cast<std::size_t>(current_index)];
        if (current.x == goal_x && current.y == goal_y) {
            closed.push_back(current_index);
            closed_flags[static_cast<std::size_t>(current_index)] = kClosed_Node;
            end_node = current_index;
            break;
        }
        // The step that brought the search here: a neighbour off that line
        // costs a turn (the start has none, so every step from it is straight).
        const bool has_parent = current.parent >= 0;
        int straight_x = 0, straight_y = 0;
        if (has_parent) {
            const TSearchNode& parent = nodes[static_cast<std::size_t>(current.parent)];
            straight_x = current.x - parent.x, straight_y = current.y - parent.y;
        }
        for (int nx = current.x - 1; nx <= current.x + 1; ++nx) {
            if (nx < 0 || nx > last_cell_x) continue;
            for (int ny = current.y - 1; ny <= current.y + 1; ++ny) {
                if (nx == current.x && ny == current.y) continue;
                if (ny < 0 || ny > last_cell_y) continue;
                const int known_index = cell_nodes.Find(nx, ny);
                if (known_index >= 0 && closed_flags[static_cast<std::size_t>(known_index)] == kClosed_Node) continue;
                double step = Cell_Is_Blocked(grid, nx, ny, own_id, second_id) ? kBlocked_Step_Cost : 0.0;
                if (has_parent && (nx - current.x != straight_x || ny - current.y != straight_y))
                    step += kTurn_Step_Cost;
                const double cost = step + current.g + 1.0;
                if (known_index < 0) {
                    TSearchNode next;
                    next.x = nx, next.y = ny, next.parent = current_index;
                    next.g = cost, next.h = Cell_Distance(nx, ny, goal_x, goal_y), next.f = cost + next.h;
                    nodes.push_back(next);
                    closed_flags.push_back(kOpen_Node);
                    const int added = static_cast<int>(nodes.size()) - 1;
                    cell_nodes.Add(nx, ny, added);
                    // Before the first open node of greater f: every node
                    // before it is at most f, so the running greatest there
                    // is f itself and those after it keep theirs.
                    const double f = next.f;
                    const auto place = open.begin() + static_cast<std::ptrdiff_t>(First_Greater(open, head, f));
                    // The open list has room before its head (the nodes
                    // taken): the shorter side of the list moves.
                    const std::size_t at = static_cast<std::size_t>(place - open.begin());
                    if (at - head >= left_to_take) {  // never taken
                        closed_flags.back() = kSet_Aside_Node;
                        continue;
                    }
                    if (head > 0 && at - head < open.size() - at) {
                        std::move(open.begin() + static_cast<std::ptrdiff_t>(head), place,
                                  open.begin() + static_cast<std::ptrdiff_t>(head - 1));
                        --head;
                        open[at - 1] = TOpen_Entry{f, added};
                    } else {
                        open.insert(place, TOpen_Entry{f, added});
                    }
                    if (open.size() - head > left_to_take) {
                        closed_flags[static_cast<std::size_t>(open.back().node)] = kSet_Aside_Node;
                        open.pop_back();
                    }
                } else {
                    // A better way to an open cell improves it where it
                    // stands in the open list. Its estimate is the one it
                    // was given when it was made: the same cell, the same goal.
                    TSearchNode& known = nodes[static_cast<std::size_t>(known_index)];
                    const double estimate = known.h;
                    if (estimate + cost < known.f) {
                        known.parent = current_index;
                        known.g = cost, known.f = cost + estimate;
                        // One set aside is in no list: nothing ahead of it changes.
                        if (closed_flags[static_cast<std::size_t>(known_index)] == kSet_Aside_Node) continue;
                        std::size_t at = head;
                        while (at < open.size() && open[at].node != known_index) ++at;
                        Refresh_Open_Max(nodes, open, head, at);
                    }
                }
            }
        }
        closed.push_back(current_index);
        closed_flags[static_cast<std::size_t>(current_index)] = kClosed_Node;
    }

    VANTOREX_PROFILE_COUNT(A_Star_Calls, 1);
    VANTOREX_PROFILE_COUNT(A_Star_Nodes, static_cast<long long>(nodes.size()));
    if (end_node < 0) {
        double best = kNo_Best_Estimate;
        for (const int index : closed)
            if (nodes[static_cast<std::size_t>(index)].h < best) {
                best = nodes[static_cast<std::size_t>(index)].h;
                end_node = index;
            }
        if (end_node < 0) return false;
    }
    for (int index = end_node;;) {
        const TSearchNode& node = nodes[static_cast<std::size_t>(index)];
        if (node.parent < 0) return false;  // the end node is the start itself
        if (path.count < kMost_Path_Cells) path.cells[static_cast<std::size_t>(path.count++)] = {node.x, node.y};
        if (nodes[static_cast<std::size_t>(node.parent)].parent < 0) return true;
        index = node.parent;
    }
}

void Next_Waypoint(const TCollision_Grid& grid, std::uint16_t own_id, std::uint16_t second_id, double x, double y,
                   double destination_x, double destination_y, double fallback_x, double fallback_y,
                   double& out_x, double& out_y) {
    out_x = x, out_y = y;
    int start_x = TCollision_Grid::Cell_Coordinate(x), start_y = TCollision_Grid::Cell_Coordinate(y);
    grid.Clamp_Cell(start_x, start_y);
    const int goal_x = TCollision_Grid::Cell_Coordinate(destination_x);
    const int goal_y = TCollision_Grid::Cell_Coordinate(destination_y);
    const double offset_x = x - start_x * kGrid_Cell_Size, offset_y = y - start_y * kGrid_Cell_Size;
    const int last_x = grid.Cells_Across(), last_y = grid.Cells_Down();

    if (Line_Is_Clear(grid, own_id, second_id, start_x, start_y, goal_x, goal_y, last_x, last_y)) {
        out_x = destination_x, out_y = destination_y;
        return;
    }
    TPath path;
    if (!A_Star_Search(grid, own_id, second_id, start_x, start_y, goal_x, goal_y, last_x, last_y, path) ||
        path.count == 0)
        return;
    // From the cell next to the start toward the end: the first cell two or
    // more cells away.
    int chosen = 0, distance = 0;
    for (int i = path.count - 1; i >= 0; --i) {
        chosen = i;
        distance = Grid_Distance(path.cells[static_cast<std::size_t>(i)].x, path.cells[static_cast<std::size_t>(i)].y,
                                 start_x, start_y);
        if (distance >= 2) break;
    }
    if (distance >= 2) {
        out_x = path.cells[static_cast<std::size_t>(chosen)].x * kGrid_Cell_Size + offset_x;
        out_y = path.cells[static_cast<std::size_t>(chosen)].y * kGrid_Cell_Size + offset_y;
    } else {
        out_x = fallback_x, out_y = fallback_y;
    }
}

}  // namespace vantorex
