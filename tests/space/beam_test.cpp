// Beams: the counted timeline at each time rate and the damage it deals, the
// retract when the arc is lost, a ship crossing the line, a miss, sparks,
// the shield it stops on, and its sound.

#include <gtest/gtest.h>

#include <cmath>

#include "space/beam.h"
#include "space/shield_hit.h"
#include "space/weapon_launch.h"
#include "space/weapon_fixtures.h"

namespace vantorex {
namespace {

using testing::kShip;
using testing::TTarget;
using testing::TWeapon_World;

class Beam_Test : public ::testing::Test {
protected:
    void SetUp() override {
        shooter = &world.Add_Target(kShip, 100, 100);
        target = &world.Add_Target(kShip, 100, 150, 5.0);
        weapon = world.Add_Weapon(testing::kBeam_Weapon, "Laser");
    }
    TBeam* Fire(bool hits = true, std::uint16_t component = 0) {
        TWeapon_Shot shot;
        shot.Shooter_ID = shooter->Get_ID();
        shot.Target_ID = target->Get_ID();
        shot.Component_ID = component ? component : weapon;
        shot.Launch_Point = shooter->Position();
        shot.Mount_Point = D3DVECTOR{0, 1, 0};
        shot.Mount = 1;
        shot.Beam_Hits = hits;
        id = Launch_Weapon_Object(*world.List, shot);
        return dynamic_cast<TBeam*>(world.List->Find_By_ID(id));
    }
    TBeam* Beam() { return dynamic_cast<TBeam*>(world.List->Find_By_ID(id)); }
    // Steps until the beam is gone; answers the steps, counting the
    // explosions (sparks) made meanwhile.
    int Run_Until_Gone(int most = 100) {
        for (int step = 1; step <= most; ++step) {
            const int before = world.Count_Kind(7);
            world.Step();
            sparks += std::max(0, world.Count_Kind(7) - before);
            if (!Beam()) return step;
        }
        return -1;
    }

