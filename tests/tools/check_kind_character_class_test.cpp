/*
 * Checks how the character kind handles the experience level count: a count larger than the levels
 * given is a warning, and a count of zero is an error, both reported at the count's own line.
 */
#include <gtest/gtest.h>

#include "check_kind_runner.h"

namespace vantorex::testing {
namespace {

TEST(Check_Kind_Character, ShortExperienceListIsAWarning) {
    test::Temp_Folder folder;
    const auto path = folder.Write("rules.txt", Data_File_Text("Number Of Experience Levels := 2\n"
                                                               "Experience For Level 2 := 100\n"));
    const auto run = Run_Check_File("character", path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(
        run.output.find(path + ":5: Number Of Experience Levels: warning: 2 experience levels announced but 1 read"),
        std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace vantorex::testing

namespace vantorex::testing {
namespace {

TEST(Check_Kind_Character, NoExperienceLevelsIsAnError) {
    test::Temp_Folder folder;
    const auto path = folder.Write("rules.txt", Data_File_Text("Number Of Experience Levels := 0\n"));
    const auto run = Run_Check_File("character", path);
    // Only a nonzero exit is required here, not a particular code.
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.output.find(path + ":5: Number Of Experience Levels: no experience levels"), std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace vantorex::testing
