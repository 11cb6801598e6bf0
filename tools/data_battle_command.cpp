// vantorex-data battle [--data DIR] [--seed N] [--ships N] [--steps K] [--rate R] [CAMPAIGN]:
// a headless battle between two computer fleets of a campaign (the sample
// campaign when none is named), for measuring the simulation and checking
// that one seed always plays out alike. One progress line per 500 steps goes
// to standard error; the last line on standard output is
//   battle steps K ships N survivors A peak-objects P peak-projectiles Q hash H step-ms M

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/user_folders.h"
#include "space/fleet_battle.h"
#include "tools/campaign_check.h"
#include "tools/data_command.h"

namespace vantorex::tools {
namespace {

constexpr const char* kUsage =
    "usage: vantorex-data battle [--data DIR] [--seed N] [--ships N] [--steps K] [--rate R] [CAMPAIGN]\n";
constexpr long long kProgress_Every = 500;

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

    int peak_objects = 0, peak_projectiles = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long long step = 1; step <= o.steps; ++step) {
        battle.Step();
        const int projectiles = battle.Projectile_Count();
        const int objects = battle.Object_Count();
        peak_objects = std::max(peak_objects, objects);
        peak_projectiles = std::max(peak_projectiles, projectiles);
        if (step % kProgress_Every == 0)
            std::fprintf(stderr, "step %lld of %lld: %d objects, %d projectiles, %d ships fighting\n", step, o.steps,
                         objects, projectiles, battle.Survivors());
    }
    const double elapsed_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("battle steps %lld ships %lld survivors %d peak-objects %d peak-projectiles %d hash %016" PRIx64
                " step-ms %.2f\n",
                o.steps, o.ships, battle.Survivors(), peak_objects, peak_projectiles, battle.State_Hash(),
                elapsed_ms / static_cast<double>(o.steps));
    return 0;
}

const Data_Command_Registration kBattle{
    {"battle", "[--data DIR] [--seed N] [--ships N] [--steps K] [--rate R] [CAMPAIGN]",
     "a headless battle of two computer fleets of a campaign: survivors, peaks, state hash and time per step",
     Run_Battle}};

}  // namespace
}  // namespace vantorex::tools
