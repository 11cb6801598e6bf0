// The first minute of a new career, as a newcomer plays it from the texts:
// the campaign's welcome is read whole in its box, and the first thing it
// asks for, "press I until it is your target" for Halden Prime, takes one
// press of I from where the career starts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_play.h"

namespace vantorex {
namespace {

using test::TState_Line;

class Display_Welcome_Play_Test : public test::Game_Play_Test {};

constexpr long long kHalden_Prime_ID = 2;

TEST_F(Display_Welcome_Play_Test, TheWelcomeIsReadWholeAndIFindsHaldenPrimeFirst) {
    const auto run = Play(std::string(test::kNew_Game_Script) +
                          "wait \"Dlg Message\"\n"
                          "frames 2\n"
                          "shot welcome.png\n"
                          "click \"Dlg Message\" \"Button 1\"\n"
                          "state state.txt\n"
                          "key I\nstate state.txt\n"
                          "key I\nstate state.txt\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;

    // The message box sits in the middle of the 1024 x 768 window; its Close
    // button's top edge is at row 466. A text longer than the box runs on
    // under the button, and the top of its cut line shows in the few rows
    // above it, where a text that fits leaves the box's plain background.
    const int below_text = test::Png_Count(Folder() / "welcome.png", 405, 457, 620, 466, "min(p) > 200");
    if (below_text == -1) GTEST_SKIP() << "no python3 to read the picture";
    EXPECT_EQ(below_text, 0) << "the welcome runs on under its Close button";
    EXPECT_GT(test::Png_Count(Folder() / "welcome.png", 405, 300, 620, 440, "min(p) > 200"), 500)
        << "the welcome's text is drawn";

    const std::vector<TState_Line> states = States();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].Target, 0);
    EXPECT_EQ(states[1].Target, kHalden_Prime_ID) << "the first press of I targets the world the welcome names";
    EXPECT_NE(states[2].Target, 0);
    EXPECT_NE(states[2].Target, kHalden_Prime_ID) << "the next press moves on";
}

}  // namespace
}  // namespace vantorex
