#include "space/collision_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "foundation/value_lists.h"
#include "space/space_object_list.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::TTest_Object;
using testing::TTest_World;

constexpr std::uint8_t kPlanet = 1, kAsteroid = 2, kNebulae = 3, kShip = 4, kExplosion = 7, kBolt = 10,
                       kCargo = 11, kStar = 14, kMine = 17;

TEST(Collision_Grid, CellCoordinatesTruncateTowardZeroAndStayDefined) {
    const struct {
        double value;
        int cell;
    } cases[] = {{0.0, 0},   {4.99, 0},  {5.0, 1},     {12.4, 2},   {-3.0, 0},
                 {-4.99, 0}, {-5.0, -1}, {-7.0, -1},   {std::numeric_limits<double>::quiet_NaN(), 0},
                 {1e300, 1000000000}, {-1e300, -1000000000}};
    for (const auto& c : cases) EXPECT_EQ(TCollision_Grid::Cell_Coordinate(c.value), c.cell) << c.value;
}

TEST(Collision_Grid, SolidObjectsFillTheirCellsAndShareBuckets) {
    // Objects of radius 1 at (12, 12): cells 1..3 by 1..3.
    const struct {
        int objects;
        int bucket_count;  // of the shared cell (2, 2); 0: a single ID
        long long dropped;
    } cases[] = {{1, 0, 0}, {2, 2, 0}, {3, 3, 0}, {10, 10, 0}, {11, 10, 9}};
    for (const auto& c : cases) {
        TTest_World world;
        for (int i = 0; i < c.objects; ++i) world.Add(kShip, 12, 12);
        world.List->Rebuild_Grid();
        const TCollision_Grid& grid = world.List->Grid();
        const std::uint16_t word = grid.Cell_Word(2, 2);
        if (c.bucket_count == 0) {
            EXPECT_EQ(word, 1);
        } else {
            ASSERT_GT(word, kBucket_Base);
            const int bucket = word - kBucket_Base;
            EXPECT_EQ(grid.Bucket_Count(bucket), c.bucket_count) << c.objects;
            for (int entry = 1; entry <= c.bucket_count; ++entry) EXPECT_EQ(grid.Bucket_Entry(bucket, entry), entry);
        }
        EXPECT_EQ(grid.Entries_Dropped(), c.dropped) << c.objects;
        EXPECT_EQ(grid.Cell_Word(0, 0), 0);
        EXPECT_EQ(grid.Cell_Word(4, 4), 0);
    }
}

TEST(Collision_Grid, NegativeCoordinatesLandInCellZero) {
    // Wholly left of and below the system: x + r = -4 truncates to cell 0,
    // one more cell makes 1 (rounding down would stop at cell 0).
    TTest_World world;
    world.Add(kShip, -5.0, -5.0, 1.0);
    world.List->Rebuild_Grid();
    EXPECT_EQ(world.List->Grid().Cell_Word(0, 0), 1);
    EXPECT_EQ(world.List->Grid().Cell_Word(1, 1), 1);
    EXPECT_EQ(world.List->Grid().Cell_Word(2, 2), 0);
}

TEST(Collision_Grid, BucketsRunOutAtTheirCapacity) {
    TTest_World world;
    world.Add(kPlanet, 500, 500, 200);
    world.Add(kPlanet, 500, 500, 200);  // shares some 6,800 cells
    world.List->Rebuild_Grid();
    EXPECT_EQ(world.List->Grid().Buckets_In_Use(), kBucket_Capacity);
    EXPECT_GT(world.List->Grid().Entries_Dropped(), 0);
    // The next rebuild starts over with every bucket free.
    world.List->Queue_Deletion(2);
    world.List->Purge_Deleted();
    world.List->Rebuild_Grid();
    EXPECT_EQ(world.List->Grid().Buckets_In_Use(), 0);
}

TEST(Collision_Grid, OnlySolidKindsEnterAndMinesUseTheirBlastRadius) {
    TTest_World world;
    for (const std::uint8_t kind : {kPlanet, kAsteroid, kShip, kStar, kMine, kNebulae, kExplosion, kBolt, kCargo})
        world.Add(kind, 300, 300, 1.0);
    TTest_Object& mine = static_cast<TTest_Object&>(*world.List->Find_By_ID(5));
    mine.Grid_Radius = 30.0;
    world.List->Rebuild_Grid();

    TWordList near;
    world.List->Get_Grid_IDs_Near(D3DVECTOR{300, 300, 0}, near, 5.0);
    std::vector<std::uint16_t> found(near.begin(), near.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::uint16_t>{1, 2, 3, 4, 5}));

    // Only the mine reaches 25 units away.
    TWordList far;
    world.List->Get_Grid_IDs_Near(D3DVECTOR{325, 300, 0}, far, 0.0);
    ASSERT_EQ(far.Count(), 1);
    EXPECT_EQ(far.Get_Item(1), 5);

    // The list-wide queries see every kind.
    Category_Mask everything{};
    everything.fill(1);
    std::uint16_t ids[kGrid_Around_Limit];
    int count = 0;
    world.List->Find_Objects_By_Category(mine, everything, 1.0, ids, count);
    EXPECT_EQ(count, 9);
    EXPECT_TRUE(world.List->Is_Spot_Occupied(300, 300, 0, 0));
}

