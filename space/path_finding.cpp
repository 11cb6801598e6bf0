#include "space/path_finding.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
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

// Every cell a search meets lies within this many cells of its start: it
// takes fewer than kMost_Search_Iterations nodes, each a step from one taken
// before, and looks one step further.
constexpr int kReach = kMost_Search_Iterations;
static_assert(kReach < 128, "a node's place relative to the start is kept in a signed byte");
// At most this many nodes: the start and eight neighbours of every node taken.
constexpr int kMost_Nodes = 1 + 8 * (kMost_Search_Iterations - 1);

// One cell of a search, placed relative to its start. The cost so far is a
// whole number (every step costs 1, 4, 10001 or 10004), kept as one so that
// a node fills a quarter of a cache line; its f is that cost plus the
// estimate, worked out the way it was first worked out, so it is the same
// double every time.
struct TNode {
    double h;
    std::int32_t g;
    std::int16_t parent;  // -1 for the start
    std::int8_t x, y;     // from the start
    double F() const { return static_cast<double>(g) + h; }
};
static_assert(sizeof(TNode) == 16);

// Which node a cell has in this search, if any. A cell gets at most one node
// (a closed cell is passed over, an open one improved in place), so the
// search asks here instead of walking its open and closed lists for every
// neighbour. The table is small enough to stay in the first-level cache: a
// cell's slot is its place relative to the start taken 64 by 64, the start
// in the middle, a column of cells side by side as the neighbour walk reads
// them; a cell whose slot another cell 64 away holds goes to the next free
// one. An entry holds the cell, whether it is blocked (asked once per cell),
// whether its node is still open, and the node; the search empties the slots
// it filled once it is done.
class TCell_Nodes {
public:
    static constexpr std::uint32_t kBlocked = 1u << 15;
    static constexpr std::uint32_t kDone = 1u << 14;  // closed or set aside
    static constexpr std::uint32_t kNode_Mask = kDone - 1;

    // The slot a cell asks first, as column and row parts to be or-ed.
    static std::uint32_t Column(int x) { return static_cast<std::uint32_t>((x + kSide / 2) & kMask) << kShift; }
    static std::uint32_t Row(int y) { return static_cast<std::uint32_t>((y + kSide / 2) & kMask); }
    static std::uint32_t Key(int x, int y) {
        return static_cast<std::uint32_t>(x + 128) | static_cast<std::uint32_t>(y + 128) << 8;
    }
    // The slot holding the cell's entry, or the free slot where it goes,
    // from the slot it asks first.
    std::uint32_t Find(std::uint32_t at, std::uint32_t key) const {
        const std::uint32_t entry = slots_[at];
        return entry == 0 || entry >> 16 == key ? at : Find_Further(at, key);
    }
    std::uint32_t& operator[](std::uint32_t at) { return slots_[at]; }
    static std::uint32_t Entry(std::uint32_t key, int node, bool blocked) {
        return key << 16 | (blocked ? kBlocked : 0) | static_cast<std::uint32_t>(node + 1);
    }
    static int Node_Of(std::uint32_t entry) { return static_cast<int>(entry & kNode_Mask) - 1; }
    void Empty(const std::uint16_t* filled, int count) {
        for (int i = 0; i < count; ++i) slots_[filled[i]] = 0;
    }

private:
    static constexpr int kShift = 6;
    static constexpr int kSide = 1 << kShift;
    static constexpr int kMask = kSide - 1;
    static constexpr std::uint32_t kSlots = 1u << (2 * kShift);
    static_assert(kMost_Nodes < static_cast<int>(kNode_Mask) && kMost_Nodes < static_cast<int>(kSlots) / 2);
    [[gnu::noinline]] std::uint32_t Find_Further(std::uint32_t at, std::uint32_t key) const {
        for (;;) {
            at = (at + 1) & (kSlots - 1);
            if (slots_[at] == 0 || slots_[at] >> 16 == key) return at;
        }
    }
    std::array<std::uint32_t, kSlots> slots_{};
};

// An open node in the open list's order, beside the greatest f of the open
// nodes from the head to it. That greatest never falls along the list, so
// the first open node of greater f than some value is found by narrowing,
// wherever improvements have lowered nodes in place.
struct TOpen_Entry {
    double max_f;
    int node;
};

