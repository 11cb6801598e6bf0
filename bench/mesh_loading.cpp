// Loading every sample mesh (reading the file, parsing the text, building the
// frame tree with triangulation, grouping and normals) against only reading
// the same files' bytes, reported as a ratio measured in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/xfile_loader.h"

namespace {

std::vector<std::filesystem::path> Sample_Meshes() {
    const auto folder = std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "Campaigns" /
                        "VeyraReach" / "xfiles";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".x") files.push_back(entry.path());
    return files;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::size_t Load_All(const std::vector<std::filesystem::path>& files) {
    std::size_t vertices = 0;
    std::string error;
    for (const auto& file : files) {
        const auto root = vantorex::Build_XFile_Frames(Read(file), {}, error);
        vertices += root ? static_cast<std::size_t>(vantorex::Count_XFile_Tree(*root).Vertices) : 0;
    }
    return vertices;
}

std::size_t Read_All(const std::vector<std::filesystem::path>& files) {
    std::size_t bytes = 0;
    for (const auto& file : files) bytes += Read(file).size();
    return bytes;
}

// Seconds per call of f, best of a few batches.
template <typename F>
double Seconds_Per_Call(F&& f) {
    double best = 1e9;
    for (int batch = 0; batch < 5; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i) benchmark::DoNotOptimize(f());
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count() / 20);
    }
    return best;
}

void BM_Load_Sample_Meshes(benchmark::State& state) {
    const auto files = Sample_Meshes();
    if (files.empty()) {
        state.SkipWithError("no sample meshes found");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Load_All(files));
    const double load = Seconds_Per_Call([&] { return Load_All(files); });
    const double read = Seconds_Per_Call([&] { return Read_All(files); });
    state.counters["ratio_to_reading"] = load / read;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Read_All(files)));
}
BENCHMARK(BM_Load_Sample_Meshes)->Unit(benchmark::kMicrosecond);

}  // namespace
