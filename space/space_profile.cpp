/*
 * Names the step phases for reports and charges wall-clock time between phase switches to the
 * phase that was running. No profile is active at first, so scopes and counters do nothing until
 * one is set.
 */
#include "space/space_profile.h"

namespace vantorex {

TSpace_Profile* Active_Space_Profile = nullptr;

const char* Step_Phase_Name(Step_Phase phase) {
    switch (phase) {
        case Step_Phase::Other: return "other";
        case Step_Phase::Grid: return "grid";
        case Step_Phase::AI_Think: return "ai-think";
        case Step_Phase::Path_Finding: return "path-finding";
        case Step_Phase::Target_Search: return "target-search";
        case Step_Phase::Ships: return "ships";
        case Step_Phase::Projectiles: return "projectiles";
        case Step_Phase::Beams: return "beams";
        case Step_Phase::Effects: return "effects";
        case Step_Phase::Scenery: return "scenery";
        case Step_Phase::Purge: return "purge";
        case Step_Phase::Count: break;
    }
    // Count, or any value outside the enum, reads as "?".
    return "?";
}

Step_Phase TSpace_Profile::Switch(Step_Phase phase) {
    const auto now = std::chrono::steady_clock::now();
    // For example, with Grid running, mark at 2.000 s and now at 2.003 s, Grid gains 0.003 s.
    // Moving the mark to now makes each interval count once.
    Phase_Seconds[static_cast<std::size_t>(running_)] += std::chrono::duration<double>(now - mark_).count();
    mark_ = now;
    const Step_Phase was = running_;
    running_ = phase;
    return was;
}

}  // namespace vantorex
