// A frame of flight on the real device, with and without the HUD: the
// backdrop's star field and 60 textured, lit meshes of the sample campaign,
// then (in the HUD frame) the whole HUD of the sample content over them:
// target marker, overlay, the zoomed radar with 60 blips, compass, weapon
// banks, bars, stardate, both ship read-outs with their pictures, ten usable
// components and the fighter orders panel. Reported as the ratio of the two,
// measured in the same run. Runs on a hidden window; without any display
// the benchmark is skipped.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/shell/hud_fixture.h"
#include "engine/direct3d_light.h"
#include "engine/direct_x.h"
#include "engine/texture_list.h"
#include "engine/xfile_component.h"
#include "foundation/d3d_math.h"
#include "foundation/game_options.h"
#include "foundation/hud_settings.h"
#include "foundation/path_settings.h"
#include "platform/sdl_platform.h"
#include "shell/display_mesh_renderer.h"
#include "shell/display_object.h"
#include "shell/master_render.h"
#include "shell/scene_model.h"
#include "ui/display_fonts.h"

namespace {

using namespace vantorex;

const std::string kContent = VANTOREX_SOURCE_DIR "/content/";
const std::string kCampaign = kContent + "Campaigns/VeyraReach/";
const char* const kMeshes[] = {"Fighter.x", "Freighter.x", "Cruiser.x", "Station.x",
                               "Planet.x",  "Asteroid.x",  "Cargo.x",   "Mine.x"};
constexpr int kMesh_Objects = 60;
constexpr int kRadar_Objects = 60;

// A model of the scene; its place in the list comes before the HUD's own.
struct Mesh_Object : test::Hud_Object {
    TScene_Model* Model = nullptr;
    TDisplay_Object* Display = nullptr;
    Mesh_Renderer* Renderer = nullptr;
    void Draw() override { Model->Draw(*Display, *Renderer); }
};

template <typename F>
double Seconds_Per_Call(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) f();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / 10;
}

