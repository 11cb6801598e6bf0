// A busy battle frame drawn by the scene: 400 ships of the sample campaign's
// models, thousands of bolts, torpedoes and directed torpedoes, a hundred
// beams, explosions, smoke and rings, with a star, a nebula and a warp point,
// all real simulation objects drawn through the scene's views and the master
// render pass; reported against an empty frame (clear, an empty scene,
// present) measured in the same run, with the frames per second of each.
// Part of the battle lies outside the view and is culled before it reaches
// the device. Under callgrind three frames of each are counted in
// instructions instead (scripts/frame_instructions). Runs on a hidden window; without a display it is skipped.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "database/bitmap_effect.h"
#include "device_frame.h"
#include "foundation/d3d_math.h"
#include "platform/gl_device.h"
#include "scene/display_scene_device.h"
#include "shell/display_object.h"
#include "shell/master_render.h"
#include "support/busy_battle.h"

namespace {

using namespace vantorex;

using bench::Seconds_Per_Call;

// 400 ships 12 units apart, 2,000 bolts, 600 torpedoes, 400 directed
// torpedoes, 100 beams, 600 explosions, 300 smoke clouds and 40 rings; the
// camera sees about two thirds of the grid.
const busy::Battle_Plan kPlan{};

void Run_Frames(benchmark::State& state, bool battle) {
    platform::Sdl_Platform sdl(true);
    if (!bench::Has_Display(sdl, state)) return;
    bench::TBench_Device bench_device(sdl);
    if (!bench_device.Start(state)) return;
    TWDirectX& dx = *bench_device.dx;
    Clear_Bitmap_Effects();
    Load_Bitmap_Effects((busy::kCampaign_Folder / "BitmapEffects.txt").string());
    {
        bench::TBench_Display shown(bench_device);
        TDisplay_Object& display = shown.display;
        TTexture_List& textures = shown.textures;
        textures.Log = nullptr;

        busy::Battle world(kPlan, textures);
        TDisplay_Scene_Device device(display);
        busy::Battle_Scene scene(world, textures, device);
        TScene_List_View& view = *scene.View;
        display.Set_Space_Objects(&view);
        const float middle = kPlan.Middle();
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
        // The draws that reach the graphics library in one busy frame.
        long long context_draws = 0;
        if (const auto* gl = dynamic_cast<const platform::Gl_Device*>(dx.D3DDevice())) {
            const long long before = gl->Context_Draws();
            battle_frame();
            context_draws = gl->Context_Draws() - before;
        }
        int in_view = 0;
        for (int i = 1; i <= view.Count(); ++i)
            if (const TSpace_Object_View* object = view.Get_Object_At(i); object && object->Is_In_View()) ++in_view;
        double empty = 1e9, full = 1e9;
        if (battle) {
            bench::Count_Instructions("busy_battle_frame", 3, battle_frame);
            bench::Count_Instructions("empty_frame", 3, empty_frame);
        }
        for (int batch = 0; batch < (bench::Under_Callgrind() ? 0 : 3); ++batch) {
            empty = std::min(empty, Seconds_Per_Call(empty_frame));
            if (battle) full = std::min(full, Seconds_Per_Call(battle_frame));
        }
        for (auto _ : state) battle ? battle_frame() : empty_frame();
        state.counters["objects"] = view.Count();
        state.counters["objects_in_view"] = in_view;
        state.counters["draw_entries"] = view.Count_Draw_Entries();
        state.counters["context_draws"] = static_cast<double>(context_draws);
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
