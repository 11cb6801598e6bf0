// Planets, stars, asteroids, nebulae and warp points: their steps at each
// time rate, their sounds, their set-up and their records.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "database/bitmap_effect.h"
#include "foundation/d3d_math.h"
#include "foundation/game_error.h"
#include "foundation/value_stream.h"
#include "meshes/xfile_frame.h"
#include "space/asteroid.h"
#include "space/nebulae.h"
#include "space/planet.h"
#include "space/scenery_kinds.h"
#include "space/space_object_kinds.h"
#include "space/star.h"
#include "space/support/test_world.h"
#include "space/warp_point.h"

namespace vantorex {
namespace {

using testing::TTest_World;

// Used to turn the degrees per step in the comments and expectations into the radians that atan2
// returns.
constexpr double kPi = std::numbers::pi;

// Straight-line distance between two points. It checks that circling points keep their distance
// from a centre and that a full turn brings a point back to where it started.
double Distance(const D3DVECTOR& a, const D3DVECTOR& b) {
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The angle of a point about a centre in one plane.
double Angle_In_Plane(double a, double b) { return std::atan2(b, a); }

// A model of radius 5 about its origin.
class Scenery_Test : public ::testing::Test {
protected:
    // Builds a six-point mesh lying 5 units out along each axis, so a model of "ball.x" measures
    // radius 5. Effects and earlier glow reports are cleared, so each test starts with no star
    // glow and no report already made. The scenery kinds are registered so Create_Space_Object can
    // build them by kind.
    void SetUp() override {
        auto mesh = std::make_unique<TCD3DFileObject>("Ball");
        const D3DVECTOR points[] = {{5, 0, 0}, {-5, 0, 0}, {0, 5, 0}, {0, -5, 0}, {0, 0, 5}, {0, 0, -5}};
        mesh->SetMeshGeometry(points);
        root.AddChild(std::move(mesh));
        // The mesh table keeps a plain pointer to root, so root must stay alive while world can
        // still reach it.
        world.Meshes.Meshes["ball.x"] = &root;
        Clear_Bitmap_Effects();
        Forget_Reported_Star_Glows();
        Register_Scenery_Kinds();
    }
    // Bitmap_Effects is shared by all tests, so a glow added by one test is removed here before
    // the next test runs.
    void TearDown() override { Clear_Bitmap_Effects(); }

    // Adds the glow a star looks up by its Specific_Type. It is the first effect added after SetUp
    // clears the list, which is why a star finds it as effect 1.
    void Add_Star_Glow() {
        auto effect = std::make_unique<TBitmap_Effect>();
        effect->Effect_Type = 8;
        effect->Specific_Type = "Star Glow Standard";
        effect->Effect_Name = "Main Star Glow";
        effect->Number_Of_Frames = 1;
        effect->Frames.resize(2);
        Bitmap_Effects.Add(std::move(effect));
    }

    // Each call advances the object by exactly one step of kStep_Milliseconds, so the tests count
    // time in whole steps.
    void Step(TSpace_Object& object, int steps = 1) {
        for (int i = 0; i < steps; ++i) object.Update(kStep_Milliseconds);
    }

    // Returns the recorded sound names of one kind of call, such as "play", "loop" or "stop", in
    // the order they were made.
    std::vector<std::string> Sounds(const std::string& what) const {
        std::vector<std::string> names;
        for (const auto& call : world.Sound.Calls)
            if (call.What == what) names.push_back(call.Sound_Name);
        return names;
    }

    // Declared before world, so world is destroyed first and never outlives the mesh its table
    // points at.
    TCD3DFileObject root{"D3DFile_Root"};
    TTest_World world{7};
};

// ---- Time rates

TEST_F(Scenery_Test, TurnsFollowTheTimeRate) {
    // Time rates 1 to 4 give multipliers 1, 2, 4 and 8, which is 2 to the power (rate − 1). For
    // example, rate 3 turns four times as far in one step.
    struct Case {
        std::uint8_t time_rate;
        double factor;
    };
    for (const Case c : {Case{1, 1.0}, Case{2, 2.0}, Case{3, 4.0}, Case{4, 8.0}}) {
        SCOPED_TRACE(static_cast<int>(c.factor));
        world.Options.Time_Rate = c.time_rate;

        // Fresh objects are made for each rate, so every angle and position starts from its
        // constructed value.
        TPlanet planet(&world.Context);
        planet.Placement().Spin_Speed = 0.01;
        Step(planet);
        // A spin speed of 0.01 lowers the spin angle by 0.01 × factor each step. At rate 4 one
        // step gives −0.08.
        EXPECT_NEAR(planet.Placement().Spin_Angle, -0.01 * c.factor, 1e-12);

        TAsteroid rock(&world.Context);
        rock.Set_Rates(0.003, -0.002, 0.0);
        Step(rock);
        EXPECT_NEAR(rock.Get_Heading(), 0.003 * c.factor, 1e-12);
        EXPECT_NEAR(rock.Get_Angle_2(), -0.002 * c.factor, 1e-12);
        // A third rate of zero leaves the third angle unmoved at every time rate.
        EXPECT_DOUBLE_EQ(rock.Get_Angle_3(), 0.0);

        // A cloud at the default speed circles 0.2 degrees a step.
        TNebulae nebula(&world.Context);
        // The first argument is the nebula's radius (the scatter test reads it back as Radius),
        // and the last is the size of each cloud's pulse rate. The third argument matches the 0.2
        // degrees a step.
        nebula.Set_Cloud_Orbit(10, 0, 0.2, 0.002);
        nebula.Set_Cloud_Count(1);
        nebula.Clouds()[0].Position = {10, 0, 0};
        // A cloud on axis 1 circles in the x–y plane, which is why its angle is measured from x
        // and y.
        nebula.Clouds()[0].Axis = 1;
        Step(nebula);
        const D3DVECTOR& cloud = nebula.Clouds()[0].Position;
        // fabs leaves the direction of the turn unchecked. At rate 4 the expected angle is 0.2 × 8
        // = 1.6 degrees, about 0.02793 radians.
        EXPECT_NEAR(std::fabs(Angle_In_Plane(cloud.x, cloud.y)), 0.2 * c.factor * kPi / 180, 1e-5);

        // Warp sprite 1 turns 0.6 degrees a step about the vertical axis;
        // the centre shows the next frame every step at any rate.
        TWarp_Point warp(&world.Context);
        warp.Sprites().resize(1);
        // Variant 1 at (3, 0, 0) on axis 1 with speed 0.6. A warp sprite on axis 1 turns in the
        // x–z plane, so y must stay at zero.
        warp.Sprites()[0] = TWarp_Sprite{1, {3, 0, 0}, 1, 0.6};
        const int frame = warp.Frame();
        Step(warp);
        const D3DVECTOR& sprite = warp.Sprites()[0].Position;
        EXPECT_NEAR(std::fabs(Angle_In_Plane(sprite.x, sprite.z)), 0.6 * c.factor * kPi / 180, 1e-5);
        EXPECT_NEAR(sprite.y, 0.0, 1e-6);
        // The centre frame cycles 1 to 4 and does not depend on the time rate. For example, frame
        // 4 becomes 1 and frame 2 becomes 3.
        EXPECT_EQ(warp.Frame(), frame % 4 + 1);
    }
}

TEST_F(Scenery_Test, NothingStepsBeforeTwentyMilliseconds) {
    TPlanet planet(&world.Context);
    planet.Placement().Spin_Speed = 0.01;
    // Passing minus the current age zeroes the time the planet has stored up, so the 19 + 1
    // milliseconds below start from nothing.
    planet.Update(-planet.Age());  // age 0
    planet.Update(19);
    // 19 milliseconds are held back without taking a step.
    EXPECT_DOUBLE_EQ(planet.Placement().Spin_Angle, 0.0);
    planet.Update(1);
    // The 20th millisecond completes one step. At the world's starting rate that step moves the
    // spin by the plain spin speed.
    EXPECT_DOUBLE_EQ(planet.Placement().Spin_Angle, -0.01);
    // The step uses up the stored 20 milliseconds exactly, leaving no remainder.
    EXPECT_EQ(planet.Age(), 0);
}

TEST_F(Scenery_Test, CirclingPointsKeepTheirDistanceAndCloseTheCircleOnTime) {
    // At rate 1 a turn of 0.2 degrees a step needs 360 / 0.2 = 1800 steps. The satellites are
    // expected to close their circle in the same count.
    world.Options.Time_Rate = 1;
    TAsteroid rock(&world.Context);
    rock.Set_Position(100, 100, 0);
    for (std::uint32_t axis = 1; axis <= 6; ++axis)
        rock.Satellites().push_back({1, {101, 102, 3}, axis});
    TNebulae nebula(&world.Context);
    nebula.Set_Position(50, 50, 0);
    nebula.Set_Cloud_Orbit(20, 2, 0.2, 0.002);
    nebula.Set_Cloud_Count(6);
    // The position is set again once the six clouds exist. The scatter test shows clouds placed
    // about the nebula's position when it is set after they are made.
    nebula.Set_Position(50, 50, 0);

    const auto satellites = [&] {
        std::vector<D3DVECTOR> points;
        for (const auto& s : rock.Satellites()) points.push_back(s.Position);
        return points;
    };
    const auto clouds = [&] {
        std::vector<D3DVECTOR> points;
        for (const auto& c : nebula.Clouds()) points.push_back(c.Position);
        return points;
    };
    // Holds the object by reference plus a getter for its circling points, so one loop can check
    // satellites and clouds alike.
    struct Run {
        const char* name;
        TSpace_Object& object;
        std::function<std::vector<D3DVECTOR>()> points;
        int steps_for_a_turn;
    };
    for (const Run& run : {Run{"satellites", rock, satellites, 1800}, Run{"clouds", nebula, clouds, 1800}}) {
        SCOPED_TRACE(run.name);
        const std::vector<D3DVECTOR> start = run.points();
        const D3DVECTOR centre = run.object.Position();
        // 450 steps make a quarter turn. There the distance to the centre must match the starting
        // distance to within 0.01.
        Step(run.object, run.steps_for_a_turn / 4);
        const std::vector<D3DVECTOR> quarter = run.points();
        // The other 1350 steps complete the 1800. A point may end up to 0.05 from its start, which
        // allows for error that builds up over many steps.
        Step(run.object, run.steps_for_a_turn - run.steps_for_a_turn / 4);
        const std::vector<D3DVECTOR> full = run.points();
        for (std::size_t i = 0; i < start.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(Distance(quarter[i], centre), Distance(start[i], centre), 1e-2);
            EXPECT_NEAR(Distance(full[i], start[i]), 0.0, 0.05);
        }
    }

    // At x8 a cloud's turn takes 225 steps.
    world.Options.Time_Rate = 4;
    const std::vector<D3DVECTOR> start = clouds();
    Step(nebula, 225);
    for (std::size_t i = 0; i < start.size(); ++i) EXPECT_NEAR(Distance(clouds()[i], start[i]), 0.0, 0.05);
}

// ---- Sounds

TEST_F(Scenery_Test, RumblesAndAmbientSoundsCountRealTime) {
    // Both the slowest and fastest rates are run with the same expectations, showing that sound
    // countdowns ignore the time rate.
    for (const std::uint8_t rate : {std::uint8_t{1}, std::uint8_t{4}}) {
        SCOPED_TRACE(static_cast<int>(rate));
        world.Options.Time_Rate = rate;
        world.Sound.Calls.clear();

        TAsteroid rock(&world.Context);
        // A new asteroid picks its first countdown between 5000 and 50000.
        EXPECT_GE(rock.Sound_Countdown(), 5000);
        EXPECT_LE(rock.Sound_Countdown(), 50000);
        // 100 milliseconds last through four steps and run out on the fifth, at either rate.
        rock.Set_Sound_Countdown(100);
        Step(rock, 4);
        EXPECT_TRUE(Sounds("play").empty());
        Step(rock);
        ASSERT_EQ(Sounds("play").size(), 1u);
        EXPECT_TRUE(Sounds("play")[0] == "Asteroids 1" || Sounds("play")[0] == "Asteroids 2" ||
                    Sounds("play")[0] == "Asteroids 3");
        // Playing a rumble restarts the countdown within the same 5000 to 50000 range.
        EXPECT_GE(rock.Sound_Countdown(), 5000);
        EXPECT_LE(rock.Sound_Countdown(), 50000);

        // A nebula without clouds still plays; without names it plays "Nebulae 1".
        world.Sound.Calls.clear();
        TNebulae nebula(&world.Context);
        EXPECT_GE(nebula.Sound_Countdown(), 5000);
        // A nebula's countdown range is narrower, 5000 to 10000.
        EXPECT_LE(nebula.Sound_Countdown(), 10000);
        nebula.Set_Sound_Countdown(20);
        // The first countdown runs out with no names set. The second runs out after "Hiss" is set,
        // so the two plays show the default name and then the chosen one.
        Step(nebula);
        nebula.Set_Sound_Effects({"Hiss"});
        nebula.Set_Sound_Countdown(20);
        Step(nebula);
        EXPECT_EQ(Sounds("play"), (std::vector<std::string>{"Nebulae 1", "Hiss"}));
        EXPECT_GE(nebula.Sound_Countdown(), 5000);
        EXPECT_LE(nebula.Sound_Countdown(), 10000);
    }
}

TEST_F(Scenery_Test, LoopingSoundsStartOnTheFirstStepAndStopWithTheObject) {
    // The handles are copied while the objects live, because the stop calls are checked after both
    // are destroyed.
    int star_handle = 0, warp_handle = 0;
    std::string star_sound;
    {
        TStar star(&world.Context);
        TWarp_Point warp(&world.Context);
        // A star picks one of three looping sounds when it is made.
        star_sound = star.Sound_Name();
        EXPECT_TRUE(star_sound == "Star 1" || star_sound == "Star 2" || star_sound == "Star 3") << star_sound;
        Step(star, 3);
        Step(warp, 3);
        // Three steps each still give only one loop call per object, so a loop starts once and is
        // not restarted.
        EXPECT_EQ(Sounds("loop"), (std::vector<std::string>{star_sound, "Warp Point"}));
        star_handle = star.Sound_Handle();
        warp_handle = warp.Sound_Handle();
    }
    // The two loop calls are followed by exactly two stops, one per object.
    ASSERT_EQ(world.Sound.Calls.size(), 4u);
    // The warp point was declared after the star, so it is destroyed first and its stop comes
    // before the star's.
    EXPECT_EQ(world.Sound.Calls[2].What, "stop");
    EXPECT_EQ(world.Sound.Calls[2].Handle, warp_handle);
    EXPECT_EQ(world.Sound.Calls[3].Handle, star_handle);

    // Without a sound system there is no handle, and the star asks again each step.
    world.Context.Sound = nullptr;
    TStar quiet(&world.Context);
    Step(quiet, 2);
    EXPECT_EQ(quiet.Sound_Handle(), 0);
}

// ---- Stars

TEST_F(Scenery_Test, TheStarGlowIsThreeTimesTheRadiusAndFollowsIt) {
    // The glow must exist before Set_Model, since the star looks it up while its model is set.
    Add_Star_Glow();
    TStar star(&world.Context);
    star.Set_Model("ball.x", "", "", true);
    EXPECT_EQ(star.Glow_Effect(), 1);
    // The radius comes from the mesh's points, which lie 5 from the origin.
    EXPECT_NEAR(star.Radius(), 5.0, 1e-4);
    // The glow is three times the radius: 3 × 5 = 15.
    EXPECT_NEAR(star.Glow_Size(), 15.0, 1e-3);
    star.Set_Radius(10);
    star.Set_Position(1, 2, 3);
    // Setting the radius to 10 makes the glow 30. The move in between leaves the glow size alone.
    EXPECT_DOUBLE_EQ(star.Glow_Size(), 30.0);
    // Finding the glow produces no error message.
    EXPECT_TRUE(world.Errors.Messages().empty());
}

TEST_F(Scenery_Test, AMissingStarGlowIsReportedOnceNotPerStar) {
    // No glow is added here. Because SetUp forgot earlier reports, the first missing glow is
    // reported and the next two stars stay silent.
    std::vector<std::unique_ptr<TStar>> stars;
    for (int i = 0; i < 3; ++i) {
        stars.push_back(std::make_unique<TStar>(&world.Context));
        stars.back()->Set_Model("ball.x", "", "", true);
        EXPECT_EQ(stars.back()->Glow_Effect(), 0);
        // A star without its glow gets effect 0 and a glow of size 0.
        EXPECT_DOUBLE_EQ(stars.back()->Glow_Size(), 0.0);
    }
    ASSERT_EQ(world.Errors.Messages().size(), 1u);
    EXPECT_EQ(world.Errors.Messages()[0].Caption, "Error");
    EXPECT_EQ(world.Errors.Messages()[0].Text, "Unable to find Star Glow Effect \"Star Glow Standard\".");
}

// ---- Nebulae

TEST_F(Scenery_Test, CloudsPulseBetweenHalfAndFullBrightness) {
    TNebulae nebula(&world.Context);
    nebula.Set_Cloud_Count(1);
    TNebula_Cloud& cloud = nebula.Clouds()[0];
    // 0.999 + 0.002 would pass 1, so one step clamps the scale to 1.0 and reverses the rate.
    cloud.Scale = 0.999;
    cloud.Scale_Rate = 0.002;
    Step(nebula);
    EXPECT_DOUBLE_EQ(cloud.Scale, 1.0);
    EXPECT_DOUBLE_EQ(cloud.Scale_Rate, -0.002);
    Step(nebula);
    // The next step falls by 0.002, to 0.998.
    EXPECT_NEAR(cloud.Scale, 0.998, 1e-12);
    Step(nebula, 249);
    // 249 further steps lower it by 249 × 0.002 = 0.498, reaching exactly 0.5. At 0.5 the rate
    // turns back to +0.002.
    EXPECT_DOUBLE_EQ(cloud.Scale, 0.5);
    EXPECT_DOUBLE_EQ(cloud.Scale_Rate, 0.002);
}

TEST_F(Scenery_Test, ANebulaBuildsAndScattersItsClouds) {
    TNebulae nebula(&world.Context);
    // Passing true loads the texture at once, into group 3 and slot 1. The record tests pass
    // false, and no texture is loaded until the object joins a system.
    nebula.Set_Nebula_Texture("fog.bmp", true);
    nebula.Set_Cloud_Size(12);
    nebula.Set_Cloud_Orbit(30, 4, 0.5, 0.004);
    nebula.Set_Cloud_Count(40);
    // The position is set after the clouds exist. The checks below expect each cloud within 30 of
    // it in x and y, and between 2 below and 10 above it in z.
    nebula.Set_Position(500, 400, 10);
    EXPECT_DOUBLE_EQ(nebula.Radius(), 30.0);
    ASSERT_EQ(nebula.Cloud_Count(), 40);
    ASSERT_EQ(world.Textures.Loaded.size(), 1u);
    EXPECT_EQ(world.Textures.Loaded[0].Group, 3);
    EXPECT_EQ(nebula.Texture_Slot(), 1);
    // The map shows one blob per cloud.
    EXPECT_EQ(nebula.Map_Blob_Count(), 40);
    for (int i = 1; i <= nebula.Cloud_Count(); ++i) {
        const TNebula_Cloud& cloud = nebula.Clouds()[static_cast<std::size_t>(i - 1)];
        EXPECT_GE(cloud.Variant, 1);
        EXPECT_LE(cloud.Variant, 4);
        EXPECT_GE(cloud.Axis, 1);
        EXPECT_LE(cloud.Axis, 6);
        EXPECT_DOUBLE_EQ(cloud.Size, 12.0);
        // Each cloud's pulse rate has the orbit's last value as its size, with either sign.
        EXPECT_DOUBLE_EQ(std::fabs(cloud.Scale_Rate), 0.004);
        EXPECT_GE(cloud.Position.x, 470 - 1e-3);
        EXPECT_LE(cloud.Position.x, 530 + 1e-3);
        EXPECT_GE(cloud.Position.y, 370 - 1e-3);
        EXPECT_LE(cloud.Position.y, 430 + 1e-3);
        EXPECT_GE(cloud.Position.z, 10 - 2 - 1e-3);
        EXPECT_LE(cloud.Position.z, 10 + 10 + 1e-3);
        D3DVECTOR at{};
        D3DCOLOR colour = 0;
        double size = 0;
        // Blobs are numbered from 1, so blob i matches cloud i − 1. Each blob reports its cloud's
        // exact position, the nebula's map colour and the cloud size.
        nebula.Get_Map_Blob(i, at, colour, size);
        EXPECT_EQ(Distance(at, cloud.Position), 0.0);
        EXPECT_EQ(colour, nebula.Map_Colour());
        EXPECT_DOUBLE_EQ(size, 12.0);
    }
    nebula.Set_Cloud_Count(0);
    // Dropping to zero clouds leaves no blobs on the map.
    EXPECT_EQ(nebula.Map_Blob_Count(), 0);
}

// ---- Warp points

TEST_F(Scenery_Test, WarpSpritesStartInPairsOnEitherSideAndSlowerOutward) {
    TWarp_Point warp(&world.Context);
    // A new warp point always has radius 9 and 20 sprites.
    EXPECT_DOUBLE_EQ(warp.Radius(), 9.0);
    ASSERT_EQ(warp.Sprite_Count(), 20);
    for (const TWarp_Sprite& sprite : warp.Sprites()) {
        EXPECT_GE(sprite.Variant, 1);
        EXPECT_LE(sprite.Variant, 4);
        EXPECT_GE(sprite.Axis, 1);
        EXPECT_LE(sprite.Axis, 2);
    }
    // The distances below are measured from the new position, so the sprites are expected to move
    // with the warp point.
    warp.Set_Position(200, 300, 0);
    const D3DVECTOR centre{200, 300, 0};
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        const TWarp_Sprite& sprite = warp.Sprites()[static_cast<std::size_t>(i - 1)];
        // Sprites go in pairs: sprites 1 and 2 are pair 0, and sprites 19 and 20 are pair 9.
        const int pair = (i - 1) / 2;
        // The random start turns each about an axis through the centre, so
        // only its distance from the centre shows where it was put.
        EXPECT_NEAR(Distance(sprite.Position, centre), 2.5 + 0.1 * pair, 1e-3);
        // Each pair is slower by 0.05. Pair 9 runs at 0.6 − 0.45 = 0.15, which is what the last
        // sprite is checked against.
        EXPECT_NEAR(sprite.Speed, 0.6 - 0.05 * pair, 1e-12);
    }
    EXPECT_NEAR(warp.Sprites()[19].Speed, 0.15, 1e-12);
}

// ---- Records

struct Record_Case {
    // Builds one kind of object in its set-up state against the fixture's world.
    const char* name;
    std::function<std::unique_ptr<TSpace_Object>(TTest_World&)> make;
};

// Writes each object, reads the record into a fresh object of the same kind, then writes that
// object again. The two byte records must match, and the reader must have used every byte.
TEST_F(Scenery_Test, RecordsWriteReadAndWriteTheSameBytes) {
    const std::vector<Record_Case> cases = {
        {"planet",
         [](TTest_World& w) {
             auto planet = std::make_unique<TPlanet>(&w.Context);
             planet->Set_Model("ball.x", "rock.bmp", "", false);
             planet->Set_Planet_Names("Mining Outpost", "12,000");
             planet->Set_Orientation(0.25, -1.5, 3.0);
             planet->Placement().Spin_Speed = 0.02;
             planet->Set_Landing_Site("orm", "orm.bmp", 60);
             return planet;
         }},
        {"star",
         [](TTest_World& w) {
             auto star = std::make_unique<TStar>(&w.Context);
             star->Set_Model("ball.x", "", "", false);
             return star;
         }},
        {"asteroid",
         [](TTest_World& w) {
             auto rock = std::make_unique<TAsteroid>(&w.Context);
             rock->Set_Model("ball.x", "", "", false);
             rock->Set_Angles(0.1, 0.2, 0.3);
             rock->Set_Position(40, 50, -2);
             return rock;
         }},
        {"nebula",
         [](TTest_World& w) {
             auto nebula = std::make_unique<TNebulae>(&w.Context);
             nebula->Set_Nebula_Texture("fog.bmp", false);
             nebula->Set_Cloud_Size(7.5);
             nebula->Set_Cloud_Orbit(25, 3, 0.4, 0.003);
             nebula->Set_Nebula_Type("Ion");
             nebula->Set_Sound_Effects({"Hiss", "Crackle"});
             nebula->Set_Cloud_Count(5);
             nebula->Set_Position(300, 200, 4);
             return nebula;
         }},
        {"warp point",
         [](TTest_World& w) {
             auto warp = std::make_unique<TWarp_Point>(&w.Context);
             warp->Set_Warp_Cloud_Texture("swirl.bmp", false);
             warp->Set_Center_Texture("eye.bmp", false);
             warp->Set_Position(120, 500, 0);
             // The warp point is advanced 40 milliseconds before saving, so its record holds state
             // that has moved on from construction.
             warp->Update(40);
             return warp;
         }},
    };
    for (const Record_Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TSpace_Object> original = c.make(world);
        // The name and description are shared by every kind, so they are set here for each case.
        original->Set_Object_Name("Thing");
        original->Set_Description("Something in space");
        const auto first = testing::Written_Bytes([&](TValue_Writer& w) { original->Save_To_Stream(w); });
        // Building by kind relies on SetUp having registered the scenery kinds.
        std::unique_ptr<TSpace_Object> copy = Create_Space_Object(original->Get_Kind());
        TValue_Reader reader = testing::Reader_Of(first);
        ASSERT_TRUE(copy->Load_From_Stream(reader));
        // With no bytes left over, the read took exactly what the write produced.
        EXPECT_EQ(reader.Bytes_Left(), 0u);
        const auto second = testing::Written_Bytes([&](TValue_Writer& w) { copy->Save_To_Stream(w); });
        EXPECT_EQ(first, second);
        EXPECT_EQ(copy->Get_Category(), original->Get_Category());
    }
}

TEST_F(Scenery_Test, ReadRecordsKeepEveryStoredFieldAndAskForTheirTextures) {
    TAsteroid rock(&world.Context);
    rock.Set_Rates(0.004, -0.005, 0.001);
    rock.Set_Angles(1, 2, 3);
    TNebulae nebula(&world.Context);
    nebula.Set_Nebula_Texture("fog.bmp", false);
    nebula.Set_Cloud_Orbit(25, 3, 0.4, 0.003);
    nebula.Set_Cloud_Count(3);
    TWarp_Point warp(&world.Context);
    warp.Set_Warp_Cloud_Texture("swirl.bmp", false);
    warp.Set_Center_Texture("eye.bmp", false);
    warp.Set_Position(120, 500, 0);
    Step(warp, 2);
    // Every texture above was set with false, so none has been loaded yet.
    ASSERT_TRUE(world.Textures.Loaded.empty());

    // Copies one object into another through a written record. The result of Load_From_Stream is
    // not checked here.
    const auto read = [](const TSpace_Object& from, TSpace_Object& into) {
        const auto bytes = testing::Written_Bytes([&](TValue_Writer& w) { from.Save_To_Stream(w); });
        TValue_Reader reader = testing::Reader_Of(bytes);
        into.Load_From_Stream(reader);
    };
    // Default-built copies have no context. They only receive fields from the record.
    TAsteroid rock_copy;
    read(rock, rock_copy);
    EXPECT_EQ(rock_copy.Satellites(), rock.Satellites());
    // The rates are kept in the record, not only the angles.
    EXPECT_DOUBLE_EQ(rock_copy.Angle_2_Rate(), -0.005);
    EXPECT_DOUBLE_EQ(rock_copy.Get_Angle_3(), 3.0);

    TNebulae nebula_copy;
    read(nebula, nebula_copy);
    EXPECT_EQ(nebula_copy.Clouds(), nebula.Clouds());
    TWarp_Point warp_copy;
    read(warp, warp_copy);
    EXPECT_EQ(warp_copy.Sprites(), warp.Sprites());
    EXPECT_EQ(warp_copy.Frame(), warp.Frame());

    // The textures are asked for once the read objects join the system.
    auto nebula_ptr = std::make_unique<TNebulae>();
    read(nebula, *nebula_ptr);
    auto warp_ptr = std::make_unique<TWarp_Point>();
    read(warp, *warp_ptr);
    // The reference is taken before the pointer is moved into the list. Moving a unique_ptr leaves
    // the object where it is, so the reference stays valid while the list holds it.
    const TWarp_Point& joined = *warp_ptr;
    // Clearing first means only the loads caused by joining are counted.
    world.Textures.Loaded.clear();
    world.List->Add_Object(std::move(nebula_ptr));
    world.List->Add_Object(std::move(warp_ptr));
    // The nebula asks for its fog in group 3. The warp point then asks for its cloud texture in
    // group 4 and its centre texture in group 5, in the order they were added.
    ASSERT_EQ(world.Textures.Loaded.size(), 3u);
    EXPECT_EQ(world.Textures.Loaded[0].Group, 3);
    EXPECT_EQ(world.Textures.Loaded[1].Group, 4);
    EXPECT_EQ(world.Textures.Loaded[2].Group, 5);
    EXPECT_NE(joined.Center_Texture_Slot(), 0);
    // A read warp point keeps its sprites where they were and starts its sound
    // on its first step.
    EXPECT_EQ(joined.Sprites(), warp.Sprites());
    // The joined warp point has not stepped, so it holds no sound handle yet.
    EXPECT_EQ(joined.Sound_Handle(), 0);
}

TEST_F(Scenery_Test, DamagedRecordsAreRefused) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TSpace_Object>()> make;
        std::size_t cut;  // bytes cut from the end; 0: the record is whole but holds a bad value
    };
    const std::vector<Case> cases = {
        {"asteroid cut inside its satellites",
         [&] {
             auto rock = std::make_unique<TAsteroid>(&world.Context);
             // Three satellites. Cutting the last 4 bytes ends the record partway through their
             // data.
             rock->Satellites().assign(3, TAsteroid_Satellite{2, {1, 2, 3}, 4});
             return rock;
         },
         4},
        {"asteroid satellite axis 7",
         [&] {
             auto rock = std::make_unique<TAsteroid>(&world.Context);
             // Axis 7 lies past the six axes a satellite may use.
             rock->Satellites().assign(1, TAsteroid_Satellite{2, {}, 7});
             return rock;
         },
         0},
        {"nebula cloud variant 5",
         [&] {
             auto nebula = std::make_unique<TNebulae>(&world.Context);
             nebula->Set_Cloud_Count(2);
             // Variant 5 lies past the four variants a cloud may use.
             nebula->Clouds()[1].Variant = 5;
             return nebula;
         },
         0},
        {"nebula cut inside its clouds",
         [&] {
             auto nebula = std::make_unique<TNebulae>(&world.Context);
             nebula->Set_Cloud_Count(4);
             return nebula;
         },
         9},
        {"warp point sprite variant 0",
         [&] {
             auto warp = std::make_unique<TWarp_Point>(&world.Context);
             // Variant 0 lies below the lowest sprite variant, 1.
             warp->Sprites()[5].Variant = 0;
             return warp;
         },
         0},
        {"warp point cut inside its sprites",
         [&] { return std::make_unique<TWarp_Point>(&world.Context); },
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TSpace_Object> original = c.make();
        auto bytes = testing::Written_Bytes([&](TValue_Writer& w) { original->Save_To_Stream(w); });
        // A cut of 0 leaves the record whole, so only the bad value can make the read fail.
        bytes.resize(bytes.size() - c.cut);
        std::unique_ptr<TSpace_Object> copy = Create_Space_Object(original->Get_Kind());
        TValue_Reader reader = testing::Reader_Of(bytes);
        // A damaged record is refused by throwing Game_Error, not by returning false.
        EXPECT_THROW(copy->Load_From_Stream(reader), Game_Error);
    }

}

TEST_F(Scenery_Test, EveryScenerySortComesFromTheFactory) {
    struct Case {
        Space_Object_Kind kind;
        int category;
    };
    for (const Case c : {Case{Space_Object_Kind::Planet, 6}, Case{Space_Object_Kind::Asteroid, 7},
                         Case{Space_Object_Kind::Nebulae, 8}, Case{Space_Object_Kind::Warp_Point, 13},
                         Case{Space_Object_Kind::Star, 14}}) {
        // The factory takes the kind as an int, so the enum is cast. Each kind must come back with
        // its own category.
        std::unique_ptr<TSpace_Object> object = Create_Space_Object(static_cast<int>(c.kind));
        ASSERT_TRUE(object);
        EXPECT_EQ(object->Get_Category(), c.category);
    }
}

}  // namespace
}  // namespace vantorex
