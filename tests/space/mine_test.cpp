// Mines: arming, the blast and whom it takes, the shield it meets, its
// model preset, and its component leaving the registry with it.

#include <gtest/gtest.h>

#include <memory>

#include "database/bitmap_effect.h"
#include "space/explosion.h"
#include "space/mine.h"
#include "space/shield_hit.h"
#include "space/weapon_fixtures.h"

namespace vantorex {
namespace {

using testing::kShip;
using testing::TTarget;
using testing::TWeapon_World;

class Mine_Test : public ::testing::Test {
protected:
    // The layer ship sits at (500, 500), over 500 units from mines laid near (100, 100) or (200,
    // 200), so their 20-unit blasts never reach it; only the mine laid beside it in
    // ItsOwnLayerIsAVictimAndAnotherMineIsNot does.
    void SetUp() override { layer = &world.Add_Target(kShip, 500, 500); }
    // A mine component: 100 point blank, 10 less per 10 units, blast 20.
    std::uint16_t Mine_Component(double activation_seconds = 0.0, const std::string& model = "") {
        // A zero activation time arms the mine at the first step, so one Step both arms and sets
        // off a mine laid with the defaults.
        const std::uint16_t id = world.Add_Weapon(testing::kMine_Weapon, "", 20.0);
        TShip_Component* c = world.Registry.Get_Ship_Component(id);
        c->Mine_Activation_Time = activation_seconds;
        c->Model_File = model;
        c->Explosion_Effect_Name = "Mine Explosion";
        return id;
    }
    TMine& Lay(double x, double y, std::uint16_t component) {
        auto mine = std::make_unique<TMine>(&world.Context);
        mine->Add_Blinking_Light(0, 0, 1);
        mine->Set_Position(x, y, 0);
        mine->Set_Mine(component, layer->Get_ID());
        // The mine lives on the heap, so this reference stays valid after the unique_ptr moves
        // into the list, for as long as the list keeps the object.
        TMine& laid = *mine;
        world.List->Add_Object(std::move(mine));
        return laid;
    }
    // Returns the step on which Armed first turns true, or -1 after most steps; 300 covers the
    // slowest case here, the 2 s default at 101 steps.
    int Steps_Until_Armed(const TMine& mine, int most = 300) {
        for (int step = 1; step <= most; ++step) {
            world.Step();
            if (mine.Armed()) return step;
        }
        return -1;
    }

