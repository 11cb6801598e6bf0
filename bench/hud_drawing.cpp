// A frame of flight on the real device, with and without the HUD: the
// backdrop's star field and 60 textured, lit meshes of the sample campaign,
// then (in the HUD frame) the whole HUD of the sample content over them:
// target marker, overlay, the zoomed radar with 60 blips, compass, weapon
// banks, bars, stardate, both ship read-outs with their pictures, ten usable
// components and the fighter orders panel. Reported as the ratio of the two,
// measured in the same run; under callgrind three frames of each are counted
// in instructions instead (scripts/frame_instructions). Runs on a hidden window; without any display
// the benchmark is skipped.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/shell/hud_fixture.h"
#include "device_frame.h"
#include "engine/texture_list.h"
#include "foundation/game_options.h"
#include "foundation/hud_settings.h"
#include "foundation/path_settings.h"
#include "platform/sdl_platform.h"
#include "shell/display_object.h"
#include "shell/master_render.h"
#include "shell/scene_model.h"
#include "ui/display_fonts.h"

namespace {

using namespace vantorex;

const std::string kContent = VANTOREX_SOURCE_DIR "/content/";
constexpr int kMesh_Objects = 60;
constexpr int kRadar_Objects = 60;

// A model of the scene; its place in the list comes before the HUD's own.
struct Mesh_Object : test::Hud_Object {
    TScene_Model* Model = nullptr;
    TDisplay_Object* Display = nullptr;
    Mesh_Renderer* Renderer = nullptr;
    void Draw() override { Model->Draw(*Display, *Renderer); }
};

using bench::Seconds_Per_Call;

void BM_Flight_Frame_With_HUD(benchmark::State& state) {
    platform::Sdl_Platform sdl(true);
    if (!bench::Has_Display(sdl, state)) return;
    const std::filesystem::path user =
        std::filesystem::temp_directory_path() / ("vantorex_hud_bench_" + std::to_string(getpid()));
    Path_Settings = std::make_unique<TPath_Settings>(kContent, user);
    Install_Game_Fonts([](std::string_view font) { return kContent + "Fonts/" + std::string(font); },
                       [](const std::string&) {});
    Load_HUD_Settings(kContent + "Data/HUDSettings.txt");
    Game_Options = std::make_unique<TGame_Options>();
    Game_Options->Radar_Mode = 2;
    Game_Options->Time_Rate = 3;

    bench::TBench_Device bench_device(sdl, user.string());
    if (!bench_device.Start(state)) return;
    TWDirectX& dx = *bench_device.dx;
    const auto& meshes = bench_device.meshes;
    {
        bench::TBench_Display shown(bench_device);
        TDisplay_Object& display = shown.display;
        TTexture_List& textures = shown.textures;
        TDisplay_Mesh_Renderer& renderer = shown.renderer;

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
            const D3DVECTOR where = bench::Place_Model(model, mesh, i, 10, 3);
            Mesh_Object& object = scene[static_cast<std::size_t>(i)];
            object.Id = static_cast<std::uint16_t>(i + 1);
            object.Kind = kKind_Asteroid_Field;
            object.Where = where;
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
        bench::Look_At_Grid(display, dx);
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
        const auto empty_frame = [&] { bench::Empty_Frame(dx); };
        frame(true);  // textures, pictures and glyphs are uploaded once, as in the game
        double bare = 1e9, full = 1e9, empty = 1e9;
        bench::Count_Instructions("flight_frame_without_hud", 3, [&] { frame(false); });
        bench::Count_Instructions("flight_frame_with_hud", 3, [&] { frame(true); });
        for (int batch = 0; batch < (bench::Under_Callgrind() ? 0 : 12); ++batch) {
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
