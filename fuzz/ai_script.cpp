// Fuzz target: the AI script reader on arbitrary bytes, then a mind of every
// AI type it read (and of a name it lacks) flown for a while. Never crash,
// never read outside the lists; every pattern keeps as many y offsets as x
// offsets; the mind's state and movement stay within the script; every
// destination stays within the system.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/error_reports.h"
#include "foundation/game_random.h"
#include "fuzz_input_file.h"
#include "space/ai_mind_behaviour.h"
#include "space/ai_movement.h"
#include "space/ai_script.h"
#include "space/ai_script_cache.h"
#include "space/ai_script_loader.h"
#include "space/simulation_context.h"

namespace {

using namespace vantorex;

constexpr std::int32_t kWidth = 1000, kHeight = 800;
constexpr int kMost_Types_Flown = 20;
constexpr int kUpdates = 40;

void Check(bool condition) {
    if (!condition) std::abort();
}

void Fly(TAI_Mind_State& mind, const std::string& name, const TSimulation_Context& context,
         const TAI_Script& script) {
    mind.Width_Bound = kWidth;
    mind.Height_Bound = kHeight;
    Set_AI_Type(mind, name, context);
    double destination_x = 500, destination_y = 400;
    for (int update = 0; update < kUpdates; ++update) {
        // The ship circles the target at a distance that sweeps the bands.
        const double ship_x = 100.0 + 7.0 * update, ship_y = 50.0 + 13.0 * (update % 9);
        const double target_x = 400.0 - 11.0 * update, target_y = 300.0;
        Update_Destination(mind, context, 300, ship_x, ship_y, target_x, target_y, 8.0, 12.0, destination_x,
                           destination_y);
        Check(destination_x >= 0.0 && destination_x <= kWidth);
        Check(destination_y >= 0.0 && destination_y <= kHeight);
        Check(mind.Movement_Type <= Most_AI_Movement_Code);
        const TAI_Type* type = script.Get_AI_Type(mind.AI_Type);
        Check(mind.State == 0 || (type && mind.State <= type->States.size()));
        Check((mind.State == 0) == (mind.Movement_Type == 0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vantorex::fuzz::Fuzz_Input_File input(data, size);
    TAI_Script script;
    TAI_Script_File_Loader loader(input.Path(), script, 1.5);
    loader.Load_File();
    for (const TAI_Pattern& pattern : script.Patterns) Check(pattern.X_Offsets.size() == pattern.Y_Offsets.size());

    TCollecting_Error_Reporter errors;
    TAI_Script_Cache cache;
    cache.Use_Script(script);
    Game_Random random(size);
    TSimulation_Context context;
    context.Random = &random;
    context.AI_Scripts = &cache;
    context.Errors = &errors;

    for (int t = 1; t <= script.Get_AI_Type_Count() && t <= kMost_Types_Flown; ++t) {
        TAI_Mind_State mind;
        Fly(mind, script.Get_AI_Type(t)->Name, context, script);
    }
    TAI_Mind_State stranger;
    Fly(stranger, "No Such Type \x01", context, script);
    return 0;
}
