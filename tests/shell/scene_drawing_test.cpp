// The 3D pass on a real window: the backdrop from skybox pictures on disk,
// a lit mesh of two materials drawn by the master render pass through a
// space object, a model whose texture is missing left out, and picking the
// mesh's object under the mouse.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/direct3d_light.h"
#include "engine/direct_x.h"
#include "engine/texture_list.h"
#include "engine/xfile_component.h"
#include "foundation/d3d_math.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "scene_fixture.h"
#include "shell/display_mesh_renderer.h"
#include "shell/master_render.h"
#include "shell/scene_model.h"
#include "shell/screen_geometry.h"
#include "support/display_window.h"
#include "support/image_builders.h"
#include "support/test_device.h"

extern "C" const char* __lsan_default_suppressions() { return Vantorex_Driver_Leak_Suppressions(); }

namespace vantorex {
namespace {

bool Near(std::uint32_t pixel, int r, int g, int b, int tolerance) {
    return std::abs(int((pixel >> 16) & 255) - r) <= tolerance && std::abs(int((pixel >> 8) & 255) - g) <= tolerance &&
           std::abs(int(pixel & 255) - b) <= tolerance;
}

// A panel 4 x 2 facing -z: its left half in the first material, its right
// half in the second.
std::string Panel(const std::string& first_material, const std::string& second_material) {
    return "xof 0303txt 0032\n"
           "Mesh Panel {\n 8;\n"
           " -2.0;-1.0;0.0;, -2.0;1.0;0.0;, 0.0;1.0;0.0;, 0.0;-1.0;0.0;,\n"
           " 0.0;-1.0;0.0;, 0.0;1.0;0.0;, 2.0;1.0;0.0;, 2.0;-1.0;0.0;;\n"
           " 2;\n 4;0,1,2,3;,\n 4;4,5,6,7;;\n"
           " MeshMaterialList {\n  2;\n  2;\n  0,\n  1;\n" +
           first_material + second_material + " }\n}\n";
}

std::string Material(const std::string& rgba, const std::string& texture = "") {
    std::string text = "  Material {\n   " + rgba + ";;\n   0.0;\n   0.0;0.0;0.0;;\n   0.0;0.0;0.0;;\n";
    if (!texture.empty()) text += "   TextureFilename {\n    \"" + texture + "\";\n   }\n";
    return text + "  }\n";
}

std::vector<std::uint8_t> Uniform_Bmp(std::uint32_t rgb) {
    return test::Make_Bmp_24(16, 16, [rgb](int, int) { return rgb; });
}

TEST(Scene_Drawing, LitMeshOverTheSkyboxAndPickingIt) {
    platform::Sdl_Platform sdl(true);
    std::string reason;
    if (!test::Has_Display(sdl, reason)) GTEST_SKIP() << reason;
    test::Temp_Folder folder;
    test::Scoped_Game_Settings settings(folder.Path() / "content", folder.Path() / "user");
    Machine_Options->Background_Detail_Level_High = false;

    // Six faces in six colours; the camera looks along +z at face 6 (Bottom).
    const std::pair<const char*, std::uint32_t> faces[] = {{"L.bmp", 0xFF0000}, {"R.bmp", 0x00FF00},
                                                           {"F.bmp", 0x0000FF}, {"B.bmp", 0xFFFF00},
                                                           {"T.bmp", 0x00FFFF}, {"D.bmp", 0xFF00FF}};
    for (const auto& [name, rgb] : faces) folder.Write(std::string("content/Images/Stellar/") + name, Uniform_Bmp(rgb));
    const auto write_text = [&folder](const std::string& name, const std::string& text) {
        return folder.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    const std::string panel = write_text("Panel.x", Panel(Material("0.6;0.0;0.0;1.0"), Material("0.0;0.6;0.0;1.0")));
    const std::string bare =
        write_text("Bare.x", Panel(Material("0.6;0.6;0.6;1.0", "nothere.bmp"), Material("0.6;0.6;0.6;1.0")));

    // The light far away: every vertex sees it head on.
    test::Test_Device device_setup(sdl, folder.Path(), {-600, -600, -100000});
    TComponent& form = device_setup.Form;
    TWDirectX& dx = device_setup.DX;
    TWDirect3DxFile panel_mesh(&form), bare_mesh(&form);
    panel_mesh.SetXFile(panel);
    bare_mesh.SetXFile(bare);
    device_setup.Start();
    ASSERT_EQ(dx.Stage(), 22);
    ASSERT_TRUE(panel_mesh.Active());
    ASSERT_TRUE(bare_mesh.Active());  // the mesh loads; its texture does not

    Direct_X_Texture_Uploader uploader(dx);
    TTexture_List textures(uploader);
    textures.Log = nullptr;
    {
        TDisplay_Object display(dx, &form, &textures);
        display.App_InitDeviceObjects();
        dx.SetWorldTransform(IdentityMatrix);
        dx.SetProjectionTransform(1.0471976f, 1.0f, 1000.0f);
        display.Build_Backdrop("L.bmp", "R.bmp", "F.bmp", "B.bmp", "T.bmp", "D.bmp");
        display.Build_Star_Field();       // over the map, far from this camera
        display.Build_Background_Stars();  // no picture: left out

        // The panel's object in the middle of the view, the bare one to its left.
        TDisplay_Mesh_Renderer renderer(display);
        TScene_Model panel_model(panel_mesh), bare_model(bare_mesh);
        std::vector<std::string> notes;
        const auto saved_log = TScene_Model::Log;
        TScene_Model::Log = [&notes](const std::string& line) { notes.push_back(line); };
        TScene_Model::Forget_Reported_Models();
        panel_model.World.m[3][0] = panel_model.World.m[3][1] = -600;
        bare_model.World.m[3][0] = -605;
        bare_model.World.m[3][1] = -600;
        test::Test_Object panel_object, bare_object;
        panel_object.Id = 21;
        panel_object.Where = {-600, -600, 0};
        panel_object.Size = 2;
        panel_object.Camera_Distance = 10;
        panel_object.On_Draw = [&] { panel_model.Draw(display, renderer); };
        bare_object.Id = 22;
        bare_object.Where = {-605, -600, 0};
        bare_object.Size = 2;
        bare_object.Camera_Distance = 11;
        bare_object.On_Draw = [&] { bare_model.Draw(display, renderer); };
        test::Test_List list;
        list.Objects = {&panel_object, &bare_object};
        display.Set_Space_Objects(&list);

        const D3DVECTOR eye{-600, -600, -10}, at{-600, -600, 0}, up{0, 1, 0};
        TMaster_Render pass;
        platform::Render_Device& device = *dx.D3DDevice();
        for (int frame = 0; frame < 2; ++frame) {
            display.Build_View_Matrix(eye, at, up);
            dx.SetViewTransform(eye, at, up);
            dx.ClearViewport(0);
            ASSERT_EQ(device.Begin_Scene(), D3D_OK);
            display.Draw_Scene();
            pass.Master_Render(display);
            ASSERT_EQ(device.End_Scene(), D3D_OK);
            ASSERT_TRUE(dx.Present());
        }
        const auto shown = device.Read_Back();
        // The skybox's Bottom face fills the background, unlit and unfiltered.
        EXPECT_TRUE(Near(shown->Pixel(40, 40), 255, 0, 255, 0)) << std::hex << shown->Pixel(40, 40);
        EXPECT_TRUE(Near(shown->Pixel(1000, 700), 255, 0, 255, 0));
        // The panel, lit head on: 0.6 of the light (255/256 of white) plus
        // 0.6 of the 5 % ambient, in each material's colour.
        const int lit = static_cast<int>(std::lround(0.6 * 255 * 255 / 256 + 0.6 * 13));
        EXPECT_TRUE(Near(shown->Pixel(445, 384), lit, 0, 0, 4)) << std::hex << shown->Pixel(445, 384);
        EXPECT_TRUE(Near(shown->Pixel(580, 384), 0, lit, 0, 4)) << std::hex << shown->Pixel(580, 384);
        EXPECT_TRUE(Near(shown->Pixel(512, 500), 255, 0, 255, 0));  // below the panel
        // The model with the missing texture is not drawn at all, and said so once.
        EXPECT_TRUE(Near(shown->Pixel(512 - 5 * 66, 384), 255, 0, 255, 0)) << std::hex << shown->Pixel(182, 384);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find("nothere.bmp"), std::string::npos);
        EXPECT_FALSE(bare_model.Drawable());
        EXPECT_TRUE(panel_model.Drawable());

        // Picking under the mouse finds the panel's object, nothing over the sky.
        Set_Mouse_Pos(512, 384);
        EXPECT_EQ(display.Pick_Object_Under_Mouse(0), 21);
        Set_Mouse_Pos(40, 40);
        EXPECT_EQ(display.Pick_Object_Under_Mouse(0), 0);
        TRect rect;
        ASSERT_TRUE(display.Get_Object_Screen_Rect(21, rect));
        EXPECT_NEAR(rect.left, 512 - 133, 1);
        EXPECT_NEAR(rect.right, 512 + 133, 1);
        TScene_Model::Log = saved_log;
    }
    textures.Clear_All();
}

}  // namespace
}  // namespace vantorex
