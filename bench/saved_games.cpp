// Saving a game into a slot and loading it back, against a raw copy of the
// same files. The slot protocol writes every file through the atomic writer
// (flushed to the disk, renamed into place), builds the slot beside the old
// one and reads game.id back; the load copies the slot beside the game
// folder and reads everything into fresh objects. "ratio" compares with a
// plain copy of the files; "ratio_durable" with the same copy flushed to
// the disk file by file, so the cost of the flushes shows apart.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "campaign/map_file.h"
#include "campaign/save_slots.h"
#include "foundation/game_random.h"
#include "foundation/value_stream.h"
#include "space/simulation_context.h"
#include "space/space_object.h"
#include "space/space_object_kinds.h"

namespace {

using namespace vantorex;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

template <std::uint8_t Kind>
class TBench_Object : public TSpace_Object {
public:
    std::uint8_t Get_Kind() const override { return Kind; }
    std::uint8_t Get_Category() const override { return Kind; }
};
template <std::uint8_t Kind>
std::unique_ptr<TSpace_Object> Make_Object() {
    return std::make_unique<TBench_Object<Kind>>();
}

constexpr std::uint8_t kShip = static_cast<std::uint8_t>(Space_Object_Kind::Ship);
constexpr std::uint8_t kPlanet = static_cast<std::uint8_t>(Space_Object_Kind::Planet);
constexpr int kObjects = 400;
constexpr int kComponents = 600;
constexpr int kOther_Systems = 8;

struct Bench_Game {
    Bench_Game() : random(7) {
        context.Random = &random;
        context.Options = &options;
        state = std::make_unique<TGame_State>(context);
        state->Campaign.Campaign_File_Name = "campaign.dat";
        state->Character.Name = "Bench";
        state->Character.Experience_Table.Add(100);
        state->Map_File_Name = "1.map";
        state->Objects->Setup_Grid(1000, 1000);
        for (int i = 0; i < kObjects; ++i) {
            auto object = std::make_unique<TBench_Object<kPlanet>>();
            object->Set_Position(i, 2.0 * i, 0);
            state->Objects->Add_Object(std::move(object));
        }
        state->Player_Ship_ID = state->Objects->Add_Object(std::make_unique<TBench_Object<kShip>>());
        TShip_Component component;
        for (int i = 0; i < kComponents; ++i) {
            component.Event_ID = i;
            state->Registry.Add_Component(component);
        }
        root = fs::temp_directory_path() / ("vantorex_bench_saves_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "CurrGame");
        for (int n = 2; n < 2 + kOther_Systems; ++n)
            Save_Map_File(root / "CurrGame" / Map_File_Name(n), 0, *state->Objects, state->Registry);
    }
    ~Bench_Game() { fs::remove_all(root); }

    TScoped_Space_Object_Kind ships{kShip, Make_Object<kShip>};
    TScoped_Space_Object_Kind planets{kPlanet, Make_Object<kPlanet>};
    Game_Random random;
    TGame_Options options;
    TSimulation_Context context;
    std::unique_ptr<TGame_State> state;
    fs::path root;
};

void Sync_Path(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Copies every file of one folder into another with plain C I/O, flushing
// each to the disk when asked.
void Raw_Copy(const fs::path& from, const fs::path& to, bool durable) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const fs::path target = to / entry.path().filename();
        std::FILE* file = std::fopen(target.c_str(), "wb");
        if (!file) continue;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fflush(file);
        if (durable) ::fsync(::fileno(file));
        std::fclose(file);
    }
    if (durable) Sync_Path(to, O_RDONLY | O_DIRECTORY);
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

void BM_Save_Game_To_Slot(benchmark::State& state) {
    Bench_Game game;
    const fs::path slot = game.root / "Savegames" / "slot01";
    double save_seconds = 0, raw_seconds = 0, durable_seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Save_Game_To_Slot(game.root / "CurrGame", slot, *game.state, "Bench", {});
        const auto saved = Clock::now();
        Raw_Copy(slot, game.root / "raw", false);
        const auto copied = Clock::now();
        Raw_Copy(slot, game.root / "durable", true);
        const auto end = Clock::now();
        save_seconds += Seconds(saved - start);
        raw_seconds += Seconds(copied - saved);
        durable_seconds += Seconds(end - copied);
        state.SetIterationTime(Seconds(saved - start));
    }
    state.counters["ratio"] = raw_seconds > 0 ? save_seconds / raw_seconds : 0;
    state.counters["ratio_durable"] = durable_seconds > 0 ? save_seconds / durable_seconds : 0;
}
BENCHMARK(BM_Save_Game_To_Slot)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Load_Game_From_Slot(benchmark::State& state) {
    Bench_Game game;
    const fs::path slot = game.root / "Savegames" / "slot01";
    Save_Game_To_Slot(game.root / "CurrGame", slot, *game.state, "Bench", {});
    double load_seconds = 0, raw_seconds = 0, durable_seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto loaded = Load_Game_From_Slot(game.root / "CurrGame", slot, game.context, {});
        benchmark::DoNotOptimize(loaded.get());
        const auto done = Clock::now();
        loaded.reset();
        const auto copy_start = Clock::now();
        Raw_Copy(slot, game.root / "raw", false);
        const auto copied = Clock::now();
        Raw_Copy(slot, game.root / "durable", true);
        const auto end = Clock::now();
        load_seconds += Seconds(done - start);
        raw_seconds += Seconds(copied - copy_start);
        durable_seconds += Seconds(end - copied);
        state.SetIterationTime(Seconds(done - start));
    }
    state.counters["ratio"] = raw_seconds > 0 ? load_seconds / raw_seconds : 0;
    state.counters["ratio_durable"] = durable_seconds > 0 ? load_seconds / durable_seconds : 0;
}
BENCHMARK(BM_Load_Game_From_Slot)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
