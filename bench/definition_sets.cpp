// How long loading the definition sets takes against only parsing the same
// files (reading every record with the data-file parser), measured in turn in
// the same run. The files are a generated campaign of realistic size, and
// the sample campaign shipped in content/ (every definition set it has).
// "ratio_to_parse" is the load time over the parse time; "parse_ms" and
// "load_ms" are the best times it is made of, so a faster parser (which
// raises the ratio) can be told from a slower load. All are processor time
// of the thread, so a busy machine does not add its waits.
//
// What a load costs over its parse, in the generated jobs file (the largest
// set, and the one furthest from its parse): the parse itself (a third of
// the load), the index of each record's field names and the look-ups by
// name, in any letter case, with the numbered names ("Job Req 3 Type") built
// for them (a quarter), the values converted and copied into the records
// (a sixth), the records built (a sixth) and the previous set freed (a
// twelfth). The look-ups, copies and records are what the format asks of
// any reader that keeps the values, so the target is 4 or less for every
// set alone and for all of them together.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <time.h>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/campaign_generator.h"
#include "database/bitmap_effect.h"
#include "database/character_class.h"
#include "database/comp_classes.h"
#include "database/display_texts.h"
#include "database/enemy_appearance_group.h"
#include "database/enemy_classes.h"
#include "database/enemy_group.h"
#include "database/enemy_rand_comps_carried.h"
#include "database/event_classes.h"
#include "database/job_classes.h"
#include "database/mission_classes.h"
#include "database/quadrant_map.h"
#include "database/site_classes.h"
#include "database/stellar_obj_types.h"
#include "database/store_classes.h"
#include "database/xfile_class.h"
#include "foundation/data_file_parser.h"

