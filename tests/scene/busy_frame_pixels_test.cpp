// A busy battle frame from the sample content: ships with glowing engines,
// bolts, torpedoes, beams, explosions, smoke and rings crowded over each
// other, with a star, a nebula and a warp point. Drawn once with every draw
// sent alone and whole, and again with the device holding runs of draws
// together, with the effect quads cut to their pictures' non-black part, and
// with both: the pictures agree to within rounding, and the held-back frame
// needs far fewer draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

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
#include "scene/effect_quad.h"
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

// A window and a started device with the sample's bitmap effects read;
// skipped without a display.
class Busy_Frame_Pixels : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (!test::Has_Display(sdl, reason)) GTEST_SKIP() << reason;
        Clear_Bitmap_Effects();
        ASSERT_TRUE(Load_Bitmap_Effects((busy::kCampaign_Folder / "BitmapEffects.txt").string()));
        device_setup = std::make_unique<test::Test_Device>(sdl, folder.Path(), D3DVECTOR{0, 200, -1000});
        ASSERT_TRUE(device_setup->Start());
    }
    void TearDown() override {
        device_setup.reset();
        Clear_Bitmap_Effects();
    }
    TWDirectX& dx() { return device_setup->DX; }

    // The texture list and the display object over the device, gone before
    // the device is.
    struct Display_Stage {
        explicit Display_Stage(test::Test_Device& setup)
            : dx(setup.DX), uploader(dx), textures(uploader), display(dx, &setup.Form, &textures) {
            textures.Log = nullptr;
            display.App_InitDeviceObjects();
        }
        TWDirectX& dx;
        Direct_X_Texture_Uploader uploader;
        TTexture_List textures;
        TDisplay_Object display;
    };

    platform::Sdl_Platform sdl{true};
    test::Temp_Folder folder;
    test::Scoped_Game_Settings settings;
    std::unique_ptr<test::Test_Device> device_setup;
};

