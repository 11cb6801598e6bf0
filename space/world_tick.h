#pragma once
// The simulation's clock. A frame hands over its real milliseconds; the tick
// runs as many whole 20 ms steps as they add up to, each one
//   Rebuild_Grid -> Update_All(20) -> warp check -> Purge_Deleted,
// so the game runs at one speed whatever the frame rate. At most five steps
// run in one frame: after a long stall the game slows down for a moment
// rather than freezing to catch up. Each step is a whole pass, so a
// projectile that hit is purged before it could strike again.

#include <functional>

namespace vantorex {

class TSpace_Object_List;

inline constexpr int kMost_Steps_Per_Frame = 5;

class TWorld_Tick {
public:
    // Called in each step between the update pass and the purge (the warp
    // check and map change hang here).
    using Step_Hook = std::function<void()>;

    explicit TWorld_Tick(TSpace_Object_List& list) : list_(list) {}

    void Set_Warp_Check(Step_Hook hook) { warp_check_ = std::move(hook); }

    // Runs the whole steps the frame's time allows; answers how many ran.
    // Time beyond the step cap is dropped; a remainder below one step is kept
    // for the next frame. Negative or not-a-number frame times count as 0.
    int Advance(double frame_milliseconds);
    // One step, whatever the clock says.
    void Step();

    double Pending_Milliseconds() const { return pending_ms_; }

private:
    TSpace_Object_List& list_;
    Step_Hook warp_check_;
    double pending_ms_ = 0.0;
};

}  // namespace vantorex
