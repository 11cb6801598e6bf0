// A busy battle frame from the sample content: ships with glowing engines,
// bolts, torpedoes, beams, explosions, smoke and rings crowded over each
// other, with a star, a nebula and a warp point. Drawn once with every draw
// sent alone and once with the device holding runs of draws together, the
// two pictures agree to within rounding, and the held-back frame needs
// fewer draws; the meshes draw from vertex buffers kept for them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

// Before the simulation's test helpers, whose namespace shadows GoogleTest's.
#include "support/display_window.h"
#include "support/temp_folder.h"
#include "support/test_device.h"

#include "database/bitmap_effect.h"
#include "engine/direct_x.h"
#include "engine/texture_list.h"
#include "foundation/d3d_math.h"
#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "platform/gl_device.h"
#include "scene/display_scene_device.h"
#include "scene/object_drawer.h"
#include "scene/scene_context.h"
#include "scene/scene_mesh_port.h"
#include "scene/scene_object_view.h"
#include "scene/scene_texture_port.h"
#include "scene/system_graphics_loader.h"
#include "shell/display_object.h"
#include "shell/master_render.h"
#include "space/explosion.h"
#include "space/nebulae.h"
#include "space/ring_explosion.h"
#include "space/ship.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/smoke.h"
#include "space/space_object_list.h"
#include "space/star.h"
#include "space/warp_point.h"
#include "space/weapon_launch.h"