namespace {

using namespace vantorex;
using vantorex::bench::Generated_Campaign;

const Generated_Campaign& Campaign() {
    static Generated_Campaign campaign(std::filesystem::temp_directory_path() / "vantorex_bench_campaign");
    static const bool written = (vantorex::bench::Write_Generated_Campaign(campaign), true);
    (void)written;
    return campaign;
}

// The load function of each kind; true when the load was clean.
struct Set_Loader {
    std::string_view kind;
    std::function<bool(const std::string&)> load;
    std::function<void()> clear;
};

const std::vector<Set_Loader>& Set_Loaders() {
    static const std::vector<Set_Loader> loaders = {
        {"sites", [](const std::string& path) { return Load_Site_Classes(path); }, Clear_Site_Classes},
        {"stores", [](const std::string& path) { return Load_Store_Classes(path); }, Clear_Store_Classes},
        {"texts", [](const std::string& path) { return Load_Display_Texts(path); }, Clear_Display_Texts},
        {"jobs", [](const std::string& path) { return Load_Job_Classes(path, 1.5); }, Clear_Job_Classes},
    };
    return loaders;
}

// The definition sets of the sample campaign, each with its own file.
struct Sample_Set {
    Set_Loader loader;
    std::string_view file;
};

const std::vector<Sample_Set>& Sample_Sets() {
    static const std::vector<Sample_Set> sets = {
        {{"components", [](const std::string& path) { return Load_Comp_Classes(path); }, Free_Comp_Class_List},
         "Components.txt"},
        {{"enemies", [](const std::string& path) { return Load_Enemy_Classes(path); }, Free_Enemy_Class_List},
         "Enemies.txt"},
        {{"carried", [](const std::string& path) { return Load_Enemy_Rand_Comps_Carried(path); },
          Clear_Enemy_Rand_Comps_Carried},
         "EnemyRandomComps.txt"},
        {{"appearances", [](const std::string& path) { return Load_Enemy_Appearance_Groups(path); },
          Clear_Enemy_Appearance_Groups},
         "EnemyAppearances.txt"},
        {{"groups", [](const std::string& path) { return Load_Enemy_Groups(path); }, Clear_Enemy_Groups},
         "EnemyGroups.txt"},
        {{"asteroids", [](const std::string& path) { return Load_Stellar_Obj_Type_Asteroids(path); },
          Clear_Stellar_Obj_Type_Asteroids},
         "AsteroidsHigh.txt"},
        {{"nebulae", [](const std::string& path) { return Load_Stellar_Obj_Type_Nebulae(path); },
          Clear_Stellar_Obj_Type_Nebulae},
         "NebulaeHigh.txt"},
        {{"xfile-classes", [](const std::string& path) { return Load_XFile_Classes(path); }, Free_XFile_Class_List},
         "XFiles.txt"},
        {{"character", [](const std::string& path) { return Load_Character_Class(path); }, Clear_Character_Class},
         "CharacterStats.txt"},
        {{"bitmap-effects", [](const std::string& path) { return Load_Bitmap_Effects(path); }, Clear_Bitmap_Effects},
         "BitmapEffects.txt"},
        {{"events", [](const std::string& path) { return Load_Event_Classes(path); }, Clear_Event_Classes},
         "Events.txt"},
        {{"missions", [](const std::string& path) { return Load_Mission_Classes(path); }, Clear_Mission_Classes},
         "Missions.txt"},
        {{"quadrant", [](const std::string& path) { return Load_Quadrant_Map(path); }, Clear_Quadrant_Map},
         "QuadrantMap.txt"},
        {Set_Loaders()[0], "Sites.txt"},
        {Set_Loaders()[1], "Stores.txt"},
        {Set_Loaders()[2], "DisplayTexts.txt"},
        {Set_Loaders()[3], "Jobs.txt"},
    };
    return sets;
}

std::string Sample_Path(std::string_view file) {
    return (std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach" / file).string();
}

std::size_t Parse_All(const std::string& path) {
    TData_File_Parser parser(path);
    parser.Find_Begin();
    TData_Record record;
    std::size_t fields = 0;
    while (parser.Read_Record(record)) {
        fields += record.Fields().size();
        benchmark::DoNotOptimize(record.Fields().back());
        if (parser.End_Of_Data()) break;
    }
    return fields;
}

double Cpu_Seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Parses then loads the files of the given kinds (all when empty) in every
// iteration; the best time of each is kept so a busy machine disturbs the
// ratio less.
using Work = std::vector<std::pair<const Set_Loader*, std::string>>;

void Measure_Work(benchmark::State& state, const Work& work) {
    std::int64_t bytes = 0;
    for (const auto& [loader, path] : work) bytes += static_cast<std::int64_t>(std::filesystem::file_size(path));
    double parse_seconds = 1e9, load_seconds = 1e9;
    for (auto _ : state) {
        const double start = Cpu_Seconds();
        for (const auto& [loader, path] : work) benchmark::DoNotOptimize(Parse_All(path));
        const double middle = Cpu_Seconds();
        for (const auto& [loader, path] : work)
            if (!loader->load(path)) state.SkipWithError(("the " + path + " file should load cleanly").c_str());
        const double stop = Cpu_Seconds();
        parse_seconds = std::min(parse_seconds, middle - start);
        load_seconds = std::min(load_seconds, stop - middle);
        state.SetIterationTime(stop - middle);
    }
    for (const auto& [loader, path] : work) loader->clear();
    state.counters["ratio_to_parse"] = load_seconds / parse_seconds;
    state.counters["parse_ms"] = parse_seconds * 1e3;
    state.counters["load_ms"] = load_seconds * 1e3;
    state.SetBytesProcessed(state.iterations() * bytes);
}

void Measure(benchmark::State& state, std::string_view only_kind) {
    const Generated_Campaign& campaign = Campaign();
    Work work;
    for (const auto& loader : Set_Loaders())
        if (only_kind.empty() || loader.kind == only_kind) work.emplace_back(&loader, campaign.Path_Of(loader.kind));
    Measure_Work(state, work);
}

void BM_Load_Set(benchmark::State& state, std::string_view kind) { Measure(state, kind); }
BENCHMARK_CAPTURE(BM_Load_Set, sites, "sites")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Load_Set, stores, "stores")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Load_Set, texts, "texts")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Load_Set, jobs, "jobs")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Load_All_Sets(benchmark::State& state) { Measure(state, {}); }
BENCHMARK(BM_Load_All_Sets)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The sample campaign's own files, in the order the game reads them.
void BM_Load_Sample_Campaign_Sets(benchmark::State& state) {
    Work work;
    for (const auto& set : Sample_Sets()) work.emplace_back(&set.loader, Sample_Path(set.file));
    Measure_Work(state, work);
}
BENCHMARK(BM_Load_Sample_Campaign_Sets)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
