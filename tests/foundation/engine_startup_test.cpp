/*
 * Checks that engine startup builds its settings globals from files in the test's content folder,
 * and that shutdown frees them again. Each test gets fresh folders from SetUp, and every error
 * report goes to a collector for the whole test. TearDown always calls Engine_Shutdown, so a test
 * that has already shut down hits it a second time. Log_Text reads the log that the game debug
 * switch turns on, from the user folder.
 */
#include "foundation/engine_startup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/debug_log.h"
#include "foundation/debug_settings.h"
#include "foundation/error_reports.h"
#include "foundation/game_random.h"
#include "foundation/general_routines.h"
#include "foundation/hud_settings.h"
#include "foundation/machine_options.h"
#include "foundation/path_settings.h"
#include "foundation/user_folders.h"
#include "support/temp_folder.h"

namespace vantorex {
namespace {

// A content folder, a user data folder and a config folder of the test's own.
class Engine_Startup_Test : public ::testing::Test {
protected:
    // Startup resolves its content, user and config folders from these paths, so the folders must
    // be set before any test body calls Engine_Startup.
    void SetUp() override {
        Set_User_Folders(TUser_Folders(scratch_ / "content", scratch_ / "user", scratch_ / "config"));
    }
    // Shutdown runs first so no engine global outlives the test. The folders are then pointed
    // away, leaving nothing aimed at this test's scratch tree.
    void TearDown() override {
        Engine_Shutdown();
        Set_User_Folders(TUser_Folders(scratch_ / "gone", scratch_ / "gone", scratch_ / "gone"));
    }

    // The log is written under the user folder set in SetUp, never under the content folder.
    std::string Log_Text() const {
        std::ifstream in(scratch_ / "user" / "Log.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    test::Temp_Folder scratch_;
    // errors_ is declared before scoped_, which is built from it, so the collector exists before
    // it is installed and is still alive when scoped_ restores the previous reporter.
    TCollecting_Error_Reporter errors_;
    TScoped_Error_Reporter scoped_{errors_};
};

TEST_F(Engine_Startup_Test, WithoutSettingsFilesStartsWithDefaultsAndNoLog) {
    // The fields are designated initializers, so any option left out keeps its default.
    EXPECT_TRUE(Engine_Startup({.Seed = 5}));
    ASSERT_TRUE(Machine_Options && Path_Settings && Debug_Settings && HUD_Settings);
    EXPECT_FALSE(Debug_Settings->Generate_Game_Debug_Log);
    EXPECT_EQ(HUD_Settings->Radar_Map.X, 0);
    // Base_Folder is the content folder with a trailing slash, for example ".../content/".
    EXPECT_EQ(Base_Folder, (scratch_ / "content").string() + "/");
    // Every switch off: not even a problem line makes the file.
    Write_Debug_Log("Texture_List: cannot load texture hull.bmp");
    EXPECT_FALSE(std::filesystem::exists(scratch_ / "user" / "Log.txt"));
    EXPECT_TRUE(errors_.Error_Lists().empty());
}

TEST_F(Engine_Startup_Test, ReadsTheSettingsFilesInAnyLetterCase) {
    // The folder and file names differ in letter case from any fixed spelling, and "yes" stands in
    // for true, so both the file lookup and the boolean parsing are being exercised.
    scratch_.Make_File("content/DATA/debugsettings.TXT",
                       "*BEGIN*\n\n\nGenerate Game Debug Log := true\nGenerate Engine Debug Log := false\n"
                       "Debug Section Engine Startup := yes\nDebug Section Start Campaign := false\n"
                       "Debug Section Change Maps := false\nDebug Section Sound Base := false\n"
                       "Debug Section Display Class := false\nDebug Section Sobj Ship := false\n"
                       "Debug Section Display Object := false\n*END*\n");
    scratch_.Make_File("content/DATA/hudsettings.txt", "*BEGIN*\n\n\nRadar Map X := 17\n*END*\n");
    Engine_Startup({.Seed = 5});
    // This passes only if the differently cased file was found and "yes" was read as true.
    EXPECT_TRUE(Debug_Settings->Debug_Section_Engine_Startup);
    EXPECT_EQ(HUD_Settings->Radar_Map.X, 17);
    // The HUD file lacks most fields: its loader shows them under its header.
    ASSERT_FALSE(errors_.Error_Lists().empty());
    EXPECT_EQ(errors_.Error_Lists().back().Header, Error_Headers::HUD_Settings);
    // The marker line shows that the game debug log switch, once read from the file, really
    // creates Log.txt.
    EXPECT_NE(Log_Text().find(" - New Execution *****************"), std::string::npos);
}

TEST_F(Engine_Startup_Test, FontHooksRunAtStartAndShutdown) {
    int installed = 0, removed = 0;
    Engine_Startup({.Seed = 1, .Install_Game_Fonts = [&] { ++installed; }, .Remove_Game_Fonts = [&] { ++removed; }});
    // The install hook runs once during startup, and the remove hook waits for shutdown.
    EXPECT_EQ(installed, 1);
    EXPECT_EQ(removed, 0);
    Engine_Shutdown();
    EXPECT_EQ(removed, 1);
}

TEST_F(Engine_Startup_Test, ShutdownFreesEveryEngineGlobal) {
    Engine_Startup({.Seed = 1});
    Engine_Shutdown();
    EXPECT_FALSE(Machine_Options);
    EXPECT_FALSE(Path_Settings);
    EXPECT_FALSE(Debug_Settings);
    EXPECT_FALSE(HUD_Settings);
}

// Restarting with the same seed must reseed the generator, so the first draw repeats.
TEST_F(Engine_Startup_Test, TheSeedReplaysTheSameDraws) {
    Engine_Startup({.Seed = 99});
    const auto first = Random(1000000);
    Engine_Shutdown();
    Engine_Startup({.Seed = 99});
    EXPECT_EQ(Random(1000000), first);
}

}  // namespace
}  // namespace vantorex
