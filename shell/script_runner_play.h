#pragma once
// Scripted play in the program: the script read and checked before the
// game starts, the fixed clock put under the main window, and the runner
// fed each frame by the main window until the script ends or fails.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "shell/script_runner.h"
#include "shell/script_runner_clock.h"

namespace vantorex {

class TFrm_Main;

class TScript_Play {
public:
    TScript_Play();
    ~TScript_Play();

    // Reads the script; the paths in it count from the current folder (the
    // game later works in its content folder). False with the reason:
    // "script line L: message" for a line that cannot be read.
    bool Load(const std::filesystem::path& file, std::string& error);
    // The platform to run the game on: inner with the script's clock.
    platform::Platform& Clocked(platform::Platform& inner);
    // Drives the main window's frames from the script from now on.
    void Attach(TFrm_Main& form);

    bool Failed() const;
    std::string Failure_Text() const;

private:
    class Host;
    std::vector<TScript_Command> commands_;
    std::unique_ptr<TScript_Clock_Platform> clock_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<TScript_Runner> runner_;
};

}  // namespace vantorex
