// Making the sample campaign's largest star system (the one with the most
// objects) headless, and saving and loading its map file, each beside a raw
// copy of the same bytes (write them out, read them back).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "raw_copy.h"
#include "campaign/map_file.h"
#include "database/bitmap_effect.h"
#include "database/class_campaign.h"
#include "database/class_map.h"
#include "database/comp_classes.h"
#include "database/comp_config_class.h"
#include "database/enemy_classes.h"
#include "database/ship_classes.h"
#include "database/stellar_obj_types.h"
#include "database/xfile_class.h"
#include "foundation/game_random.h"
#include "meshes/xfile_frame.h"
#include "meshes/xfile_loader.h"
#include "space/enemy_ship_maker.h"
#include "space/map_instantiation.h"
#include "space/mesh_port.h"
#include "space/ship_component_list.h"
#include "space/simulation_context.h"
#include "space/space_object_kinds_registration.h"
#include "space/space_object_list.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

// Every campaign file below is resolved through this, so the names the campaign data gives are
// taken relative to the sample campaign's folder in the source tree.
fs::path Sample(const std::string& name) {
    return fs::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach" / name;
}

// A mesh port that builds each named x-file from the sample's xfiles folder on its first request
// and hands back the cached frames afterwards. The build's error text is discarded; a slot left
// empty is built again on the next request for that name.
class TBench_Meshes : public TMesh_Port {
public:
    const TCD3DFileObject* Find_Mesh(const std::string& name) override {
        auto& slot = meshes_[name];
        if (!slot) {
            std::ifstream in(Sample("xfiles/" + name), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::string error;
            slot = Build_XFile_Frames(text, {}, error);
        }
        return slot.get();
    }

private:
    // Keyed by file name and owning the frames, so a pointer returned by Find_Mesh stays valid as
    // long as this object lives.
    std::map<std::string, std::unique_ptr<TCD3DFileObject>> meshes_;
};

// Members are built in declaration order, so random, meshes and registry exist before the
// constructor points context at them and creates objects from it.
struct TBench_System {
    TClass_Campaign campaign;
    TEnemy_Class_List enemies;
    TBench_Meshes meshes;
    Game_Random random{1};
    TSimulation_Context context;
    TShip_Component_List registry;
    std::unique_ptr<TSpace_Object_List> objects;
    TClass_Map largest;
    fs::path folder = fs::temp_directory_path() / ("vantorex_bench_system_" + std::to_string(::getpid()));

    // The campaign tables are loaded first, because the maps made below draw on them. Every map is
    // then made into the same list, and the one after which the list holds the most objects is
    // loaded again into largest. The strict comparison keeps the earlier map on a tie: counts 50,
    // 120, 120 keep the second.
    TBench_System() {
        Register_Space_Object_Kinds();
        Load_Campaign_Data_File(campaign, Sample("CampaignData.txt").string());
        Load_XFile_Classes(Sample(campaign.Master_Space_Objects_XFile_Filename).string());
        Load_Stellar_Obj_Type_Asteroids(Sample(campaign.Stellar_Object_Type_Asteroids_Low_Detail_Filename).string());
        Load_Stellar_Obj_Type_Nebulae(Sample(campaign.Stellar_Object_Type_Nebulae_Low_Detail_Filename).string());
        Load_Bitmap_Effects(Sample(campaign.Bitmap_Effects_Filename).string());
        Load_Comp_Classes(Sample(campaign.Components_Filename).string());
        Load_Comp_Config_Classes(Sample(campaign.Component_Configuration_Slots_Enemy_Filename).string());
        Load_Starting_Player_Ships(Sample(campaign.Purchase_Ships_Enemy_Filename).string());
        Load_Enemy_Class_List(enemies, Sample(campaign.Master_Enemies_Filename).string());
        context.Random = &random;
        context.Meshes = &meshes;
        context.Components = &registry;
        objects = std::make_unique<TSpace_Object_List>(context);
        objects->Setup_Grid(campaign.Map_Size_Width, campaign.Map_Size_Height);
        fs::create_directories(folder);
        // Starting at -1 means the first map is always taken, even one that leaves the list empty.
        int most = -1;
        for (int m = 1; m <= campaign.Maps.Count(); ++m) {
            TClass_Map map;
            Load_Class_Map(map, Sample(campaign.Maps.At(m).Map_Map_Filename).string(), campaign.Map_Scaling_Factor);
            Make(map);
            if (objects->Count() > most) {
                most = objects->Count();
                Load_Class_Map(largest, Sample(campaign.Maps.At(m).Map_Map_Filename).string(),
                               campaign.Map_Scaling_Factor);
            }
        }
        // Made once more so the list holds the largest system when the benchmarks begin.
        Make(largest);
    }
    ~TBench_System() { fs::remove_all(folder); }

    // Each call uses a fresh ship maker and instantiation. The errors and entrance positions are
    // thrown away, so only the success flag comes back.
    bool Make(const TClass_Map& map) {
        TEnemy_Ship_Maker ships(*objects, {&enemies, 2});
        TMap_Instantiation with(*objects);
        with.Components = &registry;
        with.Ships = &ships;
        std::vector<std::string> errors;
        std::vector<TMap_Entrance_Position> entrances;
        return Create_Map_Space_Objects(map, errors, with, entrances);
    }
};

// A function-local static, built on the first benchmark's call and shared by all three; its
// destructor removes the temporary folder at exit.
TBench_System& System() {
    static TBench_System system;
    return system;
}

void BM_Instantiate_Largest_System(benchmark::State& state) {
    TBench_System& s = System();
    bool made = true;
    // The Make call comes first so it runs on every iteration; once it fails, made stays false.
    for (auto _ : state) made = s.Make(s.largest) && made;
    state.counters["objects"] = s.objects->Count();
    if (!made) state.SkipWithError("the system could not be made");
}

void BM_Save_And_Load_Map_File(benchmark::State& state) {
    TBench_System& s = System();
    // Remade here so the saved file describes the largest system, whatever the previous benchmark
    // left in the list.
    s.Make(s.largest);
    const fs::path file = s.folder / "1.map";
    for (auto _ : state) {
        Save_Map_File(file, 0, *s.objects, s.registry);
        // Each iteration writes the file and reads it back; DoNotOptimize keeps the load's result
        // from being dropped.
        benchmark::DoNotOptimize(Load_Map_File(file, *s.objects, s.registry));
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}

void BM_Raw_Copy_Of_Map_File_Bytes(benchmark::State& state) {
    TBench_System& s = System();
    s.Make(s.largest);
    const fs::path file = s.folder / "1.map";
    // Saved once, outside the loop, so the timed part is only the write and read of the same
    // bytes: the baseline for the save and load above.
    Save_Map_File(file, 0, *s.objects, s.registry);
    const std::string bytes = bench::Read_Bytes(file);
    const fs::path raw = s.folder / "raw.map";
    for (auto _ : state) {
        // Written without the durable option, so this copy is compared with a plain write and
        // read.
        bench::Write_Bytes(raw, bytes, false);
        std::string back = bench::Read_Bytes(raw);
        benchmark::DoNotOptimize(back);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

BENCHMARK(BM_Instantiate_Largest_System)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save_And_Load_Map_File)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raw_Copy_Of_Map_File_Bytes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantorex
