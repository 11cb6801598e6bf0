// A star system drawn on a real window through the scene's views and the
// master render pass: a planet and a ship from their shared models and a puff
// of smoke from its effect bitmap, each where it should be, in its colour;
// then one object of every drawn kind, shown with the sample campaign's
// models, pictures and bitmap effects.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

// Before the simulation's test helpers, whose namespace shadows GoogleTest's.
#include "support/display_window.h"
#include "support/image_builders.h"
#include "support/temp_folder.h"
#include "support/test_device.h"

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
#include "campaign/campaign.h"
#include "database/bitmap_effect.h"
#include "scene/scene_preset_port.h"
#include "scene/scene_texture_port.h"
#include "scene/system_graphics_loader.h"
#include "space/asteroid.h"
#include "space/beam.h"
#include "space/cargo_pod.h"
#include "space/ember.h"
#include "space/explosion.h"
#include "space/mine.h"
#include "space/nebulae.h"
#include "space/planet.h"
#include "space/ring_explosion.h"
#include "space/shield_hit.h"
#include "space/ship.h"
#include "space/ship_component.h"
#include "space/ship_component_list.h"
#include "space/smoke.h"
#include "space/star.h"
#include "space/state_hash.h"
#include "space/support/test_object.h"
#include "space/warp_point.h"
#include "space/weapon_launch.h"

// LeakSanitizer calls this hook at start-up for its suppression list, and it takes that list from
// Vantorex_Driver_Leak_Suppressions.
extern "C" const char* __lsan_default_suppressions() { return Vantorex_Driver_Leak_Suppressions(); }

