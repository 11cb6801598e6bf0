// A new game of the sample campaign made headless (every system instantiated
// and written, the campaign file, the starting system read back, the
// player's ship built), then that game saved into a slot and loaded back,
// against a raw copy of the same files: "ratio" against a plain copy,
// "ratio_durable" against the copy flushed to the disk file by file, so the
// cost of the atomic writes' flushes shows apart.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "raw_copy.h"
#include "campaign/campaign_creation.h"
#include "campaign/campaign_maker.h"
#include "campaign/game_assembly.h"
#include "campaign/save_slots.h"
#include "foundation/error_reports.h"
#include "foundation/path_settings.h"

namespace {

using namespace vantorex;
namespace fs = std::filesystem;
using namespace vantorex::bench;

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
    TRaw_Copy_Comparison timing;
    for (auto _ : state)
        state.SetIterationTime(timing.Time(
            [&] { Save_Game_To_Slot(Game_Folder(sample.paths), slot, game.State(), "Bench", {}); },
            [&](bool durable) { Raw_Copy_Folder(slot, sample.root / (durable ? "durable" : "raw"), durable); }));
    timing.Report(state);
}
BENCHMARK(BM_Save_Sample_Game)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Load_Sample_Game(benchmark::State& state) {
    Sample_Game sample;
    TLive_Game game(3);
    if (!sample.Create(game)) return state.SkipWithError("the sample campaign could not be made");
    const fs::path slot = Slot_Folder(sample.paths, 1);
    Save_Game_To_Slot(Game_Folder(sample.paths), slot, game.State(), "Bench", {});
    TRaw_Copy_Comparison timing;
    for (auto _ : state) {
        std::string error;
        bool loaded = false;
        state.SetIterationTime(timing.Time(
            [&] { loaded = game.Load_From_Slot(sample.paths, 1, {}, error); },
            [&](bool durable) { Raw_Copy_Folder(slot, sample.root / (durable ? "durable" : "raw"), durable); }));
        if (!loaded) return state.SkipWithError(error.c_str());
    }
    timing.Report(state);
}
BENCHMARK(BM_Load_Sample_Game)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
