// Loading every sample mesh (reading the file, parsing the text, building the
// frame tree with triangulation, grouping and normals) against only reading
// the same files' bytes, reported as a ratio measured in the same run. Both
// sides read the files the same way, with one sized read each.
//
// The game itself reads a mesh through its media files' Read, which is much
// slower than that sized read; game_read_to_reading shows by how much. It is
// reported beside the ratio, not folded into it: a slower baseline would make
// the loader look faster than it is.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/image_files.h"
#include "meshes/xfile_loader.h"
#include "meshes/xfile_reader.h"

namespace {

std::vector<std::filesystem::path> Sample_Meshes() {
    const auto folder = std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" /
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

std::size_t Read_All_As_The_Game_Does(const std::vector<std::filesystem::path>& files) {
    static const vantorex::Media_Files media = vantorex::Plain_Media_Files();
    std::size_t bytes = 0;
    for (const auto& file : files) {
        std::vector<std::uint8_t> content;
        if (media.Read(file.string(), content)) bytes += content.size();
    }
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
    const double game_read = Seconds_Per_Call([&] { return Read_All_As_The_Game_Does(files); });
    state.counters["ratio_to_reading"] = load / read;
    state.counters["game_read_to_reading"] = game_read / read;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Read_All(files)));
}
BENCHMARK(BM_Load_Sample_Meshes)->Unit(benchmark::kMicrosecond);

// The parts of a load, from bytes already in memory: the text syntax alone,
// then the whole build, so a change can be told apart from the file reads.
std::vector<std::string> Sample_Bytes() {
    std::vector<std::string> bytes;
    for (const auto& file : Sample_Meshes()) bytes.push_back(Read(file));
    return bytes;
}

void BM_Read_Sample_Mesh_Text(benchmark::State& state) {
    const auto bytes = Sample_Bytes();
    std::string error;
    std::int64_t total = 0;
    for (const auto& b : bytes) total += static_cast<std::int64_t>(b.size());
    for (auto _ : state) {
        for (const auto& b : bytes) {
            vantorex::XFile_Document document;
            benchmark::DoNotOptimize(document.Read(b, error));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * total);
}
BENCHMARK(BM_Read_Sample_Mesh_Text)->Unit(benchmark::kMicrosecond);

void BM_Build_Sample_Meshes_In_Memory(benchmark::State& state) {
    const auto bytes = Sample_Bytes();
    std::string error;
    std::int64_t total = 0;
    for (const auto& b : bytes) total += static_cast<std::int64_t>(b.size());
    for (auto _ : state)
        for (const auto& b : bytes) benchmark::DoNotOptimize(vantorex::Build_XFile_Frames(b, {}, error));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * total);
}
BENCHMARK(BM_Build_Sample_Meshes_In_Memory)->Unit(benchmark::kMicrosecond);

}  // namespace
