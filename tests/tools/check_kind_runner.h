#pragma once
// Runs `vantorex-data check-file KIND FILE` on a file written from a string.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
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

// A data file holding the records (each ending in a line end; blank lines between).
inline std::string Data_File_Text(const std::string& records) { return "Data\n*BEGIN*\n\n\n" + records + "*END*\n"; }

}  // namespace vantorex::testing
