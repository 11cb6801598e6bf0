// `vantorex-data check-file stores` on small files.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

// The exit code goes out through the reference; the captured output is the return value.
std::string Run_Tool(const std::string& arguments, int& exit_code) {
    const auto run = vantorex::test::Run_Data_Tool(arguments);
    exit_code = run.exit_code;
    return run.output;
}

TEST(Check_Kind_Stores, NegativeOffsetsAndInvertedRangesAreWarnings) {
    vantorex::test::Temp_Folder folder;
    const std::string path = folder.Write(
        "Stores.txt",
        "*BEGIN*\n\n\n"
        "Store Name := dock\n"                             // line 4
        "Buy Cost Modifier Percentage Min := 120\n"        // 5
        "Buy Cost Modifier Percentage Max := 100\n"        // 6
        "Sell Cost Modifier Percentage Min := 40\n"        // 7
        "Sell Cost Modifier Percentage Max := 60\n"        // 8
        "Hull Repair Cost Per Unit := 10\n"                // 9
        "Energy Repair Cost Per Unit := 1\n"               // 10
        "Crew Repair Cost Per Unit := 1\n"                 // 11
        "Cargo Repair Cost Per Unit := 10\n"               // 12
        "Buys Illegal Cargo := no\n"                       // 13
        "Chance For Component Effects Per Ship Level := 0\n"  // 14
        "Comp Min Level Ship Level Offset := -2\n"         // 15
        "Comp Max Level Ship Level Offset := 3\n"          // 16
        "Component Grouping Type := \n"                    // 17
        "Number of Component Groups := 0\n"                // 18
        "*END*\n");
    int exit_code = -1;
    const std::string output = Run_Tool("check-file stores " + path, exit_code);
    EXPECT_EQ(exit_code, 1) << output;
    EXPECT_EQ(output,
              path + ":15: Comp Min Level Ship Level Offset: \"-2\" is not a whole number from 0 to 65535: the game "
                     "would use its default\n" +
                  path + ":15: Comp Min Level Ship Level Offset: warning: negative offset -2 is read as 0\n" + path +
                  ":5: Buy Cost Modifier Percentage Min: warning: minimum 120 is above the maximum 100\n");
}

}  // namespace