namespace vantorex {
namespace {

// Pixels are read as 0x..RRGGBB: for 0x00FF8000, Red gives 255, Green 128 and Blue 0.
int Red(std::uint32_t p) { return int((p >> 16) & 255); }
int Green(std::uint32_t p) { return int((p >> 8) & 255); }
int Blue(std::uint32_t p) { return int(p & 255); }

// A 2 x 2 square facing -z in one untextured colour.
std::string Coloured_Square(const std::string& rgba) {
    // The rgba text goes straight into the one Material, so each square shows a flat colour with
    // no texture, and one face of four indices covers the square.
    return "xof 0303txt 0032\n"
           "Mesh Square { 4; -1;-1;0;, -1;1;0;, 1;1;0;, 1;-1;0;;\n"
           " 1; 4; 0,1,2,3;;\n"
           " MeshMaterialList { 1; 1; 0;\n"
           "  Material { " + rgba + ";; 0; 0;0;0;; 0;0;0;; } }\n"
           "}\n";
}

// Three objects go through the real display path, a model drawn by the test kind, a ship and a
// smoke puff, and then single pixels of the read-back frame are checked.
TEST(Scene_Pixels, EachObjectWhereItShouldBeInItsColour) {
    platform::Sdl_Platform sdl(true);
    std::string reason;
    // Without a display the test is skipped, not failed.
    if (!test::Has_Display(sdl, reason)) GTEST_SKIP() << reason;
    test::Temp_Folder folder;
    test::Scoped_Game_Settings settings(folder.Path() / "content", folder.Path() / "user");
    // A 16 x 16 bitmap that is all 0x00FF00, so every smoke pixel should read as pure green.
    const std::string puff_bitmap =
        folder.Write("Puff.bmp", test::Make_Bmp_24(16, 16, [](int, int) { return 0x00FF00u; }));

    test::Test_Device device_setup(sdl, folder.Path());
    TComponent& form = device_setup.Form;
    TWDirectX& dx = device_setup.DX;
    ASSERT_TRUE(device_setup.Start());
    {
        Direct_X_Texture_Uploader uploader(dx);
        TTexture_List textures(uploader);
        textures.Log = nullptr;
        TDisplay_Object display(dx, &form, &textures);
        display.App_InitDeviceObjects();

        // The bitmap effect table is global, so it is emptied before the test effect is added and
        // again at the end, leaving no effect behind for other tests.
        Clear_Bitmap_Effects();
        const int puff_slot = textures.Find_Or_Load_Texture(puff_bitmap, 1, 1);
        ASSERT_TRUE(textures.Get_Slot_Texture(puff_slot));
        const std::uint16_t puff =
            testing::Add_Test_Effect(6, "Smoke Standard", "Puff", 1, 4, 4, static_cast<std::uint16_t>(puff_slot));

        testing::TScene_World w;
        w.Files["Red.x"] = Coloured_Square("0.8;0.0;0.0;1.0");
        w.Files["Blue.x"] = Coloured_Square("0.0;0.0;0.8;1.0");
        // The fixture's recording device is replaced in the drawing context, so draws go to the
        // window and w.Device records nothing.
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
        // Field of view pi / 3 (60 degrees), near plane 1, far plane 1000.
        dx.SetProjectionTransform(1.0471976f, 1.0f, 1000.0f);
        platform::Render_Device& render = *dx.D3DDevice();
        TMaster_Render pass;
        // The view, the world transform and the clear are set again before each frame, so both
        // frames start from the same device state; the read-back after the loop sees the second.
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
        // A red of 0.8 should give well over 100 out of 255, with almost nothing in the other two
        // channels.
        EXPECT_GT(Red(planet), 100) << std::hex << planet;
        EXPECT_LT(Green(planet) + Blue(planet), 40) << std::hex << planet;
        const std::uint32_t ship_pixel = shown->Pixel(512, 384);
        EXPECT_GT(Blue(ship_pixel), 100) << std::hex << ship_pixel;
        EXPECT_LT(Red(ship_pixel) + Green(ship_pixel), 40) << std::hex << ship_pixel;
        const std::uint32_t smoke_pixel = shown->Pixel(512 + 200, 384);
        // The puff bitmap is pure green, so the threshold is higher here than for the lit models.
        EXPECT_GT(Green(smoke_pixel), 200) << std::hex << smoke_pixel;
        EXPECT_LT(Red(smoke_pixel) + Blue(smoke_pixel), 40) << std::hex << smoke_pixel;
        // Between them: the empty black of space.
        const std::uint32_t gap = shown->Pixel(512 - 100, 384);
        EXPECT_LT(Red(gap) + Green(gap) + Blue(gap), 10) << std::hex << gap;
        // The view is a local in this block and is destroyed before display, so the display is
        // detached from it first.
        display.Set_Space_Objects(nullptr);
        Clear_Bitmap_Effects();
        textures.Clear_All();
    }
}

// ---- One of every drawn kind, from the sample campaign

const std::filesystem::path kSample = std::filesystem::path(VANTOREX_SOURCE_DIR) / "content";
const std::filesystem::path kSample_Campaign = kSample / "Campaigns" / "VeyraReach";

// The sample campaign's reader, used by both the mesh port and the campaign: it returns false when
// the file cannot be opened and otherwise reads the whole file as binary into bytes.
bool Read_Sample_Model(const std::string& name, std::string& bytes) {
    std::ifstream in(kSample_Campaign / "xfiles" / name, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return true;
}

// One object of each drawn kind is laid out in rows at world z 0 and drawn through the master
// pass, and each is then found in the read-back by projecting its world position to a pixel.
TEST(Scene_Pixels, OneObjectOfEveryDrawnKindFromTheSampleContent) {
    platform::Sdl_Platform sdl(true);
    std::string reason;
    if (!test::Has_Display(sdl, reason)) GTEST_SKIP() << reason;
    test::Temp_Folder folder;
    test::Scoped_Game_Settings settings;
    // Without path settings every name is used as given: the sample's own paths.
    ASSERT_TRUE(Load_Bitmap_Effects((kSample_Campaign / "BitmapEffects.txt").string()));

    test::Test_Device device_setup(sdl, folder.Path());
    TComponent& form = device_setup.Form;
    TWDirectX& dx = device_setup.DX;
    ASSERT_TRUE(device_setup.Start());
    {
        Direct_X_Texture_Uploader uploader(dx);
        TTexture_List textures(uploader);
        textures.Log = nullptr;
        TDisplay_Object display(dx, &form, &textures);
        display.App_InitDeviceObjects();

        // The world: the sample's models shared by the simulation and the
        // drawing, its presets, its pictures through the texture port.
        std::vector<std::string> log;
        // The mesh port and the campaign read models through the same reader from the sample's
        // xfiles folder, and their failures go into the shared log that is checked at the end.
        TScene_Mesh_Port meshes(Read_Sample_Model);
        meshes.Log = [&](const std::string& line) { log.push_back(line); };
        TCampaign campaign(Read_Sample_Model);
        // The mine and the cargo pod take their models from presets, so both presets must be in
        // the campaign before those objects are created.
        for (const auto& [preset, file] : {std::pair{"Mine 1", "Mine.x"}, std::pair{"Cargo", "Cargo.x"}}) {
            TClass_XFile mesh_class;
            mesh_class.Name = preset;
            mesh_class.XFile = file;
            mesh_class.Starting_Scale_X = mesh_class.Starting_Scale_Y = mesh_class.Starting_Scale_Z = 1;
            ASSERT_TRUE(campaign.Presets.Add_Preset(mesh_class));
        }
        TScene_Preset_Port presets;
        presets.Set_Campaign(&campaign);
        TScene_Texture_Port pictures(&textures);
        pictures.Log = [&](const std::string& line) { log.push_back(line); };
        TShip_Component_List registry;
        testing::TScene_World w;
        // The fixture's own mesh port and files are left unused: the simulation context now points
        // at the sample's meshes, presets, pictures and component registry.
        w.World.Context.Meshes = &meshes;
        w.World.Context.Presets = &presets;
        w.World.Context.Textures = &pictures;
        w.World.Context.Components = &registry;
        TDisplay_Scene_Device device(display);
        w.Context.Device = &device;
        w.Context.Meshes = &meshes;
        w.Context.Campaign = &campaign;
        w.Context.Log = [&](const std::string& line) { log.push_back(line); };
        TSpace_Object_List& list = *w.World.List;
        const TSimulation_Context* context = &w.World.Context;
        // sorted_parts counts draw entries beyond one per object (the star's glow, each cloud,
        // each warp sprite, each lit light), for the entry count checked later.
        int sorted_parts = 0;
        // The reference is taken before the unique_ptr is moved into the list, and it stays valid
        // because the list then owns the same object; a position of (0, 0) is left as the object
        // set it.
        const auto add = [&](auto object, double x, double y, int parts = 0) -> auto& {
            auto& added = *object;
            if (x != 0 || y != 0) added.Set_Position(x, y, 0);
            list.Add_Object(std::move(object));
            sorted_parts += parts;
            return added;
        };
        const auto stellar = [](const char* name) { return (kSample / "Images" / "Stellar" / name).string(); };

        // Top row: the scenery.
        auto planet = std::make_unique<TPlanet>(context);
        planet->Set_Model("Planet.x", "planet_terran.bmp", "", true);
        add(std::move(planet), -28, 20);
        auto rock = std::make_unique<TAsteroid>(context);
        rock->Set_Model("Asteroid.x", "", "", true);
        add(std::move(rock), -14, 20);
        auto star = std::make_unique<TStar>(context);
        star->Set_Colours(RGBA_MAKE(255, 140, 0, 0), 0);
        star->Set_Model("Planet.x", "star_yellow.bmp", "", true);
        // The star adds one extra entry for its glow.
        TStar& the_star = add(std::move(star), 0, 20, 1);
        auto nebula = std::make_unique<TNebulae>(context);
        nebula->Set_Nebula_Texture(stellar("nebula_green.bmp"), true);
        nebula->Set_Cloud_Size(3);
        nebula->Set_Cloud_Orbit(1.5, 0.5, 0.2, 0.002);
        nebula->Set_Cloud_Count(4);
        // Four clouds, four extra entries; each cloud's scale is set to 1.0 after the object is
        // added.
        TNebulae& the_nebula = add(std::move(nebula), 14, 20, 4);
        for (TNebula_Cloud& cloud : the_nebula.Clouds()) cloud.Scale = 1.0;
        auto warp = std::make_unique<TWarp_Point>(context);
        warp->Set_Warp_Cloud_Texture(stellar("warp_cloud.bmp"), true);
        warp->Set_Center_Texture(stellar("warp_center.bmp"), true);
        add(std::move(warp), 28, 20, kWarp_Sprite_Count);

        // Middle row: a ship and the weapons in flight, fired at a mark far
        // off to the right.
        auto ship = std::make_unique<TShip>(context);
        ship->Set_Model("Fighter.x", "", "", true);
        add(std::move(ship), -28, 7);
        // The mark is the target for the shots, far off to the right at x 400 and well inside the
        // 1000 range given to each weapon.
        auto& mark = add(std::make_unique<testing::TTest_Object>(static_cast<std::uint8_t>(1), context), 400, 7);
        const auto fire = [&](std::uint8_t weapon_type, const char* effect, double x, double y) -> TSpace_Object& {
            auto& shooter = add(std::make_unique<testing::TTest_Object>(static_cast<std::uint8_t>(1), context), x, y);
            TShip_Component weapon;
            weapon.Name = effect;
            weapon.Weapon_Type = weapon_type;
            weapon.Maximum_Range = 1000;
            weapon.Display_Effect_Name = effect;
            weapon.Beam_Colour = RGBA_MAKE(255, 255, 255, 0);
            TWeapon_Shot shot;
            shot.Shooter_ID = shooter.Get_ID();
            shot.Target_ID = mark.Get_ID();
            shot.Component_ID = registry.Add_Component(weapon);
            shot.Launch_Point = shooter.Position();
            const std::uint16_t id = Launch_Weapon_Object(list, shot);
            EXPECT_NE(id, 0) << effect;
            return *list.Find_By_ID(id);
        };
        // Shooters of kind 1 without a model draw nothing themselves.
        fire(4, "Pulse Bolt Red", -14, 7);
        fire(1, "Dart Torpedo", 0, 7);
        fire(2, "Seeker Missile", 14, 7);
        D3DVECTOR beam_middle{};
        // The beam gets its own target at x 34, close by, so it stays on screen.
        auto& beam_target = add(std::make_unique<testing::TTest_Object>(static_cast<std::uint8_t>(1), context), 34, 7);
        {
            auto& shooter = add(std::make_unique<testing::TTest_Object>(static_cast<std::uint8_t>(1), context), 22, 7);
            TShip_Component weapon;
            weapon.Name = "Lance";
            weapon.Weapon_Type = 3;
            weapon.Maximum_Range = 1000;
            weapon.Display_Effect_Name = "Lance Beam White";
            weapon.Beam_Colour = RGBA_MAKE(255, 255, 255, 0);
            // The fields go in the order shooter, target, component and launch point, as in the
            // named assignments of fire above.
            TWeapon_Shot shot{shooter.Get_ID(), beam_target.Get_ID(), registry.Add_Component(weapon), shooter.Position()};
            // The reference dynamic_cast throws std::bad_cast if the launched object is not a
            // TBeam.
            auto& beam = dynamic_cast<TBeam&>(*list.Find_By_ID(Launch_Weapon_Object(list, shot)));
            // A few steps: the beam reaches out from its mount.
            for (int step = 0; step < 4; ++step) {
                list.Rebuild_Grid();
                beam.Update(20);
            }
            // The beam must still be live and still tied to its shooter after the updates, or it
            // would not be drawn as a beam.
            ASSERT_FALSE(beam.Finished());
            ASSERT_TRUE(beam.Shooter_Present());
            // A stand-in shooter has no model to place its mount: the beam
            // starts at the origin and runs to its target.
            beam_middle = beam.Midpoint();
        }

        // Bottom rows: pods with their lights lit, a flash on a ship's
        // shield, and the four effect objects.
        const auto lit = [](TTumbling_Pod& pod, std::int32_t& steps) {
            pod.Add_Blinking_Light(0, 0, -1.2);
            for (steps = 0; steps < 500 && !pod.Light_On(); ++steps) pod.Update(20);
            return pod.Light_On();
        };
        std::int32_t steps = 0;
        auto laid = std::make_unique<TMine>(context);
        laid->Set_Mine(0, 0);  // its preset model is chosen before it joins the system
        auto& mine = add(std::move(laid), -28, -6, 1);
        // All three tumble rates are zeroed so the pod keeps its orientation through the updates
        // in lit.
        mine.Set_Tumble_Rate(0, 0), mine.Set_Tumble_Rate(1, 0), mine.Set_Tumble_Rate(2, 0);
        ASSERT_TRUE(lit(mine, steps));
        // Each pod adds one extra entry for its lit light.
        auto& cargo = add(std::make_unique<TCargo>(context), -14, -6, 1);
        cargo.Set_Cargo(0, 2);
        cargo.Set_Tumble_Rate(0, 0), cargo.Set_Tumble_Rate(1, 0), cargo.Set_Tumble_Rate(2, 0);
        ASSERT_TRUE(lit(cargo, steps));
        auto shielded = std::make_unique<TShip>(context);  // no model: only its flash shows
        shielded->Set_Radius(3);
        auto& bare_ship = add(std::move(shielded), 0, -6);
        // The flash is added at (0, 0) without a position of its own; its point (0, -6, -20) is on
        // the camera side of the bare ship at (0, -6), which has radius 3.
        auto& flash = add(std::make_unique<TShield_Hit>(context), 0, 0);
        flash.Set_Shield_Hit(0, bare_ship.Get_ID(), D3DVECTOR{0, -6, -20}, RGBA_MAKE(255, 0, 0, 0), false, false);
        auto& blast = add(std::make_unique<TExplosion>(context), 14, -6);
        blast.Set_Explosion("Weapon Explosion");
        auto& ring = add(std::make_unique<TRing_Explosion>(context), 28, -6);
        ring.Set_Ring("Ring Red", RGBA_MAKE(255, 0, 0, 0), 2, 1);
        auto& smoke = add(std::make_unique<TSmoke>(), -28, -19);
        smoke.Set_Smoke_Effect(Find_Bitmap_Effect_Specific(6, "Smoke Standard", "Smoke 1"));
        auto& ember = add(std::make_unique<TEmber>(context), -14, -19);
        ember.Set_Effect(Find_Bitmap_Effect_Specific(9, "Spark Standard", "Spark 1"));
        ember.Set_Colour(RGBA_MAKE(0, 255, 0, 0));

        // The system's graphics, loaded as the display loads them.
        TSystem_Graphics_Sources sources;
        sources.Textures = &textures;
        sources.Campaign = &campaign;
        sources.Objects = &list;
        sources.Context = &w.Context;
        sources.File_Exists = [](const std::string& path) { return std::filesystem::is_regular_file(path); };
        // Both folders are given with a trailing separator.
        sources.Campaign_Images_Folder = (kSample_Campaign / "images").string() + "/";
        sources.Images_Folder = (kSample / "Images" / "Stellar").string() + "/";
        sources.Effect_Image_Path = [](const std::string& name) {
            return (kSample / "Images" / "Effects" / name).string();
        };
        TSystem_Graphics_Loader loader(sources);
        loader.Load_XFile_Texture_Graphics();
        loader.Load_Bitmap_Effect_Graphics();

        TScene_List_View view(list, w.Drawers, w.Context);
        display.Set_Space_Objects(&view);
        // Every object (the beam's sparks among them), the star's glow, each
        // cloud, each warp sprite and each lit light.
        EXPECT_EQ(view.Count_Draw_Entries(), list.Count() + sorted_parts);

        const D3DVECTOR eye{0, 0, -50}, at{0, 0, 0}, up{0, 1, 0};
        dx.SetProjectionTransform(1.0471976f, 1.0f, 1000.0f);
        platform::Render_Device& render = *dx.D3DDevice();
        TMaster_Render pass;
        // The state hash of the simulation is taken before drawing and compared after both frames.
        const std::uint64_t before = Space_State_Hash(list);
        for (int frame = 0; frame < 2; ++frame) {
            display.Build_View_Matrix(eye, at, up);
            dx.SetViewTransform(eye, at, up);
            dx.SetWorldTransform(IdentityMatrix);
            dx.ClearViewport(0);
            ASSERT_EQ(render.Begin_Scene(), D3D_OK);
            // Each frame is prepared for the whole list before the master pass draws it.
            view.Prepare_Frame_All();
            pass.Master_Render(display);
            ASSERT_EQ(render.End_Scene(), D3D_OK);
            ASSERT_TRUE(dx.Present());
        }
        EXPECT_EQ(Space_State_Hash(list), before);  // drawing changed nothing
        const auto shown = render.Read_Back();
        D3DMATRIX view_matrix, projection;
        render.Get_Transform(D3DTRANSFORMSTATE_VIEW, view_matrix);
        render.Get_Transform(D3DTRANSFORMSTATE_PROJECTION, projection);
        // Clip coordinates come from the view and projection read back from the device; x/w and
        // y/w run from -1 to 1 and are mapped to pixels, with y flipped because rows count
        // downward. For example, x/w = 0 gives Width()/2, and x/w = 1 gives Width(), which is
        // clamped to Width()-1.
        const auto pixel = [&](double x, double y) {
            const D3DVECTOR p{static_cast<float>(x), static_cast<float>(y), 0};
            D3DMATRIX all;
            MatrixMultiply(projection, view_matrix, all);
            const auto& m = all.m;
            const double cx = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
            const double cy = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
            const double cw = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
            const int sx = static_cast<int>((cx / cw + 1) / 2 * shown->Width());
            const int sy = static_cast<int>((1 - cy / cw) / 2 * shown->Height());
            return shown->Pixel(std::clamp(sx, 0, shown->Width() - 1), std::clamp(sy, 0, shown->Height() - 1));
        };
        // Something shows within half a unit of the point (a fighter seen
        // edge on has little at its very centre).
        const auto lit_up = [&](double x, double y) {
            for (double dx = -0.5; dx <= 0.5; dx += 0.125)
                for (double dy = -0.5; dy <= 0.5; dy += 0.125)
                    if (const std::uint32_t p = pixel(x + dx, y + dy); Red(p) + Green(p) + Blue(p) > 20) return true;
            return false;
        };
        const struct {
            const char* what;
            double x, y;
        } drawn[] = {
            {"planet", -28, 20},  {"asteroid", -14, 20}, {"star", 0, 20},    {"nebula", 14, 20},
            {"warp point", 28, 20}, {"ship", -28, 7},    {"bolt", -14, 7},   {"torpedo", 0, 7},
            {"directed torpedo", 14, 7}, {"beam", beam_middle.x, beam_middle.y}, {"mine", -28, -6}, {"cargo pod", -14, -6},
            {"shield flash", 0, -6}, {"explosion", 14, -6}, {"ring", 28, -6}, {"smoke", -28, -19},
            {"ember", -14, -19},
        };
        // Each failure names the kind and the pixel found at its exact point.
        for (const auto& d : drawn) EXPECT_TRUE(lit_up(d.x, d.y)) << d.what << std::hex << " " << pixel(d.x, d.y);
        // The tinted ones in their colour: the flash and the ring red, the
        // ember green, the star's glow orange, the nebula green.
        const std::uint32_t flash_pixel = pixel(0, -6);
        // For red, the red channel must be more than twice green and blue together; the ember
        // below uses the same test for green.
        EXPECT_GT(Red(flash_pixel), 2 * (Green(flash_pixel) + Blue(flash_pixel))) << std::hex << flash_pixel;
        const std::uint32_t ring_pixel = pixel(28, -6);
        EXPECT_GT(Red(ring_pixel), 2 * (Green(ring_pixel) + Blue(ring_pixel))) << std::hex << ring_pixel;
        const std::uint32_t ember_pixel = pixel(-14, -19);
        EXPECT_GT(Green(ember_pixel), 2 * (Red(ember_pixel) + Blue(ember_pixel))) << std::hex << ember_pixel;
        // Two units right of the star's centre, orange shows as red above green above blue.
        const std::uint32_t glow_pixel = pixel(the_star.Position().x + 2, 20);
        EXPECT_GT(Red(glow_pixel), Green(glow_pixel)) << std::hex << glow_pixel;
        EXPECT_GT(Green(glow_pixel), Blue(glow_pixel)) << std::hex << glow_pixel;
        const std::uint32_t cloud_pixel = pixel(14, 20);
        EXPECT_GT(Green(cloud_pixel), Red(cloud_pixel) + Blue(cloud_pixel)) << std::hex << cloud_pixel;
        // The warp point's vortex is blue round its white heart.
        const std::uint32_t warp_pixel = pixel(28 + 3.5, 20);
        EXPECT_GT(Blue(warp_pixel), Red(warp_pixel)) << std::hex << warp_pixel;
        // Nothing where nothing is.
        for (const auto& [x, y] : {std::pair{7.0, -19.0}, std::pair{21.0, -19.0}, std::pair{-21.0, 13.5}}) {
            const std::uint32_t gap = pixel(x, y);
            EXPECT_LT(Red(gap) + Green(gap) + Blue(gap), 10) << x << ", " << y << std::hex << " " << gap;
        }
        // Every picture and model of the sample loaded (the bare ship has no
        // model to load).
        for (const std::string& line : log)
            EXPECT_TRUE(line.find(".bmp") == std::string::npos && line.find(".x") == std::string::npos) << line;

        // The view is destroyed at the end of the block, before the display, so the display is
        // detached from it first.
        display.Set_Space_Objects(nullptr);
        textures.Clear_All();
    }
    // The effects were loaded before the block, so they are cleared after it.
    Clear_Bitmap_Effects();
}

}  // namespace
}  // namespace vantorex
