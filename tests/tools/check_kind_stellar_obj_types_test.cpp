/*
 * Runs `check-file asteroids` and `check-file nebulae` on one record each whose announced list of
 * names is longer than the names given, and expects a warning at the count line.
 */
#include <gtest/gtest.h>

#include "check_kind_runner.h"

namespace vantorex::testing {
namespace {

TEST(Check_Kind_Stellar_Types, ShortNameListsAreWarnings) {
    test::Temp_Folder folder;
    const auto rocks = folder.Write(
        "rocks.txt",
        Data_File_Text("Stellar Object Type Name := R\nField Spread := 1\n"
                       "Number Of Asteroids Present Min := 1\nNumber Of Asteroids Present Max := 2\n"
                       "Number Of Field Space Object XFiles := 2\nField Space Object XFile 2 Name := B\n"));
    const auto run = Run_Check_File("asteroids", rocks);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(
        run.output.find(rocks + ":9: Number Of Field Space Object XFiles: warning: 2 mesh names announced but 1 read"),
        std::string::npos)
        << run.output;

    const auto clouds = folder.Write(
        "clouds.txt",
        Data_File_Text("Stellar Object Type Name := C\nCloud Filename := c.bmp\nCloud Size Radius Min := 1\n"
                       "Cloud Size Radius Max := 1\nCloud Orbit Radius := 1\nCloud Orbit Max Height Radius := 1\n"
                       "Cloud Orbit Speed Min := 1\nCloud Orbit Speed Max := 1\nCloud Fade Rate := 1\n"
                       "Number Of Clouds Min := 1\nNumber Of Clouds Max := 1\nNebulae Type := Ion\n"
                       "Number Of Sound Effects := 1\n"));
    const auto cloud_run = Run_Check_File("nebulae", clouds);
    EXPECT_NE(cloud_run.output.find(clouds +
                                    ":17: Number Of Sound Effects: warning: 1 sound effect names announced but 0 read"),
              std::string::npos)
        << cloud_run.output;
}

}  // namespace
}  // namespace vantorex::testing
