#include "space/world_tick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "space/space_object_list.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::TTest_Object;
using testing::TTest_World;

constexpr std::uint8_t kShip = 4, kBolt = 10, kExplosion = 7;

// The game must run at one speed whatever the display manages: one second of
// frames is fifty steps at 30, 60 or 144 frames per second.
TEST(World_Tick, OneSecondIsFiftyStepsAtAnyFrameRate) {
    for (const int frames_per_second : {30, 60, 144, 25, 240}) {
        TTest_World world;
        TTest_Object& ship = world.Add(kShip, 100, 100);
        ship.Speed = 1.0;
        TWorld_Tick tick(*world.List);
        const double frame = 1000.0 / frames_per_second;
        for (int i = 0; i < frames_per_second; ++i) tick.Advance(frame);
        EXPECT_NEAR(ship.Steps, 50, 1) << frames_per_second << " fps";
        EXPECT_NEAR(ship.Position().y, 150.0, 1.01) << frames_per_second << " fps";
    }
}

TEST(World_Tick, ALongFrameRunsAtMostFiveStepsAndDropsTheRest) {
    TTest_World world;
    TTest_Object& ship = world.Add(kShip, 100, 100);
    TWorld_Tick tick(*world.List);
    EXPECT_EQ(tick.Advance(1000.0), kMost_Steps_Per_Frame);
    EXPECT_EQ(ship.Steps, 5);
    EXPECT_LT(tick.Pending_Milliseconds(), 20.0);
    EXPECT_EQ(tick.Advance(std::nan("")), 0);
    EXPECT_EQ(tick.Advance(-50.0), 0);
    EXPECT_EQ(tick.Advance(0.0), 0);
}

// Each step is the whole sequence: the grid is built where objects stand now,
// then the update, the warp check, and the purge; a projectile that struck
// and queued itself is gone before the next step, even within one frame.
TEST(World_Tick, EachStepRebuildsUpdatesChecksWarpAndPurges) {
    TTest_World world;
    std::vector<std::string> events;
    TTest_Object& ship = world.Add(kShip, 100, 100, 1.0);
    ship.Speed = 10.0;  // two cells a step: a stale grid would miss it
    ship.On_Step = [&](TTest_Object& self) {
        // Updated after the move, so look where the ship stood at the rebuild.
        std::uint16_t ids[kCollision_Candidate_Limit];
        int count = 0;
        const D3DVECTOR before{self.Position().x, self.Position().y - 10.0f, 0};
        world.List->Get_Grid_IDs_Within(before, count, ids, 0.0, 0.0);
        events.push_back(count == 1 && ids[0] == self.Get_ID() ? "update on a fresh grid" : "stale grid");
    };
    TTest_Object& bolt = world.Add(kBolt, 500, 500);
    bolt.On_Step = [&](TTest_Object& self) {
        events.push_back("bolt strikes");
        world.List->Queue_Deletion(self.Get_ID());
    };
    bolt.On_Destroy = [&](TTest_Object&) { events.push_back("purge"); };
    TWorld_Tick tick(*world.List);
    tick.Set_Warp_Check([&] { events.push_back("warp check"); });
    ASSERT_EQ(tick.Advance(40.0), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"update on a fresh grid", "bolt strikes", "warp check", "purge",
                                                "update on a fresh grid", "warp check"}));
}

// Launch points and hits use the world matrix: it follows the object from the
// moment it joins and after every step, with nothing drawn.
TEST(World_Tick, WorldMatricesFollowObjectsWithoutDrawing) {
    TTest_World world;
    TTest_Object& ship = world.Add(kShip, 100, 100);
    ship.Speed = 2.0;
    TTest_Object* spawned = nullptr;
    ship.On_Step = [&](TTest_Object& self) {
        if (spawned) return;
        auto effect = std::make_unique<TTest_Object>(kExplosion, &world.Context);
        effect->Set_Position(self.Position().x, self.Position().y, 0);
        spawned = effect.get();
        world.List->Add_Object(std::move(effect));
        EXPECT_EQ(spawned->World.m[3][1], self.Position().y) << "a newcomer sits at the origin";
    };
    TWorld_Tick tick(*world.List);
    tick.Advance(60.0);
    EXPECT_EQ(ship.World.m[3][0], ship.Position().x);
    EXPECT_EQ(ship.World.m[3][1], ship.Position().y);
    EXPECT_FLOAT_EQ(ship.Position().y, 106.0f);
    ASSERT_NE(spawned, nullptr);
    EXPECT_GT(spawned->Matrix_Refreshes, 0);
}

}  // namespace
}  // namespace vantorex
