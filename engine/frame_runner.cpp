#include "engine/frame_runner.h"

#include "engine/direct_x.h"
#include "foundation/quit_request.h"

namespace vantorex {

namespace {

// How long a paused game sleeps between looks at its queue.
constexpr int kPaused_Wait_Ms = 100;

}  // namespace

bool TFrame_Runner::Paused() const { return direct_x_.IsFullScreenMode() && !direct_x_.HasFocus(); }

void TFrame_Runner::Finish(int code) {
    if (finished_) return;
    finished_ = true;
    exit_code_ = code;
    if (Shutdown) {
        Shutdown();
    } else {
        direct_x_.StopAll();
    }
    direct_x_.CloseOutputWindow();
}

void TFrame_Runner::Fail(const std::exception& error) {
    if (On_Log) On_Log(std::string("Exception: ") + error.what());
    direct_x_.HandleAppException(error);
    try {
        Finish(1);
    } catch (const std::exception& second) {
        // The shutdown failed too: the window still goes.
        if (On_Log) On_Log(std::string("Exception during shutdown: ") + second.what());
        direct_x_.CloseOutputWindow();
    }
}

void TFrame_Runner::Handle(const platform::Input_Event& event) {
    using Kind = platform::Input_Event_Kind;
    switch (event.Kind) {
        case Kind::Focus_Lost:
        case Kind::Minimized:
            if (direct_x_.HasFocus()) direct_x_.AppDeactivate();
            break;
        case Kind::Focus_Gained:
        case Kind::Restored:
            if (!direct_x_.HasFocus()) {
                direct_x_.AppActivate();
                // Bringing the display back is the owner's call.
                if (direct_x_.IsFullScreenMode() && direct_x_.Active()) direct_x_.ActivateAll();
            }
            break;
        case Kind::Close: Finish(0); return;
        default: break;
    }
    if (On_Event) On_Event(event);
}

bool TFrame_Runner::Step() {
    if (finished_) return false;
    // A request to end the program that another window took (a form shown
    // while the game started) ends the game as its own close would.
    if (Quit_Requested()) {
        Finish(0);
        return false;
    }
    platform::Game_Window* window = direct_x_.Window();
    try {
        platform::Input_Event event;
        while (!finished_ && window && window->Poll_Event(event)) Handle(event);
        if (finished_) return false;
        if (direct_x_.Active() && !Paused()) {
            bool done = true;
            if (direct_x_.RunIdle(done)) ++frames_;
        } else if (window && window->Wait_Event(event, kPaused_Wait_Ms)) {
            Handle(event);
        }
    } catch (const std::exception& error) {
        Fail(error);
    }
    return !finished_;
}

int TFrame_Runner::Run(long long max_frames) {
    while (Step()) {
        if (max_frames >= 0 && frames_ >= max_frames) {
            Finish(0);
            break;
        }
    }
    return exit_code_;
}

}  // namespace vantorex
