// A busy battle frame drawn by the scene: 400 ships of the sample campaign's
// models, thousands of bolts, torpedoes and directed torpedoes, a hundred
// beams, explosions, smoke and rings, with a star, a nebula and a warp point,
// all real simulation objects drawn through the scene's views and the master
// render pass; reported against an empty frame (clear, an empty scene,
// present) measured in the same run, with the frames per second of each.
// Part of the battle lies outside the view and is culled before it reaches
// the device. Runs on a hidden window; without a display it is skipped.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "database/bitmap_effect.h"
#include "device_frame.h"
#include "foundation/d3d_math.h"
#include "foundation/game_options.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "scene/object_drawer.h"
#include "scene/scene_context.h"
#include "scene/scene_mesh_port.h"
#include "scene/scene_object_view.h"
#include "scene/scene_texture_port.h"
#include "scene/display_scene_device.h"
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

namespace {

using namespace vantorex;

using bench::Seconds_Per_Call;

constexpr int kShips = 400;
constexpr int kBolts = 2000;
constexpr int kTorpedoes = 600;
constexpr int kDirected = 400;
constexpr int kBeams = 100;
constexpr int kExplosions = 600;
constexpr int kSmoke = 300;
constexpr int kRings = 40;
// The ships stand in a 20 x 20 grid, 12 units apart; the camera sees about
// two thirds of it.
constexpr int kColumns = 20;
constexpr float kSpacing = 12.0f;

const std::filesystem::path kSample = VANTOREX_SOURCE_DIR "/content";
const std::filesystem::path kCampaign_Folder = kSample / "Campaigns" / "VeyraReach";

bool Read_Model(const std::string& name, std::string& bytes) {
    std::ifstream in(kCampaign_Folder / "xfiles" / name, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return true;
}

// The busy system: a context over the scene's ports and the object list.
struct Battle {
    Game_Random Random{7};
    TGame_Options Options;
    TScene_Mesh_Port Meshes{Read_Model};
    TScene_Texture_Port Pictures{nullptr};
    TShip_Component_List Registry;
    TSimulation_Context Context;
    std::unique_ptr<TSpace_Object_List> List;
    std::vector<std::uint16_t> Ships;

    explicit Battle(TTexture_List& textures) {
        Meshes.Log = nullptr;
        Pictures.Set_Textures(&textures);
        Pictures.Log = nullptr;
        Context.Random = &Random;
        Context.Options = &Options;
        Context.Meshes = &Meshes;
        Context.Textures = &Pictures;
        Context.Components = &Registry;
        List = std::make_unique<TSpace_Object_List>(Context);
    }

    D3DVECTOR Random_Point() {
        const double x = Random_Range(Random, 0, static_cast<int>(kColumns * kSpacing * 10)) / 10.0;
        const double y = Random_Range(Random, 0, static_cast<int>(kColumns * kSpacing * 10)) / 10.0;
        return D3DVECTOR{static_cast<float>(x), static_cast<float>(y), 0};
    }
    std::uint16_t Weapon(std::uint8_t type, const char* effect) {
        TShip_Component weapon;
        weapon.Name = effect;
        weapon.Weapon_Type = type;
        weapon.Maximum_Range = 5000;
        weapon.Damage_Point_Blank = 1;
        weapon.Display_Effect_Name = effect;
        weapon.Beam_Colour = RGBA_MAKE(120, 255, 120, 0);
        return Registry.Add_Component(weapon);
    }
    void Fire(std::uint16_t weapon, int count, bool beam) {
        for (int i = 0; i < count; ++i) {
            const std::size_t from = static_cast<std::size_t>(Random_Range(Random, 0, kShips - 1));
            const std::size_t to = static_cast<std::size_t>(Random_Range(Random, 0, kShips - 1));
            TWeapon_Shot shot;
            shot.Shooter_ID = Ships[from];
            shot.Target_ID = Ships[to == from ? (to + 1) % Ships.size() : to];
            shot.Component_ID = weapon;
            shot.Launch_Point = beam ? List->Find_By_ID(Ships[from])->Position() : Random_Point();
            Launch_Weapon_Object(*List, shot);
        }
    }

    void Build() {
        const char* const models[] = {"Fighter.x", "Freighter.x", "Cruiser.x"};
        for (int i = 0; i < kShips; ++i) {
            auto ship = std::make_unique<TShip>(&Context);
            ship->Set_Model(models[i % 3], "", "", true);
            ship->Set_Position(kSpacing * static_cast<float>(i % kColumns), kSpacing * static_cast<float>(i / kColumns),
                               0);
            ship->Add_Engine_Point({0, -2, 0}, {0, -0.5f, 0}, RGBA_MAKE(120, 160, 255, 0), 1.0);
            ship->Fields().Engine_Glow_Effect = Find_Bitmap_Effect_Specific(5, "Engine Glow Standard",
                                                                            "Engine Glow Standard");
            ship->Fields().Max_Speed = 2;
            ship->Set_Desired_Speed(2);  // under way: every engine glows
            const TShip& added = *ship;
            List->Add_Object(std::move(ship));
            Ships.push_back(added.Get_ID());
        }
        Fire(Weapon(4, "Pulse Bolt Red"), kBolts, false);
        Fire(Weapon(1, "Dart Torpedo"), kTorpedoes, false);
        Fire(Weapon(2, "Seeker Missile"), kDirected, false);
        Fire(Weapon(3, "Cutter Beam Green"), kBeams, true);
        for (int i = 0; i < kExplosions; ++i) {
            auto blast = std::make_unique<TExplosion>(&Context);
            blast->Set_Explosion(i % 2 ? "Weapon Explosion" : "Ship Explosion");
            const D3DVECTOR p = Random_Point();
            blast->Set_Position(p.x, p.y, 0);
            List->Add_Object(std::move(blast));
        }
        for (int i = 0; i < kSmoke; ++i) {
            auto smoke = std::make_unique<TSmoke>(&Context);
            const D3DVECTOR p = Random_Point();
            smoke->Set_Position(p.x, p.y, 0);
            List->Add_Object(std::move(smoke));
        }
        for (int i = 0; i < kRings; ++i) {
            auto ring = std::make_unique<TRing_Explosion>(&Context);
            ring->Set_Ring("Ring Orange", RGBA_MAKE(255, 160, 60, 0), 6, 2);
            const D3DVECTOR p = Random_Point();
            ring->Set_Position(p.x, p.y, 0);
            List->Add_Object(std::move(ring));
        }
        auto star = std::make_unique<TStar>(&Context);
        star->Set_Model("Planet.x", "star_yellow.bmp", "", true);
        star->Set_Position(120, 300, 40);
        List->Add_Object(std::move(star));
        auto nebula = std::make_unique<TNebulae>(&Context);
        nebula->Set_Nebula_Texture((kSample / "Images" / "Stellar" / "nebula_red.bmp").string(), true);
        nebula->Set_Cloud_Size(20);
        nebula->Set_Cloud_Orbit(40, 5, 0.2, 0.002);
        nebula->Set_Cloud_Count(30);
        nebula->Set_Position(60, 60, 10);
        List->Add_Object(std::move(nebula));
        auto warp = std::make_unique<TWarp_Point>(&Context);
        warp->Set_Warp_Cloud_Texture((kSample / "Images" / "Stellar" / "warp_cloud.bmp").string(), true);
        warp->Set_Center_Texture((kSample / "Images" / "Stellar" / "warp_center.bmp").string(), true);
        warp->Set_Position(200, 120, 0);
        List->Add_Object(std::move(warp));
        // A few steps of the battle: the beams reach out, the engines push.
        for (int step = 0; step < 4; ++step) {
            List->Rebuild_Grid();
            List->Update_All(20);
            List->Purge_Deleted();
        }
    }
};

void Run_Frames(benchmark::State& state, bool battle) {
    platform::Sdl_Platform sdl(true);
    if (!bench::Has_Display(sdl, state)) return;
    bench::TBench_Device bench_device(sdl);
    if (!bench_device.Start(state)) return;
    TWDirectX& dx = *bench_device.dx;
    Clear_Bitmap_Effects();
    Load_Bitmap_Effects((kCampaign_Folder / "BitmapEffects.txt").string());
    {
        bench::TBench_Display shown(bench_device);
        TDisplay_Object& display = shown.display;
        TTexture_List& textures = shown.textures;
        textures.Log = nullptr;

        Battle world(textures);
        world.Build();
        TDisplay_Scene_Device device(display);
        TScene_Context context;
        context.Device = &device;
        context.Meshes = &world.Meshes;
        context.Objects = world.List.get();
        context.Log = [](const std::string&) {};
        TDrawer_Registry drawers;
        Register_Standard_Drawers(drawers);

        TSystem_Graphics_Sources sources;
        sources.Textures = &textures;
        sources.Objects = world.List.get();
        sources.Context = &context;
        sources.File_Exists = [](const std::string& path) { return std::filesystem::is_regular_file(path); };
        sources.Campaign_Images_Folder = (kCampaign_Folder / "images").string() + "/";
        sources.Images_Folder = (kSample / "Images" / "Stellar").string() + "/";
        sources.Effect_Image_Path = [](const std::string& name) {
            return (kSample / "Images" / "Effects" / name).string();
        };
        TSystem_Graphics_Loader loader(sources);
        loader.Load_XFile_Texture_Graphics();
        loader.Load_Bitmap_Effect_Graphics();

        TScene_List_View view(*world.List, drawers, context);
        display.Set_Space_Objects(&view);
        const float middle = kSpacing * kColumns / 2;
        const D3DVECTOR eye{middle, middle - 60, -150}, at{middle, middle, 0}, up{0, 1, 0};
        display.Build_View_Matrix(eye, at, up);
        dx.SetViewTransform(eye, at, up);

        platform::Render_Device& render = *dx.D3DDevice();
        TMaster_Render pass;
        const auto battle_frame = [&] {
            dx.ClearViewport(0);
            render.Begin_Scene();
            display.Draw_Scene();
            view.Prepare_Frame_All();
            pass.Master_Render(display);
            render.End_Scene();
            dx.Present();
            render.Finish();
        };
        const auto empty_frame = [&] { bench::Empty_Frame(dx); };
        battle_frame();  // the textures are uploaded once, as in the game
        int in_view = 0;
        for (int i = 1; i <= view.Count(); ++i)
            if (const TSpace_Object_View* object = view.Get_Object_At(i); object && object->Is_In_View()) ++in_view;
        double empty = 1e9, full = 1e9;
        for (int batch = 0; batch < 3; ++batch) {
            empty = std::min(empty, Seconds_Per_Call(empty_frame));
            if (battle) full = std::min(full, Seconds_Per_Call(battle_frame));
        }
        for (auto _ : state) battle ? battle_frame() : empty_frame();
        state.counters["objects"] = view.Count();
        state.counters["objects_in_view"] = in_view;
        state.counters["draw_entries"] = view.Count_Draw_Entries();
        state.counters["empty_frame_ms"] = empty * 1000;
        state.counters["empty_fps"] = 1 / empty;
        if (battle) {
            state.counters["battle_frame_ms"] = full * 1000;
            state.counters["battle_fps"] = 1 / full;
            state.counters["ratio_to_empty_frame"] = full / empty;
        }
        display.Set_Space_Objects(nullptr);
        textures.Clear_All();
    }
    Clear_Bitmap_Effects();
    dx.StopAll();
}

void BM_Busy_Battle_Frame(benchmark::State& state) { Run_Frames(state, true); }
void BM_Empty_Frame_Beside_The_Battle(benchmark::State& state) { Run_Frames(state, false); }

BENCHMARK(BM_Busy_Battle_Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Empty_Frame_Beside_The_Battle)->Unit(benchmark::kMillisecond);

}  // namespace