namespace vantorex {
namespace {

const std::filesystem::path kContent = std::filesystem::path(VANTOREX_SOURCE_DIR) / "content";
const std::filesystem::path kCampaign_Folder = kContent / "Campaigns" / "VeyraReach";

bool Read_Model(const std::string& name, std::string& bytes) {
    std::ifstream in(kCampaign_Folder / "xfiles" / name, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return true;
}

constexpr int kColumns = 8;
constexpr float kSpacing = 10.0f;
constexpr int kShips = kColumns * kColumns;

TEST(Busy_Frame_Pixels, HoldingDrawsTogetherKeepsThePicture) {
    platform::Sdl_Platform sdl(true);
    std::string reason;
    if (!test::Has_Display(sdl, reason)) GTEST_SKIP() << reason;
    test::Temp_Folder folder;
    test::Scoped_Game_Settings settings;
    Clear_Bitmap_Effects();
    ASSERT_TRUE(Load_Bitmap_Effects((kCampaign_Folder / "BitmapEffects.txt").string()));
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

        Game_Random random{11};
        TGame_Options options;
        TScene_Mesh_Port meshes{Read_Model};
        meshes.Log = nullptr;
        TScene_Texture_Port pictures{&textures};
        pictures.Log = nullptr;
        TShip_Component_List registry;
        TSimulation_Context context;
        context.Random = &random;
        context.Options = &options;
        context.Meshes = &meshes;
        context.Textures = &pictures;
        context.Components = &registry;
        TSpace_Object_List list(context);

        const auto somewhere = [&] {
            const int most = static_cast<int>(kColumns * kSpacing * 10);
            return D3DVECTOR{Random_Range(random, 0, most) / 10.0f, Random_Range(random, 0, most) / 10.0f, 0};
        };
        std::vector<std::uint16_t> ships;
        const char* const models[] = {"Fighter.x", "Freighter.x", "Cruiser.x"};
        for (int i = 0; i < kShips; ++i) {
            auto ship = std::make_unique<TShip>(&context);
            ship->Set_Model(models[i % 3], "", "", true);
            ship->Set_Position(kSpacing * float(i % kColumns), kSpacing * float(i / kColumns), 0);
            ship->Add_Engine_Point({0, -2, 0}, {0, -0.5f, 0}, RGBA_MAKE(120, 160, 255, 0), 1.0);
            ship->Fields().Engine_Glow_Effect =
                Find_Bitmap_Effect_Specific(5, "Engine Glow Standard", "Engine Glow Standard");
            ship->Fields().Max_Speed = 2;
            ship->Set_Desired_Speed(2);
            const TShip& added = *ship;
            list.Add_Object(std::move(ship));
            ships.push_back(added.Get_ID());
        }
        const auto fire = [&](std::uint8_t type, const char* effect, int count, bool beam) {
            TShip_Component weapon;
            weapon.Name = effect;
            weapon.Weapon_Type = type;
            weapon.Maximum_Range = 5000;
            weapon.Damage_Point_Blank = 1;
            weapon.Display_Effect_Name = effect;
            weapon.Beam_Colour = RGBA_MAKE(120, 255, 120, 0);
            const std::uint16_t component = registry.Add_Component(weapon);
            for (int i = 0; i < count; ++i) {
                const auto from = static_cast<std::size_t>(Random_Range(random, 0, kShips - 1));
                const auto to = static_cast<std::size_t>(Random_Range(random, 0, kShips - 1));
                TWeapon_Shot shot;
                shot.Shooter_ID = ships[from];
                shot.Target_ID = ships[to == from ? (to + 1) % ships.size() : to];
                shot.Component_ID = component;
                shot.Launch_Point = beam ? list.Find_By_ID(ships[from])->Position() : somewhere();
                Launch_Weapon_Object(list, shot);
            }
        };
        fire(4, "Pulse Bolt Red", 300, false);
        fire(1, "Dart Torpedo", 80, false);
        fire(2, "Seeker Missile", 60, false);
        fire(3, "Cutter Beam Green", 15, true);
        for (int i = 0; i < 80; ++i) {
            auto blast = std::make_unique<TExplosion>(&context);
            blast->Set_Explosion(i % 2 ? "Weapon Explosion" : "Ship Explosion");
            const D3DVECTOR p = somewhere();
            blast->Set_Position(p.x, p.y, 0);
            list.Add_Object(std::move(blast));
        }
        for (int i = 0; i < 40; ++i) {
            auto smoke = std::make_unique<TSmoke>(&context);
            const D3DVECTOR p = somewhere();
            smoke->Set_Position(p.x, p.y, 0);
            list.Add_Object(std::move(smoke));
        }
        for (int i = 0; i < 8; ++i) {
            auto ring = std::make_unique<TRing_Explosion>(&context);
            ring->Set_Ring("Ring Orange", RGBA_MAKE(255, 160, 60, 0), 6, 2);
            const D3DVECTOR p = somewhere();
            ring->Set_Position(p.x, p.y, 0);
            list.Add_Object(std::move(ring));
        }
        auto star = std::make_unique<TStar>(&context);
        star->Set_Model("Planet.x", "star_yellow.bmp", "", true);
        star->Set_Position(20, 60, 30);
        list.Add_Object(std::move(star));
        auto nebula = std::make_unique<TNebulae>(&context);
        nebula->Set_Nebula_Texture((kContent / "Images" / "Stellar" / "nebula_red.bmp").string(), true);
        nebula->Set_Cloud_Size(12);
        nebula->Set_Cloud_Orbit(20, 5, 0.2, 0.002);
        nebula->Set_Cloud_Count(12);
        nebula->Set_Position(30, 30, 10);
        list.Add_Object(std::move(nebula));
        auto warp = std::make_unique<TWarp_Point>(&context);
        warp->Set_Warp_Cloud_Texture((kContent / "Images" / "Stellar" / "warp_cloud.bmp").string(), true);
        warp->Set_Center_Texture((kContent / "Images" / "Stellar" / "warp_center.bmp").string(), true);
        warp->Set_Position(60, 20, 0);
        list.Add_Object(std::move(warp));
        for (int step = 0; step < 4; ++step) {
            list.Rebuild_Grid();
            list.Update_All(20);
            list.Purge_Deleted();
        }

        TDisplay_Scene_Device device(display);
        TScene_Context scene;
        scene.Device = &device;
        scene.Meshes = &meshes;
        scene.Objects = &list;
        scene.Log = [](const std::string&) {};
        TDrawer_Registry drawers;
        Register_Standard_Drawers(drawers);
        TSystem_Graphics_Sources sources;
        sources.Textures = &textures;
        sources.Objects = &list;
        sources.Context = &scene;
        sources.File_Exists = [](const std::string& path) { return std::filesystem::is_regular_file(path); };
        sources.Campaign_Images_Folder = (kCampaign_Folder / "images").string() + "/";
        sources.Images_Folder = (kContent / "Images" / "Stellar").string() + "/";
        sources.Effect_Image_Path = [](const std::string& name) {
            return (kContent / "Images" / "Effects" / name).string();
        };
        TSystem_Graphics_Loader loader(sources);
        loader.Load_XFile_Texture_Graphics();
        loader.Load_Bitmap_Effect_Graphics();

        TScene_List_View view(list, drawers, scene);
        display.Set_Space_Objects(&view);
        dx.SetProjectionTransform(1.0471976f, 1.0f, 1000.0f);
        const float middle = kSpacing * kColumns / 2;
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
        // The ships' meshes draw from vertex buffers kept per mesh.
        EXPECT_GE(gl->Kept_Buffers(), 3u);
        EXPECT_LT(together * 3, alone * 2) << together << " draws held together against " << alone << " alone";

        gl->Set_Batching(true);
        display.Set_Space_Objects(nullptr);
        textures.Clear_All();
    }
    Clear_Bitmap_Effects();
}

}  // namespace
}  // namespace vantorex
