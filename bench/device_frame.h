#pragma once
// Shared by the benchmarks that draw frames on the real device: a hidden
// window with a light and the sample campaign's meshes, the display that
// draws them, the models placed in a grid before the camera, an empty frame
// to compare with, and the time of one call.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/direct3d_light.h"
#include "engine/direct_x.h"
#include "engine/texture_list.h"
#include "engine/xfile_component.h"
#include "foundation/d3d_math.h"
#include "platform/sdl_platform.h"
#include "shell/display_mesh_renderer.h"
#include "shell/display_object.h"
#include "shell/scene_model.h"

// The instruction counts of callgrind, when its header is there: the
// wall clock of a shared machine swings with the load, the instructions
// (the software driver's compiled shaders included) do not.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VANTOREX_COUNT_INSTRUCTIONS 1
#endif

namespace vantorex::bench {

inline const std::string kCampaign = VANTOREX_SOURCE_DIR "/content/Campaigns/VeyraReach/";
inline const char* const kMeshes[] = {"Fighter.x", "Freighter.x", "Cruiser.x", "Station.x",
                                      "Planet.x",  "Asteroid.x",  "Cargo.x",   "Mine.x"};

// Seconds per call of f in a batch of ten.
template <typename F>
double Seconds_Per_Call(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) f();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / 10;
}

// Whether the program runs under valgrind (callgrind): the frames are then
// counted in instructions rather than timed.
inline bool Under_Callgrind() {
#ifdef VANTOREX_COUNT_INSTRUCTIONS
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

// Under callgrind: the instructions of `calls` calls of f alone, written as
// a dump of their own named `name` (scripts/frame_instructions reads them);
// nothing otherwise. Instrumentation is on only here, so the set-up runs at
// the speed of plain valgrind.
template <typename F>
void Count_Instructions(const char* name, int calls, F&& f) {
#ifdef VANTOREX_COUNT_INSTRUCTIONS
    if (!Under_Callgrind()) return;
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < calls; ++i) f();
    CALLGRIND_DUMP_STATS_AT(name);
    CALLGRIND_STOP_INSTRUMENTATION;
#else
    (void)name, (void)calls, (void)f;
#endif
}

// The benchmark is skipped without an X11 or Wayland display.
inline bool Has_Display(platform::Sdl_Platform& sdl, benchmark::State& state) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (((!x11 || !*x11) && (!wayland || !*wayland)) || sdl.Display_Drivers().empty()) {
        state.SkipWithError("no display");
        return false;
    }
    return true;
}

// The form, its light, the meshes (loaded before the device, as the game
// does) and the hidden device.
struct TBench_Device {
    TComponent form;
    TWDirect3DLight light{&form};
    std::vector<std::unique_ptr<TWDirect3DxFile>> meshes;
    std::unique_ptr<TWDirectX> dx;

    TBench_Device(platform::Sdl_Platform& sdl, const std::string& log_folder = {}) {
        light.Record().dltType = D3DLIGHT_POINT;
        light.Record().dvPosition = {0, 200, -1000};
        light.Record().dvAttenuation0 = 1;
        light.SetDiffuseColor(0xE0E0E0);
        light.SetLightOn(true);
        for (const char* name : kMeshes) {
            meshes.push_back(std::make_unique<TWDirect3DxFile>(&form));
            meshes.back()->SetXFile(kCampaign + "xfiles/" + name);
        }
        dx = std::make_unique<TWDirectX>(&form, sdl);
        dx->DisableDirect3D = false;
        dx->UseZBuffer = true;
        dx->OutputHidden = true;
        if (!log_folder.empty()) dx->LogFolder = log_folder;
        dx->PathImages = dx->AltImagePath = kCampaign + "images/";
        dx->Loaded();
    }

    // Starts the device; false (the benchmark skipped) when there is none.
    bool Start(benchmark::State& state) {
        try {
            dx->StartAll();
        } catch (const std::exception& error) {
            state.SkipWithError((std::string("no device: ") + error.what()).c_str());
            return false;
        }
        if (dx->Stage() != 22 || !dx->D3DDevice()) {
            state.SkipWithError("no device");
            return false;
        }
        return true;
    }
};

// The display over a started device, with its star field and a renderer.
struct TBench_Display {
    Direct_X_Texture_Uploader uploader;
    TTexture_List textures{uploader};
    TDisplay_Object display;
    TDisplay_Mesh_Renderer renderer;

    explicit TBench_Display(TBench_Device& device)
        : uploader(*device.dx), display(*device.dx, &device.form, &textures), renderer(Init(display, *device.dx)) {}

private:
    static TDisplay_Object& Init(TDisplay_Object& display, TWDirectX& dx) {
        display.App_InitDeviceObjects();
        dx.SetWorldTransform(IdentityMatrix);
        dx.SetProjectionTransform(1.0471976f, 1.0f, 1000.0f);
        display.Build_Star_Field();
        return display;
    }
};

// Model i of the mesh about 2 units in radius, turned a little each, at its
// place in a grid of `columns` with `rows_below` rows below the camera's
// centre; its x and y.
inline D3DVECTOR Place_Model(TScene_Model& model, const TWDirect3DxFile& mesh, int i, int columns, int rows_below) {
    const float scale = 2.0f / std::max(mesh.GetBoundingRadius(), 0.1f);
    D3DMATRIX scaled, turned;
    MakeScaleMatrix(scaled, scale, scale, scale);
    RotationMatrixY(turned, 0.3f * static_cast<float>(i));
    MatrixMultiply(turned, scaled, model.World);
    const float x = 500.0f + 5.0f * static_cast<float>(i % columns - columns / 2) + 2.5f;
    const float y = 500.0f + 5.0f * static_cast<float>(i / columns - rows_below) + 2.5f;
    model.World.m[3][0] = x;
    model.World.m[3][1] = y;
    return {x, y, 0};
}

// The camera 70 units before the grid's centre, looking at it.
inline void Look_At_Grid(TDisplay_Object& display, TWDirectX& dx) {
    const D3DVECTOR eye{500, 500, -70}, at{500, 500, 0}, up{0, 1, 0};
    display.Build_View_Matrix(eye, at, up);
    dx.SetViewTransform(eye, at, up);
}

// Clear, an empty scene and present.
inline void Empty_Frame(TWDirectX& dx) {
    platform::Render_Device& device = *dx.D3DDevice();
    dx.ClearViewport(0);
    device.Begin_Scene();
    device.End_Scene();
    dx.Present();
    device.Finish();
}

}  // namespace vantorex::bench
