// The event engine's cargo results against the live simulation: components
// made from the campaign's classes go into the player's hold, or beside the
// ship in a pod when the hold is full, and none is left registered nowhere.

#include "campaign/event_world_adapter.h"

#include <gtest/gtest.h>

#include <memory>

#include "database/comp_classes.h"
#include "space/cargo_pod.h"
#include "space/ship.h"
#include "space/ship_component.h"
#include "space/weapon_fixtures.h"

namespace vantorex {
namespace {

// The event id stamped onto goods so the adapter can count them and remove them by it.
constexpr std::int32_t kEvent = 41;
// The object kind Pods() counts; a drop beside the ship is expected to add one object of this
// kind.
constexpr std::uint8_t kPod_Kind = 11;

// Adds a "Trade Goods" class to the weapon fixture, so Make_Component has exactly one known class
// name to find.
struct Event_World : testing::TWeapon_World {
    Event_World() {
        auto goods = std::make_unique<TComp_Class>();
        goods->Class_Name = "Trade Goods";
        goods->Name = "Crates of Goods";
        Classes.Classes.Add(std::move(goods));
    }

    // Adds a ship to the object list and makes it the player's by its id; until this runs, the
    // fixture has no player ship.
    TShip& Add_Player_Ship() {
        auto made = std::make_unique<TShip>(&Context);
        TShip& ship = *made;
        ship.Set_Radius(2.0);
        List->Add_Object(std::move(made));
        Player.Ship_ID = ship.Get_ID();
        return ship;
    }

    int Pods() const {
        int pods = 0;
        // Object positions run from 1 to Count, and empty positions are skipped.
        for (int i = 1; i <= List->Count(); ++i)
            if (const TSpace_Object* o = List->Get_Object_At(i); o && o->Get_Kind() == kPod_Kind) ++pods;
        return pods;
    }

    TComp_Class_List Classes;
};

TEST(Event_World_Adapter, WithoutAPlayerShipNothingIsThereAndNothingHappens) {
    Event_World w;
    TEvent_World_Adapter world(*w.List, w.Classes);
    EXPECT_FALSE(world.Player_Ship_Exists());
    EXPECT_EQ(world.Player_Free_Cargo_Slots(), 0);
    EXPECT_EQ(world.Player_Event_Component_Count(kEvent), 0);
    TShip_Component goods;
    // Making a component needs no ship; only placing it does.
    ASSERT_TRUE(world.Make_Component("Trade Goods", goods));
    EXPECT_FALSE(world.Put_Into_Player_Cargo(goods));
    world.Drop_Cargo_Pod_Beside_Player(goods);
    // Neither the refused put nor the drop registered a component or added an object.
    EXPECT_EQ(w.Registry.Get_Component_Count(), 0);
    EXPECT_EQ(w.Pods(), 0);
}

TEST(Event_World_Adapter, CargoGoesIntoTheHoldThenBesideTheShipAndLeavesByItsEvent) {
    Event_World w;
    TShip& ship = w.Add_Player_Ship();
    TEvent_World_Adapter world(*w.List, w.Classes);
    ASSERT_TRUE(world.Player_Ship_Exists());
    // The test fills exactly as many slots as the new ship reports.
    const int free_slots = world.Player_Free_Cargo_Slots();
    ASSERT_GT(free_slots, 0);

    TShip_Component goods;
    EXPECT_FALSE(world.Make_Component("No Such Class", goods));
    ASSERT_TRUE(world.Make_Component("Trade Goods", goods));
    EXPECT_EQ(goods.Name, "Crates of Goods");
    goods.Set_Component_Event_ID(kEvent);
    for (int i = 0; i < free_slots; ++i) ASSERT_TRUE(world.Put_Into_Player_Cargo(goods)) << i;
    EXPECT_EQ(world.Player_Free_Cargo_Slots(), 0);
    EXPECT_EQ(world.Player_Event_Component_Count(kEvent), free_slots);

    // A full hold refuses and registers nothing; the pod beside the ship holds it.
    const int registered = w.Registry.Get_Component_Count();
    // A refused put must leave the registry count unchanged, so goods never end up registered
    // without a place.
    EXPECT_FALSE(world.Put_Into_Player_Cargo(goods));
    EXPECT_EQ(w.Registry.Get_Component_Count(), registered);
    world.Drop_Cargo_Pod_Beside_Player(goods);
    ASSERT_EQ(w.Pods(), 1);

    // Removing by event id frees every slot the goods took, so the free count returns to its
    // starting value.
    world.Remove_Player_Cargo(kEvent);
    EXPECT_EQ(world.Player_Event_Component_Count(kEvent), 0);
    EXPECT_EQ(world.Player_Free_Cargo_Slots(), free_slots);
    (void)ship;
}

TEST(Event_World_Adapter, AShipCarryingTheEventNameCountsUntilItIsQueuedForDeletion) {
    Event_World w;
    auto made = std::make_unique<TShip>(&w.Context);
    made->Fields().Event_ID = "Smuggler";
    const std::uint16_t id = w.List->Add_Object(std::move(made));
    TEvent_World_Adapter world(*w.List, w.Classes);
    EXPECT_TRUE(world.Ship_With_Event_Name_In_System("Smuggler"));
    EXPECT_FALSE(world.Ship_With_Event_Name_In_System("smuggler")) << "names compare exactly";
    // Queuing is enough: the name stops matching as soon as the ship is queued for deletion.
    w.List->Queue_Deletion(id);
    EXPECT_FALSE(world.Ship_With_Event_Name_In_System("Smuggler"));
}

}  // namespace
}  // namespace vantorex
