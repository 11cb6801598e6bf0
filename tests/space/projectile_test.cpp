// The three flying shots (bolt, torpedo, directed torpedo) under the rules
// they share, run over one table of the classes, then what each flies like.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "space/bolt.h"
#include "space/directed_torpedo.h"
#include "space/projectile.h"
#include "space/torpedo.h"
#include "space/weapon_launch.h"
#include "space/weapon_fixtures.h"

namespace vantorex {
namespace {

using testing::kShip;
using testing::TTarget;
using testing::TWeapon_World;

struct Shot_Class {
    const char* Name;
    std::uint8_t Weapon_Type;
    std::uint8_t Kind;
    const char* Effect;
    bool Flies_Without_Target;
};

const Shot_Class kShot_Classes[] = {
    {"Bolt", testing::kBolt_Weapon, 10, "Red Bolt", true},
    {"Torpedo", testing::kTorpedo_Weapon, 5, "Photon", false},
    {"DirectedTorpedo", testing::kDirected_Weapon, 6, "Seeker", false},
};

class Projectile_Test : public ::testing::TestWithParam<Shot_Class> {
protected:
    // A shooter at (100, 100) heading along +y (so a directed torpedo starts
    // straight at targets above it), and its weapon.
    void SetUp() override {
        shooter = &world.Add_Target(kShip, 100, 100);
        weapon = world.Add_Weapon(GetParam().Weapon_Type, GetParam().Effect);
    }
    std::uint16_t Fire(const TSpace_Object& target, std::uint16_t from = 0) {
        const TSpace_Object& by = from ? *world.List->Find_By_ID(from) : *shooter;
        TWeapon_Shot shot;
        shot.Shooter_ID = by.Get_ID();
        shot.Target_ID = target.Get_ID();
        shot.Component_ID = weapon;
        shot.Launch_Point = by.Position();
        return Launch_Weapon_Object(*world.List, shot);
    }
    TProjectile* Shot(std::uint16_t id) { return dynamic_cast<TProjectile*>(world.List->Find_By_ID(id)); }
    // Steps until the shot is gone; answers the steps taken.
    int Run_Until_Gone(std::uint16_t id, int most = 200) {
        for (int step = 1; step <= most; ++step) {
            world.Step();
            if (!world.List->Find_By_ID(id)) return step;
        }
        return -1;
    }

