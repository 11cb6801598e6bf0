// The fleet battle of the sample campaign (the scenario of `vantorex-data
// battle`) at two sizes, 400 and 1600 computer ships of the campaign's enemy
// classes with a star, planets and an asteroid field, 1500 steps of 20 ms
// from the first shot; side by side, so the growth with the ships shows in
// one run. A brief run (--benchmark_min_time below 1 s, as the test script
// runs every benchmark) plays 100 steps instead, only to keep it working.
// Every time below is processor time of this thread, and each counter's
// name ends in the unit it holds (_ms, _us); the rest are plain counts.
//  - BM_Fleet_Battle/N: the whole step, nothing measured inside it but the
//    thread's processor clock around each step; step_ms is the mean per
//    step, worst_step_ms the slowest, p99_step_ms the 99th percentile
//    (nearest rank), ship_us the mean per step and ship, peak_projectiles
//    the most torpedoes, bolts, beams and mines in flight at once.
//  - BM_Fleet_Battle_Split/N: the same battle with the simulation's
//    profile on: where a step's time goes (<phase>_ms per step in grid, AI
//    think, path finding, target search, ships, projectiles, beams, effects,
//    scenery, purge, other) and the searches' work per step (A* calls and
//    nodes, Precise_Hit calls and vertices, grid bucket overflows,
//    allocations). A read of the processor clock costs far more than the
//    phases change, so the phases are timed on the steady clock and their
//    shares scaled to the processor time the steps took (step_ms); the
//    clock reads cost a little, so the total runs above the plain run's.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <time.h>

#include "space/fleet_battle.h"
#include "space/space_profile.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// The replaced operator new takes its memory from malloc, so free is the
// right release: the compiler's pairing check does not see the replacement.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Every allocation of the program is counted; the split reads the count
// over the battle's steps.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace vantorex;

constexpr int kSizes[] = {400, 1600};
constexpr int kSteps = 1500;
constexpr int kBrief_Steps = 100;

std::filesystem::path Sample_Campaign() {
    return std::filesystem::path(VANTOREX_SOURCE_DIR) / "content" / "Campaigns" / "VeyraReach";
}

// The processor time this thread has used, in milliseconds.
double Thread_Milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The nearest-rank 99th percentile of the step times.
double Percentile_99(std::vector<double> step_ms) {
    if (step_ms.empty()) return 0.0;
    const std::size_t rank = (step_ms.size() * 99 + 99) / 100;
    std::nth_element(step_ms.begin(), step_ms.begin() + static_cast<std::ptrdiff_t>(rank - 1), step_ms.end());
    return step_ms[rank - 1];
}

bool Set_Up(benchmark::State& state, TFleet_Battle& battle) {
    std::vector<std::string> errors;
    TFleet_Battle_Setup setup;
    setup.Ships = static_cast<int>(state.range(0));
    if (battle.Set_Up(Sample_Campaign(), setup, errors)) return true;
    state.SkipWithError(errors.empty() ? "the sample campaign cannot be read" : errors.front().c_str());
    return false;
}

void BM_Fleet_Battle(benchmark::State& state) {
    TFleet_Battle battle;
    if (!Set_Up(state, battle)) return;
    int peak_projectiles = 0, peak_objects = 0;
    std::vector<double> step_ms;
    step_ms.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const double before = Thread_Milliseconds();
        battle.Step();
        step_ms.push_back(Thread_Milliseconds() - before);
        state.PauseTiming();
        peak_projectiles = std::max(peak_projectiles, battle.Projectile_Count());
        peak_objects = std::max(peak_objects, battle.Object_Count());
        state.ResumeTiming();
    }
    double total_ms = 0.0;
    for (const double ms : step_ms) total_ms += ms;
    const double steps = static_cast<double>(std::max<std::size_t>(1, step_ms.size()));
    state.counters["step_ms"] = total_ms / steps;
    state.counters["worst_step_ms"] = step_ms.empty() ? 0.0 : *std::max_element(step_ms.begin(), step_ms.end());
    state.counters["p99_step_ms"] = Percentile_99(step_ms);
    state.counters["ship_us"] = total_ms * 1000.0 / steps / static_cast<double>(state.range(0));
    state.counters["peak_projectiles"] = peak_projectiles;
    state.counters["peak_objects"] = peak_objects;
    state.counters["survivors"] = battle.Survivors();
}

void BM_Fleet_Battle_Split(benchmark::State& state) {
    TFleet_Battle battle;
    if (!Set_Up(state, battle)) return;
    TSpace_Profile profile;
    Active_Space_Profile = &profile;
    const long long allocations_before = allocations.load();
    const double processor_before = Thread_Milliseconds();
    profile.Restart_Clock();
    for (auto _ : state) battle.Step();
    profile.Switch(Step_Phase::Other);
    const double processor_ms = Thread_Milliseconds() - processor_before;
    const long long allocated = allocations.load() - allocations_before;
    Active_Space_Profile = nullptr;

    const double steps = static_cast<double>(state.iterations());
    double steady_seconds = 0.0;
    for (const double seconds : profile.Phase_Seconds) steady_seconds += seconds;
    // The steady clock's shares of the phases, in the processor time.
    const double to_processor_ms = steady_seconds > 0.0 ? processor_ms / steady_seconds : 0.0;
    state.counters["step_ms"] = processor_ms / steps;
    for (int phase = 0; phase < static_cast<int>(Step_Phase::Count); ++phase)
        state.counters[std::string(Step_Phase_Name(static_cast<Step_Phase>(phase))) + "_ms"] =
            profile.Phase_Seconds[static_cast<std::size_t>(phase)] * to_processor_ms / steps;
    state.counters["a_star_calls"] = static_cast<double>(profile.A_Star_Calls) / steps;
    state.counters["a_star_nodes"] = static_cast<double>(profile.A_Star_Nodes) / steps;
    state.counters["precise_hit_calls"] = static_cast<double>(profile.Precise_Hit_Calls) / steps;
    state.counters["precise_hit_vertices"] = static_cast<double>(profile.Precise_Hit_Vertices) / steps;
    state.counters["bucket_overflows"] = static_cast<double>(profile.Bucket_Overflows) / steps;
    state.counters["allocations"] = static_cast<double>(allocated) / steps;
}

// Whether the command line asks for a brief run.
bool Brief_Run(int argc, char** argv) {
    constexpr const char* kMin_Time = "--benchmark_min_time=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kMin_Time, std::strlen(kMin_Time)) == 0)
            return std::strtod(argv[i] + std::strlen(kMin_Time), nullptr) < 1.0;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // A battle is one story told step by step: each size plays a fixed number
    // of steps, so both sizes are timed over the same stretch of the fight.
    const int steps = Brief_Run(argc, argv) ? kBrief_Steps : kSteps;
    for (const int ships : kSizes)
        benchmark::RegisterBenchmark("BM_Fleet_Battle", BM_Fleet_Battle)
            ->Arg(ships)->Iterations(steps)->Unit(benchmark::kMillisecond);
    for (const int ships : kSizes)
        benchmark::RegisterBenchmark("BM_Fleet_Battle_Split", BM_Fleet_Battle_Split)
            ->Arg(ships)->Iterations(steps)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
