/*
 * Runs the ai-script check on one file that holds a pattern record and an AI record, and looks for
 * one error and two warnings, each tied to a line. The checks use find rather than equality, so
 * other findings may be printed as well.
 */
#include <gtest/gtest.h>

#include "check_kind_runner.h"

namespace vantorex::testing {
namespace {

TEST(Check_Kind_AI_Script, MissingFieldsAreErrorsAndStatesThatCannotWorkAreWarnings) {
    test::Temp_Folder folder;
    const auto path = folder.Write(
        "AIScript.txt",
        Data_File_Text("Number Of Patterns := 1\n"
                       "Pattern 1 Name := Box\n"
                       "Pattern 1 Center := Source Position\n"
                       "Pattern 1 XOffset := 5 0\n"
                       "Pattern 1 YOffset := 0 5\n"
                       "--\n"
                       "AI Name := Raider\n"
                       "Number Of Possible States := 1\n"
                       "State 1 Name := chase\n"
                       "State 1 Chance := 100\n"
                       "State 1 Min Time := 1000\n"
                       "State 1 Min Distance := 0\n"
                       "State 1 Max Distance := 500\n"
                       "State 1 Number Of Used Patterns := 1\n"
                       "State 1 Pattern 1 Name := Circle\n"
                       "State 1 Pattern 1 Chance := 100\n"));
    const auto run = Run_Check_File("ai-script", path);
    EXPECT_EQ(run.exit_code, 1);
    for (const std::string line :
         {path + ":11: State 1 Max Time: Could not find field \"State 1 Max Time\" in record \"Raider\".",
          path + ":13: State 1 Name: warning: \"chase\" is no movement type",
          path + ":19: State 1 Pattern 1 Name: warning: no pattern \"Circle\" in record 1"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

}  // namespace
}  // namespace vantorex::testing
