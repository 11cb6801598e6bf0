/*
 * Feeds `check-file quadrant` two small maps: one whose link lists differ in length, and one whose
 * system position overflows once the map's offset is added.
 */
#include <gtest/gtest.h>

#include "check_kind_runner.h"

namespace vantorex::testing {
namespace {

const std::string kHeader = "Systems Xloc Offset := 10\nSystems Yloc Offset := 0\nNumber of Legend Items := 0\n\n";

TEST(Check_Kind_Quadrant, LinkListsOfDifferentLengthsAreAWarning) {
    test::Temp_Folder folder;
    const auto path = folder.Write(
        "quadrant.txt",
        Data_File_Text(kHeader +
                       "System ID := 1\nSystem Name := S\nSystem Type := Blue\nSystem Xloc := 0\nSystem Yloc := 0\n"
                       "Is Visible := yes\nNumber Of Links := 2\nLink 1 Type := Red\nLink 2 System ID := 3\n"
                       "Link 2 Type := Red\nNumber Of Text Lines := 0\nNumber Of Icons := 0\n"));
    const auto run = Run_Check_File("quadrant", path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find(path + ":15: Number Of Links: warning: only 1 of 2 links have a system ID"),
              std::string::npos)
        << run.output;
}

TEST(Check_Kind_Quadrant, PositionOverflowIsAnErrorAtItsField) {
    test::Temp_Folder folder;
    const auto path = folder.Write(
        "quadrant.txt",
        Data_File_Text(kHeader + "System ID := 1\nSystem Name := S\nSystem Type := Blue\nSystem Xloc := 65530\n"));
    const auto run = Run_Check_File("quadrant", path);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.output,
              path + ":0: : Unable to load data file: \"" + path + "\".\n" + path +
                  ":12: System Xloc: 65530 plus the map's offset 10 is beyond 65535; the load stops here\n");
}

}  // namespace
}  // namespace vantorex::testing
