// A new game of the sample campaign made headless (every system instantiated
// and written, the campaign file, the starting system read back, the
// player's ship built), then that game saved into a slot and loaded back,
// against a raw copy of the same files: "ratio" against a plain copy,
// "ratio_durable" against the copy flushed to the disk file by file, so the
// cost of the atomic writes' flushes shows apart.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "campaign/campaign_creation.h"
#include "campaign/campaign_maker.h"
#include "campaign/game_assembly.h"
#include "campaign/save_slots.h"
#include "foundation/error_reports.h"
#include "foundation/path_settings.h"

namespace {

using namespace vantorex;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

void Raw_Copy(const fs::path& from, const fs::path& to, bool durable) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::FILE* file = std::fopen((to / entry.path().filename()).c_str(), "wb");
        if (!file) continue;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fflush(file);
        if (durable) ::fsync(::fileno(file));
        std::fclose(file);
    }
    if (durable) {
        const int fd = ::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) ::fsync(fd), ::close(fd);
    }
}

struct Sample_Game {
    Sample_Game()
        : root(fs::temp_directory_path() / ("vantorex_bench_new_campaign_" + std::to_string(::getpid()))),
          paths(fs::path(VANTOREX_SOURCE_DIR) / "content", root) {
        fs::remove_all(root);
        career.Campaign_Folder = "VeyraReach";
        career.Ship_Class = "Wayfarer Scout";
        career.Ship_Name = "Lark";
        career.Captain_Name = "Ada Varn";
    }
    ~Sample_Game() { fs::remove_all(root); }

    bool Create(TLive_Game& game) {
        TSpace_Campaign_Maker maker(game.Display_Ports(), paths, 1, career.Difficulty);
        std::vector<std::string> errors;
        return Create_Campaign(game, paths, career, maker, {}, errors);
    }

    fs::path root;
    TPath_Settings paths;
    TNew_Career career;
    TCollecting_Error_Reporter quiet;
    TScoped_Error_Reporter scoped{quiet};
};

void BM_Create_Sample_Campaign(benchmark::State& state) {
    Sample_Game sample;
    TLive_Game game(3);
    for (auto _ : state)
        if (!sample.Create(game)) state.SkipWithError("the sample campaign could not be made");
}
BENCHMARK(BM_Create_Sample_Campaign)->Unit(benchmark::kMillisecond);

void BM_Save_Sample_Game(benchmark::State& state) {
    Sample_Game sample;
    TLive_Game game(3);
    if (!sample.Create(game)) return state.SkipWithError("the sample campaign could not be made");
    const fs::path slot = Slot_Folder(sample.paths, 1);
    double save_seconds = 0, raw_seconds = 0, durable_seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Save_Game_To_Slot(Game_Folder(sample.paths), slot, game.State(), "Bench", {});
        const auto saved = Clock::now();
        Raw_Copy(slot, sample.root / "raw", false);
        const auto copied = Clock::now();
        Raw_Copy(slot, sample.root / "durable", true);
        const auto end = Clock::now();
        save_seconds += Seconds(saved - start);
        raw_seconds += Seconds(copied - saved);
        durable_seconds += Seconds(end - copied);
        state.SetIterationTime(Seconds(saved - start));
    }
    state.counters["ratio"] = raw_seconds > 0 ? save_seconds / raw_seconds : 0;
    state.counters["ratio_durable"] = durable_seconds > 0 ? save_seconds / durable_seconds : 0;
}
BENCHMARK(BM_Save_Sample_Game)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Load_Sample_Game(benchmark::State& state) {
    Sample_Game sample;
    TLive_Game game(3);
    if (!sample.Create(game)) return state.SkipWithError("the sample campaign could not be made");
    const fs::path slot = Slot_Folder(sample.paths, 1);
    Save_Game_To_Slot(Game_Folder(sample.paths), slot, game.State(), "Bench", {});
    double load_seconds = 0, raw_seconds = 0, durable_seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::string error;
        if (!game.Load_From_Slot(sample.paths, 1, {}, error)) return state.SkipWithError(error.c_str());
        const auto done = Clock::now();
        Raw_Copy(slot, sample.root / "raw", false);
        const auto copied = Clock::now();
        Raw_Copy(slot, sample.root / "durable", true);
        const auto end = Clock::now();
        load_seconds += Seconds(done - start);
        raw_seconds += Seconds(copied - done);
        durable_seconds += Seconds(end - copied);
        state.SetIterationTime(Seconds(done - start));
    }
    state.counters["ratio"] = raw_seconds > 0 ? load_seconds / raw_seconds : 0;
    state.counters["ratio_durable"] = durable_seconds > 0 ? load_seconds / durable_seconds : 0;
}
BENCHMARK(BM_Load_Sample_Game)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
