// Resolving game paths (any letter case, "\" separators) through the cached
// resolver, against one std::filesystem::exists of the real path: the cost a
// plain existence test has even when the caller already knows the spelling.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/path_resolver.h"

namespace {

namespace fs = std::filesystem;

struct Bench_Tree {
    Bench_Tree() {
        // Creates a fresh folder under the temp directory; mkdtemp replaces the trailing XXXXXX in
        // place, so it needs a writable, nul-terminated copy of the pattern rather than the
        // string's own buffer.
        std::string pattern = (fs::temp_directory_path() / "vantorex-bench-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        root = mkdtemp(name.data());
        // Each of the four folders gets 40 one-byte files, File_0.bmp to File_39.bmp, 160 in all.
        for (const char* folder : {"Images/UI", "Images/Stellar", "Sounds", "Campaigns/Alpha/Data"}) {
            fs::create_directories(root / folder);
            for (int i = 0; i < 40; ++i)
                std::ofstream(root / folder / ("File_" + std::to_string(i) + ".bmp")) << "x";
        }
        // Only every fourth file is looked up (0, 4, …, 36), so there are 10 per folder and 40 in
        // all; game_paths[k] and real_paths[k] name the same file.
        for (const char* folder : {"Images/UI", "Images/Stellar", "Sounds", "Campaigns/Alpha/Data"}) {
            const std::string game_folder = root.string() + "\\" + folder;
            for (int i = 0; i < 40; i += 4) {
                // The lookup spelling differs from the disk in case on purpose: file_4.BMP for
                // File_4.bmp.
                std::string lower = game_folder + "\\file_" + std::to_string(i) + ".BMP";
                // Turns every '/' in the whole string into '\', the root's separators included, so
                // a path comes out as \tmp\vantorex-bench-…\Images\UI\file_4.BMP.
                for (char& c : lower)
                    if (c == '/') c = '\\';
                game_paths.push_back(lower);
                real_paths.push_back(root / folder / ("File_" + std::to_string(i) + ".bmp"));
            }
        }
    }
    ~Bench_Tree() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        fs::remove_all(root, error);
    }
    fs::path root;
    std::vector<std::string> game_paths;
    std::vector<fs::path> real_paths;
};

Bench_Tree& Tree() {
    // Built on first use and shared by all three benchmarks, so the tree is made once per run and
    // removed at exit.
    static Bench_Tree tree;
    return tree;
}

double Seconds_Per_Exists(const std::vector<fs::path>& paths) {
    constexpr int kRounds = 200;
    const auto start = std::chrono::steady_clock::now();
    std::size_t found = 0;
    for (int round = 0; round < kRounds; ++round)
        for (const auto& path : paths) found += fs::exists(path) ? 1 : 0;
    benchmark::DoNotOptimize(found);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // With the 40 real paths this averages over 200 × 40 = 8000 calls.
    return elapsed.count() / static_cast<double>(kRounds * paths.size());
}

void BM_Resolver_Warm(benchmark::State& state) {
    Bench_Tree& tree = Tree();
    vantorex::TPath_Resolver resolver;
    resolver.Add_Root(tree.root);
    // Resolves each path once before timing, so the timed loop sees only cached answers.
    for (const auto& path : tree.game_paths) benchmark::DoNotOptimize(resolver.File_Exists(path));
    std::size_t index = 0;
    // Timed by hand around the loop so the speedup counter compares per-call seconds taken in this
    // same run.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(resolver.File_Exists(tree.game_paths[index]));
        if (++index == tree.game_paths.size()) index = 0;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double resolve_seconds = elapsed.count() / static_cast<double>(state.iterations());
    const double exists_seconds = Seconds_Per_Exists(tree.real_paths);
    state.counters["exists_ns"] = exists_seconds * 1e9;
    // Above 1: a warm resolve is that many times faster than the plain test.
    state.counters["speedup_vs_exists"] = exists_seconds / resolve_seconds;
}
BENCHMARK(BM_Resolver_Warm);

// The listing work, paid once per folder after an invalidation.
void BM_Resolver_Cold(benchmark::State& state) {
    Bench_Tree& tree = Tree();
    vantorex::TPath_Resolver resolver;
    resolver.Add_Root(tree.root);
    for (auto _ : state) {
        // Emptying the cache each iteration makes every pass pay the folder listings again.
        resolver.Invalidate();
        for (const auto& path : tree.game_paths) benchmark::DoNotOptimize(resolver.File_Exists(path));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * tree.game_paths.size()));
}
BENCHMARK(BM_Resolver_Cold);

// The baseline, cycling through the real spellings the same way the warm loop cycles through game
// paths.
void BM_Filesystem_Exists(benchmark::State& state) {
    Bench_Tree& tree = Tree();
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fs::exists(tree.real_paths[index]));
        if (++index == tree.real_paths.size()) index = 0;
    }
}
BENCHMARK(BM_Filesystem_Exists);

}  // namespace
