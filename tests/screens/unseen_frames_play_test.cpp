// Frames run unseen ("frames N unseen") play the same game as frames drawn:
// one script played both ways, with the same seed, writes the same state
// lines, frame numbers included. The unseen stretches cover the title's
// intro running out (its buttons must still come for the start menu to be
// clicked), the campaign's welcome opening over the flight (the dialog a
// long idle journey checks for), and a flight at full speed with a target.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/game_play.h"

namespace vantorex {
namespace {

using test::TState_Line;

// The script with every "frames N" of the stretches below run unseen or
// drawn; the last frame before the picture is drawn either way.
std::string Script(bool unseen) {
    const std::string frames = unseen ? " unseen\n" : "\n";
    std::string script = test::kNew_Game_Script;
    // The intro runs out by itself (eight seconds) instead of being ended by
    // a key: the menu's buttons then come only with its drawing's upkeep.
    for (const auto& [was, is] : {std::pair<std::string, std::string>{"key SPACE\n", "frames 450"},
                                  std::pair<std::string, std::string>{"frames 40\n", "frames 40"}})
        script.replace(script.find(was), was.size(), is + frames);
    return script +
           // 8X: the welcome, ten seconds into the career, opens within
           // these frames.
           "key 187\nkey 187\nkey 187\n"
           "frames 100" + frames +
           "state state.txt\n"
           "click \"Dlg Message\" \"Button 1\"\n"
           "key I\n"
           "frames 100" + frames +
           "state state.txt\n"
           "key 220\n"
           "frames 200" + frames +
           "state state.txt\n"
           "frames 1\n"
           "state state.txt\n"
           "shot end.png\n";
}

class Display_Unseen_Frames : public test::Game_Play_Test {};

TEST_F(Display_Unseen_Frames, PlayTheSameGameAsDrawnFramesDialogsIncluded) {
    const auto drawn = Play(Script(false));
    ASSERT_EQ(drawn.exit_code, 0) << drawn.output;
    const std::vector<std::string> drawn_lines = test::Read_Lines(Folder() / "state.txt");
    ASSERT_EQ(drawn_lines.size(), 4u);

    test::Temp_Folder other;
    const auto unseen = test::Play_In(other.Path(), Script(true), 11);
    ASSERT_EQ(unseen.exit_code, 0) << unseen.output;
    const std::vector<std::string> unseen_lines = test::Read_Lines(other.Path() / "state.txt");
    EXPECT_EQ(unseen_lines, drawn_lines);

    const std::vector<TState_Line> states = States();
    EXPECT_EQ(states[0].Dialog, "Dlg Message") << "the welcome opened during the stretch";
    EXPECT_NE(states[1].Target, 0) << "the key reached the game";
    EXPECT_EQ(states[3].Dialog, "");
    EXPECT_GT(std::abs(states[3].Y - states[1].Y) + std::abs(states[3].X - states[1].X), 50) << "the ship flew";
    // The frame after the stretch is drawn: the HUD shows at the foot of the
    // screen.
    EXPECT_GT(test::Png_Lit_Share(other.Path() / "end.png", 0, 600, 1024, 768), 100);
}

}  // namespace
}  // namespace vantorex