    TWeapon_World world;
    TTarget* shooter = nullptr;
    TTarget* target = nullptr;
    std::uint16_t weapon = 0;
    std::uint16_t id = 0;
    int sparks = 0;
};

TEST_F(Beam_Test, TimelineEndsAfterItsCountsAndDealsTheDamageItsSharesAddUpTo) {
    // Speed 1 and a hit: 50 counts, extending over 5. Damage at the firing
    // distance 50 is 50; each share is k / 45 of it, dealt a step late,
    // from the step that reaches count 4 to the one past 50. That sums to
    // 47/45 of it at x1 and 48/45 at the other rates (more than one full
    // hit, because the retract still deals).
    struct Case {
        int rate;
        int steps;
        double damage;
    };
    const Case cases[] = {{1, 51, 50.0 * 47 / 45}, {2, 26, 50.0 * 48 / 45}, {4, 13, 50.0 * 48 / 45},
                          {8, 7, 50.0 * 48 / 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        world.Set_Rate(c.rate);
        target->Hits.clear();
        TBeam* beam = Fire();
        ASSERT_NE(beam, nullptr);
        EXPECT_DOUBLE_EQ(beam->Extend_Length(), 5.0);
        EXPECT_DOUBLE_EQ(beam->Firing_Distance(), 50.0);
        EXPECT_EQ(Run_Until_Gone(), c.steps);
        EXPECT_NEAR(target->Total_Damage(), c.damage, 1e-9);
        for (const auto& hit : target->Hits) EXPECT_EQ(hit.Attacker, shooter->Get_ID());
    }
}

TEST_F(Beam_Test, ExtendsFromTheMountThenHoldsOnTheTargetsCentre) {
    TBeam* beam = Fire();
    world.Step();  // count 1: two fifths out
    EXPECT_TRUE(beam->Shooter_Present());
    EXPECT_FALSE(beam->Damaging());
    EXPECT_FLOAT_EQ(beam->Start().y, 101.0f);  // the mount, one unit ahead of the shooter
    EXPECT_FLOAT_EQ(beam->End().y, 101.0f + 49.0f * 2 / 5);
    for (int i = 0; i < 4; ++i) world.Step();  // count 5: holding
    EXPECT_TRUE(beam->Damaging());
    EXPECT_TRUE(beam->Flare_Shown());
    EXPECT_FLOAT_EQ(beam->End().y, 150.0f);
    EXPECT_FLOAT_EQ(beam->Position().y, 101.0f);
}

TEST_F(Beam_Test, LosingTheArcRetractsAtOnceAndSpendsNoMoreThanTheRetract) {
    Fire();
    for (int i = 0; i < 10; ++i) world.Step();
    shooter->Arc_Open = false;
    world.Step();  // count 11 is moved on to 45, the last holding count
    EXPECT_EQ(Beam()->Count(), 45);
    world.Step();
    EXPECT_FALSE(Beam()->Flare_Shown());  // retracting
    EXPECT_EQ(Run_Until_Gone(), 5);       // counts 47 .. 51
    EXPECT_LT(target->Total_Damage(), 50.0);
}

TEST_F(Beam_Test, TargetThatLeavesRetractsTheBeamAndAShooterThatLeavesEndsIt) {
    Fire();
    for (int i = 0; i < 10; ++i) world.Step();
    world.List->Queue_Deletion(target->Get_ID());
    world.List->Purge_Deleted();
    world.Step();
    EXPECT_EQ(Beam()->Count(), 45);

    target = &world.Add_Target(kShip, 100, 150, 5.0);
    Fire();
    world.Step();
    world.List->Queue_Deletion(shooter->Get_ID());
    world.List->Purge_Deleted();
    EXPECT_EQ(Run_Until_Gone(), 1);
}

TEST_F(Beam_Test, AShipFlyingAcrossTheBeamEndsItAtOnce) {
    Fire();
    for (int i = 0; i < 10; ++i) world.Step();
    TTarget& crossing = world.Add_Target(kShip, 100.5, 125, 2.0);
    EXPECT_EQ(Run_Until_Gone(), 1);
    EXPECT_TRUE(crossing.Hits.empty());
    const double dealt = target->Total_Damage();
    EXPECT_GT(dealt, 0.0);
    EXPECT_LT(dealt, 50.0);
}

TEST_F(Beam_Test, AMissPassesAboveOrBelowTheTargetAndRunsTwoRadiiBeyondIt) {
    target->Low = D3DVECTOR{-5, -5, -3};
    target->High = D3DVECTOR{5, 5, 3};
    TBeam* beam = Fire(false);
    EXPECT_DOUBLE_EQ(beam->Life(), 12.5);
    EXPECT_DOUBLE_EQ(beam->Overshoot(), 10.0);
    EXPECT_FLOAT_EQ(std::abs(beam->Miss_Offset().x), 5.005f);
    world.Step();
    // The line from the mount to the end passes the target 2.0 beyond its box.
    const D3DVECTOR start = beam->Start(), end = beam->End();
    const double along = (150.0 - start.y) / (end.y - start.y);
    const double height = start.z + (end.z - start.z) * along;
    EXPECT_NEAR(std::abs(height), 5.0, 1e-4);
    const double past = std::sqrt(std::pow(end.y - 150.0, 2) + std::pow(end.z - height, 2));
    EXPECT_NEAR(past, 10.0, 1e-3);
    EXPECT_EQ(Run_Until_Gone(), 12);  // count 13 is past 12.5
    EXPECT_TRUE(target->Hits.empty());
    EXPECT_EQ(sparks, 0);
    EXPECT_EQ(world.Count_Kind(16), 0);
}

TEST_F(Beam_Test, HullHitsSparkAndAShieldOfHalfAPointOrMoreStopsTheBeamWithALoopingFlash) {
    struct Case {
        double shield;
        bool on_shield;
    };
    for (const Case c : {Case{0.4, false}, Case{0.5, true}}) {
        SCOPED_TRACE(c.shield);
        target->Shield = c.shield;
        sparks = 0;
        TBeam* beam = Fire();
        EXPECT_EQ(beam->On_Shield(), c.on_shield);
        for (int i = 0; i < 10; ++i) world.Step();
        EXPECT_FLOAT_EQ(beam->End().y, c.on_shield ? 145.0f : 150.0f);
        const auto* flash = dynamic_cast<const TShield_Hit*>(world.List->Find_By_ID(beam->Shield_Flash_ID()));
        ASSERT_EQ(flash != nullptr, c.on_shield);
        if (flash) {
            EXPECT_TRUE(flash->Looping());
            EXPECT_TRUE(flash->Following());
            EXPECT_EQ(flash->Colour(), 0x00102030u);
            EXPECT_FLOAT_EQ(flash->Position().y, 145.0f);  // on the sphere toward the mount
        }
        Run_Until_Gone();
        EXPECT_EQ(sparks > 0, !c.on_shield);
        // The flash stops looping with the beam and goes after its last frames.
        for (int i = 0; i < 5; ++i) world.Step();
        EXPECT_EQ(world.Count_Kind(16), 0);
    }
}

// The sound is played once, not looped: a sound shorter than the beam ends
// on its own, a longer one is cut off when the beam ends.
TEST_F(Beam_Test, ItsSoundPlaysOnceFollowsTheMountAndStopsWhenItEnds) {
    Fire();
    ASSERT_EQ(world.Sounds("play", "laser.wav"), 1);
    EXPECT_EQ(world.Sounds("loop"), 0);
    const int handle = world.Sound.Calls.back().Handle;
    world.Step();
    EXPECT_EQ(world.Sound.Calls.back().What, "move");
    EXPECT_FLOAT_EQ(world.Sound.Calls.back().Position.y, 101.0f);
    Run_Until_Gone();
    ASSERT_GE(world.Sounds("stop"), 1);
    for (const auto& call : world.Sound.Calls)
        if (call.What != "play") {
            EXPECT_EQ(call.Handle, handle);
        }
}

TEST_F(Beam_Test, EffectTooSlowForAHoldingPhaseSkipsTheShotAndIsReportedOnce) {
    const std::uint16_t slow = world.Add_Weapon(testing::kBeam_Weapon, "Slow Beam");
    const std::size_t reports = world.Errors.Error_Lists().size();
    EXPECT_EQ(Fire(true, slow), nullptr);
    EXPECT_EQ(Fire(true, slow), nullptr);
    EXPECT_EQ(world.Errors.Error_Lists().size(), reports + 1);
    EXPECT_EQ(world.Count_Kind(9), 0);
    EXPECT_EQ(world.Sounds("play"), 0);
}

}  // namespace
}  // namespace vantorex
