// The sample campaign's weapons as a new captain finds them aboard: a gun
// hits for something all the way out to the range its description lists.

#include <gtest/gtest.h>

#include "session_fixture.h"
#include "space/ship.h"

namespace vantorex::test {
namespace {

class Sample_Weapons : public TLive_Sample_Session {};

TEST_F(Sample_Weapons, ThePulseLaserHitsOutToItsListedRange) {
    Start_Career();
    if (HasFatalFailure()) return;
    TGame_State& state = *Live.State();
    const auto* ship = dynamic_cast<const TShip*>(state.Objects->Find_By_ID(state.Player_Ship_ID));
    ASSERT_NE(ship, nullptr);
    const TShip_Component* laser = nullptr;
    for (int i = 1; i <= ship->Inventory().Get_Inventory_Count() && !laser; ++i) {
        const TShip_Component* component = ship->Inventory().Get_Inventory_Component(state.Registry, i);
        if (component && component->Name == "Pulse Laser") laser = component;
    }
    ASSERT_NE(laser, nullptr) << "the starting scout carries a pulse laser";
    ASSERT_GT(laser->Maximum_Range, 0.0);
    EXPECT_GT(laser->Get_Damage_At_Range(0.0), 0);
    EXPECT_GT(laser->Get_Damage_At_Range(laser->Maximum_Range), 0) << "at its listed range of " << laser->Maximum_Range;
    EXPECT_EQ(laser->Get_Damage_At_Range(laser->Maximum_Range + 1.0), 0) << "and nothing beyond it";
}

}  // namespace
}  // namespace vantorex::test
