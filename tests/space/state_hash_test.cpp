/*
 * Checks that Space_State_Hash is reproducible. A random skirmish run twice from one seed for the
 * same number of frames hashes alike, while another seed or more frames give a different hash.
 * Each of position, heading and a class's own hashed field must change the hash. The skirmish
 * draws its random choices from the world's generators, so its outcome follows from the seed.
 */
#include "space/state_hash.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/general_routines.h"
#include "space/space_object_list.h"
#include "space/support/test_world.h"
#include "space/world_tick.h"

namespace vantorex {
namespace {

using testing::TTest_Object;
using testing::TTest_World;

constexpr std::uint8_t kShip = 4, kBolt = 10;

// A small skirmish driven only by the context's generator: ships wander,
// fire bolts that live a few steps, and take damage at random.
std::uint64_t Run_Skirmish(std::uint64_t seed, int frames) {
    TTest_World world(seed);
    const TSimulation_Context& context = world.Context;
    // Each ship's step turns its heading by up to 0.1, takes 0 to 2 hull, and on 10 of 100 draws
    // fires a bolt from its position along its heading.
    std::function<void(TTest_Object&)> wander = [&](TTest_Object& ship) {
        Game_Random& random = *context.Random;
        ship.Heading += Random_Range(random, -10, 10) / 100.0;
        ship.Hull -= Random_Range(random, 0, 2);
        if (Random_Range(random, 1, 100) <= 10) {
            auto bolt = std::make_unique<TTest_Object>(kBolt, &context);
            bolt->Set_Position(ship.Position().x, ship.Position().y, 0);
            bolt->Heading = ship.Heading;
            bolt->Speed = 4.0;
            // A bolt queues its own deletion from its fifth step on, so the list grows and shrinks
            // during the run.
            bolt->On_Step = [&world](TTest_Object& self) {
                if (self.Steps >= 5) world.List->Queue_Deletion(self.Get_ID());
            };
            world.List->Add_Object(std::move(bolt));
        }
    };
    for (int i = 0; i < 20; ++i) {
        TTest_Object& ship = world.Add(kShip, Random_Range(world.Random, 100, 900), Random_Range(world.Random, 100, 900));
        ship.Speed = 1.5;
        ship.On_Step = wander;
    }
    TWorld_Tick tick(*world.List);
    // Each frame advances by 1000/60 ms, about 16.7 ms.
    for (int frame = 0; frame < frames; ++frame) tick.Advance(1000.0 / 60.0);
    return Space_State_Hash(*world.List);
}

TEST(State_Hash, OneSeedGivesOneHashAndAnotherSeedAnother) {
    const std::uint64_t first = Run_Skirmish(2026, 300);
    EXPECT_EQ(Run_Skirmish(2026, 300), first);
    EXPECT_NE(Run_Skirmish(2027, 300), first);
    EXPECT_NE(Run_Skirmish(2026, 302), first);  // one step more
}

TEST(State_Hash, CoversPlaceHeadingAndWhatTheClassAdds) {
    TTest_World world;
    TTest_Object& ship = world.Add(kShip, 10, 20);
    const std::uint64_t start = Space_State_Hash(*world.List);
    // Each change is applied on top of the last and must move the hash, including Hull, which only
    // the class's Hash_State adds.
    const std::function<void()> changes[] = {
        [&] { ship.Set_Position(10, 20, 0.5); },
        [&] { ship.Heading = 1.0; },
        [&] { ship.Hull = 99.0; },
    };
    std::uint64_t previous = start;
    for (const auto& change : changes) {
        change();
        const std::uint64_t now = Space_State_Hash(*world.List);
        EXPECT_NE(now, previous);
        previous = now;
    }
}

}  // namespace
}  // namespace vantorex
