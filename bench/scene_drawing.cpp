// A frame of the 3D pass on the real device: the backdrop's star field and
// 200 textured, lit meshes (the sample campaign's models, each object a
// space object drawn by the master render pass), cleared and presented,
// reported as a ratio to an empty frame (clear, an empty scene and present)
// measured in the same run. Runs on a hidden window; without any display the
// benchmark is skipped.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "device_frame.h"
#include "foundation/d3d_math.h"
#include "platform/sdl_platform.h"
#include "shell/display_object.h"
#include "shell/master_render.h"
#include "shell/scene_model.h"
#include "shell/space_object_view.h"

namespace {

using namespace vantorex;

using bench::Seconds_Per_Call;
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

void BM_Scene_Of_200_Textured_Meshes(benchmark::State& state) {
    platform::Sdl_Platform sdl(true);
    if (!bench::Has_Display(sdl, state)) return;
    bench::TBench_Device bench_device(sdl);
    if (!bench_device.Start(state)) return;
    TWDirectX& dx = *bench_device.dx;
    const auto& meshes = bench_device.meshes;
    {
        bench::TBench_Display shown(bench_device);
        TDisplay_Object& display = shown.display;
        TTexture_List& textures = shown.textures;
        TDisplay_Mesh_Renderer& renderer = shown.renderer;

        std::vector<TScene_Model> models;
        models.reserve(kObjects);
        Bench_List list;
        list.Objects.resize(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            TWDirect3DxFile& mesh = *meshes[static_cast<std::size_t>(i) % meshes.size()];
            models.emplace_back(mesh);
            TScene_Model& model = models.back();
            const D3DVECTOR where = bench::Place_Model(model, mesh, i, 20, 5);
            Bench_Object& object = list.Objects[static_cast<std::size_t>(i)];
            object.Id = static_cast<std::uint16_t>(i + 1);
            object.Where = where;
            object.Model = &model;
            object.Display = &display;
            object.Renderer = &renderer;
        }
        display.Set_Space_Objects(&list);

        platform::Render_Device& device = *dx.D3DDevice();
        bench::Look_At_Grid(display, dx);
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
        const auto empty_frame = [&] { bench::Empty_Frame(dx); };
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