TEST(Collision_Grid, QueriesKeepTheirOwnIDRulesAndLimits) {
    TTest_World world;
    TTest_Object& me = world.Add(kShip, 500, 500, 1.0);
    for (int i = 0; i < 150; ++i) world.Add(kShip, 500 + (i % 15) * 5.0, 500 + (i / 15) * 5.0, 0.5);
    world.List->Rebuild_Grid();

    std::uint16_t ten[kCollision_Candidate_Limit];
    int count = 0;
    world.List->Collision_Candidates(me, count, ten);
    ASSERT_GT(count, 0);
    EXPECT_EQ(std::count(ten, ten + count, me.Get_ID()), 1);  // the caller skips it

    world.List->Get_Grid_IDs_Within(me.Position(), count, ten, 40.0, 10.0);
    EXPECT_EQ(count, kCollision_Candidate_Limit);

    std::uint16_t hundred[kGrid_Around_Limit];
    world.List->Get_Grid_IDs_Around(me, hundred, count, 80.0);
    EXPECT_EQ(count, kGrid_Around_Limit);
    EXPECT_EQ(std::count(hundred, hundred + count, me.Get_ID()), 0);
    EXPECT_EQ(std::set<std::uint16_t>(hundred, hundred + count).size(), static_cast<std::size_t>(count));

    // Near has no limit, includes the caller and adds only what the list lacks.
    TWordList near;
    near.Add(me.Get_ID());
    world.List->Get_Grid_IDs_Near(me.Position(), near, 80.0);
    EXPECT_EQ(near.Count(), 151);
}

TEST(Collision_Grid, CategoryQueryHonoursMaskRangeAndItsOwnObject) {
    TTest_World world;
    TTest_Object& me = world.Add(kShip, 100, 100);
    world.Add(kShip, 150, 100);
    world.Add(kShip, 250, 100);
    world.Add(kPlanet, 120, 100);
    Category_Mask ships{};
    ships[kShip - 1] = 1;
    std::uint16_t ids[kGrid_Around_Limit];
    int count = 0;
    world.List->Find_Objects_By_Category(me, ships, 100.0, ids, count);
    EXPECT_EQ(std::vector<std::uint16_t>(ids, ids + count), (std::vector<std::uint16_t>{1, 2}));
}

// Every spot drawn is occupied but the last: the search answers true and
// hands back that last spot.
TEST(Collision_Grid, FreePositionSearchReportsAFreeLastDraw) {
    TTest_World world(5);
    Game_Random replay = world.Random;
    std::vector<std::pair<int, int>> draws;
    for (int i = 0; i < 1001; ++i) {
        const int x = Random_Range(replay, 10, 990);
        const int y = Random_Range(replay, 10, 990);
        draws.emplace_back(x, y);
    }
    for (int i = 0; i < 1000; ++i) {
        ASSERT_NE(draws[static_cast<std::size_t>(i)], draws.back()) << "pick another seed";
        world.Add(kBolt, draws[static_cast<std::size_t>(i)].first, draws[static_cast<std::size_t>(i)].second, 0.0);
    }
    double x = 0, y = 0, z = 1;
    EXPECT_TRUE(world.List->Find_Free_Position(x, y, z, 0.0));
    EXPECT_EQ(x, draws.back().first);
    EXPECT_EQ(y, draws.back().second);
    EXPECT_EQ(z, 0.0);

    // With the whole system covered it gives up after 1001 draws.
    world.Add(kPlanet, 500, 500, 2000);
    EXPECT_FALSE(world.List->Find_Free_Position(x, y, z, 0.0));
}

