// The simulation kernel under load:
//  - one whole step (grid rebuild, update pass, purge) over 5,000 simple
//    moving solid objects, reported as nanoseconds per object-step, beside a
//    bare loop that moves the same objects without the kernel (the baseline);
//  - Add_Object after the ID wrap with 5,000 live objects whose IDs are
//    spread over the whole range;
//  - a waypoint (line test, then A*) across a maze of large planets;
//  - A* between ships of two fleets locked in a fight, each search headed
//    for a ship's own (taken) cell, so that nearly all run to the cap.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "space/path_finding.h"
#include "space/simulation_context.h"
#include "space/space_object.h"
#include "space/space_object_list.h"

namespace {

using namespace vantorex;

constexpr int kMovers = 5000;
constexpr int kSystem_Size = 1000;

// Moves along its heading every step and turns back at the system's edge.
class TMover : public TSpace_Object {
public:
    TMover(std::uint8_t kind, const TSimulation_Context* context) : TSpace_Object(context), kind_(kind) {}
    std::uint8_t Get_Kind() const override { return kind_; }
    std::uint8_t Get_Category() const override { return kind_ == 1 ? 6 : 1; }
    double Get_Heading() const override { return heading_; }
    double Get_Speed() const override { return speed_; }
    void Update(int elapsed_ms) override {
        TSpace_Object::Update(elapsed_ms);
        if (Age() < kStep_Milliseconds) return;
        const D3DVECTOR& p = Position();
        double x = p.x - std::sin(heading_) * speed_, y = p.y + std::cos(heading_) * speed_;
        if (x < 0 || y < 0 || x > kSystem_Size || y > kSystem_Size) {
            heading_ += 3.14159265358979;
            x = p.x, y = p.y;
        }
        Set_Position(x, y, 0.0);
        Reset_Age();
    }
    double heading_ = 0.0;
    double speed_ = 0.5;

private:
    std::uint8_t kind_;
};

struct World {
    explicit World(std::uint64_t seed) : random(seed) {
        context.Random = &random;
        context.Options = &options;
        list = std::make_unique<TSpace_Object_List>(context);
        list->Setup_Grid(kSystem_Size, kSystem_Size);
    }
    TMover& Add(std::uint8_t kind, double x, double y, double radius) {
        auto object = std::make_unique<TMover>(kind, &context);
        object->Set_Position(x, y, 0.0);
        object->Set_Radius(radius);
        TMover& added = *object;
        list->Add_Object(std::move(object));
        return added;
    }
    Game_Random random;
    TGame_Options options;
    TSimulation_Context context;
    std::unique_ptr<TSpace_Object_List> list;
};

void Add_Movers(World& world) {
    for (int i = 0; i < kMovers; ++i) {
        TMover& mover = world.Add(4, Random_Range(world.random, 0, kSystem_Size),
                                  Random_Range(world.random, 0, kSystem_Size), 0.5);
        mover.heading_ = Random_Range(world.random, 0, 628) / 100.0;
    }
}

void BM_Step_5000_Movers(benchmark::State& state) {
    World world(11);
    Add_Movers(world);
    for (auto _ : state) {
        world.list->Rebuild_Grid();
        world.list->Update_All(kStep_Milliseconds);
        world.list->Purge_Deleted();
    }
    state.counters["buckets_in_use"] = world.list->Grid().Buckets_In_Use();
    // Seconds per object-step (printed with its SI prefix, "ns").
    state.counters["time_per_object_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kMovers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same objects moved by a plain loop over them: the floor for a step.
void BM_Step_5000_Movers_Bare_Loop(benchmark::State& state) {
    World world(11);
    Add_Movers(world);
    std::vector<TSpace_Object*> objects;
    for (int i = 1; i <= world.list->Count(); ++i) objects.push_back(world.list->Get_Object_At(i));
    for (auto _ : state)
        for (TSpace_Object* object : objects) object->Update(kStep_Milliseconds);
}

void BM_Add_Object_After_Wrap(benchmark::State& state) {
    World world(12);
    for (int i = 0; i < kLast_Object_ID; ++i) world.Add(10, 0, 0, 0);
    // Every tenth ID stays: 4,999 live objects spread over the whole range.
    for (int id = 1; id <= kLast_Object_ID; ++id) {
        if (id % 10 != 0) world.list->Queue_Deletion(static_cast<std::uint16_t>(id));
        if (id % 20000 == 0) world.list->Purge_Deleted();
    }
    world.list->Purge_Deleted();
    std::vector<std::uint16_t> added;
    added.reserve(1000);
    for (auto _ : state) {
        added.push_back(world.list->Add_Object(std::make_unique<TMover>(10, &world.context)));
        if (added.size() == 1000) {
            state.PauseTiming();
            for (const auto id : added) world.list->Queue_Deletion(id);
            world.list->Purge_Deleted();
            added.clear();
            state.ResumeTiming();
        }
    }
    state.counters["live_objects"] = world.list->Count();
}

// Rows of large planets with gaps at alternating ends: the straight line is
// always blocked and the way winds.
void Build_Maze(World& world) {
    for (int row = 0; row < 5; ++row) {
        const double y = 200.0 + row * 150.0;
        const int gap_column = row % 2 == 0 ? 8 : 0;
        for (int column = 0; column < 9; ++column)
            if (column != gap_column) world.Add(1, 60.0 + column * 110.0, y, 60.0);
    }
    world.list->Rebuild_Grid();
}

void BM_Waypoint_Planet_Maze(benchmark::State& state) {
    World world(13);
    Build_Maze(world);
    double x = 0, y = 0;
    for (auto _ : state) {
        world.list->Next_Waypoint(60000, 0, 500, 50, 500, 950, 500, 50, x, y);
        benchmark::DoNotOptimize(x);
    }
}

void BM_A_Star_Planet_Maze(benchmark::State& state) {
    World world(13);
    Build_Maze(world);
    const TCollision_Grid& grid = world.list->Grid();
    TPath path;
    for (auto _ : state) {
        const bool found =
            A_Star_Search(grid, 60000, 0, 100, 10, 100, 190, grid.Cells_Across(), grid.Cells_Down(), path);
        benchmark::DoNotOptimize(found);
    }
    state.counters["path_cells"] = path.count;
}

// Two fleets of 200 ships, sized as a battle's, packed into facing blobs in
// the middle of the system; the searches go from ships of one to ships of
// the other, whose cells are taken, as a fighting ship's mostly do.
void BM_A_Star_Fleet_Fight(benchmark::State& state) {
    World world(14);
    std::vector<std::pair<double, double>> ships;
    for (int fleet = 0; fleet < 2; ++fleet)
        for (int i = 0; i < 200; ++i) {
            const double angle = Random_Range(world.random, 0, 628) / 100.0;
            const double reach = Random_Range(world.random, 0, 150);
            const double x = 420.0 + fleet * 160.0 + std::cos(angle) * reach, y = 500.0 + std::sin(angle) * reach;
            world.Add(4, x, y, Random_Range(world.random, 2, 12));
            ships.emplace_back(x, y);
        }
    world.list->Rebuild_Grid();
    const TCollision_Grid& grid = world.list->Grid();
    std::size_t pair = 0;
    long long searches = 0, paths = 0;
    TPath path;
    for (auto _ : state) {
        const std::size_t from = pair % 200, to = 200 + (pair * 37) % 200;
        ++pair;
        const bool found = A_Star_Search(grid, static_cast<std::uint16_t>(from + 1), 0,
                                         TCollision_Grid::Cell_Coordinate(ships[from].first),
                                         TCollision_Grid::Cell_Coordinate(ships[from].second),
                                         TCollision_Grid::Cell_Coordinate(ships[to].first),
                                         TCollision_Grid::Cell_Coordinate(ships[to].second), grid.Cells_Across(),
                                         grid.Cells_Down(), path);
        ++searches;
        paths += found ? path.count : 0;
    }
    state.counters["mean_path_cells"] = searches > 0 ? static_cast<double>(paths) / searches : 0.0;
}

}  // namespace

BENCHMARK(BM_Step_5000_Movers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_5000_Movers_Bare_Loop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Add_Object_After_Wrap);
BENCHMARK(BM_Waypoint_Planet_Maze)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_A_Star_Planet_Maze)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_A_Star_Fleet_Fight)->Unit(benchmark::kMicrosecond);
