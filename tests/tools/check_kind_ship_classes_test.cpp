// `vantorex-data check-file ships`: the loader's findings plus a warning for
// a hull whose starting slots no longer pair up.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

// Runs the data tool, passes its exit code out through exit_code and returns the captured output.
std::string Run_Tool(const std::string& arguments, int& exit_code) {
    const auto run = vantorex::test::Run_Data_Tool(arguments);
    exit_code = run.exit_code;
    return run.output;
}

TEST(Check_Kind_Ships, UnevenStartingSlotsAreAWarningAtTheSlotCount) {
    vantorex::test::Temp_Folder folder;
    const auto path = folder.Write("hulls.txt",
                                   "*BEGIN*\n\n\n"
                                   "Ship Class Name := Escort\n"
                                   "Num Starting Configuration Slots := 2\n"
                                   "Config Slot 1 Component Class Name := Pulse Emitter\n"
                                   "Config Slot 2 Component Class Name := Ion Drive\n"
                                   "Config Slot 2 Location := engine\n"
                                   "*END*\n");
    int exit_code = 0;
    const std::string output = Run_Tool("check-file ships " + path, exit_code);
    EXPECT_EQ(exit_code, 1);  // the missing fields are errors
    EXPECT_NE(output.find(path + ":4: Config Slot 1 Location: Could not find field \"Config Slot 1 Location\" in "
                                 "record \"Escort\".\n"),
              std::string::npos)
        << output;
    // Two component class names against one location: the warning sits at the count's line and
    // says only the first slot is kept; both checks use find, leaving other output unchecked.
    EXPECT_NE(output.find(path + ":5: Num Starting Configuration Slots: warning: hull \"Escort\" has 2 starting "
                                 "component class names but 1 locations; only the first 1 starting slots are used\n"),
              std::string::npos)
        << output;
}

}  // namespace
