// What the content checker finds in a campaign, met in the real game: a
// damaged copy of the sample still starts (new or loaded), and its errors
// reach the player at the start (in a non-interactive run on stderr, ending
// it with exit code 4); the sample itself starts without a word.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/game_play.h"
#include "support/sample_copy.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;

class Display_Campaign_Check_Play_Test : public test::Game_Play_Test {
protected:
    // The game on the content folder with this script; what it said on
    // stderr.
    test::Command_Run Play_On(const fs::path& content, const std::string& script) {
        std::ofstream(Folder() / "play.txt") << script;
        return test::Run_Command("cd '" + Folder().string() + "' && ASAN_OPTIONS=detect_leaks=0 '" +
                                 std::string(VANTOREX_GAME) + "' --play --windowed --seed 11 --script play.txt --data '" +
                                 content.string() + "' --user-dir '" + (Folder() / "user").string() + "' --config '" +
                                 (Folder() / "config").string() + "' 2>&1 >/dev/null");
    }
};

constexpr const char* kHeader = "Campaign Check Errors: VeyraReach";

// A component's size that is not a number: the game reads 0 and plays on.
TEST_F(Display_Campaign_Check_Play_Test, ANewGameOnDamagedContentStartsAndSaysWhatIsWrong) {
    const test::Sample_Copy sample(Folder() / "content");
    const int line = sample.Line_Of("Components.txt", "Tonnage Space Taken := ");
    ASSERT_GT(line, 0);
    sample.Set_Line("Components.txt", line, "Tonnage Space Taken := four");

    const auto run = Play_On(sample.Root(), std::string(test::kNew_Game_Script) + "state state.txt\n");
    EXPECT_EQ(run.exit_code, 4) << run.output;
    EXPECT_NE(run.output.find(kHeader), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("  " + sample.Path("Components.txt") + ":" + std::to_string(line) +
                              ": Tonnage Space Taken: \"four\" is not a whole number from 0 to 65535: the game "
                              "would use its default\n"),
              std::string::npos)
        << run.output;
    // Said once, and the game flew.
    EXPECT_EQ(run.output.find(kHeader), run.output.rfind(kHeader)) << run.output;
    const auto states = States();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].Ship, "Salt and Iron");
}

// A store's name misspelt in its field: the store is never found. The game
// loaded from a slot hears of it too.
TEST_F(Display_Campaign_Check_Play_Test, ALoadedGameOnDamagedContentSaysWhatIsWrong) {
    const test::Sample_Copy sample(Folder() / "content");
    const std::string made =
        test::Run_Command(std::string(VANTOREX_DATA_TOOL) + " career new --seed 5 --slot 1 --data '" +
                          sample.Root().string() + "' --user-dir '" + (Folder() / "user").string() +
                          "' VeyraReach 2>&1")
            .output;
    ASSERT_NE(made.find("slot 1 "), std::string::npos) << made;
    const int line = sample.Line_Of("Stores.txt", "Store Name := ");
    sample.Set_Line("Stores.txt", line, "Stor Name := haldenport dock");

    const auto run = Play_On(sample.Root(), std::string(test::kLoad_Slot_1_Script) + "wait flight\nstate state.txt\n");
    EXPECT_EQ(run.exit_code, 4) << run.output;
    EXPECT_NE(run.output.find(kHeader), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("  " + sample.Path("Stores.txt") + ":" + std::to_string(line) +
                              ": Store Name: Could not find field \"Store Name\" in record 1. (\"Stor Name\" on "
                              "this line is not that name)\n"),
              std::string::npos)
        << run.output;
    ASSERT_EQ(States().size(), 1u);
}

TEST_F(Display_Campaign_Check_Play_Test, TheSampleStartsWithoutAWord) {
    const auto run = Play(std::string(test::kNew_Game_Script) + "state state.txt\n");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output.find("Campaign Check"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace vantorex
