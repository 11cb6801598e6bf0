// The whole display path on a real window: the DirectX component starts a
// 1024 x 768 window with its device, a frame draws a lit triangle, keyed
// interface cells and text over it, and the pixels read back as drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/direct3d_light.h"
#include "engine/direct_x.h"
#include "foundation/d3d_math.h"
#include "support/display_window.h"
#include "support/temp_folder.h"

extern "C" const char* __lsan_default_suppressions() { return Vantorex_Driver_Leak_Suppressions(); }

namespace vantorex {
namespace {

bool Near(std::uint32_t pixel, int r, int g, int b, int tolerance = 3) {
    return std::abs(int((pixel >> 16) & 255) - r) <= tolerance && std::abs(int((pixel >> 8) & 255) - g) <= tolerance &&
           std::abs(int(pixel & 255) - b) <= tolerance;
}

TEST(Display_Device, LitTriangleKeyedCellsAndTextReadBack) {
    platform::Sdl_Platform sdl(true);
    std::string reason;
    if (!test::Has_Display(sdl, reason)) GTEST_SKIP() << reason;
    test::Temp_Folder folder;
    std::string error;
    ASSERT_TRUE(platform::Game_Font_Library().Add_Font_File(VANTOREX_SOURCE_DIR "/content/Fonts/trebuc.ttf",
                                                            "Trebuchet MS", false, false, error))
        << error;

    TComponent form;
    TWDirect3DLight light(&form);
    light.Record().dltType = D3DLIGHT_POINT;
    light.Record().dvPosition = {0, 0, -10};
    light.Record().dvAttenuation0 = 1;
    light.SetDiffuseColor(0xFFFFFF);
    light.SetLightOn(true);
    TWDirectX dx(&form, sdl);
    dx.DisableDirect3D = false;
    dx.UseZBuffer = true;
    dx.OutputHidden = true;
    dx.LogFolder = folder.Path().string();
    dx.Loaded();
    dx.StartAll();
    ASSERT_EQ(dx.Stage(), 22);
    ASSERT_TRUE(dx.Window());
    EXPECT_EQ(dx.Window()->Client_Rect(), (TRect{0, 0, 1024, 768}));
    EXPECT_EQ(dx.Width(), 1024);
    EXPECT_EQ(dx.Height(), 768);

    // The 3D pass.
    dx.ClearViewport(0xFF000000);
    dx.SetViewTransform({0, 0, -5}, {0, 0, 0}, {0, 1, 0});
    dx.SetProjectionTransform(1.0471976f, 1, 100);
    dx.SetDeviceMaterial(1, 0.5f, 0.25f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40);
    platform::Render_Device& device = *dx.D3DDevice();
    device.Set_Render_State(D3DRENDERSTATE_AMBIENT, 0);
    const D3DVECTOR toward_camera{0, 0, -1};
    const D3DVERTEX triangle[] = {MakeVertex({-2, -1.5f, 0}, toward_camera, 0, 0),
                                  MakeVertex({0, 1.5f, 0}, toward_camera, 0, 0),
                                  MakeVertex({2, -1.5f, 0}, toward_camera, 0, 0)};
    ASSERT_EQ(device.Begin_Scene(), D3D_OK);
    ASSERT_EQ(device.Draw_Primitive(D3DPT_TRIANGLELIST, triangle, 3), D3D_OK);
    ASSERT_EQ(device.End_Scene(), D3D_OK);

    // The 2D pass: a keyed cell (left half magenta, right half cyan) over
    // the triangle and over the background, then text.
    TWDirectDrawBasicSurface cell;
    auto pixels = std::make_shared<platform::Pixel_Surface>(32, 32);
    pixels->Fill(0xFF00FF);
    pixels->Fill_Rect({16, 0, 32, 32}, 0x00FFFF);
    cell.Start(&dx, pixels);
    cell.SetColorKey(Make_TColor(255, 0, 255));
    TWDirectDrawBasicSurface& back = dx.Back1();
    back.DrawSurface(512 - 16, 384 - 16, cell);  // at the centre
    back.DrawSurface(20, 20, cell);              // on the background
    TCanvas& canvas = back.Canvas();
    canvas.Font = {"Trebuchet MS", 12, 0, Make_TColor(255, 255, 0)};
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.TextOut(700, 100, "Vantorex");
    back.ReleaseCanvasDC();
    ASSERT_TRUE(dx.Present());

    auto shown = device.Read_Back();
    // The keyed half shows the triangle, lit per vertex: half the apex's
    // light (N.L 0.989) and a quarter of each base corner's (0.970) times
    // the light's 254 and the material.
    EXPECT_TRUE(Near(shown->Pixel(512 - 8, 384), 249, 124, 62)) << std::hex << shown->Pixel(512 - 8, 384);
    EXPECT_TRUE(Near(shown->Pixel(512 + 8, 384), 0, 255, 255, 0));
    EXPECT_TRUE(Near(shown->Pixel(400, 500), 249, 124, 62, 6));  // lit elsewhere on the triangle
    EXPECT_TRUE(Near(shown->Pixel(24, 24), 0, 0, 0, 0));            // keyed half over the background
    EXPECT_TRUE(Near(shown->Pixel(44, 24), 0, 255, 255, 0));
    EXPECT_TRUE(Near(shown->Pixel(1000, 20), 0, 0, 0, 0));
    int yellow = 0, yellow_elsewhere = 0;
    for (int y = 0; y < 768; y += 1)
        for (int x = 600; x < 1024; ++x) {
            const std::uint32_t p = shown->Pixel(x, y);
            // Yellow, whole or blended with the black below.
            const bool text = ((p >> 16) & 255) > 100 && ((p >> 16) & 255) == ((p >> 8) & 255) && (p & 255) == 0;
            const bool in_box = x >= 699 && x < 700 + canvas.TextWidth("Vantorex") + 2 && y >= 100 &&
                                y < 100 + canvas.TextHeight("Vantorex");
            if (text && in_box) ++yellow;
            if (text && !in_box) ++yellow_elsewhere;
        }
    EXPECT_GT(yellow, 30);
    EXPECT_EQ(yellow_elsewhere, 0);

    const std::string shot = (folder.Path() / "frame.png").string();
    ASSERT_TRUE(dx.SaveScreenshot(shot, error)) << error;
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);

    cell.Stopped();
    dx.StopAll();
    EXPECT_FALSE(dx.D3DDevice());
    platform::Game_Font_Library().Remove_Font_File(VANTOREX_SOURCE_DIR "/content/Fonts/trebuc.ttf");
}

}  // namespace
}  // namespace vantorex
