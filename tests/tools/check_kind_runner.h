#pragma once
// Runs `vantorex-data check-file KIND FILE` on a file written from a string.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/temp_folder.h"

namespace vantorex::testing {

struct Check_Run {
    int exit_code = 0;
    std::string output;  // stdout only
};

inline Check_Run Run_Check_File(const std::string& kind, const std::string& path) {
    Check_Run run;
    const std::string command = std::string(VANTOREX_DATA_TOOL) + " check-file " + kind + " '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, {}};
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A data file holding the records (each ending in a line end; blank lines between).
inline std::string Data_File_Text(const std::string& records) { return "Data\n*BEGIN*\n\n\n" + records + "*END*\n"; }

}  // namespace vantorex::testing