TEST_F(Busy_Frame_Pixels, HoldingDrawsTogetherAndTrimmingEffectsKeepThePicture) {
    auto* gl = dynamic_cast<platform::Gl_Device*>(dx().D3DDevice());
    ASSERT_NE(gl, nullptr);
    {
        Display_Stage stage(*device_setup);
        TWDirectX& dx = stage.dx;
        TTexture_List& textures = stage.textures;
        TDisplay_Object& display = stage.display;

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
        const auto frame = [&](bool batching, bool trimming) {
            gl->Set_Batching(batching);
            device.Trim_Effects = trimming;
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
        frame(false, false);  // pictures uploaded
        const long long alone = frame(false, false);
        const auto reference = render.Read_Back();
        const long long pixels = static_cast<long long>(reference->Width()) * reference->Height();
        long long lit = 0;
        for (int y = 0; y < reference->Height(); ++y)
            for (int x = 0; x < reference->Width(); ++x) lit += (reference->Pixel(x, y) & 0xFFFFFF) != 0;
        EXPECT_GT(lit, pixels / 4) << "the frame should be busy";

        const struct {
            const char* what;
            bool batching, trimming;
        } variants[] = {
            {"draws held together", true, false},
            {"effect quads cut to their pictures' non-black part", false, true},
            {"both", true, true},
        };
        for (const auto& variant : variants) {
            SCOPED_TRACE(variant.what);
            const long long draws = frame(variant.batching, variant.trimming);
            const auto changed = render.Read_Back();
            ASSERT_EQ(reference->Width(), changed->Width());
            ASSERT_EQ(reference->Height(), changed->Height());
            long long differing = 0;
            int worst = 0;
            for (int y = 0; y < reference->Height(); ++y)
                for (int x = 0; x < reference->Width(); ++x) {
                    const std::uint32_t a = reference->Pixel(x, y), b = changed->Pixel(x, y);
                    int most = 0;
                    for (int shift : {0, 8, 16})
                        most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
                    worst = std::max(worst, most);
                    // Corners placed on the CPU may round to a neighbouring
                    // pixel at a quad's edge; a colour off by more than a few
                    // steps elsewhere is a different picture.
                    if (most > 3) ++differing;
                }
            EXPECT_LT(differing, pixels / 500) << "worst channel difference " << worst;
            if (variant.batching)
                EXPECT_LT(draws * 3, alone) << draws << " draws held together against " << alone << " alone";
        }
        // Drawn one by one, the ships' meshes draw from vertex buffers kept
        // per mesh.
        EXPECT_GE(gl->Kept_Buffers(), 3u);

        gl->Set_Batching(true);
        display.Set_Space_Objects(nullptr);
        textures.Clear_All();
    }
}

// Every frame of every bitmap effect of the sample content, drawn large
// (so the filtering between texels shows) over grey in each of the three
// effect blends, whole and cut to the frame's non-black part: the same
// pixels.
TEST_F(Busy_Frame_Pixels, AnEffectQuadCutToItsPictureDrawsTheSamePixels) {
    {
        Display_Stage stage(*device_setup);
        TWDirectX& dx = stage.dx;
        TTexture_List& textures = stage.textures;
        TDisplay_Object& display = stage.display;
        busy::Battle_Plan plan;  // one ship and no shots: the effects' pictures are what counts
        plan.Columns = 1;
        plan.Bolts = plan.Torpedoes = plan.Directed = plan.Beams = 0;
        plan.Explosions = plan.Smoke = plan.Rings = 0;
        busy::Battle battle(plan, textures);
        TDisplay_Scene_Device device(display);
        busy::Battle_Scene scene(battle, textures, device);
        dx.SetProjectionTransform(1.0471976f, 1.0f, 1000.0f);
        const D3DVECTOR eye{0, 0, -50}, at{0, 0, 0}, up{0, 1, 0};
        platform::Render_Device& render = *dx.D3DDevice();
        constexpr D3DCOLOR kGrey = 0x00404040u;
        const TEffect_Blend blends[] = {TEffect_Blend::Additive, TEffect_Blend::Glow, TEffect_Blend::Cloud};

        // The effect's frames in a 4 x 4 grid filling the view.
        const auto draw = [&](std::uint16_t effect, TEffect_Blend blend, bool trimming) {
            device.Trim_Effects = trimming;
            display.Build_View_Matrix(eye, at, up);
            dx.SetViewTransform(eye, at, up);
            dx.SetWorldTransform(IdentityMatrix);
            dx.ClearViewport(kGrey);
            EXPECT_EQ(render.Begin_Scene(), D3D_OK);
            const int frames = std::clamp(int{Bitmap_Effects[effect].Number_Of_Frames}, 1, 16);
            for (int frame = 1; frame <= frames; ++frame) {
                TEffect_Quad quad;
                quad.Effect = effect;
                quad.Frame = frame;
                quad.World = IdentityMatrix;
                quad.World.m[3][0] = -21.0f + 14.0f * static_cast<float>((frame - 1) % 4);
                quad.World.m[3][1] = 21.0f - 14.0f * static_cast<float>((frame - 1) / 4);
                quad.Half_Width = quad.Half_Height = 6.5;
                quad.Blend = blend;
                EXPECT_TRUE(Draw_Effect_Quad(quad, scene.Context)) << frame;
            }
            EXPECT_EQ(render.End_Scene(), D3D_OK);
            render.Finish();
            return render.Read_Back();
        };
        draw(1, TEffect_Blend::Additive, false);  // pictures uploaded
        int compared = 0;
        for (int effect = 1; effect <= Bitmap_Effects.Count(); ++effect) {
            const TEffect_Blend blend = blends[effect % 3];
            SCOPED_TRACE(Bitmap_Effects[effect].Effect_Name + " in blend " + std::to_string(effect % 3));
            const auto whole = draw(static_cast<std::uint16_t>(effect), blend, false);
            const auto cut = draw(static_cast<std::uint16_t>(effect), blend, true);
            long long shown = 0, differing = 0;
            int worst = 0;
            for (int y = 0; y < whole->Height(); ++y)
                for (int x = 0; x < whole->Width(); ++x) {
                    const std::uint32_t a = whole->Pixel(x, y), b = cut->Pixel(x, y);
                    if ((a & 0xFFFFFF) != (kGrey & 0xFFFFFF)) ++shown;
                    int most = 0;
                    for (int shift : {0, 8, 16})
                        most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
                    worst = std::max(worst, most);
                    // The cut quad's texture coordinates are worked out anew
                    // (and split along another diagonal): a sample where the
                    // texels change fast may round a step or two apart.
                    if (most > 2) ++differing;
                }
            EXPECT_GT(shown, 1000) << "the effect should show";
            EXPECT_EQ(differing, 0) << "worst channel difference " << worst;
            ++compared;
        }
        EXPECT_GE(compared, 20);
        textures.Clear_All();
    }
}

}  // namespace
}  // namespace vantorex