void BM_Flight_Frame_With_HUD(benchmark::State& state) {
    platform::Sdl_Platform sdl(true);
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (((!x11 || !*x11) && (!wayland || !*wayland)) || sdl.Display_Drivers().empty()) {
        state.SkipWithError("no display");
        return;
    }
    const std::filesystem::path user =
        std::filesystem::temp_directory_path() / ("vantorex_hud_bench_" + std::to_string(getpid()));
    Path_Settings = std::make_unique<TPath_Settings>(kContent, user);
    Install_Game_Fonts([](std::string_view font) { return kContent + "Fonts/" + std::string(font); },
                       [](const std::string&) {});
    Load_HUD_Settings(kContent + "Data/HUDSettings.txt");
    Game_Options = std::make_unique<TGame_Options>();
    Game_Options->Radar_Mode = 2;
    Game_Options->Time_Rate = 3;

    TComponent form;
    TWDirect3DLight light(&form);
    light.Record().dltType = D3DLIGHT_POINT;
    light.Record().dvPosition = {0, 200, -1000};
    light.Record().dvAttenuation0 = 1;
    light.SetDiffuseColor(0xE0E0E0);
    light.SetLightOn(true);
    std::vector<std::unique_ptr<TWDirect3DxFile>> meshes;
    for (const char* name : kMeshes) {
        meshes.push_back(std::make_unique<TWDirect3DxFile>(&form));
        meshes.back()->SetXFile(kCampaign + "xfiles/" + name);
    }
    TWDirectX dx(&form, sdl);
    dx.DisableDirect3D = false;
    dx.UseZBuffer = true;
    dx.OutputHidden = true;
    dx.LogFolder = user.string();
    dx.PathImages = dx.AltImagePath = kCampaign + "images/";
    dx.Loaded();
    try {
        dx.StartAll();
    } catch (const std::exception& error) {
        state.SkipWithError((std::string("no device: ") + error.what()).c_str());
        return;
    }
    if (dx.Stage() != 22 || !dx.D3DDevice()) {
        state.SkipWithError("no device");
        return;
    }
    {
        Direct_X_Texture_Uploader uploader(dx);
        TTexture_List textures(uploader);
        TDisplay_Object display(dx, &form, &textures);
        display.App_InitDeviceObjects();
        dx.SetWorldTransform(IdentityMatrix);
        dx.SetProjectionTransform(1.0471976f, 1.0f, 1000.0f);
        display.Build_Star_Field();
        TDisplay_Mesh_Renderer renderer(display);

        std::vector<TScene_Model> models;
        models.reserve(kMesh_Objects);
        std::vector<Mesh_Object> scene(kMesh_Objects);
        std::vector<test::Hud_Object> blips(kRadar_Objects);
        test::Hud_Ship own, target;
        test::Hud_List list;
        for (int i = 0; i < kMesh_Objects; ++i) {
            TWDirect3DxFile& mesh = *meshes[static_cast<std::size_t>(i) % meshes.size()];
            models.emplace_back(mesh);
            TScene_Model& model = models.back();
            const float scale = 2.0f / std::max(mesh.GetBoundingRadius(), 0.1f);
            D3DMATRIX scaled, turned;
            MakeScaleMatrix(scaled, scale, scale, scale);
            RotationMatrixY(turned, 0.3f * static_cast<float>(i));
            MatrixMultiply(turned, scaled, model.World);
            const float x = 500.0f + 5.0f * static_cast<float>(i % 10 - 5) + 2.5f;
            const float y = 500.0f + 5.0f * static_cast<float>(i / 10 - 3) + 2.5f;
            model.World.m[3][0] = x;
            model.World.m[3][1] = y;
            Mesh_Object& object = scene[static_cast<std::size_t>(i)];
            object.Id = static_cast<std::uint16_t>(i + 1);
            object.Kind = kKind_Asteroid_Field;
            object.Where = {x, y, 0};
            object.Size = 2;
            object.Model = &model;
            object.Display = &display;
            object.Renderer = &renderer;
            list.Objects.push_back(&object);
        }
        // Planets, torpedoes and cargo round the ship for the radar.
        const int kinds[] = {kKind_Planet, kKind_Torpedo, kKind_Cargo, kKind_Warp_Point};
        for (int i = 0; i < kRadar_Objects; ++i) {
            test::Hud_Object& blip = blips[static_cast<std::size_t>(i)];
            blip.Id = static_cast<std::uint16_t>(100 + i);
            blip.Kind = kinds[i % 4];
            const double a = 0.7 * i, r = 20.0 + 4.0 * i;
            blip.Where = {static_cast<float>(500 + r * std::cos(a)), static_cast<float>(500 + r * std::sin(a)), 0};
            blip.Size = 1 + i % 12;
            list.Objects.push_back(&blip);
        }
        own.Id = 1000;
        own.Where = {500, 480, 0};
        own.Target = 1001;
        own.Fighters_Out = 2;
        own.Usable = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        own.Banks = {{1, {true, 5, 10}}, {2, {true, 0, 10}}, {3, {true, 2, 8}}, {4, {true, 0, 4}}};
        own.Inventory = {{true, true, 100, 200, 60}, {true, true, 300, 500, 20}};
        target.Id = 1001;
        target.Where = {500, 505, 0};
        target.Hostile = true;
        target.Layout_Picture = "shields_medium.bmp";
        target.Inventory = own.Inventory;
        list.Objects.push_back(&own);
        list.Objects.push_back(&target);
        list.Player = own.Id;
        display.Set_Space_Objects(&list);
        display.Set_Camera_Object(own.Id);

        platform::Render_Device& device = *dx.D3DDevice();
        const D3DVECTOR eye{500, 500, -70}, at{500, 500, 0}, up{0, 1, 0};
        display.Build_View_Matrix(eye, at, up);
        dx.SetViewTransform(eye, at, up);
        TMaster_Render pass;
        const auto frame = [&](bool hud) {
            dx.ClearViewport(0);
            device.Begin_Scene();
            display.Draw_Scene();
            pass.Master_Render(display);
            device.End_Scene();
            if (hud) display.Draw_HUD(false);
            dx.Present();
            device.Finish();
        };
        const auto empty_frame = [&] {
            dx.ClearViewport(0);
            device.Begin_Scene();
            device.End_Scene();
            dx.Present();
            device.Finish();
        };
        frame(true);  // textures, pictures and glyphs are uploaded once, as in the game
        double bare = 1e9, full = 1e9, empty = 1e9;
        for (int batch = 0; batch < 12; ++batch) {
            bare = std::min(bare, Seconds_Per_Call([&] { frame(false); }));
            full = std::min(full, Seconds_Per_Call([&] { frame(true); }));
            empty = std::min(empty, Seconds_Per_Call(empty_frame));
        }
        for (auto _ : state) frame(true);
        state.counters["frame_without_hud_ms"] = bare * 1000;
        state.counters["frame_with_hud_ms"] = full * 1000;
        state.counters["hud_ms"] = (full - bare) * 1000;
        state.counters["ratio_to_frame_without_hud"] = full / bare;
        state.counters["empty_frame_ms"] = empty * 1000;
        textures.Clear_All();
    }
    dx.StopAll();
    Game_Options.reset();
    Free_HUD_Settings();
    Remove_Game_Fonts();
    Path_Settings.reset();
    std::error_code ignored;
    std::filesystem::remove_all(user, ignored);
}
BENCHMARK(BM_Flight_Frame_With_HUD)->Unit(benchmark::kMillisecond);

}  // namespace
