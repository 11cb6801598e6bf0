// Damaged or cut-short files of the player's own, met in the real game: a
// slot whose save stopped between its two renames is offered and resumes,
// and a high-score table that cannot be read is set aside with one word to
// the player naming where it went.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

class Display_Damaged_Files_Play_Test : public test::Game_Play_Test {
protected:
    std::string Data_Tool(const std::string& arguments) {
        return test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " " + arguments + " --data '" +
                                 test::kSample_Content.string() + "' --user-dir '" + (Folder() / "user").string() +
                                 "' 2>&1")
            .output;
    }
};

constexpr const char* kTitle_Script = "key SPACE\nwait \"Dlg Start Menu\"\nframes 40\n";

// The save's old copy stands beside a slot that is gone: "Resume Game" still
// offers it, and it flies.
TEST_F(Display_Damaged_Files_Play_Test, ASlotLeftAsideByACutShortSaveIsOfferedAndResumes) {
    const std::string made = Data_Tool("career new --seed 5 --slot 1 --ship-name \"Lantern\" VeyraReach");
    ASSERT_NE(made.find("slot 1 "), std::string::npos) << made;
    const fs::path slot = Folder() / "user/Savegames/slot01";
    fs::rename(slot, Folder() / "user/Savegames/slot01.old");
    fs::create_directories(Folder() / "config");
    // "Resume Game" points at slot 1, as after a save there.
    std::ofstream(Folder() / "config/settings.ini")
        << "Play Sounds = false\nPlay Music = false\nGenerate Debug Output = false\nSound Volume Level = 10\n"
           "Music Volume Level = 6\nInstall Directory =\nDisplay Driver Text =\nDisplay Driver Index = -1\n"
           "Video Mode Text =\nVideo Mode Index = -1\n3D Device Text =\n3D Device Index = -1\n"
           "Back Clipping Plane = 1000\nVideo Memory Usage = false\nStellar Detail Level High = true\n"
           "Background Detail Level High = true\nLast Saved Game Slot = 1\nBrightness Increase = 0\n";

    const auto run = Play(std::string(kTitle_Script) +
                          "click \"Dlg Start Menu\" \"Main Control Button 2\"\n"
                          "wait flight\n"
                          "state state.txt\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto states = States();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].Ship, "Lantern");
    EXPECT_TRUE(fs::exists(slot / "game.id"));
    EXPECT_FALSE(fs::exists(Folder() / "user/Savegames/slot01.old"));
}

// A table of no bytes cannot be read: the player is told once, and the file
// is kept under the name the message gives.
TEST_F(Display_Damaged_Files_Play_Test, AnUnreadableHighScoreTableIsSetAsideAndSaidOnce) {
    const fs::path table = Folder() / "user/Data/Highscores.dat";
    fs::create_directories(table.parent_path());
    std::ofstream(table, std::ios::binary).flush();

    const auto run = Play(std::string(kTitle_Script) +
                          "click \"Dlg Start Menu\" \"Main Control Button 4\"\n"
                          "wait \"Dlg Message\"\n"
                          "click \"Dlg Message\" \"Button 1\"\n"
                          "wait \"Dlg Highscores\"\n"
                          "click \"Dlg Highscores\" \"Button 1\"\n"
                          "wait \"Dlg Start Menu\"\n"
                          "click \"Dlg Start Menu\" \"Main Control Button 4\"\n"
                          "frames 5\n"
                          "state state.txt\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto states = States();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].Dialog, "Dlg Highscores") << "said once, not at every opening";
    EXPECT_TRUE(fs::exists(table.string() + ".damaged"));
    EXPECT_EQ(fs::file_size(table.string() + ".damaged"), 0u);
}

}  // namespace
}  // namespace vantorex
