// Saving a game into a slot and loading it back, against a raw copy of the
// same files. The slot protocol writes every file through the atomic writer
// (flushed to the disk, renamed into place), builds the slot beside the old
// one and reads game.id back; the load copies the slot beside the game
// folder and reads everything into fresh objects. "ratio" compares with a
// plain copy of the files; "ratio_durable" with the same copy flushed to
// the disk file by file, so the cost of the flushes shows apart.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "raw_copy.h"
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
using namespace vantorex::bench;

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

void BM_Save_Game_To_Slot(benchmark::State& state) {
    Bench_Game game;
    const fs::path slot = game.root / "Savegames" / "slot01";
    TRaw_Copy_Comparison timing;
    for (auto _ : state)
        state.SetIterationTime(timing.Time(
            [&] { Save_Game_To_Slot(game.root / "CurrGame", slot, *game.state, "Bench", {}); },
            [&](bool durable) { Raw_Copy_Folder(slot, game.root / (durable ? "durable" : "raw"), durable); }));
    timing.Report(state);
}
BENCHMARK(BM_Save_Game_To_Slot)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Load_Game_From_Slot(benchmark::State& state) {
    Bench_Game game;
    const fs::path slot = game.root / "Savegames" / "slot01";
    Save_Game_To_Slot(game.root / "CurrGame", slot, *game.state, "Bench", {});
    TRaw_Copy_Comparison timing;
    for (auto _ : state) {
        std::unique_ptr<TGame_State> loaded;
        state.SetIterationTime(timing.Time(
            [&] {
                loaded = Load_Game_From_Slot(game.root / "CurrGame", slot, game.context, {});
                benchmark::DoNotOptimize(loaded.get());
            },
            [&](bool durable) { Raw_Copy_Folder(slot, game.root / (durable ? "durable" : "raw"), durable); }));
    }
    timing.Report(state);
}
BENCHMARK(BM_Load_Game_From_Slot)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
