// A star system drawn on a real window through the scene's views and the
// master render pass: a planet and a ship from their shared models and a puff
// of smoke from its effect bitmap, each where it should be, in its colour.

#include <gtest/gtest.h>

#include <cmath>

// Before the simulation's test helpers, whose namespace shadows GoogleTest's.
#include "support/display_window.h"
#include "support/image_builders.h"
#include "support/temp_folder.h"

#include "engine/direct3d_light.h"
#include "engine/direct_x.h"
#include "engine/texture_list.h"
#include "foundation/d3d_math.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "scene/display_scene_device.h"
#include "scene/object_drawer.h"
#include "scene/scene_context.h"
#include "scene/scene_mesh_port.h"
#include "scene/scene_object_view.h"
#include "scene_fixtures.h"
#include "shell/display_object.h"
#include "shell/master_render.h"
#include "space/ship.h"
#include "space/smoke.h"

extern "C" const char* __lsan_default_suppressions() { return Vantorex_Driver_Leak_Suppressions(); }

namespace vantorex {
namespace {

int Red(std::uint32_t p) { return int((p >> 16) & 255); }
int Green(std::uint32_t p) { return int((p >> 8) & 255); }
int Blue(std::uint32_t p) { return int(p & 255); }

// A 2 x 2 square facing -z in one untextured colour.
std::string Coloured_Square(const std::string& rgba) {
    return "xof 0303txt 0032\n"
           "Mesh Square { 4; -1;-1;0;, -1;1;0;, 1;1;0;, 1;-1;0;;\n"
           " 1; 4; 0,1,2,3;;\n"
           " MeshMaterialList { 1; 1; 0;\n"
           "  Material { " + rgba + ";; 0; 0;0;0;; 0;0;0;; } }\n"
           "}\n";
}

TEST(Scene_Pixels, EachObjectWhereItShouldBeInItsColour) {
    platform::Sdl_Platform sdl(true);
    std::string reason;
    if (!test::Has_Display(sdl, reason)) GTEST_SKIP() << reason;
    test::Temp_Folder folder;
    auto saved_paths = std::move(Path_Settings);
    auto saved_options = std::move(Machine_Options);
    Path_Settings = std::make_unique<TPath_Settings>(folder.Path() / "content", folder.Path() / "user");
    Machine_Options = std::make_unique<TMachine_Options>();
    const std::string puff_bitmap =
        folder.Write("Puff.bmp", test::Make_Bmp_24(16, 16, [](int, int) { return 0x00FF00u; }));

    TComponent form;
    TWDirect3DLight light(&form);
    light.Record().dltType = D3DLIGHT_POINT;
    light.Record().dvPosition = {0, 0, -100000};
    light.Record().dvAttenuation0 = 1;
    light.SetDiffuseColor(0xFFFFFF);
    light.SetAmbientColor(0);
    light.SetLightOn(true);
    TWDirectX dx(&form, sdl);
    dx.DisableDirect3D = false;
    dx.UseZBuffer = true;
    dx.OutputHidden = true;
    dx.LogFolder = folder.Path().string();
    dx.LogType = TdxLogging::dxlogError;
    dx.Loaded();
    dx.StartAll();
    ASSERT_TRUE(dx.D3DDevice());
    {
        Direct_X_Texture_Uploader uploader(dx);
        TTexture_List textures(uploader);
        textures.Log = nullptr;
        TDisplay_Object display(dx, &form, &textures);
        display.App_InitDeviceObjects();

        Clear_Bitmap_Effects();
        const int puff_slot = textures.Find_Or_Load_Texture(puff_bitmap, 1, 1);
        ASSERT_TRUE(textures.Get_Slot_Texture(puff_slot));
        const std::uint16_t puff =
            testing::Add_Test_Effect(6, "Smoke Standard", "Puff", 1, 4, 4, static_cast<std::uint16_t>(puff_slot));

        testing::TScene_World w;
        w.Files["Red.x"] = Coloured_Square("0.8;0.0;0.0;1.0");
        w.Files["Blue.x"] = Coloured_Square("0.0;0.0;0.8;1.0");
        TDisplay_Scene_Device device(display);
        w.Context.Device = &device;
        w.Add_Model(1, "Red.x", -6, 0);
        auto ship = std::make_unique<TShip>(&w.World.Context);
        ship->Set_Model("Blue.x", "", "", true);
        ship->Set_Position(0, 0, 0);
        w.Add(std::move(ship));
        auto smoke = std::make_unique<TSmoke>();
        smoke->Set_Smoke_Effect(puff);
        smoke->Set_Position(6, 0, 0);
        w.Add(std::move(smoke));
        TScene_List_View view(*w.World.List, w.Drawers, w.Context);
        display.Set_Space_Objects(&view);

        const D3DVECTOR eye{0, 0, -20}, at{0, 0, 0}, up{0, 1, 0};
        dx.SetProjectionTransform(1.0471976f, 1.0f, 1000.0f);
        platform::Render_Device& render = *dx.D3DDevice();
        TMaster_Render pass;
        for (int frame = 0; frame < 2; ++frame) {
            display.Build_View_Matrix(eye, at, up);
            dx.SetViewTransform(eye, at, up);
            dx.SetWorldTransform(IdentityMatrix);
            dx.ClearViewport(0);
            ASSERT_EQ(render.Begin_Scene(), D3D_OK);
            pass.Master_Render(display);
            ASSERT_EQ(render.End_Scene(), D3D_OK);
            ASSERT_TRUE(dx.Present());
        }
        // Three objects, no sorted parts: three entries.
        EXPECT_EQ(view.Count_Draw_Entries(), 3);
        const auto shown = render.Read_Back();
        // About 33 pixels a unit at this distance: the planet 6 units left
        // of the middle, the smoke 6 to the right, the ship in the middle.
        const std::uint32_t planet = shown->Pixel(512 - 200, 384);
        EXPECT_GT(Red(planet), 100) << std::hex << planet;
        EXPECT_LT(Green(planet) + Blue(planet), 40) << std::hex << planet;
        const std::uint32_t ship_pixel = shown->Pixel(512, 384);
        EXPECT_GT(Blue(ship_pixel), 100) << std::hex << ship_pixel;
        EXPECT_LT(Red(ship_pixel) + Green(ship_pixel), 40) << std::hex << ship_pixel;
        const std::uint32_t smoke_pixel = shown->Pixel(512 + 200, 384);
        EXPECT_GT(Green(smoke_pixel), 200) << std::hex << smoke_pixel;
        EXPECT_LT(Red(smoke_pixel) + Blue(smoke_pixel), 40) << std::hex << smoke_pixel;
        // Between them: the empty black of space.
        const std::uint32_t gap = shown->Pixel(512 - 100, 384);
        EXPECT_LT(Red(gap) + Green(gap) + Blue(gap), 10) << std::hex << gap;
        display.Set_Space_Objects(nullptr);
        Clear_Bitmap_Effects();
        textures.Clear_All();
    }
    dx.StopAll();
    Path_Settings = std::move(saved_paths);
    Machine_Options = std::move(saved_options);
}

}  // namespace
}  // namespace vantorex
