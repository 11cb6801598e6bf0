// The software blitter against plain memory copies of the same bytes: a keyed
// blit of a 1024 x 768 surface and a colour fill, each reported as a ratio to
// memcpy / memset measured in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/pixel_surface.h"

namespace {

using vantorex::platform::Pixel_Surface;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr std::size_t kBytes = static_cast<std::size_t>(kWidth) * kHeight * 4;

// Seconds per call of f, best of a few batches.
template <typename F>
double Seconds_Per_Call(F&& f) {
    double best = 1e9;
    for (int batch = 0; batch < 5; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i) f();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count() / 20);
    }
    return best;
}

Pixel_Surface Sprite_Sheet() {
    Pixel_Surface source(kWidth, kHeight);
    // A quarter of the pixels carry the key, scattered as in a sprite sheet.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            source.Set_Pixel(x, y, ((x / 7 + y / 5) % 4 == 0) ? 0xFF00FF : static_cast<std::uint32_t>(x * 31 + y));
    source.Set_Color_Key(0xFF00FF);
    return source;
}

void BM_Keyed_Blit(benchmark::State& state) {
    const Pixel_Surface source = Sprite_Sheet();
    Pixel_Surface dest(kWidth, kHeight);
    std::vector<std::uint8_t> a(kBytes, 1), b(kBytes, 2);
    for (auto _ : state) {
        dest.Blit(dest.Bounds(), source, source.Bounds(), true);
        benchmark::DoNotOptimize(dest.Pixels());
        benchmark::ClobberMemory();
    }
    const double blit = Seconds_Per_Call([&] {
        dest.Blit(dest.Bounds(), source, source.Bounds(), true);
        benchmark::ClobberMemory();
    });
    const double copy = Seconds_Per_Call([&] {
        std::memcpy(b.data(), a.data(), kBytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    });
    state.counters["ratio_to_memcpy"] = blit / copy;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBytes));
}
BENCHMARK(BM_Keyed_Blit)->Unit(benchmark::kMicrosecond);

void BM_Color_Fill(benchmark::State& state) {
    Pixel_Surface dest(kWidth, kHeight);
    std::vector<std::uint8_t> a(kBytes);
    std::uint32_t value = 0;
    for (auto _ : state) {
        dest.Fill(++value);
        benchmark::DoNotOptimize(dest.Pixels());
        benchmark::ClobberMemory();
    }
    const double fill = Seconds_Per_Call([&] {
        dest.Fill(++value);
        benchmark::ClobberMemory();
    });
    const double set = Seconds_Per_Call([&] {
        std::memset(a.data(), static_cast<int>(++value & 0xFF), kBytes);
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
    });
    state.counters["ratio_to_memset"] = fill / set;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBytes));
}
BENCHMARK(BM_Color_Fill)->Unit(benchmark::kMicrosecond);

}  // namespace
