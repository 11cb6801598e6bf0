// vantorex-data battle [--data DIR] [--seed N] [--ships N] [--steps K] [--rate R] [CAMPAIGN]:
// a headless battle between two computer fleets of a campaign (the sample
// campaign when none is named), for measuring the simulation and checking
// that one seed always plays out alike. Standard output starts with the
// size of the system chosen for the fleets,
//   battle map S x S
// one progress line per 500 steps goes to standard error; the last line on
// standard output is
//   battle steps K ships N survivors A peak-objects P peak-projectiles Q hash H step-ms M worst-ms W p99-ms R
// (M: the processor milliseconds a step took, on average; W: the slowest
// step; R: the step time that 99 in 100 steps stay within, the slowest of
// the fastest 99 %). A player feels the slow steps, not the mean. A battle
// of more ships than a system's object IDs allow for is refused before it
// starts (exit 2).

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/checker/campaign_check.h"
#include "foundation/game_error.h"
#include "foundation/user_folders.h"
#include "space/fleet_battle.h"
#include "tools/data_command.h"
#include "tools/step_times.h"

namespace vantorex::tools {
namespace {

constexpr const char* kUsage =
    "usage: vantorex-data battle [--data DIR] [--seed N] [--ships N] [--steps K] [--rate R] [CAMPAIGN]\n";
constexpr long long kProgress_Every = 500;

// The processor time this thread has used, in milliseconds.
double Thread_Milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

bool Whole_Number(const std::string& text, long long lo, long long hi, long long& value) {
    if (text.empty() || text.size() > 18) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    value = std::stoll(text);
    return value >= lo && value <= hi;
}

struct Options {
    std::filesystem::path data;
    std::string campaign;
    long long seed = 1, ships = 400, steps = 3000, rate = 1;
};

bool Parse(const std::vector<std::string>& args, Options& o) {
    bool campaign_named = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool has_value = i + 1 < args.size();
        bool ok = true;
        if (arg == "--data") {
            ok = has_value && !args[i + 1].empty();
            if (ok) o.data = args[++i];
        } else if (arg == "--seed") {
            ok = has_value && Whole_Number(args[++i], 0, 0x7FFFFFFFFFFFFFFF, o.seed);
        } else if (arg == "--ships") {
            ok = has_value && Whole_Number(args[++i], 2, 10000, o.ships);
        } else if (arg == "--steps") {
            ok = has_value && Whole_Number(args[++i], 1, 10000000, o.steps);
        } else if (arg == "--rate") {
            ok = has_value && Whole_Number(args[++i], 1, 8, o.rate) &&
                 (o.rate == 1 || o.rate == 2 || o.rate == 4 || o.rate == 8);
        } else if (!arg.empty() && arg[0] != '-' && !campaign_named) {
            campaign_named = true;
            o.campaign = arg;
        } else {
            ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

int Run_Battle(const std::vector<std::string>& args) {
    Options o;
    if (!Parse(args, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (o.ships > Most_Battle_Ships()) {
        std::fprintf(stderr,
                     "vantorex-data battle: %lld ships could bring up to %lld objects into the system at once, more "
                     "than its 49999 object IDs allow; at most %d ships\n",
                     o.ships, o.ships * kBattle_Objects_Per_Ship, Most_Battle_Ships());
        return 2;
    }
    const std::filesystem::path data = o.data.empty() ? Default_Content_Folder(Executable_Folder()) : o.data;
    std::string problem;
    const auto folder_name = Choose_Campaign(data, o.campaign, problem);
    if (!folder_name) {
        std::fprintf(stderr, "vantorex-data battle: %s\n", problem.c_str());
        return 1;
    }

    TFleet_Battle battle;
    std::vector<std::string> errors;
    TFleet_Battle_Setup setup;
    setup.Seed = static_cast<std::uint64_t>(o.seed);
    setup.Ships = static_cast<int>(o.ships);
    setup.Time_Rate = static_cast<int>(o.rate);
    if (!battle.Set_Up(data / "Campaigns" / *folder_name, setup, errors)) {
        for (const std::string& line : errors) std::fprintf(stderr, "%s\n", line.c_str());
        return 1;
    }

    std::printf("battle map %d x %d\n", battle.Map_Size(), battle.Map_Size());
    std::fflush(stdout);

    // The time per step is the processor time of the steps alone: the
    // counting between them and other programs sharing the machine stay out.
    int peak_objects = 0, peak_projectiles = 0;
    std::vector<double> step_ms;
    step_ms.reserve(static_cast<std::size_t>(o.steps));
    for (long long step = 1; step <= o.steps; ++step) {
        const double before = Thread_Milliseconds();
        try {
            battle.Step();
        } catch (const Game_Error& error) {
            std::fprintf(stderr, "vantorex-data battle: step %lld: %s\n", step, error.what());
            return 1;
        }
        step_ms.push_back(Thread_Milliseconds() - before);
        const int projectiles = battle.Projectile_Count();
        const int objects = battle.Object_Count();
        peak_objects = std::max(peak_objects, objects);
        peak_projectiles = std::max(peak_projectiles, projectiles);
        if (step % kProgress_Every == 0)
            std::fprintf(stderr, "step %lld of %lld: %d objects, %d projectiles, %d ships fighting\n", step, o.steps,
                         objects, projectiles, battle.Survivors());
    }
    std::printf("battle steps %lld ships %lld survivors %d peak-objects %d peak-projectiles %d hash %016" PRIx64
                " %s\n",
                o.steps, o.ships, battle.Survivors(), peak_objects, peak_projectiles, battle.State_Hash(),
                Step_Times_Text(Summarise_Step_Times(std::move(step_ms))).c_str());
    return 0;
}

const Data_Command_Registration kBattle{
    {"battle", "[--data DIR] [--seed N] [--ships N] [--steps K] [--rate R] [CAMPAIGN]",
     "a headless battle of two computer fleets of a campaign: survivors, peaks, state hash and time per step",
     Run_Battle}};

}  // namespace
}  // namespace vantorex::tools
