#pragma once
// Runs a program the way a script would and keeps what it printed: the
// tests of the command-line tools and of the game itself go through here.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vantorex::test {

struct Command_Run {
    int exit_code = -1;  // -1 when the command could not run or was killed
    std::string output;  // standard output only
};

// Runs a shell command line and collects its standard output.
inline Command_Run Run_Command(const std::string& command) {
    Command_Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// `vantorex-data ARGUMENTS`, standard error dropped; `environment` (for
// example "NAME=value ") goes in front of the command.
inline Command_Run Run_Data_Tool(const std::string& arguments, const std::string& environment = {}) {
    return Run_Command(environment + VANTOREX_DATA_TOOL + " " + arguments + " 2>/dev/null");
}

// Whether python3, which runs the asset generators, is on this machine.
inline bool Python_Available() { return Run_Command("python3 --version >/dev/null 2>&1").exit_code == 0; }

// python3 for a check that needs it (reading the game's pictures, running
// the generators). scripts/deps installs it with everything else the tests
// need: without it the check cannot run, and the test fails saying so
// rather than passing without having looked.
inline bool Require_Python() {
    if (Python_Available()) return true;
    ADD_FAILURE() << "python3 is not installed, and this check needs it (scripts/deps installs it)";
    return false;
}

// An asset generator of tools/ in its --check mode: exit 0 when every file it
// makes is on disk exactly as it would write it; what it printed otherwise.
inline Command_Run Run_Generator_Check(const std::string& script) {
    return Run_Command("python3 '" + std::string(VANTOREX_SOURCE_DIR) + "/tools/" + script + "' --check 2>&1");
}

}  // namespace vantorex::test