    TWeapon_World world;
    TTarget* layer = nullptr;
};

TEST_F(Mine_Test, ArmsOnceItsDelayOfGameTimeHasPassed) {
    struct Case {
        double seconds;
        int rate;
        int steps;
    };
    // Armed when the timer passes the delay: 0 s at the first step, 1 s after
    // 51 steps of 20 ms, or 13 steps of 80 ms at x4.
    const Case cases[] = {{0.0, 1, 1}, {1.0, 1, 51}, {1.0, 4, 13}};
    for (const Case& c : cases) {
        // Gives each case its own trace label: 1, 11 and 14.
        SCOPED_TRACE(c.seconds * 10 + c.rate);
        world.Set_Rate(c.rate);
        TMine& mine = Lay(100, 100, Mine_Component(c.seconds));
        // The delay is kept in milliseconds, so 1.0 s reads as 1000.
        EXPECT_EQ(mine.Arming_Delay(), static_cast<int>(c.seconds * 1000));
        EXPECT_EQ(Steps_Until_Armed(mine), c.steps);
    }
}

TEST_F(Mine_Test, WithoutItsComponentItArmsAfterTwoSecondsButNeverGoesOff) {
    TTarget& ship = world.Add_Target(kShip, 100, 105);
    TMine& mine = Lay(100, 100, 0);
    EXPECT_EQ(mine.Arming_Delay(), 2000);
    // 2000 ms at 20 ms a step is passed only at step 101 (2020 ms), since 100 steps reach exactly
    // 2000.
    EXPECT_EQ(Steps_Until_Armed(mine), 101);
    world.Step();
    // The extra step proves an armed mine without a component stays in the list and harms a ship 5
    // units away.
    EXPECT_NE(world.List->Find_By_ID(mine.Get_ID()), nullptr);
    EXPECT_TRUE(ship.Hits.empty());
}

TEST_F(Mine_Test, BlastDamagesByDistanceToTheHullOrToTheShieldNeverBeyondPointBlank) {
    struct Victim {
        double x, y, radius, shield;
        double damage;
        bool flash;
    };
    // The mine at (100, 100) with a blast of 20.
    const Victim victims[] = {
        {110, 100, 2, 0.0, 90, false},  // hull: 10 from the centre
        {100, 110, 2, 0.4, 90, false},  // a weak shield counts as none
        {90, 100, 2, 0.5, 92, true},    // shield: 10 less its radius of 2
        {100, 99, 5, 0.5, 100, true},   // the mine inside the shield: point blank, not 104
    };
    std::vector<TTarget*> ships;
    for (const Victim& v : victims) {
        TTarget& ship = world.Add_Target(kShip, v.x, v.y, v.radius);
        ship.Shield = v.shield;
        ships.push_back(&ship);
    }
    const std::uint16_t component = Mine_Component();
    TMine& mine = Lay(100, 100, component);
    const std::uint16_t mine_id = mine.Get_ID();
    // One step is enough: the mine arms on this step and goes off on it.
    world.Step();
    int flashes = 0;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(ships[i]->Hits.size(), 1u);
        EXPECT_DOUBLE_EQ(ships[i]->Hits[0].Damage, victims[i].damage);
        EXPECT_EQ(ships[i]->Hits[0].Attacker, layer->Get_ID());
        flashes += victims[i].flash;
    }
    EXPECT_EQ(world.Count_Kind(16), flashes);
    EXPECT_EQ(world.Count_Kind(7), 1);  // the mine's explosion
    // The blast removes the mine from the list in the same step.
    EXPECT_EQ(world.List->Find_By_ID(mine_id), nullptr);
    // Its component left the registry with it.
    EXPECT_EQ(world.Registry.Get_Ship_Component(component), nullptr);
}

// The blast shows the explosion its component names, whatever that is: a
// component naming none shows none (there is no stand-in).
TEST_F(Mine_Test, TheBlastShowsTheExplosionItsComponentNames) {
    // The effect must be non-zero, because the scan below keeps only explosions whose effect is
    // non-zero.
    const std::uint16_t weapon_blast = Find_Bitmap_Effect(3, "Weapon Explosion");
    ASSERT_NE(weapon_blast, 0);
    // The empty name is the case where the blast shows no effect at all.
    for (const char* name : {"Weapon Explosion", ""}) {
        SCOPED_TRACE(name);
        TTarget& ship = world.Add_Target(kShip, 200, 200);
        const std::uint16_t component = Mine_Component();
        world.Registry.Get_Ship_Component(component)->Explosion_Effect_Name = name;
        Lay(205, 200, component);
        world.Step();
        ASSERT_EQ(ship.Hits.size(), 1u);
        std::vector<std::uint16_t> shown;
        // The list is indexed from 1 to Count inclusive.
        for (int i = 1; i <= world.List->Count(); ++i)
            if (const auto* blast = dynamic_cast<const TExplosion*>(world.List->Get_Object_At(i)); blast && blast->Effect() != 0)
                shown.push_back(blast->Effect());
        EXPECT_EQ(shown, *name ? std::vector<std::uint16_t>{weapon_blast} : std::vector<std::uint16_t>{});
        // Removing this case's ship and the kind-7 explosions resets the world, so the next case
        // counts only its own blast; the mine has already left the list.
        world.List->Queue_Deletion(ship.Get_ID());
        for (int i = 1; i <= world.List->Count(); ++i)
            if (world.List->Get_Object_At(i)->Get_Kind() == 7) world.List->Queue_Deletion(world.List->Get_Object_At(i)->Get_ID());
        world.List->Purge_Deleted();
    }
}

TEST_F(Mine_Test, ItsOwnLayerIsAVictimAndAnotherMineIsNot) {
    // Component 0 leaves this mine unable to go off, and the test checks that the blast 11.2 units
    // away does not remove it.
    TMine& other = Lay(505, 500, 0);
    const std::uint16_t other_id = other.Get_ID();
    // The layer is 10 units from this mine, so point blank 100 less 10 gives 90.
    Lay(500, 510, Mine_Component());
    world.Step();
    ASSERT_EQ(layer->Hits.size(), 1u);
    EXPECT_DOUBLE_EQ(layer->Hits[0].Damage, 90.0);
    EXPECT_NE(world.List->Find_By_ID(other_id), nullptr);
}

TEST_F(Mine_Test, WithMoreThanTenInTheBlastOnlyTheQuerysTenAreConsidered) {
    std::vector<TTarget*> ships;
    // All 14 ships lie within 14 units of the mine, well inside its blast of 20.
    for (int i = 0; i < 14; ++i) ships.push_back(&world.Add_Target(kShip, 90 + i, 100 + (i % 3), 1.0));
    Lay(100, 100, Mine_Component());
    world.Step();
    int hit = 0;
    for (const TTarget* ship : ships) hit += !ship->Hits.empty();
    EXPECT_GE(hit, 9);  // the mine itself may be one of the ten
    EXPECT_LE(hit, 10);
}

TEST_F(Mine_Test, StaysAndTestsAgainWhileNothingIsCaught) {
    // The first two steps arm the mine with nothing in range, so it stays in the list.
    TMine& mine = Lay(100, 100, Mine_Component());
    world.Step();
    world.Step();
    EXPECT_TRUE(mine.Armed());
    // The ship arrives after arming, 15 units away, and the next step catches it.
    TTarget& ship = world.Add_Target(kShip, 100, 115);
    world.Step();
    EXPECT_EQ(ship.Hits.size(), 1u);
}

TEST_F(Mine_Test, ShowsItsComponentsPresetOrMineOneWithItsRadius) {
    TMine& plain = Lay(100, 100, 0);
    // Component 0 gives the plain mesh and a radius of 1.5.
    EXPECT_EQ(plain.Mesh_Index(), 1);
    EXPECT_DOUBLE_EQ(plain.Radius(), 1.5);
    TMine& modelled = Lay(200, 200, Mine_Component(5.0, "mine_x.x"));
    EXPECT_EQ(modelled.Mesh_Index(), 3);
    EXPECT_DOUBLE_EQ(modelled.Radius(), 3.5);
    EXPECT_EQ(modelled.Light_Colour(), 4);  // yellow
    EXPECT_DOUBLE_EQ(modelled.Light_Size(), 0.25);
    // The grid radius equals the blast of 20 given in Mine_Component.
    EXPECT_DOUBLE_EQ(modelled.Get_Grid_Radius(), 20.0);
}

TEST_F(Mine_Test, BlinksEveryHalfSecondOfGameTime) {
    world.Set_Rate(4);
    // The 60 s delay keeps the mine unarmed through all 21 steps (1.68 s at 80 ms).
    TMine& mine = Lay(100, 100, Mine_Component(60.0));
    std::vector<int> changes;
    bool on = mine.Light_On();
    for (int step = 1; step <= 21; ++step) {
        world.Step();
        // Each toggle is recorded and becomes the new state to compare against; six steps reach
        // only 480 ms, short of half a second.
        if (mine.Light_On() != on) changes.push_back(step), on = mine.Light_On();
    }
    EXPECT_EQ(changes, (std::vector<int>{7, 14, 21}));  // 560 ms of game time each
}

}  // namespace
}  // namespace vantorex