    TWeapon_World world;
    TTarget* shooter = nullptr;
    std::uint16_t weapon = 0;
};

TEST_P(Projectile_Test, HitsItsTargetWithTheDamageOfTheDistanceFlownThenExplodesAndGoes) {
    TTarget& target = world.Add_Target(kShip, 100, 140);
    const std::uint16_t id = Fire(target);
    ASSERT_NE(id, 0);
    EXPECT_EQ(world.List->Find_By_ID(id)->Get_Kind(), GetParam().Kind);
    EXPECT_EQ(world.Sounds("play"), 1);  // the launch sound
    EXPECT_EQ(Run_Until_Gone(id), 19);   // struck once within 4 of the 40 units: 36 flown
    ASSERT_EQ(target.Hits.size(), 1u);
    EXPECT_EQ(target.Hits[0].Attacker, shooter->Get_ID());
    EXPECT_EQ(target.Hits[0].Type, 1);
    EXPECT_DOUBLE_EQ(target.Hits[0].Damage, 100.0 - 36.0);  // 100 less 10 per 10 units flown
    EXPECT_EQ(world.Count_Kind(7), 1);                      // the "Weapon Explosion"
    EXPECT_EQ(world.Count_Kind(16), 0);                     // no shield, no flash
    EXPECT_TRUE(shooter->Hits.empty());
}

TEST_P(Projectile_Test, FliesOnAtItsExactRangeAndExplodesHarmlesslyPastIt) {
    TTarget& target = world.Add_Target(kShip, 100, 900);
    const std::uint16_t id = Fire(target);
    Shot(id)->Set_Position(100, 300, 0);  // clear of the shooter, which it may hit by now
    Shot(id)->Set_Travelled(100.0);
    world.Step();
    ASSERT_NE(Shot(id), nullptr);
    EXPECT_DOUBLE_EQ(Shot(id)->Travelled(), 102.0);
    world.Step();
    EXPECT_EQ(Shot(id), nullptr);
    EXPECT_EQ(world.Count_Kind(7), 1);
    EXPECT_TRUE(target.Hits.empty());
}

// The range is the one of the component the weapon's cell holds at each
// step: a component stored afresh in the freed cell (very likely where the
// freed one lay in memory) brings its own, and an empty cell ends the flight.
TEST_P(Projectile_Test, TheRangeIsThatOfTheComponentInTheWeaponsCellAtEachStep) {
    TTarget& target = world.Add_Target(kShip, 100, 900);
    const std::uint16_t id = Fire(target);
    Shot(id)->Set_Position(100, 300, 0);
    world.Step();  // flown with the range of 100
    ASSERT_NE(Shot(id), nullptr);

    world.Registry.Release_Component(weapon);
    ASSERT_EQ(world.Add_Weapon(GetParam().Weapon_Type, GetParam().Effect, 300.0), weapon);
    Shot(id)->Set_Travelled(150.0);
    world.Step();
    ASSERT_NE(Shot(id), nullptr) << "past 100 but within the new 300";

    world.Registry.Release_Component(weapon);
    ASSERT_EQ(world.Add_Weapon(GetParam().Weapon_Type, GetParam().Effect, 120.0), weapon);
    world.Step();
    EXPECT_EQ(Shot(id), nullptr) << "past the newer 120";
    EXPECT_TRUE(target.Hits.empty());

    const std::uint16_t next = Fire(target);
    Shot(next)->Set_Position(100, 300, 0);
    world.Step();
    ASSERT_NE(Shot(next), nullptr);
    world.Registry.Release_Component(weapon);
    world.Step();
    EXPECT_EQ(Shot(next), nullptr) << "its weapon gone";
    EXPECT_TRUE(target.Hits.empty());
}

TEST_P(Projectile_Test, PassesItsOwnShooterForTheFirstFortyPercentOfItsRange) {
    TTarget& target = world.Add_Target(kShip, 100, 900);
    struct Case {
        double travelled;
        bool shooter_hit;
    };
    for (const Case c : {Case{40.0, false}, Case{40.5, true}}) {
        SCOPED_TRACE(c.travelled);
        shooter->Hits.clear();
        const std::uint16_t id = Fire(target);
        Shot(id)->Set_Travelled(c.travelled);
        world.Step();
        EXPECT_EQ(!shooter->Hits.empty(), c.shooter_hit);
        EXPECT_EQ(Shot(id) == nullptr, c.shooter_hit);
        if (Shot(id)) world.List->Queue_Deletion(id), world.List->Purge_Deleted();
    }
}

TEST_P(Projectile_Test, ShotAtAnEnemyTorpedoBringsItDownByPointDefence) {
    // The enemy's slow torpedo flies at our shooter; torpedoes are not in
    // the grid, so only the point-defence test can find it.
    TTarget& enemy = world.Add_Target(kShip, 100, 200);
    const std::uint16_t enemy_weapon = world.Add_Weapon(testing::kTorpedo_Weapon, "Drifter");
    TWeapon_Shot incoming;
    incoming.Shooter_ID = enemy.Get_ID();
    incoming.Target_ID = shooter->Get_ID();
    incoming.Component_ID = enemy_weapon;
    incoming.Launch_Point = D3DVECTOR{100, 160, 0};
    const std::uint16_t torpedo = Launch_Weapon_Object(*world.List, incoming);
    ASSERT_NE(torpedo, 0);

    const std::uint16_t id = Fire(*world.List->Find_By_ID(torpedo));
    EXPECT_TRUE(Shot(id)->Point_Defence());
    Run_Until_Gone(id, 40);
    EXPECT_EQ(world.List->Find_By_ID(id), nullptr);
    EXPECT_EQ(world.List->Find_By_ID(torpedo), nullptr);
    EXPECT_TRUE(shooter->Hits.empty());
    EXPECT_EQ(world.Count_Kind(7), 2);  // both exploded
}

TEST_P(Projectile_Test, ShieldAboveHalfAPointShowsARedFlashAndHalfAPointDoesNot) {
    struct Case {
        double shield;
        int flashes;
    };
    for (const Case c : {Case{0.6, 1}, Case{0.5, 0}}) {
        SCOPED_TRACE(c.shield);
        TTarget& target = world.Add_Target(kShip, 100, 120, 2.0);
        target.Shield = c.shield;
        const std::uint16_t id = Fire(target);
        Run_Until_Gone(id, 20);
        ASSERT_EQ(target.Hits.size(), 1u);  // the ship's own hit handling takes it from here
        ASSERT_EQ(world.Count_Kind(16), c.flashes);
        world.List->Queue_Deletion(target.Get_ID());
        world.List->Purge_Deleted();
    }
}

TEST_P(Projectile_Test, TargetThatLeavesEndsATorpedoButNotABolt) {
    TTarget& target = world.Add_Target(kShip, 100, 900);
    const std::uint16_t id = Fire(target);
    world.Step();
    world.List->Queue_Deletion(target.Get_ID());
    world.List->Purge_Deleted();
    world.Step();
    EXPECT_EQ(Shot(id) != nullptr, GetParam().Flies_Without_Target);
    EXPECT_EQ(world.Count_Kind(7), GetParam().Flies_Without_Target ? 0 : 1);
}

TEST_P(Projectile_Test, HitsAsSurelyAtEveryTimeRate) {
    // At x8 a shot moves 16 units a step; tested over its whole step it still
    // strikes a small target 70 units off rather than passing through it.
    for (const int rate : {1, 2, 4, 8}) {
        SCOPED_TRACE(rate);
        world.Set_Rate(rate);
        TTarget& target = world.Add_Target(kShip, 100, 170);
        const std::uint16_t id = Fire(target);
        Run_Until_Gone(id);
        EXPECT_EQ(target.Hits.size(), 1u);
        world.List->Queue_Deletion(target.Get_ID());
        world.List->Purge_Deleted();
    }
}

TEST_P(Projectile_Test, MissingComponentSpendsTheShotAtItsFirstStepWithoutDamage) {
    TTarget& target = world.Add_Target(kShip, 100, 104);
    const std::uint16_t id = Fire(target);
    world.Registry.Release_Component(weapon);
    world.Step();
    EXPECT_EQ(Shot(id), nullptr);
    EXPECT_TRUE(target.Hits.empty());
    EXPECT_EQ(world.Count_Kind(7), 1);
}

INSTANTIATE_TEST_SUITE_P(Shots, Projectile_Test, ::testing::ValuesIn(kShot_Classes),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- Effects that cannot carry a shot

TEST(Projectile_Launch, EffectWithoutSpeedOrNotFoundSkipsTheShotAndIsReportedOncePerName) {
    TWeapon_World world;
    TTarget& shooter = world.Add_Target(kShip, 10, 10);
    TTarget& target = world.Add_Target(kShip, 10, 50);
    struct Case {
        std::uint8_t type;
        const char* effect;
    };
    const Case cases[] = {{testing::kBolt_Weapon, "Stalled Bolt"},
                          {testing::kBolt_Weapon, "No Such Bolt"},
                          {testing::kTorpedo_Weapon, "No Such Torpedo"},
                          {testing::kDirected_Weapon, "No Such Seeker"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        TWeapon_Shot shot;
        shot.Shooter_ID = shooter.Get_ID();
        shot.Target_ID = target.Get_ID();
        shot.Component_ID = world.Add_Weapon(c.type, c.effect);
        shot.Launch_Point = shooter.Position();
        const std::size_t reports = world.Errors.Error_Lists().size();
        EXPECT_EQ(Launch_Weapon_Object(*world.List, shot), 0);
        EXPECT_EQ(Launch_Weapon_Object(*world.List, shot), 0);
        EXPECT_EQ(world.Errors.Error_Lists().size(), reports + 1);  // once per name
        EXPECT_EQ(world.List->Count(), 2);                        // nothing added
    }
    EXPECT_EQ(world.Sounds("play"), 0);
}

// ---- How each flies

TEST(Bolt_Flight, AimsWhereAMovingTargetWillBe) {
    TWeapon_World world;
    TTarget& shooter = world.Add_Target(kShip, 100, 100);
    TTarget& enemy = world.Add_Target(kShip, 200, 100);
    // A torpedo at (150, 150) heading for the enemy at 2 a step along +x... toward (200, 100).
    const std::uint16_t torpedo_weapon = world.Add_Weapon(testing::kTorpedo_Weapon, "Photon");
    TWeapon_Shot incoming{shooter.Get_ID(), enemy.Get_ID(), torpedo_weapon, D3DVECTOR{150, 150, 0}};
    const std::uint16_t torpedo = Launch_Weapon_Object(*world.List, incoming);
    const D3DVECTOR velocity = world.List->Find_By_ID(torpedo)->Get_Velocity();

    TBolt bolt(&world.Context);
    bolt.Set_Position(100, 100, 0);
    bolt.Set_Weapon_Effect("Red Bolt");
    ASSERT_TRUE(bolt.Launch_Bolt(shooter.Get_ID(), torpedo, world.Add_Weapon(testing::kBolt_Weapon, "Red Bolt")));
    const double steps = std::sqrt(50.0 * 50 + 50 * 50) / 2.0;
    const D3DVECTOR aim{static_cast<float>(150 + velocity.x * steps), static_cast<float>(150 + velocity.y * steps), 0};
    const D3DVECTOR expected = VectorNormalize(VectorSubtract(aim, D3DVECTOR{100, 100, 0}));
    EXPECT_NEAR(bolt.Direction().x, expected.x, 1e-6);
    EXPECT_NEAR(bolt.Direction().y, expected.y, 1e-6);
    EXPECT_TRUE(bolt.Point_Defence());
}

// A target closing head-on at the bolt's own speed puts the lead point on the
// muzzle. With no direction the bolt would hang there and, once 40 % of its
// range had run, strike its own shooter: it flies straight at the target.
TEST(Bolt_Flight, ALeadPointOnTheMuzzleSendsItStraightAtTheTarget) {
    struct TClosing : TTarget {
        using TTarget::TTarget;
        D3DVECTOR Get_Velocity() const override { return D3DVECTOR{-2.0f, 0.0f, 0.0f}; }
    };
    TWeapon_World world;
    TTarget& shooter = world.Add_Target(kShip, 100, 100);
    auto closing = std::make_unique<TClosing>(kShip, &world.Context);
    closing->Set_Position(200, 100, 0);
    const std::uint16_t target = world.List->Add_Object(std::move(closing));
    TBolt bolt(&world.Context);
    bolt.Set_Position(100, 100, 0);
    bolt.Set_Weapon_Effect("Red Bolt");  // 2 a step: 50 steps to cover the 100
    ASSERT_TRUE(bolt.Launch_Bolt(shooter.Get_ID(), target, world.Add_Weapon(testing::kBolt_Weapon, "Red Bolt")));
    EXPECT_FLOAT_EQ(bolt.Direction().x, 1.0f);
    EXPECT_FLOAT_EQ(bolt.Direction().y, 0.0f);
}

TEST(Torpedo_Flight, OnItsTargetsVeryCentreItWaitsInsteadOfFlyingOffAlongNaN) {
    TWeapon_World world;
    TTarget& shooter = world.Add_Target(kShip, 10, 10);
    TTarget& target = world.Add_Target(kShip, 50, 50);
    target.Precise_Hits = false;  // the hull test misses: the torpedo flies
    TWeapon_Shot shot{shooter.Get_ID(), target.Get_ID(), world.Add_Weapon(testing::kTorpedo_Weapon, "Photon"),
                      D3DVECTOR{50, 50, 0}};
    const std::uint16_t id = Launch_Weapon_Object(*world.List, shot);
    world.Step();
    const D3DVECTOR p = world.List->Find_By_ID(id)->Position();
    EXPECT_FLOAT_EQ(p.x, 50.0f);
    EXPECT_FLOAT_EQ(p.y, 50.0f);
}

TEST(Directed_Torpedo_Flight, TurnsTheShorterWayWhateverTurnsItsHeadingHasMade) {
    TWeapon_World world;
    TTarget& shooter = world.Add_Target(kShip, 500, 500);
    const double bearing = 0.5;
    TTarget& target =
        world.Add_Target(kShip, 500 - std::sin(bearing) * 300, 500 + std::cos(bearing) * 300);
    TWeapon_Shot shot{shooter.Get_ID(), target.Get_ID(), world.Add_Weapon(testing::kDirected_Weapon, "Seeker"),
                      D3DVECTOR{500, 500, 0}};
    const std::uint16_t id = Launch_Weapon_Object(*world.List, shot);
    auto& torpedo = dynamic_cast<TDirected_Torpedo&>(*world.List->Find_By_ID(id));
    // 10 radians (after circling) is 3.717 in one turn: the target at 0.5 is
    // 3.07 ahead the short way round, not 3.22 back.
    torpedo.Set_Heading(10.0);
    world.Step();
    const double one_turn = std::fmod(10.0, 2 * std::numbers::pi);
    EXPECT_NEAR(torpedo.Get_Heading(), one_turn + 0.1, 1e-9);
    EXPECT_GE(torpedo.Get_Heading(), 0.0);
    EXPECT_LT(torpedo.Get_Heading(), 2 * std::numbers::pi);
}

TEST(Directed_Torpedo_Flight, StartsAlongTheShootersHeadingAndTurnsAtItsRateTimesTheTimeRate) {
    for (const int rate : {1, 2}) {
        SCOPED_TRACE(rate);
        TWeapon_World world;
        world.Set_Rate(rate);
        TTarget& shooter = world.Add_Target(kShip, 500, 500);
        shooter.Heading = std::numbers::pi / 2;  // along −x
        TTarget& target = world.Add_Target(kShip, 500, 800);  // straight along +y: bearing 0
        TWeapon_Shot shot{shooter.Get_ID(), target.Get_ID(), world.Add_Weapon(testing::kDirected_Weapon, "Seeker"),
                          D3DVECTOR{500, 500, 0}};
        const std::uint16_t id = Launch_Weapon_Object(*world.List, shot);
        auto& torpedo = dynamic_cast<TDirected_Torpedo&>(*world.List->Find_By_ID(id));
        EXPECT_DOUBLE_EQ(torpedo.Get_Heading(), std::numbers::pi / 2);
        world.Step();
        EXPECT_NEAR(torpedo.Get_Heading(), std::numbers::pi / 2 - 0.1 * rate, 1e-9);
        EXPECT_NEAR(torpedo.Position().x, 500 - std::sin(torpedo.Get_Heading()) * 2.0 * rate, 1e-3);
    }
}

TEST(Directed_Torpedo_Flight, LaunchWithAVanishedShooterLeavesItWithoutATarget) {
    TWeapon_World world;
    TTarget& target = world.Add_Target(kShip, 50, 50);
    TWeapon_Shot shot{999, target.Get_ID(), world.Add_Weapon(testing::kDirected_Weapon, "Seeker"), D3DVECTOR{10, 10, 0}};
    const std::uint16_t id = Launch_Weapon_Object(*world.List, shot);
    EXPECT_EQ(world.List->Find_By_ID(id)->Get_Target_ID(), 0);
    world.Step();
    EXPECT_EQ(world.List->Find_By_ID(id), nullptr);
    EXPECT_TRUE(target.Hits.empty());
}

}  // namespace
}  // namespace vantorex
