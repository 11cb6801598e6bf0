// Shield flashes: where they sit, how large, how their frames run, and that
// a flash with nothing to show does not linger.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "database/bitmap_effect.h"
#include "space/shield_hit.h"
#include "space/weapon_fixtures.h"

namespace vantorex {
namespace {

using testing::kPlanet;
using testing::kShip;
using testing::TTarget;
using testing::TWeapon_World;

class Shield_Hit_Test : public ::testing::Test {
protected:
    // Makes a flash with no start delay, so it shows its first frame at once, and hands it to the
    // list. The returned reference is valid only while the list still holds the flash.
    TShield_Hit& Flash(std::uint16_t attacker, std::uint16_t ship, const D3DVECTOR& point, bool looping = false,
                       bool following = false) {
        auto flash = std::make_unique<TShield_Hit>(&world.Context);
        flash->Set_Shield_Hit(attacker, ship, point, 0x00FF0000u, looping, following);
        flash->Set_Start_Delay(0);
        TShield_Hit& added = *flash;
        world.List->Add_Object(std::move(flash));
        return added;
    }
    // An id is gone once the list no longer finds it.
    bool Gone(std::uint16_t id) const { return world.List->Find_By_ID(id) == nullptr; }

    TWeapon_World world;
};

// Each ship is placed at the origin. The flash sits on the ship's sphere in the direction of the
// impact, at a quarter of the ship's radius. For example, radius 20 struck from (0, −50, 0) gives
// (0, −20, 0) and a flash of radius 5.
TEST_F(Shield_Hit_Test, SitsOnTheShipsSphereTowardTheImpactAQuarterOfItsSize) {
    struct Case {
        double radius;
        D3DVECTOR impact;
        D3DVECTOR expected;
        double flash_radius;
    };
    const Case cases[] = {
        {10, {20, 0, 0}, {10, 0, 0}, 2.5},
        {20, {0, -50, 0}, {0, -20, 0}, 5.0},
        {2, {0, 0, 7}, {0, 0, 2}, 1.0},  // a quarter of 2 is raised to 1
        {10, {0, 0, 0}, {0, 0, 0}, 2.5}, // struck on the very centre: stays there, not NaN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        TTarget& ship = world.Add_Target(kShip, 0, 0, c.radius);
        const TShield_Hit& flash = Flash(0, ship.Get_ID(), c.impact);
        EXPECT_EQ(flash.Effect(), world.Shield_Effect);
        EXPECT_DOUBLE_EQ(flash.Radius(), c.flash_radius);
        EXPECT_FLOAT_EQ(flash.Position().x, c.expected.x);
        EXPECT_FLOAT_EQ(flash.Position().y, c.expected.y);
        EXPECT_FLOAT_EQ(flash.Position().z, c.expected.z);
        // The list is emptied between cases so each ship starts alone.
        world.List->Clear();
    }
}

TEST_F(Shield_Hit_Test, PlaysItsFramesOnceOrLoopsUntilToldToStop) {
    TTarget& ship = world.Add_Target(kShip, 0, 0, 10);
    TShield_Hit& once = Flash(0, ship.Get_ID(), {20, 0, 0});
    TShield_Hit& looping = Flash(0, ship.Get_ID(), {20, 0, 0}, true);
    const std::uint16_t once_id = once.Get_ID(), looping_id = looping.Get_ID();
    std::vector<int> once_frames, looping_frames;
    for (int step = 1; step <= 6; ++step) {
        // The one-shot flash is read only while it is still listed, because its reference is no
        // longer valid once it is removed.
        if (!Gone(once_id)) once_frames.push_back(once.Frame());
        looping_frames.push_back(looping.Frame());
        world.Step();
    }
    // A one-shot flash shows frames 1 to 4 and is gone before the fifth step. A looping one wraps
    // back to frame 1.
    EXPECT_EQ(once_frames, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(looping_frames, (std::vector<int>{1, 2, 3, 4, 1, 2}));
    EXPECT_TRUE(Gone(once_id));
    looping.Stop_Looping();
    // After Stop_Looping the flash must leave within four steps, at most one more pass through its
    // frames.
    for (int step = 0; step < 4 && !Gone(looping_id); ++step) world.Step();
    EXPECT_TRUE(Gone(looping_id));
}

TEST_F(Shield_Hit_Test, FlashWithNothingToShowGoesAtOnce) {
    TTarget& planet = world.Add_Target(kPlanet, 0, 0, 10);
    TTarget& ship = world.Add_Target(kShip, 50, 0, 10);
    const std::uint16_t on_planet = Flash(0, planet.Get_ID(), {20, 0, 0}).Get_ID();
    const std::uint16_t on_nothing = Flash(0, 999, {20, 0, 0}).Get_ID();
    const std::uint16_t ship_leaves = Flash(0, ship.Get_ID(), {20, 0, 0}, true).Get_ID();
    // The ship is queued and purged before the step, so the looping flash on it finds its ship
    // missing.
    world.List->Queue_Deletion(ship.Get_ID());
    world.List->Purge_Deleted();
    world.Step();
    EXPECT_TRUE(Gone(on_planet));
    EXPECT_TRUE(Gone(on_nothing));
    EXPECT_TRUE(Gone(ship_leaves));

    // An effect the campaign lacks.
    Clear_Bitmap_Effects();
    TTarget& other = world.Add_Target(kShip, 0, 50, 10);
    const TShield_Hit& unseen = Flash(0, other.Get_ID(), {0, 80, 0}, true);
    EXPECT_EQ(unseen.Effect(), 0);
    const std::uint16_t unseen_id = unseen.Get_ID();
    world.Step();
    EXPECT_TRUE(Gone(unseen_id));
}

TEST_F(Shield_Hit_Test, FollowingFlashKeepsToTheMountOfItsAttackerAsBothMove) {
    TTarget& ship = world.Add_Target(kShip, 0, 0, 10);
    TTarget& attacker = world.Add_Target(kShip, 0, 30, 1);
    // The mount 5 units ahead of the attacker in its own coordinates.
    TShield_Hit& flash = Flash(attacker.Get_ID(), ship.Get_ID(), {5, 0, 0}, true, true);
    EXPECT_FLOAT_EQ(flash.World_Impact_Point().x, 5.0f);
    EXPECT_FLOAT_EQ(flash.World_Impact_Point().y, 30.0f);
    // The attacker's mount is 5 ahead of it. Moving the attacker to (30, −5) puts the mount at
    // (35, −5).
    attacker.Set_Position(30, -5, 0);  // the mount now at (35, -5)
    world.Step();
    EXPECT_FLOAT_EQ(flash.World_Impact_Point().x, 35.0f);
    // The flash moves to the ship's radius-10 sphere in the direction of the new mount.
    const D3DVECTOR expected = VectorScale(VectorNormalize(D3DVECTOR{35, -5, 0}), 10.0f);
    EXPECT_FLOAT_EQ(flash.Position().x, expected.x);
    EXPECT_FLOAT_EQ(flash.Position().y, expected.y);
}

}  // namespace
}  // namespace vantorex
