// A frame of interface drawing on the real device: 200 keyed 64 x 64 cells
// cut from a shared sheet and 50 lines of text onto a 1024 x 768 back
// buffer, cleared and presented, reported as a ratio to an empty frame
// (clear and present only) measured in the same run. Runs on a hidden
// window; without any display the benchmark is skipped.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "platform/font_library.h"
#include "platform/sdl_platform.h"

namespace {

using namespace vantorex;
using namespace vantorex::platform;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Display {
    Sdl_Platform sdl{true};
    std::unique_ptr<Game_Window> window;
    std::unique_ptr<Render_Target> target;
    std::unique_ptr<Render_Device> device;
    std::string error;

    bool Open() {
        window = sdl.Open_Window(0, {"Vantorex benchmark", kWidth, kHeight, true}, error);
        if (!window) return false;
        target = window->Create_Render_Target(kWidth, kHeight, error);
        if (!target || !target->Attach_Depth({24, 8}, error)) return false;
        device = window->Create_Device(*target, error);
        return device != nullptr;
    }
    ~Display() {
        device.reset();
        target.reset();
        window.reset();
    }
    void Frame_End() {
        window->Present(*target, {0, 0, kWidth, kHeight}, window->Client_Rect(), error);
        device->Finish();
        device->End_Frame();
    }
    void Clear() { device->Clear(nullptr, 0, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1, 0); }
};

// Seconds per call of f in a batch of ten.
template <typename F>
double Seconds_Per_Call(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) f();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / 10;
}

void BM_Frame_Of_Keyed_Blits_And_Text(benchmark::State& state) {
    Display display;
    if (!display.Open()) {
        state.SkipWithError(("no window: " + display.error).c_str());
        return;
    }
    Font_Library fonts;
    std::string error;
    const Font* font = nullptr;
    if (fonts.Add_Font_File(VANTOREX_SOURCE_DIR "/content/Fonts/trebuc.ttf", "Trebuchet MS", false, false, error))
        font = fonts.Get({"Trebuchet MS", 16, false, false});
    if (!font) {
        state.SkipWithError(("no font: " + error).c_str());
        return;
    }
    // A 512 x 512 sheet of 64 x 64 cells, a quarter of each keyed out.
    Pixel_Surface sheet(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            sheet.Set_Pixel(x, y, ((x / 4 + y / 4) % 4 == 0) ? 0xFF00FF : static_cast<std::uint32_t>(x * 977 + y * 131));
    sheet.Set_Color_Key(0xFF00FF);
    Canvas_Target& back = display.device->Back_Buffer();
    const auto full_frame = [&] {
        display.Clear();
        for (int i = 0; i < 200; ++i) {
            const int cell = i % 64;
            const TRect source{(cell % 8) * 64, (cell / 8) * 64, (cell % 8) * 64 + 64, (cell / 8) * 64 + 64};
            const int x = (i * 53) % (kWidth - 64), y = (i * 97) % (kHeight - 64);
            back.Blit({x, y, x + 64, y + 64}, sheet, source, true);
        }
        for (int line = 0; line < 50; ++line)
            back.Draw_Text(*font, 8, line * 15, "Shields 100%  Armour 87%  Hull 1234  Speed 250", 0xC0C0C0);
        display.Frame_End();
    };
    const auto empty_frame = [&] {
        display.Clear();
        display.Frame_End();
    };
    full_frame();  // uploads and glyphs happen once, as in the game
    // Batches of each in turn, best of each: a busy machine slows both alike.
    double empty = 1e9, full = 1e9;
    for (int batch = 0; batch < 8; ++batch) {
        empty = std::min(empty, Seconds_Per_Call(empty_frame));
        full = std::min(full, Seconds_Per_Call(full_frame));
    }
    for (auto _ : state) full_frame();
    state.counters["empty_frame_ms"] = empty * 1000;
    state.counters["full_frame_ms"] = full * 1000;
    state.counters["ratio_to_empty_frame"] = full / empty;
}
BENCHMARK(BM_Frame_Of_Keyed_Blits_And_Text)->Unit(benchmark::kMillisecond);

}  // namespace
