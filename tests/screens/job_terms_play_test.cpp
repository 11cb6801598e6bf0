// A job's terms in the real game. The Harbourmaster's board on Halden Prime
// is looked at and left; the captain takes off, waits some days at 8X, lands
// again and finds the same board, whose first courier run is taken and left
// to run out at 8X. The deadline runs from the day the job is taken, and the
// texts, written when the board was first made, name that day's due date
// too (they once named the due date counted from the first look, days too
// early). From the board on, its
// texts name the stardate it is due by and what failing costs, and when that
// stardate comes the game stops on a message that says so again and the
// credits fall by just that much. What the texts say is read back from the
// game saved right after the job was taken: the board's text, the mission
// log's step and the message the time-out shows are kept there as the game
// filled them in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_play.h"

namespace vantorex {
namespace {

using test::TState_Line;

class Display_Job_Terms_Play_Test : public test::Game_Play_Test {};

TEST_F(Display_Job_Terms_Play_Test, ACourierLeftToRunOutAt8XCostsWhatItsTextsSaidWhenTheySaid) {
    std::string script = std::string(test::kNew_Game_Script) + test::kFly_To_Halden_Prime_Script +
                         "key S\n"
                         "wait \"Dlg Planet\"\n"
                         "click \"Dlg Planet\" \"Opt Button 3\"\n"
                         "click \"Dlg Planet\" \"Go To Button \"\n"
                         "wait \"Dlg Jobs\"\n"
                         "state looked.txt\n"
                         "click \"Dlg Jobs\" \"Button 1\"\n"
                         "wait \"Dlg Planet\"\n"
                         "click \"Dlg Planet\" \"Button 1\"\n"
                         "wait flight\n"
                         // Five days at 8X beside the world, then back down.
                         "key 187\nkey 187\nkey 187\n"
                         "frames 320 unseen\n"
                         "key 189\nkey 189\nkey 189\n"
                         "key S\n"
                         "wait \"Dlg Planet\"\n"
                         "click \"Dlg Planet\" \"Opt Button 3\"\n"
                         "click \"Dlg Planet\" \"Go To Button \"\n"
                         "wait \"Dlg Jobs\"\n"
                         // The first row is the Harbourmaster's first run;
                         // its cargo is loaded at once, and a message says so.
                         "click 747 214\n"
                         "click \"Dlg Jobs\" \"Button 2\"\n" +
                         test::Close_Message_Script() +
                         "click \"Dlg Jobs\" \"Button 1\"\n"
                         "wait \"Dlg Planet\"\n"
                         "click \"Dlg Planet\" \"Button 1\"\n"
                         "wait flight\n"
                         "key BACK\n" +
                         test::Save_From_Game_Menu_Script(1, "Job taken") +
                         "wait flight\n"
                         "state state.txt\n"
                         "key 187\nkey 187\nkey 187\n";
    // The longest limit the first run draws is 180 stardate steps, 62.5
    // frames each at 8X: 12 000 frames cover it. The game stops on the
    // message, so every state line after it is the moment of the time-out.
    for (int i = 0; i < 12; ++i) script += "frames 1000 unseen\nstate state.txt\n";
    script += "frames 2\nshot expired.png\n";
    const auto run = Play(script);
    ASSERT_EQ(run.exit_code, 0) << run.output;

    const std::vector<std::string> texts = test::Saved_Texts(Folder() / "user/Savegames/slot01/campaign.dat");
    const std::string board = test::Text_After(texts, "Courier wanted");
    const std::string expired = test::Text_After(texts, "Time Expired");
    std::string log_step;
    for (const std::string& text : texts)
        if (text.rfind("Fly into the Warp Point to", 0) == 0) log_step = text;
    SCOPED_TRACE("board: " + board + "\nlog: " + log_step + "\nexpired: " + expired);

    const std::string due = test::Number_After(board, "by stardate");
    const std::string cost = test::Number_After(board, "failing costs");
    ASSERT_FALSE(due.empty()) << "the board names the stardate the job is due by";
    ASSERT_FALSE(cost.empty()) << "the board names what failing costs";
    EXPECT_EQ(test::Number_After(log_step, "by stardate"), due) << "the mission log names the same stardate";
    EXPECT_EQ(test::Number_After(log_step, "Late costs"), cost) << "and the same cost";
    EXPECT_EQ(test::Number_After(expired, "due by stardate"), due) << "the time-out's message names the same stardate";
    EXPECT_EQ(test::Number_After(expired, "takes"), cost) << "and the same cost";

    const std::vector<TState_Line> states = States();
    ASSERT_EQ(states.size(), 13u);
    const TState_Line& taken = states[0];
    const std::vector<TState_Line> looked = States("looked.txt");
    ASSERT_EQ(looked.size(), 1u);
    EXPECT_GE(taken.Stardate, looked[0].Stardate + 4) << "days passed between the first look and the job taken";
    EXPECT_EQ(taken.Dialog, "");
    EXPECT_LT(taken.Stardate, test::Whole(due));
    std::size_t at = 1;
    while (at < states.size() && states[at].Dialog != "Dlg Message") {
        EXPECT_EQ(states[at].Credits, taken.Credits) << "nothing is taken before the job is due";
        EXPECT_LT(states[at].Stardate, test::Whole(due));
        ++at;
    }
    ASSERT_LT(at, states.size()) << "the job never ran out";
    const TState_Line& ran_out = states[at];
    EXPECT_EQ(ran_out.Stardate, test::Whole(due)) << "the job runs out at the stardate its texts named";
    EXPECT_EQ(taken.Credits - ran_out.Credits, test::Whole(cost)) << "and takes what they said it would";
    EXPECT_EQ(states.back().Stardate, ran_out.Stardate) << "the message holds the game";
    EXPECT_EQ(states.back().Credits, ran_out.Credits);

    // The message box is drawn over the game: its text is light on the
    // box's dark plate in the middle of the screen.
    const int lit = test::Png_Count(Folder() / "expired.png", 405, 300, 620, 440, "min(p) > 200");
    if (lit == -1) GTEST_SKIP() << "no python3 to read the picture";
    EXPECT_GT(lit, 300) << "the time-out's message is shown";
}

}  // namespace
}  // namespace vantorex
