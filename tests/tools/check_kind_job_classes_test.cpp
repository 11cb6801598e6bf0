// `vantorex-data check-file jobs` on small files.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/run_command.h"
#include "support/temp_folder.h"

namespace {

// Runs the data tool with the given arguments, hands its exit code back through exit_code and
// returns the output it captured, so each test reads one string and one number.
std::string Run_Tool(const std::string& arguments, int& exit_code) {
    const auto run = vantorex::test::Run_Data_Tool(arguments);
    exit_code = run.exit_code;
    return run.output;
}

TEST(Check_Kind_Jobs, MissingDescriptionFieldIsAnErrorAndTheListsOutOfStepAWarning) {
    vantorex::test::Temp_Folder folder;
    const std::string path = folder.Write(
        "Jobs.txt",
        "*BEGIN*\n\n\n"
        "Job Present At Site Center IDs := jobs\nJob Name := Courier\nMission Name := \nRequirement Order := \n"
        "Number of Job Requirements := 0\nTime Expired Message := \nNumber of Job Parameters := 0\n"
        "Job Repeats := 0\nMinimum Level For Appearance := 0\nBase Chance For Appearance := 0\n"
        "Inc Chance Per Difficulty := 0\nJob Portrait Type := \nJob Portrait Param := \n"
        "Job List Display Height := 120\n"
        "Number of Job Descriptions := 2\n"  // line 18
        "Job Description 1 Title := A\nJob Description 1 Body := a\nJob Description 1 Employer := x\n"
        "Job Description 2 Title := B\nJob Description 2 Employer := y\n"  // line 22: no body 2
        "Job Min Value := 0\nJob Max Value := 0\nJob Value Increase Per System Distance := 0\n"
        "Job Failure Cost := 0\nJob Experience Min := 0\nJob Experience Max := 0\n"
        "Job Experience Increase Per System Distance := 0\nJob Experience Failure Cost := 0\n"
        "Job Experience Modifier Per Character Level := 0\n"
        "Time Limit Days Min := 9\nTime Limit Days Max := 5\nTime Limit Days Extra Per System Distance := 0\n"
        "Enemy Appearance Max Groups := 0\nEnemy Appearance Max Groups Inc Per Diff := 0\n"
        "Enemy Appearance Num Locations := 0\n"
        "*END*\n");
    int exit_code = -1;
    const std::string output = Run_Tool("check-file jobs " + path, exit_code);
    EXPECT_EQ(exit_code, 1) << output;
    // The whole output is compared, so no other finding may appear: the missing body is an error
    // reported at the record's first line (4) and named by its Job Name, Courier, then the
    // warnings follow at 18 and 33; that one error is what makes the exit code 1.
    EXPECT_EQ(output,
              path + ":4: Job Description 2 Body: " +
                  "Could not find field \"Job Description 2 Body\" in record \"Courier\".\n" + path +
                  ":18: Number of Job Descriptions: warning: lists out of step: 2 titles, 1 bodies, 2 employers\n" +
                  path + ":33: Time Limit Days Min: warning: minimum 9 days is above the maximum 5\n");
}

}  // namespace
