// Cargo pods: who picks them up and when, the full hold, the beep, the
// preset they show, and what happens to their component.

#include <gtest/gtest.h>

#include <memory>

#include "space/cargo_pod.h"
#include "space/weapon_fixtures.h"

namespace vantorex {
namespace {

using testing::kShip;
using testing::TTarget;
using testing::TWeapon_World;

class Cargo_Test : public ::testing::Test {
protected:
    void SetUp() override { item = world.Add_Weapon(testing::kBolt_Weapon, "Red Bolt"); }
    TCargo& Drop(double x, double y) {
        auto pod = std::make_unique<TCargo>(&world.Context);
        pod->Add_Blinking_Light(0, 0, 1);
        pod->Set_Position(x, y, 0);
        pod->Set_Cargo(item, 1);
        TCargo& dropped = *pod;
        world.List->Add_Object(std::move(pod));
        return dropped;
    }
    TTarget& Player(double x, double y, double radius) {
        TTarget& ship = world.Add_Target(kShip, x, y, radius);
        world.Player.Ship_ID = ship.Get_ID();
        return ship;
    }

    TWeapon_World world;
    std::uint16_t item = 0;
};

TEST_F(Cargo_Test, ThePlayerTakesItWithinHalfItsRadius) {
    struct Case {
        double offset;
        bool taken;
    };
    for (const Case c : {Case{2.0, true}, Case{2.01, false}}) {
        SCOPED_TRACE(c.offset);
        TTarget& player = Player(100, 100, 4.0);
        player.Hold_Room = 5;
        const std::uint16_t pod = Drop(100 + c.offset, 100).Get_ID();
        world.Step();
        EXPECT_EQ(world.List->Find_By_ID(pod) == nullptr, c.taken);
        EXPECT_EQ(player.Cargo.size(), c.taken ? 1u : 0u);
        EXPECT_EQ(world.Sounds("play", "Pick Up Item From Space"), c.taken ? 1 : 0);
        // Taken, the component is the ship's and stays in the registry.
        EXPECT_NE(world.Registry.Get_Ship_Component(item), nullptr);
        world.List->Clear();
        world.Sound.Calls.clear();
    }
}

TEST_F(Cargo_Test, AFullHoldLeavesItFloatingUntilASlotIsFree) {
    TTarget& player = Player(100, 100, 4.0);
    const std::uint16_t pod = Drop(100, 100).Get_ID();
    world.Step();
    world.Step();
    EXPECT_NE(world.List->Find_By_ID(pod), nullptr);
    player.Hold_Room = 1;
    world.Step();
    EXPECT_EQ(world.List->Find_By_ID(pod), nullptr);
    EXPECT_EQ(player.Cargo, (std::vector<std::uint16_t>{item}));
}

TEST_F(Cargo_Test, ComputerShipsNeverTakeIt) {
    TTarget& other = world.Add_Target(kShip, 100, 100, 4.0);
    other.Hold_Room = 5;
    const std::uint16_t pod = Drop(100, 100).Get_ID();
    world.Step();
    EXPECT_NE(world.List->Find_By_ID(pod), nullptr);
    EXPECT_TRUE(other.Cargo.empty());
}

TEST_F(Cargo_Test, BeepsAsItLightsAfterEachDarkSpell) {
    world.Set_Rate(2);
    Drop(100, 100);
    std::vector<int> beeps;
    for (int step = 1; step <= 100; ++step) {
        const int before = world.Sounds("play", "Cargo Beep");
        world.Step();
        if (world.Sounds("play", "Cargo Beep") > before) beeps.push_back(step);
    }
    // Dark past 1500 ms, lit past 500 ms, at 40 ms of game time a step.
    EXPECT_EQ(beeps, (std::vector<int>{38, 89}));
}

TEST_F(Cargo_Test, ShowsTheCargoPresetAndAPurgedPodTakesItsComponentOutOfTheRegistry) {
    TCargo& pod = Drop(100, 100);
    EXPECT_EQ(pod.Mesh_Index(), 2);
    EXPECT_DOUBLE_EQ(pod.Radius(), 2.5);
    EXPECT_EQ(pod.Light_Colour(), 1);
    EXPECT_DOUBLE_EQ(pod.Light_Size(), 0.75);
    world.List->Queue_Deletion(pod.Get_ID());
    world.List->Purge_Deleted();
    EXPECT_EQ(world.Registry.Get_Ship_Component(item), nullptr);
}

TEST_F(Cargo_Test, ClearingTheSystemLeavesTheRegistryAlone) {
    // The system is being swapped out (its objects and registry are saved
    // with it), not its pods destroyed.
    Drop(100, 100);
    world.List->Clear();
    EXPECT_NE(world.Registry.Get_Ship_Component(item), nullptr);
}

}  // namespace
}  // namespace vantorex
