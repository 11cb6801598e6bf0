/*
 * Checks that a parameter the trigger type does not take is flagged as unread, with a warning that
 * leaves the exit code at 0.
 */
#include <gtest/gtest.h>

#include "check_kind_runner.h"

namespace vantorex::testing {
namespace {

TEST(Check_Kind_Events, ParameterTheTypeDoesNotTakeIsAWarning) {
    test::Temp_Folder folder;
    const auto path =
        folder.Write("events.txt", Data_File_Text("Event Name := E\nEvent Group ID := 1\nEvent Enabled := yes\n"
                                                  "Event Permanent := no\nEvent Triggered Only On Map := \n"
                                                  "Trigger Conditionals := \nNumber of Triggers := 1\n"
                                                  "Trigger 1 Type := Ship Killed\nTrigger 1 Param 1 := Raider\n"
                                                  "Trigger 1 Param 2 := stray\nNumber of Results := 0\n"));
    const auto run = Run_Check_File("events", path);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output,
              path + ":14: Trigger 1 Param 2: warning: not read: a \"Ship Killed\" trigger takes 1 parameter\n");
}

}  // namespace
}  // namespace vantorex::testing
