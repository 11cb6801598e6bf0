// The camera block a save keeps and a load or a new game puts back, over the
// display: a round trip keeps the camera, and a new game's empty record only
// points the camera at the player's ship.

#include <gtest/gtest.h>

#include "shell/scene_fixture.h"

#include "scene/display_game_ports.h"
#include "shell/display_object.h"

namespace vantorex {
namespace {

using Display_Camera_Port = test::Scene_Fixture;

TEST_F(Display_Camera_Port, ASavedCameraComesBackAndANewGamesEmptyRecordKeepsTheView) {
    TDisplay_Camera_Port port(*display);
    display->Camera_Height = -30;
    display->Camera_Pan_X = 12;
    display->Camera_Pan_Y = 140;
    display->Camera_Tilt = -40;
    display->Set_Camera_Zoom(2.5f);
    display->Camera_Object = 7;
    display->Camera_Mode = 3;
    const TCamera_Record saved = port.Capture_Display_State();

    // A new game's record: every number 0, the player's ship followed.
    TCamera_Record fresh;
    fresh.Followed_Object_ID = 42;
    fresh.Following = true;
    display->Camera_Follow = false;
    port.Apply_Display_State(fresh);
    EXPECT_EQ(display->Camera_Object, 42);
    EXPECT_TRUE(display->Camera_Follow);
    EXPECT_EQ(display->Camera_Mode, 3);
    EXPECT_FLOAT_EQ(display->Get_Camera_Zoom(), 2.5f) << "a zero zoom would sit the camera on the ship";
    EXPECT_FLOAT_EQ(display->Camera_Pan_Y, 140);

    // The saved camera comes back whole, and always follows.
    display->Set_Camera_Zoom(1);
    display->Camera_Tilt = 0;
    port.Apply_Display_State(saved);
    EXPECT_EQ(port.Capture_Display_State(), saved);
}

}  // namespace
}  // namespace vantorex
