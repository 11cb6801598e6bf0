#pragma once
// Runs `vantorex-data check-file KIND FILE` on a file written from a string.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace vantorex::testing {

struct Check_Run {
    int exit_code = 0;
    std::string output;  // stdout only
};

inline Check_Run Run_Check_File(const std::string& kind, const std::string& path) {
    const auto run = test::Run_Data_Tool("check-file " + kind + " '" + path + "'");
    return {run.exit_code, run.output};
}

// The kinds this build of the tool knows, from its usage text.
inline std::set<std::string> Registered_Check_Kinds() {
    const auto run = test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " check-file 2>&1");
    std::set<std::string> kinds;
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("  ", 0) != 0) continue;
        std::istringstream words(line);
        std::string kind;
        if (words >> kind) kinds.insert(kind);
    }
    return kinds;
}

// A data file holding the records (each ending in a line end; blank lines between).
inline std::string Data_File_Text(const std::string& records) { return "Data\n*BEGIN*\n\n\n" + records + "*END*\n"; }

}  // namespace vantorex::testing
