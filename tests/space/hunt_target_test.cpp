// A hunter with nobody in range falls back on the first ship in list order
// carrying its tag: list order is ID order, so after the IDs have wrapped
// round a ship that joined later can come first.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "space/ship.h"
#include "space/ship_component_list.h"
#include "space/space_object_list.h"
#include "space/support/test_world.h"

namespace vantorex {
namespace {

using testing::TTest_World;

constexpr std::uint8_t kBolt = 10;

TShip& Add_Ship(TTest_World& world, double x, double y, std::uint16_t race) {
    auto made = std::make_unique<TShip>(&world.Context);
    TShip& ship = *made;
    ship.Set_Position(x, y, 0.0);
    ship.Set_Radius(2.0);
    ship.Fields().Race = race;
    ship.Fields().AI_Controlled = true;
    world.List->Add_Object(std::move(made));
    return ship;
}

TEST(Hunt_Target, The_first_ship_in_list_order_with_the_tag_through_wrap_purge_and_removal) {
    TShip_Component_List registry;
    TTest_World world;
    world.Context.Components = &registry;
    world.List->Setup_Grid(2000, 2000);
    const std::uint16_t filler = world.Add(kBolt, 0, 0).Get_ID();
    TShip& hunter = Add_Ship(world, 50, 50, 1);
    TShip& first_made = Add_Ship(world, 1500, 1500, 2);
    // Shots fill every other ID, then all go, the filler first: the next ID
    // wraps round to the filler's, below the ship made first.
    while (world.List->Last_ID() < kLast_Object_ID) world.Add(kBolt, 0, 0);
    std::vector<std::uint16_t> shots;
    for (int i = 1; i <= world.List->Count(); ++i)
        if (world.List->Get_Object_At(i)->Get_Kind() == kBolt) shots.push_back(world.List->Get_Object_At(i)->Get_ID());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        world.List->Queue_Deletion(shots[i]);
        if (i % 10000 == 9999 || i + 1 == shots.size()) world.List->Purge_Deleted();
    }
    TShip& made_later = Add_Ship(world, 1500, 1400, 2);
    ASSERT_EQ(made_later.Get_ID(), filler);
    ASSERT_LT(made_later.Get_ID(), first_made.Get_ID());

    hunter.Fields().Hunt_Tag = 7;
    first_made.Fields().Own_Tag = 7;
    made_later.Fields().Own_Tag = 7;
    world.List->Rebuild_Grid();
    const auto hunted = [&] {
        std::uint16_t enemy = 0, friend_id = 0;
        hunter.Fields().AI_Target_ID = 0;
        hunter.Scan_For_Targets(enemy, friend_id);
        return enemy;
    };
    EXPECT_EQ(hunted(), made_later.Get_ID());
    made_later.Fields().Dying = true;
    EXPECT_EQ(hunted(), first_made.Get_ID());
    made_later.Fields().Dying = false;

    const auto taken = world.List->Remove_Object(made_later.Get_ID());
    EXPECT_EQ(hunted(), first_made.Get_ID());
    world.List->Queue_Deletion(first_made.Get_ID());
    world.List->Purge_Deleted();
    EXPECT_EQ(hunted(), 0);
    // A ship joining now is found at once.
    TShip& newcomer = Add_Ship(world, 1500, 1300, 2);
    newcomer.Fields().Own_Tag = 7;
    EXPECT_EQ(hunted(), newcomer.Get_ID());
}

}  // namespace
}  // namespace vantorex
