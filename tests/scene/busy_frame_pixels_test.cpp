// A busy battle frame from the sample content: ships with glowing engines,
// bolts, torpedoes, beams, explosions, smoke and rings crowded over each
// other, with a star, a nebula and a warp point. Drawn once with every draw
// sent alone and once with the device holding runs of draws together, the
// two pictures agree to within rounding, and the held-back frame needs
// far fewer draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// Before the simulation's test helpers, whose namespace shadows GoogleTest's.
#include "support/display_window.h"
#include "support/temp_folder.h"
#include "support/test_device.h"

#include "database/bitmap_effect.h"
#include "engine/direct_x.h"
#include "engine/texture_list.h"
#include "foundation/d3d_math.h"
#include "platform/gl_device.h"
#include "scene/display_scene_device.h"
#include "shell/display_object.h"
#include "shell/master_render.h"
#include "support/busy_battle.h"

namespace vantorex {
namespace {

// 64 ships 10 units apart under 300 bolts, 80 torpedoes, 60 directed
// torpedoes, 15 beams, 80 explosions, 40 smoke clouds and 8 rings.
busy::Battle_Plan Small_Battle() {
    busy::Battle_Plan plan;
    plan.Seed = 11;
    plan.Columns = 8;
    plan.Spacing = 10;
    plan.Bolts = 300, plan.Torpedoes = 80, plan.Directed = 60, plan.Beams = 15;
    plan.Explosions = 80, plan.Smoke = 40, plan.Rings = 8;
    plan.Star = {20, 60, 30}, plan.Nebula = {30, 30, 10}, plan.Warp = {60, 20, 0};
    plan.Cloud_Size = 12, plan.Cloud_Orbit = 20, plan.Cloud_Count = 12;
    return plan;
}

TEST(Busy_Frame_Pixels, HoldingDrawsTogetherKeepsThePicture) {
    platform::Sdl_Platform sdl(true);
    std::string reason;
    if (!test::Has_Display(sdl, reason)) GTEST_SKIP() << reason;
    test::Temp_Folder folder;
    test::Scoped_Game_Settings settings;
    Clear_Bitmap_Effects();
    ASSERT_TRUE(Load_Bitmap_Effects((busy::kCampaign_Folder / "BitmapEffects.txt").string()));
    test::Test_Device device_setup(sdl, folder.Path(), D3DVECTOR{0, 200, -1000});
    TWDirectX& dx = device_setup.DX;
    ASSERT_TRUE(device_setup.Start());
    auto* gl = dynamic_cast<platform::Gl_Device*>(dx.D3DDevice());
    ASSERT_NE(gl, nullptr);
    {
        Direct_X_Texture_Uploader uploader(dx);
        TTexture_List textures(uploader);
        textures.Log = nullptr;
        TDisplay_Object display(dx, &device_setup.Form, &textures);
        display.App_InitDeviceObjects();

        const busy::Battle_Plan plan = Small_Battle();
        busy::Battle battle(plan, textures);
        TDisplay_Scene_Device device(display);
        busy::Battle_Scene scene(battle, textures, device);
        TScene_List_View& view = *scene.View;
        display.Set_Space_Objects(&view);
        dx.SetProjectionTransform(1.0471976f, 1.0f, 1000.0f);
        const float middle = plan.Middle();
        const D3DVECTOR eye{middle, middle - 30, -90}, at{middle, middle, 0}, up{0, 1, 0};
        platform::Render_Device& render = *dx.D3DDevice();
        TMaster_Render pass;
        const auto frame = [&](bool batching) {
            gl->Set_Batching(batching);
            display.Build_View_Matrix(eye, at, up);
            dx.SetViewTransform(eye, at, up);
            dx.SetWorldTransform(IdentityMatrix);
            dx.ClearViewport(0);
            EXPECT_EQ(render.Begin_Scene(), D3D_OK);
            view.Prepare_Frame_All();
            const long long draws = gl->Context_Draws();
            pass.Master_Render(display);
            EXPECT_EQ(render.End_Scene(), D3D_OK);
            render.Finish();
            return gl->Context_Draws() - draws;
        };
        frame(false);  // pictures uploaded
        const long long alone = frame(false);
        const auto reference = render.Read_Back();
        const long long together = frame(true);
        const auto batched = render.Read_Back();

        ASSERT_EQ(reference->Width(), batched->Width());
        ASSERT_EQ(reference->Height(), batched->Height());
        long long lit = 0, differing = 0;
        int worst = 0;
        for (int y = 0; y < reference->Height(); ++y)
            for (int x = 0; x < reference->Width(); ++x) {
                const std::uint32_t a = reference->Pixel(x, y), b = batched->Pixel(x, y);
                if (a != 0) ++lit;
                int most = 0;
                for (int shift : {0, 8, 16})
                    most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
                worst = std::max(worst, most);
                // Corners placed on the CPU may round to a neighbouring pixel
                // at a quad's edge; a colour off by more than a few steps
                // elsewhere is a different picture.
                if (most > 3) ++differing;
            }
        const long long pixels = static_cast<long long>(reference->Width()) * reference->Height();
        EXPECT_GT(lit, pixels / 4) << "the frame should be busy";
        EXPECT_LT(differing, pixels / 500) << "worst channel difference " << worst;
        // Drawn one by one, the ships' meshes draw from vertex buffers kept
        // per mesh.
        EXPECT_GE(gl->Kept_Buffers(), 3u);
        EXPECT_LT(together * 3, alone) << together << " draws held together against " << alone << " alone";

        gl->Set_Batching(true);
        display.Set_Space_Objects(nullptr);
        textures.Clear_All();
    }
    Clear_Bitmap_Effects();
}

}  // namespace
}  // namespace vantorex
