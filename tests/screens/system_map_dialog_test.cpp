// The system map over a game in play: it starts on the player's ship, keys
// move and close it, and closing keeps the view and the options for the
// next opening while the camera goes back to what it was.

#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "screens/dlg_system_map.h"
#include "session_fixture.h"

namespace vantorex::test {
namespace {

TEST_F(TSession_Fixture, TheSystemMapStartsOnTheShipAndKeepsItsViewWhenClosed) {
    auto state = Make_Game();
    state->Campaign.Square_Size = 10;
    state->Campaign.Grid_Columns = 100;
    state->Campaign.Grid_Rows = 100;
    state->Options.System_Map_Show_Moon_Names = true;
    std::uint16_t mode = 7;
    std::vector<float> far_planes;
    TSystem_Map_View_Port port;
    port.Camera_Mode = [&] { return mode; };
    port.Set_Camera_Mode = [&](std::uint16_t m) { mode = m; };
    port.Set_Far_Plane = [&](float f) { far_planes.push_back(f); };
    port.Normal_Far_Plane = [] { return 1500.0f; };
    {
        TDC_Dlg_System_Map map(nullptr, nullptr, *state, port);
        EXPECT_EQ(mode, 9);
        EXPECT_EQ(map.Camera().Centre_X, 9);  // the ship at (95, 0)
        EXPECT_EQ(map.Camera().Centre_Y, 0);
        EXPECT_TRUE(map.Option(2).Get_Checked());
        std::uint16_t key = VK_DOWN;  // already at row 0
        EXPECT_FALSE(map.On_Key_Down(key, {}));
        key = VK_RIGHT;
        EXPECT_FALSE(map.On_Key_Down(key, {}));
        key = VK_ADD;
        EXPECT_FALSE(map.On_Key_Down(key, {}));
        EXPECT_EQ(map.Camera().Centre_X, 10);
        EXPECT_EQ(map.Camera().Centre_Y, 0);
        map.Option(2).Set_Checked(false);
        key = static_cast<std::uint16_t>(map.Map_Key_Binding);
        EXPECT_TRUE(map.On_Key_Down(key, {}));
        EXPECT_EQ(map.Result, 1);
    }
    EXPECT_EQ(mode, 7);
    ASSERT_FALSE(far_planes.empty());
    EXPECT_FLOAT_EQ(far_planes.back(), 1500.0f);
    EXPECT_EQ(state->Options.System_Map_Centre_X, 10);
    EXPECT_EQ(state->Options.System_Map_Centre_Y, 0);
    EXPECT_FALSE(state->Options.System_Map_Show_Moon_Names);
    EXPECT_LE(state->Options.System_Map_Camera_Height, -50);
    EXPECT_GE(state->Options.System_Map_Camera_Height, -4000);
}

}  // namespace
}  // namespace vantorex::test
