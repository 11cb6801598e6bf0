#pragma once
// The game's main loop around the DirectX component: take the window's
// events, then run one frame (the application's idle handler) whenever the
// component is active and not paused. A full-screen game that loses the
// focus gives the desktop back and waits for events until its window is
// restored; a windowed game never pauses.
//
// An exception out of a frame or an event handler is logged, shown, and the
// game is shut down in order; the loop then ends with a failure code, so a
// broken frame never leaves a dead window behind.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/input_event.h"

namespace vantorex {

class TWDirectX;

class TFrame_Runner {
public:
    explicit TFrame_Runner(TWDirectX& direct_x) : direct_x_(direct_x) {}

    // Keys, mouse and the rest, after the runner has seen to focus changes.
    std::function<void(const platform::Input_Event& event)> On_Event;
    // The orderly shutdown (stop the game, stop the component, free the
    // globals). Runs once, when the window is closed or after an exception.
    std::function<void()> Shutdown;
    // Where a failure is written besides the DirectX component's log.
    std::function<void(const std::string& text)> On_Log;

    // Runs until the window closes, an exception ends the game, or
    // max_frames frames ran (negative: no limit). 0 when the game ended
    // normally, 1 after an exception.
    int Run(long long max_frames = -1);
    // One pass: every waiting event, then one frame when due. False when the
    // loop is over.
    bool Step();
    // Ends the loop as the window's close button does.
    void Close() { Finish(0); }

    // Full screen without the focus: frames wait.
    bool Paused() const;
    long long Frames() const { return frames_; }
    int Exit_Code() const { return exit_code_; }
    bool Finished() const { return finished_; }

private:
    void Handle(const platform::Input_Event& event);
    void Fail(const std::exception& error);
    void Finish(int code);

    TWDirectX& direct_x_;
    long long frames_ = 0;
    int exit_code_ = 0;
    bool finished_ = false;
};

}  // namespace vantorex
