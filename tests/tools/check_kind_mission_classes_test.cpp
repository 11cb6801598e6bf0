/*
 * Checks that a description step list with a gap gives `check-file missions` both an error for the
 * missing step and a warning at the count line.
 */
#include <gtest/gtest.h>

#include "check_kind_runner.h"

namespace vantorex::testing {
namespace {

TEST(Check_Kind_Missions, ShortStepListIsAWarningAtTheCount) {
    test::Temp_Folder folder;
    const auto path =
        folder.Write("missions.txt", Data_File_Text("Name := A\nDisplayed Name := a\nVisible := yes\n"
                                                    "Experience for Completion := 1\nGame Over := no\n"
                                                    "Number of Description Steps := 3\nDescription Step 1 := x\n"
                                                    "Description Step 3 := z\n"));
    const auto run = Run_Check_File("missions", path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.output,
              path + ":5: Description Step 2: Could not find field \"Description Step 2\" in record \"A\".\n" + path +
                  ":10: Number of Description Steps: warning: 3 description steps announced but 2 "
                  "read; the entries after a missing one move up\n");
}

}  // namespace
}  // namespace vantorex::testing
