// A frame of the 3D pass on the real device: the backdrop's star field and
// 200 textured, lit meshes (the sample campaign's models, each object a
// space object drawn by the master render pass), cleared and presented,
// reported as a ratio to an empty frame (clear, an empty scene and present)
// measured in the same run. Runs on a hidden window; without any display the
// benchmark is skipped.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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
#include "shell/master_render.h"
#include "shell/scene_model.h"
#include "shell/space_object_view.h"

namespace {

using namespace vantorex;

const std::string kCampaign = VANTOREX_SOURCE_DIR "/content/Campaigns/VeyraReach/";
const char* const kMeshes[] = {"Fighter.x", "Freighter.x", "Cruiser.x", "Station.x",
                               "Planet.x",  "Asteroid.x",  "Cargo.x",   "Mine.x"};
constexpr int kObjects = 200;

// One object: a model at its place in a 20 x 10 grid facing the camera.
struct Bench_Object : TSpace_Object_View {
    std::uint16_t Id = 0;
    D3DVECTOR Where{};
    TScene_Model* Model = nullptr;
    TDisplay_Object* Display = nullptr;
    Mesh_Renderer* Renderer = nullptr;
    std::uint16_t ID() const override { return Id; }
    D3DVECTOR Position() const override { return Where; }
    double Radius() const override { return 2; }
    int Get_Kind() const override { return kKind_Ship; }
    double Distance_To_Camera() const override { return Vector_Distance(Display->Camera_Eye, Where); }
    void Draw() override { Model->Draw(*Display, *Renderer); }
    bool Is_Transparent() const override { return false; }
    bool Is_In_View() const override { return true; }
    static double Vector_Distance(const D3DVECTOR& a, const D3DVECTOR& b) {
        return VectorMagnitude(VectorSubtract(a, b));
    }
};

struct Bench_List : TSpace_Object_List_View {
    std::vector<Bench_Object> Objects;
    int Count() const override { return static_cast<int>(Objects.size()); }
    TSpace_Object_View* Get_Object_At(int index) const override {
        if (index < 1 || index > Count()) return nullptr;
        return const_cast<Bench_Object*>(&Objects[static_cast<std::size_t>(index - 1)]);
    }
    std::uint16_t Player_Ship_ID() const override { return 0; }
};

// Seconds per call of f in a batch of ten.
template <typename F>
double Seconds_Per_Call(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) f();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / 10;
}

void BM_Scene_Of_200_Textured_Meshes(benchmark::State& state) {
    platform::Sdl_Platform sdl(true);
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        state.SkipWithError("no display");
        return;
    }
    if (sdl.Display_Drivers().empty()) {
        state.SkipWithError("no display");
        return;
    }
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
        models.reserve(kObjects);
        Bench_List list;
        list.Objects.resize(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            TWDirect3DxFile& mesh = *meshes[static_cast<std::size_t>(i) % meshes.size()];
            models.emplace_back(mesh);
            TScene_Model& model = models.back();
            // Every model about 2 units in radius, turned a little each.
            const float scale = 2.0f / std::max(mesh.GetBoundingRadius(), 0.1f);
            D3DMATRIX scaled, turned;
            MakeScaleMatrix(scaled, scale, scale, scale);
            RotationMatrixY(turned, 0.3f * static_cast<float>(i));
            MatrixMultiply(turned, scaled, model.World);
            const float x = 500.0f + 5.0f * static_cast<float>(i % 20 - 10) + 2.5f;
            const float y = 500.0f + 5.0f * static_cast<float>(i / 20 - 5) + 2.5f;
            model.World.m[3][0] = x;
            model.World.m[3][1] = y;
            Bench_Object& object = list.Objects[static_cast<std::size_t>(i)];
            object.Id = static_cast<std::uint16_t>(i + 1);
            object.Where = {x, y, 0};
            object.Model = &model;
            object.Display = &display;
            object.Renderer = &renderer;
        }
        display.Set_Space_Objects(&list);

        platform::Render_Device& device = *dx.D3DDevice();
        const D3DVECTOR eye{500, 500, -70}, at{500, 500, 0}, up{0, 1, 0};
        display.Build_View_Matrix(eye, at, up);
        dx.SetViewTransform(eye, at, up);
        TMaster_Render pass;
        const auto scene_frame = [&] {
            dx.ClearViewport(0);
            device.Begin_Scene();
            display.Draw_Scene();
            pass.Master_Render(display);
            device.End_Scene();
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
        scene_frame();  // textures are uploaded once, as in the game
        int drawable = 0;
        for (const TScene_Model& model : models) drawable += model.Drawable() ? 1 : 0;
        double empty = 1e9, full = 1e9;
        for (int batch = 0; batch < 5; ++batch) {
            empty = std::min(empty, Seconds_Per_Call(empty_frame));
            full = std::min(full, Seconds_Per_Call(scene_frame));
        }
        for (auto _ : state) scene_frame();
        state.counters["meshes_drawn"] = drawable;
        state.counters["empty_frame_ms"] = empty * 1000;
        state.counters["scene_frame_ms"] = full * 1000;
        state.counters["ratio_to_empty_frame"] = full / empty;
        textures.Clear_All();
    }
    dx.StopAll();
}
BENCHMARK(BM_Scene_Of_200_Textured_Meshes)->Unit(benchmark::kMillisecond);

}  // namespace
