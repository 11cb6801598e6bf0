// The real game played through its keys and menus: keys that target, fire,
// change the time rate and pause; a game saved into slot 3 from the game
// menu and resumed from the title after the game was started again, then
// loaded through the dialog; and a ship flown into the star, the death
// screen and the high-score table with the career's new row.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "campaign/high_scores.h"
#include "support/game_play.h"

namespace vantorex {
namespace {

namespace fs = std::filesystem;
using test::TState_Line;

class Display_Menu_Play_Test : public test::Game_Play_Test {};

// The title after the intro, its buttons shown.
constexpr const char* kTitle_Script =
    "key SPACE\n"
    "wait \"Dlg Start Menu\"\n"
    "frames 40\n";

// Into flight, and a few frames for the screens to settle.
std::string New_Game() { return std::string(test::kNew_Game_Script) + "frames 5\n"; }

double Moved(const TState_Line& a, const TState_Line& b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

TEST_F(Display_Menu_Play_Test, KeysCycleTargetsFireAndPauseTheRunningGame) {
    const auto run = Play(New_Game() +
                          "state state.txt\n"
                          // "I" walks through whatever is near, "U" finds the
                          // friendly station beside the start.
                          "key I\nstate state.txt\n"
                          "key I\nstate state.txt\n"
                          "key U\nstate state.txt\n"
                          // Turned onto the station ahead and flown within
                          // the guns' reach, bank 1 fires at it. On the way
                          // the campaign's welcome, ten seconds into the
                          // career, holds the game until closed.
                          "hold RIGHT 26\nkey 220\nwait \"Dlg Message\"\nclick \"Dlg Message\" \"Button 1\"\n"
                          "frames 100\nstate state.txt\n"
                          // Space pauses the flight: nothing moves, the
                          // stardate stands. And again goes on. This comes
                          // before the shot: a station fired on answers, and
                          // where its answer lands (an engine or not) is the
                          // luck of the game's dice, which any change of
                          // content reshuffles.
                          "key SPACE\nstate state.txt\nframes 300\nstate state.txt\n"
                          "key SPACE\nframes 300\nstate state.txt\n"
                          "frames 310\nkey BACK\nframes 100\nstate state.txt\n"
                          "key 1\nstate state.txt\n"
                          "key O\n"
                          // At the fastest time rate 300 frames are 48
                          // seconds of game time.
                          "key 187\nkey 187\nkey 187\nframes 20\nstate state.txt\n"
                          "frames 300\nstate state.txt\n"
                          "expect flight\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto states = States();
    ASSERT_EQ(states.size(), 12u);
    const TState_Line& start = states[0];
    EXPECT_EQ(start.Target, 0);
    EXPECT_NE(states[1].Target, 0) << "the first object in range";
    EXPECT_NE(states[2].Target, 0);
    EXPECT_NE(states[2].Target, states[1].Target) << "the next one";
    EXPECT_NE(states[3].Target, 0) << "the station";

    const TState_Line& paused = states[5];
    const TState_Line& still = states[6];
    const TState_Line& resumed = states[7];
    EXPECT_EQ(still.Frame, paused.Frame + 300);
    EXPECT_EQ(still.Stardate, paused.Stardate);
    EXPECT_EQ(still.X, paused.X);
    EXPECT_EQ(still.Y, paused.Y);
    EXPECT_GT(Moved(resumed, still), 5.0) << "the ship flies on";

    const TState_Line& aimed = states[8];
    const TState_Line& fired = states[9];
    EXPECT_EQ(aimed.Target, states[3].Target);
    EXPECT_EQ(fired.Target, states[3].Target);
    EXPECT_GT(fired.Objects, aimed.Objects) << "the shots of bank 1";

    const TState_Line& fast = states[10];
    const TState_Line& later = states[11];
    EXPECT_EQ(fast.Target, 0) << "O cleared the target";
    // 300 frames at eight times the rate are 48 seconds of game time: the
    // stardate moves on by four steps of 10 seconds.
    EXPECT_GE(later.Stardate, fast.Stardate + 4);
    EXPECT_GT(later.Hull, 0);
}

// The HUD along the bottom of the 1024 x 768 screen: its weapon bank boxes
// fire, its speed bar sets the speed.
TEST_F(Display_Menu_Play_Test, HUDClicksFireABankAndSetTheSpeed) {
    const auto run = Play(New_Game() +
                          "key U\nhold RIGHT 26\nkey 220\n"
                          // The campaign's welcome, ten seconds into the career.
                          "wait \"Dlg Message\"\nclick \"Dlg Message\" \"Button 1\"\n"
                          "frames 708\nkey BACK\nframes 100\nstate state.txt\n"
                          "click 335 640\nstate state.txt\n"
                          "click 710 728\nframes 50\nstate state.txt\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto states = States();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_NE(states[0].Target, 0);
    EXPECT_GT(states[1].Objects, states[0].Objects) << "the shots of bank 1";
    EXPECT_EQ(Moved(states[1], states[0]), 0.0) << "standing still until the speed bar is clicked";
    EXPECT_GT(Moved(states[2], states[1]), 5.0);
}

// "W" (by default "Use Armor Repair") given to "Increase Speed 1/4" in the
// key editor, and the game started again: W still raises the speed, and the
// repair command stays without a key rather than getting W back.
TEST_F(Display_Menu_Play_Test, AKeyMovedInTheEditorStaysWhereItWasPutAfterARestart) {
    // The editor is centred: its first key box ("Increase Speed 1/4", the
    // first command of "Navigation") at (162 + 579 .. 649, 87 + 129 ..).
    auto run = Play(New_Game() +
                    "key ESCAPE\n"
                    "wait \"Dlg Game Menu\"\n"
                    "click \"Dlg Game Menu\" \"Button 4\"\n"
                    "wait \"Dlg Controls\"\n"
                    "click 762 226\n"
                    "key W\n"
                    "click \"Dlg Controls\" \"Button 1\"\n"
                    "quit\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto setting = [this](const std::string& name) {
        for (const std::string& line : test::Read_Lines(Folder() / "config/settings.ini"))
            if (line.rfind(name + " = ", 0) == 0) return line.substr(name.size() + 3);
        return std::string("missing");
    };
    EXPECT_EQ(setting("Key 5"), "87");
    EXPECT_EQ(setting("Key 10"), "0");

    run = Play(New_Game() + test::Close_Message_Script() +
                   "state state.txt\n"
                   "key W\nframes 50\n"
                   "state state.txt\n",
               12);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto states = States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_GT(Moved(states[1], states[0]), 1.0) << "W raises the speed after the restart";
}

// "V" opens the mission status in flight and closes it again.
TEST_F(Display_Menu_Play_Test, TheMissionsKeyOpensAndClosesTheMissionStatus) {
    const auto run = Play(New_Game() +
                          "key V\n"
                          "wait \"Dlg Mission Status\"\n"
                          "state state.txt\n"
                          "key V\n"
                          "frames 2\n"
                          "state state.txt\n"
                          "expect flight\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto states = States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].Dialog, "Dlg Mission Status");
    EXPECT_EQ(states[1].Dialog, "");
}

TEST_F(Display_Menu_Play_Test, AGameSavedIntoSlotThreeResumesAfterARestartAndLoadsFromTheDialog) {
    // Flown on to Tessary, then saved from the game menu into slot 3.
    auto run = Play(New_Game() +
                    "hold LEFT 38\nkey 221\nkey 221\nkey 221\nkey 221\n"
                    // The campaign's welcome, ten seconds into the career.
                    "wait \"Dlg Message\"\nclick \"Dlg Message\" \"Button 1\"\nframes 1262\n"
                    "state state.txt\n" +
                    test::Save_From_Game_Menu_Script(3, "Tessary run") +
                    "wait flight\n"
                    "frames 2\n"
                    "shot saved.png\n"
                    "quit\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    auto states = States();
    ASSERT_EQ(states.size(), 1u);
    const TState_Line saved = states[0];
    ASSERT_EQ(saved.Map, "Tessary");
    EXPECT_TRUE(fs::exists(Folder() / "user/Savegames/slot03/game.id"));
    // Back in flight, the newest message line (768 - 232 from the top, at
    // the left) says in yellow that the game was saved.
    const int said = test::Png_Count(Folder() / "saved.png", 5, 768 - 232, 120, 768 - 220,
                                     "p[0] > 180 and p[1] > 180 and p[2] < 90");
    // -1: no python3 to read the picture.
    if (said != -1) {
        EXPECT_GT(said, 20) << "\"Game saved\" in the flight view";
    }

    // The game started again in the same folders: "Resume Game" on the
    // title brings back the saved game, not the autosave of the arrival.
    fs::remove(Folder() / "state.txt");
    run = Play(std::string(kTitle_Script) +
                   "click \"Dlg Start Menu\" \"Main Control Button 2\"\n"
                   "wait flight\n"
                   "state state.txt\n"
                   "frames 5\nkey 221\nframes 200\nstate state.txt\n"
                   // Loaded once more through the game menu's dialog.
                   + test::Load_From_Game_Menu_Script(3) +
                   "wait flight\n"
                   "state state.txt\n",
               12);
    // A fresh program reads the campaign's definitions before the saved
    // ships that name them: nothing is reported missing.
    ASSERT_EQ(run.exit_code, 0) << run.output;
    states = States();
    ASSERT_EQ(states.size(), 3u);
    for (const TState_Line& loaded : {states[0], states[2]}) {
        EXPECT_EQ(loaded.Campaign, "VeyraReach");
        EXPECT_EQ(loaded.Map, saved.Map);
        EXPECT_EQ(loaded.Ship, "Salt and Iron");
        EXPECT_EQ(loaded.Credits, saved.Credits);
        EXPECT_EQ(loaded.Stardate, saved.Stardate);
        EXPECT_LT(Moved(loaded, saved), 1.0) << "where the ship was when saved";
    }
    EXPECT_GT(Moved(states[1], saved), 5.0) << "flown away before the load";
}

TEST_F(Display_Menu_Play_Test, AShipFlownIntoTheStarDiesAndTheHighScoresShowTheCareer) {
    // The star of Haldenport lies ahead and a little to the right of the
    // start, beyond Haldenport Station.
    const auto run = Play(New_Game() +
                          "state state.txt\n"
                          "hold RIGHT 28\nkey 221\nkey 221\nkey 221\nkey 221\n"
                          // On the way, the campaign's welcome.
                          "wait \"Dlg Message\"\nclick \"Dlg Message\" \"Button 1\"\n"
                          "wait \"Dlg Dead\"\n"
                          "state state.txt\n"
                          "click \"Dlg Dead\" \"Button 1\"\n"
                          "wait \"Dlg Start Menu\"\n"
                          "frames 40\n"
                          "click \"Dlg Start Menu\" \"Main Control Button 4\"\n"
                          "wait \"Dlg Highscores\"\n"
                          "frames 2\n"
                          "shot scores.png\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto states = States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].Dialog, "Dlg Dead");
    EXPECT_EQ(states[1].Ship, "") << "the player's ship is gone";

    // The career entered the table on the death screen: the captain, the
    // ship, the hull's class and the rank of a living career.
    THigh_Scores_List table;
    ASSERT_TRUE(Load_High_Scores(table, Folder() / "user/Data/Highscores.dat"));
    const THigh_Score* first = table.Get_High_Score(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Captain_Name, "Ada Varn");
    EXPECT_EQ(first->Ship_Name, "Salt and Iron");
    EXPECT_FALSE(first->Campaign_Name.empty());
    EXPECT_GT(first->Level, 0) << "a row of level 0 would not be shown";
    EXPECT_FALSE(first->Rank.empty());
    ASSERT_NE(table.Get_High_Score(2), nullptr);
    EXPECT_EQ(table.Get_High_Score(2)->Level, 0) << "the only career so far";

    // The table shows that row and leaves the next one empty.
    const fs::path shot = Folder() / "scores.png";
    ASSERT_TRUE(fs::exists(shot));
    const int first_row = test::Png_Lit_Share(shot, 290, 199, 760, 225);
    const int second_row = test::Png_Lit_Share(shot, 290, 237, 760, 263);
    if (first_row >= 0) {
        EXPECT_GT(first_row, 20) << "the captain's two lines";
        EXPECT_LT(second_row, 5);
    }
}

// The ship dialog's warning shuts the dialog out: its Cancel does nothing
// while the warning is up; the warning's Close closes the warning and
// presses nothing beneath it; then Cancel goes back to the title.
TEST_F(Display_Menu_Play_Test, AWarningShutsOutTheShipDialogAndItsCloseReachesNothingBeneath) {
    const auto run = Play(std::string(kTitle_Script) +
                          "click \"Dlg Start Menu\" \"Main Control Button 1\"\n"
                          "wait \"Dlg Select Campaign\"\n"
                          "select \"Dlg Select Campaign\" \"Campaign List\" 1\n"
                          "click \"Dlg Select Campaign\" \"Button 1\"\n"
                          "wait \"Dlg Game Difficulty\"\n"
                          "click \"Dlg Game Difficulty\" \"Button 2\"\n"
                          "wait \"Dlg Select Starting Ship\"\n"
                          // OK with no ship and no names: the warning.
                          "click \"Dlg Select Starting Ship\" \"Button 1\"\n"
                          "wait \"Dlg Message\"\n"
                          "click \"Dlg Select Starting Ship\" \"Button 2\"\n"
                          "frames 5\nstate state.txt\n"
                          "click \"Dlg Message\" \"Button 1\"\n"
                          "frames 5\nstate state.txt\n"
                          "click \"Dlg Select Starting Ship\" \"Button 2\"\n"
                          "wait \"Dlg Start Menu\"\n"
                          "frames 40\nstate state.txt\n");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto states = States();
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].Dialog, "Dlg Message") << "Cancel beneath the warning did nothing";
    EXPECT_EQ(states[1].Dialog, "Dlg Select Starting Ship") << "Close shut the warning alone";
    EXPECT_EQ(states[2].Dialog, "Dlg Start Menu");
}

}  // namespace
}  // namespace vantorex
