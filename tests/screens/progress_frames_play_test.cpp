// A script plays the same game however many frames the progress box draws
// inside a change of system, a save or a load: those frames neither move
// the script's clock nor count as its frames. One script is played with no
// progress frames and with three at each update, and both runs write the
// same state lines, frame numbers included: after the warp to Tessary and
// its autosave, after a save into slot 3, after the load of it, and after
// flying on from the load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_play.h"

namespace vantorex {
namespace {

using test::TState_Line;

// Past Halden Prime onto the link to Tessary (the welcome closed on the
// way), then a save, a short flight, the load of the save, and more flight.
std::string Script() {
    return std::string(test::kNew_Game_Script) +
           "hold LEFT 38\n"
           "key 221\nkey 221\nkey 221\nkey 221\n"
           "frames 400 unseen\n" + test::Close_Message_Script() +
           "frames 1230 unseen\n"
           "state state.txt\n" +
           test::Save_From_Game_Menu_Script(3, "Paced") +
           "wait flight\n"
           "frames 5\n"
           "state state.txt\n"
           "hold RIGHT 58\n"
           "frames 100 unseen\n" +
           test::Load_From_Game_Menu_Script(3) +
           "wait flight\n"
           "frames 5\n"
           "state state.txt\n"
           "frames 300 unseen\n"
           "state state.txt\n";
}

class Display_Progress_Frames : public test::Game_Play_Test {};

TEST_F(Display_Progress_Frames, AScriptPlaysTheSameGameWithAndWithoutTheProgressBoxsFrames) {
    const auto run_none = test::Play_In(Folder(), Script(), 11, " --progress-frames 0");
    ASSERT_EQ(run_none.exit_code, 0) << run_none.output;
    const std::vector<std::string> lines_none = test::Read_Lines(Folder() / "state.txt");
    ASSERT_EQ(lines_none.size(), 4u);

    test::Temp_Folder other;
    const auto run_three = test::Play_In(other.Path(), Script(), 11, " --progress-frames 3");
    ASSERT_EQ(run_three.exit_code, 0) << run_three.output;
    EXPECT_EQ(test::Read_Lines(other.Path() / "state.txt"), lines_none);

    // The journey went where it says: into Tessary, saved, flown on and
    // loaded back to where it was saved.
    const std::vector<TState_Line> states = States();
    EXPECT_EQ(states[0].Map, "Tessary");
    EXPECT_GT(states[0].Hull, 0);
    EXPECT_EQ(states[1].Map, "Tessary");
    EXPECT_EQ(states[2].Map, "Tessary");
    EXPECT_NEAR(states[2].X, states[1].X, 1.0) << "the load brings the ship back to where it was saved";
    EXPECT_NEAR(states[2].Y, states[1].Y, 1.0);
    EXPECT_NE(states[3].X, states[2].X) << "the ship flies on after the load";
}

}  // namespace
}  // namespace vantorex
