// The scene put together for the game: attaching a system gives the display
// its views and its graphics hook, and detaching takes them back.

#include <gtest/gtest.h>

// Before the simulation's test helpers, whose namespace shadows GoogleTest's.
#include "shell/scene_fixture.h"

#include "campaign/campaign.h"
#include "engine/texture_list.h"
#include "scene/system_scene.h"
#include "scene_fixtures.h"

namespace vantorex {
namespace {

using System_Scene = test::Scene_Fixture;

TEST_F(System_Scene, AttachingHandsTheDisplayItsViewsAndItsGraphicsHook) {
    testing::TTest_World world;
    TCampaign campaign;
    campaign.Map_Width = 4000;
    campaign.Base_Ambient_Lighting_Percent = 140;  // beyond 100: held at 100
    TClass_XFile pod;
    pod.Name = "Cargo";
    campaign.Presets.Add_Preset(pod);
    TSystem_Scene scene(*display, {});
    world.Context.Meshes = &scene.Meshes();
    world.Add(1, 0, 0);
    world.Add(4, 5, 0);
    Clear_Bitmap_Effects();
    const std::uint16_t effect = testing::Add_Test_Effect(3, "Ship Explosion", "Blast", 1, 2, 2, 9);

    scene.Attach(*world.List, &campaign);
    ASSERT_TRUE(display->Space_Objects());
    EXPECT_EQ(display->Space_Objects()->Count(), 2);
    EXPECT_EQ(display->Map_Width(), 4000);
    ASSERT_TRUE(display->Campaign());
    EXPECT_EQ(display->Campaign()->Ambient_Light_Level(), 100);
    // The simulation's pods choose among the attached campaign's presets.
    EXPECT_EQ(scene.Presets().Find_Preset("cargo"), 1);

    world.Player.Ship_ID = 2;
    display->Space_Objects()->Prepare_Frame_All();
    EXPECT_EQ(display->Space_Objects()->Player_Ship_ID(), 2);
    EXPECT_EQ(scene.Context().Player_Ship_ID, 2);

    display->Remove_All_Loaded_Graphics();  // through the hook
    EXPECT_EQ(Bitmap_Effects.Get(effect)->Texture_Handle, 0);

    scene.Detach();
    EXPECT_FALSE(display->Space_Objects());
    EXPECT_FALSE(display->Campaign());
    EXPECT_FALSE(display->System_Graphics());
    EXPECT_EQ(scene.Presets().Find_Preset("Cargo"), 0);
    Clear_Bitmap_Effects();
}

}  // namespace
}  // namespace vantorex