// The open list in a fixed array: the list never holds more than the nodes
// taken plus those left to take, plus the one a new node may push past them.
class TOpen_List {
public:
    static constexpr std::size_t kCapacity = kMost_Search_Iterations + 1;
    std::size_t size() const { return size_; }
    TOpen_Entry& operator[](std::size_t at) { return entries_[at]; }
    const TOpen_Entry& operator[](std::size_t at) const { return entries_[at]; }
    const TOpen_Entry& back() const { return entries_[size_ - 1]; }
    TOpen_Entry* begin() { return entries_.data(); }
    void clear() { size_ = 0; }
    void resize(std::size_t size) { size_ = size; }
    void pop_back() { --size_; }
    void insert(std::size_t at, const TOpen_Entry& entry) {
        assert(size_ < kCapacity);
        std::memmove(&entries_[at + 1], &entries_[at], (size_ - at) * sizeof(TOpen_Entry));
        entries_[at] = entry;
        ++size_;
    }

private:
    std::array<TOpen_Entry, kCapacity> entries_;
    std::size_t size_ = 0;
};

// What one search works in, kept from search to search so that a search
// allocates nothing once the first has run.
struct TSearch_Space {
    std::array<TNode, kMost_Nodes> nodes;
    std::array<std::uint16_t, kMost_Nodes> slot_of;  // each node's slot in cell_nodes
    std::array<std::int16_t, kMost_Search_Iterations> closed;
    TOpen_List open;
    TCell_Nodes cell_nodes;
};

// The place of the first open entry from the head on whose greatest f is
// above f (the list's end when none is). The greatest f never falls along
// the list, so the place is the head's plus the count of entries at most f.
//
// Most new nodes land at one of the ends: a step toward the goal often costs
// less than the head's f (the head), and most of the rest cost at least the
// greatest f of all (the end, where a full list drops them), so the two ends
// are asked first. Between them a node may land anywhere, so the rest is
// narrowed an eighth at a time: seven entries asked at once cost hardly more
// than one, where halving asks one after another.
//
// The middle, kept out of line as the ends answer most: the first greater
// lies at `first` or after it and no later than `last`, whose greatest f is
// above f.
[[gnu::noinline]] std::size_t First_Greater_Between(const TOpen_List& open, std::size_t first, std::size_t last,
                                                    double f) {
    while (last - first >= 8) {
        const std::size_t part = (last - first) / 8;
        std::size_t at_most = 0;  // of the seven marks
        for (std::size_t mark = 1; mark <= 7; ++mark) at_most += !(f < open[first + mark * part].max_f);
        const std::size_t next_last = at_most == 7 ? last : first + (at_most + 1) * part;
        first = at_most == 0 ? first : first + at_most * part + 1;
        last = next_last;
    }
    std::size_t place = first;
    for (std::size_t i = first; i < last; ++i) place += !(f < open[i].max_f);
    return place;
}

inline std::size_t First_Greater(const TOpen_List& open, std::size_t head, double f) {
    if (open.size() == head || f < open[head].max_f) return head;
    if (!(f < open.back().max_f)) return open.size();
    return First_Greater_Between(open, head + 1, open.size() - 1, f);
}

// Makes the greatest f right again from `from` on, after the node there was
// lowered or the head moved to it; stops where it agrees with what it held,
// as all after agrees too.
void Refresh_Open_Max(const TNode* nodes, TOpen_List& open, std::size_t head, std::size_t from) {
    double running = from > head ? open[from - 1].max_f : -std::numeric_limits<double>::infinity();
    for (std::size_t i = from; i < open.size(); ++i) {
        running = std::max(running, nodes[open[i].node].F());
        if (i > from && open[i].max_f == running) return;
        open[i].max_f = running;
    }
}

[[gnu::noinline]] bool Cell_Blocked_Out_Of_Line(const TCollision_Grid& grid, int cell_x, int cell_y,
                                               std::uint16_t own_id, std::uint16_t second_id) {
    return Cell_Blocked(grid, cell_x, cell_y, own_id, second_id);
}