TEST(Collision_Grid, RingSearchWidensElevenTimesBeforeGivingUp) {
    TTest_World world(3);
    world.Add(kPlanet, 500, 500, 2000);
    Game_Random replay = world.Random;
    double x = 0, y = 0, z = 0;
    EXPECT_FALSE(world.List->Find_Free_Position_Around(D3DVECTOR{500, 500, 0}, x, y, z, 10.0, 10.0));
    for (int draw = 0; draw < 11 * 21 * 2; ++draw) replay.Next();
    EXPECT_EQ(world.Random.Next(), replay.Next());

    // In open space the first draw lies on the square of half-size size + margin.
    TTest_World open(3);
    TTest_Object& centre = open.Add(kShip, 500, 500, 10.0);
    ASSERT_TRUE(open.List->Find_Free_Position_Around_Object(centre, x, y, z, 10.0));
    EXPECT_TRUE(std::abs(x - 500) == 20.0 || std::abs(y - 500) == 20.0) << x << ", " << y;
    EXPECT_LE(std::max(std::abs(x - 500), std::abs(y - 500)), 20.0);
}

}  // namespace
}  // namespace vantorex

namespace vantorex {
namespace {

// The IDs of the cells within d of (x, y) in the grid's own walk order, read
// cell by cell: what every gathering must answer, however it finds them.
std::vector<std::uint16_t> Walked(const TCollision_Grid& grid, double x, double y, double d, std::size_t limit,
                                  std::uint16_t left_out) {
    int x0 = TCollision_Grid::Cell_Coordinate(x - d), y0 = TCollision_Grid::Cell_Coordinate(y - d);
    int x1 = TCollision_Grid::Cell_Coordinate(x + d), y1 = TCollision_Grid::Cell_Coordinate(y + d);
    grid.Clamp_Cell(x0, y0);
    grid.Clamp_Cell(x1, y1);
    std::vector<std::uint16_t> ids;
    const auto take = [&](std::uint16_t id) {
        if (ids.size() < limit && id != left_out && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    for (int cx = x0; cx <= x1; ++cx)
        for (int cy = y0; cy <= y1; ++cy) {
            const std::uint16_t word = grid.Cell_Word(cx, cy);
            if (word == 0) continue;
            if (word < kBucket_Base) {
                take(word);
                continue;
            }
            for (int e = 1; e <= grid.Bucket_Count(word - kBucket_Base); ++e) take(grid.Bucket_Entry(word - kBucket_Base, e));
        }
    return ids;
}

// Wide gatherings are answered from the list of entries rather than by
// visiting every cell; crowded cells whose buckets overflowed, objects
// entered twice, the limit and the ID left out must come out exactly as the
// walk meets them.
TEST(Collision_Grid, WideGatheringsAnswerInTheWalksOrder) {
    TCollision_Grid grid;
    grid.Setup(1000, 1000);
    Game_Random random(3);
    for (std::uint16_t id = 1; id <= 300; ++id)
        grid.Enter(id, Random_Float_Range(random, 0, 1000), Random_Float_Range(random, 0, 1000),
                   Random_Float_Range(random, 0.5, 12));
    for (std::uint16_t id = 301; id <= 320; ++id) grid.Enter(id, 500, 500, 3);  // more than a bucket holds
    grid.Enter(7, 480, 520, 2);                                                 // an object entered twice
    ASSERT_GT(grid.Entries_Dropped(), 0);

    const struct {
        double x, y, d;
        int limit;
        std::uint16_t left_out;
    } cases[] = {{500, 500, 60, 100, 0}, {500, 500, 60, 5, 305}, {0, 0, 300, 100, 0},
                 {990, 10, 120, 100, 17}, {500, 500, 2000, 1000, 0}, {500, 500, 8, 100, 301}};
    for (const auto& c : cases) {
        std::vector<std::uint16_t> out(static_cast<std::size_t>(c.limit));
        const int count = grid.Gather(c.x, c.y, c.d, c.limit, c.left_out, out.data());
        out.resize(static_cast<std::size_t>(count));
        EXPECT_EQ(out, Walked(grid, c.x, c.y, c.d, static_cast<std::size_t>(c.limit), c.left_out))
            << c.x << " " << c.y << " " << c.d;

        TWordList list;
        list.Add(9);
        grid.Gather_Into(c.x, c.y, c.d, list);
        std::vector<std::uint16_t> expected{9};
        for (const std::uint16_t id : Walked(grid, c.x, c.y, c.d, 100000, 0))
            if (id != 9) expected.push_back(id);
        EXPECT_EQ(std::vector<std::uint16_t>(list.begin(), list.end()), expected) << c.d;
    }
}

// A wide grid answers most questions from its map of tiles without reading
// cells: through rebuilds with everything moved, every cell of a grid that
// is not square reads exactly the IDs whose entered rectangles cover it, and
// a gathering round each object finds it.
TEST(Collision_Grid, EveryCellReadsWhatCoversItThroughRebuilds) {
    TCollision_Grid grid;
    grid.Setup(3003, 1201);
    Game_Random random(8);
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        grid.Clear();
        struct Placed {
            std::uint16_t id;
            double x, y;
            int x0, y0, x1, y1;
        };
        std::vector<Placed> placed;
        for (std::uint16_t id = 1; id <= 150; ++id) {
            const double x = Random_Float_Range(random, -20, 3020), y = Random_Float_Range(random, -20, 1220);
            const double r = Random_Float_Range(random, 0.5, 9);
            grid.Enter(id, x, y, r);
            int x0 = TCollision_Grid::Cell_Coordinate(x - r) - 1, y0 = TCollision_Grid::Cell_Coordinate(y - r) - 1;
            int x1 = TCollision_Grid::Cell_Coordinate(x + r) + 1, y1 = TCollision_Grid::Cell_Coordinate(y + r) + 1;
            grid.Clamp_Cell(x0, y0);
            grid.Clamp_Cell(x1, y1);
            placed.push_back({id, x, y, x0, y0, x1, y1});
        }
        ASSERT_EQ(grid.Entries_Dropped(), 0);
        int mismatches = 0;
        for (int cx = 0; cx <= grid.Cells_Across(); ++cx)
            for (int cy = 0; cy <= grid.Cells_Down(); ++cy) {
                std::vector<std::uint16_t> expected, read;
                for (const Placed& p : placed)
                    if (cx >= p.x0 && cx <= p.x1 && cy >= p.y0 && cy <= p.y1) expected.push_back(p.id);
                const std::uint16_t word = grid.Cell_Word(cx, cy);
                if (word != 0 && word < kBucket_Base) read.push_back(word);
                if (word >= kBucket_Base)
                    for (int e = 1; e <= grid.Bucket_Count(word - kBucket_Base); ++e)
                        read.push_back(grid.Bucket_Entry(word - kBucket_Base, e));
                mismatches += read != expected;
            }
        EXPECT_EQ(mismatches, 0) << "rebuild " << rebuild;
        for (const Placed& p : placed) {
            std::uint16_t out[kGrid_Around_Limit];
            const int count = grid.Gather(p.x, p.y, 1.0, kGrid_Around_Limit, 0, out);
            EXPECT_NE(std::find(out, out + count, p.id), out + count) << p.id << " at " << p.x << ", " << p.y;
        }
    }
}

// The few IDs a shot's collision test asks for, and the hundred of a ship's
// look round, come out as the walk meets them whatever the crowd: through
// rebuilds in which a crowd that overflows its buckets moves across tiles,
// thins out, vanishes and comes back, with the limit cutting the walk short
// and an ID left out.
TEST(Collision_Grid, GatheringsOfEverySizeAnswerAsTheWalkThroughRebuilds) {
    TCollision_Grid grid;
    grid.Setup(2000, 1500);
    Game_Random random(11);
    const int limits[] = {1, 2, kCollision_Candidate_Limit, kFew_Gathered, kFew_Gathered + 1, kGrid_Around_Limit};
    const int crowds[] = {400, 40, 1200, 0, 400};
    long long dropped = 0;
    for (const int crowd : crowds) {
        grid.Clear();
        const double cx = Random_Float_Range(random, 100, 1900), cy = Random_Float_Range(random, 100, 1400);
        for (int id = 1; id <= crowd; ++id)
            grid.Enter(static_cast<std::uint16_t>(id), cx + Random_Float_Range(random, -60, 60),
                       cy + Random_Float_Range(random, -60, 60), Random_Float_Range(random, 0.5, 15));
        dropped = std::max(dropped, grid.Entries_Dropped());
        for (int query = 0; query < 60; ++query) {
            const double x = cx + Random_Float_Range(random, -80, 80), y = cy + Random_Float_Range(random, -80, 80);
            const double d = Random_Float_Range(random, 0, 25);
            const auto left_out =
                static_cast<std::uint16_t>(query % 3 == 0 && crowd > 0 ? Random_Range(random, 1, crowd) : 0);
            for (const int limit : limits) {
                std::vector<std::uint16_t> out(static_cast<std::size_t>(limit));
                const int count = grid.Gather(x, y, d, limit, left_out, out.data());
                out.resize(static_cast<std::size_t>(count));
                EXPECT_EQ(out, Walked(grid, x, y, d, static_cast<std::size_t>(limit), left_out))
                    << "crowd " << crowd << " at " << x << ", " << y << " within " << d << " limit " << limit;
            }
        }
    }
    EXPECT_GT(dropped, 0) << "the crowd never overflowed a bucket";
}

}  // namespace
}  // namespace vantorex
