/*
 * Advance banks the frame's time and runs at most five steps. Each step rebuilds the grid,
 * updates, runs the hook, then purges.
 */
#include "space/world_tick.h"

#include <cmath>

#include "space/space_object.h"
#include "space/space_object_list.h"
#include "space/space_profile.h"

namespace vantorex {

int TWorld_Tick::Advance(double frame_milliseconds) {
    if (std::isfinite(frame_milliseconds) && frame_milliseconds > 0) pending_ms_ += frame_milliseconds;
    int steps = 0;
    while (pending_ms_ >= kStep_Milliseconds && steps < kMost_Steps_Per_Frame) {
        pending_ms_ -= kStep_Milliseconds;
        Step();
        ++steps;
    }
    // Example: 150 ms pending runs five steps using 100 ms, and fmod cuts the remaining 50 to 10.
    if (pending_ms_ >= kStep_Milliseconds) pending_ms_ = std::fmod(pending_ms_, kStep_Milliseconds);
    return steps;
}

void TWorld_Tick::Step() {
    {
        const TPhase_Scope grid(Step_Phase::Grid);
        list_.Rebuild_Grid();
    }
    list_.Update_All(kStep_Milliseconds);
    if (warp_check_) warp_check_();
    {
        const TPhase_Scope purge(Step_Phase::Purge);
        list_.Purge_Deleted();
    }
}

}  // namespace vantorex