// Without a second ID any cell word other than 0 and the own ID blocks.
bool Word_Blocks(std::uint16_t word, std::uint16_t own_id) { return word != 0 && word != own_id; }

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
    return Word_Blocks(grid.Cell_Word(cell_x, cell_y), own_id);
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
    TNode* const nodes = space.nodes.data();
    std::uint16_t* const slot_of = space.slot_of.data();
    std::int16_t* const closed = space.closed.data();
    TCell_Nodes& cell_nodes = space.cell_nodes;
    TOpen_List& open = space.open;
    open.clear();
    int node_count = 0, closed_count = 0;
    // A node is open until it is taken (closed) or set aside for good (an
    // open node the list no longer keeps, as it would never be taken: no
    // better way to it matters, as it is never on a path). Either way the
    // search passes its cell over from then on.
    const auto no_longer_open = [&](int node) { cell_nodes[slot_of[node]] |= TCell_Nodes::kDone; };

    nodes[0] = TNode{Point_Distance(start_x, start_y, goal_x, goal_y), 1, -1, 0, 0};
    slot_of[0] = static_cast<std::uint16_t>(cell_nodes.Find(TCell_Nodes::Column(0) | TCell_Nodes::Row(0), TCell_Nodes::Key(0, 0)));
    cell_nodes[slot_of[0]] = TCell_Nodes::Entry(TCell_Nodes::Key(0, 0), 0, false);
    node_count = 1;
    open.insert(0, {nodes[0].F(), 0});
    const int goal_from_start_x = goal_x - start_x, goal_from_start_y = goal_y - start_y;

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
            for (std::size_t i = head + left_to_take; i < open.size(); ++i) no_longer_open(open[i].node);
            open.resize(head + left_to_take);
        }
        Refresh_Open_Max(nodes, open, head, head);
        const TNode current = nodes[current_index];
        closed[closed_count++] = static_cast<std::int16_t>(current_index);
        no_longer_open(current_index);
        if (current.x == goal_from_start_x && current.y == goal_from_start_y) {
            end_node = current_index;
            break;
        }
        // The step that brought the search here: a neighbour off that line
        // costs a turn (the start has none, so every step from it is
        // straight). Bit k stands for the k-th neighbour in the order the
        // search meets them: x by x, and within each x, y by y.
        unsigned turns = 0;
        if (current.parent >= 0) {
            static constexpr int kNeighbour_Bit[3][3] = {{0, 1, 2}, {3, -1, 4}, {5, 6, 7}};
            const TNode& parent = nodes[current.parent];
            turns = 0xFFu & ~(1u << kNeighbour_Bit[current.x - parent.x + 1][current.y - parent.y + 1]);
        }
        const int cell_x = start_x + current.x, cell_y = start_y + current.y;
        unsigned on_grid = 0xFFu;  // the neighbours that lie on the grid
        if (cell_x < 1 || cell_x >= last_cell_x || cell_y < 1 || cell_y >= last_cell_y) {
            on_grid = 0;
            for (int k = 0, dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    if (dx == 0 && dy == 0) continue;
                    const int nx = cell_x + dx, ny = cell_y + dy;
                    if (nx >= 0 && nx <= last_cell_x && ny >= 0 && ny <= last_cell_y) on_grid |= 1u << k;
                    ++k;
                }
        }
        const std::uint32_t columns[3] = {TCell_Nodes::Column(current.x - 1), TCell_Nodes::Column(current.x),
                                          TCell_Nodes::Column(current.x + 1)};
        const std::uint32_t rows[3] = {TCell_Nodes::Row(current.y - 1), TCell_Nodes::Row(current.y),
                                       TCell_Nodes::Row(current.y + 1)};
        const std::uint32_t key = TCell_Nodes::Key(current.x, current.y);
        // Whole steps: the cost as the doubles summed it, exactly.
        const int straight_cost = current.g + 1;
        // A better way to an open cell improves it where it stands in the
        // open list (its estimate as it was made: the same cell, the same goal).
        const auto improve = [&](int known_index, int cost) __attribute__((noinline)) {
            TNode& known = nodes[known_index];
            known.parent = static_cast<std::int16_t>(current_index);
            known.g = cost;
            std::size_t place = head;
            while (place < open.size() && open[place].node != known_index) ++place;
            Refresh_Open_Max(nodes, open, head, place);
        };
        // A cell met for the first time.
        const auto add = [&](int dx, int dy, std::uint32_t at, std::uint32_t cell_key,
                             int step_cost) __attribute__((always_inline)) {
            const int nx = cell_x + dx, ny = cell_y + dy;
            // The common case here, the rest out of the way.
            const bool blocked = second_id != 0 ? Cell_Blocked_Out_Of_Line(grid, nx, ny, own_id, second_id)
                                                : Word_Blocks(grid.Cell_Word(nx, ny), own_id);
            const int cost = step_cost + (blocked ? static_cast<int>(kBlocked_Step_Cost) : 0);
            const int added = node_count++;
            nodes[added] = TNode{Cell_Distance(nx, ny, goal_x, goal_y), cost,
                                 static_cast<std::int16_t>(current_index), static_cast<std::int8_t>(current.x + dx),
                                 static_cast<std::int8_t>(current.y + dy)};
            slot_of[added] = static_cast<std::uint16_t>(at);
            cell_nodes[at] = TCell_Nodes::Entry(cell_key, added, blocked);
            // Before the first open node of greater f: every node before it
            // is at most f, so the running greatest there is f itself and
            // those after it keep theirs.
            const double f = nodes[added].F();
            const std::size_t place = First_Greater(open, head, f);
            if (place - head >= left_to_take) {  // never taken
                cell_nodes[at] |= TCell_Nodes::kDone;
                return;
            }
            // The open list has room before its head (the nodes taken): the
            // shorter side of the list moves.
            if (head > 0 && place - head < open.size() - place) {
                std::memmove(open.begin() + head - 1, open.begin() + head, (place - head) * sizeof(TOpen_Entry));
                --head;
                open[place - 1] = TOpen_Entry{f, added};
            } else {
                open.insert(place, TOpen_Entry{f, added});
            }
            if (open.size() - head > left_to_take) {
                no_longer_open(open.back().node);
                open.pop_back();
            }
        };
        const auto visit = [&](const int dx, const int dy, const int k) __attribute__((always_inline)) {
            if (!(on_grid >> k & 1u)) return;
            const std::uint32_t cell_key = key + static_cast<std::uint32_t>(dx + 256 * dy);
            const std::uint32_t at = cell_nodes.Find(columns[dx + 1] | rows[dy + 1], cell_key);
            const std::uint32_t entry = cell_nodes[at];
            const int step_cost = straight_cost + (turns >> k & 1u ? static_cast<int>(kTurn_Step_Cost) : 0);
            if (entry == 0) {
                add(dx, dy, at, cell_key, step_cost);
            } else if (!(entry & TCell_Nodes::kDone)) {
                // The estimate plus a whole cost is below the estimate plus
                // a greater one, so the costs alone tell which f is less.
                const int cost =
                    step_cost + (entry & TCell_Nodes::kBlocked ? static_cast<int>(kBlocked_Step_Cost) : 0);
                const int known_index = TCell_Nodes::Node_Of(entry);
                if (cost < nodes[known_index].g) improve(known_index, cost);
            }
        };
        visit(-1, -1, 0);
        visit(-1, 0, 1);
        visit(-1, 1, 2);
        visit(0, -1, 3);
        visit(0, 1, 4);
        visit(1, -1, 5);
        visit(1, 0, 6);
        visit(1, 1, 7);
    }
    cell_nodes.Empty(slot_of, node_count);

    VANTOREX_PROFILE_COUNT(A_Star_Calls, 1);
    VANTOREX_PROFILE_COUNT(A_Star_Nodes, static_cast<long long>(node_count));
    if (end_node < 0) {
        double best = kNo_Best_Estimate;
        for (int i = 0; i < closed_count; ++i)
            if (nodes[closed[i]].h < best) {
                best = nodes[closed[i]].h;
                end_node = closed[i];
            }
        if (end_node < 0) return false;
    }
    for (int index = end_node;;) {
        const TNode& node = nodes[index];
        if (node.parent < 0) return false;  // the end node is the start itself
        if (path.count < kMost_Path_Cells)
            path.cells[static_cast<std::size_t>(path.count++)] = {start_x + node.x, start_y + node.y};
        if (nodes[node.parent].parent < 0) return true;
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
